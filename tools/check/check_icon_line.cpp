// The icon line: a built-in icon group, EXTRACT and a file, or EXTRACT alone
// (the application's own icon). Every finding about an icon file is made here.
#include <stdio.h>
#include <string.h>

#include "check_parts.h"
#include "file_lookup.h"
#include "findings.h"
#include "icon_groups.h"
#include "line_shape.h"
#include "text.h"
#include "text_quote.h"

// Checks the icon line of one entry block and adds findings about it. CheckIconLine picks one of
// three paths: a name other than EXTRACT goes to CheckIconName, EXTRACT with a file goes to
// CheckExtractFile, and EXTRACT alone goes to CheckApplicationIcon. The last two use
// InspectIconSource on moduleDir and IconDamage to explain why a file gives no icon. Only the
// EXTRACT-alone path can return true, which tells the application line's check that the missing
// application has already been reported. Quoted names and damage text take fixed shares of
// FINDING_TEXT_SIZE so that each fits inside one finding.
enum { QUOTED_SIZE = FINDING_TEXT_SIZE / 2, DAMAGE_SIZE = FINDING_TEXT_SIZE / 4 };

// What the panel's check of icon sources finds wrong with a file without
// icons, if anything; empty otherwise.
static void IconDamage(const IconFacts *facts, char *damage, size_t size)
{
    // Cleared on every path so that callers can test damage[0]. A file that has icons, or one
    // whose source passes, leaves it empty.
    damage[0] = '\0';
    if (facts->look == ICONS_NONE && !IconSourcePasses(&facts->source))
        DescribeIconSourceFault(&facts->source, damage, size);
}

// An icon line that names no EXTRACT: an icon group of korvane.exe, or not.
static void CheckIconName(const char *name, int line)
{
    char quoted[QUOTED_SIZE];
    const IconGroup *group = FindIconGroup(name);
    QuoteText(name, quoted, sizeof quoted);
    // Any backslash, colon or slash marks the name as a path. It is used only by the path branch
    // below.
    bool path = strchr(name, '\\') || strchr(name, ':') || strchr(name, '/');
    // The branches are tried in order and the first match wins. A known group can only draw the
    // missing-48 finding, and a name is offered a near group only when no earlier shape fits it.
    if (group) {
        if (!group->has48)
            AddFinding(line, FINDING_ICON_GROUP_NO_48,
                       "icon group %s has no 48 x 48 image: it is scaled up from a smaller one", group->name);
    } else if (!name[0]) {
        AddFinding(line, FINDING_ICON_LINE_EMPTY, "the icon line is empty: the button shows the DEFAULT icon");
    } else if (name[0] == ';') {
        AddFinding(line, FINDING_ICON_LINE_COMMENT,
                   "the icon line \"%s\" begins with ';': every line that begins with ';' opens an entry block, so "
                   "this block takes the next four lines whatever they are (%s)", quoted, FIVE_LINES);
    } else if (strncmp(name, "EXTRACT", 7) == 0) {
        // Only a name that starts with EXTRACT but is not exactly EXTRACT gets here, since
        // CheckIconLine sends the exact name elsewhere.
        AddFinding(line, FINDING_ICON_EXTRACT_WITHOUT_FILE,
                   "icon \"%s\" is not an icon group of korvane.exe: the button shows the DEFAULT icon (to take an "
                   "icon from a file write EXTRACT, one blank and a .ICO, .EXE or .DLL file)", quoted);
    } else if (strstr(name, ".ICO")) {
        // This test comes before the path test, so C:\A.ICO is reported as an icon file with the
        // EXTRACT spelling suggested, not as a path.
        AddFinding(line, FINDING_ICON_IS_ICON_FILE,
                   "icon \"%s\" is a file, not an icon name: the button shows the DEFAULT icon; write EXTRACT, one "
                   "blank and the file: EXTRACT %s", quoted, quoted);
    } else if (path || strstr(name, ".EXE") || strstr(name, ".DLL")) {
        AddFinding(line, FINDING_ICON_IS_PATH,
                   "icon \"%s\" is a path, not an icon name: the button shows the DEFAULT icon; if it is the "
                   "application, the block has probably lost its icon line (%s); to take the icon from a file "
                   "write EXTRACT, one blank and the file", quoted, FIVE_LINES);
    } else if (const IconGroup *nearest = NearestIconGroup(name)) {
        AddFinding(line, FINDING_ICON_NEAR_GROUP,
                   "icon \"%s\" is not an icon group of korvane.exe: the button shows the DEFAULT icon; did you mean "
                   "%s?", quoted, nearest->name);
    } else {
        AddFinding(line, FINDING_ICON_NOT_A_GROUP,
                   "icon \"%s\" is not an icon group of korvane.exe: the button shows the DEFAULT icon", quoted);
    }
}

// EXTRACT and a file: how it is written, then the file itself.
static void CheckExtractFile(const char *file, int line)
{
    char quoted[QUOTED_SIZE];
    QuoteText(file, quoted, sizeof quoted);
    const char *comma = strrchr(file, ',');
    // Each way of writing the file that cannot be found returns at once. The file itself is
    // inspected only when the way it is written passes all four tests.
    if (file[0] == ' ') {
        AddFinding(line, FINDING_EXTRACT_EXTRA_BLANK,
                   "EXTRACT is followed by more than one blank: the file name \"%s\" begins with a blank and is not "
                   "found; the button shows the DEFAULT icon", quoted);
        return;
    }
    // The last comma counts only when a digit follows it. A.DLL,3 is reported as an icon index,
    // while a comma followed by a letter goes on to the later tests.
    if (comma && comma[1] >= '0' && comma[1] <= '9') {
        AddFinding(line, FINDING_EXTRACT_ICON_INDEX,
                   "EXTRACT file \"%s\": icon indexes are not supported; the panel looks for a file of that whole "
                   "name and shows the DEFAULT icon (it always takes a file's first icon)", quoted);
        return;
    }
    if (strchr(file, '"')) {
        AddFinding(line, FINDING_EXTRACT_QUOTES,
                   "EXTRACT file \"%s\": quotes are not removed, so no such file is found and the button shows the "
                   "DEFAULT icon; write the path without quotes", quoted);
        return;
    }
    if (HasVariable(file)) {
        AddFinding(line, FINDING_EXTRACT_VARIABLE,
                   "EXTRACT file \"%s\": environment variables are not expanded, so no such file is found and the "
                   "button shows the DEFAULT icon; write the full path", quoted);
        return;
    }
    // The icon file itself: missing, or holding no icon the panel can use.
    IconFacts facts = InspectIconSource(moduleDir, file);
    char damage[DAMAGE_SIZE];
    IconDamage(&facts, damage, sizeof damage);
    // A damaged file and a file that merely holds no icon are told apart by whether IconDamage
    // wrote any text. Any other look draws no finding.
    if (facts.look == ICONS_MISSING)
        AddFinding(line, FINDING_EXTRACT_FILE_MISSING,
                   "EXTRACT file \"%s\" does not exist: the button shows the DEFAULT icon", quoted);
    else if (facts.look == ICONS_NONE && damage[0])
        AddFinding(line, FINDING_EXTRACT_FILE_DAMAGED,
                   "EXTRACT file \"%s\" holds no icon the panel can use: %s: the button shows the DEFAULT icon",
                   quoted, damage);
    else if (facts.look == ICONS_NONE)
        AddFinding(line, FINDING_EXTRACT_FILE_NO_ICON,
                   "EXTRACT file \"%s\" holds no icon: the button shows the DEFAULT icon", quoted);
}

// EXTRACT alone: the application's own icon. True when it does not exist.
static bool CheckApplicationIcon(const char *appPath, int line, int buttonNumber)
{
    IconFacts facts = InspectIconSource(moduleDir, appPath);
    // An application that has icons draws no finding and returns false.
    if (facts.look != ICONS_MISSING && facts.look != ICONS_NONE)
        return false;
    // This stays empty for a block with no button, so the message reads "for button". Button 3
    // gives " 3", so the message reads "for button 3".
    char number[24] = "";
    if (buttonNumber > 0)
        snprintf(number, sizeof number, " %d", buttonNumber);
    char damage[DAMAGE_SIZE];
    IconDamage(&facts, damage, sizeof damage);
    // This is sized to hold the fixed prefix text plus the damage text. Without damage and a
    // missing file, the default text stands.
    char why[DAMAGE_SIZE + 40] = "it holds no icon";
    if (facts.look == ICONS_MISSING)
        CopyText(why, "it does not exist");
    else if (damage[0])
        snprintf(why, sizeof why, "it holds no icon the panel can use: %s", damage);
    char quoted[QUOTED_SIZE];
    AddFinding(line, FINDING_APPLICATION_NO_ICON,
               "no icon can be taken from the application \"%s\" (%s): the panel shows \"Failed to extract an icon "
               "for button%s\" and then the DEFAULT icon",
               QuoteText(appPath, quoted, sizeof quoted), why, number);
    // The result is true only for a missing application. An application that holds no icon is
    // still left for the application line's own check.
    return facts.look == ICONS_MISSING;
}

bool CheckIconLine(const EntryBlock *block)
{
    const LauncherEntry *entry = block->entry;
    // Findings about an icon file go on the icon line. Only EXTRACT alone reports on the
    // application's line, since that is where the failing source is named.
    int line = block->fieldLines[FIELD_ICON];
    if (strcmp(entry->iconName, "EXTRACT") != 0)
        CheckIconName(entry->iconName, line);
    else if (entry->iconFile[0])
        CheckExtractFile(entry->iconFile, line);
    else
        return CheckApplicationIcon(entry->appPath, block->fieldLines[FIELD_APPLICATION], block->buttonNumber);
    return false;
}
