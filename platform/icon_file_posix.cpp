// The icon-file check's file off Windows (lanterra-check, the tests): the path
// as Windows would find it; only a regular file counts.
#include "platform.h"
#include "posix_files.h"

FILE *OpenIconFile(const char *path, uint64_t *size)
{
    return OpenWindowsPath(path, size);
}
