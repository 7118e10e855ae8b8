// The platform seam: everything the product's portable code asks of the
// operating system, and nothing more. The answers live in platform/, one file
// per system for each group below: korvane.exe links the Windows ones;
// lanterra-check links the Windows or the POSIX ones and brings its own
// IsWow64 and ShowConfigMessage, as does the editor page on the POSIX ones;
// the tests bring their own where they watch the reader. What only
// lanterra-check asks is in platform/check_system.h.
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

#endif
