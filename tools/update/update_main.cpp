// lanterra-update: puts a new configuration in place of the panel's
// lanterra.cfg on one PC, for the script that Intune, Configuration Manager
// or Group Policy runs on each. The new file is read with the panel's own
// reader first; a file in which the panel would report an error is refused
// and lanterra.cfg stays as it was, byte for byte. Otherwise the previous
// lanterra.cfg is kept as lanterra.bak and the new one takes its place in
// one rename (file_swap.h), so that a panel starting meanwhile reads the old
// file or the new one, never a part of either. See USAGE; `--help` prints it.
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "file_swap.h"
#include "findings.h"
#include "launcher_table.h"
#include "panel_folder.h"
#include "text.h"
#include "verdict.h"
#include "version.h"

// The exit status, one for each outcome; README.txt and the guide list them.
enum {
    UPDATE_REPLACED = 0,        // lanterra.cfg now holds the new file; the previous one is lanterra.bak
    UPDATE_REFUSED = 1,         // the panel would report an error in the new file; nothing was changed
    UPDATE_USAGE = 2,           // the command line is wrong; nothing was changed
    UPDATE_NO_FOLDER = 3,       // the panel's folder was not found; nothing was changed
    UPDATE_NOT_WRITTEN = 4,     // lanterra.cfg could not be replaced and was left as it was
    UPDATE_UNCHANGED = 5,       // lanterra.cfg already holds exactly the new file; nothing was changed
    UPDATE_STRICT_REFUSED = 6   // --strict: findings at or above warning in the new file; nothing was changed
};

enum { TEXT_SIZE = 1024 };

static const char USAGE[] =
    "usage: lanterra-update [--folder DIR] [--strict] NEW.cfg\n"
    "       lanterra-update --help | /? | --version\n"
    "Puts NEW.cfg in place as the panel's lanterra.cfg, unless the panel would\n"
    "report an error in it. The previous lanterra.cfg is kept as lanterra.bak.\n"
    "  --folder DIR  the panel's folder (the one holding korvane.exe); without it,\n"
    "                this program's own folder when korvane.exe is beside it, else\n"
    "                the folder where the Lanterra MSI is installed\n"
    "  --strict      refuse NEW.cfg also for findings of severity warning or error\n"
    "                (a button that cannot do its job), as lanterra-check --strict\n"
    "Exit status:\n"
    "  0  replaced: lanterra.cfg holds NEW.cfg, the previous file is lanterra.bak\n"
    "  1  refused: the panel would report an error in NEW.cfg (the error is shown);\n"
    "     lanterra.cfg was left as it was\n"
    "  2  usage error\n"
    "  3  the panel's folder was not found\n"
    "  4  lanterra.cfg could not be written; it was left as it was\n"
    "  5  unchanged: lanterra.cfg already holds exactly NEW.cfg\n"
    "  6  refused by --strict: findings of severity warning or error in NEW.cfg\n"
    "     (they are shown); lanterra.cfg was left as it was\n";

static const char *const SOURCE_WORDS[] = {
    "", "as given", "the folder of lanterra-update.exe", "where the Lanterra MSI is installed"};

struct Paths {
    const char *newFile;            // as given on the command line
    bool strict;                    // --strict
    char folder[MODULE_DIR_SIZE];   // the panel's folder
    char config[CONFIG_PATH_SIZE];  // its lanterra.cfg
    char backup[CONFIG_PATH_SIZE];  // lanterra.bak: the previous lanterra.cfg
    char temp[CONFIG_PATH_SIZE];    // lanterra.new: each file is written here before its rename
};

static int UsageError()
{
    fputs(USAGE, stderr);
    return UPDATE_USAGE;
}

// The Windows error's own words, without the line end.
static const char *WindowsWords(DWORD error)
{
    static char words[TEXT_SIZE];
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                  words, sizeof words, nullptr);
    while (length > 0 && (words[length - 1] == '\n' || words[length - 1] == '\r' || words[length - 1] == '.'))
        words[--length] = '\0';
    if (length == 0)
        snprintf(words, sizeof words, "Windows error %lu", static_cast<unsigned long>(error));
    return words;
}

static int NotWritten(const Paths *paths, const char *what)
{
    DWORD error = GetLastError();
    fprintf(stderr, "lanterra-update: could not %s (Windows error %lu: %s); %s was left as it was.\n", what,
            static_cast<unsigned long>(error), WindowsWords(error), paths->config);
    return UPDATE_NOT_WRITTEN;
}

static void PrintFinding(void *context, int line, FindingSeverity severity, const char *text)
{
    printf("lanterra-update: %s: %s line %d: %s\n", SeverityName(severity), static_cast<const char *>(context), line,
           text);
}

// The panel's folder and the paths in it; false when the folder is not there.
static bool FindPaths(const char *given, Paths *paths)
{
    FolderSource source = FindPanelFolder(given, paths->folder, sizeof paths->folder);
    if (source == FOLDER_NOT_FOUND) {
        if (given)
            fprintf(stderr, "lanterra-update: the folder %s holds no korvane.exe.\n", paths->folder);
        else
            fprintf(stderr, "lanterra-update: no panel here: korvane.exe is not beside lanterra-update.exe and "
                            "the Lanterra MSI is not installed; give the panel's folder with --folder.\n");
        return false;
    }
    bool fits = snprintf(paths->config, sizeof paths->config, "%s\\lanterra.cfg", paths->folder) <
                    static_cast<int>(sizeof paths->config) &&
                snprintf(paths->backup, sizeof paths->backup, "%s\\lanterra.bak", paths->folder) <
                    static_cast<int>(sizeof paths->backup) &&
                snprintf(paths->temp, sizeof paths->temp, "%s\\lanterra.new", paths->folder) <
                    static_cast<int>(sizeof paths->temp);
    if (!fits) {
        fprintf(stderr, "lanterra-update: the path of the folder %s is too long for the panel.\n", paths->folder);
        return false;
    }
    printf("lanterra-update: the panel's folder: %s (%s)\n", paths->folder, SOURCE_WORDS[source]);
    return true;
}

// Reads the new file as the panel will; every refusal of a file is decided
// here. Returns 0 to go on, else the exit status of the refusal.
static int Refusal(const Paths *paths)
{
    static ConfigVerdict verdict;
    if (JudgeConfiguration(paths->newFile, paths->folder, &verdict, PrintFinding,
                           const_cast<char *>(paths->newFile)) != 0) {
        char error[TEXT_SIZE];
        DescribePanelError(&verdict, error, sizeof error);
        fprintf(stderr, "lanterra-update: refused %s: it holds an error that the panel would report: %s. "
                        "%s was left as it was.\n", paths->newFile, error, paths->config);
        return UPDATE_REFUSED;
    }
    int strictFindings = 0;
    for (int s = STRICT_LEVEL; s < LEVEL_COUNT; s++)
        strictFindings += verdict.findings[s];
    if (paths->strict && strictFindings > 0) {
        fprintf(stderr, "lanterra-update: refused %s under --strict: %d finding%s of severity %s or error (above). "
                        "%s was left as it was.\n", paths->newFile, strictFindings, strictFindings == 1 ? "" : "s",
                SeverityName(STRICT_LEVEL), paths->config);
        return UPDATE_STRICT_REFUSED;
    }
    return 0;
}

static int Update(Paths *paths)
{
    if (int refusal = Refusal(paths))
        return refusal;
    if (!HoldUpdateLock()) {
        SetLastError(ERROR_TIMEOUT);
        return NotWritten(paths, "wait for another lanterra-update to finish");
    }
    Comparison comparison = CompareFiles(paths->newFile, paths->config);
    if (comparison == FILES_SAME) {
        printf("lanterra-update: %s already holds %s; nothing was changed.\n", paths->config, paths->newFile);
        return UPDATE_UNCHANGED;
    }
    bool hadConfig = GetFileAttributesA(paths->config) != INVALID_FILE_ATTRIBUTES;
    if (hadConfig && !(CopyBeside(paths->config, paths->temp) && PutInPlace(paths->temp, paths->backup)))
        return NotWritten(paths, "keep the previous lanterra.cfg as lanterra.bak");
    if (!CopyBeside(paths->newFile, paths->temp))
        return NotWritten(paths, "copy the new file beside lanterra.cfg");
    // What is put in place is the copy: read it again, in case the new file
    // changed while it was copied.
    static ConfigVerdict copied;
    if (JudgeConfiguration(paths->temp, paths->folder, &copied, nullptr, nullptr) != 0) {
        DeleteFileA(paths->temp);
        fprintf(stderr, "lanterra-update: refused %s: it changed while it was copied, and the panel would report "
                        "an error in the copy. %s was left as it was.\n", paths->newFile, paths->config);
        return UPDATE_REFUSED;
    }
    if (!PutInPlace(paths->temp, paths->config))
        return NotWritten(paths, "replace lanterra.cfg");
    printf("lanterra-update: %s now holds %s: %d button%s, window title \"%s\".\n", paths->config,
           paths->newFile, copied.buttons, copied.buttons == 1 ? "" : "s", copied.title);
    if (hadConfig)
        printf("lanterra-update: the previous lanterra.cfg is kept as %s.\n", paths->backup);
    return UPDATE_REPLACED;
}

int main(int argc, char **argv)
{
    // The lines of a log come in the order they were written, errors among them.
    setvbuf(stdout, nullptr, _IONBF, 0);
    const char *given = nullptr;
    static Paths paths;
    bool optionsEnded = false;
    for (int i = 1; i < argc; i++) {
        const char *arg = argv[i];
        if (!optionsEnded && (strcmp(arg, "--help") == 0 || strcmp(arg, "/?") == 0 || strcmp(arg, "-h") == 0)) {
            fputs(USAGE, stdout);
            return 0;
        }
        if (!optionsEnded && strcmp(arg, "--version") == 0) {
            printf("lanterra-update %s\n", VERSION_DOTTED_TEXT);
            return 0;
        }
        if (!optionsEnded && strcmp(arg, "--folder") == 0 && !given && i + 1 < argc && argv[i + 1][0]) {
            given = argv[++i];
        } else if (!optionsEnded && strcmp(arg, "--strict") == 0 && !paths.strict) {
            paths.strict = true;
        } else if (!optionsEnded && strcmp(arg, "--") == 0) {
            optionsEnded = true;
        } else if (!optionsEnded && arg[0] == '-') {
            return UsageError();
        } else if (!paths.newFile && arg[0]) {
            paths.newFile = arg;
        } else {
            return UsageError();
        }
    }
    if (!paths.newFile)
        return UsageError();
    if (!FindPaths(given, &paths))
        return UPDATE_NO_FOLDER;
    return Update(&paths);
}
