// lanterra-check: runs the panel's own configuration reader on each file or
// folder it is given and reports what the panel would be given, in the
// panel's words, with the findings of the check (check.h) in the form asked
// for. See USAGE (check_args.cpp); `--help` prints it. Exit status: the worst
// of the files' (CheckStatus in check.h), 2 for a usage error.
#include <stdio.h>

#include "check_args.h"
#include "check_system.h"
#include "check_targets.h"
#include "launcher_table.h"
#include "platform.h"
#include "report.h"
#include "version.h"

// The forms of report, by ReportFormat: main only picks one.
static const ReportForm FORMS[FORMAT_COUNT] = {
    {nullptr, WriteTextReport, WriteTextTally, false},
    {nullptr, WriteJsonReport, nullptr, true},
    {BeginSarifLog, WriteSarifResults, EndSarifLog, true},
    {nullptr, WriteAnnotations, nullptr, true},
};

// --kiosk-apps: the kiosk's allowed apps in place of a report, for the
// installed panel it names (null: where the MSI installs it).
static const char *kioskPanel;
static void WriteKiosk(FILE *stream, const CheckReport *report)
{
    WriteKioskApps(stream, report, kioskPanel);
}
static const ReportForm KIOSK_FORM = {nullptr, WriteKiosk, nullptr, false};

static int UsageError(const char *problem)
{
    if (problem[0])
        fprintf(stderr, "lanterra-check: %s\n", problem);
    fputs(USAGE, stderr);
    return CHECK_USAGE_ERROR;
}

int main(int argc, char **argv)
{
    static CheckArguments arguments;
    ParseArguments(argc, argv, &arguments);
    if (arguments.help) {
        fputs(USAGE, stdout);
        return 0;
    }
    if (arguments.version) {
        printf("lanterra-check %s\n", VERSION_DOTTED_TEXT);
        return 0;
    }
    if (arguments.usageError)
        return UsageError(arguments.problem);
    // A double-click: the checker's own folder, and a window that stays open.
    static char ownFolder[MODULE_DIR_SIZE];
    bool doubleClick = argc == 1 && StartedByDoubleClick();
    if (doubleClick) {
        ReadModuleDirectory(ownFolder, sizeof ownFolder);
        arguments.targets[arguments.targetCount++] = ownFolder;
    }
    if (arguments.targetCount == 0)
        return UsageError(argc > 1 ? "no folder or file given" : "");
    static const char *targets[MAX_EXPANDED];
    char problem[USAGE_PROBLEM_SIZE];
    int count = ExpandTargets(arguments.targets, arguments.targetCount, targets, MAX_EXPANDED, problem,
                              sizeof problem);
    if (count < 0)
        return UsageError(problem);
    if (arguments.kioskApps && count != 1)
        return UsageError("--kiosk-apps lists the programs of one configuration: give one folder or file");

    const char *windowsNote = "";
    CheckOptions options = OptionsOf(&arguments, &windowsNote);
    kioskPanel = arguments.kioskPanel;
    const ReportForm *form =
        arguments.kioskApps ? &KIOSK_FORM : &FORMS[arguments.format < 0 ? FORMAT_TEXT : arguments.format];
    // The readable report has the system's line ends; the other forms have
    // the same bytes on every platform.
    if (form->binary)
        UseBinaryOutput(stdout);
    if (form->begin)
        form->begin(stdout);
    CheckTally tally = {count, 0, 0, arguments.failLevel, CHECK_PASSED};
    for (int i = 0; i < count; i++) {
        CheckTarget(targets[i], &options);
        int status = CheckStatusOf(arguments.failLevel);
        tally.panelErrors += status == CHECK_PANEL_ERROR;
        tally.failed += status == CHECK_FINDINGS;
        tally.status = WorseStatus(tally.status, status);
        CheckReport report = {&options, windowsNote, &checkResult, &launcherTable, windowTitle, configPath,
                              arguments.failLevel, status, i};
        form->write(stdout, &report);
    }
    if (form->end)
        form->end(stdout, &tally);
    if (doubleClick) {
        printf("\nPress Enter to close this window.\n");
        fflush(stdout);
        getchar();
    }
    fflush(stdout);
    return tally.status;
}
