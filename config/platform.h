// What the configuration reader needs from the platform, and nothing more.
// The implementations live in platform/: korvane.exe links the Windows ones;
// lanterra-check and the tests bring their own IsWow64 and ShowConfigMessage,
// and off Windows link the POSIX file and search functions.
#ifndef LANTERRA_PLATFORM_H
#define LANTERRA_PLATFORM_H

#include <stdio.h>

// Opens the configuration file for reading as bytes ("rb"); null when it cannot
// be opened. Off Windows, backslashes in the path are taken as slashes.
FILE *OpenConfigFile(const char *path);

// Case-insensitive substring search (StrStrIA on Windows): a pointer to the
// first occurrence of what in text, or null.
const char *FindTextNoCase(const char *text, const char *what);

// True when this 32-bit process runs under WOW64, that is on 64-bit Windows.
bool IsWow64();

// Windows only: asks IsWow64Process, looked up in KERNEL32.DLL at run time;
// false where the function is missing. A 64-bit build answers true: it runs on
// 64-bit Windows, where the 32-bit panel runs under WOW64.
bool QueryWow64();

// lanterra-check only, when the configuration cannot be opened: what stands
// at path. PATH_PRESENT is a file that is there but cannot be opened (held
// open by another program without sharing, or not readable). Off Windows,
// backslashes in the path are taken as slashes.
enum PathPresence { PATH_MISSING, PATH_FOLDER, PATH_PRESENT };
PathPresence ProbePath(const char *path);

// Shows a modal warning box (MB_ICONWARNING, one OK button) owned by owner.
void ShowConfigMessage(void *owner, const char *text, const char *caption);

#endif
