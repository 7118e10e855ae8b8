/*
 * Writes one check's outcome as a single JSON object on one line: the window title, each button
 * with its fields and file line, the panel's message or null, the configuration file's state, near
 * misses, findings with identifier and severity, the computed layout, what was not examined, the
 * path, counts per severity and the exit status.
 */
#include "findings.h"
#include "grid_layout.h"
#include "report.h"

// Indexed by result->configFileState, so the names must stay in the order of that enum's values.
static const char *const CONFIG_STATE_NAMES[] = {"opened", "missing", "folder", "unreadable", "pathTooLong"};

void WriteJsonString(FILE *stream, const char *text)
{
    fputc('"', stream);
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; p++) {
        if (*p == '"' || *p == '\\')
            fprintf(stream, "\\%c", *p);
        else if (*p < 0x20 || *p > 0x7E)
            fprintf(stream, "\\u%04x", *p);
        else
            fputc(*p, stream);
    }
    fputc('"', stream);
}

static void WriteEntries(FILE *stream, const CheckReport *report)
{
    const LauncherTable *table = report->table;
    fputs("[", stream);
    for (int i = 0; i < table->entryCount; i++) {
        const LauncherEntry &entry = table->entries[i];
        // Every element but the first is preceded by a comma and a blank.
        fputs(i ? ", {\"iconName\": " : "{\"iconName\": ", stream);
        WriteJsonString(stream, entry.iconName);
        fputs(", \"iconFile\": ", stream);
        WriteJsonString(stream, entry.iconFile);
        fputs(", \"appPath\": ", stream);
        WriteJsonString(stream, entry.appPath);
        fputs(", \"parameters\": ", stream);
        WriteJsonString(stream, entry.parameters);
        fputs(", \"buttonLabel\": ", stream);
        WriteJsonString(stream, entry.buttonLabel);
        // The button is its 1-based place in the table; entryLines runs parallel to entries and
        // gives its file line.
        fprintf(stream, ", \"appType\": %d, \"button\": %d, \"line\": %d}", static_cast<int>(entry.appType), i + 1,
                report->result->entryLines[i]);
    }
    fputs("]", stream);
}

static void WriteFindings(FILE *stream)
{
    fputs("[", stream);
    for (int i = 0; i < FindingCount(); i++) {
        const Finding *finding = FindingAt(i);
        fprintf(stream, i ? ", {\"line\": %d, \"text\": " : "{\"line\": %d, \"text\": ", finding->line);
        WriteJsonString(stream, finding->text);
        fprintf(stream, ", \"afterError\": %s, \"id\": \"%s\", \"severity\": \"%s\"}",
                finding->afterError ? "true" : "false", FindingId(finding->kind),
                SeverityName(FindingSeverityOf(finding->kind)));
    }
    fputs("]", stream);
}

void WriteJsonReport(FILE *stream, const CheckReport *report)
{
    const CheckResult *result = report->result;
    fprintf(stream, "{\"windows\": \"%s\", \"windowTitle\": ", report->options->wow64 ? "64-bit" : "32-bit");
    WriteJsonString(stream, report->windowTitle);
    fprintf(stream, ", \"entryCount\": %d, \"entries\": ", report->table->entryCount);
    WriteEntries(stream, report);
    fprintf(stream, ", \"result\": %d, \"message\": ", result->result);
    // With no message shown the field is written as null rather than left out, so the key is
    // present in every object.
    if (result->messageShown) {
        fputs("{\"caption\": ", stream);
        WriteJsonString(stream, result->caption);
        fputs(", \"text\": ", stream);
        WriteJsonString(stream, result->text);
        fprintf(stream, ", \"line\": %d}", result->errorLine);
    } else {
        fputs("null", stream);
    }
    fprintf(stream, ", \"configFile\": \"%s\"", CONFIG_STATE_NAMES[result->configFileState]);
    fprintf(stream, ", \"hiddenOn32Bit\": %d, \"nearMisses\": [", result->hiddenOn32Bit);
    for (int i = 0; i < result->nearMissCount; i++) {
        fputs(i ? ", " : "", stream);
        WriteJsonString(stream, result->nearMisses[i]);
    }
    fputs("], \"warnings\": ", stream);
    WriteFindings(stream);
    // The layout is computed here from the button count and cySize, not taken from the result.
    PanelLayout layout = ComputeLayout(report->table->entryCount, report->options->cySize);
    fprintf(stream, ", \"layout\": {\"columns\": %d, \"rows\": %d, \"width\": %d, \"height\": %d}", layout.columns,
            layout.rows, layout.windowWidth, layout.windowHeight);
    fputs(", \"notExamined\": ", stream);
    WriteJsonString(stream, NotExamined());
    fputs(", \"path\": ", stream);
    WriteJsonString(stream, report->configPath);
    // Counts per severity come from the findings list; the closing newline keeps one object per
    // line when several files are reported.
    fprintf(stream, ", \"findingCounts\": {\"error\": %d, \"warning\": %d, \"note\": %d}, \"status\": %d}\n",
            CountFindings(LEVEL_ERROR), CountFindings(LEVEL_WARNING), CountFindings(LEVEL_NOTE),
            report->status);
}
