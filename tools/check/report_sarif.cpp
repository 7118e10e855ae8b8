// The SARIF 2.1.0 log: one run of lanterra-check over every file of the call.
// Its tool lists every kind of finding as a rule (finding_kinds.h), in the
// table's order, so that a rule's index is its kind; each result names its
// rule, its level, its text, the file and the line.
#include <string.h>

#include "line_shape.h"
#include "report.h"
#include "text.h"
#include "version.h"

enum { NAME_SIZE = 64 };

// The maker's address, as the version block names it.
#define TOOL_ADDRESS "https://www.quillarn.example/"

static bool resultWritten;     // a result has been written: the next one follows a comma

// text as a SARIF message's JSON string, ended with a full stop.
static void WriteMessage(FILE *stream, const char *text)
{
    fputs("{\"text\": ", stream);
    char ended[FINDING_TEXT_SIZE + 2];
    CopyText(ended, text);
    size_t length = strlen(ended);
    if (length > 0 && !strchr(".?!", ended[length - 1]))
        AppendText(ended, ".");
    WriteJsonString(stream, ended);
    fputs("}", stream);
}

// A rule's name: its identifier in capitalised words ("icon-not-a-group" is
// IconNotAGroup).
static void RuleName(const char *id, char *name, size_t size)
{
    size_t length = 0;
    bool upper = true;
    for (const char *p = id; *p && length + 1 < size; p++) {
        if (*p == '-') {
            upper = true;
            continue;
        }
        name[length++] = upper ? UpperAscii(*p) : *p;
        upper = false;
    }
    name[length] = '\0';
}

void BeginSarifLog(FILE *stream)
{
    resultWritten = false;
    fputs("{\"$schema\": \"https://json.schemastore.org/sarif-2.1.0.json\", \"version\": \"2.1.0\", \"runs\": [{"
          "\"tool\": {\"driver\": {\"name\": \"lanterra-check\", \"version\": \"" VERSION_DOTTED_TEXT "\", "
          "\"semanticVersion\": \"" VERSION_DOTTED_TEXT "\", \"informationUri\": \"" TOOL_ADDRESS "\", "
          "\"rules\": [",
          stream);
    for (int k = 0; k < FINDING_KIND_COUNT; k++) {
        FindingKind kind = static_cast<FindingKind>(k);
        char name[NAME_SIZE];
        RuleName(FindingId(kind), name, sizeof name);
        fputs(k ? ",\n{\"id\": " : "\n{\"id\": ", stream);
        WriteJsonString(stream, FindingId(kind));
        fputs(", \"name\": ", stream);
        WriteJsonString(stream, name);
        fputs(", \"shortDescription\": ", stream);
        WriteMessage(stream, FindingDescription(kind));
        fputs(", \"fullDescription\": ", stream);
        WriteMessage(stream, FindingHelp(kind));
        fputs(", \"help\": ", stream);
        WriteMessage(stream, FindingHelp(kind));
        fprintf(stream, ", \"defaultConfiguration\": {\"level\": \"%s\"}}", SeverityName(FindingSeverityOf(kind)));
    }
    fputs("]}}, \"columnKind\": \"utf16CodeUnits\", \"results\": [", stream);
}

// The file as a URI: a relative path with slashes, an absolute one as a file:
// URI; every byte outside the unreserved characters and '/' percent-encoded.
static void WriteUri(FILE *stream, const char *path)
{
    bool drive = StartsWithDrive(path);
    fputc('"', stream);
    if (drive)
        fputs("file:///", stream);
    else if (path[0] == '/' || path[0] == '\\')
        fputs("file://", stream);
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(path); *p; p++) {
        if (*p == '\\' || *p == '/')
            fputc('/', stream);
        else if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9') ||
                 strchr("-._~", *p) || (drive && p == reinterpret_cast<const unsigned char *>(path) + 1))
            fputc(*p, stream);
        else
            fprintf(stream, "%%%02X", *p);
    }
    fputc('"', stream);
}

static void WriteResult(FILE *stream, const CheckReport *report, FindingKind kind, int line, const char *text,
                        bool afterError)
{
    fputs(resultWritten ? ",\n{\"ruleId\": " : "\n{\"ruleId\": ", stream);
    resultWritten = true;
    WriteJsonString(stream, FindingId(kind));
    fprintf(stream, ", \"ruleIndex\": %d, \"level\": \"%s\", \"message\": ", static_cast<int>(kind),
            SeverityName(FindingSeverityOf(kind)));
    WriteMessage(stream, text);
    fputs(", \"locations\": [{\"physicalLocation\": {\"artifactLocation\": {\"uri\": ", stream);
    WriteUri(stream, report->configPath);
    fputs("}", stream);
    // A finding about the file as a whole (there is none to read) stands on its first line.
    fprintf(stream, ", \"region\": {\"startLine\": %d}", line > 0 ? line : 1);
    fprintf(stream, "}}], \"properties\": {\"afterError\": %s}}", afterError ? "true" : "false");
}

void WriteSarifResults(FILE *stream, const CheckReport *report)
{
    const CheckResult *result = report->result;
    if (result->messageShown) {
        char text[FINDING_TEXT_SIZE];
        DescribePanelMessage(result->caption, result->text, text, sizeof text);
        WriteResult(stream, report, FINDING_PANEL_ERROR, result->errorLine, text, false);
    }
    for (int i = 0; i < FindingCount(); i++) {
        const Finding *finding = FindingAt(i);
        WriteResult(stream, report, finding->kind, finding->line, finding->text, finding->afterError);
    }
}

void EndSarifLog(FILE *stream, const CheckTally *tally)
{
    fprintf(stream, "], \"invocations\": [{\"executionSuccessful\": true, \"exitCode\": %d}]}]}\n", tally->status);
}
