/*
 * Builds the main window's contents once. BuildPanel first loads the configuration into
 * launcherTable, because ComputeLayout needs entryCount to size the grid. It then resizes the
 * window and calls AddEntry for each entry, which creates that entry's icon button and caption at
 * the layout's rectangles. panelState keeps the icons, the font, the control ids and the window
 * handles.
 */
#include "panel.h"

#include <string.h>

#include "app_handles.h"
#include "grid_layout.h"
#include "reader.h"
#include "resource.h"
#include "text.h"

PanelState panelState;

enum { PANEL_FONT_HEIGHT = 14 };

// Caption font: 14-unit Arial, antialiased, everything else the defaults.
static HFONT CreateLabelFont()
{
    LOGFONTA font;
    memset(&font, 0, sizeof font);
    font.lfHeight = PANEL_FONT_HEIGHT;
    font.lfQuality = ANTIALIASED_QUALITY;
    CopyText(font.lfFaceName, "Arial");
    return CreateFontIndirectA(&font);
}

static HWND CreateChild(HWND parent, const char *className, const char *text, DWORD style,
                        const GridRect &rect, int32_t id)
{
    // The id travels in the HMENU argument, which for a child window is its control id;
    // SendDlgItemMessageA and GetDlgItem later find the control by it.
    return CreateWindowExA(0, className, text, style, rect.x, rect.y, rect.width, rect.height,
                           parent, (HMENU)(INT_PTR)id, appInstance, NULL);
}

static void AddEntry(HWND window, int32_t n, const PanelLayout &layout)
{
    const LauncherEntry *entry = &launcherTable.entries[n];
    panelState.icons[n] = ResolveButtonIcon(entry, n, window, appInstance);

    // Button n gets id IDC_FIRST_BUTTON + n, so entry 2 gets IDC_FIRST_BUTTON + 2; caption ids
    // follow the same pattern from IDC_FIRST_LABEL.
    panelState.buttonIds[n] = IDC_FIRST_BUTTON + n;
    panelState.buttonWindows[n] = CreateChild(window, "button", NULL, WS_CHILD | WS_VISIBLE | BS_ICON,
                                              layout.buttons[n], panelState.buttonIds[n]);
    SendDlgItemMessageA(window, panelState.buttonIds[n], BM_SETIMAGE, IMAGE_ICON,
                        (LPARAM)panelState.icons[n]);

    panelState.labelIds[n] = IDC_FIRST_LABEL + n;
    panelState.labelWindows[n] = CreateChild(window, "STATIC", entry->buttonLabel,
                                             WS_CHILD | WS_VISIBLE | SS_CENTER,
                                             layout.captions[n], panelState.labelIds[n]);
    // The final 1 asks the caption to redraw with the new font.
    SendDlgItemMessageA(window, panelState.labelIds[n], WM_SETFONT, (WPARAM)panelState.labelFont, 1);
}

static void MovePushButton(HWND window, int id, const GridRect &rect)
{
    SetWindowPos(GetDlgItem(window, id), NULL, rect.x, rect.y, rect.width, rect.height,
                 SWP_NOOWNERZORDER);
}

void BuildPanel(HWND window)
{
    // Every slot is cleared first, so icons past the entry count stay null.
    for (int32_t n = 0; n < MAX_ENTRIES; ++n)
        panelState.icons[n] = NULL;
    panelState.labelFont = CreateLabelFont();

    // Zeroing the table first means that any entry the configuration does not set holds empty
    // strings and zeros.
    memset(launcherTable.entries, 0, sizeof launcherTable.entries);
    LoadConfiguration(window);

    if (windowTitle[0] != '\0')
        SetWindowTextA(window, windowTitle);

    PanelLayout layout = ComputeLayout(launcherTable.entryCount, GetSystemMetrics(SM_CYSIZE));
    panelState.columns = layout.columns;
    panelState.rows = layout.rows;
    // SWP_NOMOVE keeps the window where it is and changes only its size.
    SetWindowPos(window, NULL, 0, 0, layout.windowWidth, layout.windowHeight, SWP_NOMOVE);

    for (int32_t n = 0; n < layout.count; ++n)
        AddEntry(window, n, layout);

    // Exit and About must already exist as children with these ids; here they are only moved to
    // the layout's places.
    MovePushButton(window, IDC_EXIT, layout.exitButton);
    MovePushButton(window, IDC_ABOUT, layout.aboutButton);
}
