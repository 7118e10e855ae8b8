#include "check_args.h"

#include <string.h>

#include "check_system.h"
#include "line_shape.h"
#include "platform.h"
#include "reader.h"
#include "text.h"

enum { MIN_SCREEN = 100, MAX_SCREEN = 100000 };

const char USAGE[] =
    "usage: lanterra-check [--json] [--wow64 | --no-wow64] DIR\n"
    "       [--cysize N] [--screen WxH] [--help | /?] [--version] [--kiosk-apps[=PANEL]]\n"
    "  DIR          the folder that holds lanterra.cfg, or the file itself\n"
    "  --json       the report as JSON\n"
    "  --wow64      check as 64-bit Windows would show it (the 32-bit panel under WOW64)\n"
    "  --no-wow64   check as 32-bit Windows would show it (entries marked 64BIT hidden)\n"
    "               without either: the Windows build asks the system it runs on;\n"
    "               the Linux build assumes 64-bit Windows and says so\n"
    "  --cysize N   caption button height for the window size, 1 to 1000 (default 18)\n"
    "  --screen WxH the screen the window must fit on (default 1366x768, less a 40-pixel taskbar)\n"
    "  --kiosk-apps[=PANEL]\n"
    "               in place of the report, the AllowedApps entries of an Assigned Access\n"
    "               kiosk: the panel and the programs its buttons start on that kind of Windows;\n"
    "               PANEL the installed korvane.exe (default: where the MSI installs it, under\n"
    "               %ProgramFiles(x86)% on 64-bit Windows, %ProgramFiles% on 32-bit)\n"
    "  --help, /?   this text\n"
    "  --version    the version\n"
    "Started with no arguments in a console window of its own (a double-click),\n"
    "it checks its own folder and waits for Enter.\n"
    "Exit status: 0 the panel reads the file without an error, 1 the panel reports\n"
    "an error, 2 a usage error. Warnings do not change it.\n";

// A decimal number up to max that ends at one of the bytes in ends; 0
// otherwise. *text moves past the number.
static int ParseNumber(const char **text, int max, const char *ends)
{
    int value = 0;
    const char *p = *text;
    for (; *p >= '0' && *p <= '9' && value <= max; p++)
        value = value * 10 + (*p - '0');
    bool ended = p > *text && strchr(ends, *p);
    *text = p;
    return ended && value <= max ? value : 0;
}

// One option (argv[*i], and its value after it); false for a usage error.
static bool ParseOption(CheckArguments *arguments, int argc, char **argv, int *i, bool *optionsEnded)
{
    const char *arg = argv[*i];
    if (strcmp(arg, "--json") == 0 && !arguments->json) {
        arguments->json = true;
    } else if (strcmp(arg, "--wow64") == 0 && arguments->wow64Choice == WOW64_ASK) {
        arguments->wow64Choice = 1;
    } else if (strcmp(arg, "--no-wow64") == 0 && arguments->wow64Choice == WOW64_ASK) {
        arguments->wow64Choice = 0;
    } else if (strcmp(arg, "--cysize") == 0 && arguments->cySize < 0 && *i + 1 < argc) {
        const char *text = argv[++*i];
        arguments->cySize = ParseNumber(&text, MAX_CY_SIZE, "");
    } else if (strcmp(arg, "--screen") == 0 && !arguments->screenWidth && *i + 1 < argc) {
        const char *text = argv[++*i];
        arguments->screenWidth = ParseNumber(&text, MAX_SCREEN, "xX");
        text += *text ? 1 : 0;
        arguments->screenHeight = arguments->screenWidth ? ParseNumber(&text, MAX_SCREEN, "") : 0;
        return arguments->screenWidth >= MIN_SCREEN && arguments->screenHeight >= MIN_SCREEN;
    } else if (strncmp(arg, "--kiosk-apps", 12) == 0 && (arg[12] == '\0' || arg[12] == '=') &&
               !arguments->kioskApps) {
        // PANEL is a path with a folder, from which relative paths are taken.
        arguments->kioskApps = true;
        arguments->kioskPanel = arg[12] ? arg + 13 : nullptr;
        return !arguments->kioskPanel || strpbrk(arguments->kioskPanel, "\\/");
    } else if (strcmp(arg, "--") == 0) {
        *optionsEnded = true;
    } else {
        return false;
    }
    return true;
}

CheckArguments ParseArguments(int argc, char **argv)
{
    CheckArguments arguments = {};
    arguments.wow64Choice = WOW64_ASK;
    arguments.cySize = -1;
    for (int i = 1; i < argc; i++) {
        const char *arg = argv[i];
        if (strcmp(arg, "--help") == 0 || strcmp(arg, "/?") == 0 || strcmp(arg, "-h") == 0) {
            arguments.help = true;
            return arguments;
        }
        if (strcmp(arg, "--version") == 0) {
            arguments.version = true;
            return arguments;
        }
    }
    bool optionsEnded = false;
    for (int i = 1; i < argc && !arguments.usageError; i++) {
        if (!optionsEnded && argv[i][0] == '-')
            arguments.usageError = !ParseOption(&arguments, argc, argv, &i, &optionsEnded);
        else if (!arguments.target)
            arguments.target = argv[i];
        else
            arguments.usageError = true;
    }
    arguments.usageError = arguments.usageError || (arguments.json && arguments.kioskApps);
    return arguments;
}

CheckOptions OptionsOf(const CheckArguments *arguments, const char **windowsNote)
{
    CheckOptions options = {};
    options.cySize = arguments->cySize < 0 ? DEFAULT_CY_SIZE : arguments->cySize;
    options.screenWidth = arguments->screenWidth ? arguments->screenWidth : DEFAULT_SCREEN_WIDTH;
    options.screenHeight = arguments->screenHeight ? arguments->screenHeight : DEFAULT_SCREEN_HEIGHT;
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

// Ends path without its trailing separators at length; a lone separator
// (the root) becomes the empty text.
static void CutSeparators(char *path, size_t length)
{
    while (length > 1 && IsPathSeparator(path[length - 1]))
        length--;
    if (length == 1 && IsPathSeparator(path[0]))
        length = 0;
    path[length] = '\0';
}

void WorkOutFolder(char *target)
{
    // A DIR too long for moduleDir is cut to 399 bytes later, which leaves no
    // room for the file name, so the reader reports it without opening anything.
    CutSeparators(target, strlen(target));
    const char *base = FileNameOf(target);
    if (EqualNoCase(base, CONFIG_FILE_NAME) && IsRegularFile(target)) {
        CutSeparators(target, static_cast<size_t>(base - target));
        if (!target[0])
            CopyText(target, 2, ".");
    }
}
