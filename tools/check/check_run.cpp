// The check's run: the panel's reading of the file, the reading on after its
// first error or its 50th entry, the file as a whole and the screen, in that
// order, and the findings sorted.
#include <string.h>

#include "check.h"
#include "check_parts.h"
#include "check_track.h"
#include "config_input.h"
#include "findings.h"
#include "line_shape.h"
#include "platform.h"
#include "reader.h"
#include "text.h"

CheckResult checkResult;

static const CheckOptions *runningOptions;

bool CheckedWow64()
{
    return runningOptions && runningOptions->wow64;
}

// Where the raw file stands: the byte offset at which a file line begins. It
// only moves forward, as the reading on does.
struct LineScanner {
    long offset;
    int line;
    bool ended;     // the data ended (end of file or 0x1A) before the line wanted
};

static LineScanner scanner;

// Moves the scanner forward to the beginning of line target.
static bool ScanToLine(FILE *file, int target)
{
    if (scanner.ended || target < scanner.line || fseek(file, scanner.offset, SEEK_SET) != 0)
        return false;
    while (scanner.line < target) {
        int byte = getc(file);
        if (EndsConfigData(byte)) {
            scanner.ended = true;
            return false;
        }
        scanner.offset++;
        if (byte == '\n')
            scanner.line++;
    }
    return fseek(file, scanner.offset, SEEK_SET) == 0;
}

// The first line after line `after` that begins with ';', or 0.
static int NextCommentLine(FILE *file, int after)
{
    for (int line = after + 1; line > after && ScanToLine(file, line); line++) {
        int byte = getc(file);
        if (byte == ';')
            return line;
        if (EndsConfigData(byte))
            return 0;
    }
    return 0;
}

// Where to read on after a run of the reader that returned result: the next
// comment line after an error, the next line after a full table; 0 for none.
static int ResumeLine(FILE *file, int result)
{
    if (result == 1)
        return NextCommentLine(file, ResumeAfter());
    if (launcherTable.entryCount >= MAX_ENTRIES)
        return NextLine();
    return 0;
}

// Reads on after the panel's reading ended with an error or a full table.
static void ReadOn(FILE *file, int result)
{
    if (result == 1)
        SetTrackPhase(PHASE_AFTER_ERROR);
    else if (launcherTable.entryCount >= MAX_ENTRIES)
        SetTrackPhase(PHASE_UNREAD);
    int resume = ResumeLine(file, result);
    while (resume > 0 && ScanToLine(file, resume)) {
        StartRun(resume);
        int runResult = ContinueConfiguration(file, Observe);
        EndRun();
        int next = ResumeLine(file, runResult);
        if (next <= resume)
            break;
        resume = next;
    }
    SetTrackPhase(PHASE_PANEL);
}

// The whole check, once moduleDir holds the folder the panel runs in:
// readFile runs the panel's reader with the observer it is given, and
// pathWhole tells whether configPath then holds the whole path it was to read.
static int RunCheck(const CheckOptions *options, int (*readFile)(ConfigObserver), bool (*pathWhole)())
{
    static LauncherTable panelTable;
    static char panelTitle[WINDOW_TITLE_SIZE];
    runningOptions = options;
    ClearFindings();
    memset(&checkResult, 0, sizeof checkResult);
    memset(&scanner, 0, sizeof scanner);
    scanner.line = 1;
    memset(&launcherTable, 0, sizeof launcherTable);
    memset(windowTitle, 0, sizeof windowTitle);
    StartTracking();

    int result = readFile(Observe);
    EndRun();
    checkResult.result = result;
    memcpy(&panelTable, &launcherTable, sizeof panelTable);
    memcpy(panelTitle, windowTitle, sizeof panelTitle);

    FILE *file = configPath[0] ? OpenConfigFile(configPath) : nullptr;
    if (file) {
        ReadOn(file, result);
        checkResult.fileLines = CheckWholeFile(file);
        fclose(file);
    }
    memcpy(&launcherTable, &panelTable, sizeof launcherTable);
    memcpy(windowTitle, panelTitle, sizeof windowTitle);
    CheckScreen(options, TitleLine());
    SortFindings();
    if (checkResult.messageShown && checkResult.errorKind == CONFIG_ERROR_NO_FILE)
        ExplainMissingFile(moduleDir, pathWhole());
    runningOptions = nullptr;
    return result;
}

// ---- A folder: its lanterra.cfg, as the panel reads it

static int ReadInFolder(ConfigObserver observer)
{
    return LoadConfiguration(nullptr, observer);
}

// The path the reader built ends in \lanterra.cfg unless it was cut.
static bool FolderPathWhole()
{
    size_t length = strlen(configPath), nameLength = strlen(CONFIG_FILE_NAME);
    return length > nameLength && configPath[length - nameLength - 1] == '\\' &&
           strcmp(configPath + length - nameLength, CONFIG_FILE_NAME) == 0;
}

int CheckConfigurationIn(const char *folder, const CheckOptions *options)
{
    CopyText(moduleDir, folder);
    return RunCheck(options, ReadInFolder, FolderPathWhole);
}

// ---- A file of any name

static char filePath[CONFIG_PATH_SIZE + 1];

static int ReadNamedFile(ConfigObserver observer)
{
    return ReadConfigurationFile(filePath, observer);
}

static bool NamedPathWhole()
{
    return strcmp(configPath, filePath) == 0;
}

int CheckConfigurationFile(const char *path, const CheckOptions *options)
{
    // Relative paths in the file are taken from its folder: the path up to its
    // last separator, a root or a drive's root itself, or the current folder.
    CopyText(filePath, path);
    CopyText(moduleDir, path);
    char *name = moduleDir + (FileNameOf(moduleDir) - moduleDir);
    if (name == moduleDir)
        CopyText(moduleDir, ".");
    else if (name - 1 == moduleDir || name[-2] == ':')
        *name = '\0';
    else
        name[-1] = '\0';
    return RunCheck(options, ReadNamedFile, NamedPathWhole);
}
