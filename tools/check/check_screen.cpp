// The window on the screen: too tall for the screen above its taskbar, too
// wide for it, and a title too wide for the window's caption bar.
#include <string.h>

#include "caption_text.h"
#include "check_parts.h"
#include "findings.h"
#include "grid_layout.h"
#include "text_quote.h"

enum {
    QUOTED_SIZE = FINDING_TEXT_SIZE / 2,
    // From the window's bottom edge up to the bottom of Exit and About: the
    // client area's 30 pixels under them less the frame and caption above it.
    BUTTONS_ABOVE_BOTTOM = 26
};

static bool TooBig(const PanelLayout &layout, const CheckOptions *options)
{
    return layout.windowHeight > options->screenHeight - TASKBAR_HEIGHT || layout.windowWidth > options->screenWidth;
}

static void CheckFit(const CheckOptions *options, const PanelLayout &layout, int titleLine)
{
    int count = launcherTable.entryCount;
    if (!TooBig(layout, options))
        return;
    // The entry that first makes the window too big for the screen.
    int first = count;
    for (int n = 1; n <= count; n++) {
        if (TooBig(ComputeLayout(n, options->cySize), options)) {
            first = n;
            break;
        }
    }
    // The entry that makes it so, or for an empty panel the title's line.
    int line = count > 0 ? checkResult.entryLines[first - 1] : titleLine;
    if (line <= 0)
        return;
    int workHeight = options->screenHeight - TASKBAR_HEIGHT;
    if (layout.windowHeight > workHeight) {
        // Exit and About below the screen's work area, or only the window's edge.
        int buttonsBottom = layout.windowHeight - BUTTONS_ABOVE_BOTTOM;
        bool buttonsOff = buttonsBottom > workHeight;
        AddFinding(line, buttonsOff ? FINDING_SCREEN_TOO_TALL : FINDING_SCREEN_UNDER_TASKBAR,
                   "with %d buttons the window is %d pixels high, and a %d x %d screen leaves %d above its taskbar: "
                   "%s (the window is too tall from button %d on; --screen WxH names another screen)",
                   count, layout.windowHeight, options->screenWidth, options->screenHeight, workHeight,
                   buttonsOff ? "Exit and About fall off the screen" : "the window's bottom edge is under the taskbar",
                   first);
    }
    if (layout.windowWidth > options->screenWidth)
        AddFinding(line, FINDING_SCREEN_TOO_WIDE,
                   "with %d buttons the window is %d pixels wide, more than the %d-pixel screen: its right part falls "
                   "off the screen", count, layout.windowWidth, options->screenWidth);
}

void CheckScreen(const CheckOptions *options, int titleLine)
{
    PanelLayout layout = ComputeLayout(launcherTable.entryCount, options->cySize);
    CheckFit(options, layout, titleLine);
    if (!windowTitle[0] || titleLine <= 0)
        return;
    int width = CaptionTextWidth(windowTitle, static_cast<int>(strlen(windowTitle)));
    int room = TitleRoom(layout.windowWidth, options->cySize);
    char quoted[QUOTED_SIZE];
    if (width > room)
        AddFinding(titleLine, FINDING_TITLE_TOO_WIDE,
                   "the window title \"%s\" is about %d pixels wide, and the caption bar of the %d-pixel window leaves "
                   "about %d beside its icon and buttons: the title is cut (shorten the label; a label holding "
                   "Quillarn gets no suffix)", QuoteText(windowTitle, quoted, sizeof quoted), width,
                   layout.windowWidth, room);
}
