// The icon-file check's file access on Windows: the file that the shell's icon
// reader would open for a name, found the way it finds it (SearchPathA) and
// opened without keeping anyone else from reading, writing or deleting it.
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include "platform.h"

FILE *OpenIconFile(const char *path, uint64_t *size)
{
    char found[MAX_PATH];
    DWORD length = SearchPathA(NULL, path, NULL, sizeof found, found, NULL);
    if (length == 0 || length >= sizeof found)
        return NULL;
    HANDLE handle = CreateFileA(found, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (handle == INVALID_HANDLE_VALUE)
        return NULL;
    LARGE_INTEGER fileSize;
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &fileSize)) {
        CloseHandle(handle);
        return NULL;
    }
    int descriptor = _open_osfhandle((intptr_t)handle, _O_RDONLY | _O_BINARY);
    if (descriptor < 0) {
        CloseHandle(handle);
        return NULL;
    }
    FILE *file = _fdopen(descriptor, "rb");
    if (!file) {
        _close(descriptor);
        return NULL;
    }
    *size = (uint64_t)fileSize.QuadPart;
    return file;
}
