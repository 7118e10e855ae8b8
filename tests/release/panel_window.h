/* The probes' one way to find the panel from outside: waits until a visible
 * top-level window with the given title appears, polling, and reports a
 * message box that appears instead (a configuration error, an icon that
 * cannot be extracted) as "message CAPTION: TEXT", or the time running out
 * as "no window "TITLE" within N ms", on standard output.
 * Used by window_probe.c and tests/editor/panel_rects.c. */
#ifndef LANTERRA_PANEL_WINDOW_H
#define LANTERRA_PANEL_WINDOW_H

#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "box_text.h"

enum { PANEL_FOUND = 0, PANEL_TIMEOUT = 1, PANEL_MESSAGE = 2 };

static const char *panelWantedTitle;
static HWND panelFound, panelMessageBox;

static BOOL CALLBACK PanelFindWindows(HWND window, LPARAM unused)
{
    char title[512], type[64];
    (void)unused;
    if (!IsWindowVisible(window))
        return TRUE;
    GetWindowTextA(window, title, sizeof title);
    GetClassNameA(window, type, sizeof type);
    if (strcmp(title, panelWantedTitle) == 0)
        panelFound = window;
    else if (strcmp(type, "#32770") == 0)
        panelMessageBox = window;
    return TRUE;
}

/* PANEL_FOUND with *window set, PANEL_TIMEOUT or PANEL_MESSAGE. */
static int WaitForPanel(const char *title, DWORD limit, HWND *window)
{
    DWORD start = GetTickCount();
    panelWantedTitle = title;
    panelFound = NULL;
    /* Poll for the window: the panel shows it once it is built. */
    while (!panelFound) {
        panelFound = panelMessageBox = NULL;
        EnumWindows(PanelFindWindows, 0);
        if (panelMessageBox && !panelFound) {
            char caption[256], text[1024] = "";
            GetWindowTextA(panelMessageBox, caption, sizeof caption);
            EnumChildWindows(panelMessageBox, BoxText, (LPARAM)text);
            printf("message %s: %s\n", caption, text);
            fflush(stdout);
            return PANEL_MESSAGE;
        }
        if (!panelFound && GetTickCount() - start > limit) {
            printf("no window \"%s\" within %lu ms\n", title, (unsigned long)limit);
            return PANEL_TIMEOUT;
        }
        if (!panelFound)
            Sleep(50);
    }
    *window = panelFound;
    return PANEL_FOUND;
}

#endif
