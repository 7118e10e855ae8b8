// The panel's verdict on a named configuration file, and lanterra-check's
// findings on a file the panel accepts.
#include "verdict.h"

#include <string.h>

#include "check.h"
#include "findings.h"
#include "platform.h"
#include "reader.h"
#include "text.h"

// The observer has no context of its own: one judgement at a time.
static ConfigVerdict *judged;

static void Observe(const ConfigEvent *event)
{
    if (event->eventKind == CONFIG_ERROR) {
        CopyText(judged->caption, event->caption);
        CopyText(judged->message, event->message);
    }
}

// lanterra-check's findings on the file the reader accepted.
static void CheckFindings(const char *path, const char *folder, ConfigVerdict *verdict, FindingSink sink,
                          void *context)
{
    // The reader asks the system's own WOW64 answer (IsWow64) here, as the
    // panel on this PC will.
    CheckOptions options = {IsWow64(), DEFAULT_CY_SIZE, DEFAULT_SCREEN_WIDTH, DEFAULT_SCREEN_HEIGHT};
    if (folder)
        CheckConfigurationAs(path, folder, &options);
    else
        CheckConfigurationFile(path, &options);
    for (int i = 0; i < FindingCount(); i++) {
        const Finding *finding = FindingAt(i);
        FindingSeverity severity = FindingSeverityOf(finding->kind);
        verdict->findings[severity]++;
        sink(context, finding->line, severity, finding->text);
    }
}

int JudgeConfiguration(const char *path, const char *folder, ConfigVerdict *verdict, FindingSink sink,
                       void *context)
{
    memset(verdict, 0, sizeof *verdict);
    memset(&launcherTable, 0, sizeof launcherTable);
    windowTitle[0] = '\0';
    judged = verdict;
    verdict->result = ReadConfigurationFile(path, Observe);
    judged = nullptr;
    verdict->buttons = launcherTable.entryCount;
    CopyText(verdict->title, windowTitle);
    if (verdict->result == 0 && sink)
        CheckFindings(path, folder, verdict, sink, context);
    return verdict->result;
}

void DescribePanelError(const ConfigVerdict *verdict, char *out, size_t size)
{
    DescribePanelMessage(verdict->caption, verdict->message, out, size);
}
