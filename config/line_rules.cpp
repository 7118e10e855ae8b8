/*
 * Takes apart the upper-cased icon and application lines of an entry. It also cuts field texts at
 * their first control byte.
 */
#include "line_rules.h"

#include <string.h>

#include "launcher_table.h"
#include "text.h"

bool IsTitleLine(const char *text)
{
    return strstr(text, "WINLABEL ") && strchr(text, '"');
}

void TrimAtControl(char *text)
{
    size_t length = strlen(text);
    for (size_t i = 0; i < length; i++) {
        if (static_cast<signed char>(text[i]) < 32)
            text[i] = '\0';
    }
}

// Without "EXTRACT " there is no file to name: the whole line stays the name.
void SplitIconLine(LauncherEntry *entry)
{
    char *keyword = strstr(entry->iconName, "EXTRACT");
    bool namesFile = strstr(entry->iconName, ".ICO") || strstr(entry->iconName, ".EXE") ||
                     strstr(entry->iconName, ".DLL");
    const char *keywordBlank = strstr(entry->iconName, "EXTRACT ");
    // All three tests must hold. For example, "EXTRACT SHELL32.DLL" puts "SHELL32.DLL" into
    // iconFile and leaves "EXTRACT" as the icon name.
    if (keyword && namesFile && keywordBlank) {
        CopyText(entry->iconFile, keywordBlank + 8);
        TrimAtControl(entry->iconFile);
        keyword[7] = '\0';
    }
    TrimAtControl(entry->iconName);
}

static const char WIDTH_32[] = "32BIT";
static const char WIDTH_64[] = "64BIT";

bool StartsWithWidthWord(const char *text)
{
    // The sizeof minus 1 leaves out the terminator, so only the five letters of each word are
    // compared as a prefix.
    return strncmp(text, WIDTH_32, sizeof WIDTH_32 - 1) == 0 || strncmp(text, WIDTH_64, sizeof WIDTH_64 - 1) == 0;
}

const char *FindWidthCut(const char *line, int32_t *appType)
{
    *appType = APP_ANY;
    const char *exeBlank = strstr(line, ".EXE ");
    if (!exeBlank || (!strstr(line, WIDTH_32) && !strstr(line, WIDTH_64)))
        return nullptr;
    // The search starts at ".EXE ", so width words before it leave APP_ANY. For example,
    // "C:\\APP.EXE 64BIT" gives APP_64BIT and cuts the path to "C:\\APP.EXE".
    if (strstr(exeBlank, WIDTH_32))
        *appType = APP_32BIT;
    else if (strstr(exeBlank, WIDTH_64))
        *appType = APP_64BIT;
    return strstr(line, ".EXE") + 4;
}

void SplitApplicationLine(LauncherEntry *entry)
{
    const char *cut = FindWidthCut(entry->appPath, &entry->appType);
    // The cut points into appPath itself, so its offset indexes that same buffer.
    if (cut)
        entry->appPath[cut - entry->appPath] = '\0';
    TrimAtControl(entry->appPath);
}
