/* Looks at the panel as a user would, from outside: waits until a visible
 * top-level window with the given title appears, prints its buttons and the
 * captions under them, then presses Exit. A message box that appears on the
 * way (a configuration error, an icon that cannot be extracted) is printed
 * and makes the probe fail.
 *
 *   window_probe.exe TITLE TIMEOUT_MS
 *
 * Output, one line each: "window W x H", "button ID TEXT", "caption ID TEXT",
 * "message CAPTION: TEXT", "pressed Exit". Exit status 0 when the window
 * came and Exit was pressed, 1 when it did not come in time, 2 on a message. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "panel_window.h"
#include "resource.h"

enum { IDC_LAST_LABEL = IDC_FIRST_LABEL + 49 };

static HWND found;

static BOOL CALLBACK PrintChild(HWND child, LPARAM unused)
{
    (void)unused;
    char text[256], type[64];
    int id = GetDlgCtrlID(child);
    GetWindowTextA(child, text, sizeof text);
    GetClassNameA(child, type, sizeof type);
    if (_stricmp(type, "Button") == 0)
        printf("button %d %s\n", id, text);
    else if (id >= IDC_FIRST_LABEL && id <= IDC_LAST_LABEL)
        printf("caption %d %s\n", id, text);
    return TRUE;
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: window_probe TITLE TIMEOUT_MS\n");
        return 64;
    }
    int waited = WaitForPanel(argv[1], (DWORD)atol(argv[2]), &found);
    if (waited != PANEL_FOUND)
        return waited;
    RECT rect;
    GetWindowRect(found, &rect);
    printf("window %ld x %ld\n", rect.right - rect.left, rect.bottom - rect.top);
    EnumChildWindows(found, PrintChild, 0);
    // Exit, pressed as a click on the button would press it.
    SendMessageA(GetDlgItem(found, IDC_EXIT), BM_CLICK, 0, 0);
    printf("pressed Exit\n");
    fflush(stdout);
    return 0;
}
