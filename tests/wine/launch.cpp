// Starting applications from the panel's buttons, as the recorder logs them.
#include "harness.h"

// Starting applications: parameters passed as written, none for NO
// PARAMETERS, the launcher's current directory, shown without activation;
// a missing application gives the failure box.
static void RunLaunch()
{
    // Parameters are expected exactly as written, while a line holding "No Parameters" in any
    // case, even within other words, and an empty line both give no parameters.
    static const char CONFIG[] =
        "WINLABEL \"Launch\"\n"
        "; parameters in mixed case\nCOMMAND\n%D\\recorder.exe\n-x Mixed Case \"two words\"\nWith Args\n"
        "; none, said in mixed case inside a longer text\nCOMMAND\n%D\\recorder.exe\nrun with No Parameters now\nBare\n"
        "; an empty parameters line\nCOMMAND\n%D\\recorder.exe\n\nEmpty\n"
        "; an application that is not there\nCOMMAND\n%D\\missing.exe\n-x\nMissing\n";
    if (!StartPanel(CONFIG, false, 0) || !WaitMainShown()) return;

    struct LaunchCase {
        int button;
        const char *args;
    };
    static const LaunchCase LAUNCH_CASES[] = {
        { 0, "-x Mixed Case \"two words\"" },
        { 1, "" },
        { 2, "" },
        { 0, "-x Mixed Case \"two words\"" },   // pressed again: started again
    };
    // Eight slots cover the five starts this scenario expects.
    static Start starts[8];
    char recorderPath[RUN_PATH_SIZE];
    snprintf(recorderPath, sizeof recorderPath, "%s\\recorder.exe", runDir);
    // Counts every start so far; each press adds one, and the newest start sits at index expected
    // - 1, e.g. the fourth press reads starts[3].
    int expected = 0;
    for (const LaunchCase &test : LAUNCH_CASES) {
        PressButton(IDC_FIRST_BUTTON + test.button);
        expected++;
        int count = WaitStarts(expected, starts, 8);
        // Later cases read starts by position, so a missing or extra start would mismatch every
        // check after it.
        if (!ok(count == expected, "button %d: %d starts recorded, expected %d", test.button + 1, count, expected))
            break;
        const Start *got = &starts[expected - 1];
        ok(strcmp(got->args, test.args) == 0, "button %d: parameters \"%s\", expected \"%s\"", test.button + 1,
           got->args, test.args);
        ok(lstrcmpiA(got->exe, recorderPath) == 0, "button %d started %s", test.button + 1, got->exe);
        ok(lstrcmpiA(got->cwd, workDir) == 0, "button %d: current directory \"%s\", expected the panel's \"%s\"",
           test.button + 1, got->cwd, workDir);
        // The window is shown without activation, so the panel stays in front.
        ok((got->flags & STARTF_USESHOWWINDOW) && got->show == SW_SHOWNOACTIVATE,
           "button %d: flags %#lx show %u, expected STARTF_USESHOWWINDOW and SW_SHOWNOACTIVATE (4)", test.button + 1,
           got->flags, got->show);
        ExpectNoBox("after a successful start");
    }

    PressButton(IDC_FIRST_BUTTON + 3);
    // A failed start records nothing, so expected does not grow.
    ExpectLaunchFailure("%U\\MISSING.EXE");

    // Commands that no launcher handles change nothing.
    static const int IDLE_IDS[] = { IDOK, IDC_FIRST_LABEL, IDC_FIRST_LABEL + 3 };
    for (int id : IDLE_IDS) PostMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    WaitHandled("after a command without a launcher");
    // A start they made would be logged before the next one.
    PressButton(IDC_FIRST_BUTTON + 1);
    // After the loop expected is 4; this press makes 5, and a stray start from the idle commands
    // would make the count or the last parameters wrong.
    expected++;
    int count = WaitStarts(expected, starts, 8);
    ok(count == expected && strcmp(starts[expected - 1].args, "") == 0,
       "a command without a launcher started something (%d starts, expected %d)", count, expected);
    ok(IsWindowVisible(mainWindow) && !PanelExited(), "a command without a launcher closed the panel");
    EndPanel(EXIT_CLOSE);
}

static const Scenario SCENARIOS[] = {
    { "launch", RunLaunch },
};

extern const ScenarioList LAUNCH_SCENARIOS = ListOf(SCENARIOS);
