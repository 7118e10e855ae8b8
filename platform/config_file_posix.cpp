// The reader's file off Windows: the configuration's path as Windows would
// find it (posix_files.h). Apart from the rest of the POSIX side, so that a
// test can bring an OpenConfigFile of its own.
#include "platform.h"
#include "posix_files.h"

FILE *OpenConfigFile(const char *path)
{
    return OpenWindowsPath(path, nullptr);
}
