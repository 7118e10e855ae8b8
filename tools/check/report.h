// lanterra-check's reports: the outcome of a check (check.h, findings.h) as a
// readable text, as JSON, as a SARIF log, as GitHub annotations or as a
// kiosk's allowed apps, written to a stream the caller gives (stdout in the
// program, a memory stream in the editor). Each form is a writer of its own
// (report_*.cpp); another form is one more writer.
#ifndef LANTERRA_CHECK_REPORT_H
#define LANTERRA_CHECK_REPORT_H

#include <stdio.h>

#include "check.h"
#include "findings.h"

// What a report is about: a check that has run, and how it was asked.
struct CheckReport {
    const CheckOptions *options;
    const char *windowsNote;        // how the WOW64 answer came about: " (--no-wow64)"
    const CheckResult *result;
    const LauncherTable *table;     // the panel's reading
    const char *windowTitle;
    const char *configPath;
    int failLevel;                  // the FindingSeverity that fails the file; LEVEL_COUNT for none
    int status;                     // the file's exit status (check_args.h)
    int fileIndex;                  // the file's place among those of one call, from 0
};

// What a call checked, for the forms that end with it.
struct CheckTally {
    int files;
    int panelErrors;                // files in which the panel reports an error
    int failed;                     // files with findings at or above the level asked for
    int failLevel;
    int status;                     // the call's exit status: the worst of the files'
};

typedef void (*ReportWriter)(FILE *stream, const CheckReport *report);

// A form of report: what comes before the first file, each file, what comes
// after the last (null: nothing), and whether its bytes are the same on every
// platform (no CR LF line ends on Windows).
struct ReportForm {
    void (*begin)(FILE *stream);
    ReportWriter write;
    void (*end)(FILE *stream, const CheckTally *tally);
    bool binary;
};

// The readable report: the buttons with their lines, the panel's message, the
// layout and one line per finding with its severity and identifier. Bytes
// outside printable ASCII as \xHH. Files after the first follow a blank line.
void WriteTextReport(FILE *stream, const CheckReport *report);

// With several files: one line that counts them and gives the exit status.
void WriteTextTally(FILE *stream, const CheckTally *tally);

// The same as one JSON object and a line end, its strings as WriteJsonString
// writes them: one line per file.
void WriteJsonReport(FILE *stream, const CheckReport *report);

// The AllowedApps entries of a multi-app kiosk (Assigned Access) for the
// panel at panelPath (null: where the MSI installs it on the kind of Windows
// checked), started at logon, and for every program its buttons start, each
// once; what cannot be listed is said in a comment in its place. An XML
// fragment between two comments that mark its beginning and its end.
void WriteKioskApps(FILE *stream, const CheckReport *report, const char *panelPath);

// text as a JSON string: quote and backslash escaped, every byte outside 0x20
// to 0x7E as \u00XX.
void WriteJsonString(FILE *stream, const char *text);

// A SARIF 2.1.0 log of every file of the call: the tool with one rule per kind
// of finding (finding_kinds.h), then a result for the panel's error and for
// each finding, with the file and its line.
void BeginSarifLog(FILE *stream);
void WriteSarifResults(FILE *stream, const CheckReport *report);
void EndSarifLog(FILE *stream, const CheckTally *tally);

// GitHub Actions workflow commands, one line each: ::error, ::warning or
// ::notice with the file, the line and the finding's identifier as title.
void WriteAnnotations(FILE *stream, const CheckReport *report);

#endif
