/* The configuration update as a running panel meets it, from outside.
 *
 *   update_probe.exe series RUNS PANEL.EXE UPDATE.EXE FILE_A FILE_B
 *       Starts the panel RUNS times, one after another, while a second thread
 *       puts FILE_A and FILE_B in place in turn (UPDATE.EXE --folder, the
 *       panel's folder) from before the first start to after the last end.
 *       Each start is followed until the panel's main window or a message box
 *       of the panel's process shows; then one line: "run N window TITLE
 *       buttons K" or "run N box CAPTION: TEXT", and the panel is ended (its
 *       Exit button; a box ends it at once). At the end "updates U" (the
 *       updates made) and "update status S" for every update that did not
 *       end with 0. Exit status 0 when every run came to its window or box,
 *       1 when one came to neither in time.
 *   update_probe.exe hold none|read FILE
 *       Opens FILE for reading, sharing nothing or reading only, prints
 *       "held" and keeps it open until its standard input ends. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "box_text.h"
#include "resource.h"

enum { WAIT_MS = 60000, LOOK_MS = 20, COMMAND_SIZE = 2048, MAX_FAILED = 64 };

static const char *updateProgram, *files[2];
static char panelFolder[MAX_PATH];
static volatile LONG stopUpdates;
static LONG updates, failedCount;
static DWORD failed[MAX_FAILED];
static HANDLE firstUpdateDone;

/* Runs command with its output going nowhere; its exit status. */
static DWORD RunAndWait(char *command)
{
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, NULL, TRUE};
    HANDLE nowhere = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                 OPEN_EXISTING, 0, NULL);
    STARTUPINFOA startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = nowhere;
    startup.hStdError = nowhere;
    PROCESS_INFORMATION process;
    BOOL started = CreateProcessA(NULL, command, NULL, NULL, TRUE, 0, NULL, NULL, &startup, &process);
    CloseHandle(nowhere);
    if (!started)
        return (DWORD)-1;
    WaitForSingleObject(process.hProcess, WAIT_MS);
    DWORD status = (DWORD)-1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}

static DWORD WINAPI Updates(LPVOID unused)
{
    (void)unused;
    for (int turn = 0; !stopUpdates; turn ^= 1) {
        char command[COMMAND_SIZE];
        snprintf(command, sizeof command, "\"%s\" --folder \"%s\" \"%s\"", updateProgram, panelFolder, files[turn]);
        DWORD status = RunAndWait(command);
        if (status != 0 && failedCount < MAX_FAILED)
            failed[failedCount++] = status;
        updates++;
        SetEvent(firstUpdateDone);
    }
    return 0;
}

struct Look {
    DWORD process;
    HWND window, box;
};

static BOOL CALLBACK LookAt(HWND window, LPARAM data)
{
    struct Look *look = (struct Look *)data;
    DWORD owner = 0;
    char type[64];
    GetWindowThreadProcessId(window, &owner);
    if (owner != look->process || !IsWindowVisible(window))
        return TRUE;
    GetClassNameA(window, type, sizeof type);
    if (_stricmp(type, "Korvane") == 0)
        look->window = window;
    else if (strcmp(type, "#32770") == 0)
        look->box = window;
    return TRUE;
}

static BOOL CALLBACK CountButton(HWND child, LPARAM count)
{
    int id = GetDlgCtrlID(child);
    if (id >= IDC_FIRST_BUTTON && id <= IDC_LAST_BUTTON)
        ++*(int *)count;
    return TRUE;
}

/* One start of the panel, followed to its window or a box; false when neither came. */
static BOOL RunPanel(int run, const char *panel)
{
    char command[COMMAND_SIZE];
    snprintf(command, sizeof command, "\"%s\"", panel);
    STARTUPINFOA startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    if (!CreateProcessA(NULL, command, NULL, NULL, FALSE, 0, NULL, panelFolder, &startup, &process)) {
        printf("run %d could not start the panel (error %lu)\n", run, GetLastError());
        return FALSE;
    }
    /* Idle: the panel waits in its message loop or in a message box. */
    WaitForInputIdle(process.hProcess, WAIT_MS);
    struct Look look = {process.dwProcessId, NULL, NULL};
    DWORD start = GetTickCount();
    while (!look.window && !look.box && GetTickCount() - start < WAIT_MS) {
        EnumWindows(LookAt, (LPARAM)&look);
        if (!look.window && !look.box)
            Sleep(LOOK_MS);
    }
    BOOL came = look.window || look.box;
    if (look.box) {
        char caption[256], text[1024] = "";
        GetWindowTextA(look.box, caption, sizeof caption);
        EnumChildWindows(look.box, BoxText, (LPARAM)text);
        for (char *p = text; *p; p++)
            if (*p == '\r' || *p == '\n')
                *p = ' ';
        printf("run %d box %s: %s\n", run, caption, text);
        TerminateProcess(process.hProcess, 1);
    } else if (look.window) {
        char title[512];
        int buttons = 0;
        GetWindowTextA(look.window, title, sizeof title);
        EnumChildWindows(look.window, CountButton, (LPARAM)&buttons);
        printf("run %d window %s buttons %d\n", run, title, buttons);
        SendMessageA(GetDlgItem(look.window, IDC_EXIT), BM_CLICK, 0, 0);
    } else {
        printf("run %d neither window nor box within %d ms\n", run, WAIT_MS);
        TerminateProcess(process.hProcess, 1);
    }
    fflush(stdout);
    WaitForSingleObject(process.hProcess, WAIT_MS);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return came;
}

static int Series(int runs, const char *panel)
{
    snprintf(panelFolder, sizeof panelFolder, "%s", panel);
    char *slash = strrchr(panelFolder, '\\');
    if (slash)
        *slash = '\0';
    firstUpdateDone = CreateEventA(NULL, TRUE, FALSE, NULL);
    HANDLE thread = CreateThread(NULL, 0, Updates, NULL, 0, NULL);
    WaitForSingleObject(firstUpdateDone, WAIT_MS);
    BOOL all = TRUE;
    for (int run = 1; run <= runs; run++)
        all = RunPanel(run, panel) && all;
    InterlockedExchange(&stopUpdates, 1);
    WaitForSingleObject(thread, WAIT_MS);
    printf("updates %ld\n", updates);
    for (LONG i = 0; i < failedCount; i++)
        printf("update status %lu\n", failed[i]);
    return all ? 0 : 1;
}

static int Hold(const char *sharing, const char *path)
{
    DWORD share = strcmp(sharing, "read") == 0 ? FILE_SHARE_READ : 0;
    HANDLE file = CreateFileA(path, GENERIC_READ, share, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) {
        printf("could not open %s (error %lu)\n", path, GetLastError());
        return 1;
    }
    printf("held\n");
    fflush(stdout);
    while (getchar() != EOF) {
    }
    CloseHandle(file);
    return 0;
}

int main(int argc, char **argv)
{
    if (argc == 7 && strcmp(argv[1], "series") == 0) {
        updateProgram = argv[4];
        files[0] = argv[5];
        files[1] = argv[6];
        return Series(atoi(argv[2]), argv[3]);
    }
    if (argc == 4 && strcmp(argv[1], "hold") == 0)
        return Hold(argv[2], argv[3]);
    fprintf(stderr, "usage: update_probe series RUNS PANEL.EXE UPDATE.EXE FILE_A FILE_B\n"
                    "       update_probe hold none|read FILE\n");
    return 64;
}
