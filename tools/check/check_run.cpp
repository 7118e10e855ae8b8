// The check's run: the panel's reading of the file, the reading on after its
// first error or its 50th entry, the file as a whole, its encoding and the
// screen, in that order, and the findings sorted.
#include <stdio.h>
#include <string.h>

#include "check.h"
#include "check_parts.h"
#include "check_track.h"
#include "findings.h"
#include "line_shape.h"
#include "platform.h"
#include "raw_lines.h"
#include "reader.h"
#include "text.h"

CheckResult checkResult;

static const CheckOptions *runningOptions;

bool CheckedWow64()
{
    return runningOptions && runningOptions->wow64;
}

int CheckStatusOf(int failLevel)
{
    if (checkResult.result != 0 || CountFindings(LEVEL_ERROR) > 0)
        return CHECK_PANEL_ERROR;
    if (failLevel >= 0 && failLevel < LEVEL_COUNT &&
        CountFindingsAtLeast(static_cast<FindingSeverity>(failLevel)) > 0)
        return CHECK_FINDINGS;
    return CHECK_PASSED;
}

int WorseStatus(int a, int b)
{
    static const int RANK[] = {0, 3, 4, 2};     // passed, panel error, usage error, findings
    return RANK[b] > RANK[a] ? b : a;
}

void DescribePanelMessage(const char *caption, const char *text, char *out, size_t size)
{
    if (size == 0)
        return;
    snprintf(out, size, "\"%s\": ", caption);
    size_t length = strlen(out);
    for (const char *p = text; *p && length + 1 < size; p++) {
        if (*p != '\n') {
            out[length++] = *p;
        } else if (p[1]) {
            out[length] = '\0';
            AppendText(out, size, "; ");
            length = strlen(out);
        }
    }
    out[length] = '\0';
}

// Where to read on after a run of the reader that returned result: the next
// comment or title line after an error, the next line after a full table; 0
// for none.
static int ResumeLine(FILE *file, int result)
{
    if (result == 1)
        return NextTopLine(file, ResumeAfter());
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
    RestartLineScan();
    memset(&launcherTable, 0, sizeof launcherTable);
    memset(windowTitle, 0, sizeof windowTitle);
    StartTracking();
    ClearAccentCuts();

    int result = readFile(Observe);
    EndRun();
    checkResult.result = result;
    memcpy(&panelTable, &launcherTable, sizeof panelTable);
    memcpy(panelTitle, windowTitle, sizeof panelTitle);

    FILE *file = configPath[0] ? OpenConfigFile(configPath) : nullptr;
    bool utf16 = false;
    if (file) {
        EncodingFacts encoding = SniffEncoding(file);
        // In a UTF-16 file every other byte is a NUL: nothing the reading
        // says of its lines would help, but that it is UTF-16.
        utf16 = encoding.encoding == ENCODING_UTF16LE || encoding.encoding == ENCODING_UTF16BE;
        if (utf16)
            ClearFindings();
        else
            ReadOn(file, result);
        checkResult.fileLines = CheckWholeFile(file);
        ReportEncoding(&encoding);
        fclose(file);
    }
    memcpy(&launcherTable, &panelTable, sizeof launcherTable);
    memcpy(windowTitle, panelTitle, sizeof windowTitle);
    if (!utf16)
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

int CheckConfigurationAs(const char *path, const char *folder, const CheckOptions *options)
{
    CopyText(filePath, path);
    CopyText(moduleDir, folder);
    return RunCheck(options, ReadNamedFile, NamedPathWhole);
}

int CheckConfigurationFile(const char *path, const CheckOptions *options)
{
    // Relative paths in the file are taken from its folder: the path up to its
    // last separator, a root or a drive's root itself, or the current folder.
    char folder[MODULE_DIR_SIZE];
    CopyText(folder, path);
    char *name = folder + (FileNameOf(folder) - folder);
    if (name == folder)
        CopyText(folder, ".");
    else if (name - 1 == folder || name[-2] == ':')
        *name = '\0';
    else
        name[-1] = '\0';
    return CheckConfigurationAs(path, folder, options);
}
