/* The installer's own check, run by msiexec before anything is installed:
 * LANTERRA_CFG, when given, must be the full path of a configuration file
 * that the installer can read and that the panel reads without an error. A
 * missing file, a folder, a relative path, or a file in which the panel would
 * report an error stops the installation (1603) with a message that names the
 * path and, for the contents, gives the panel's own message with its line, in
 * the installer log and on screen, before a single file is written.
 * lanterra-check's findings on a file the panel reads without an error go to
 * the log, each with its severity, and the installation goes on. */
#include <windows.h>
#include <msi.h>
#include <msiquery.h>
#include <shlwapi.h>
#include <stdio.h>
#include <wchar.h>

#include "verdict.h"

enum { PATH_CHARS = 2048, TEXT_CHARS = 2048, MESSAGE_CHARS = PATH_CHARS + 2 * TEXT_CHARS };

/* A line in the installer log. */
static void Log(MSIHANDLE install, const wchar_t *message)
{
    MSIHANDLE record = MsiCreateRecord(1);
    /* Field 0 is the template; [1] keeps any brackets of the text as they are. */
    MsiRecordSetStringW(record, 0, L"[1]");
    MsiRecordSetStringW(record, 1, message);
    MsiProcessMessage(install, INSTALLMESSAGE_INFO, record);
    MsiCloseHandle(record);
}

static UINT Fail(MSIHANDLE install, const wchar_t *message)
{
    Log(install, message);
    MSIHANDLE record = MsiCreateRecord(1);
    MsiRecordSetStringW(record, 0, L"[1]");
    MsiRecordSetStringW(record, 1, message);
    MsiProcessMessage(install, static_cast<INSTALLMESSAGE>(INSTALLMESSAGE_ERROR | MB_OK | MB_ICONERROR), record);
    MsiCloseHandle(record);
    return ERROR_INSTALL_FAILURE;
}

/* Text of the panel (the system's ANSI code page) for a wide message. */
static void Widen(const char *text, wchar_t *out, int chars)
{
    if (!MultiByteToWideChar(CP_ACP, 0, text, -1, out, chars))
        out[0] = L'\0';
    out[chars - 1] = L'\0';
}

/* The path as the panel's reader opens files, in the ANSI code page; its
 * short form when a character of it has none there. False when neither has. */
static bool AnsiPath(const wchar_t *path, char *out, int size)
{
    BOOL lost = FALSE;
    int made = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, path, -1, out, size, nullptr, &lost);
    if (made && !lost)
        return true;
    wchar_t shortPath[PATH_CHARS];
    DWORD length = GetShortPathNameW(path, shortPath, PATH_CHARS);
    if (length == 0 || length >= PATH_CHARS)
        return false;
    lost = FALSE;
    made = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, shortPath, -1, out, size, nullptr, &lost);
    return made && !lost;
}

/* A finding as a log line: "Lanterra: warning: LANTERRA_CFG line N: TEXT"
 * (note for what only shows, warning for the others). */
static void LogFinding(void *context, int line, FindingSeverity severity, const char *text)
{
    wchar_t wide[TEXT_CHARS], message[MESSAGE_CHARS];
    Widen(text, wide, TEXT_CHARS);
    _snwprintf(message, MESSAGE_CHARS, L"Lanterra: %ls: LANTERRA_CFG line %d: %ls",
               severity == LEVEL_NOTE ? L"note" : L"warning", line, wide);
    message[MESSAGE_CHARS - 1] = L'\0';
    Log(*static_cast<MSIHANDLE *>(context), message);
}

/* The contents of the file at path, judged by the panel's reader. */
static UINT CheckContents(MSIHANDLE install, const wchar_t *path)
{
    static wchar_t message[MESSAGE_CHARS];
    static char ansi[PATH_CHARS];
    if (!AnsiPath(path, ansi, PATH_CHARS)) {
        _snwprintf(message, MESSAGE_CHARS,
                   L"Lanterra: LANTERRA_CFG names \"%ls\", whose name the panel's reader cannot open (it holds "
                   L"characters outside this computer's ANSI code page); copy the file to a folder named in plain "
                   L"letters. Nothing was installed.", path);
        message[MESSAGE_CHARS - 1] = L'\0';
        return Fail(install, message);
    }
    static ConfigVerdict verdict;
    static char text[TEXT_CHARS];
    static wchar_t wide[TEXT_CHARS];
    /* Relative paths are looked up beside the file, where it is given. */
    if (JudgeConfiguration(ansi, nullptr, &verdict, LogFinding, &install) != 0) {
        DescribePanelError(&verdict, text, TEXT_CHARS);
        Widen(text, wide, TEXT_CHARS);
        _snwprintf(message, MESSAGE_CHARS,
                   L"Lanterra: LANTERRA_CFG \"%ls\" holds an error that the panel would report: %ls. "
                   L"Nothing was installed.", path, wide);
        message[MESSAGE_CHARS - 1] = L'\0';
        return Fail(install, message);
    }
    Widen(verdict.title, wide, TEXT_CHARS);
    _snwprintf(message, MESSAGE_CHARS,
               L"Lanterra: LANTERRA_CFG \"%ls\" read as the panel reads it: %d button%ls, window title \"%ls\", "
               L"no error.", path, verdict.buttons, verdict.buttons == 1 ? L"" : L"s", wide);
    message[MESSAGE_CHARS - 1] = L'\0';
    Log(install, message);
    return ERROR_SUCCESS;
}

extern "C" __declspec(dllexport) UINT __stdcall CheckConfigurationSource(MSIHANDLE install)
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
        return CheckContents(install, path);
    }
    message[MESSAGE_CHARS - 1] = L'\0';
    return Fail(install, message);
}
