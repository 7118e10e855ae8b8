// What a check finds, as data: each finding has the file line it is about, its
// kind (finding_kinds.h: its identifier and severity), its text in a deployer's words, and whether it
// follows the panel's first error (and so shows only once that is fixed).
// The report writers (report.h) read them; the checks only add them.
#ifndef LANTERRA_CHECK_FINDINGS_H
#define LANTERRA_CHECK_FINDINGS_H

#include "finding_kinds.h"

enum { FINDING_MAX = 400, FINDING_TEXT_SIZE = 600, NOT_EXAMINED_SIZE = 600 };

// The level at which --strict refuses a file (lanterra-check and
// lanterra-update): the findings a deployment should not pass.
constexpr FindingSeverity STRICT_LEVEL = LEVEL_WARNING;

struct Finding {
    int line;
    FindingKind kind;
    bool afterError;
    char text[FINDING_TEXT_SIZE];
};

// Forgets every finding and every note of what was not examined.
void ClearFindings();

// Whether the findings added from now on follow the panel's first error.
void SetFindingsAfterError(bool afterError);

// Adds a finding of kind about line, its text formatted as printf does (cut to
// FINDING_TEXT_SIZE - 1 bytes). Beyond FINDING_MAX findings, only counts it.
void AddFinding(int line, FindingKind kind, const char *format, ...) __attribute__((format(printf, 3, 4)));

// Puts the findings in line order, those before the first error first; the
// findings of one line keep the order they were added in.
void SortFindings();

int FindingCount();
const Finding *FindingAt(int i);

// Findings beyond FINDING_MAX: counted, not kept.
int FindingsLost();

// The findings of one severity, and of that severity or worse; those beyond
// FINDING_MAX count too.
int CountFindings(FindingSeverity severity);
int CountFindingsAtLeast(FindingSeverity severity);

// Notes a path that this platform cannot examine (once each), for the line
// "Not examined off Windows (...): A, B".
void NoteNotExamined(const char *path);

// That line, or empty when everything could be examined.
const char *NotExamined();

#endif
