// The platform seam: everything Lanterra's portable code asks of the operating
// system, and nothing more. The answers live in platform/, one file per system
// for each group below: korvane.exe links the Windows ones; lanterra-check
// links the Windows or the POSIX ones and brings its own IsWow64 and
// ShowConfigMessage, as does the editor page on the POSIX ones; the tests
// bring their own where they watch the reader.
#ifndef LANTERRA_PLATFORM_H
#define LANTERRA_PLATFORM_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

// ---- The configuration reader ----------------------------------------------

// Opens the configuration file for reading as bytes ("rb"); null when it cannot
// be opened. Off Windows, backslashes in the path are taken as slashes and the
// file's name is matched as Windows matches it (MatchLastNameNoCase).
FILE *OpenConfigFile(const char *path);

// Case-insensitive substring search (StrStrIA on Windows; FindNoCase off it):
// a pointer to the first occurrence of what in text, or null.
const char *FindTextNoCase(const char *text, const char *what);

// True when this 32-bit process runs under WOW64, that is on 64-bit Windows.
bool IsWow64();

// Windows only: asks IsWow64Process, looked up in KERNEL32.DLL at run time;
// false where the function is missing. A 64-bit build answers true: it runs on
// 64-bit Windows, where the 32-bit panel runs under WOW64.
bool QueryWow64();

// Shows a modal warning box (MB_ICONWARNING, one OK button) owned by owner.
void ShowConfigMessage(void *owner, const char *text, const char *caption);

// ---- The program's own folder, and files ----------------------------------

// Puts the executable's directory, without a trailing backslash, into buffer
// and answers true. A path without any backslash gives ".", the current
// directory. A path that does not fit the buffer is no path: the answer is
// false and buffer holds the path cut to size - 1 bytes, which leaves no room
// to append a file name to it. Off Windows: "." and false.
bool ReadModuleDirectory(char *buffer, size_t size);

// True when path, taken as it stands, names a file (not a folder).
bool IsRegularFile(const char *path);

// ---- The icon checks (panel/icon_source.cpp) ---------------------------------

// Opens for reading, as bytes, the file that the shell would read for path,
// and gives its size; null when it cannot be opened or is not a file. On
// Windows the file is looked for as the shell does (SearchPathA) and opened
// sharing reads, writes and deletion with others; off Windows the path is
// taken as OpenConfigFile takes it.
FILE *OpenIconFile(const char *path, uint64_t *size);

// ---- lanterra-check ---------------------------------------------------------

// What stands at path, a path the reader built (configPath). PATH_PRESENT is
// a file that is there but cannot be opened (held open by another program
// without sharing, or not readable). Off Windows, the path is taken as
// OpenConfigFile takes it.
enum PathPresence { PATH_MISSING, PATH_FOLDER, PATH_PRESENT };
PathPresence ProbePath(const char *path);

// What a search found: nothing (LOOK_MISSING), a folder, a file, or nothing
// that can be told on this system (LOOK_NOT_EXAMINED).
enum FileLook { LOOK_NOT_EXAMINED, LOOK_MISSING, LOOK_FOLDER, LOOK_FILE };

// Where the panel would find path, a path from a configuration line: taken
// from folder, the panel's folder, or as it stands when folder is null (a
// path that begins at a drive or a root). found receives the path to open
// (foundSize bytes). On Windows: folder, a backslash and path. Off Windows,
// where only the configuration's own folder can be reached: each part of path
// is matched as Windows matches names, folder is taken as written, and an
// empty path or a null folder is LOOK_NOT_EXAMINED.
FileLook LookForFile(const char *folder, const char *path, char *found, size_t foundSize);

// Whether the shell finds the bare program name as it would start it: on the
// search path, with or without the extensions .exe, .com, .bat and .cmd, or
// under the App Paths registry key. LOOK_FILE or LOOK_MISSING on Windows;
// LOOK_NOT_EXAMINED off Windows.
FileLook FindOnSearchPath(const char *name);

// True where the Windows shell can be asked which icons a file holds
// (CountShellIcons); false off Windows, where lanterra-check reads the file.
bool CanAskShell();

// The number of icons the shell finds in the file at path (ExtractIconExA),
// 0 for none; -1 where there is no shell to ask.
int CountShellIcons(const char *path);

// True when the program was started with a console of its own that nothing
// else has written to: a double-click in Explorer. False off Windows.
bool StartedByDoubleClick();

// Asks the running system whether the panel would run under WOW64 (QueryWow64)
// and answers true with *wow64 set; false, *wow64 untouched, off Windows.
bool AskSystemWow64(bool *wow64);

// Calls visit(name, context) for every file in folder ("." when empty), as
// lanterra-check lists the names beside a missing lanterra.cfg: on Windows the
// files that are not folders; off Windows every name that does not begin with
// a dot, the folder taken as OpenConfigFile takes a path.
typedef void (*FolderNameVisitor)(const char *name, void *context);
void ListFolderFiles(const char *folder, FolderNameVisitor visit, void *context);

// Makes stream write its bytes as they are: no CR before each LF on Windows.
void UseBinaryOutput(FILE *stream);

#endif
