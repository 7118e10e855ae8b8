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

#include "resource.h"

enum { IDC_LAST_LABEL = IDC_FIRST_LABEL + 49 };

static const char *wantedTitle;
static HWND found, messageBox;

static BOOL CALLBACK FindWindows(HWND window, LPARAM unused)
{
    (void)unused;
    char title[512], type[64];
    if (!IsWindowVisible(window))
        return TRUE;
    GetWindowTextA(window, title, sizeof title);
    GetClassNameA(window, type, sizeof type);
    if (strcmp(title, wantedTitle) == 0)
        found = window;
    else if (strcmp(type, "#32770") == 0)
        messageBox = window;
    return TRUE;
}

static BOOL CALLBACK MessageText(HWND child, LPARAM text)
{
    char type[64];
    GetClassNameA(child, type, sizeof type);
    if (_stricmp(type, "Static") == 0 && GetWindowTextLengthA(child) > 0 && !((char *)text)[0])
        GetWindowTextA(child, (char *)text, 1024);
    return TRUE;
}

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
    wantedTitle = argv[1];
    DWORD limit = (DWORD)atol(argv[2]);
    DWORD start = GetTickCount();
    // Poll for the window: the panel shows it once it is built.
    while (!found) {
        found = messageBox = NULL;
        EnumWindows(FindWindows, 0);
        if (messageBox && !found) {
            char caption[256], text[1024] = "";
            GetWindowTextA(messageBox, caption, sizeof caption);
            EnumChildWindows(messageBox, MessageText, (LPARAM)text);
            printf("message %s: %s\n", caption, text);
            fflush(stdout);
            return 2;
        }
        if (!found && GetTickCount() - start > limit) {
            printf("no window \"%s\" within %lu ms\n", wantedTitle, (unsigned long)limit);
            return 1;
        }
        if (!found)
            Sleep(50);
    }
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
