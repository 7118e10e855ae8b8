// The panel's verdict on a named configuration file, and the findings the
// reader itself reports on the way: an entry this Windows does not show, a
// last line that is never read.
#include "verdict.h"

#include <stdio.h>
#include <string.h>

#include "reader.h"
#include "text.h"

enum { HEADER_TO_CAPTION = 4 };

// The observer has no context of its own: one judgement at a time.
static struct {
    ConfigVerdict *verdict;
    FindingSink sink;
    void *context;
} judgement;

static void Report(int line, const char *text)
{
    if (judgement.sink)
        judgement.sink(judgement.context, line, text);
}

static void Observe(const ConfigEvent *event)
{
    if (event->eventKind == CONFIG_ERROR) {
        CopyText(judgement.verdict->caption, event->caption);
        CopyText(judgement.verdict->message, event->message);
    } else if (event->eventKind == CONFIG_ENTRY && !event->kept) {
        Report(event->lineNumber - HEADER_TO_CAPTION,
               "the entry is marked 64BIT, and this 32-bit Windows does not show it");
    } else if (event->eventKind == CONFIG_READ && event->lineKind == LINE_UNREAD && strlen(event->lineText) > 1) {
        Report(event->lineNumber, "the last line has no line end, so the panel never reads it");
    }
}

int JudgeConfiguration(const char *path, ConfigVerdict *verdict, FindingSink sink, void *context)
{
    memset(verdict, 0, sizeof *verdict);
    memset(&launcherTable, 0, sizeof launcherTable);
    windowTitle[0] = '\0';
    judgement.verdict = verdict;
    judgement.sink = sink;
    judgement.context = context;
    verdict->result = ReadConfigurationFile(path, Observe);
    verdict->buttons = launcherTable.entryCount;
    CopyText(verdict->title, windowTitle);
    judgement = {};
    return verdict->result;
}

void DescribePanelError(const ConfigVerdict *verdict, char *out, size_t size)
{
    if (size == 0)
        return;
    snprintf(out, size, "\"%s\": ", verdict->caption);
    size_t length = strlen(out);
    for (const char *p = verdict->message; *p && length + 1 < size; p++) {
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
