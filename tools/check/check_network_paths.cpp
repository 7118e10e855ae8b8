// Files on a network share (\\server\share): the panel reads an icon file at
// every start, and so the application of a button whose icon is taken from
// the application itself (EXTRACT alone); while the share cannot be reached,
// the shell holds the panel's start at each such button until it gives up on
// the path. An application with an icon of its own is read only when its
// button is pressed.
#include <stdio.h>
#include <string.h>

#include "check_parts.h"
#include "findings.h"
#include "line_shape.h"
#include "text_quote.h"

enum { QUOTED_SIZE = FINDING_TEXT_SIZE / 3 };

static const char OFFLINE[] = "while the share cannot be reached, the panel's start waits at this button until "
                              "Windows gives up on the path (often tens of seconds)";

// \\server\share\... (or with slashes), and \\?\UNC\server\share\...; not a
// local path written with \\?\ or a device (\\.\). The reader has upper-cased
// the path.
static bool IsNetworkPath(const char *path)
{
    if (!IsPathSeparator(path[0]) || !IsPathSeparator(path[1]))
        return false;
    if ((path[2] == '?' || path[2] == '.') && IsPathSeparator(path[3]))
        return path[2] == '?' && strncmp(path + 4, "UNC", 3) == 0 && IsPathSeparator(path[7]);
    return path[2] != '\0' && !IsPathSeparator(path[2]);
}

void CheckNetworkPaths(const EntryBlock *block)
{
    const LauncherEntry *entry = block->entry;
    bool extract = strcmp(entry->iconName, "EXTRACT") == 0;
    char quoted[QUOTED_SIZE];
    if (extract && IsNetworkPath(entry->iconFile))
        AddFinding(block->fieldLines[FIELD_ICON], FINDING_NETWORK_ICON_FILE,
                   "EXTRACT file \"%s\" is on a network share, which the panel reads at every start: %s, and the "
                   "button shows the DEFAULT icon; copy the icon file to the PC, beside korvane.exe",
                   QuoteText(entry->iconFile, quoted, sizeof quoted), OFFLINE);
    if (!IsNetworkPath(entry->appPath))
        return;
    int line = block->fieldLines[FIELD_APPLICATION];
    QuoteText(entry->appPath, quoted, sizeof quoted);
    char number[24] = "";
    if (block->buttonNumber > 0)
        snprintf(number, sizeof number, " %d", block->buttonNumber);
    if (extract && !entry->iconFile[0])
        AddFinding(line, FINDING_NETWORK_APPLICATION_ICON,
                   "the application \"%s\" is on a network share and gives the button its icon (EXTRACT alone), so "
                   "the panel reads it at every start: %s, then shows \"Failed to extract an icon for button%s\", "
                   "which must be answered before the panel appears; give the button an icon group or an icon file "
                   "on the PC", quoted, OFFLINE, number);
    else
        AddFinding(line, FINDING_NETWORK_APPLICATION,
                   "the application \"%s\" is on a network share: the panel reads it only when the button is "
                   "pressed, not at start; while the share cannot be reached, the press waits until Windows gives "
                   "up on the path and then shows \"The application could not be launched\"", quoted);
}
