/*
 * Keeps one run's findings in fixed static storage that ClearFindings resets before a new file is
 * checked. AddFinding stamps each finding with the current after-error flag and counts its
 * severity even when the table is full. SortFindings orders them before FindingCount and FindingAt
 * are read. Kind lookups answer empty text, or a note, for an unknown kind, and paths that could
 * not be examined gather into one sentence.
 */
#include "findings.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "text.h"
#include "text_quote.h"

// One row per finding kind; KIND_ROWS[kind] is read by the kind's value, so row i must describe
// kind i.
struct KindRow {
    const char *id;
    FindingSeverity severity;
    const char *description;
    const char *help;
};

#define LANTERRA_FINDING_ROW(name, id, severity, description, help) {id, LEVEL_##severity, description, help},
static const KindRow KIND_ROWS[] = {LANTERRA_FINDING_KINDS(LANTERRA_FINDING_ROW)};
#undef LANTERRA_FINDING_ROW

// Indexed by severity, so the order must match the levels; SeverityNamed compares against these
// exactly, case included.
static const char *const SEVERITY_NAMES[LEVEL_COUNT] = {"note", "warning", "error"};

static Finding findings[FINDING_MAX];
static int findingCount;
static int findingsLost;
static int severityCounts[LEVEL_COUNT];
static bool addingAfterError;
static char notExamined[NOT_EXAMINED_SIZE];
static int notExaminedCount;

static bool KnownKind(FindingKind kind)
{
    return kind >= 0 && kind < FINDING_KIND_COUNT;
}

const char *FindingId(FindingKind kind) { return KnownKind(kind) ? KIND_ROWS[kind].id : ""; }
FindingSeverity FindingSeverityOf(FindingKind kind)
{
    return KnownKind(kind) ? KIND_ROWS[kind].severity : LEVEL_NOTE;
}

const char *FindingDescription(FindingKind kind) { return KnownKind(kind) ? KIND_ROWS[kind].description : ""; }
const char *FindingHelp(FindingKind kind) { return KnownKind(kind) ? KIND_ROWS[kind].help : ""; }

const char *SeverityName(FindingSeverity severity)
{
    return severity >= 0 && severity < LEVEL_COUNT ? SEVERITY_NAMES[severity] : "";
}

bool SeverityNamed(const char *name, FindingSeverity *severity)
{
    for (int s = 0; s < LEVEL_COUNT; s++) {
        if (strcmp(name, SEVERITY_NAMES[s]) == 0) {
            *severity = static_cast<FindingSeverity>(s);
            return true;
        }
    }
    return false;
}

void ClearFindings()
{
    findingCount = 0;
    findingsLost = 0;
    memset(severityCounts, 0, sizeof severityCounts);
    addingAfterError = false;
    notExamined[0] = '\0';
    notExaminedCount = 0;
}

void SetFindingsAfterError(bool afterError)
{
    addingAfterError = afterError;
}

void AddFinding(int line, FindingKind kind, const char *format, ...)
{
    // Counted before the capacity check, so the severity totals include lost findings; an unknown
    // kind counts as a note.
    severityCounts[FindingSeverityOf(kind)]++;
    if (findingCount >= FINDING_MAX) {
        findingsLost++;
        return;
    }
    Finding *finding = &findings[findingCount++];
    finding->line = line;
    finding->kind = kind;
    finding->afterError = addingAfterError;
    va_list args;
    va_start(args, format);
    vsnprintf(finding->text, sizeof finding->text, format, args);
    va_end(args);
}

void SortFindings()
{
    // Stable, so findings of one line keep their adding order; those not after an error sort ahead
    // of those after, then by line.
    std::stable_sort(findings, findings + findingCount, [](const Finding &a, const Finding &b) {
        return a.afterError != b.afterError ? b.afterError : a.line < b.line;
    });
}

int FindingCount() { return findingCount; }
const Finding *FindingAt(int i) { return &findings[i]; }
int FindingsLost() { return findingsLost; }

int CountFindings(FindingSeverity severity)
{
    return severity >= 0 && severity < LEVEL_COUNT ? severityCounts[severity] : 0;
}

int CountFindingsAtLeast(FindingSeverity severity)
{
    int count = 0;
    for (int s = severity; s < LEVEL_COUNT; s++)
        count += CountFindings(static_cast<FindingSeverity>(s));
    return count;
}
const char *NotExamined() { return notExamined; }

void NoteNotExamined(const char *path)
{
    char quoted[FINDING_TEXT_SIZE / 2];
    QuoteText(path, quoted, sizeof quoted);
    // Each path once.
    size_t length = strlen(quoted);
    // A match counts only as a whole entry, preceded by the space of ": " or ", " and followed by
    // a comma or the end, so a path inside a longer noted one is still added.
    for (const char *at = strstr(notExamined, quoted); at; at = strstr(at + 1, quoted)) {
        if (at > notExamined && at[-1] == ' ' && (at[length] == ',' || at[length] == '\0'))
            return;
    }
    if (notExaminedCount++ == 0)
        CopyText(notExamined, "Not examined off Windows (absolute paths, bare names on the search path, the App Paths "
                              "registry): ");
    else
        AppendText(notExamined, ", ");
    AppendText(notExamined, quoted);
}
