/* The text of a message box, as the probes read it: the first non-empty
 * Static child, into the 1024-byte buffer that text points to (which must
 * start empty). An EnumChildWindows callback. */
#ifndef LANTERRA_BOX_TEXT_H
#define LANTERRA_BOX_TEXT_H

#include <windows.h>

static BOOL CALLBACK BoxText(HWND child, LPARAM text)
{
    char type[64];
    GetClassNameA(child, type, sizeof type);
    if (_stricmp(type, "Static") == 0 && GetWindowTextLengthA(child) > 0 && !((char *)text)[0])
        GetWindowTextA(child, (char *)text, 1024);
    return TRUE;
}

#endif
