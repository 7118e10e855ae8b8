// What lanterra-check asks of the system on Windows (check_system.h): files as
// the panel would find them, programs as the shell would find them (and their
// full paths), the programs registered for documents and links, the shell's
// count of the icons of a file the icon checks do not read, and how the
// checker itself was started.
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <shlwapi.h>
#include <limits.h>
#include <string.h>
#include <wchar.h>

#include "check_system.h"
#include "platform.h"
#include "text.h"

// PATH holds at most 32767 characters; the search adds three folders to it.
enum {
    SEARCH_KEY_SIZE = 800,
    FOLDER_PATTERN_SIZE = 404,
    PATH_VARIABLE_SIZE = 32768,
    SEARCH_FOLDERS_SIZE = PATH_VARIABLE_SIZE + 4 * MAX_PATH
};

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

// text, in the system's code page, as UTF-16 into wide (count characters).
static bool Widen(const char *text, wchar_t *wide, int count)
{
    return MultiByteToWideChar(CP_ACP, 0, text, -1, wide, count) > 0;
}

// wide as UTF-8 into found; LOOK_FILE, or LOOK_MISSING when it does not fit.
static FileLook FoundAsUtf8(const wchar_t *wide, char *found, size_t foundSize)
{
    int size = foundSize < INT_MAX ? static_cast<int>(foundSize) : INT_MAX;
    if (WideCharToMultiByte(CP_UTF8, 0, wide, -1, found, size, nullptr, nullptr) > 0)
        return LOOK_FILE;
    CopyText(found, foundSize, "");
    return LOOK_MISSING;
}

// The default value of an App Paths key: the program's path, expanded and
// without the quotes it may stand in; empty when the key has none.
static void AppPathValue(HKEY key, wchar_t *path, DWORD count)
{
    wchar_t value[MAX_PATH];
    DWORD type = 0, size = sizeof value - sizeof value[0];
    path[0] = L'\0';
    if (RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE *>(value), &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return;
    value[size / sizeof value[0]] = L'\0';
    wchar_t *start = value;
    if (*start == L'"') {
        start++;
        if (wchar_t *quote = wcschr(start, L'"'))
            *quote = L'\0';
    }
    DWORD needed = ExpandEnvironmentStringsW(start, path, count);
    if (needed == 0 || needed > count)
        path[0] = L'\0';
}

// The folders the shell searches for a bare name beyond the panel's own
// folder and its working folder: the system folder, the 16-bit system folder,
// the Windows folder and PATH. The checker's own folders are not the panel's.
static const wchar_t *SearchFolders()
{
    static wchar_t folders[SEARCH_FOLDERS_SIZE];
    wchar_t windows[MAX_PATH];
    UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        windows[0] = L'\0';
    UINT systemLength = GetSystemDirectoryW(folders, MAX_PATH);
    if (systemLength == 0 || systemLength >= MAX_PATH)
        folders[0] = L'\0';
    wcscat(folders, L";");
    wcscat(folders, windows);
    wcscat(folders, L"\\System;");
    wcscat(folders, windows);
    static wchar_t path[PATH_VARIABLE_SIZE];
    DWORD pathLength = GetEnvironmentVariableW(L"PATH", path, PATH_VARIABLE_SIZE);
    if (pathLength > 0 && pathLength < PATH_VARIABLE_SIZE) {
        wcscat(folders, L";");
        wcscat(folders, path);
    }
    return folders;
}

// Where the shell finds the bare name: LOOK_FILE with the file the search path
// gives in path (*onSearchPath true), or with the default value of the name's
// App Paths key (empty when the key has none); LOOK_MISSING when neither knows
// it.
static FileLook SearchProgram(const char *name, wchar_t (&path)[MAX_PATH], bool *onSearchPath)
{
    path[0] = L'\0';
    *onSearchPath = false;
    wchar_t wideName[MAX_PATH];
    if (!Widen(name, wideName, MAX_PATH))
        return LOOK_MISSING;
    const wchar_t *folders = SearchFolders();
    static const wchar_t *const EXTENSIONS[] = {nullptr, L".exe", L".com", L".bat", L".cmd"};
    for (const wchar_t *extension : EXTENSIONS) {
        DWORD length = SearchPathW(folders, wideName, extension, MAX_PATH, path, nullptr);
        if (length > 0 && length < MAX_PATH) {
            *onSearchPath = true;
            return LOOK_FILE;
        }
    }
    path[0] = L'\0';
    wchar_t key[SEARCH_KEY_SIZE] = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
    size_t used = wcslen(key);
    if (!Widen(name, key + used, static_cast<int>(SEARCH_KEY_SIZE - used - 5)))
        return LOOK_MISSING;
    if (!strchr(name, '.'))
        wcscat(key, L".exe");
    static const HKEY ROOTS[] = {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};
    for (HKEY root : ROOTS) {
        HKEY opened;
        if (RegOpenKeyExW(root, key, 0, KEY_READ, &opened) == ERROR_SUCCESS) {
            AppPathValue(opened, path, MAX_PATH);
            RegCloseKey(opened);
            return LOOK_FILE;
        }
    }
    return LOOK_MISSING;
}

// SearchProgram's answer with the path it gives in found, in codePage; a path
// from App Paths only when appPaths.
static FileLook SearchInto(const char *name, UINT codePage, bool appPaths, char *found, size_t foundSize)
{
    CopyText(found, foundSize, "");
    wchar_t path[MAX_PATH];
    bool onSearchPath;
    FileLook look = SearchProgram(name, path, &onSearchPath);
    int size = foundSize < INT_MAX ? static_cast<int>(foundSize) : INT_MAX;
    if (look == LOOK_FILE && (onSearchPath || appPaths) &&
        WideCharToMultiByte(codePage, 0, path, -1, found, size, nullptr, nullptr) <= 0)
        CopyText(found, foundSize, "");
    return look;
}

FileLook ResolveOnSearchPath(const char *name, char *found, size_t foundSize)
{
    return SearchInto(name, CP_UTF8, true, found, foundSize);
}

FileLook FindOnSearchPath(const char *name, char *found, size_t foundSize)
{
    // Only a path on the search path is handed on, in the code page the
    // checker opens files in; App Paths names a program the panel only starts.
    return SearchInto(name, CP_ACP, false, found, foundSize);
}

FileLook FindOpeningProgram(const char *type, bool scheme, char *found, size_t foundSize)
{
    CopyText(found, foundSize, "");
    wchar_t wideType[MAX_PATH], program[MAX_PATH];
    if (!Widen(type, wideType, MAX_PATH))
        return LOOK_MISSING;
    // The user's choice of a link's program where the system knows one; else
    // the scheme's own key.
    static const ASSOCF FLAGS[] = {ASSOCF_IS_PROTOCOL, ASSOCF_NONE};
    for (ASSOCF flags : FLAGS) {
        if (flags == ASSOCF_IS_PROTOCOL && !scheme)
            continue;
        DWORD count = MAX_PATH;
        if (SUCCEEDED(AssocQueryStringW(flags, ASSOCSTR_EXECUTABLE, wideType, L"open", program, &count)) &&
            program[0])
            return FoundAsUtf8(program, found, foundSize);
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

int ExpandWildcards(const char *pattern, FolderNameVisitor visit, void *context)
{
    if (!strpbrk(pattern, "*?"))
        return -1;
    // The folder part of the pattern, kept in front of each name found.
    char path[FOLDER_PATTERN_SIZE];
    const char *name = pattern;
    for (const char *p = pattern; *p; p++) {
        if (*p == '\\' || *p == '/' || (*p == ':' && p == pattern + 1))
            name = p + 1;
    }
    size_t folderLength = static_cast<size_t>(name - pattern);
    if (folderLength >= sizeof path)
        return 0;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    int count = 0;
    do {
        if (strcmp(found.cFileName, ".") == 0 || strcmp(found.cFileName, "..") == 0)
            continue;
        memcpy(path, pattern, folderLength);
        path[folderLength] = '\0';
        if (AppendText(path, found.cFileName)) {
            visit(path, context);
            count++;
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return count;
}
