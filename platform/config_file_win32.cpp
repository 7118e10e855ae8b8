// The reader's file and text search on Windows; shared by korvane.exe and
// lanterra-check.exe.
#include <windows.h>
#include <shlwapi.h>

#include "platform.h"

FILE *OpenConfigFile(const char *path)
{
    return fopen(path, "rb");
}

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

const char *FindTextNoCase(const char *text, const char *what)
{
    return StrStrIA(text, what);
}
