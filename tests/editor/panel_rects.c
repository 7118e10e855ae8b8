/* Measures the panel from outside, for the editor's preview to be compared
 * with: waits for the visible top-level window with the given title, prints
 * its outer size, where its client area begins, every child's rectangle in
 * client coordinates, and each caption's lines as its static control breaks
 * them in its own font; then presses Exit. A message box on the way is
 * printed and makes the probe fail.
 *
 *   panel_rects.exe TITLE TIMEOUT_MS [hold]
 *
 * With "hold", Exit is pressed only once a line has been read from the
 * standard input (the window can be photographed meanwhile).
 * Output: "window W H", "client X Y", "child ID CLASS X Y W H",
 * "line ID TEXT" (one per caption line, in order), "pressed Exit".
 * Exit status 0 when measured, 1 when no window came in time, 2 on a message. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "panel_window.h"
#include "resource.h"

static HWND found;

/* Lines of text that DrawText with word breaks gives in width pixels. */
static int LineCount(HDC dc, const char *text, int length, int width)
{
    RECT rect = {0, 0, width, 0};
    TEXTMETRICA metrics;
    if (length == 0)
        return 0;
    GetTextMetricsA(dc, &metrics);
    DrawTextA(dc, text, length, &rect, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    return (rect.bottom - rect.top) / metrics.tmHeight;
}

/* The caption's lines: a line begins at the word whose addition to the text
 * before it adds a line. The panel's font handle means nothing in this
 * process, so the caption font is made again as the panel makes it: Arial,
 * a 14-pixel cell, antialiased. */
static void PrintLines(HWND caption, int id)
{
    char text[256];
    int length = GetWindowTextA(caption, text, sizeof text), start = 0, lines = 0, i = 0;
    RECT client;
    HDC dc = GetDC(caption);
    LOGFONTA description;
    memset(&description, 0, sizeof description);
    description.lfHeight = 14;
    description.lfQuality = ANTIALIASED_QUALITY;
    strcpy(description.lfFaceName, "Arial");
    HFONT font = CreateFontIndirectA(&description);
    HGDIOBJ old = SelectObject(dc, font);
    GetClientRect(caption, &client);
    while (i <= length) {
        int end = i;
        while (end < length && text[end] == ' ')
            end++;
        while (end < length && text[end] != ' ')
            end++;
        int now = LineCount(dc, text, end, client.right);
        if (now > lines && lines > 0) {
            int stop = i;
            while (stop > start && text[stop - 1] == ' ')
                stop--;
            printf("line %d %.*s\n", id, stop - start, text + start);
            start = i;
            while (start < length && text[start] == ' ')
                start++;
        }
        lines = now;
        if (end == i)
            break;
        i = end;
    }
    if (length > start)
        printf("line %d %s\n", id, text + start);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(caption, dc);
}

static BOOL CALLBACK PrintChild(HWND child, LPARAM unused)
{
    char type[64];
    RECT rect;
    int id = GetDlgCtrlID(child);
    (void)unused;
    GetClassNameA(child, type, sizeof type);
    GetWindowRect(child, &rect);
    MapWindowPoints(NULL, found, (POINT *)&rect, 2);
    printf("child %d %s %ld %ld %ld %ld\n", id, type, rect.left, rect.top, rect.right - rect.left,
           rect.bottom - rect.top);
    if (id >= IDC_FIRST_LABEL && id < IDC_FIRST_LABEL + 50)
        PrintLines(child, id);
    return TRUE;
}

int main(int argc, char **argv)
{
    int waited;
    RECT rect;
    POINT origin = {0, 0};
    if (argc != 3 && !(argc == 4 && strcmp(argv[3], "hold") == 0)) {
        fprintf(stderr, "usage: panel_rects TITLE TIMEOUT_MS [hold]\n");
        return 64;
    }
    waited = WaitForPanel(argv[1], (DWORD)atol(argv[2]), &found);
    if (waited != PANEL_FOUND)
        return waited;
    GetWindowRect(found, &rect);
    ClientToScreen(found, &origin);
    printf("window %ld %ld\n", rect.right - rect.left, rect.bottom - rect.top);
    printf("client %ld %ld\n", origin.x - rect.left, origin.y - rect.top);
    EnumChildWindows(found, PrintChild, 0);
    printf("measured\n");
    fflush(stdout);
    if (argc == 4) {
        char line[16];
        fgets(line, sizeof line, stdin);
    }
    SendMessageA(GetDlgItem(found, IDC_EXIT), BM_CLICK, 0, 0);
    printf("pressed Exit\n");
    fflush(stdout);
    return 0;
}
