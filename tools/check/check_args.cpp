/*
 * Reads the checker's command line into a CheckArguments record, then turns that record into the
 * options one check runs with. ParseArguments first scans every argument for a help or version
 * request and returns at the first one, so these win over any usage error. Otherwise it reads
 * options and targets from left to right through ParseOption and its helpers. Problem records only
 * the first usage error, and the loop stops there. Fields start at sentinels (-1, LEVEL_COUNT,
 * WOW64_ASK, 0) so that a repeated option can be caught. OptionsOf is called after parsing: it
 * swaps the sentinels for defaults and settles the WOW64 answer.
 */
#include "check_args.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "check_system.h"
#include "platform.h"
#include "text.h"

// Bounds for each side of --screen. MAX_SCREEN also caps how far ParseNumber folds digits in,
// which keeps the value far below int overflow.
enum { MIN_SCREEN = 100, MAX_SCREEN = 100000 };

const char USAGE[] =
    "usage: lanterra-check [OPTIONS] PATH...\n"
    "  PATH          a folder that holds lanterra.cfg, or a configuration file of any\n"
    "                name; several may be given (on Windows also with * and ?)\n"
    "  --json        the report as JSON: one object per file, one per line\n"
    "  --format F    the report as text (the default), json, sarif (SARIF 2.1.0, one\n"
    "                log for all files) or github (GitHub Actions annotations)\n"
    "  --strict      fail on the findings a deployment should not pass: severity\n"
    "                warning or error (the same as --fail-on warning)\n"
    "  --fail-on S   fail on findings of severity S or worse: error, warning or note\n"
    "  --wow64       check as 64-bit Windows would show it (the 32-bit panel under WOW64)\n"
    "  --no-wow64    check as 32-bit Windows would show it (entries marked 64BIT hidden)\n"
    "                without either: the Windows build asks the system it runs on;\n"
    "                the Linux build assumes 64-bit Windows and says so\n"
    "  --cysize N    caption button height for the window size, 1 to 1000 (default 18)\n"
    "  --screen WxH  the screen the window must fit on (default 1366x768, less a 40-pixel taskbar)\n"
    "  --help, /?    this text\n"
    "  --version     the version\n"
    "  --kiosk-apps[=PANEL]\n"
    "                in place of the report, the AllowedApps entries of an Assigned Access\n"
    "                kiosk: the panel and the programs its buttons start on that kind of\n"
    "                Windows; PANEL the installed korvane.exe (default: where the MSI\n"
    "                installs it, under %ProgramFiles(x86)% on 64-bit Windows,\n"
    "                %ProgramFiles% on 32-bit)\n"
    "Started with no arguments in a console window of its own (a double-click),\n"
    "it checks its own folder and waits for Enter.\n"
    "Exit status: 0 every file passes; 1 the panel reports an error in a file, or\n"
    "cannot read it (no file, a file saved as UTF-16); 2 a usage error, nothing\n"
    "checked; 3 with --strict or --fail-on, findings at or above that severity.\n"
    "With several files, the worst: 1, then 3, then 0.\n";

// Indexed by ReportFormat, so the order must match FORMAT_TEXT to FORMAT_GITHUB; ParseFormat
// stores the index it finds.
static const char *const FORMAT_NAMES[FORMAT_COUNT] = {"text", "json", "sarif", "github"};

// A decimal number up to max that ends at one of the bytes in ends; 0
// otherwise. *text moves past the number.
static int ParseNumber(const char **text, int max, const char *ends)
{
    // 0 stands for both a malformed number and a written "0", so callers must treat 0 as unusable.
    // Example: "1366x768" with ends "xX" gives 1366 and leaves *text on the 'x'; "12a" gives 0.
    int value = 0;
    const char *p = *text;
    // The loop stops once value passes max, so at most one digit past the limit is folded in. With
    // "9999999" and max 100000 it stops at 999999, and the next '9' is not an end byte.
    for (; *p >= '0' && *p <= '9' && value <= max; p++)
        value = value * 10 + (*p - '0');
    // strchr also matches the string's terminating NUL, so the end of the argument always counts
    // as an end. With ends "" that is the only accepted end: the whole argument must be digits. p
    // > *text rejects an empty number.
    bool ended = p > *text && strchr(ends, *p);
    *text = p;
    return ended && value <= max ? value : 0;
}

// A usage error, in words as printf formats them; only the first is kept.
// Returns false.
static bool Problem(CheckArguments *arguments, const char *format, ...) __attribute__((format(printf, 2, 3)));

// Later calls keep only the flag, so the message shown always names the first problem met.
static bool Problem(CheckArguments *arguments, const char *format, ...)
{
    if (!arguments->usageError) {
        va_list args;
        va_start(args, format);
        vsnprintf(arguments->problem, sizeof arguments->problem, format, args);
        va_end(args);
    }
    arguments->usageError = true;
    return false;
}

static bool ParseFormat(CheckArguments *arguments, const char *option, const char *value)
{
    // format is -1 until set. Both --json and --format write it, so either one given after the
    // other is reported as given twice.
    if (arguments->format >= 0)
        return Problem(arguments, "%s: the report's form is given twice", option);
    for (int f = 0; f < FORMAT_COUNT; f++) {
        if (value && strcmp(value, FORMAT_NAMES[f]) == 0) {
            arguments->format = f;
            return true;
        }
    }
    return Problem(arguments, "--format takes text, json, sarif or github, not \"%s\"", value ? value : "");
}

static bool ParseFailLevel(CheckArguments *arguments, const char *option, const char *value)
{
    // --strict passes STRICT_LEVEL's name here, so --strict and --fail-on share one slot, and any
    // pair of them is a conflict.
    if (arguments->failLevel != LEVEL_COUNT)
        return Problem(arguments, "%s: --strict or --fail-on is given twice", option);
    FindingSeverity level;
    if (!value || !SeverityNamed(value, &level))
        return Problem(arguments, "--fail-on takes error, warning or note, not \"%s\"", value ? value : "");
    arguments->failLevel = level;
    return true;
}

// One option (argv[*i], and its value after it); false for a usage error.
static bool ParseOption(CheckArguments *arguments, int argc, char **argv, int *i, bool *optionsEnded)
{
    const char *arg = argv[*i];
    // The next argument is taken whatever it looks like: "--format --json" gives --format the
    // value "--json", which then fails as a format name.
    const char *value = *i + 1 < argc ? argv[*i + 1] : nullptr;
    bool takesValue = strcmp(arg, "--format") == 0 || strcmp(arg, "--fail-on") == 0 ||
                      strcmp(arg, "--cysize") == 0 || strcmp(arg, "--screen") == 0;
    if (takesValue && !value)
        return Problem(arguments, "%s needs a value", arg);
    // Moving *i past the value here makes the caller's loop skip it. The error messages below
    // therefore quote the value as argv[*i].
    if (takesValue)
        ++*i;
    if (strcmp(arg, "--json") == 0) {
        return ParseFormat(arguments, arg, "json");
    } else if (strcmp(arg, "--format") == 0) {
        return ParseFormat(arguments, arg, value);
    } else if (strcmp(arg, "--strict") == 0) {
        return ParseFailLevel(arguments, arg, SeverityName(STRICT_LEVEL));
    } else if (strcmp(arg, "--fail-on") == 0) {
        return ParseFailLevel(arguments, arg, value);
    } else if ((strcmp(arg, "--wow64") == 0 || strcmp(arg, "--no-wow64") == 0)) {
        if (arguments->wow64Choice != WOW64_ASK)
            return Problem(arguments, "%s: --wow64 or --no-wow64 is given twice", arg);
        // 1 and 0 are the encodings that OptionsOf tests for; WOW64_ASK stays when neither option
        // is given.
        arguments->wow64Choice = strcmp(arg, "--wow64") == 0 ? 1 : 0;
    } else if (strcmp(arg, "--cysize") == 0) {
        if (arguments->cySize >= 0)
            return Problem(arguments, "%s is given twice", arg);
        // With ends "" the whole value must be digits. A failure stores 0, which stands apart from
        // the -1 "not given" sentinel.
        arguments->cySize = ParseNumber(&value, MAX_CY_SIZE, "");
        if (!arguments->cySize)
            return Problem(arguments, "--cysize N takes a number from 1 to 1000, not \"%s\"", argv[*i]);
    } else if (strcmp(arg, "--screen") == 0) {
        if (arguments->screenWidth)
            return Problem(arguments, "%s is given twice", arg);
        arguments->screenWidth = ParseNumber(&value, MAX_SCREEN, "xX");
        // The separator is skipped only when one is there; at the end of the argument value stays
        // on the NUL.
        value += *value ? 1 : 0;
        arguments->screenHeight = arguments->screenWidth ? ParseNumber(&value, MAX_SCREEN, "") : 0;
        if (arguments->screenWidth < MIN_SCREEN || arguments->screenHeight < MIN_SCREEN)
            return Problem(arguments, "--screen WxH takes a size such as 1366x768, each from 100 to 100000, "
                                      "not \"%s\"", argv[*i]);
    } else if (strncmp(arg, "--kiosk-apps", 12) == 0 && (arg[12] == '\0' || arg[12] == '=')) {
        if (arguments->kioskApps)
            return Problem(arguments, "--kiosk-apps is given twice");
        // PANEL is a path with a folder, from which relative paths are taken.
        arguments->kioskApps = true;
        // arg + 13 is the text after '='. "--kiosk-apps=" gives an empty PANEL, which the folder
        // test below rejects.
        arguments->kioskPanel = arg[12] ? arg + 13 : nullptr;
        if (arguments->kioskPanel && !strpbrk(arguments->kioskPanel, "\\/"))
            return Problem(arguments, "--kiosk-apps=PANEL names the installed korvane.exe with its folder, not "
                                      "\"%s\"", arguments->kioskPanel);
    } else if (strcmp(arg, "--") == 0) {
        *optionsEnded = true;
    } else {
        // A lone "-" also ends here, since any argument starting with '-' is read as an option
        // until "--".
        return Problem(arguments, "unknown option %s", arg);
    }
    return true;
}

void ParseArguments(int argc, char **argv, CheckArguments *arguments)
{
    // Zeroes the flags, the counts and the target slots, then sets the sentinels that mean "not
    // given".
    memset(arguments, 0, sizeof *arguments);
    arguments->format = -1;
    arguments->failLevel = LEVEL_COUNT;
    arguments->wow64Choice = WOW64_ASK;
    arguments->cySize = -1;
    // A separate first pass, so that --help or --version anywhere wins, even after a bad option or
    // after "--".
    for (int i = 1; i < argc; i++) {
        const char *arg = argv[i];
        if (strcmp(arg, "--help") == 0 || strcmp(arg, "/?") == 0 || strcmp(arg, "-h") == 0) {
            arguments->help = true;
            return;
        }
        if (strcmp(arg, "--version") == 0) {
            arguments->version = true;
            return;
        }
    }
    bool optionsEnded = false;
    // The loop stops at the first usage error, so later arguments are never read.
    for (int i = 1; i < argc && !arguments->usageError; i++) {
        if (!optionsEnded && argv[i][0] == '-')
            ParseOption(arguments, argc, argv, &i, &optionsEnded);
        else if (!argv[i][0])
            Problem(arguments, "an empty name is no folder or file");
        else if (arguments->targetCount < MAX_TARGETS)
            arguments->targets[arguments->targetCount++] = argv[i];
        else
            Problem(arguments, "more than %d files and folders in one call", MAX_TARGETS);
    }
    // Checked after the loop, because the conflicting options may come in either order.
    if (!arguments->usageError && arguments->kioskApps && arguments->format >= 0)
        Problem(arguments, "--kiosk-apps writes a form of its own: give no --json or --format with it");
}

CheckOptions OptionsOf(const CheckArguments *arguments, const char **windowsNote)
{
    CheckOptions options = {};
    // A cySize of 0 only happens together with a usage error, so the one case left to handle here
    // is the -1 "not given".
    options.cySize = arguments->cySize < 0 ? DEFAULT_CY_SIZE : arguments->cySize;
    options.screenWidth = arguments->screenWidth ? arguments->screenWidth : DEFAULT_SCREEN_WIDTH;
    options.screenHeight = arguments->screenHeight ? arguments->screenHeight : DEFAULT_SCREEN_HEIGHT;
    // windowsNote is pointed at a string literal, so the caller owns nothing and must not free it.
    if (arguments->wow64Choice == 1) {
        options.wow64 = true;
        *windowsNote = " (--wow64: the 32-bit panel runs under WOW64)";
    } else if (arguments->wow64Choice == 0) {
        options.wow64 = false;
        *windowsNote = " (--no-wow64)";
    } else if (AskSystemWow64(&options.wow64)) {
        *windowsNote = " (asked of the system the checker runs on)";
    } else {
        // Off Windows: the common case, the 32-bit panel on 64-bit Windows.
        options.wow64 = true;
        *windowsNote = " (assumed off Windows: the common case, the 32-bit panel under WOW64; --no-wow64 checks "
                       "for 32-bit Windows)";
    }
    return options;
}
