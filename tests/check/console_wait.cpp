// lanterra-check.exe started as a double-click starts it: no arguments, in a
// console of its own. It checks its own folder, shows the report in that
// console and waits for Enter before the console closes.
//   console_wait.exe LANTERRA-CHECK.EXE FOLDER
// Copies the checker into FOLDER beside a lanterra.cfg whose first line is an
// error, starts it with a new console, reads that console until the report
// and the request for Enter stand in it, checks that the checker still runs,
// presses Enter in the console and expects exit status 1 (the panel's error:
// a usage error would be 2). Every wait is for an event, bounded by a generous
// timeout.
#include <windows.h>
#include <stdio.h>
#include <string.h>

enum { TIMEOUT_MS = 60000, POLL_MS = 50, SCREEN_CHARS = 16384 };

static int failures;

static void Fail(const char *what)
{
    fprintf(stderr, "console_wait: %s (error %lu)\n", what, GetLastError());
    failures++;
}

// The console's text, row after row, as far as it fits.
static bool ReadConsoleText(char *text, DWORD size)
{
    HANDLE screen = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (screen == INVALID_HANDLE_VALUE)
        return false;
    CONSOLE_SCREEN_BUFFER_INFO info;
    bool read = false;
    if (GetConsoleScreenBufferInfo(screen, &info)) {
        DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
        DWORD count = 0;
        COORD origin = {0, 0};
        read = ReadConsoleOutputCharacterA(screen, text, cells < size - 1 ? cells : size - 1, origin, &count) != 0;
        text[read ? count : 0] = '\0';
    }
    CloseHandle(screen);
    return read;
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: console_wait LANTERRA-CHECK.EXE FOLDER\n");
        return 2;
    }
    char checker[MAX_PATH], config[MAX_PATH];
    snprintf(checker, sizeof checker, "%s\\lanterra-check.exe", argv[2]);
    snprintf(config, sizeof config, "%s\\lanterra.cfg", argv[2]);
    CreateDirectoryA(argv[2], nullptr);
    if (!CopyFileA(argv[1], checker, FALSE)) {
        Fail("cannot copy the checker");
        return 1;
    }
    FILE *file = fopen(config, "wb");
    if (!file) {
        Fail("cannot write lanterra.cfg");
        return 1;
    }
    fputs("# panel\r\n; entry\r\nCOMMAND\r\nnotepad.exe\r\n\r\nOk\r\n", file);
    fclose(file);

    // No console of our own, so that we can attach to the checker's.
    FreeConsole();
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    char commandLine[MAX_PATH + 2];
    snprintf(commandLine, sizeof commandLine, "\"%s\"", checker);
    if (!CreateProcessA(checker, commandLine, nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, argv[2], &startup,
                        &process)) {
        Fail("cannot start the checker");
        return 1;
    }

    // Wait until the report and the request for Enter stand in its console.
    static char text[SCREEN_CHARS];
    bool shown = false;
    for (DWORD waited = 0; !shown && waited < TIMEOUT_MS; waited += POLL_MS) {
        if (AttachConsole(process.dwProcessId)) {
            shown = ReadConsoleText(text, sizeof text) && strstr(text, "Press Enter to close this window.");
            if (!shown)
                FreeConsole();
        }
        if (!shown && WaitForSingleObject(process.hProcess, POLL_MS) == WAIT_OBJECT_0)
            break;
    }
    if (!shown) {
        Fail("the console never showed the report and the request for Enter");
    } else {
        if (!strstr(text, "Comment line expected") || !strstr(text, "comments begin with ';'"))
            Fail("the console does not show the report on the checker's own folder");
        if (WaitForSingleObject(process.hProcess, 0) != WAIT_TIMEOUT)
            Fail("the checker ended without waiting for Enter");
        // Enter, pressed in the checker's console.
        HANDLE input = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
        INPUT_RECORD keys[2] = {};
        for (int i = 0; i < 2; i++) {
            keys[i].EventType = KEY_EVENT;
            keys[i].Event.KeyEvent.bKeyDown = i == 0;
            keys[i].Event.KeyEvent.wRepeatCount = 1;
            keys[i].Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
            keys[i].Event.KeyEvent.uChar.AsciiChar = '\r';
        }
        DWORD written = 0;
        if (input == INVALID_HANDLE_VALUE || !WriteConsoleInputA(input, keys, 2, &written) || written != 2)
            Fail("cannot press Enter in the checker's console");
        if (input != INVALID_HANDLE_VALUE)
            CloseHandle(input);
        FreeConsole();
    }
    if (WaitForSingleObject(process.hProcess, TIMEOUT_MS) != WAIT_OBJECT_0) {
        Fail("the checker did not end after Enter");
        TerminateProcess(process.hProcess, 3);
    } else {
        DWORD status = 0;
        GetExitCodeProcess(process.hProcess, &status);
        if (status != 1) {
            fprintf(stderr, "console_wait: exit status %lu, expected 1 (the panel's error)\n", status);
            failures++;
        }
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    DeleteFileA(checker);
    DeleteFileA(config);
    RemoveDirectoryA(argv[2]);
    printf("console_wait: %d failed\n", failures);
    return failures ? 1 : 0;
}
