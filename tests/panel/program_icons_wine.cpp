// The program check against the shell itself, under Wine:
//   program_icons_wine FOLDER [FILE...]
// Every program and library (every file that begins with "MZ") of the
// Windows folder and the system folders (under WOW64 the 64-bit one too),
// and each FILE named, goes through the check the panel makes and then to
// ExtractIconExA: a file the check refuses although the shell takes an icon
// from it is a false refusal, and fails the test; so does a file it passes
// where it finds an icon group and the shell takes no icon, or the other way
// round (lanterra-check tells from the check alone whether a program holds
// an icon). The test programs, written
// into FOLDER, must get the verdicts their list gives; the damaged ones are
// never handed to the shell, the sound ones must give their icon. Prints the
// figures of each folder.
#include <windows.h>
#include <shellapi.h>

#include <stdio.h>
#include <string.h>

#include "icon_source.h"
#include "test_programs.h"

struct Figures {
    unsigned tried, refused, withIcon, falseRefusals, disagreements;
};

static int failures;

static bool BeginsAsProgram(const char *path)
{
    FILE *file = fopen(path, "rb");
    char start[2] = {0, 0};
    bool program = file && fread(start, 1, 2, file) == 2 && start[0] == 'M' && start[1] == 'Z';
    if (file)
        fclose(file);
    return program;
}

// The number of large icons the shell takes from the file at index 0.
static UINT ShellIcons(const char *path)
{
    HICON icon = NULL;
    UINT count = ExtractIconExA(path, 0, &icon, NULL, 1);
    if (icon)
        DestroyIcon(icon);
    return count == (UINT)-1 || icon == NULL ? 0 : count;
}

static void TryFile(const char *path, Figures *figures)
{
    figures->tried++;
    IconSourceCheck check = CheckIconSource(path);
    bool passes = IconSourcePasses(&check);
    char words[240] = "";
    if (!passes) {
        figures->refused++;
        DescribeIconSourceFault(&check, words, sizeof words);
        // Said before the shell reads it: should the shell end the process
        // on it, the last line names the file.
        printf("  refused: %s: %s\n", path, words);
        fflush(stdout);
    }
    bool shellIcon = ShellIcons(path) > 0;
    if (shellIcon) {
        printf("  the shell takes an icon from %s\n", path);
        figures->withIcon++;
        if (!passes) {
            figures->falseRefusals++;
            failures++;
            printf("FALSE REFUSAL: the shell takes an icon from %s\n", path);
        }
    }
    if (passes && (IconSourceContentOf(&check) == ICON_SOURCE_ICON) != shellIcon) {
        figures->disagreements++;
        failures++;
        printf("DISAGREEMENT: the check finds %s icon group in %s, the shell %s\n", shellIcon ? "no" : "an", path,
               shellIcon ? "takes an icon" : "takes none");
    }
}

// The programs and libraries of folder; gives how many it tried.
static unsigned TryFolder(const char *folder)
{
    Figures figures = {0, 0, 0, 0, 0};
    char pattern[MAX_PATH];
    snprintf(pattern, sizeof pattern, "%s\\*", folder);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) {
        printf("%s: not found, skipped\n", folder);
        return 0;
    }
    do {
        char path[MAX_PATH];
        snprintf(path, sizeof path, "%s\\%s", folder, found.cFileName);
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && BeginsAsProgram(path))
            TryFile(path, &figures);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    printf("%s: %u programs and libraries tried, %u refused, the shell takes an icon from %u, %u false "
           "refusals, %u disagreements on an icon\n", folder, figures.tried, figures.refused, figures.withIcon,
           figures.falseRefusals, figures.disagreements);
    return figures.tried;
}

// The test programs: the verdicts of their list, and the sound ones' icons.
static void TryTestPrograms(const char *folder)
{
    CreateDirectoryA(folder, NULL);
    static unsigned char data[TEST_PROGRAM_MAX_SIZE];
    unsigned refused = 0;
    for (size_t i = 0; i < TEST_PROGRAM_COUNT; i++) {
        const TestProgram *program = GetTestProgram(i);
        char path[MAX_PATH];
        snprintf(path, sizeof path, "%s\\%s", folder, program->name);
        size_t size = MakeTestProgram(i, data);
        FILE *file = fopen(path, "wb");
        if (!file || fwrite(data, 1, size, file) != size || fclose(file) != 0) {
            printf("FAILED: cannot write %s\n", path);
            failures++;
            continue;
        }
        IconSourceCheck check = CheckIconSource(path);
        char words[240];
        DescribeIconSourceFault(&check, words, sizeof words);
        if (IconSourcePasses(&check) != program->passes || strcmp(words, program->fault) != 0) {
            printf("FAILED: %s (%s): the check says \"%s\", expected \"%s\"\n", program->name, program->what, words,
                   program->fault);
            failures++;
            continue;
        }
        if (!program->passes) {
            refused++;
            continue;
        }
        UINT icons = ShellIcons(path);
        if ((icons > 0) != program->icon) {
            printf("FAILED: %s (%s): the shell takes %u icons\n", program->name, program->what, icons);
            failures++;
        }
    }
    printf("test programs: %u written, %u refused as damaged, the sound ones give the icons expected\n",
           (unsigned)TEST_PROGRAM_COUNT, refused);
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: program_icons_wine FOLDER [FILE...]\n");
        return 2;
    }
    TryTestPrograms(argv[1]);

    char windows[MAX_PATH], system[MAX_PATH], folder[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof windows);
    GetSystemDirectoryA(system, sizeof system);
    unsigned tried = TryFolder(windows) + TryFolder(system);
    snprintf(folder, sizeof folder, "%s\\system", windows);
    tried += TryFolder(folder);
    BOOL wow64 = FALSE;
    if (IsWow64Process(GetCurrentProcess(), &wow64) && wow64) {
        snprintf(folder, sizeof folder, "%s\\Sysnative", windows);
        tried += TryFolder(folder);
    }
    if (tried < 100) {
        printf("FAILED: only %u programs and libraries in the system folders\n", tried);
        failures++;
    }

    Figures own = {0, 0, 0, 0, 0};
    for (int i = 2; i < argc; i++)
        TryFile(argv[i], &own);
    printf("the project's programs: %u tried, %u refused, the shell takes an icon from %u, %u false refusals, "
           "%u disagreements on an icon\n", own.tried, own.refused, own.withIcon, own.falseRefusals,
           own.disagreements);
    if (failures) {
        printf("FAILED: %d failures\n", failures);
        return 1;
    }
    printf("passed\n");
    return 0;
}
