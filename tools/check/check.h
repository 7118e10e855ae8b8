// lanterra-check's core: runs the panel's own reader on a configuration, reads
// on after its first error and after its 50th entry, and collects findings
// (findings.h) on what the reader reports line by line: what the panel will do
// with a configuration it accepts without a word (a fallback icon, a hidden
// entry, a cut caption, a program that cannot be found, lines it never
// reads), hints at the cause of the first error, and the mistakes that follow
// it. The report writers (report.h) turn the outcome into text or JSON.
#ifndef LANTERRA_CHECK_CHECK_H
#define LANTERRA_CHECK_CHECK_H

#include <stddef.h>

#include "launcher_table.h"

enum {
    DEFAULT_CY_SIZE = 18,
    MAX_CY_SIZE = 1000,
    DEFAULT_SCREEN_WIDTH = 1366,
    DEFAULT_SCREEN_HEIGHT = 768,
    TASKBAR_HEIGHT = 40,
    CHECK_CAPTION_SIZE = 300,
    NEAR_MISS_MAX = 10,
    NEAR_MISS_SIZE = 260
};

struct CheckOptions {
    bool wow64;             // the WOW64 answer the reader is given
    int cySize;             // caption button height for the window height
    int screenWidth;        // the screen the window must fit on
    int screenHeight;
};

// Why the panel would say "No config file": the file is missing, is a folder,
// is there but cannot be opened (locked or unreadable), or its path does not
// fit the panel's buffer. The panel's message is the same for all four.
enum ConfigFileState { CONFIG_OPENED, CONFIG_MISSING, CONFIG_FOLDER, CONFIG_UNREADABLE, CONFIG_PATH_TOO_LONG };

// What the check found besides the findings. The table, windowTitle and
// configPath hold the panel's own reading once a check has returned.
struct CheckResult {
    int result;                             // the reader's result: 0 read normally, 1 an error was reported
    bool messageShown;                      // the panel's error box, if any
    int errorKind;                          // its ConfigErrorKind
    int errorLine;                          // the file line it is about; 0 when there is no file to read
    char caption[CHECK_CAPTION_SIZE];
    char text[MESSAGE_BUFFER_SIZE];
    int entryLines[MAX_ENTRIES];            // the file line of each entry's first line
    int applicationLines[MAX_ENTRIES];      // and of its application line
    int hiddenOn32Bit;                      // entries marked 64BIT that 32-bit Windows hides
    int fileLines;                          // lines in the file (0 when it could not be read)
    int configFileState;                    // ConfigFileState
    char nearMisses[NEAR_MISS_MAX][NEAR_MISS_SIZE]; // with no file: names beside it close to lanterra.cfg
    int nearMissCount;
};

extern CheckResult checkResult;

// The exit statuses of lanterra-check; with several files, the worst of
// theirs (1, then 3, then 0).
enum CheckStatus {
    CHECK_PASSED = 0,       // the panel reads the file without an error (and no finding fails the level asked for)
    CHECK_PANEL_ERROR = 1,  // the panel reports an error, or cannot read the file (none there; UTF-16)
    CHECK_USAGE_ERROR = 2,  // the command line is wrong; nothing was checked
    CHECK_FINDINGS = 3      // --strict or --fail-on: findings at or above that level
};

// Checks folder\lanterra.cfg, read as the panel reads the file beside it
// (moduleDir is folder). Returns the reader's result.
int CheckConfigurationIn(const char *folder, const CheckOptions *options);

// Checks the configuration file at path, whatever its name; relative paths in
// it are taken from the folder that holds it. Returns the reader's result.
int CheckConfigurationFile(const char *path, const CheckOptions *options);

// Checks the file at path as the lanterra.cfg of folder, the panel's folder:
// relative paths in it are taken from folder. Returns the reader's result.
int CheckConfigurationAs(const char *path, const char *folder, const CheckOptions *options);

// The exit status of the check that has just run: CHECK_PANEL_ERROR when the
// panel reports an error or there is a finding of severity error (a file it
// cannot read without one), CHECK_FINDINGS when it found anything at or above
// failLevel (a FindingSeverity; LEVEL_COUNT: nothing fails), else CHECK_PASSED.
int CheckStatusOf(int failLevel);

// The worse of two exit statuses of files.
int WorseStatus(int a, int b);

// The panel's error on one line, for a log or a report: the box's caption in
// quotes, a colon, then the lines of its text joined by "; ", as in
//   "Lanterra Error: No comment line": Config file: C:\new.cfg; Line 1; Comment line expected
// Cut to fit size bytes.
void DescribePanelMessage(const char *caption, const char *text, char *out, size_t size);

// The WOW64 answer of the check that is running: what lanterra-check's
// IsWow64 gives the reader.
bool CheckedWow64();

#endif
