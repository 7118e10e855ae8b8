// How the panel shows its window when it is started with show information.
#include "harness.h"

// Started minimised, the panel shows its window minimised.
static void RunMinimized()
{
    static char config[1024];
    const char *captions[50];
    GeneratedConfig(config, sizeof config, NULL, 1, captions);
    if (!StartPanel(config, true, SW_SHOWMINNOACTIVE) || !WaitMainShown()) return;
    ok(IsIconic(mainWindow) != FALSE, "started with SW_SHOWMINNOACTIVE, the window is not minimised");
    // Restored, it is the panel of one entry. The window drops its minimised
    // style before it takes its size back, so the restore is sent: it has
    // been carried out in full when the call returns.
    DWORD_PTR result = 0;
    ok(SendMessageTimeoutA(mainWindow, WM_SYSCOMMAND, SC_RESTORE, 0, SMTO_ABORTIFHUNG, DRIVER_WAIT_MS, &result) != 0,
       "the panel did not answer SC_RESTORE");
    ok(!IsIconic(mainWindow), "the window did not restore");
    CheckPanel(1, captions);
    EndPanel(EXIT_CLOSE);
}

static const Scenario SCENARIOS[] = {
    { "minimized", RunMinimized },
};

extern const ScenarioList MINIMIZED_SCENARIOS = ListOf(SCENARIOS);
