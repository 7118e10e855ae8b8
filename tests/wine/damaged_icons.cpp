// Damaged icon files and programs: the panel never hands them to the shell,
// whose icon reader trusts their directory or resources. Each yields no icon:
// the DEFAULT icon, and for an application the extraction message.
#include "harness.h"

#include "test_programs.h"

struct DamagedIcon {
    const char *what;
    unsigned count, type;       // the header's image count and type
    bool entry;                 // one directory entry follows the header
    unsigned imageBytes;        // what the entry says the image holds
    unsigned imageOffset;       // and where
    unsigned tail;              // bytes of image data after the header and entry
};

static const unsigned ICON_IMAGE_DATA = 1128;    // a 16 x 16, 32-bit image

static const DamagedIcon DAMAGED_ICONS[] = {
    { "directory past the end", 3, 1, true, ICON_IMAGE_DATA, 22, 0 },
    { "image past the end", 1, 1, true, ICON_IMAGE_DATA + 100, 22, ICON_IMAGE_DATA },
    { "count 0", 0, 1, false, 0, 0, ICON_IMAGE_DATA },
    { "wrong type", 1, 2, true, ICON_IMAGE_DATA, 22, ICON_IMAGE_DATA },
    { "6 bytes", 1000, 1, false, 0, 0, 0 },      // 00 00 01 00 E8 03
    // The shell reads an image's header whatever its size: past the end of
    // a file that ends on a page boundary.
    { "image smaller than its header", 1, 1, true, 1, 4095, 4096 - 22 },
};
static const int DAMAGED_ICON_COUNT = sizeof DAMAGED_ICONS / sizeof DAMAGED_ICONS[0];

static bool WriteDamagedIcon(const char *path, const DamagedIcon *icon)
{
    static unsigned char data[4096];
    memset(data, 0, sizeof data);
    size_t n = 0;
    data[2] = (unsigned char)icon->type;
    data[4] = (unsigned char)(icon->count & 0xFF);
    data[5] = (unsigned char)(icon->count >> 8);
    n = 6;
    if (icon->entry) {
        unsigned char *entry = data + n;
        entry[0] = entry[1] = 16;
        entry[4] = 1;
        entry[6] = 32;
        memcpy(entry + 8, &icon->imageBytes, 4);
        memcpy(entry + 12, &icon->imageOffset, 4);
        n += 16;
    }
    n += icon->tail;
    return WriteFileText(path, (const char *)data, n);
}

static void RunDamagedIcons()
{
    // Two entries per file: the file as the EXTRACT file, then as the
    // application; last, a sound icon file as the application.
    static char config[8192];
    static char captions[2 * DAMAGED_ICON_COUNT + 1][32];
    const char *captionList[2 * DAMAGED_ICON_COUNT + 1];
    size_t n = 0;
    int count = 0;
    for (int i = 0; i < DAMAGED_ICON_COUNT; i++) {
        char path[RUN_PATH_SIZE];
        snprintf(path, sizeof path, "%s\\bad%d.ico", runDir, i + 1);
        if (!ok(WriteDamagedIcon(path, &DAMAGED_ICONS[i]), "cannot write %s", path)) return;
        snprintf(captions[count], sizeof captions[count], "File %d", i + 1);
        n += (size_t)snprintf(config + n, sizeof config - n, ";\nEXTRACT %%D\\bad%d.ico\n%%D\\recorder.exe\n"
                              "NO PARAMETERS\n%s\n", i + 1, captions[count]);
        count++;
        snprintf(captions[count], sizeof captions[count], "App %d", i + 1);
        n += (size_t)snprintf(config + n, sizeof config - n, ";\nEXTRACT\n%%D\\bad%d.ico\nNO PARAMETERS\n%s\n", i + 1,
                              captions[count]);
        count++;
    }
    snprintf(captions[count], sizeof captions[count], "Sound");
    n += (size_t)snprintf(config + n, sizeof config - n, ";\nEXTRACT\n%%D\\marker.ico\nNO PARAMETERS\nSound\n");
    count++;
    for (int i = 0; i < count; i++) captionList[i] = captions[i];

    if (!StartPanel(config, false, 0)) return;
    for (int i = 0; i < DAMAGED_ICON_COUNT; i++) {
        char path[64];
        snprintf(path, sizeof path, "%%U\\BAD%d.ICO", i + 1);
        if (!ExpectExtractionWarning(2 * i + 2, path)) {
            printf("  (the icon file: %s)\n", DAMAGED_ICONS[i].what);
            return;
        }
    }
    if (!WaitMainShown()) return;
    CheckPanel(count, captionList);
    static Picture fallback, marker;
    char markerPath[RUN_PATH_SIZE];
    snprintf(markerPath, sizeof markerPath, "%s\\marker.ico", runDir);
    if (!ResourcePicture("Default", &fallback) || !ExtractedPicture(markerPath, &marker)) {
        EndPanel(EXIT_BUTTON);
        return;
    }
    for (int i = 0; i < count - 1; i++)
        ok(ButtonShows(GetDlgItem(mainWindow, IDC_FIRST_BUTTON + i), &fallback),
           "button %d (%s, icon file with its %s) does not show the Default icon", i + 1, captionList[i],
           DAMAGED_ICONS[i / 2].what);
    ok(ButtonShows(GetDlgItem(mainWindow, IDC_FIRST_BUTTON + count - 1), &marker),
       "button %d does not show the icon of the sound icon file marker.ico", count);
    EndPanel(EXIT_BUTTON);
}

// Programs damaged in one structure each (test_programs.h), and last a sound
// one: each named .EXE and .DLL, as the EXTRACT file and as the application.
static const char *const DAMAGED_PROGRAMS[] = {
    "group-count.exe",          // the group lists 65535 images
    "image-missing.exe",        // the group names an image that does not exist
    "group-past-end.exe",       // the group's data lies outside the file
    "image-past-end.exe",       // an image's data lies outside the file
    "directory-loop.exe",       // the resource directory contains itself
    "cut-in-resources.exe",     // the file ends inside its resources
    "bitmap-sides.exe",         // an image gives absurd sizes
};
static const int DAMAGED_PROGRAM_COUNT = sizeof DAMAGED_PROGRAMS / sizeof DAMAGED_PROGRAMS[0];
static const char SOUND_PROGRAM[] = "sound.exe";
static const char *const EXTENSIONS[] = { "exe", "dll" };

// Writes the test program called name into the run folder as progN.extension
// (short names: the run folder's path and the name must fit the icon line).
static bool WriteTestProgram(const char *name, int n, const char *extension)
{
    size_t index = FindTestProgram(name);
    if (!ok(index < TEST_PROGRAM_COUNT, "no test program is called %s", name)) return false;
    static unsigned char data[TEST_PROGRAM_MAX_SIZE];
    size_t size = MakeTestProgram(index, data);
    char path[RUN_PATH_SIZE];
    snprintf(path, sizeof path, "%s\\prog%d.%s", runDir, n, extension);
    return ok(WriteFileText(path, (const char *)data, size), "cannot write %s", path);
}

static void RunDamagedPrograms()
{
    // Four buttons per program: .EXE as the EXTRACT file, then as the
    // application, the same for .DLL.
    const int PROGRAMS = DAMAGED_PROGRAM_COUNT + 1;
    static char config[8192];
    static char captions[4 * PROGRAMS][32];
    const char *captionList[4 * PROGRAMS];
    size_t n = 0;
    int count = 0;
    for (int i = 1; i <= PROGRAMS; i++) {
        for (const char *extension : EXTENSIONS) {
            if (!WriteTestProgram(i <= DAMAGED_PROGRAM_COUNT ? DAMAGED_PROGRAMS[i - 1] : SOUND_PROGRAM, i, extension))
                return;
            snprintf(captions[count], sizeof captions[count], "File %d %s", i, extension);
            n += (size_t)snprintf(config + n, sizeof config - n, ";\nEXTRACT %%D\\prog%d.%s\n%%D\\recorder.exe\n"
                                  "NO PARAMETERS\n%s\n", i, extension, captions[count]);
            count++;
            snprintf(captions[count], sizeof captions[count], "App %d %s", i, extension);
            n += (size_t)snprintf(config + n, sizeof config - n, ";\nEXTRACT\n%%D\\prog%d.%s\nNO PARAMETERS\n%s\n",
                                  i, extension, captions[count]);
            count++;
        }
    }
    for (int i = 0; i < count; i++) captionList[i] = captions[i];

    if (!StartPanel(config, false, 0)) return;
    for (int button = 2; button <= 4 * DAMAGED_PROGRAM_COUNT; button += 2) {
        char path[64];
        snprintf(path, sizeof path, "%%U\\PROG%d.%s", (button + 3) / 4, button % 4 ? "EXE" : "DLL");
        if (!ExpectExtractionWarning(button, path)) {
            printf("  (the program: %s)\n", DAMAGED_PROGRAMS[(button - 1) / 4]);
            return;
        }
    }
    if (!WaitMainShown()) return;
    CheckPanel(count, captionList);
    static Picture fallback, sound;
    char soundPath[RUN_PATH_SIZE];
    snprintf(soundPath, sizeof soundPath, "%s\\prog%d.exe", runDir, PROGRAMS);
    if (!ResourcePicture("Default", &fallback) || !ExtractedPicture(soundPath, &sound)) {
        EndPanel(EXIT_BUTTON);
        return;
    }
    ok(!SamePicture(&fallback, &sound), "the sound program's icon looks like Default: the buttons cannot tell");
    for (int i = 0; i < count; i++) {
        bool damaged = i < 4 * DAMAGED_PROGRAM_COUNT;
        ok(ButtonShows(GetDlgItem(mainWindow, IDC_FIRST_BUTTON + i), damaged ? &fallback : &sound),
           "button %d (%s, %s) does not show %s", i + 1, captionList[i],
           damaged ? DAMAGED_PROGRAMS[i / 4] : SOUND_PROGRAM, damaged ? "the Default icon" : "the program's icon");
    }
    EndPanel(EXIT_BUTTON);
}

static const Scenario SCENARIOS[] = {
    { "damaged_icons", RunDamagedIcons },
    { "damaged_programs", RunDamagedPrograms, true },
};

extern const ScenarioList DAMAGED_ICON_SCENARIOS = ListOf(SCENARIOS);
