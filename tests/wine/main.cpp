// Drives the real korvane.exe as a user meets it: a fresh folder with its own
// lanterra.cfg, the message boxes read and answered, the shown window measured,
// buttons pressed, and what the panel started read back from the recorder.
//
//   korvane_driver SCENARIO KORVANE.EXE RECORDER.EXE RUNS_DIR FIXTURES_DIR [WINDOWS]
//   korvane_driver list
//
// One scenario per run; every failed check prints a line and the exit code is
// the number of failed checks (0: passed). Paths may be given in Unix form:
// under Wine they are reached through drive Z:. `list` prints the scenarios,
// one a line; a scenario whose outcome depends on the kind of Windows is
// followed by "windows", and is run with WINDOWS saying which kind the
// prefix is: "32-bit" or "64-bit".
//
// The harness is harness.h; each scenario file lists its scenarios in a table,
// and the tables are gathered below, in the order they are listed.
#include "harness.h"

const char *windowsKind;

extern const ScenarioList LAYOUT_SCENARIOS, ICON_SCENARIOS, LAUNCH_SCENARIOS, ABOUT_SCENARIOS, HELP_SCENARIOS,
    MINIMIZED_SCENARIOS, WIDTH_SCENARIOS, DAMAGED_ICON_SCENARIOS, LOCKED_CONFIG_SCENARIOS, SOAK_SCENARIOS;

static const ScenarioList *const SCENARIO_FILES[] = {
    &LAYOUT_SCENARIOS,        // layout.cpp
    &ICON_SCENARIOS,          // icons.cpp
    &LAUNCH_SCENARIOS,        // launch.cpp
    &ABOUT_SCENARIOS,         // about.cpp
    &HELP_SCENARIOS,          // help.cpp
    &MINIMIZED_SCENARIOS,     // minimized.cpp
    &WIDTH_SCENARIOS,         // widths.cpp
    &DAMAGED_ICON_SCENARIOS,  // damaged_icons.cpp
    &LOCKED_CONFIG_SCENARIOS, // locked_config.cpp
    &SOAK_SCENARIOS,          // soak.cpp
};

static const Scenario *FindScenario(const char *name)
{
    for (const ScenarioList *list : SCENARIO_FILES)
        for (size_t i = 0; i < list->count; i++)
            if (strcmp(name, list->scenarios[i].name) == 0) return &list->scenarios[i];
    return NULL;
}

// The list that the build registers as tests, one scenario a line.
static int ListScenarios()
{
    for (const ScenarioList *list : SCENARIO_FILES)
        for (size_t i = 0; i < list->count; i++)
            printf("%s%s\n", list->scenarios[i].name, list->scenarios[i].dependsOnWindows ? " windows" : "");
    return 0;
}

// One Wine session for all scenarios: the holder keeps the Wine server, the
// desktop and the services running between them (started detached from the
// test runner by hold.sh), until released or for 15 minutes at most.
static const char HOLDER_EVENT[] = "lanterra_wine_tests_release";

static int Hold(const char *runsDir)
{
    HANDLE release = CreateEventA(NULL, TRUE, FALSE, HOLDER_EVENT);
    bool another = GetLastError() == ERROR_ALREADY_EXISTS;
    GetDesktopWindow();     // brings up the desktop before the first scenario
    char root[MAX_PATH], ready[MAX_PATH + 16];
    ToWindowsPath(root, sizeof root, runsDir);
    CreateDirectoryA(root, NULL);
    snprintf(ready, sizeof ready, "%s\\holder.ready", root);
    WriteFileText(ready, "ready\n", 6);
    if (release && !another) WaitForSingleObject(release, 15 * 60 * 1000);
    if (release) CloseHandle(release);
    return 0;
}

static int Release()
{
    HANDLE release = OpenEventA(EVENT_MODIFY_STATE, FALSE, HOLDER_EVENT);
    if (release) {
        SetEvent(release);
        CloseHandle(release);
    }
    return 0;
}

int main(int argc, char **argv)
{
    if (argc == 3 && strcmp(argv[1], "hold") == 0) return Hold(argv[2]);
    if (argc == 2 && strcmp(argv[1], "release") == 0) return Release();
    if (argc == 2 && strcmp(argv[1], "list") == 0) return ListScenarios();
    if (argc != 6 && argc != 7) {
        printf("usage: korvane_driver SCENARIO KORVANE.EXE RECORDER.EXE RUNS_DIR FIXTURES_DIR [32-bit|64-bit]\n"
               "       korvane_driver list\n");
        return 2;
    }
    windowsKind = argc == 7 ? argv[6] : NULL;
    ToWindowsPath(korvaneSource, sizeof korvaneSource, argv[2]);
    ToWindowsPath(recorderSource, sizeof recorderSource, argv[3]);
    ToWindowsPath(runsRoot, sizeof runsRoot, argv[4]);
    ToWindowsPath(fixturesDir, sizeof fixturesDir, argv[5]);
    const Scenario *scenario = FindScenario(argv[1]);
    if (!scenario) {
        printf("unknown scenario %s\n", argv[1]);
        return 2;
    }
    DWORD start = GetTickCount();
    if (PrepareRunFolder(scenario->name)) scenario->run();
    StopPanel();
    FreePictureSources();
    int failures = FailureCount();
    printf("%s: %d failed, %lu ms\n", argv[1], failures, (unsigned long)(GetTickCount() - start));
    return failures > 255 ? 255 : failures;
}
