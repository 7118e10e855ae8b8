// lanterra-check: runs the panel's own configuration reader on DIR\lanterra.cfg
// and reports what the panel would be given, in the panel's words, with the
// findings of the check (check.h). See USAGE (check_args.cpp); `--help` prints
// it. Exit status: the reader's result (0 read normally, 1 an error was
// reported), 2 for a usage error; findings never change it.
#include <stdio.h>

#include "check_args.h"
#include "check_system.h"
#include "launcher_table.h"
#include "platform.h"
#include "report.h"
#include "version.h"

static int UsageError()
{
    fputs(USAGE, stderr);
    return CHECK_USAGE_ERROR;
}

int main(int argc, char **argv)
{
    CheckArguments arguments = ParseArguments(argc, argv);
    if (arguments.help) {
        fputs(USAGE, stdout);
        return 0;
    }
    if (arguments.version) {
        printf("lanterra-check %s\n", VERSION_DOTTED_TEXT);
        return 0;
    }
    if (arguments.usageError)
        return UsageError();
    // A double-click: the checker's own folder, and a window that stays open.
    static char ownFolder[MODULE_DIR_SIZE];
    bool doubleClick = argc == 1 && StartedByDoubleClick();
    if (doubleClick) {
        ReadModuleDirectory(ownFolder, sizeof ownFolder);
        arguments.target = ownFolder;
    }
    if (!arguments.target || !arguments.target[0] || arguments.cySize == 0)
        return UsageError();

    const char *windowsNote = "";
    CheckOptions options = OptionsOf(&arguments, &windowsNote);
    WorkOutFolder(arguments.target);
    CheckConfigurationIn(arguments.target, &options);

    // The readable report has the system's line ends; the JSON has the same
    // bytes on every platform.
    if (arguments.json)
        UseBinaryOutput(stdout);
    CheckReport report = {&options, windowsNote, &checkResult, &launcherTable, windowTitle, configPath};
    ReportWriter write = arguments.json ? WriteJsonReport : WriteTextReport;
    if (arguments.kioskApps)
        WriteKioskApps(stdout, &report, arguments.kioskPanel);
    else
        write(stdout, &report);
    if (doubleClick) {
        printf("\nPress Enter to close this window.\n");
        fflush(stdout);
        getchar();
    }
    fflush(stdout);
    return checkResult.result;
}
