// The panel's process and its windows: korvane.exe started in the run folder,
// its windows found, waited for and ended as a user would end it.
#include "harness.h"

PROCESS_INFORMATION panel;
HWND mainWindow;
static bool panelRunning;

// Holds up to 256 top-level windows of the panel's process. Further windows are dropped.
struct WindowList {
    HWND windows[256];
    int count;
};

static BOOL CALLBACK CollectTopLevel(HWND window, LPARAM param)
{
    WindowList *list = (WindowList *)param;
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    // Keeps only windows whose thread belongs to the started process, using the process id saved
    // by StartPanel.
    if (pid == panel.dwProcessId && list->count < 256) list->windows[list->count++] = window;
    return TRUE;
}

void ClassOf(HWND window, char *out, int size)
{
    char name[256] = "";
    GetClassNameA(window, name, sizeof name);
    const char *bang = strchr(name, '!');
    // Only the text after the first '!' is kept, so a class name of the form "prefix!Button"
    // compares as "Button". Names without '!' pass through unchanged.
    snprintf(out, (size_t)size, "%s", bang ? bang + 1 : name);
}

void TextOf(HWND window, char *out, int size)
{
    out[0] = '\0';
    DWORD_PTR result = 0;
    // A timeout of 2000 ms with SMTO_ABORTIFHUNG keeps a hung panel from blocking the driver. On
    // failure the text stays empty.
    if (!SendMessageTimeoutA(window, WM_GETTEXT, (WPARAM)size, (LPARAM)out, SMTO_ABORTIFHUNG, 2000, &result))
        out[0] = '\0';
    // Forces termination even if the window filled the whole buffer.
    out[size - 1] = '\0';
}

HWND FindPanelWindow(const char *className, bool visibleOnly, HWND except)
{
    WindowList list;
    list.count = 0;
    // EnumWindows goes through top-level windows in Z order, so the first matching window found is
    // returned.
    EnumWindows(CollectTopLevel, (LPARAM)&list);
    for (int i = 0; i < list.count; i++) {
        char name[256];
        ClassOf(list.windows[i], name, sizeof name);
        if (lstrcmpiA(name, className) != 0 || list.windows[i] == except) continue;
        if (visibleOnly && !IsWindowVisible(list.windows[i])) continue;
        return list.windows[i];
    }
    return NULL;
}

bool PanelExited()
{
    return WaitForSingleObject(panel.hProcess, 0) == WAIT_OBJECT_0;
}

HWND VisibleDialog(HWND except)
{
    // "#32770" is the system dialog class, which covers message boxes and the About box alike.
    return FindPanelWindow("#32770", true, except);
}

HWND WaitVisibleDialog(DWORD waitMs, HWND except)
{
    DWORD start = GetTickCount();
    for (;;) {
        HWND dialog = VisibleDialog(except);
        if (dialog) return dialog;
        // An exited panel ends the wait at once instead of spending the full waitMs.
        if (PanelExited() || GetTickCount() - start > waitMs) return NULL;
        Sleep(DRIVER_POLL_MS);
    }
}

bool WaitGone(HWND window)
{
    DWORD start = GetTickCount();
    // Succeeds as soon as the handle no longer names a window, and fails after DRIVER_WAIT_MS.
    while (IsWindow(window)) {
        if (GetTickCount() - start > DRIVER_WAIT_MS) return false;
        Sleep(DRIVER_POLL_MS);
    }
    return true;
}

bool StartPanel(const char *configPattern, bool useShowWindow, WORD show)
{
    // A null pattern leaves whatever lanterra.cfg is already in runDir.
    if (configPattern && !ok(WriteConfig(configPattern), "cannot write lanterra.cfg in %s", runDir)) return false;
    char commandLine[RUN_PATH_SIZE + 4];
    // The exe path is quoted so that a run folder with spaces stays one argument.
    snprintf(commandLine, sizeof commandLine, "\"%s\"", runExe);
    STARTUPINFOA startup;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    if (useShowWindow) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = show;
    }
    // Cleared so that WaitMainShown and ExpectBox search for the new process's window and never
    // reuse the old one.
    mainWindow = NULL;
    if (!ok(CreateProcessA(runExe, commandLine, NULL, NULL, FALSE, 0, NULL, workDir, &startup, &panel) != FALSE,
            "cannot start %s (error %lu)", runExe, GetLastError()))
        return false;
    // Set only after a successful CreateProcessA, so StopPanel never touches a panel that did not
    // start.
    panelRunning = true;
    return true;
}

bool WaitMainShown()
{
    DWORD start = GetTickCount();
    for (;;) {
        if (!mainWindow) mainWindow = FindPanelWindow("Korvane", false, NULL);
        if (mainWindow && IsWindowVisible(mainWindow)) return true;
        // Any dialog that comes before the main window is reported and answered with OK, so a box
        // cannot hold up the wait.
        ExpectNoBox("before the main window was shown");
        if (PanelExited()) {
            DWORD code = 0;
            GetExitCodeProcess(panel.hProcess, &code);
            return ok(false, "korvane.exe ended with code %#lx before showing its window", (unsigned long)code);
        }
        if (!ok(GetTickCount() - start < DRIVER_WAIT_MS, "the main window was not shown within %lu ms",
                (unsigned long)DRIVER_WAIT_MS))
            return false;
        Sleep(DRIVER_POLL_MS);
    }
}

void CheckConfigReleased()
{
    char path[RUN_PATH_SIZE];
    snprintf(path, sizeof path, "%s\\lanterra.cfg", runDir);
    // Deleting the file doubles as the check and removes lanterra.cfg from the run folder.
    ok(DeleteFileA(path) != FALSE, "lanterra.cfg cannot be deleted while the panel runs (error %lu): still open?",
       (unsigned long)GetLastError());
}

// The About box, told from a message box by its caption.
static bool IsAboutBox(HWND dialog)
{
    char caption[64] = "";
    GetWindowTextA(dialog, caption, sizeof caption);
    return strcmp(caption, "Quillarn Lanterra") == 0;
}

// The panel handles the messages posted to it in order, so an About box asked
// for after them shows once they have been handled in full: this opens it,
// fails for any other box that comes first, and closes it again. Each look
// judges the one dialog it found, so an About box that appears between two
// looks is never taken for an unexpected box.
bool WaitHandled(const char *what)
{
    PostMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(IDC_ABOUT, BN_CLICKED), 0);
    DWORD start = GetTickCount();
    HWND about = NULL, okButton = NULL;
    for (;;) {
        HWND dialog = VisibleDialog(NULL);
        if (dialog && IsAboutBox(dialog)) {
            about = dialog;
            // The dialog is taken only once its OK button exists. Until then the loop keeps
            // polling.
            if ((okButton = GetDlgItem(about, IDOK)) != NULL) break;
        } else if (dialog) {
            RejectBox(dialog, what);
        }
        // The deadline is checked after each look, including after a rejected box, so a stream of
        // unexpected boxes still ends the wait.
        if (!ok(!PanelExited() && GetTickCount() - start < DRIVER_WAIT_MS, "%s: the panel did not come back", what))
            return false;
        Sleep(DRIVER_POLL_MS);
    }
    PostMessageA(okButton, BM_CLICK, 0, 0);
    return ok(WaitGone(about), "%s: the About box did not close", what);
}

void PressButton(int id)
{
    PostMessageA(GetDlgItem(mainWindow, id), BM_CLICK, 0, 0);
}

// Indexed by ExitHow, so this order must match the enum's order.
static const char *const EXIT_NAMES[] = { "the Exit button", "WM_CLOSE", "Alt+F4" };

void EndPanel(ExitHow how)
{
    ExpectNoBox("before ending the panel");
    switch (how) {
    case EXIT_BUTTON: PostMessageA(GetDlgItem(mainWindow, IDC_EXIT), BM_CLICK, 0, 0); break;
    case EXIT_CLOSE: PostMessageA(mainWindow, WM_CLOSE, 0, 0); break;
    // Bit 0 of lParam gives a repeat count of 1, and bit 29 is the context code that marks Alt as
    // held.
    case EXIT_ALT_F4: PostMessageA(mainWindow, WM_SYSKEYDOWN, VK_F4, (LPARAM)(1 | (0x3E << 16) | (1 << 29))); break;
    }
    DWORD waited = WaitForSingleObject(panel.hProcess, DRIVER_WAIT_MS);
    if (ok(waited == WAIT_OBJECT_0, "korvane.exe still runs %lu ms after %s", (unsigned long)DRIVER_WAIT_MS,
           EXIT_NAMES[how])) {
        // Preset to a non-zero value so that a failed GetExitCodeProcess reads as a wrong exit
        // code.
        DWORD code = 1234;
        GetExitCodeProcess(panel.hProcess, &code);
        ok(code == 0, "exit code %lu after %s, expected 0", (unsigned long)code, EXIT_NAMES[how]);
    }
}

void StopPanel()
{
    if (!panelRunning) return;
    // A panel still running at the end is checked for leftover boxes and then terminated. Either
    // way, both handles are closed.
    if (WaitForSingleObject(panel.hProcess, 0) != WAIT_OBJECT_0) {
        ExpectNoBox("at the end of the scenario");
        TerminateProcess(panel.hProcess, 1);
        WaitForSingleObject(panel.hProcess, DRIVER_WAIT_MS);
    }
    CloseHandle(panel.hThread);
    CloseHandle(panel.hProcess);
    panelRunning = false;
}
