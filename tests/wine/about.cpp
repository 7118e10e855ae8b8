// The About box as a user meets it over the panel.
#include "harness.h"
#include "version.h"

// The About box: texts, focus, centring over the main window with the clamps
// at the screen's edges, and closing by OK, Enter and Esc.
static void RunAbout()
{
    // An empty configuration must bring up the main window without any box.
    if (!StartPanel("", false, 0) || !WaitMainShown()) return;
    ExpectNoBox("with an empty configuration");
    HDC screen = GetDC(NULL);
    int screenWidth = GetDeviceCaps(screen, HORZRES), screenHeight = GetDeviceCaps(screen, VERTRES);
    ReleaseDC(NULL, screen);
    RECT mainRect;
    GetWindowRect(mainWindow, &mainRect);
    int mainWidth = mainRect.right - mainRect.left, mainHeight = mainRect.bottom - mainRect.top;

    enum Close { CLOSE_OK_BUTTON, CLOSE_ENTER, CLOSE_ESCAPE };
    struct AboutCase {
        int mainX, mainY;       // where the main window is moved first; -1: the right or bottom screen edge
        Close close;
        bool clampsLow, clampsHigh;    // which clamp of x and y must act
    };
    const AboutCase ABOUT_CASES[] = {
        { 0, 0, CLOSE_OK_BUTTON, true, false },        // at the top-left corner: the wider box stops at 0
        { 401, 301, CLOSE_ESCAPE, false, false },      // free: centred, halves truncated toward zero
        { -1, -1, CLOSE_ENTER, false, true },          // at the bottom-right corner: kept on the screen
    };
    for (const AboutCase &test : ABOUT_CASES) {
        // −1 puts the main window flush against the right or bottom screen edge.
        int x = test.mainX < 0 ? screenWidth - mainWidth : test.mainX;
        int y = test.mainY < 0 ? screenHeight - mainHeight : test.mainY;
        SetWindowPos(mainWindow, NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        GetWindowRect(mainWindow, &mainRect);
        ok(mainRect.left == x && mainRect.top == y, "main window not moved to (%d, %d)", x, y);

        // Posted, because the About box is modal in the panel. A sent command would not return
        // until the box closed.
        PostMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(IDC_ABOUT, BN_CLICKED), 0);
        HWND about = WaitVisibleDialog(DRIVER_WAIT_MS, NULL);
        if (!ok(about != NULL, "no About box came")) break;
        char caption[256], version[256], notice[256];
        GetWindowTextA(about, caption, sizeof caption);
        TextOf(GetDlgItem(about, IDC_ABOUT_VERSION), version, sizeof version);
        TextOf(GetDlgItem(about, IDC_ABOUT_TEXT), notice, sizeof notice);
        ok(strcmp(caption, "Quillarn Lanterra") == 0, "About box caption \"%s\"", caption);
        char expectedVersion[64];
        snprintf(expectedVersion, sizeof expectedVersion, "Lanterra V%d.%d Build: %d", VERSION_MAJOR, VERSION_MINOR,
                 VERSION_BUILD);
        ok(strcmp(version, expectedVersion) == 0, "About version line \"%s\"", version);
        ok(notice[0] != '\0' && strcmp(notice, "Lic. Text") != 0, "About notice \"%s\"", notice);
        ok(GetWindow(about, GW_OWNER) == mainWindow, "the About box is not owned by the main window");
        ok(!(GetWindowLongA(about, GWL_STYLE) & WS_SYSMENU), "the About box has a close button in its caption");

        RECT aboutRect;
        GetWindowRect(about, &aboutRect);
        int width = aboutRect.right - aboutRect.left, height = aboutRect.bottom - aboutRect.top;
        // This mirrors the placement under test. It centres with halves truncated toward zero,
        // then moves to 0 if the box starts off-screen, otherwise to the far edge if it overflows.
        // For example, a main window 200 wide at x 0 with a box 300 wide gives (200 − 300) / 2 =
        // −50, so x becomes 0.
        int centreX = mainRect.left + (mainRect.right - mainRect.left - width) / 2;
        int centreY = mainRect.top + (mainRect.bottom - mainRect.top - height) / 2;
        int wantX = centreX < 0 ? 0 : centreX + width > screenWidth ? screenWidth - width : centreX;
        int wantY = centreY < 0 ? 0 : centreY + height > screenHeight ? screenHeight - height : centreY;
        ok(aboutRect.left == wantX && aboutRect.top == wantY,
           "About box at (%ld, %ld), expected (%d, %d) over the main window at (%ld, %ld)", aboutRect.left,
           aboutRect.top, wantX, wantY, mainRect.left, mainRect.top);
        // Checks that each case really exercises the clamp it names. A moved position must occur
        // exactly when a clamp is expected, the low clamp puts both coordinates at 0, and the high
        // clamp puts both at the far edges.
        ok((wantX != centreX || wantY != centreY) == (test.clampsLow || test.clampsHigh) &&
           (!test.clampsLow || (wantX == 0 && wantY == 0)) &&
           (!test.clampsHigh || (wantX == screenWidth - width && wantY == screenHeight - height)),
           "the main window at (%d, %d) does not bring the About box to the intended edge", x, y);

        GUITHREADINFO thread;
        memset(&thread, 0, sizeof thread);
        thread.cbSize = sizeof thread;
        // Focus is read from the panel's GUI thread, because the driver's own thread has no focus
        // in the About box.
        ok(GetGUIThreadInfo(panel.dwThreadId, &thread) && thread.hwndFocus == GetDlgItem(about, IDOK),
           "the About box does not open with the focus on OK");

        // A command of another id leaves the box open (sent, so handled when the call returns).
        DWORD_PTR result = 0;
        ok(SendMessageTimeoutA(about, WM_COMMAND, MAKEWPARAM(IDC_ABOUT_TEXT, BN_CLICKED), 0, SMTO_ABORTIFHUNG,
                               DRIVER_WAIT_MS, &result) != 0, "the About box did not answer");
        ok(IsWindow(about) && IsWindowVisible(about), "the About box closed on a command of another id");

        HWND okButton = GetDlgItem(about, IDOK);
        switch (test.close) {
        case CLOSE_OK_BUTTON: PostMessageA(okButton, BM_CLICK, 0, 0); break;
        // The lParam carries a repeat count of 1 and the key's scan code in bits 16–23: 0x1C for
        // Enter, 0x01 for Esc.
        case CLOSE_ENTER: PostMessageA(okButton, WM_KEYDOWN, VK_RETURN, 1 | (0x1C << 16)); break;
        case CLOSE_ESCAPE: PostMessageA(okButton, WM_KEYDOWN, VK_ESCAPE, 1 | (0x01 << 16)); break;
        }
        ok(WaitGone(about), "the About box did not close");
        // Closing the box must not close or hide the main window.
        ok(IsWindowVisible(mainWindow) && !PanelExited(), "the panel went away with the About box");
    }
    EndPanel(EXIT_BUTTON);
}

static const Scenario SCENARIOS[] = {
    { "about", RunAbout },
};

// Lets the driver find the About scenario by its name.
extern const ScenarioList ABOUT_SCENARIOS = ListOf(SCENARIOS);
