// The steps of a safe replacement on Windows: a copy written beside the
// destination and flushed (FlushFileBuffers), then one rename that replaces
// the destination (MoveFileEx). ReplaceFile is not used: it moves the old file
// away and the new one in as two renames, between which the name is missing.
#include "file_swap.h"

#include <windows.h>
#include <string.h>

enum {
    COPY_BUFFER_SIZE = 64 * 1024,
    RENAME_TRIES = 100,             // with RENAME_PAUSE_MS between them: five seconds
    RENAME_PAUSE_MS = 50,
    LOCK_WAIT_MS = 60 * 1000
};

static char copyBuffer[COPY_BUFFER_SIZE];
static char otherBuffer[COPY_BUFFER_SIZE];

static HANDLE OpenToRead(const char *path)
{
    return CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Closes both handles and deletes temp, keeping the error that ended the copy.
static bool CopyFailed(HANDLE from, HANDLE to, const char *temp)
{
    DWORD error = GetLastError();
    if (from != INVALID_HANDLE_VALUE)
        CloseHandle(from);
    if (to != INVALID_HANDLE_VALUE)
        CloseHandle(to);
    DeleteFileA(temp);
    SetLastError(error);
    return false;
}

bool CopyBeside(const char *source, const char *temp)
{
    HANDLE from = OpenToRead(source);
    if (from == INVALID_HANDLE_VALUE)
        return false;
    // No sharing: nobody reads the copy before it is whole.
    HANDLE to = CreateFileA(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (to == INVALID_HANDLE_VALUE)
        return CopyFailed(from, to, temp);
    for (;;) {
        DWORD got = 0, put = 0;
        if (!ReadFile(from, copyBuffer, sizeof copyBuffer, &got, nullptr))
            return CopyFailed(from, to, temp);
        if (got == 0)
            break;
        if (!WriteFile(to, copyBuffer, got, &put, nullptr) || put != got)
            return CopyFailed(from, to, temp);
    }
    if (!FlushFileBuffers(to))
        return CopyFailed(from, to, temp);
    CloseHandle(from);
    if (!CloseHandle(to)) {
        DWORD error = GetLastError();
        DeleteFileA(temp);
        SetLastError(error);
        return false;
    }
    return true;
}

static bool HeldByAnother(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION;
}

bool PutInPlace(const char *temp, const char *destination)
{
    for (int attempt = 1;; attempt++) {
        if (MoveFileExA(temp, destination, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        DWORD error = GetLastError();
        if (!HeldByAnother(error) || attempt == RENAME_TRIES) {
            DeleteFileA(temp);
            SetLastError(error);
            return false;
        }
        Sleep(RENAME_PAUSE_MS);
    }
}

Comparison CompareFiles(const char *first, const char *second)
{
    HANDLE a = OpenToRead(first);
    HANDLE b = a == INVALID_HANDLE_VALUE ? INVALID_HANDLE_VALUE : OpenToRead(second);
    Comparison result = a == INVALID_HANDLE_VALUE || b == INVALID_HANDLE_VALUE ? FILES_UNREADABLE : FILES_SAME;
    while (result == FILES_SAME) {
        DWORD gotA = 0, gotB = 0;
        if (!ReadFile(a, copyBuffer, sizeof copyBuffer, &gotA, nullptr) ||
            !ReadFile(b, otherBuffer, sizeof otherBuffer, &gotB, nullptr))
            result = FILES_UNREADABLE;
        else if (gotA != gotB || memcmp(copyBuffer, otherBuffer, gotA) != 0)
            result = FILES_DIFFERENT;
        else if (gotA == 0)
            break;
    }
    if (a != INVALID_HANDLE_VALUE)
        CloseHandle(a);
    if (b != INVALID_HANDLE_VALUE)
        CloseHandle(b);
    return result;
}

bool HoldUpdateLock()
{
    // Global: Intune, Configuration Manager and startup scripts run as SYSTEM
    // in session 0, an administrator in a session of their own. Creating a
    // global name needs a privilege that standard users lack; they get a
    // session's own.
    HANDLE lock = CreateMutexA(nullptr, FALSE, "Global\\Quillarn.Lanterra.Update");
    if (!lock)
        lock = CreateMutexA(nullptr, FALSE, "Local\\Quillarn.Lanterra.Update");
    if (!lock)
        return false;
    DWORD waited = WaitForSingleObject(lock, LOCK_WAIT_MS);
    return waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}
