/*
 * Opens a file named by a Windows-style path on a POSIX system. PosixPathOf copies the path with
 * slashes for backslashes, then MatchLastNameNoCase adjusts only the last part of the path to a
 * case-insensitive match in its folder. OpenWindowsPath passes the result to OpenRegularFile,
 * which opens it only if it is a regular file.
 */
#include "posix_files.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "text.h"

bool ToPosixPath(const char *path, char *out, size_t size)
{
    // The terminator needs a byte too, so a 1024-byte buffer holds at most 1023 characters.
    if (strlen(path) >= size)
        return false;
    size_t i = 0;
    for (; path[i]; i++)
        out[i] = path[i] == '\\' ? '/' : path[i];
    out[i] = '\0';
    return true;
}

void MatchLastNameNoCase(char *path, size_t size)
{
    struct stat status;
    // Any existing entry keeps its name, even a dangling symbolic link, and so does any error
    // other than ENOENT.
    if (lstat(path, &status) == 0 || errno != ENOENT)
        return;
    char *slash = strrchr(path, '/');
    char name[POSIX_PATH_SIZE];
    CopyText(name, slash ? slash + 1 : path);
    if (slash)
        *slash = '\0';
    // "/name" leaves an empty folder part, which means the root; a name with no slash is looked up
    // in the current folder.
    DIR *folder = opendir(slash ? (path[0] ? path : "/") : ".");
    if (slash)
        *slash = '/';
    char *base = slash ? slash + 1 : path;
    for (struct dirent *item; folder && (item = readdir(folder)) != nullptr;) {
        // When a match does not fit in the room left after the folder part, the loop goes on to
        // the next entry.
        if (EqualNoCase(item->d_name, name) && CopyText(base, size - static_cast<size_t>(base - path), item->d_name))
            break;
    }
    if (folder)
        closedir(folder);
}

bool PosixPathOf(const char *path, char *out, size_t size)
{
    if (!ToPosixPath(path, out, size))
        return false;
    MatchLastNameNoCase(out, size);
    return true;
}

FILE *OpenRegularFile(const char *posixPath, uint64_t *size)
{
    // O_NONBLOCK keeps a FIFO from blocking until a writer appears; it is cleared once the file is
    // known to be regular.
    int fd = open(posixPath, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    FILE *file = fdopen(fd, "rb");
    if (!file) {
        close(fd);
        return nullptr;
    }
    if (size)
        *size = static_cast<uint64_t>(status.st_size);
    return file;
}

FILE *OpenWindowsPath(const char *path, uint64_t *size)
{
    char posixPath[POSIX_PATH_SIZE];
    return PosixPathOf(path, posixPath, sizeof posixPath) ? OpenRegularFile(posixPath, size) : nullptr;
}
