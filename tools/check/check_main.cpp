// lanterra-check: runs the panel's own configuration reader on DIR\lanterra.cfg
// and reports what the panel would be given, in the panel's words, with the
// warnings of warnings.h. See USAGE below; `--help` prints it.
// When the panel would say "No config file", the report and the JSON
// ("configFile") say why: the file is missing, a folder, or there but locked
// or unreadable; the panel's message is the same for all.
// Exit status: the reader's result (0 read normally, 1 an error was reported),
// 2 for a usage error; warnings never change it.
#include <stdio.h>
#include <string.h>
#ifdef _WIN32
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#else
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#endif

#include "launcher_table.h"
#include "platform.h"
#include "reader.h"
#include "text.h"
#include "version.h"
#include "warnings.h"

enum {
    WOW64_ASK = -1,
    CHECK_USAGE_ERROR = 2,
    NEAR_MISS_MAX = 10,
    NEAR_MISS_SIZE = 260,
    MIN_SCREEN = 100,
    MAX_SCREEN = 100000
};

static const char USAGE[] =
    "usage: lanterra-check [--json] [--wow64 | --no-wow64] DIR\n"
    "       [--cysize N] [--screen WxH] [--help | /?] [--version]\n"
    "  DIR          the folder that holds lanterra.cfg, or the file itself\n"
    "  --json       the report as JSON\n"
    "  --wow64      check as 64-bit Windows would show it (the 32-bit panel under WOW64)\n"
    "  --no-wow64   check as 32-bit Windows would show it (entries marked 64BIT hidden)\n"
    "               without either: the Windows build asks the system it runs on;\n"
    "               the Linux build assumes 64-bit Windows and says so\n"
    "  --cysize N   caption button height for the window size, 1 to 1000 (default 18)\n"
    "  --screen WxH the screen the window must fit on (default 1366x768, less a 40-pixel taskbar)\n"
    "  --help, /?   this text\n"
    "  --version    the version\n"
    "Started with no arguments in a console window of its own (a double-click),\n"
    "it checks its own folder and waits for Enter.\n"
    "Exit status: 0 the panel reads the file without an error, 1 the panel reports\n"
    "an error, 2 a usage error. Warnings do not change it.\n";

static int wow64Choice = WOW64_ASK;

// Why the panel would say "No config file": the file is missing, is a folder,
// is there but cannot be opened (locked or unreadable), or its path does not
// fit the panel's buffer. The panel's message is the same for all four.
enum ConfigFileState { CONFIG_OPENED, CONFIG_MISSING, CONFIG_FOLDER, CONFIG_UNREADABLE, CONFIG_PATH_TOO_LONG };
static ConfigFileState configFileState = CONFIG_OPENED;
static const char *const CONFIG_STATE_NAMES[] = {"opened", "missing", "folder", "unreadable", "pathTooLong"};
static const char *const CONFIG_STATE_WORDS[] = {
    "opened",
    "missing: there is no file of that name",
    "present but a folder, not a file",
    "present but cannot be opened: another program holds it open without sharing, or it is not readable",
    "not opened: its path is too long for the panel",
};
static char nearMisses[NEAR_MISS_MAX][NEAR_MISS_SIZE];
static int nearMissCount;

// lanterra-check shows no message box: the observer hears of the panel's
// message (warnings.cpp) and the report prints it.
void ShowConfigMessage(void *, const char *, const char *)
{
}

bool IsWow64()
{
    if (wow64Choice != WOW64_ASK)
        return wow64Choice != 0;
#ifdef _WIN32
    return QueryWow64();
#else
    // Off Windows: the common case, the 32-bit panel on 64-bit Windows.
    return true;
#endif
}

static const char *WindowsNote()
{
    if (wow64Choice == 1)
        return " (--wow64: the 32-bit panel runs under WOW64)";
    if (wow64Choice == 0)
        return " (--no-wow64)";
#ifdef _WIN32
    return " (asked of the system the checker runs on)";
#else
    return " (assumed off Windows: the common case, the 32-bit panel under WOW64; --no-wow64 checks for 32-bit "
           "Windows)";
#endif
}

static void PrintJson(int result, const CheckOptions *options)
{
    printf("{\"windows\": \"%s\", \"windowTitle\": ", options->wow64 ? "64-bit" : "32-bit");
    PrintJsonString(windowTitle);
    printf(", \"entryCount\": %d, \"entries\": [", launcherTable.entryCount);
    for (int i = 0; i < launcherTable.entryCount; i++) {
        const LauncherEntry &entry = launcherTable.entries[i];
        printf(i ? ", {\"iconName\": " : "{\"iconName\": ");
        PrintJsonString(entry.iconName);
        printf(", \"iconFile\": ");
        PrintJsonString(entry.iconFile);
        printf(", \"appPath\": ");
        PrintJsonString(entry.appPath);
        printf(", \"parameters\": ");
        PrintJsonString(entry.parameters);
        printf(", \"buttonLabel\": ");
        PrintJsonString(entry.buttonLabel);
        printf(", \"appType\": %d, \"button\": %d, \"line\": %d}", static_cast<int>(entry.appType), i + 1,
               checkResult.entryLines[i]);
    }
    printf("], \"result\": %d, \"message\": ", result);
    if (checkResult.messageShown) {
        printf("{\"caption\": ");
        PrintJsonString(checkResult.caption);
        printf(", \"text\": ");
        PrintJsonString(checkResult.text);
        printf("}");
    } else {
        printf("null");
    }
    printf(", \"configFile\": \"%s\"", CONFIG_STATE_NAMES[configFileState]);
    printf(", \"hiddenOn32Bit\": %d, \"nearMisses\": [", checkResult.hiddenOn32Bit);
    for (int i = 0; i < nearMissCount; i++) {
        printf(i ? ", " : "");
        PrintJsonString(nearMisses[i]);
    }
    printf("]");
    PrintWarningsJson(options);
    printf("}\n");
}

static void PrintField(const char *name, const char *text)
{
    printf("  %-12s ", name);
    PrintText(text);
    putchar('\n');
}

static void PrintReport(int result, const CheckOptions *options)
{
    printf("Configuration file: ");
    PrintText(configPath);
    printf("\nWindows: %s%s\n", options->wow64 ? "64-bit" : "32-bit", WindowsNote());
    printf("Window title: ");
    PrintText(windowTitle);
    printf("\nEntries: %d\n", launcherTable.entryCount);
    printf("Hidden on 32-bit Windows: %d\n", checkResult.hiddenOn32Bit);
    for (int i = 0; i < launcherTable.entryCount; i++) {
        const LauncherEntry &entry = launcherTable.entries[i];
        printf("Button %d (line %d)%s\n", i + 1, checkResult.entryLines[i],
               entry.appType == APP_64BIT   ? ": shown on 64-bit Windows only"
               : entry.appType == APP_32BIT ? ": marked 32BIT, shown on 32-bit and 64-bit Windows alike"
                                            : "");
        if (strcmp(entry.iconName, "EXTRACT") != 0) {
            PrintField("icon", entry.iconName);
        } else if (entry.iconFile[0]) {
            printf("  %-12s EXTRACT from ", "icon");
            PrintText(entry.iconFile);
            putchar('\n');
        } else {
            PrintField("icon", "EXTRACT from the application");
        }
        PrintField("application", entry.appPath);
        PrintField("parameters", entry.parameters[0] ? entry.parameters : "(none)");
        PrintField("caption", entry.buttonLabel);
    }
    if (checkResult.messageShown) {
        printf("Message caption: ");
        PrintText(checkResult.caption);
        printf("\nMessage text:\n  ");
        // The box shows the text's line feeds as line breaks.
        for (const char *p = checkResult.text; *p; p++) {
            char one[2] = {*p, '\0'};
            if (*p == '\n')
                printf(p[1] ? "\n  " : "\n");
            else
                PrintText(one);
        }
        for (int i = 0; i < nearMissCount; i++) {
            printf("Found instead: ");
            PrintText(nearMisses[i]);
            printf(" (the panel reads only lanterra.cfg; Windows may hide an extension such as .txt)\n");
        }
    } else {
        printf("Message: none\n");
    }
    if (configFileState != CONFIG_OPENED)
        printf("Configuration file is %s\n", CONFIG_STATE_WORDS[configFileState]);
    printf("Result: %d\n", result);
    PrintWarningsReport(options);
}

// A decimal number from MIN to MAX that ends at one of the bytes in ends;
// 0 otherwise. *text moves past the number.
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

static bool EqualNoCase(const char *a, const char *b)
{
    for (; *a && *b; a++, b++) {
        char x = *a >= 'a' && *a <= 'z' ? static_cast<char>(*a - 'a' + 'A') : *a;
        char y = *b >= 'a' && *b <= 'z' ? static_cast<char>(*b - 'a' + 'A') : *b;
        if (x != y)
            return false;
    }
    return *a == *b;
}

static bool IsRegularFile(const char *path)
{
#ifdef _WIN32
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
#else
    struct stat status;
    return stat(path, &status) == 0 && S_ISREG(status.st_mode);
#endif
}

// A file beside where lanterra.cfg was looked for, whose name is close to it:
// lanterra.cfg.txt, lanterra.txt, Lanterra .cfg, panel.cfg.
static void NoteNearMiss(const char *name)
{
    size_t length = strlen(name);
    char start[9];
    CopyText(start, name);
    bool close = EqualNoCase(start, "lanterra") || (length >= 4 && EqualNoCase(name + length - 4, ".cfg")) ||
            (length >= 8 && EqualNoCase(name + length - 8, ".cfg.txt"));
    if (close && !EqualNoCase(name, "lanterra.cfg") && nearMissCount < NEAR_MISS_MAX)
        CopyText(nearMisses[nearMissCount++], name);
}

static void FindNearMisses(const char *folder)
{
#ifdef _WIN32
    char pattern[MODULE_DIR_SIZE + 4];
    snprintf(pattern, sizeof pattern, "%s\\*", folder[0] ? folder : ".");
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            NoteNearMiss(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
#else
    char path[MODULE_DIR_SIZE];
    CopyText(path, folder[0] ? folder : ".");
    for (char *p = path; *p; p++) {
        if (*p == '\\')
            *p = '/';
    }
    DIR *dir = opendir(path);
    if (!dir)
        return;
    while (struct dirent *item = readdir(dir)) {
        if (item->d_name[0] != '.')
            NoteNearMiss(item->d_name);
    }
    closedir(dir);
#endif
}

// Started by a double-click: no arguments, and a console that was made for
// this process: the only process in it, or one in which nothing has been
// written yet (a command prompt has always written its prompt). The second
// still holds while another program is attached to the console to read it.
static bool StartedFromExplorer()
{
#ifdef _WIN32
    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) == 1)
        return true;
    CONSOLE_SCREEN_BUFFER_INFO info;
    return GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info) && info.dwCursorPosition.X == 0 &&
           info.dwCursorPosition.Y == 0;
#else
    return false;
#endif
}

// The path the reader built ends in \lanterra.cfg unless it was cut.
static ConfigFileState ConfigFileStateOf(const char *path)
{
    static const char NAME[] = "\\lanterra.cfg";
    size_t length = strlen(path), nameLength = sizeof NAME - 1;
    if (length < nameLength || strcmp(path + length - nameLength, NAME) != 0)
        return CONFIG_PATH_TOO_LONG;
    switch (ProbePath(path)) {
    case PATH_MISSING: return CONFIG_MISSING;
    case PATH_FOLDER: return CONFIG_FOLDER;
    case PATH_PRESENT: break;
    }
    return CONFIG_UNREADABLE;
}

static int UsageError()
{
    fputs(USAGE, stderr);
    return CHECK_USAGE_ERROR;
}

int main(int argc, char **argv)
{
    bool json = false;
    char *dir = nullptr;
    bool optionsEnded = false;
    int cySize = -1;
    int screenWidth = 0, screenHeight = 0;
    for (int i = 1; i < argc; i++) {
        char *arg = argv[i];
        if (!optionsEnded && (strcmp(arg, "--help") == 0 || strcmp(arg, "/?") == 0 || strcmp(arg, "-h") == 0)) {
            fputs(USAGE, stdout);
            return 0;
        }
        if (!optionsEnded && strcmp(arg, "--version") == 0) {
            printf("lanterra-check %s\n", VERSION_DOTTED_TEXT);
            return 0;
        }
    }
    for (int i = 1; i < argc; i++) {
        char *arg = argv[i];
        if (!optionsEnded && arg[0] == '-') {
            if (strcmp(arg, "--json") == 0 && !json) {
                json = true;
            } else if (strcmp(arg, "--wow64") == 0 && wow64Choice == WOW64_ASK) {
                wow64Choice = 1;
            } else if (strcmp(arg, "--no-wow64") == 0 && wow64Choice == WOW64_ASK) {
                wow64Choice = 0;
            } else if (strcmp(arg, "--cysize") == 0 && cySize < 0 && i + 1 < argc) {
                const char *text = argv[++i];
                cySize = ParseNumber(&text, MAX_CY_SIZE, "");
            } else if (strcmp(arg, "--screen") == 0 && !screenWidth && i + 1 < argc) {
                const char *text = argv[++i];
                screenWidth = ParseNumber(&text, MAX_SCREEN, "xX");
                text += *text ? 1 : 0;
                screenHeight = screenWidth ? ParseNumber(&text, MAX_SCREEN, "") : 0;
                if (screenWidth < MIN_SCREEN || screenHeight < MIN_SCREEN)
                    return UsageError();
            } else if (strcmp(arg, "--") == 0) {
                optionsEnded = true;
            } else {
                return UsageError();
            }
        } else if (!dir) {
            dir = arg;
        } else {
            return UsageError();
        }
    }
    bool waitForEnter = false;
    static char ownFolder[MODULE_DIR_SIZE];
    if (argc == 1 && StartedFromExplorer()) {
#ifdef _WIN32
        DWORD length = GetModuleFileNameA(nullptr, ownFolder, sizeof ownFolder);
        char *slash = length < sizeof ownFolder ? strrchr(ownFolder, '\\') : nullptr;
        if (slash)
            *slash = '\0';
#endif
        dir = ownFolder;
        waitForEnter = true;
    }
    if (!dir || !dir[0] || cySize == 0)
        return UsageError();
    CheckOptions options = {};
    options.cySize = cySize < 0 ? DEFAULT_CY_SIZE : cySize;
    options.screenWidth = screenWidth ? screenWidth : DEFAULT_SCREEN_WIDTH;
    options.screenHeight = screenHeight ? screenHeight : DEFAULT_SCREEN_HEIGHT;
#ifdef _WIN32
    // The readable report has the system's CR LF line ends; the JSON has the
    // same bytes on every platform.
    if (json)
        _setmode(_fileno(stdout), _O_BINARY);
#endif

    // moduleDir is DIR without trailing separators, or the folder of DIR when
    // DIR is the lanterra.cfg file itself. A DIR too long for it is cut to 399
    // bytes, which leaves no room for the file name, so the reader reports it
    // without opening anything.
    size_t length = strlen(dir);
    while (length > 1 && (dir[length - 1] == '/' || dir[length - 1] == '\\'))
        length--;
    if (length == 1 && (dir[0] == '/' || dir[0] == '\\'))
        length = 0;
    dir[length] = '\0';
    const char *base = dir;
    for (const char *p = dir; *p; p++) {
        if (*p == '/' || *p == '\\')
            base = p + 1;
    }
    if (EqualNoCase(base, "lanterra.cfg") && IsRegularFile(dir)) {
        length = static_cast<size_t>(base - dir);
        while (length > 1 && (dir[length - 1] == '/' || dir[length - 1] == '\\'))
            length--;
        if (length == 1 && (dir[0] == '/' || dir[0] == '\\'))
            length = 0;
        dir[length] = '\0';
        if (!dir[0])
            CopyText(dir, 2, ".");
    }
    CopyText(moduleDir, dir);

    memset(&launcherTable, 0, sizeof launcherTable);
    options.wow64 = IsWow64();
    int result = RunCheck(&options);
    if (result == 1 && checkResult.messageShown &&
        strcmp(checkResult.caption, "Lanterra Error: No config file") == 0) {
        configFileState = ConfigFileStateOf(configPath);
        FindNearMisses(moduleDir);
    }
    if (json)
        PrintJson(result, &options);
    else
        PrintReport(result, &options);
    if (waitForEnter) {
        printf("\nPress Enter to close this window.\n");
        fflush(stdout);
        getchar();
    }
    fflush(stdout);
    return result;
}
