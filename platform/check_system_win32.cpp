// What lanterra-check asks of the system on Windows (check_system.h): files as
// the panel would find them, programs as the shell would find them, the
// shell's count of the icons of a file the icon checks do not read, and how
// the checker itself was started.
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include "check_system.h"
#include "platform.h"
#include "text.h"

enum { SEARCH_KEY_SIZE = 800, FOLDER_PATTERN_SIZE = 404 };

PathPresence ProbePath(const char *path)
{
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD error = GetLastError();
        bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                       error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH || error == ERROR_BAD_NET_NAME ||
                       error == ERROR_INVALID_DRIVE;
        return missing ? PATH_MISSING : PATH_PRESENT;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PATH_FOLDER : PATH_PRESENT;
}

FileLook LookForFile(const char *folder, const char *path, char *found, size_t foundSize)
{
    CopyText(found, foundSize, folder ? folder : "");
    if (folder)
        AppendText(found, foundSize, "\\");
    AppendText(found, foundSize, path);
    DWORD attributes = GetFileAttributesA(found);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return LOOK_MISSING;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? LOOK_FOLDER : LOOK_FILE;
}

FileLook FindOnSearchPath(const char *name)
{
    char found[MAX_PATH];
    static const char *const EXTENSIONS[] = {nullptr, ".exe", ".com", ".bat", ".cmd"};
    for (const char *extension : EXTENSIONS) {
        if (SearchPathA(nullptr, name, extension, sizeof found, found, nullptr) > 0)
            return LOOK_FILE;
    }
    char key[SEARCH_KEY_SIZE];
    CopyText(key, "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\");
    AppendText(key, name);
    AppendText(key, strchr(name, '.') ? "" : ".exe");
    static const HKEY ROOTS[] = {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};
    for (HKEY root : ROOTS) {
        HKEY opened;
        if (RegOpenKeyExA(root, key, 0, KEY_READ, &opened) == ERROR_SUCCESS) {
            RegCloseKey(opened);
            return LOOK_FILE;
        }
    }
    return LOOK_MISSING;
}

int CountShellIcons(const char *path)
{
    return static_cast<int>(ExtractIconExA(path, -1, nullptr, nullptr, 0));
}

// A console that was made for this process: the only process in it, or one in
// which nothing has been written yet (a command prompt has always written its
// prompt). The second still holds while another program is attached to the
// console to read it.
bool StartedByDoubleClick()
{
    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) == 1)
        return true;
    CONSOLE_SCREEN_BUFFER_INFO info;
    return GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info) && info.dwCursorPosition.X == 0 &&
           info.dwCursorPosition.Y == 0;
}

bool AskSystemWow64(bool *wow64)
{
    *wow64 = QueryWow64();
    return true;
}

void ListFolderFiles(const char *folder, FolderNameVisitor visit, void *context)
{
    char pattern[FOLDER_PATTERN_SIZE];
    CopyText(pattern, folder[0] ? folder : ".");
    AppendText(pattern, "\\*");
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            visit(found.cFileName, context);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

void UseBinaryOutput(FILE *stream)
{
    _setmode(_fileno(stream), _O_BINARY);
}
