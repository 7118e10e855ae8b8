// The floor program of the start-up benchmark: for a given number of entries
// (its command line, 0 to 50) it makes exactly the platform calls that the
// panel has to make to build and show itself, and nothing else: it reads no
// file. Class, template, caption font, title, window size, one 48 x 48 icon
// from its own resources per entry, the icon button with its image, the
// caption with its font, Exit and About moved under the grid, in the panel's
// order, placed by the panel's own grid layout. What korvane.exe takes beyond
// this is its own work.
// Built with FLOOR_IMPORTS_SHELL32 it also imports shell32 (as the panel must,
// for its launches and extracted icons) without calling it at start-up: the
// price of loading shell32 with the process.
#include <windows.h>
#include <shellapi.h>
#include <stdio.h>
#include <stdlib.h>
#include "bench_window.h"
#include "text.h"
#include "grid_layout.h"

struct FloorState {
    HFONT labelFont;
    HICON icons[MAX_ENTRIES];
};

static FloorState floorState;
static HINSTANCE floorInstance;

// The icon groups that the benchmark's configurations name, in the same turn.
static const char *const FLOOR_ICON_NAMES[] = { "COMMAND", "DOCUMENT", "CONSOLE", "DEFAULT", "GIRL" };
static const int FLOOR_ICON_COUNT = sizeof FLOOR_ICON_NAMES / sizeof FLOOR_ICON_NAMES[0];

static void BuildFloor(HWND window, int count)
{
    LOGFONTA labelLook = {};
    labelLook.lfHeight = 14;
    labelLook.lfQuality = ANTIALIASED_QUALITY;
    CopyText(labelLook.lfFaceName, "Arial");
    floorState.labelFont = CreateFontIndirectA(&labelLook);

    SetWindowTextA(window, "Start-up - Quillarn (TM) Lanterra");

    // The panel's own grid and coordinates (panel/grid_layout.cpp).
    static PanelLayout layout;
    layout = ComputeLayout(count, GetSystemMetrics(SM_CYSIZE));
    SetWindowPos(window, nullptr, 0, 0, layout.windowWidth, layout.windowHeight, SWP_NOMOVE);

    for (int n = 0; n < layout.count; n++) {
        const GridRect &button = layout.buttons[n];
        const GridRect &caption = layout.captions[n];
        floorState.icons[n] = (HICON)LoadImageA(floorInstance, FLOOR_ICON_NAMES[n % FLOOR_ICON_COUNT], IMAGE_ICON,
                                                48, 48, LR_LOADMAP3DCOLORS | LR_LOADTRANSPARENT);
        CreateWindowExA(0, "button", nullptr, WS_CHILD | WS_VISIBLE | BS_ICON, button.x, button.y, button.width,
                        button.height, window, (HMENU)(INT_PTR)(BENCH_FIRST_BUTTON + n), floorInstance, nullptr);
        SendDlgItemMessageA(window, BENCH_FIRST_BUTTON + n, BM_SETIMAGE, IMAGE_ICON, (LPARAM)floorState.icons[n]);
        char label[50];
        snprintf(label, sizeof label, "Program %d", n + 1);
        CreateWindowExA(0, "STATIC", label, WS_CHILD | WS_VISIBLE | SS_CENTER, caption.x, caption.y, caption.width,
                        caption.height, window, (HMENU)(INT_PTR)(BENCH_FIRST_LABEL + n), floorInstance, nullptr);
        SendDlgItemMessageA(window, BENCH_FIRST_LABEL + n, WM_SETFONT, (WPARAM)floorState.labelFont, 1);
    }

    const GridRect &exitButton = layout.exitButton;
    const GridRect &aboutButton = layout.aboutButton;
    SetWindowPos(GetDlgItem(window, BENCH_IDC_EXIT), nullptr, exitButton.x, exitButton.y, exitButton.width,
                 exitButton.height, SWP_NOOWNERZORDER);
    SetWindowPos(GetDlgItem(window, BENCH_IDC_ABOUT), nullptr, aboutButton.x, aboutButton.y, aboutButton.width,
                 aboutButton.height, SWP_NOOWNERZORDER);
}

static LRESULT CALLBACK FloorWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == BENCH_IDC_EXIT) DestroyWindow(window);
#ifdef FLOOR_IMPORTS_SHELL32
        if (LOWORD(wParam) == BENCH_FIRST_BUTTON) ShellExecuteA(window, "open", "notepad.exe", nullptr, nullptr, SW_SHOW);
#endif
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        if (floorState.labelFont) DeleteObject(floorState.labelFont);
        for (HICON icon : floorState.icons)
            if (icon) DestroyIcon(icon);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showValue)
{
    floorInstance = instance;
    int count = atoi(commandLine);
    if (count < 0) count = 0;
    if (count > MAX_ENTRIES) count = MAX_ENTRIES;

    HWND window = CreateBenchWindow(instance, "BenchFloor", FloorWndProc);
    if (!window) return 1;
    BuildFloor(window, count);
    ShowWindow(window, showValue);
    return RunMessageLoop();
}
