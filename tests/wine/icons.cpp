// Where a button's icon comes from: a resource of the panel, an icon file, the
// application itself, or the Default icon when none of them gives one.
#include "harness.h"

// The icon sources, one entry each.
static void RunIcons()
{
    static const char CONFIG[] =
        "; a resource of the panel\nCOMMAND\n%D\\recorder.exe\nNO PARAMETERS\nResource\n"
        "; a name the panel does not hold\nNOSUCHICON\n%D\\recorder.exe\nNO PARAMETERS\nUnknown\n"
        "; the first icon of an icon file\nEXTRACT %D\\marker.ico\n%D\\recorder.exe\nNO PARAMETERS\nIcon File\n"
        "; the first icon of the application\nEXTRACT\n%D\\recorder.exe\nNO PARAMETERS\nFrom App\n"
        "; an application without an icon\nEXTRACT\n%D\\readme.txt\nNO PARAMETERS\nDocument\n"
        "; an icon file that is not there\nEXTRACT %D\\nothing.ico\n%D\\recorder.exe\nNO PARAMETERS\nNo File\n"
        "; the keyword in lower case\nextract\n%D\\recorder.exe\nNO PARAMETERS\nLower\n"
        "; an executable as the icon file of a document\nEXTRACT %D\\recorder.exe\n%D\\readme.txt\n\nExe Icon\n";
    // The panel is started with this configuration and no other options; if it does not start
    // there is nothing to check and nothing to end.
    if (!StartPanel(CONFIG, false, 0)) return;
    // The 5 and readme.txt point at the Document entry, the only source here that yields no icon
    // at all, so exactly that entry is expected to raise the warning before the window shows.
    ExpectExtractionWarning(5, "%U\\README.TXT");
    if (!WaitMainShown()) return;
    static const char *const CAPTIONS[] = {
        "Resource", "Unknown", "Icon File", "From App", "Document", "No File", "Lower", "Exe Icon",
    };
    CheckPanel(8, CAPTIONS);

    static Picture command, fallback, marker, recorder;
    char markerPath[RUN_PATH_SIZE], recorderPath[RUN_PATH_SIZE];
    snprintf(markerPath, sizeof markerPath, "%s\\marker.ico", runDir);
    snprintf(recorderPath, sizeof recorderPath, "%s\\recorder.exe", runDir);
    // The single & lets all four loads run even when an earlier one fails, so each failure is
    // reported, not just the first.
    bool loaded = ResourcePicture("COMMAND", &command) & ResourcePicture("Default", &fallback) &
                  ExtractedPicture(markerPath, &marker) & ExtractedPicture(recorderPath, &recorder);
    // Without the reference pictures no button can be judged, but the panel must still be ended so
    // it does not outlive the scenario.
    if (!loaded) {
        EndPanel(EXIT_BUTTON);
        return;
    }
    ok(command.width == 48 && command.height == 48 && fallback.width == 48 && fallback.height == 48,
       "the resource icons load at %d x %d and %d x %d, expected 48 x 48", command.width, command.height,
       fallback.width, fallback.height);
    // Extracted icons come at the system's large-icon size, not at the 48 x 48 of the panel's own
    // resources.
    int large = GetSystemMetrics(SM_CXICON);
    ok(marker.width == large && recorder.width == large, "extracted icons are %d and %d wide, expected %d",
       marker.width, recorder.width, large);
    // If the two resource icons matched, a button showing COMMAND could not be told from one that
    // fell back to Default.
    ok(!SamePicture(&command, &fallback), "COMMAND and Default look alike: the panel's icons cannot be told apart");

    struct IconCase {
        const char *what;
        const Picture *picture;
    };
    // Follows the order of CONFIG and CAPTIONS: the unknown name, the document and the missing
    // icon file fall back to Default, while the lower-case keyword and the executable given as
    // icon file both give recorder.exe's icon.
    const IconCase ICON_CASES[] = {
        { "COMMAND", &command }, { "Default", &fallback }, { "marker.ico", &marker },
        { "recorder.exe's icon", &recorder }, { "Default", &fallback }, { "Default", &fallback },
        { "recorder.exe's icon", &recorder }, { "recorder.exe's icon", &recorder },
    };
    for (int i = 0; i < 8; i++) {
        HWND button = GetDlgItem(mainWindow, IDC_FIRST_BUTTON + i);
        ok(ButtonShows(button, ICON_CASES[i].picture), "button %d (%s) does not show %s", i + 1, CAPTIONS[i],
           ICON_CASES[i].what);
    }
    EndPanel(EXIT_BUTTON);
}

static const Scenario SCENARIOS[] = {
    { "icons", RunIcons },
};

extern const ScenarioList ICON_SCENARIOS = ListOf(SCENARIOS);
