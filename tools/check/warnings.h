// lanterra-check's findings: the panel's own reading of a configuration, as
// the reader reports it line by line, and on it the warnings: what the panel
// will do with a configuration that the reader accepts without a word (a
// fallback icon, a hidden entry, a cut caption, a program that cannot be
// found, lines it never reads), hints at the cause of the first error, and the
// mistakes that follow it. Each warning carries the line of the file it is
// about.
#ifndef LANTERRA_CHECK_WARNINGS_H
#define LANTERRA_CHECK_WARNINGS_H

#include "launcher_table.h"

enum {
    DEFAULT_CY_SIZE = 18,
    MAX_CY_SIZE = 1000,
    DEFAULT_SCREEN_WIDTH = 1366,
    DEFAULT_SCREEN_HEIGHT = 768,
    TASKBAR_HEIGHT = 40,
    CHECK_CAPTION_SIZE = 300
};

struct CheckOptions {
    bool wow64;             // the WOW64 answer the reader is given
    int cySize;             // caption button height for the window height
    int screenWidth;        // the screen the window must fit on
    int screenHeight;
};

// What the check found besides the warnings. The table, the title and
// configPath hold the panel's own reading once RunCheck has returned.
struct CheckResult {
    int result;                             // LoadConfiguration's result
    bool messageShown;                      // the panel's error box, if any
    char caption[CHECK_CAPTION_SIZE];
    char text[MESSAGE_BUFFER_SIZE];
    int entryLines[MAX_ENTRIES];            // the file line of each entry's first line
    int hiddenOn32Bit;                      // entries marked 64BIT that 32-bit Windows hides
    int fileLines;                          // lines in the file (0 when it could not be read)
};

extern CheckResult checkResult;

// Reads configPath (from moduleDir) with the panel's reader, goes on after its
// first error or its 50th entry, and collects the warnings.
int RunCheck(const CheckOptions *options);

// Number of warnings and the line of warning i, for the report and the tests.
int WarningCount();
int WarningLine(int i);
const char *WarningText(int i);
bool WarningAfterError(int i);

// What could not be examined on this platform, as one line of text, or empty.
const char *NotExamined();

// The readable report's part: the layout and one line per warning.
void PrintWarningsReport(const CheckOptions *options);

// The --json part: `, "warnings": [...], "layout": {...}`, to be written
// right before the object's closing brace.
void PrintWarningsJson(const CheckOptions *options);

// Writes text as a JSON string: quote and backslash escaped, every byte
// outside 0x20 to 0x7E as \u00XX.
void PrintJsonString(const char *text);

// Writes text for the readable report: printable ASCII as it is, every other
// byte as \xHH, so that no configuration can drive the terminal.
void PrintText(const char *text);

// Estimated pixel width of text in the caption font (Arial, 14-pixel cell);
// a '&' followed by a character shows no glyph of its own, "&&" shows one,
// a '&' at the end shows as written.
int CaptionTextWidth(const char *text, int length);

#endif
