// Paths and files: the run folder of a scenario, the configuration written
// into it, and the texts the driver reads back.
#include "harness.h"

// Sources that PrepareRunFolder copies into every run folder, and the root under which each
// scenario's run folder is made.
char korvaneSource[MAX_PATH];
char recorderSource[MAX_PATH];
char runsRoot[MAX_PATH];
char fixturesDir[MAX_PATH];

// The current scenario's folder, set by PrepareRunFolder. runDirUpper is the ASCII upper-case copy
// that %U expands to, runExe is the panel copied into the folder, and workDir is its work
// subfolder.
char runDir[RUN_PATH_SIZE];
char runDirUpper[RUN_PATH_SIZE];
char runExe[RUN_PATH_SIZE];
char workDir[RUN_PATH_SIZE];

void ToWindowsPath(char *out, size_t size, const char *in)
{
    snprintf(out, size, "%s%s", in[0] == '/' ? "Z:" : "", in);
    for (char *p = out; *p; p++)
        if (*p == '/') *p = '\\';
    size_t length = strlen(out);
    if (length > 3 && out[length - 1] == '\\') out[length - 1] = '\0';
}

static void UpperAscii(char *text)
{
    for (; *text; text++)
        if (*text >= 'a' && *text <= 'z') *text = (char)(*text - 'a' + 'A');
}

// Replaces %D with runDir and %U with runDirUpper and copies every other byte, a lone '%'
// included. The output is cut at size - 1 bytes and ends with a NUL. With runDir C:\runs\soak,
// "%D\recorder.exe" becomes C:\runs\soak\recorder.exe.
void Expand(char *out, size_t size, const char *pattern)
{
    size_t n = 0;
    for (const char *p = pattern; *p && n + 1 < size; p++) {
        const char *insert = NULL;
        if (p[0] == '%' && p[1] == 'D') insert = runDir;
        if (p[0] == '%' && p[1] == 'U') insert = runDirUpper;
        if (insert) {
            for (const char *q = insert; *q && n + 1 < size; q++) out[n++] = *q;
            p++;
        } else {
            out[n++] = *p;
        }
    }
    out[n] = '\0';
}

bool WriteFileText(const char *path, const char *data, size_t length)
{
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL done = WriteFile(file, data, (DWORD)length, &written, NULL);
    CloseHandle(file);
    return done && written == length;
}

// Shares write access so that a file another process still has open for writing can be read. It
// does one ReadFile of at most size - 1 bytes, so longer files come back cut, and out is an empty
// string on any failure.
bool ReadWholeFile(const char *path, char *out, size_t size)
{
    out[0] = '\0';
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD got = 0;
    BOOL done = ReadFile(file, out, (DWORD)(size - 1), &got, NULL);
    CloseHandle(file);
    out[done ? got : 0] = '\0';
    return done != FALSE;
}

// Expands the pattern, turns each "\n" into "\r\n" and writes the result as lanterra.cfg in
// runDir. The n + 2 bound leaves room for a full pair.
bool WriteConfig(const char *pattern)
{
    static char expanded[65536];
    static char withCrLf[2 * 65536];
    Expand(expanded, sizeof expanded, pattern);
    size_t n = 0;
    for (const char *p = expanded; *p && n + 2 < sizeof withCrLf; p++) {
        if (*p == '\n') withCrLf[n++] = '\r';
        withCrLf[n++] = *p;
    }
    char path[RUN_PATH_SIZE];
    snprintf(path, sizeof path, "%s\\lanterra.cfg", runDir);
    return WriteFileText(path, withCrLf, n);
}

// Builds count entries that each start recorder.exe, captioned "Item 1", "Item 2" and so on, with
// %D left for Expand. The captions point into a static table that the next call overwrites.
void GeneratedConfig(char *out, size_t size, const char *label, int count, const char **captions)
{
    static char names[50][16];
    size_t n = 0;
    out[0] = '\0';
    if (label) n += (size_t)snprintf(out + n, size - n, "WINLABEL \"%s\"\n", label);
    for (int i = 0; i < count && n < size; i++) {
        snprintf(names[i], sizeof names[i], "Item %d", i + 1);
        captions[i] = names[i];
        n += (size_t)snprintf(out + n, size - n, ";\nCOMMAND\n%s\nNO PARAMETERS\n%s\n", "%D\\recorder.exe",
                              names[i]);
    }
}

bool PrepareRunFolder(const char *scenario)
{
    CreateDirectoryA(runsRoot, NULL);
    snprintf(runDir, sizeof runDir, "%s\\%s", runsRoot, scenario);
    if (!ok(strlen(runDir) < 200, "run folder path too long (%u bytes): %s", (unsigned)strlen(runDir), runDir))
        return false;
    CreateDirectoryA(runDir, NULL);
    snprintf(runDirUpper, sizeof runDirUpper, "%s", runDir);
    UpperAscii(runDirUpper);
    static const char *const OLD_FILES[] = {
        "korvane.exe", "recorder.exe", "recorder.log", "lanterra.cfg", "marker.ico", "readme.txt", "Korvane.hlp",
    };
    for (const char *name : OLD_FILES) {
        char path[RUN_PATH_SIZE];
        snprintf(path, sizeof path, "%s\\%s", runDir, name);
        DeleteFileA(path);
    }
    snprintf(workDir, sizeof workDir, "%s\\work", runDir);
    CreateDirectoryA(workDir, NULL);

    snprintf(runExe, sizeof runExe, "%s\\korvane.exe", runDir);
    char target[RUN_PATH_SIZE], source[RUN_PATH_SIZE];
    // The ok call comes before "&& copied", so every later copy is still tried and reported after
    // an earlier one fails.
    bool copied = ok(CopyFileA(korvaneSource, runExe, FALSE) != FALSE, "cannot copy %s to %s", korvaneSource, runExe);
    snprintf(target, sizeof target, "%s\\recorder.exe", runDir);
    copied = ok(CopyFileA(recorderSource, target, FALSE) != FALSE, "cannot copy %s", recorderSource) && copied;
    snprintf(source, sizeof source, "%s\\marker.ico", fixturesDir);
    snprintf(target, sizeof target, "%s\\marker.ico", runDir);
    copied = ok(CopyFileA(source, target, FALSE) != FALSE, "cannot copy %s", source) && copied;
    snprintf(target, sizeof target, "%s\\readme.txt", runDir);
    static const char README[] = "A plain text document: it holds no icon.\r\n";
    copied = ok(WriteFileText(target, README, sizeof README - 1), "cannot write %s", target) && copied;
    return copied;
}
