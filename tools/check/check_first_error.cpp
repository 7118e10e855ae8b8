// The first error's cause, in the deployer's words, and the errors that follow
// it once it is fixed.
#include <string.h>

#include "check_parts.h"
#include "findings.h"
#include "line_shape.h"
#include "text.h"
#include "text_quote.h"

enum { QUOTED_SIZE = FINDING_TEXT_SIZE / 2 };

const char FIVE_LINES[] = "each entry is exactly five lines: comment, icon, application, parameters, caption";

void ExplainNotComment(const char *text, int line, bool firstRead, bool restOfLine, const BlockHistory *history)
{
    char quoted[QUOTED_SIZE];
    char shown[RAW_LINE_SIZE];
    CopyText(shown, text);
    char *end = strchr(shown, '\n');
    if (end)
        *end = '\0';
    QuoteText(shown, quoted, sizeof quoted);
    const char *winlabel = nullptr;
    for (const char *p = text; *p && !winlabel; p++) {
        if (StartsWithNoCase(p, "WINLABEL"))
            winlabel = p;
    }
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

void NoteLaterError(int line, const char *detail, const char *caption)
{
    AddFinding(line, FINDING_ERROR_AFTER_FIRST, "the panel would stop here with \"%s\" (%s)", detail, caption);
}
