// GitHub Actions annotations: one workflow command per finding, and one for
// the panel's error, as
//   ::error file=stores/till.cfg,line=6,title=lanterra-check panel-error::Comment line expected (...)
// ::error for the severity error, ::warning for warning, ::notice for note.
#include "report.h"

static const char *const COMMANDS[LEVEL_COUNT] = {"notice", "warning", "error"};

// text in a command's data: '%', CR and LF encoded. In a property (the file,
// the title) also ':' and ','. The file's backslashes become slashes, as the
// repository names it.
static void WriteEncoded(FILE *stream, const char *text, bool property)
{
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; p++) {
        if (*p == '%' || *p == '\r' || *p == '\n' || (property && (*p == ':' || *p == ',')))
            fprintf(stream, "%%%02X", *p);
        else if (property && *p == '\\')
            fputc('/', stream);
        else if (*p < 0x20 || *p > 0x7E)
            fprintf(stream, "\\x%02x", *p);
        else
            fputc(*p, stream);
    }
}

static void WriteCommand(FILE *stream, const CheckReport *report, FindingKind kind, int line, const char *text)
{
    fprintf(stream, "::%s file=", COMMANDS[FindingSeverityOf(kind)]);
    WriteEncoded(stream, report->configPath, true);
    if (line > 0)
        fprintf(stream, ",line=%d", line);
    fputs(",title=", stream);
    WriteEncoded(stream, "lanterra-check ", true);
    WriteEncoded(stream, FindingId(kind), true);
    fputs("::", stream);
    WriteEncoded(stream, text, false);
    fputc('\n', stream);
}

void WriteAnnotations(FILE *stream, const CheckReport *report)
{
    const CheckResult *result = report->result;
    if (result->messageShown) {
        char text[FINDING_TEXT_SIZE];
        DescribePanelMessage(result->caption, result->text, text, sizeof text);
        WriteCommand(stream, report, FINDING_PANEL_ERROR, result->errorLine, text);
    }
    for (int i = 0; i < FindingCount(); i++) {
        const Finding *finding = FindingAt(i);
        WriteCommand(stream, report, finding->kind, finding->line, finding->text);
    }
}
