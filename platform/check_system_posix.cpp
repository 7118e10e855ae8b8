// What lanterra-check asks of the system, off Windows (check_system.h), and
// the program's folder and files of the product's seam. Only the
// configuration's own folder can be looked at; the search path, the App Paths
// registry, the programs registered for documents and links and the shell are
// not there to ask.
#include <dirent.h>
#include <errno.h>
#include <string.h>
#include <sys/stat.h>

#include "check_system.h"
#include "platform.h"
#include "posix_files.h"
#include "text.h"

bool ReadModuleDirectory(char *buffer, size_t size)
{
    CopyText(buffer, size, ".");
    return false;
}

PathPresence ProbePath(const char *path)
{
    char posixPath[POSIX_PATH_SIZE];
    struct stat status;
    if (!PosixPathOf(path, posixPath, sizeof posixPath))
        return PATH_MISSING;
    if (stat(posixPath, &status) != 0)
        return errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG ? PATH_MISSING : PATH_PRESENT;
    return S_ISDIR(status.st_mode) ? PATH_FOLDER : PATH_PRESENT;
}

bool IsRegularFile(const char *path)
{
    struct stat status;
    return stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

FileLook LookForFile(const char *folder, const char *path, char *found, size_t foundSize)
{
    if (!folder || !path[0])
        return LOOK_NOT_EXAMINED;
    // Each part of path, from folder down, as Windows would find it.
    CopyText(found, foundSize, folder[0] ? folder : ".");
    for (const char *p = path; *p;) {
        size_t length = strcspn(p, "\\/");
        char part[POSIX_PATH_SIZE];
        if (length >= sizeof part)
            return LOOK_MISSING;
        memcpy(part, p, length);
        part[length] = '\0';
        p += length;
        while (*p == '\\' || *p == '/')
            p++;
        if (length == 0)
            continue;
        if (!AppendText(found, foundSize, "/") || !AppendText(found, foundSize, part))
            return LOOK_MISSING;
        MatchLastNameNoCase(found, foundSize);
    }
    struct stat status;
    if (stat(found, &status) != 0)
        return LOOK_MISSING;
    return S_ISDIR(status.st_mode) ? LOOK_FOLDER : LOOK_FILE;
}

FileLook FindOnSearchPath(const char *, char *found, size_t foundSize)
{
    CopyText(found, foundSize, "");
    return LOOK_NOT_EXAMINED;
}

FileLook ResolveOnSearchPath(const char *, char *found, size_t foundSize)
{
    CopyText(found, foundSize, "");
    return LOOK_NOT_EXAMINED;
}

FileLook FindOpeningProgram(const char *, bool, char *found, size_t foundSize)
{
    CopyText(found, foundSize, "");
    return LOOK_NOT_EXAMINED;
}

int CountShellIcons(const char *)
{
    return -1;
}

bool StartedByDoubleClick()
{
    return false;
}

bool AskSystemWow64(bool *)
{
    return false;
}

void ListFolderFiles(const char *folder, FolderNameVisitor visit, void *context)
{
    char path[POSIX_PATH_SIZE];
    if (!ToPosixPath(folder[0] ? folder : ".", path, sizeof path))
        return;
    DIR *dir = opendir(path);
    if (!dir)
        return;
    while (struct dirent *item = readdir(dir)) {
        if (item->d_name[0] != '.')
            visit(item->d_name, context);
    }
    closedir(dir);
}

void UseBinaryOutput(FILE *)
{
}

int ExpandWildcards(const char *, FolderNameVisitor, void *)
{
    return -1;
}
