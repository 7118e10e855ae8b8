// The harness of the Wine scenarios, shared by every scenario file: checks,
// the run folder, the panel's process and windows, its message boxes, pictures
// read from the screen, the recorder's log and the process figures of the soak.
// A scenario is a function that drives one run of korvane.exe. Each scenario
// file ends in the table of its scenarios (Scenario, below), and main.cpp
// gathers the tables: a new scenario is one row in the table of its file; a new
// file adds its table to main.cpp and its name to CMakeLists.txt.
#pragma once

#include <windows.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include "resource.h"

// ---------------------------------------------------------------------------
// Scenarios

struct Scenario {
    const char *name;               // as `korvane_driver list` prints it and CTest names it
    void (*run)();
    bool dependsOnWindows = false;  // run once for each kind of Windows (listed with "windows")
};

// The scenarios of one file, in the order they are listed.
struct ScenarioList {
    const Scenario *scenarios;
    size_t count;
};

template <size_t N> constexpr ScenarioList ListOf(const Scenario (&scenarios)[N])
{
    return { scenarios, N };
}

// The kind of Windows the prefix is, from the command line: "32-bit",
// "64-bit" (where a 32-bit program runs under WOW64), or null when the
// scenario does not depend on it.
extern const char *windowsKind;

// ---------------------------------------------------------------------------
// Checks (check.cpp)

// Counts and prints a failed check with the file and line it stands on; the
// message gives the actual values beside the expected ones. Returns condition.
bool Check(bool condition, const char *file, int line, const char *format, ...)
    __attribute__((format(printf, 4, 5)));
#define ok(condition, ...) Check((condition), __FILE__, __LINE__, __VA_ARGS__)

// The number of failed checks so far.
int FailureCount();

// The text with its line feeds, carriage returns and tabs shown as \n, \r and
// \t, so that an expected and an actual text can be told apart at a glance.
// The result lives until the fourth call after this one.
const char *Visible(const char *text);

// ---------------------------------------------------------------------------
// Paths, files and the run folder (run_folder.cpp)

constexpr DWORD DRIVER_WAIT_MS = 10000;   // longest wait for any one event
constexpr DWORD DRIVER_POLL_MS = 20;
constexpr size_t RUN_PATH_SIZE = MAX_PATH;

// What the command line names, as Windows paths.
extern char korvaneSource[MAX_PATH];
extern char recorderSource[MAX_PATH];
extern char runsRoot[MAX_PATH];
extern char fixturesDir[MAX_PATH];

// The run of one scenario.
extern char runDir[RUN_PATH_SIZE];         // fresh folder holding korvane.exe and lanterra.cfg
extern char runDirUpper[RUN_PATH_SIZE];    // the same, as the panel upper-cases paths
extern char runExe[RUN_PATH_SIZE];
extern char workDir[RUN_PATH_SIZE];        // the panel's current directory

// A path given in Unix form is reached through drive Z:; slashes become
// backslashes and a trailing backslash goes (except after a drive).
void ToWindowsPath(char *out, size_t size, const char *in);

// The pattern with %D replaced by the run folder and %U by its upper-case form.
void Expand(char *out, size_t size, const char *pattern);

bool WriteFileText(const char *path, const char *data, size_t length);
// Reads at most size - 1 bytes and ends them with a terminator.
bool ReadWholeFile(const char *path, char *out, size_t size);

// Writes lanterra.cfg in the run folder: %D and %U expanded, every line ended
// by CR LF as a Windows editor saves it.
bool WriteConfig(const char *pattern);

// A configuration of `count` plain entries captioned Item 1, Item 2, ... that
// start the recorder, after a title line when label is given; captions receives
// the captions (%D stays in the text: WriteConfig expands it).
void GeneratedConfig(char *out, size_t size, const char *label, int count, const char **captions);

// One plain entry of a configuration that starts the recorder.
#define ENTRY(caption) ";\nCOMMAND\n%D\\recorder.exe\nNO PARAMETERS\n" caption "\n"

// A fresh folder for the scenario: korvane.exe, the recorder, the fixtures, a
// document, and a work folder that becomes the panel's current directory.
bool PrepareRunFolder(const char *scenario);

// ---------------------------------------------------------------------------
// The panel's process and windows (panel.cpp)

extern PROCESS_INFORMATION panel;
extern HWND mainWindow;

// The window class without the version the common controls may add ("6.0.x!Button").
void ClassOf(HWND window, char *out, int size);
// The window's text, or an empty text when the window does not answer.
void TextOf(HWND window, char *out, int size);

// A top-level window of the panel's process of that class, other than except.
HWND FindPanelWindow(const char *className, bool visibleOnly, HWND except);
bool PanelExited();
// A dialog of the panel that the user can see: a message box or the About box.
HWND VisibleDialog(HWND except);
// Null when none came within waitMs or the panel ended.
HWND WaitVisibleDialog(DWORD waitMs, HWND except);
bool WaitGone(HWND window);

// Starts korvane.exe in the run folder, its current directory the work folder,
// after writing configPattern as lanterra.cfg unless it is null; with
// useShowWindow the start-up information carries the show value.
bool StartPanel(const char *configPattern, bool useShowWindow, WORD show);

// Waits until the main window is shown; a box before it fails (the caller
// expects its boxes through ExpectBox beforehand).
bool WaitMainShown();

// The panel reads its configuration once and lets go of it, error or not: a
// deployer can replace or delete the file while the panel runs.
void CheckConfigReleased();

// Waits until the panel has handled every message posted to it so far, and
// fails for any box that comes meanwhile (see panel.cpp).
bool WaitHandled(const char *what);

void PressButton(int id);

enum ExitHow { EXIT_BUTTON, EXIT_CLOSE, EXIT_ALT_F4 };
// Ends the panel the way a user would and checks that it ends with code 0.
void EndPanel(ExitHow how);
// Whatever happened, no panel is left running.
void StopPanel();

// ---------------------------------------------------------------------------
// Message boxes (message_box.cpp)

// The icon a message box shows, read from the screen.
enum BoxIcon { BOX_NO_ICON, BOX_WARNING, BOX_ERROR, BOX_OTHER_ICON };

// A box's buttons as they are read, left to right: each one's id and text,
// as in "IDOK \"OK\", IDCANCEL \"Cancel\"". Every box of the panel has the
// one OK button.
extern const char OK_BUTTON_ONLY[];

// Waits for the next message box, checks its caption, text, icon, buttons and
// owner (and, with beforeMainShown, that the main window is not shown yet),
// and answers it with OK. The texts may hold %D and %U.
bool ExpectBox(const char *captionPattern, const char *textPattern, BoxIcon icon, const char *buttons,
               bool beforeMainShown);

// The boxes that several scenarios meet, each with its icon and its one OK
// button. The paths may hold %D and %U.
// The configuration file cannot be read, before the main window is shown.
bool ExpectNoConfigBox();
// An application file yields no icon for the button (counted from 1), before
// the main window is shown.
bool ExpectExtractionWarning(int button, const char *pathPattern);
// The shell could not start the application.
bool ExpectLaunchFailure(const char *pathPattern);

// Fails for a box that should not be there, reads it and closes it.
void RejectBox(HWND box, const char *when);
// Fails for any box the panel shows now.
void ExpectNoBox(const char *when);

// ---------------------------------------------------------------------------
// Measuring the main window (main_window.cpp)

struct ExpectedChild {
    int id;
    const char *className;
    const char *text;
    int x, y, width, height;    // in the main window's client coordinates
};

// Checks that the main window holds exactly the expected children.
void CheckChildren(const ExpectedChild *expected, int count);
void CheckTitle(const char *expected);
void CheckOuterSize(int width, int height);
// The window opens where its template puts it, the top-left corner.
void CheckAtTopLeft();
// Checks the whole panel of `count` entries whose captions are given: outer
// size, every button and caption, Exit and About, and an image on each button.
void CheckPanel(int count, const char *const *captions);

// ---------------------------------------------------------------------------
// Pictures on the screen (pictures.cpp, caption_font.cpp)

struct Picture {
    int width, height;
    DWORD pixels[64 * 64];     // 0x00RRGGBB
    bool opaque[64 * 64];
};

struct Capture {
    int width, height;
    DWORD pixels[1024 * 128];
};

// A memory DC that draws into a top-down 32-bit bitmap.
struct Canvas {
    HDC screen, memory;
    HBITMAP bitmap;
    HGDIOBJ oldBitmap;
    const DWORD *pixels;    // width * height, 0xAARRGGBB, while the canvas is open
};

void OpenCanvas(Canvas *canvas, int width, int height);
void CloseCanvas(Canvas *canvas);

// The picture of an icon as it is drawn: its colours where its mask is opaque.
bool PictureOfIcon(HICON icon, Picture *picture);
bool SamePicture(const Picture *a, const Picture *b);
// What the screen shows of a window.
bool CaptureWindow(HWND window, Capture *capture);
// Where in the capture the picture's opaque pixels stand, exactly.
bool FindPicture(const Capture *capture, const Picture *picture, int *foundX, int *foundY);
// Waits until the button shows the picture (the panel may still be painting).
bool ButtonShows(HWND button, const Picture *picture);
// An icon resource of the korvane.exe under test at 48 x 48, as the panel loads it.
bool ResourcePicture(const char *name, Picture *picture);
// The first large icon of a file, as the shell extracts it.
bool ExtractedPicture(const char *file, Picture *picture);
// Lets go of what ResourcePicture loaded.
void FreePictureSources();

// Checks, from the screen, that a caption is drawn in Arial 14.
void CheckCaptionFont(HWND caption, const char *text);

// ---------------------------------------------------------------------------
// The recorder's log (recorder_log.cpp)

// One start of the recorder, as it logged it.
struct Start {
    char exe[MAX_PATH];
    char args[1024];
    char cwd[MAX_PATH];
    unsigned long flags;
    unsigned show;
};

// Waits until `expected` starts are logged (or the wait ends); returns how
// many are, at most max, in starts.
int WaitStarts(int expected, Start *starts, int max);

// ---------------------------------------------------------------------------
// Process figures (process_figures.cpp)

struct Usage {
    double gdiObjects, handles, workingSetKb, privateKb;
};

constexpr int USAGE_SERIES = 4;
extern const char *const USAGE_NAMES[USAGE_SERIES];
double UsageValue(const Usage *usage, int which);

// Samples the panel's GDI objects, handles and memory from outside.
bool SampleUsage(Usage *usage);
