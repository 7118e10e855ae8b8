/*
 * Small tests on the shape of a path or a line of text, none of which touch the file system.
 */
#include "line_shape.h"

#include <string.h>

#include "text.h"

bool IsPathSeparator(char c)
{
    return c == '\\' || c == '/';
}

const char *FileNameOf(const char *path)
{
    const char *name = path;
    for (const char *p = path; *p; p++) {
        if (IsPathSeparator(*p))
            name = p + 1;
    }
    return name;
}

bool StartsWithDrive(const char *path)
{
    char letter = UpperAscii(path[0]);
    return letter >= 'A' && letter <= 'Z' && path[1] == ':';
}

bool IsAbsoluteWindowsPath(const char *path)
{
    return StartsWithDrive(path) || IsPathSeparator(path[0]);
}

bool HasFolderPart(const char *path)
{
    return FileNameOf(path) != path;
}

bool IsUrl(const char *path)
{
    int i = 0;
    while ((path[i] >= 'A' && path[i] <= 'Z') || (path[i] >= 'a' && path[i] <= 'z') ||
           (i > 0 && ((path[i] >= '0' && path[i] <= '9') || path[i] == '+' || path[i] == '-' || path[i] == '.')))
        i++;
    // At least two scheme characters are needed, so a drive such as C: is not a URL while https:
    // is.
    return i >= 2 && path[i] == ':';
}

bool HasVariable(const char *text)
{
    const char *first = strchr(text, '%');
    // Needs two percent signs with something between, so %WINDIR% counts and %% does not.
    return first && strchr(first + 1, '%') && strchr(first + 1, '%') > first + 1;
}

bool OnlyBlanks(const char *text)
{
    // Only up to the first newline is checked; an empty text counts as blank.
    for (; *text && *text != '\n'; text++) {
        if (*text != ' ' && *text != '\t' && *text != '\r')
            return false;
    }
    return true;
}
