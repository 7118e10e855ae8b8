// Files off Windows, found as Windows would find them. The reader builds its
// paths with backslashes and the configuration upper-cases its own, while
// Windows matches names without regard to case; these are the one place where
// a POSIX system is made to answer alike.
#ifndef LANTERRA_POSIX_FILES_H
#define LANTERRA_POSIX_FILES_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

enum { POSIX_PATH_SIZE = 1024 };

// Copies path into out (size bytes) with a slash for every backslash; false,
// out undefined, when it does not fit.
bool ToPosixPath(const char *path, char *out, size_t size);

// Makes the last part of path (a POSIX path in a buffer of size bytes) name
// what Windows would find: it stays as written when something has that name
// (or when that cannot be told), else it becomes the first name in its folder
// that equals it without regard to case (EqualNoCase).
void MatchLastNameNoCase(char *path, size_t size);

// ToPosixPath and MatchLastNameNoCase: the POSIX path of a Windows path.
bool PosixPathOf(const char *path, char *out, size_t size);

// Opens a regular file at posixPath for reading as bytes, and gives its size
// when size is not null; null for anything else (a folder, which Windows would
// not open; a pipe, which would wait for a writer; a device such as /dev/zero,
// which never ends) and for a file that cannot be opened.
FILE *OpenRegularFile(const char *posixPath, uint64_t *size);

// OpenRegularFile on PosixPathOf(path).
FILE *OpenWindowsPath(const char *path, uint64_t *size);

#endif
