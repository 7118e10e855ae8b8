// A configuration held open by another program without sharing: the panel
// says "No config file" as for a missing one; lanterra-check, run beside it,
// says the file is there but cannot be opened.
#include "harness.h"

// Runs lanterra-check.exe (beside the korvane.exe under test) with args,
// its output into out.
static bool RunChecker(const char *args, char *out, size_t size)
{
    char checker[RUN_PATH_SIZE], commandLine[2 * RUN_PATH_SIZE], outPath[RUN_PATH_SIZE];
    snprintf(checker, sizeof checker, "%s", korvaneSource);
    char *slash = strrchr(checker, '\\');
    if (!ok(slash != NULL, "no folder in %s", korvaneSource)) return false;
    // Swaps the file name after the last backslash for the checker's, keeping korvane.exe's
    // folder.
    snprintf(slash + 1, sizeof checker - (size_t)(slash + 1 - checker), "lanterra-check.exe");
    snprintf(commandLine, sizeof commandLine, "\"%s\" %s", checker, args);
    snprintf(outPath, sizeof outPath, "%s\\check.out", runDir);
    SECURITY_ATTRIBUTES inherit = { sizeof inherit, NULL, TRUE };
    HANDLE output = CreateFileA(outPath, GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, NULL);
    if (!ok(output != INVALID_HANDLE_VALUE, "cannot write %s", outPath)) return false;
    STARTUPINFOA startup;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process;
    bool started = CreateProcessA(checker, commandLine, NULL, NULL, TRUE, 0, NULL, runDir, &startup, &process);
    // The child holds its own copy by now; closing ours leaves the file owned by the child alone
    // and lets ReadWholeFile open it later.
    CloseHandle(output);
    if (!ok(started, "cannot start %s (error %lu)", checker, GetLastError())) return false;
    bool ended = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
    // A hung checker is killed so the run can go on; the failure is still reported below.
    if (!ended) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // The output is read only after the checker has ended, so the file is complete.
    return ok(ended, "lanterra-check %s did not end within 60 s", args) && ReadWholeFile(outPath, out, size);
}

static void RunLockedConfig()
{
    if (!ok(WriteConfig(ENTRY("Item 1")), "cannot write lanterra.cfg in %s", runDir)) return;
    char path[RUN_PATH_SIZE];
    snprintf(path, sizeof path, "%s\\lanterra.cfg", runDir);
    // Share mode 0 refuses every other open while held is open, including the panel's and the
    // checker's.
    HANDLE held = CreateFileA(path, GENERIC_READ, 0, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (!ok(held != INVALID_HANDLE_VALUE, "cannot hold %s open", path)) return;
    // To the panel the held file looks missing: the same box, then an empty panel.
    if (StartPanel(NULL, false, 0)) {
        ExpectNoConfigBox();
        if (WaitMainShown()) {
            CheckPanel(0, NULL);
            EndPanel(EXIT_CLOSE);
        }
    }
    static char out[65536];
    // "." is resolved in runDir, the checker's current directory, where lanterra.cfg lies.
    if (RunChecker("--json .", out, sizeof out))
        ok(strstr(out, "\"caption\": \"Lanterra Error: No config file\"") &&
           strstr(out, "\"configFile\": \"unreadable\""),
           "lanterra-check on the held file: %s", out);
    if (RunChecker(".", out, sizeof out))
        ok(strstr(out, "\r\nConfiguration file is present but cannot be opened: another program holds it open "
                       "without sharing, or it is not readable\r\n") != NULL,
           "lanterra-check's report on the held file: %s", out);
    // Closing the handle releases the file; the checker should then open it and count the one
    // entry written at the start.
    CloseHandle(held);
    // Released, the same file is read.
    if (RunChecker("--json .", out, sizeof out))
        ok(strstr(out, "\"configFile\": \"opened\"") && strstr(out, "\"entryCount\": 1,"),
           "lanterra-check on the released file: %s", out);
}

static const Scenario SCENARIOS[] = {
    { "locked_config", RunLockedConfig },
};

extern const ScenarioList LOCKED_CONFIG_SCENARIOS = ListOf(SCENARIOS);
