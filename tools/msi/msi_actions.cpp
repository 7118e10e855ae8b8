/* The installer's own check, run by msiexec before anything is installed:
 * LANTERRA_CFG, when given, must be the full path of a configuration file
 * that the installer can read. A missing file, a folder or a relative path
 * stops the installation with a message that names the path, in the
 * installer log and on screen, before a single file is written. */
#include <windows.h>
#include <msi.h>
#include <msiquery.h>
#include <shlwapi.h>
#include <wchar.h>

enum { PATH_CHARS = 2048, MESSAGE_CHARS = PATH_CHARS + 512 };

static UINT Fail(MSIHANDLE install, const wchar_t *message)
{
    MSIHANDLE record = MsiCreateRecord(1);
    /* Field 0 is the template; [1] keeps any brackets of the path as they are. */
    MsiRecordSetStringW(record, 0, L"[1]");
    MsiRecordSetStringW(record, 1, message);
    MsiProcessMessage(install, INSTALLMESSAGE_INFO, record);
    MsiProcessMessage(install, INSTALLMESSAGE_ERROR | MB_OK | MB_ICONERROR, record);
    MsiCloseHandle(record);
    return ERROR_INSTALL_FAILURE;
}

__declspec(dllexport) UINT __stdcall CheckConfigurationSource(MSIHANDLE install)
{
    wchar_t path[PATH_CHARS];
    wchar_t message[MESSAGE_CHARS];
    DWORD size = PATH_CHARS;
    UINT got = MsiGetPropertyW(install, L"LANTERRA_CFG", path, &size);
    if (got == ERROR_MORE_DATA)
        return Fail(install, L"Lanterra: LANTERRA_CFG is too long for a path. Nothing was installed.");
    if (got != ERROR_SUCCESS || path[0] == L'\0')
        return ERROR_SUCCESS;

    DWORD attributes = GetFileAttributesW(path);
    if (PathIsRelativeW(path)) {
        _snwprintf(message, MESSAGE_CHARS,
                   L"Lanterra: LANTERRA_CFG must be a full path (C:\\folder\\lanterra.cfg or "
                   L"\\\\server\\share\\lanterra.cfg), not \"%ls\". Nothing was installed.", path);
    } else if (attributes == INVALID_FILE_ATTRIBUTES) {
        _snwprintf(message, MESSAGE_CHARS,
                   L"Lanterra: LANTERRA_CFG names \"%ls\", which cannot be read (Windows error %lu: the file "
                   L"does not exist, or this computer's account may not read it). Nothing was installed.",
                   path, GetLastError());
    } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        _snwprintf(message, MESSAGE_CHARS,
                   L"Lanterra: LANTERRA_CFG names the folder \"%ls\"; give the path of the configuration file "
                   L"itself, such as \"%ls\\lanterra.cfg\". Nothing was installed.", path, path);
    } else {
        return ERROR_SUCCESS;
    }
    message[MESSAGE_CHARS - 1] = L'\0';
    return Fail(install, message);
}
