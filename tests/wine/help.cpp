// Help: the panel hands WinHelp its help file, and says so in a box when it
// cannot be opened.
#include "harness.h"

// A stand-in for the help viewer. WinHelpA hands every request to the window
// of class MS_WINHELP (which the viewer registers) as a WM_COPYDATA message
// holding a WINHELP record: the stand-in records the command, its data and the
// file, and answers as told, so that WinHelpA reports success or failure.
struct WinHelpRecord {
    WORD size;
    WORD command;
    LONG data;
    LONG reserved;
    WORD ofsFilename;
    WORD ofsData;
};

static struct {
    volatile LONG requests;
    UINT command;
    LONG data;
    char file[MAX_PATH];
    LRESULT answer;
} helpViewer;

static LRESULT CALLBACK HelpViewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COPYDATA) return DefWindowProcA(window, message, wParam, lParam);
    const COPYDATASTRUCT *copy = (const COPYDATASTRUCT *)lParam;
    const WinHelpRecord *record = (const WinHelpRecord *)copy->lpData;
    helpViewer.file[0] = '\0';
    if (record && copy->cbData >= sizeof *record) {
        helpViewer.command = record->command;
        helpViewer.data = record->data;
        if (record->ofsFilename >= sizeof *record && record->ofsFilename < copy->cbData)
            snprintf(helpViewer.file, sizeof helpViewer.file, "%.*s", (int)(copy->cbData - record->ofsFilename),
                     (const char *)record + record->ofsFilename);
    }
    InterlockedIncrement(&helpViewer.requests);
    return helpViewer.answer;
}

static DWORD WINAPI HelpViewerThread(LPVOID ready)
{
    WNDCLASSA windowClass;
    memset(&windowClass, 0, sizeof windowClass);
    windowClass.lpfnWndProc = HelpViewerProc;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.lpszClassName = "MS_WINHELP";
    RegisterClassA(&windowClass);
    CreateWindowA("MS_WINHELP", "", WS_OVERLAPPED, 0, 0, 0, 0, NULL, NULL, windowClass.hInstance, NULL);
    SetEvent((HANDLE)ready);
    MSG message;
    while (GetMessageA(&message, NULL, 0, 0) > 0) DispatchMessageA(&message);
    return 0;
}

static bool StartHelpViewer(LRESULT answer)
{
    helpViewer.answer = answer;
    HANDLE ready = CreateEventA(NULL, TRUE, FALSE, NULL);
    HANDLE thread = CreateThread(NULL, 0, HelpViewerThread, ready, 0, NULL);
    bool started = thread && WaitForSingleObject(ready, DRIVER_WAIT_MS) == WAIT_OBJECT_0 &&
                   FindWindowA("MS_WINHELP", NULL) != NULL;
    if (thread) CloseHandle(thread);
    CloseHandle(ready);
    return ok(started, "the help viewer's stand-in did not start");
}

static bool WaitHelpRequests(LONG count)
{
    DWORD start = GetTickCount();
    while (helpViewer.requests < count && GetTickCount() - start < DRIVER_WAIT_MS) Sleep(DRIVER_POLL_MS);
    return helpViewer.requests >= count;
}

// Help. With a help file beside the panel, the command hands WinHelp the
// file's full path, HELP_CONTEXT and topic 2000; when WinHelp reports failure
// the panel says so in a box without an icon. With no help file, the panel
// says so at once and asks WinHelp nothing. F1 is no way to help.
static void RunHelp(bool withFile)
{
    char helpPath[RUN_PATH_SIZE];
    snprintf(helpPath, sizeof helpPath, "%s\\Korvane.hlp", runDir);
    if (withFile && !ok(WriteFileText(helpPath, "not a help file\r\n", 17), "cannot write %s", helpPath)) return;
    if (!StartHelpViewer(TRUE) || !StartPanel("", false, 0) || !WaitMainShown()) return;

    PostMessageA(mainWindow, WM_KEYDOWN, VK_F1, 1 | (0x3B << 16));
    PostMessageA(mainWindow, WM_KEYUP, VK_F1, 1 | (0x3B << 16) | (3u << 30));
    WaitHandled("after F1");
    ok(helpViewer.requests == 0, "F1 asked for help");

    PostMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(IDHELP, 0), 0);
    if (withFile) {
        if (ok(WaitHelpRequests(1), "with a help file beside it, the panel did not ask WinHelp")) {
            ok(helpViewer.command == HELP_CONTEXT && helpViewer.data == 2000,
               "WinHelp was asked for command %u with data %ld, expected HELP_CONTEXT (%u) and 2000",
               helpViewer.command, helpViewer.data, (unsigned)HELP_CONTEXT);
            ok(lstrcmpiA(helpViewer.file, helpPath) == 0, "WinHelp was given \"%s\", expected \"%s\"", helpViewer.file,
               helpPath);
        }
        WaitHandled("after help was opened");
        helpViewer.answer = FALSE;
        PostMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(IDHELP, 0), 0);
    }
    ExpectBox("Error", "Could not open the Korvane help file", BOX_NO_ICON, OK_BUTTON_ONLY, false);
    ok(helpViewer.requests == (withFile ? 2 : 0), "WinHelp was asked %ld times, expected %d", helpViewer.requests,
       withFile ? 2 : 0);
    ok(IsWindowVisible(mainWindow) && !PanelExited(), "the panel went away after asking for help");
    EndPanel(EXIT_CLOSE);
}

static const Scenario SCENARIOS[] = {
    { "help", [] { RunHelp(false); } },
    { "help_file", [] { RunHelp(true); } },
};

extern const ScenarioList HELP_SCENARIOS = ListOf(SCENARIOS);
