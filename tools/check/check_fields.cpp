// The parameters and caption lines of an entry block, and a block that took a
// title line for one of its fields.
#include <string.h>

#include "caption_text.h"
#include "check_parts.h"
#include "findings.h"
#include "line_rules.h"
#include "text.h"
#include "text_quote.h"

// The quoted texts take a half and a quarter of a finding's size: the cut-word message holds one
// of each.
enum { QUOTED_SIZE = FINDING_TEXT_SIZE / 2, WORD_QUOTED_SIZE = FINDING_TEXT_SIZE / 4 };

void CheckParametersLine(const EntryBlock *block)
{
    int line = block->fieldLines[FIELD_PARAMETERS];
    const char *parameters = block->entry->parameters;
    char quoted[QUOTED_SIZE];
    QuoteText(parameters, quoted, sizeof quoted);
    // Compared without regard to case, so "none" and "n/a" match as well. A match makes only this
    // finding, and the misplacement test below is skipped.
    static const char *const MEANT_NONE[] = {"NO PARAMETER", "NO PARAMS", "NO PARAM", "NONE", "-", "N/A", "(NONE)"};
    for (const char *none : MEANT_NONE) {
        if (EqualNoCase(parameters, none)) {
            AddFinding(line, FINDING_PARAMETERS_MEANT_NONE,
                       "parameters \"%s\" are passed to the program as written: leave the line empty or write NO "
                       "PARAMETERS for none", quoted);
            return;
        }
    }
    // A parameters line that ends in .EXE, or that equals one of the block's captions, points to a
    // line shifted within the block.
    bool program = EndsWithNoCase(parameters, ".EXE");
    bool caption = false;
    for (int i = 0; i < block->captionCount && !caption; i++)
        caption = parameters[0] && strcmp(block->captions[i], parameters) == 0;
    if (program || caption)
        AddFinding(line, FINDING_PARAMETERS_MISPLACED,
                   "the parameters line \"%s\" looks like %s: if it is, a line is missing or extra in this block (%s)",
                   quoted, program ? "a program's path" : "a caption", FIVE_LINES);
}

// Only what is cut or changed on screen is worth a word: a single '&', a word
// wider than the caption, more lines than fit under the button.
static void CheckCaptionText(const char *caption, int line)
{
    char quoted[QUOTED_SIZE];
    int length = static_cast<int>(strlen(caption));
    QuoteText(caption, quoted, sizeof quoted);
    for (int i = 0; i + 1 < length; i++) {
        // "&&" is passed over as a pair, so "A&&B" makes no finding and "A&B" makes one. Only the
        // first single '&' is reported.
        if (caption[i] == '&' && caption[i + 1] == '&') {
            i++;
        } else if (caption[i] == '&') {
            AddFinding(line, FINDING_CAPTION_AMPERSAND,
                       "caption \"%s\": a single '&' is not shown, it underlines the character after it (write && "
                       "for one &)", quoted);
            break;
        }
    }
    CaptionLine lines[BUTTON_LABEL_SIZE];
    // BreakCaption lays the caption out in lines of measured width, at most BUTTON_LABEL_SIZE of
    // them.
    int count = BreakCaption(caption, length, lines, BUTTON_LABEL_SIZE);
    // A line wider than the caption is one word, cut at its edge.
    const CaptionLine *widest = nullptr;
    // Only the widest over-wide line is named. A cut word takes precedence over the too-many-lines
    // finding in the else branch.
    for (int i = 0; i < count; i++) {
        if (lines[i].width > CAPTION_WIDTH && (!widest || lines[i].width > widest->width))
            widest = &lines[i];
    }
    if (widest) {
        char word[BUTTON_LABEL_SIZE];
        memcpy(word, caption + widest->start, static_cast<size_t>(widest->length));
        word[widest->length] = '\0';
        char quotedWord[WORD_QUOTED_SIZE];
        AddFinding(line, FINDING_CAPTION_WORD_CUT,
                   "caption \"%s\": the word \"%s\" is about %d pixels wide, more than the %d-pixel caption, and is "
                   "cut at its edge", quoted, QuoteText(word, quotedWord, sizeof quotedWord), widest->width,
                   CAPTION_WIDTH);
    } else if (count > CAPTION_LINES) {
        AddFinding(line, FINDING_CAPTION_TOO_LONG,
                   "caption \"%s\" is about %d pixels wide and needs %d lines of the %d-pixel caption; only %d fit "
                   "under the button, the rest is not shown",
                   quoted, CaptionTextWidth(caption, length), count, CAPTION_WIDTH, CAPTION_LINES);
    }
}

void CheckCaptionLine(const EntryBlock *block)
{
    int line = block->fieldLines[FIELD_CAPTION];
    const char *caption = block->entry->buttonLabel;
    const char *raw = block->raw[FIELD_CAPTION];
    char quoted[QUOTED_SIZE];
    // An empty parsed caption counts as empty only when the raw line held nothing, or only its
    // line end; other raw bytes get no finding here.
    if (!caption[0]) {
        if (!raw[0] || raw[0] == '\n')
            AddFinding(line, FINDING_CAPTION_EMPTY, "the caption line is empty: the button has no caption");
        return;
    }
    // A caption that starts with ';' means the block is a line short, so the caption's own text is
    // not checked further.
    if (caption[0] == ';') {
        AddFinding(line, FINDING_CAPTION_COMMENT,
                   "the caption \"%s\" begins with ';': it is probably the next entry's comment line, so this block "
                   "has lost a line (%s)", QuoteText(caption, quoted, sizeof quoted), FIVE_LINES);
        return;
    }
    CheckCaptionText(caption, line);
}

bool CheckTitleInBlock(const EntryBlock *block)
{
    // Indexed by the FIELD_ constants, so the order must match them.
    static const char *const FIELD_NAMES[FIELD_COUNT] = {"icon", "application", "parameters", "caption"};
    for (int f = 0; f < FIELD_COUNT; f++) {
        // The first field that holds a title line is reported. The true return tells the caller
        // that the block was taken up by it.
        if (IsTitleLine(block->raw[f])) {
            AddFinding(block->fieldLines[f], FINDING_TITLE_IN_BLOCK,
                       "the title line is read as the %s line of the entry block that the comment at line %d opens: "
                       "every line that begins with ';' opens an entry block of five lines, so a comment banner "
                       "before the title swallows it; put the title first", FIELD_NAMES[f], block->headerLine);
            return true;
        }
    }
    return false;
}
