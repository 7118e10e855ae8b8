// The panel a configuration gives: the grid for each shape of table, every
// rectangle of a seven-entry panel, and what is left of the panel when the
// file stops at an error or is missing.
#include "harness.h"

static const char TEMPLATE_TITLE[] = "Quillarn (TM) Lanterra";

struct LayoutCase {
    int count;
    const char *label;      // title line, or none
    const char *title;      // the window title that follows
    ExitHow exitHow;
};

static void RunLayout(const LayoutCase &test)
{
    static char config[16384];
    const char *captions[50];
    GeneratedConfig(config, sizeof config, test.label, test.count, captions);
    if (!StartPanel(config, false, 0) || !WaitMainShown()) return;
    CheckConfigReleased();
    ok(!IsIconic(mainWindow), "started without show information, the window is minimised");
    CheckAtTopLeft();
    CheckTitle(test.title);
    CheckPanel(test.count, captions);
    if (test.count == 50) {
        // The last row of the 8 x 8 grid holds entries 48 and 49 only.
        RECT rect;
        GetWindowRect(GetDlgItem(mainWindow, IDC_FIRST_BUTTON + 49), &rect);
        MapWindowPoints(NULL, mainWindow, (POINT *)&rect, 2);
        ok(rect.left == 120 && rect.top == 680, "button 50 at (%ld, %ld), expected (120, 680)", rect.left, rect.top);
    }
    EndPanel(test.exitHow);
}

// Seven entries: every rectangle of the worked example, the caption font and
// the resource icon.
static void RunLayout7()
{
    static char config[4096];
    const char *captions[50];
    GeneratedConfig(config, sizeof config, NULL, 7, captions);
    if (!StartPanel(config, false, 0) || !WaitMainShown()) return;
    CheckTitle(TEMPLATE_TITLE);
    CheckAtTopLeft();
    CheckOuterSize(330, 405 + GetSystemMetrics(SM_CYSIZE));
    // It can be minimised and closed from its caption, not maximised or sized.
    LONG style = GetWindowLongA(mainWindow, GWL_STYLE);
    ok((style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX)) == (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX) &&
       !(style & (WS_MAXIMIZEBOX | WS_THICKFRAME)), "main window style %#lx", (unsigned long)style);
    static const ExpectedChild WORKED_EXAMPLE[] = {
        { 200, "Button", "", 20, 20, 90, 70 },     { 300, "Static", "Item 1", 20, 93, 90, 27 },
        { 201, "Button", "", 120, 20, 90, 70 },    { 301, "Static", "Item 2", 120, 93, 90, 27 },
        { 202, "Button", "", 220, 20, 90, 70 },    { 302, "Static", "Item 3", 220, 93, 90, 27 },
        { 203, "Button", "", 20, 130, 90, 70 },    { 303, "Static", "Item 4", 20, 203, 90, 27 },
        { 204, "Button", "", 120, 130, 90, 70 },   { 304, "Static", "Item 5", 120, 203, 90, 27 },
        { 205, "Button", "", 220, 130, 90, 70 },   { 305, "Static", "Item 6", 220, 203, 90, 27 },
        { 206, "Button", "", 20, 240, 90, 70 },    { 306, "Static", "Item 7", 20, 313, 90, 27 },
        { IDC_EXIT, "Button", "Exit", 80, 350, 80, 25 },
        { IDC_ABOUT, "Button", "About", 170, 350, 80, 25 },
    };
    CheckChildren(WORKED_EXAMPLE, sizeof WORKED_EXAMPLE / sizeof WORKED_EXAMPLE[0]);

    static Picture command;
    if (ResourcePicture("COMMAND", &command))
        for (int i = 0; i < 7; i++)
            ok(ButtonShows(GetDlgItem(mainWindow, IDC_FIRST_BUTTON + i), &command),
               "button %d does not show the 48 x 48 COMMAND icon", i + 1);
    CheckCaptionFont(GetDlgItem(mainWindow, IDC_FIRST_LABEL + 6), "Item 7");
    EndPanel(EXIT_BUTTON);
}

// No configuration file: the message names the full path, then an empty panel
// with the template's title.
static void RunNoConfig()
{
    if (!StartPanel(NULL, false, 0)) return;
    ExpectNoConfigBox();
    if (!WaitMainShown()) return;
    CheckTitle(TEMPLATE_TITLE);
    CheckPanel(0, NULL);
    EndPanel(EXIT_CLOSE);
}

struct ConfigErrorCase {
    const char *config;
    const char *caption;
    const char *text;
    int entries;            // complete entries before the error
    const char *title;
};

// The box names the error; the entries before it make the panel.
static void RunConfigError(const ConfigErrorCase &test)
{
    if (!StartPanel(test.config, false, 0)) return;
    ExpectBox(test.caption, test.text, BOX_WARNING, OK_BUTTON_ONLY, true);
    if (!WaitMainShown()) return;
    CheckConfigReleased();
    static const char *const CAPTIONS[] = { "Item 1", "Item 2", "Item 3", "Item 4" };
    CheckTitle(test.title);
    CheckPanel(test.entries, CAPTIONS);
    EndPanel(EXIT_BUTTON);
}

static const Scenario SCENARIOS[] = {
    { "layout_0", [] { RunLayout({ 0, "Empty Panel", "Empty Panel - Quillarn (TM) Lanterra", EXIT_BUTTON }); } },
    { "layout_4", [] { RunLayout({ 4, "Quillarn Tools", "Quillarn Tools", EXIT_CLOSE }); } },
    { "layout_5", [] { RunLayout({ 5, NULL, TEMPLATE_TITLE, EXIT_ALT_F4 }); } },
    { "layout_12",
      [] { RunLayout({ 12, "quillarn twelve", "quillarn twelve - Quillarn (TM) Lanterra", EXIT_BUTTON }); } },
    { "layout_20", [] { RunLayout({ 20, NULL, TEMPLATE_TITLE, EXIT_CLOSE }); } },
    { "layout_30", [] { RunLayout({ 30, "Thirty", "Thirty - Quillarn (TM) Lanterra", EXIT_BUTTON }); } },
    { "layout_50", [] { RunLayout({ 50, NULL, TEMPLATE_TITLE, EXIT_ALT_F4 }); } },
    // The fifth entry's header lacks its semicolon: four entries, 2 x 2.
    { "error_comment", [] {
          RunConfigError({ ENTRY("Item 1") ENTRY("Item 2") ENTRY("Item 3") ENTRY("Item 4") "fifth entry\nCOMMAND\n",
                           "Lanterra Error: No comment line",
                           "Config file: %D\\lanterra.cfg\nLine 21\nComment line expected\n", 4, TEMPLATE_TITLE });
      } },
    // The file ends after the application line: the line that is missing is 10.
    { "error_parameters", [] {
          RunConfigError({ "WINLABEL \"Half Done\"\n" ENTRY("Item 1") ";\nCOMMAND\n%D\\recorder.exe\n",
                           "Lanterra Error: No parameter line",
                           "Config file: %D\\lanterra.cfg\nLine 10\nParamters not found\n", 1,
                           "Half Done - Quillarn (TM) Lanterra" });
      } },
    // 31 bytes of label; the entry before it stays.
    { "error_title", [] {
          RunConfigError({ ENTRY("Item 1") "WINLABEL \"A label of thirty-one bytes long\"\n" ENTRY("Item 2"),
                           "Lanterra Error: WINLABEL too long",
                           "Config file: %D\\lanterra.cfg\nLine 6\nWINLABEL too long\n", 1, TEMPLATE_TITLE });
      } },
    { "layout_7", RunLayout7 },
    { "no_config", RunNoConfig },
};

extern const ScenarioList LAYOUT_SCENARIOS = ListOf(SCENARIOS);
