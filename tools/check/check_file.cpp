// The file as a whole: bytes that end a field early, lines longer than a read
// takes, lines the panel never reads, and what follows a byte 0x1A.
#include <limits.h>
#include <string.h>

#include "check_parts.h"
#include "config_input.h"
#include "findings.h"
#include "line_rules.h"
#include "reader.h"
#include "text.h"
#include "text_quote.h"

enum { QUOTED_SIZE = FINDING_TEXT_SIZE / 2 };

void CheckFieldCut(const char *raw, int count, int line, const char *what)
{
    for (int i = 0; i < count; i++) {
        unsigned char byte = static_cast<unsigned char>(raw[i]);
        if (byte == '\n' && i == count - 1)
            return;
        if (byte < 0x20 || byte >= 0x80) {
            char kept[RAW_LINE_SIZE];
            CopyText(kept, raw);
            if (static_cast<size_t>(i) < sizeof kept)
                kept[i] = '\0';
            // Accented letters are said once for the whole file.
            if (byte >= 0x80) {
                NoteAccentCut(line, what, kept);
                return;
            }
            char quoted[QUOTED_SIZE];
            AddFinding(line, FINDING_FIELD_CUT,
                       "%s is cut at byte 0x%02x (column %d; a tab or another control byte ends a field): it keeps "
                       "\"%s\"", what, byte, i + 1, QuoteText(kept, quoted, sizeof quoted));
            return;
        }
    }
}

void CheckLongLine(int line, int size, const char *what, bool lineEndAlone)
{
    if (lineEndAlone)
        AddFinding(line, FINDING_LINE_FILLS_BUFFER,
                   "%s is %d bytes, the most one read takes: its line end is read as a line of its own, so from here "
                   "on the panel's line numbers are one higher than the file's", what, size - 1);
    else
        AddFinding(line, FINDING_LINE_TOO_LONG,
                   "%s is longer than %d bytes: the rest is read as the next line, which shifts every line after it",
                   what, size - 1);
}

void CheckLastLine(const char *text, int line)
{
    if (strlen(text) <= 1)
        return;
    if (IsTitleLine(text))
        AddFinding(line, FINDING_LAST_TITLE_WITHOUT_END,
                   "title line at the end of the file has no line end: it is never read (end it with Enter)");
    else if (text[0] == ';')
        AddFinding(line, FINDING_LAST_HEADER_WITHOUT_END,
                   "entry header at the end of the file has no line end: it opens no entry");
    else
        AddFinding(line, FINDING_LAST_LINE_WITHOUT_END, "the last line has no line end and is never read");
}

void CheckUnreadLine(int lineKind, int line)
{
    if (lineKind == LINE_TITLE)
        AddFinding(line, FINDING_TITLE_AFTER_FULL_TABLE,
                   "title line after the 50th entry is never read: the panel stops reading there");
    else if (lineKind == LINE_HEADER)
        AddFinding(line, FINDING_BLOCK_AFTER_FULL_TABLE,
                   "entry block after the 50th entry is never read: the panel holds 50 entries");
}

// Line ends and blanks after the end of the data are harmless.
static bool Harmless(int byte)
{
    return byte == '\r' || byte == '\n' || byte == ' ' || byte == END_OF_DATA_BYTE;
}

int CheckWholeFile(FILE *file)
{
    if (fseek(file, 0, SEEK_SET) != 0)
        return 0;
    int lines = 0, last = '\n', byte;
    int endLine = 0;            // the line of the byte that ends the data, 0 for none
    bool endHides = false;      // something but line ends and blanks follows it
    while ((byte = getc(file)) != EOF) {
        if (endLine && !Harmless(byte))
            endHides = true;
        else if (!endLine && EndsConfigData(byte))
            endLine = lines < INT_MAX ? lines + 1 : INT_MAX;
        if (byte == '\n' && lines < INT_MAX)
            lines++;
        last = byte;
    }
    // The panel never sees what follows: say so when it is more than blank.
    if (endHides)
        AddFinding(endLine, FINDING_CONTROL_Z, "a byte 0x1A (Ctrl+Z) ends the file here: nothing after it is read");
    return last != '\n' && lines < INT_MAX ? lines + 1 : lines;
}
