// The reader's file access off Windows. The reader builds configPath with
// backslashes, as on Windows; here they are taken as slashes, and the file's
// name is matched without regard to case, as Windows matches it.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "launcher_table.h"
#include "platform.h"
#include "text.h"

// Lanterra.CFG for lanterra.cfg: when nothing has the name as written, the
// first name in its folder that differs only in the case of its letters
// takes its place, as Windows matches names.
static void MatchNameNoCase(char (&posixPath)[CONFIG_PATH_SIZE])
{
    struct stat status;
    if (lstat(posixPath, &status) == 0 || errno != ENOENT)
        return;
    char *slash = strrchr(posixPath, '/');
    char name[CONFIG_PATH_SIZE];
    CopyText(name, slash ? slash + 1 : posixPath);
    if (slash)
        *slash = '\0';
    DIR *folder = opendir(slash ? (posixPath[0] ? posixPath : "/") : ".");
    if (slash)
        *slash = '/';
    char *base = slash ? slash + 1 : posixPath;
    for (struct dirent *item; folder && (item = readdir(folder)) != nullptr;) {
        if (strcasecmp(item->d_name, name) == 0 &&
            CopyText(base, sizeof posixPath - static_cast<size_t>(base - posixPath), item->d_name))
            break;
    }
    if (folder)
        closedir(folder);
}

// The path with slashes for backslashes and its name matched as Windows
// matches it; false when it does not fit.
static bool PosixPath(char (&posixPath)[CONFIG_PATH_SIZE], const char *path)
{
    if (strlen(path) >= sizeof posixPath)
        return false;
    size_t i = 0;
    for (; path[i]; i++)
        posixPath[i] = path[i] == '\\' ? '/' : path[i];
    posixPath[i] = '\0';
    MatchNameNoCase(posixPath);
    return true;
}

PathPresence ProbePath(const char *path)
{
    char posixPath[CONFIG_PATH_SIZE];
    struct stat status;
    if (!PosixPath(posixPath, path))
        return PATH_MISSING;
    if (stat(posixPath, &status) != 0)
        return errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG ? PATH_MISSING : PATH_PRESENT;
    return S_ISDIR(status.st_mode) ? PATH_FOLDER : PATH_PRESENT;
}

FILE *OpenConfigFile(const char *path)
{
    char posixPath[CONFIG_PATH_SIZE];
    if (!PosixPath(posixPath, path))
        return nullptr;

    // Only a regular file counts. A folder (which Windows would not open), a
    // pipe (which would wait for a writer) or a device such as /dev/zero
    // (which never ends) is taken as a file that cannot be opened.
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
    if (!file)
        close(fd);
    return file;
}
