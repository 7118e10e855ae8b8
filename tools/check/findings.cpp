#include "findings.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "text.h"
#include "text_quote.h"

#define LANTERRA_FINDING_ID_ROW(name, id) id,
static const char *const FINDING_IDS[] = {LANTERRA_FINDING_KINDS(LANTERRA_FINDING_ID_ROW)};
#undef LANTERRA_FINDING_ID_ROW

static Finding findings[FINDING_MAX];
static int findingCount;
static int findingsLost;
static bool addingAfterError;
static char notExamined[NOT_EXAMINED_SIZE];
static int notExaminedCount;

const char *FindingId(FindingKind kind)
{
    return kind >= 0 && kind < FINDING_KIND_COUNT ? FINDING_IDS[kind] : "";
}

void ClearFindings()
{
    findingCount = 0;
    findingsLost = 0;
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
    std::stable_sort(findings, findings + findingCount, [](const Finding &a, const Finding &b) {
        return a.afterError != b.afterError ? b.afterError : a.line < b.line;
    });
}

int FindingCount() { return findingCount; }
const Finding *FindingAt(int i) { return &findings[i]; }
int FindingsLost() { return findingsLost; }
const char *NotExamined() { return notExamined; }

void NoteNotExamined(const char *path)
{
    char quoted[FINDING_TEXT_SIZE / 2];
    QuoteText(path, quoted, sizeof quoted);
    // Each path once.
    size_t length = strlen(quoted);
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
