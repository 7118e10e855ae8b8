/*
 * Writes the plain-text report for one checked configuration, and a closing tally across files.
 * WriteTextReport prints the file's facts, then one block per button (WriteEntry), the panel's
 * message (WriteMessage), the file state and result, the findings (WriteFindings) and the exit
 * status (WriteStatus), in that order. Each text taken from the configuration or the panel goes
 * through WriteQuoted, so it prints as printable ASCII or \xHH. WriteTextTally adds a summary line
 * only when two or more files were checked.
 */
#include <string.h>

#include "findings.h"
#include "grid_layout.h"
#include "report.h"
#include "text_quote.h"

// Indexed by result->configFileState, so these words must stay in the same order as those state
// values.
static const char *const CONFIG_STATE_WORDS[] = {
    "opened",
    "missing: there is no file of that name",
    "present but a folder, not a file",
    "present but cannot be opened: another program holds it open without sharing, or it is not readable",
    "not opened: its path is too long for the panel",
};

static void WriteField(FILE *stream, const char *name, const char *text)
{
    // Two blanks, then the name left-justified in 12 columns, so every value starts in the same
    // column, e.g. "  caption      " and then the quoted text.
    fprintf(stream, "  %-12s ", name);
    WriteQuoted(stream, text);
    fputc('\n', stream);
}

static void WriteEntry(FILE *stream, const LauncherEntry &entry, int button, int line)
{
    fprintf(stream, "Button %d (line %d)%s\n", button, line,
            entry.appType == APP_64BIT   ? ": shown on 64-bit Windows only"
            : entry.appType == APP_32BIT ? ": marked 32BIT, shown on 32-bit and 64-bit Windows alike"
                                         : "");
    // Only the exact name EXTRACT takes an icon from a file; any other name, such as "NOTEPAD", is
    // printed as written.
    if (strcmp(entry.iconName, "EXTRACT") != 0) {
        WriteField(stream, "icon", entry.iconName);
    } else if (entry.iconFile[0]) {
        fprintf(stream, "  %-12s EXTRACT from ", "icon");
        WriteQuoted(stream, entry.iconFile);
        fputc('\n', stream);
    } else {
        // EXTRACT with no file after it means the icon is taken from the application itself.
        WriteField(stream, "icon", "EXTRACT from the application");
    }
    WriteField(stream, "application", entry.appPath);
    WriteField(stream, "parameters", entry.parameters[0] ? entry.parameters : "(none)");
    WriteField(stream, "caption", entry.buttonLabel);
}

static void WriteMessage(FILE *stream, const CheckResult *result)
{
    if (!result->messageShown) {
        fputs("Message: none\n", stream);
        return;
    }
    fputs("Message caption: ", stream);
    WriteQuoted(stream, result->caption);
    fputs("\nMessage text:\n  ", stream);
    // The box shows the text's line feeds as line breaks.
    for (const char *p = result->text; *p; p++) {
        // A one-byte string, so each byte is quoted on its own while line feeds stay real line
        // breaks.
        char one[2] = {*p, '\0'};
        // Each line feed starts a new line indented two blanks, except a final one, which gets no
        // indent: "a\nb\n" prints as "  a", then "  b".
        if (*p == '\n')
            fputs(p[1] ? "\n  " : "\n", stream);
        else
            WriteQuoted(stream, one);
    }
    // Each near miss gets its own line, after the message text.
    for (int i = 0; i < result->nearMissCount; i++) {
        fputs("Found instead: ", stream);
        WriteQuoted(stream, result->nearMisses[i]);
        fputs(" (the panel reads only lanterra.cfg; Windows may hide an extension such as .txt)\n", stream);
    }
}

static void WriteFindings(FILE *stream, const CheckReport *report)
{
    const CheckOptions *options = report->options;
    PanelLayout layout = ComputeLayout(report->table->entryCount, options->cySize);
    fprintf(stream, "Grid: %d columns x %d rows\n", layout.columns, layout.rows);
    fprintf(stream, "Window: %d x %d pixels (caption buttons %d pixels high; screen %d x %d, taskbar %d)\n",
            layout.windowWidth, layout.windowHeight, options->cySize, options->screenWidth, options->screenHeight,
            TASKBAR_HEIGHT);
    if (NotExamined()[0]) {
        WriteQuoted(stream, NotExamined());
        fputc('\n', stream);
    }
    // The total adds FindingsLost to the stored count, so it matches the "(N more not shown)" line
    // at the end. A count of 1 drops the plural "s"; 0 and 2 keep it.
    fprintf(stream, "Findings: %d (%d error%s, %d warning%s, %d note%s)\n", FindingCount() + FindingsLost(),
            CountFindings(LEVEL_ERROR), CountFindings(LEVEL_ERROR) == 1 ? "" : "s",
            CountFindings(LEVEL_WARNING), CountFindings(LEVEL_WARNING) == 1 ? "" : "s",
            CountFindings(LEVEL_NOTE), CountFindings(LEVEL_NOTE) == 1 ? "" : "s");
    bool afterError = false;
    for (int i = 0; i < FindingCount(); i++) {
        const Finding *finding = FindingAt(i);
        // The heading is printed once, before the first finding marked afterError; later findings
        // print under it whatever their mark.
        if (finding->afterError && !afterError) {
            fputs("  The panel stops at the first error; these follow once it is fixed:\n", stream);
            afterError = true;
        }
        fprintf(stream, "  line %d: %s: ", finding->line, SeverityName(FindingSeverityOf(finding->kind)));
        WriteQuoted(stream, finding->text);
        fprintf(stream, " [%s]\n", FindingId(finding->kind));
    }
    if (FindingsLost())
        fprintf(stream, "  (%d more not shown)\n", FindingsLost());
}

// What a file's exit status means.
static void WriteStatus(FILE *stream, const CheckReport *report)
{
    // The level name is printed only in the findings branch and the branch for a fail level below
    // LEVEL_COUNT.
    const char *level = SeverityName(static_cast<FindingSeverity>(report->failLevel));
    fprintf(stream, "Status: %d (", report->status);
    // A nonzero panel result means the panel reported an error; zero means it could not read the
    // file.
    if (report->status == CHECK_PANEL_ERROR)
        fputs(report->result->result ? "the panel reports an error" : "the panel cannot read the file", stream);
    else if (report->status == CHECK_FINDINGS)
        fprintf(stream, "findings at or above %s", level);
    else if (report->failLevel < LEVEL_COUNT)
        fprintf(stream, "no error, no finding at or above %s", level);
    else
        fputs("the panel reads the file without an error", stream);
    fputs(")\n", stream);
}

void WriteTextReport(FILE *stream, const CheckReport *report)
{
    const CheckResult *result = report->result;
    const LauncherTable *table = report->table;
    // A blank line separates one file's report from the next; the first file (index 0) gets none.
    if (report->fileIndex > 0)
        fputc('\n', stream);
    fputs("Configuration file: ", stream);
    WriteQuoted(stream, report->configPath);
    fprintf(stream, "\nWindows: %s%s\n", report->options->wow64 ? "64-bit" : "32-bit", report->windowsNote);
    fputs("Window title: ", stream);
    WriteQuoted(stream, report->windowTitle);
    fprintf(stream, "\nEntries: %d\n", table->entryCount);
    fprintf(stream, "Hidden on 32-bit Windows: %d\n", result->hiddenOn32Bit);
    for (int i = 0; i < table->entryCount; i++)
        WriteEntry(stream, table->entries[i], i + 1, result->entryLines[i]);
    WriteMessage(stream, result);
    // An opened file needs no state line.
    if (result->configFileState != CONFIG_OPENED)
        fprintf(stream, "Configuration file is %s\n", CONFIG_STATE_WORDS[result->configFileState]);
    fprintf(stream, "Result: %d\n", result->result);
    WriteFindings(stream, report);
    WriteStatus(stream, report);
}

void WriteTextTally(FILE *stream, const CheckTally *tally)
{
    // A single file gets no tally.
    if (tally->files < 2)
        return;
    fprintf(stream, "\nFiles: %d checked: %d with an error", tally->files, tally->panelErrors);
    // The failed count appears only when a fail level below LEVEL_COUNT is set.
    if (tally->failLevel < LEVEL_COUNT)
        fprintf(stream, ", %d with findings at or above %s", tally->failed,
                SeverityName(static_cast<FindingSeverity>(tally->failLevel)));
    fprintf(stream, "; exit status %d\n", tally->status);
}
