// The application line: the width word and what it cuts, the shapes of a line
// that the shell will not find, and the program itself.
#include <stdint.h>
#include <string.h>

#include "check_parts.h"
#include "file_lookup.h"
#include "findings.h"
#include "icon_groups.h"
#include "line_rules.h"
#include "line_shape.h"
#include "text.h"
#include "text_quote.h"

// A quoted path takes at most half of a finding's text and a quoted part a quarter.
enum { QUOTED_SIZE = FINDING_TEXT_SIZE / 2, PART_SIZE = FINDING_TEXT_SIZE / 4 };

// The first program extension followed by a blank in path, or null.
static const char *ProgramExtensionBlank(const char *path)
{
    // The trailing blank means something follows the extension. The earliest match of the four
    // wins, so "C:\A.BAT X.EXE Y" yields ".BAT ".
    static const char *const EXTENSIONS[] = {".EXE ", ".COM ", ".BAT ", ".CMD "};
    const char *first = nullptr;
    for (const char *extension : EXTENSIONS) {
        const char *at = strstr(path, extension);
        if (at && (!first || at < first))
            first = at;
    }
    return first;
}

// Only entries the reader typed APP_64BIT get findings. The System32 match is written in upper
// case because the reader upper-cases the application path.
static void CheckWidth(const LauncherEntry *entry, int line)
{
    if (entry->appType != APP_64BIT)
        return;
    AddFinding(line, FINDING_APPLICATION_64BIT,
               "marked 64BIT: shown on 64-bit Windows only; 32-bit Windows hides this entry, and the entries after "
               "it move up one place");
    if (strstr(entry->appPath, "\\SYSTEM32\\"))
        AddFinding(line, FINDING_APPLICATION_SYSTEM32,
                   "64-bit program under System32: the 32-bit panel on 64-bit Windows is redirected from System32 "
                   "to SysWOW64; write \\Sysnative\\ in place of \\System32\\");
}

// With a width word the path ends at ".EXE": options written after it are lost.
static void CheckWidthCut(const char *cut, int line)
{
    // dropped is a copy cut at the first control byte, as the reader cuts the line.
    char dropped[RAW_LINE_SIZE];
    CopyText(dropped, cut);
    TrimAtControl(dropped);
    // Width words are skipped whole (p += 4 plus the loop's own step), and any other non-blank
    // byte is lost text. With " 64BIT /S", the "/S" sets other, while " 64BIT" alone adds nothing.
    bool other = false;
    for (const char *p = dropped; *p; p++) {
        if (StartsWithWidthWord(p))
            p += 4;
        else if (*p != ' ')
            other = true;
    }
    char quoted[QUOTED_SIZE];
    if (other)
        AddFinding(line, FINDING_APPLICATION_WIDTH_DROPS_OPTIONS,
                   "the line carries a width word, so everything after \".EXE\" is dropped: \"%s\" is lost (put "
                   "options on the parameters line)", QuoteText(dropped, quoted, sizeof quoted));
}

// A line the shell will not find as written; true when one was found, so that
// the program is not looked for.
static bool CheckShape(const LauncherEntry *entry, int line)
{
    const char *path = entry->appPath;
    char quoted[QUOTED_SIZE];
    QuoteText(path, quoted, sizeof quoted);
    if (!path[0]) {
        AddFinding(line, FINDING_APPLICATION_LINE_EMPTY,
                   "the application line is empty: the button opens nothing and the panel shows \"The application "
                   "could not be launched\"");
        return true;
    }
    // A leading ';' or an icon name on this line points to a shifted block, so these findings end
    // the check and the program lookup is skipped.
    if (path[0] == ';') {
        AddFinding(line, FINDING_APPLICATION_LINE_COMMENT,
                   "the application line \"%s\" begins with ';': it is probably the next entry's comment line, so "
                   "this block has lost a line (%s)", quoted, FIVE_LINES);
        return true;
    }
    // NOTEPAD is a program as well as an icon name: only a block whose icon
    // line is no icon name is taken as shifted.
    if ((FindIconGroup(path) || strcmp(path, "EXTRACT") == 0) && !FindIconGroup(entry->iconName) &&
        strcmp(entry->iconName, "EXTRACT") != 0) {
        AddFinding(line, FINDING_APPLICATION_IS_ICON_NAME,
                   "the application line \"%s\" is an icon name: the block probably has an extra line before it "
                   "(%s)", quoted, FIVE_LINES);
        return true;
    }
    // From here findings can add up, but of the three blank checks only the first that applies is
    // given.
    bool explained = false;
    size_t length = strlen(path);
    const char *blank = ProgramExtensionBlank(path);
    // A width word that ends the line after a blank but not after ".EXE ", as in "C:\APP 64BIT",
    // gives FindWidthCut nothing to cut, so the word stays in the path.
    if (length > 6 && path[length - 6] == ' ' && StartsWithWidthWord(path + length - 5)) {
        AddFinding(line, FINDING_APPLICATION_WIDTH_MISPLACED,
                   "the width word %s counts only after \".EXE\" and a blank: here it stays part of the path \"%s\", "
                   "which the shell does not find", path + length - 5, quoted);
        explained = true;
    } else if (blank && !OnlyBlanks(blank + 5)) {
        char options[RAW_LINE_SIZE];
        CopyText(options, blank + 5);
        char quotedOptions[PART_SIZE];
        AddFinding(line, FINDING_APPLICATION_OPTIONS,
                   "options belong on the parameters line: \"%s\" is taken as part of the program's name, so the "
                   "shell looks for a file called \"%s\", which is not there: the button starts nothing", QuoteText(options, quotedOptions, sizeof quotedOptions),
                   quoted);
        explained = true;
    } else if (length > 0 && path[length - 1] == ' ') {
        AddFinding(line, FINDING_APPLICATION_TRAILING_BLANK,
                   "the application line \"%s\" ends with a blank, which the panel passes to the shell as part of "
                   "the name; the shell may drop it (Windows drops a blank that ends a file name), but delete it", quoted);
        explained = true;
    }
    // Quotes and variables are reported even after a blank finding, and either one marks the line
    // explained.
    if (strchr(path, '"')) {
        AddFinding(line, FINDING_APPLICATION_QUOTES,
                   "the application line \"%s\" holds quotes, which the panel passes to the shell: whether the "
                   "shell removes them is not documented (Wine's does); write the path without quotes, which a path "
                   "with blanks does not need", quoted);
        explained = true;
    }
    if (HasVariable(path)) {
        AddFinding(line, FINDING_APPLICATION_VARIABLE,
                   "the application line \"%s\" holds an environment variable: the panel does not expand it, and "
                   "the shell may not (Wine's does; Windows documents it only where a program asks for it); write "
                   "the full path", quoted);
        explained = true;
    }
    return explained;
}

void CheckApplicationLine(const EntryBlock *block, bool applicationMissingSaid)
{
    const LauncherEntry *entry = block->entry;
    const char *path = entry->appPath;
    int line = block->fieldLines[FIELD_APPLICATION];
    // With a width cut, the shape checks are skipped and explained stays false, so the program is
    // still looked up.
    CheckWidth(entry, line);
    // The reader looks for the width word before it cuts the line at a
    // control byte, so this looks at the whole line as read.
    char whole[APP_PATH_SIZE];
    CopyText(whole, block->raw[FIELD_APPLICATION]);
    UpperCase(whole);
    int32_t widthType;
    const char *cut = FindWidthCut(whole, &widthType);
    bool explained = false;
    if (cut)
        CheckWidthCut(cut, line);
    else
        explained = CheckShape(entry, line);
    char quoted[QUOTED_SIZE];
    QuoteText(path, quoted, sizeof quoted);
    // A web address is never looked up. Its loss of case is reported only when no width word cut
    // the line, and the check ends here.
    if (IsUrl(path)) {
        // The line as the file gave it, cut where the reader cuts it, case kept.
        char written[APP_PATH_SIZE], upper[APP_PATH_SIZE];
        CopyText(written, block->raw[FIELD_APPLICATION]);
        TrimAtControl(written);
        CopyText(upper, written);
        UpperCase(upper);
        char quotedWritten[PART_SIZE];
        // Comparing the raw text with its upper-case copy tells whether any lower-case letter was
        // lost.
        if (strcmp(written, upper) != 0 && !cut)
            AddFinding(line, FINDING_APPLICATION_URL_UPPER_CASED,
                       "the reader upper-cases the application line: \"%s\" is opened as \"%s\", and the parts of a "
                       "web address after its host name are case-sensitive",
                       QuoteText(written, quotedWritten, sizeof quotedWritten), quoted);
        return;
    }
    // There is no not-found finding when a shape already explains the failure, when
    // LookUpApplication gives anything but APP_MISSING, or when the caller has already said the
    // program is missing.
    if (explained || LookUpApplication(moduleDir, path) != APP_MISSING || applicationMissingSaid)
        return;
    AddFinding(line, FINDING_APPLICATION_NOT_FOUND,
               "the application \"%s\" cannot be found%s: pressing the button shows \"The application could not be "
               "launched\"", quoted,
               IsAbsoluteWindowsPath(path) || HasFolderPart(path)
                   ? ""
                   : " in the panel's folder, on the search path or under App Paths");
}
