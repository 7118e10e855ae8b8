// What lanterra-check asks of the operating system beyond the product's own
// seam (config/platform.h): what stands at a path, where the panel would find
// a file and the shell a program (and its full path), the program registered
// for a document or a link, what the shell makes of a file the icon checks do
// not read, how the checker was started, the names in a folder and
// binary output. Answered by platform/check_system_win32.cpp and
// platform/check_system_posix.cpp; only tools/check includes it.
#ifndef LANTERRA_CHECK_SYSTEM_H
#define LANTERRA_CHECK_SYSTEM_H

#include <stddef.h>
#include <stdio.h>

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
// path that begins at a drive or a root, or a bare name the shell searches
// for). found receives the path to open (foundSize bytes). On Windows: folder,
// a backslash and path. Off Windows, where only the configuration's own folder
// can be reached: each part of path is matched as Windows matches names,
// folder is taken as written, and an empty path or a null folder is
// LOOK_NOT_EXAMINED.
FileLook LookForFile(const char *folder, const char *path, char *found, size_t foundSize);

// Whether the shell finds the bare name of a program or file as it would start
// it for the panel, beyond the panel's own folder: on the system's search path
// (the system folders and PATH, never the checker's working folder or its own
// folder), with or without the extensions .exe, .com, .bat and .cmd, or under
// the App Paths registry key. found receives the path found on the search path
// in the system's code page (foundSize bytes; empty for App Paths). LOOK_FILE
// or LOOK_MISSING on Windows; LOOK_NOT_EXAMINED off Windows.
FileLook FindOnSearchPath(const char *name, char *found, size_t foundSize);

// The full path of the program that the shell starts for the bare name (a
// name without a folder part), looked for as FindOnSearchPath looks, into
// found (foundSize bytes, UTF-8): the file the search path gives, or else the
// default value of the name's App Paths key, expanded and unquoted (empty
// when the key has none). LOOK_FILE or LOOK_MISSING on Windows;
// LOOK_NOT_EXAMINED off Windows.
FileLook ResolveOnSearchPath(const char *name, char *found, size_t foundSize);

// The program that the shell's "open" starts, as this system has it
// registered, for a document of the type (its extension with the dot, ".TXT")
// or, with scheme true, for a link of the scheme ("HTTPS"), into found (UTF-8).
// LOOK_FILE, or LOOK_MISSING when nothing is registered; LOOK_NOT_EXAMINED off
// Windows.
FileLook FindOpeningProgram(const char *type, bool scheme, char *found, size_t foundSize);

// The number of icons the shell finds in the file at path (ExtractIconExA),
// 0 for none; -1 off Windows, where there is no shell to ask. Asked only
// about a file that the panel's icon-source check passes without reading it
// as icons (a document, a cursor): whether such a file yields an icon is the
// shell's own to say. A program or an icon file is never handed to the shell:
// the check tells whether it holds an icon (IconSourceContentOf).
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

// Windows, whose command prompt leaves wildcards to the program: when pattern
// holds * or ?, calls visit(path, context) for every file and folder it
// matches (the pattern's folder part and the name found) and returns how many;
// -1 when pattern holds no wildcard. Off Windows, where the shell has expanded
// the patterns already, always -1.
int ExpandWildcards(const char *pattern, FolderNameVisitor visit, void *context);

#endif
