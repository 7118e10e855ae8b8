// lanterra-check's reports: the outcome of a check (check.h, findings.h) as a
// readable text, as JSON or as a kiosk's allowed apps, written to a stream the
// caller gives (stdout in the program, a memory stream in the editor). Another
// form is one more writer.
#ifndef LANTERRA_CHECK_REPORT_H
#define LANTERRA_CHECK_REPORT_H

#include <stdio.h>

#include "check.h"

// What a report is about: a check that has run, and how it was asked.
struct CheckReport {
    const CheckOptions *options;
    const char *windowsNote;        // how the WOW64 answer came about: " (--no-wow64)"
    const CheckResult *result;
    const LauncherTable *table;     // the panel's reading
    const char *windowTitle;
    const char *configPath;
};

typedef void (*ReportWriter)(FILE *stream, const CheckReport *report);

// The readable report: the buttons with their lines, the panel's message, the
// layout and one line per finding. Bytes outside printable ASCII as \xHH.
void WriteTextReport(FILE *stream, const CheckReport *report);

// The same as one JSON object and a line end, its strings as WriteJsonString
// writes them.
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

#endif
