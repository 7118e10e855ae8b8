// The first error's cause, in the deployer's words, and the errors that follow
// it once it is fixed.
#include <string.h>

#include "check_parts.h"
#include "findings.h"
#include "icon_groups.h"
#include "line_rules.h"
#include "line_shape.h"
#include "platform.h"
#include "raw_lines.h"
#include "reader.h"
#include "text.h"
#include "text_quote.h"

enum { QUOTED_SIZE = FINDING_TEXT_SIZE / 2 };

// The closing reminder that several findings in these files share.
const char FIVE_LINES[] = "each entry is exactly five lines: comment, icon, application, parameters, caption";

// A line the panel would take as an icon line: a built-in icon's name or
// EXTRACT, in any case.
static bool LooksLikeIconLine(const char *text)
{
    // Copied, cut at its first control byte and put in capitals, so that the icon-name lookup and
    // the EXTRACT test ignore case.
    char upper[RAW_LINE_SIZE];
    CopyText(upper, text);
    TrimAtControl(upper);
    UpperCase(upper);
    // Only the first seven bytes are compared, so EXTRACT followed by anything counts.
    return FindIconGroup(upper) || strncmp(upper, "EXTRACT", 7) == 0;
}

// A line that names a program, a document or an address.
static bool LooksLikeApplicationLine(const char *text)
{
    // Searched anywhere in the line, ignoring case: program and shortcut extensions, a drive path
    // ":\" and a "\\" share prefix.
    static const char *const SHAPES[] = {".EXE", ".COM", ".BAT", ".CMD", ".LNK", ":\\", "\\\\"};
    for (const char *shape : SHAPES) {
        if (FindTextNoCase(text, shape))
            return true;
    }
    return IsUrl(text);
}

// Whether the line at `line` and the three after it are an entry block whose
// comment line was left out: an icon line or an application line after it,
// no line among them that opens a block, and after them the end of the file,
// an empty line, a comment line or a title line.
static bool BlockWithoutComment(int line)
{
    // Four lines read at once, and a fifth slot for the line after them.
    char lines[5][RAW_LINE_SIZE];
    if (!ReadFileLines(line, 4, lines))
        return false;
    for (int i = 1; i < 4; i++) {
        if (lines[i][0] == ';' || IsTitleLine(lines[i]))
            return false;
    }
    // Either the icon line fits at its place or the application line fits at its place; one shape
    // is enough.
    if (!LooksLikeIconLine(lines[0]) && !LooksLikeApplicationLine(lines[1]))
        return false;
    bool more = ReadFileLines(line + 4, 1, lines + 4);
    // The block must be closed off: end of file, a comment line, a title line, or a line that
    // OnlyBlanks accepts.
    return !more || lines[4][0] == ';' || IsTitleLine(lines[4]) || OnlyBlanks(lines[4]);
}

void ExplainNotComment(const char *text, int line, bool firstRead, bool restOfLine, const BlockHistory *history)
{
    char quoted[QUOTED_SIZE];
    char shown[RAW_LINE_SIZE];
    CopyText(shown, text);
    // The line end is dropped so that the quoted text stays on one line.
    char *end = strchr(shown, '\n');
    if (end)
        *end = '\0';
    QuoteText(shown, quoted, sizeof quoted);
    const char *winlabel = nullptr;
    // WINLABEL is looked for anywhere and in any case, so a title line with wrong case or spacing
    // is still recognised as one.
    for (const char *p = text; *p && !winlabel; p++) {
        if (StartsWithNoCase(p, "WINLABEL"))
            winlabel = p;
    }
    // The tests run in order and the first match wins. A leftover of a long line comes first,
    // because its text could match any test after it.
    if (restOfLine) {
        AddFinding(line, FINDING_REST_OF_LONG_LINE,
                   "the rest of this line, after the bytes one read takes, is read as a line of its own, and \"%s\" "
                   "does not begin with ';': shorten the line", quoted);
    } else if (firstRead && strncmp(text, "\xEF\xBB\xBF", 3) == 0) {
        AddFinding(line, FINDING_BYTE_ORDER_MARK,
                   "the file begins with a UTF-8 byte-order mark, which is read as part of the first line, so the "
                   "line does not begin with ';': save the file as ANSI text");
    } else if (text[0] == '#' || (text[0] == '/' && text[1] == '/')) {
        AddFinding(line, FINDING_COMMENT_NOT_SEMICOLON,
                   "\"%s\": comments begin with ';' (not '#' or '//'), and every comment opens an entry block", quoted);
    } else if (OnlyBlanks(text)) {
        AddFinding(line, FINDING_LINE_ONLY_BLANKS,
                   "the line holds only blanks (or tabs), which is not an empty line: delete them");
    } else if (winlabel) {
        AddFinding(line, FINDING_TITLE_MALFORMED,
                   "\"%s\" is not a title line: a title line is exactly WINLABEL in capitals, one blank and a text in "
                   "double quotes, such as WINLABEL \"Shop Floor\"", quoted);
    } else if (history->onlyEmptySince && history->captionComment) {
        AddFinding(line, FINDING_BLOCK_LACKS_LINE,
                   "the entry block at line %d %s, so it took the comment line at line %d as its caption, and this "
                   "line, meant for the entry after it, stands alone (%s)",
                   history->headerLine,
                   history->banner ? "is a comment banner: its comment lines took the places of its fields"
                                   : "lacks a line",
                   history->endLine, FIVE_LINES);
    } else if (BlockWithoutComment(line)) {
        AddFinding(line, FINDING_BLOCK_WITHOUT_COMMENT,
                   "this line and the three after it are an entry block without its comment line: every entry block "
                   "begins with a line that begins with ';'; add one above this line (%s)", FIVE_LINES);
    } else if (history->onlyEmptySince && history->headerLine > 0) {
        AddFinding(line, FINDING_BLOCK_EXTRA_LINE,
                   "this line follows the four field lines of the entry block at line %d: the block has an extra "
                   "line, or one further up lost a line (%s)%s",
                   history->headerLine, FIVE_LINES,
                   history->banner ? "; that block's lines begin with ';': a comment banner opens entry blocks of its "
                                     "own" : "");
    } else {
        AddFinding(line, FINDING_LINE_NOT_COMMENT,
                   "\"%s\" does not begin with ';': every entry block begins with a comment line (%s)", quoted,
                   FIVE_LINES);
    }
}

void ExplainMissingField(int headerLine)
{
    AddFinding(headerLine, FINDING_FILE_ENDS_IN_BLOCK, "the file ends inside the entry block that begins here (%s)",
               FIVE_LINES);
}

void ExplainTitleError(int errorKind, const char *text, int line)
{
    // The label, as the reader takes it: between the first and the last double quote.
    char label[RAW_LINE_SIZE];
    CopyText(label, text);
    // The label runs from the first to the last double quote: with only one quote, first and last
    // are the same pointer.
    char *last = strrchr(label, '"');
    char *first = strchr(label, '"');
    char quoted[QUOTED_SIZE];
    // last > first needs two distinct quotes; writing the NUL at the last one leaves just the
    // label after first.
    if (errorKind == CONFIG_ERROR_TITLE_TOO_LONG && first && last > first) {
        *last = '\0';
        const char *inside = first + 1;
        AddFinding(line, FINDING_TITLE_TOO_LONG,
                   "the title's label \"%s\" is %d bytes; a label holds at most %d: shorten it",
                   QuoteText(inside, quoted, sizeof quoted), static_cast<int>(strlen(inside)), TITLE_LABEL_LIMIT);
    } else if (errorKind == CONFIG_ERROR_TITLE_FORMAT && first == last) {
        AddFinding(line, FINDING_TITLE_FORMAT,
                   "the title line has one double quote: write the label between two, such as WINLABEL \"Shop "
                   "Floor\"");
    } else if (errorKind == CONFIG_ERROR_TITLE_FORMAT) {
        AddFinding(line, FINDING_TITLE_FORMAT,
                   "the title's label is empty: write 1 to %d bytes between the double quotes", TITLE_LABEL_LIMIT);
    }
}

void NoteLaterError(int line, const char *detail, const char *caption)
{
    // Made for each error the panel would meet after the first one, giving its message and the
    // caption of the entry concerned.
    AddFinding(line, FINDING_ERROR_AFTER_FIRST, "the panel would stop here with \"%s\" (%s)", detail, caption);
}
