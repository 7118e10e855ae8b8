// The allowed apps of a multi-app kiosk (Assigned Access) for a checked
// configuration: one App element for the panel, started at logon, and one for
// every program its buttons start (kiosk_apps.h), each once, for the
// AllowedApps list of the kiosk's XML. What cannot be listed is said in a
// comment in its place.
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "findings.h"
#include "kiosk_apps.h"
#include "line_shape.h"
#include "report.h"
#include "text.h"
#include "text_quote.h"

enum { LISTED_MAX = 2 * MAX_ENTRIES + 1, COMMENT_SIZE = 1200, COMMENT_WIDTH = 96, QUOTED_SIZE = 400 };

// Warnings on an application line that the shell cannot start as written.
static const FindingKind CANNOT_START[] = {
    FINDING_APPLICATION_LINE_EMPTY,     FINDING_APPLICATION_LINE_COMMENT, FINDING_APPLICATION_IS_ICON_NAME,
    FINDING_APPLICATION_WIDTH_MISPLACED, FINDING_APPLICATION_OPTIONS,     FINDING_APPLICATION_TRAILING_BLANK,
    FINDING_APPLICATION_QUOTES,         FINDING_APPLICATION_VARIABLE};

// Programs that run the commands they are given.
static const char *const INTERPRETERS[] = {"CMD.EXE", "POWERSHELL.EXE", "PWSH.EXE"};

struct KioskList {
    FILE *stream;
    char listed[LISTED_MAX][KIOSK_PATH_SIZE];
    int listedCount;
    bool twinSaid;
};

static KioskList list;

// A comment, its text as printf formats it; "--" may not stand in one.
static void Comment(const char *format, ...) __attribute__((format(printf, 1, 2)));
static void Comment(const char *format, ...)
{
    char text[COMMENT_SIZE];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // Broken at blanks into lines of up to COMMENT_WIDTH columns.
    fputs("<!--", list.stream);
    int column = 4;
    for (const char *word = text; *word;) {
        size_t length = strcspn(word, " ");
        if (column > 5 && column + 1 + static_cast<int>(length) > COMMENT_WIDTH) {
            fputs("\n    ", list.stream);
            column = 4;
        }
        fputc(' ', list.stream);
        for (const char *p = word; p < word + length; p++) {
            fputc(*p, list.stream);
            if (*p == '-' && p[1] == '-')
                fputc(' ', list.stream);
        }
        column += 1 + static_cast<int>(length);
        word += length;
        word += strspn(word, " ");
    }
    fputs(" -->\n", list.stream);
}

// An App element for path, unless it is listed already.
static void App(const char *path, bool autoLaunch)
{
    for (int i = 0; i < list.listedCount; i++) {
        if (EqualNoCase(list.listed[i], path))
            return;
    }
    if (list.listedCount < LISTED_MAX)
        CopyText(list.listed[list.listedCount++], path);
    fputs("<App DesktopAppPath=\"", list.stream);
    for (const char *p = path; *p; p++) {
        switch (*p) {
        case '&': fputs("&amp;", list.stream); break;
        case '<': fputs("&lt;", list.stream); break;
        case '>': fputs("&gt;", list.stream); break;
        case '"': fputs("&quot;", list.stream); break;
        default: fputc(*p, list.stream); break;
        }
    }
    fputs(autoLaunch ? "\" rs5:AutoLaunch=\"true\"/>\n" : "\"/>\n", list.stream);
}

// The line of a warning that the shell cannot start the application of
// applicationLine as written; 0 for none.
static int CannotStartLine(int applicationLine)
{
    for (int i = 0; i < FindingCount(); i++) {
        const Finding *finding = FindingAt(i);
        for (FindingKind kind : CANNOT_START) {
            if (!finding->afterError && finding->line == applicationLine && finding->kind == kind)
                return finding->line;
        }
    }
    return 0;
}

// The program and, where the 32-bit panel is redirected, its 64-bit twin.
static void Program(const KioskProgram *program)
{
    if (program->twin[0] && !list.twinSaid) {
        Comment("The 32-bit panel starts the programs of System32, and regedit.exe, from SysWOW64; the path as "
                "written, after each, is the 64-bit program that some of them hand over to");
        list.twinSaid = true;
    }
    App(program->path, false);
    if (program->twin[0])
        App(program->twin, false);
}

// What the kiosk needs for one button, and why, where it is not plain.
static void Entry(const LauncherEntry *entry, const char *button, const char *panel, bool wow64)
{
    char quoted[QUOTED_SIZE], parameters[QUOTED_SIZE];
    QuoteText(entry->appPath, quoted, sizeof quoted);
    KioskProgram program;
    ResolveKioskProgram(entry->appPath, panel, moduleDir, wow64, &program);
    // What a document or a link is opened as: ".TXT files", "HTTPS: links".
    char opened[KIOSK_TYPE_SIZE + 10];
    snprintf(opened, sizeof opened, IsUrl(entry->appPath) ? "%s: links" : "%s files", program.type);
    switch (program.verdict) {
    case KIOSK_PROGRAM:
        for (const char *interpreter : INTERPRETERS) {
            if (entry->parameters[0] && EqualNoCase(FileNameOf(program.path), interpreter))
                Comment("%s: %s runs \"%s\": list the programs those commands start as well", button,
                        interpreter, QuoteText(entry->parameters, parameters, sizeof parameters));
        }
        break;
    case KIOSK_BATCH:
        Comment("%s: \"%s\" is a batch file, which runs in cmd.exe: list the programs it starts as well", button,
                quoted);
        break;
    case KIOSK_DOCUMENT:
    case KIOSK_LINK:
        Comment("%s: \"%s\" opens in the program this PC has for %s; list the kiosk's own if it differs", button,
                quoted, opened);
        break;
    case KIOSK_FOLDER:
        Comment("%s: \"%s\" is a folder, which opens in File Explorer", button, quoted);
        break;
    case KIOSK_BARE_NAME:
        Comment("%s: nothing listed: \"%s\" is a bare name that this system cannot resolve (lanterra-check.exe "
                "looks it up on Windows as the shell does); write its full path", button, quoted);
        return;
    case KIOSK_NOT_FOUND:
        Comment("%s: nothing listed: the shell finds no \"%s\" on this PC's search path or under App Paths",
                button, quoted);
        return;
    case KIOSK_NO_OPENER:
        if (program.askedSystem)
            Comment("%s: nothing listed: this PC has no program for %s: list the program or app that opens them "
                    "on the kiosk", button, opened);
        else
            Comment("%s: nothing listed: \"%s\" opens in the program registered for %s, which this system cannot "
                    "tell (lanterra-check.exe on Windows names it): list the one the kiosk has", button, quoted,
                    opened);
        return;
    case KIOSK_NO_SYSNATIVE:
        Comment("%s: nothing listed: 32-bit Windows has no Sysnative folder, so the button cannot start \"%s\"",
                button, quoted);
        return;
    }
    Program(&program);
}

void WriteKioskApps(FILE *stream, const CheckReport *report, const char *panelPath)
{
    memset(&list, 0, sizeof list);
    list.stream = stream;
    const CheckResult *result = report->result;
    const LauncherTable *table = report->table;
    bool wow64 = report->options->wow64;
    char panel[KIOSK_PATH_SIZE];
    if (panelPath)
        CopyText(panel, panelPath);
    else
        InstalledPanelPath(wow64, panel, sizeof panel);
    fputs("<!-- Lanterra panel and programs: begin -->\n", stream);
    App(panel, true);
    if (result->messageShown)
        Comment("the panel reports an error (\"%s\") and shows only the buttons before it: only those are listed",
                result->caption);
    if (!wow64 && result->hiddenOn32Bit)
        Comment("%d entr%s marked 64BIT left out: 32-bit Windows does not show %s", result->hiddenOn32Bit,
                result->hiddenOn32Bit == 1 ? "y" : "ies", result->hiddenOn32Bit == 1 ? "it" : "them");
    for (int i = 0; i < table->entryCount; i++) {
        char button[60];
        snprintf(button, sizeof button, "button %d (line %d)", i + 1, result->entryLines[i]);
        char quoted[QUOTED_SIZE];
        if (int line = CannotStartLine(result->applicationLines[i]))
            Comment("%s: nothing listed: the shell cannot start \"%s\" as written (see the warning on line %d)",
                    button, QuoteText(table->entries[i].appPath, quoted, sizeof quoted), line);
        else
            Entry(&table->entries[i], button, panel, wow64);
    }
    fputs("<!-- Lanterra panel and programs: end -->\n", stream);
}
