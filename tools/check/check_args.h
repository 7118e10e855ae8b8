// lanterra-check's command line: what it asks for, and the files and folders
// it names.
#ifndef LANTERRA_CHECK_CHECK_ARGS_H
#define LANTERRA_CHECK_CHECK_ARGS_H

#include <stddef.h>

#include "check.h"
#include "findings.h"

enum { WOW64_ASK = -1, MAX_TARGETS = 512, USAGE_PROBLEM_SIZE = 300 };

// The forms of report; each is a writer of its own (report.h).
enum ReportFormat { FORMAT_TEXT, FORMAT_JSON, FORMAT_SARIF, FORMAT_GITHUB, FORMAT_COUNT };

// The usage text: printed for --help, and on stderr for a usage error.
extern const char USAGE[];

struct CheckArguments {
    bool help;              // --help, -h or /? anywhere
    bool version;           // --version anywhere
    bool usageError;        // see problem
    char problem[USAGE_PROBLEM_SIZE];   // the usage error in words: "unknown option --bogus"
    int format;             // ReportFormat; -1 when not given
    int failLevel;          // the FindingSeverity that fails a file; LEVEL_COUNT for none
    bool kioskApps;         // --kiosk-apps, which excludes --format and --json
    const char *kioskPanel; // its PANEL, or null
    int wow64Choice;        // WOW64_ASK, 1 for --wow64, 0 for --no-wow64
    int cySize;             // -1 when not given; 0 when malformed
    int screenWidth;        // 0 when not given
    int screenHeight;
    int targetCount;        // the files and folders named, in targets
    const char *targets[MAX_TARGETS];
};

// The arguments argv[1 .. argc - 1], read as USAGE describes them.
void ParseArguments(int argc, char **argv, CheckArguments *arguments);

// The options of a check as the arguments ask for it: the WOW64 answer is the
// one asked for, or the system's where it can be asked, or 64-bit Windows.
// *windowsNote: how that answer came about, for the readable report.
CheckOptions OptionsOf(const CheckArguments *arguments, const char **windowsNote);

#endif
