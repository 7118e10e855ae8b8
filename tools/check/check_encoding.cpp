// The file's encoding: a file saved as Unicode (UTF-16), which the panel
// cannot read at all, a file saved as UTF-8, and the accented letters that cut
// fields, said once for the file: the panel ends a field at its first byte
// from 0x80 up, whatever the encoding.
#include <stdio.h>
#include <string.h>

#include "check_parts.h"
#include "findings.h"
#include "text.h"
#include "text_quote.h"

enum {
    SNIFF_BYTES = 512,      // the bytes looked at for a UTF-16 file without a byte-order mark
    ACCENT_CUTS_SHOWN = 4,  // the cut fields the finding names; it counts the others
    CUT_TEXT_SIZE = 60
};

struct AccentCut {
    int line;
    const char *what;
    char kept[CUT_TEXT_SIZE];
};

static AccentCut accentCuts[ACCENT_CUTS_SHOWN];
static int accentCutCount;

void ClearAccentCuts()
{
    accentCutCount = 0;
}

void NoteAccentCut(int line, const char *what, const char *kept)
{
    if (accentCutCount < ACCENT_CUTS_SHOWN) {
        AccentCut *cut = &accentCuts[accentCutCount];
        cut->line = line;
        cut->what = what;
        QuoteText(kept, cut->kept, sizeof cut->kept);
    }
    accentCutCount++;
}

// UTF-16 without a mark: NULs in one column of byte pairs and not in the other,
// as plain text in either byte order has.
static TextEncoding Utf16ByItsNuls(const unsigned char *bytes, size_t count)
{
    size_t pairs = count / 2, evenNuls = 0, oddNuls = 0;
    for (size_t i = 0; i + 1 < count; i += 2) {
        evenNuls += bytes[i] == 0;
        oddNuls += bytes[i + 1] == 0;
    }
    if (pairs >= 2 && oddNuls * 2 > pairs && evenNuls * 10 < pairs)
        return ENCODING_UTF16LE;
    if (pairs >= 2 && evenNuls * 2 > pairs && oddNuls * 10 < pairs)
        return ENCODING_UTF16BE;
    return ENCODING_8BIT;
}

// The length of the UTF-8 sequence that begins at bytes[i] (of count), or 0
// when it is none: a lead byte and its continuation bytes.
static size_t Utf8Sequence(const unsigned char *bytes, size_t i, size_t count)
{
    unsigned char lead = bytes[i];
    size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || i + length > count)
        return 0;
    for (size_t k = 1; k < length; k++) {
        if ((bytes[i + k] & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

EncodingFacts SniffEncoding(FILE *file)
{
    EncodingFacts facts = {ENCODING_8BIT, false};
    unsigned char bytes[SNIFF_BYTES];
    if (fseek(file, 0, SEEK_SET) != 0)
        return facts;
    size_t count = fread(bytes, 1, sizeof bytes, file);
    if (count >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        facts = {ENCODING_UTF16LE, true};
        return facts;
    }
    if (count >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
        facts = {ENCODING_UTF16BE, true};
        return facts;
    }
    facts.encoding = Utf16ByItsNuls(bytes, count);
    if (facts.encoding != ENCODING_8BIT)
        return facts;
    facts.byteOrderMark = count >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF;
    // UTF-8: every byte from 0x80 up stands in a whole sequence, and there is
    // one. The file is read in blocks; a sequence is never longer than 4 bytes.
    bool sequences = false, broken = false;
    size_t kept = 0;
    fseek(file, 0, SEEK_SET);
    while ((count = kept + fread(bytes + kept, 1, sizeof bytes - kept, file)) > 0 && !broken) {
        size_t i = 0;
        bool more = count == sizeof bytes;
        while (i < count && !broken) {
            if (bytes[i] < 0x80) {
                i++;
                continue;
            }
            size_t length = Utf8Sequence(bytes, i, count);
            if (length == 0 && more && count - i < 4)
                break;  // perhaps cut by the block: read on
            broken = length == 0;
            sequences = sequences || length > 0;
            i += length;
        }
        kept = count - i;
        memmove(bytes, bytes + i, kept);
        if (!more)
            break;
    }
    if ((sequences && !broken) || facts.byteOrderMark)
        facts.encoding = ENCODING_UTF8;
    return facts;
}

void ReportEncoding(const EncodingFacts *facts)
{
    if (facts->encoding == ENCODING_UTF16LE || facts->encoding == ENCODING_UTF16BE) {
        AddFinding(1, FINDING_ENCODING_UTF16,
                   "the file is saved as Unicode (UTF-16, %s, %s a byte-order mark): the panel reads 8-bit text and "
                   "finds a NUL after every letter; save the file as ANSI (in Notepad: Save As, Encoding ANSI)",
                   facts->encoding == ENCODING_UTF16LE ? "little-endian" : "big-endian",
                   facts->byteOrderMark ? "with" : "without");
        return;
    }
    if (accentCutCount == 0)
        return;
    char cuts[FINDING_TEXT_SIZE / 2] = "";
    int shown = accentCutCount < ACCENT_CUTS_SHOWN ? accentCutCount : ACCENT_CUTS_SHOWN;
    for (int i = 0; i < shown; i++) {
        char one[CUT_TEXT_SIZE + 60];
        snprintf(one, sizeof one, "%sline %d: the %s keeps \"%s\"", i ? "; " : "", accentCuts[i].line,
                 accentCuts[i].what, accentCuts[i].kept);
        AppendText(cuts, one);
    }
    char more[40] = "";
    if (accentCutCount > shown)
        snprintf(more, sizeof more, "; %d more", accentCutCount - shown);
    bool utf8 = facts->encoding == ENCODING_UTF8;
    AddFinding(accentCuts[0].line, FINDING_ACCENTED_LETTERS,
               "%s%d field%s hold%s accented letters (bytes from 0x80 up), and the panel ends a field at its first "
               "such byte, in every encoding%s (%s%s): write these words without accents",
               utf8 ? "the file is saved as UTF-8, and " : "", accentCutCount, accentCutCount == 1 ? "" : "s",
               accentCutCount == 1 ? "s" : "", utf8 ? "; saving it as ANSI does not change that" : "", cuts, more);
}
