// lanterra-check's command line: what it asks for, and the folder it names.
#ifndef LANTERRA_CHECK_CHECK_ARGS_H
#define LANTERRA_CHECK_CHECK_ARGS_H

#include "check.h"

enum { WOW64_ASK = -1, CHECK_USAGE_ERROR = 2 };

// The usage text: printed for --help, and on stderr for a usage error.
extern const char USAGE[];

struct CheckArguments {
    bool help;              // --help, -h or /? anywhere
    bool version;           // --version anywhere
    bool usageError;        // an option twice, unknown or malformed, or a second DIR
    bool json;
    bool kioskApps;         // --kiosk-apps, which --json excludes
    const char *kioskPanel; // its PANEL, or null
    int wow64Choice;        // WOW64_ASK, 1 for --wow64, 0 for --no-wow64
    int cySize;             // -1 when not given; 0 when malformed
    int screenWidth;        // 0 when not given
    int screenHeight;
    char *target;           // DIR, or null
};

// The arguments argv[1 .. argc - 1], read as USAGE describes them.
CheckArguments ParseArguments(int argc, char **argv);

// The options of a check as the arguments ask for it: the WOW64 answer is the
// one asked for, or the system's where it can be asked, or 64-bit Windows.
// *windowsNote: how that answer came about, for the readable report.
CheckOptions OptionsOf(const CheckArguments *arguments, const char **windowsNote);

// Makes target, the DIR of the command line, the folder the panel would run
// in: without trailing separators, and the folder of the lanterra.cfg file
// itself when target names that file (its name in any case).
void WorkOutFolder(char *target);

#endif
