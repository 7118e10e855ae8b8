#include "check_targets.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "check_system.h"
#include "launcher_table.h"
#include "line_shape.h"
#include "platform.h"
#include "reader.h"
#include "text.h"

// The names the patterns matched, kept for the whole run.
static char expanded[MAX_EXPANDED][MODULE_DIR_SIZE];
static int expandedCount;

struct Matches {
    int first;          // the first of this pattern's names in expanded
    bool overflow;
};

static void KeepMatch(const char *path, void *context)
{
    Matches *matches = static_cast<Matches *>(context);
    if (expandedCount >= MAX_EXPANDED) {
        matches->overflow = true;
        return;
    }
    CopyText(expanded[expandedCount++], path);
}

// Names in the order a listing shows them: without regard to case, then as bytes.
static int CompareNames(const void *a, const void *b)
{
    const char *left = static_cast<const char *>(a), *right = static_cast<const char *>(b);
    for (; *left && *right; left++, right++) {
        int l = UpperAscii(*left), r = UpperAscii(*right);
        if (l != r)
            return l - r;
    }
    if (*left || *right)
        return *left ? 1 : -1;
    return strcmp(static_cast<const char *>(a), static_cast<const char *>(b));
}

int ExpandTargets(const char *const *given, int count, const char **names, int max, char *problem,
                  size_t problemSize)
{
    expandedCount = 0;
    int named = 0;
    for (int i = 0; i < count; i++) {
        Matches matches = {expandedCount, false};
        int found = ExpandWildcards(given[i], KeepMatch, &matches);
        if (found == 0) {
            snprintf(problem, problemSize, "no file or folder matches %s", given[i]);
            return -1;
        }
        if (matches.overflow || named + (found < 0 ? 1 : found) > max) {
            snprintf(problem, problemSize, "more than %d files and folders in one call", max);
            return -1;
        }
        if (found < 0) {
            names[named++] = given[i];
            continue;
        }
        qsort(expanded[matches.first], static_cast<size_t>(found), sizeof expanded[0], CompareNames);
        for (int k = 0; k < found; k++)
            names[named++] = expanded[matches.first + k];
    }
    return named;
}

// Ends path without its trailing separators at length; a lone separator
// (the root) becomes the empty text.
static void CutSeparators(char *path, size_t length)
{
    while (length > 1 && IsPathSeparator(path[length - 1]))
        length--;
    if (length == 1 && IsPathSeparator(path[0]))
        length = 0;
    path[length] = '\0';
}

int CheckTarget(const char *target, const CheckOptions *options)
{
    // A name too long for moduleDir is cut to 399 bytes later, which leaves no
    // room for the file name, so the reader reports it without opening anything.
    static char path[MODULE_DIR_SIZE + 1];
    CopyText(path, target);
    CutSeparators(path, strlen(path));
    const char *base = FileNameOf(path);
    bool file = IsRegularFile(path);
    if (file && EqualNoCase(base, CONFIG_FILE_NAME)) {
        CutSeparators(path, static_cast<size_t>(base - path));
        return CheckConfigurationIn(path[0] ? path : ".", options);
    }
    bool folder = ProbePath(path) == PATH_FOLDER;
    if (file || (!folder && strchr(base + (base[0] == '.'), '.')))
        return CheckConfigurationFile(path, options);
    return CheckConfigurationIn(path, options);
}
