// The icon-file check's file access off Windows (lanterra-check, the tests).
// Backslashes in the path are taken as slashes; only a regular file counts.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "icon_file.h"

enum { ICON_PATH_SIZE = 1024 };

FILE *OpenIconFile(const char *path, uint64_t *size)
{
    char posixPath[ICON_PATH_SIZE];
    size_t i = 0;
    for (; path[i]; i++) {
        if (i + 1 >= sizeof posixPath)
            return nullptr;
        posixPath[i] = path[i] == '\\' ? '/' : path[i];
    }
    posixPath[i] = '\0';
    int fd = open(posixPath, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return nullptr;
    }
    FILE *file = fdopen(fd, "rb");
    if (!file) {
        close(fd);
        return nullptr;
    }
    *size = static_cast<uint64_t>(status.st_size);
    return file;
}
