// The shell and the icon choice in-process, under Wine: real windows, real
// icons from the linked resources, real message boxes read and answered.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app_handles.h"
#include "launcher_table.h"
#include "panel.h"
#include "platform.h"
#include "shell.h"
#include "text.h"
#include "resource.h"
#include "test_programs.h"

namespace {

// ---- message boxes, read and answered from a second thread ----------------

struct SeenBox { std::string caption, text; };

// Answers message boxes from a second thread so that a modal box shown by the code under test
// returns instead of blocking the test. Each pass enumerates the top-level windows and records
// every visible dialog-class window of this process with its caption and text. It then posts OK to
// that window. A watcher must exist before the call that may show a box, and its destructor stops
// and joins the thread.
struct BoxWatcher {
    std::mutex lock;
    // Both lists are guarded by lock, because the watcher thread appends to them while the test
    // thread copies them.
    std::vector<SeenBox> seen;
    std::vector<HWND> answered;
    std::atomic<bool> running{ true };
    std::atomic<unsigned> passes{ 0 };     // complete looks at every window
    std::thread thread;

    // The thread starts in the initializer list. It is declared last, so lock, the lists, running
    // and passes are already constructed when Run begins.
    BoxWatcher() : thread([this] { Run(); }) {}
    ~BoxWatcher()
    {
        // Clearing running lets Run leave its loop after at most one more pass and sleep. Without
        // it, join would never return.
        running = false;
        thread.join();
    }
    std::vector<SeenBox> Seen()
    {
        std::lock_guard<std::mutex> guard(lock);
        // Returns a copy taken under the lock, so the caller can read it while the watcher keeps
        // appending.
        return seen;
    }

    // The boxes seen once the watcher has looked at every window after this
    // call: a box of this process shown before it is among them. A watcher
    // that stops looking fails the test after ten seconds.
    std::vector<SeenBox> SeenAfterAFullLook()
    {
        // A pass already under way may have enumerated past a box before the box appeared, and
        // passes only rises once a whole enumeration ends. Waiting for two increments guarantees
        // that at least one pass began after this call. For example, passes 5 at the call means
        // waiting until 7.
        unsigned wanted = passes + 2;
        // The tick difference is unsigned, so it stays correct when GetTickCount wraps.
        for (DWORD start = GetTickCount(); passes < wanted && GetTickCount() - start < 10000;)
            Sleep(1);
        EXPECT_GE(passes, wanted) << "the box watcher stopped looking";
        return Seen();
    }

    // Keeps in *result the longest non-empty text of any Static child. Empty statics are skipped,
    // and a tie keeps the first one found.
    static BOOL CALLBACK LongestStatic(HWND child, LPARAM result)
    {
        // Longer class names are cut to 15 characters, which still leaves "Static" and "#32770"
        // comparable.
        char className[16], text[1024];
        GetClassNameA(child, className, sizeof className);
        if (lstrcmpiA(className, "Static") == 0 && GetWindowTextA(child, text, sizeof text) > 0) {
            std::string *best = (std::string *)result;
            if (strlen(text) > best->size())
                *best = text;
        }
        return TRUE;
    }

    // Skips windows of other processes, windows that are not dialog-class and hidden windows.
    static BOOL CALLBACK Visit(HWND window, LPARAM self)
    {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        char className[16];
        GetClassNameA(window, className, sizeof className);
        if (process != GetCurrentProcessId() || strcmp(className, "#32770") != 0 || !IsWindowVisible(window))
            return TRUE;
        BoxWatcher *watcher = (BoxWatcher *)self;
        std::lock_guard<std::mutex> guard(watcher->lock);
        // A posted OK is handled later on the box's own thread, so the box can still be visible on
        // the next pass. Without this list it would be recorded a second time.
        for (HWND done : watcher->answered)
            if (done == window)
                return TRUE;
        char caption[256] = "";
        GetWindowTextA(window, caption, sizeof caption);
        std::string text;
        EnumChildWindows(window, LongestStatic, (LPARAM)&text);
        watcher->seen.push_back({ caption, text });
        watcher->answered.push_back(window);
        // Posted rather than sent, so the watcher never waits on the box's thread. A modal caller
        // returns only after this point, by which time the box is already in seen.
        PostMessageA(window, WM_COMMAND, IDOK, 0);
        return TRUE;
    }

    // Looks at every window about every 30 ms until the destructor clears running.
    void Run()
    {
        while (running) {
            EnumWindows(Visit, (LPARAM)this);
            passes++;
            Sleep(30);
        }
    }
};

// ---- icons ---------------------------------------------------------------

struct IconPicture { int width = 0, height = 0; std::string bits; };

// Turns an icon into its size and 32-bit pixel bytes, so that icons from different sources compare
// by content. A NULL icon, or one GetIconInfo rejects, gives an empty picture of size 0.
IconPicture Picture(HICON icon)
{
    IconPicture picture;
    ICONINFO info;
    if (icon == NULL || !GetIconInfo(icon, &info))
        return picture;
    // A monochrome icon has no colour bitmap. Its mask stacks two masks of the icon's size, so the
    // reported height is halved while all rows are still read.
    HBITMAP source = info.hbmColor ? info.hbmColor : info.hbmMask;
    BITMAP bitmap;
    GetObjectA(source, sizeof bitmap, &bitmap);
    picture.width = bitmap.bmWidth;
    picture.height = info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2;
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = bitmap.bmWidth;
    format.bmiHeader.biHeight = bitmap.bmHeight;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    // At 32 bits a row is always a whole number of DWORDs, so width × height × 4 bytes holds every
    // row with no padding.
    picture.bits.resize((size_t)bitmap.bmWidth * bitmap.bmHeight * 4);
    HDC screen = GetDC(NULL);
    GetDIBits(screen, source, 0, bitmap.bmHeight, &picture.bits[0], &format, DIB_RGB_COLORS);
    ReleaseDC(NULL, screen);
    // GetIconInfo hands the caller its own copies of both bitmaps. Deleting them keeps each call
    // from leaking GDI objects.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return picture;
}

// Loads the named icon at 48 × 48 from appInstance, which SetUp points at the test executable, so
// the names resolve to its linked resources.
IconPicture ResourcePicture(const char *name)
{
    HICON icon = (HICON)LoadImageA(appInstance, name, IMAGE_ICON, 48, 48, LR_LOADMAP3DCOLORS | LR_LOADTRANSPARENT);
    IconPicture picture = Picture(icon);
    DestroyIcon(icon);
    return picture;
}

// Takes the first large icon the shell extracts from the file. If none comes, icon stays NULL and
// the picture is empty.
IconPicture FilePicture(const char *file)
{
    HICON icon = NULL;
    ExtractIconExA(file, 0, &icon, NULL, 1);
    IconPicture picture = Picture(icon);
    if (icon)
        DestroyIcon(icon);
    return picture;
}

// Fields not set here stay zeroed.
LauncherEntry Entry(const char *iconName, const char *iconFile, const char *appPath)
{
    LauncherEntry entry = {};
    CopyText(entry.iconName, iconName);
    CopyText(entry.iconFile, iconFile);
    CopyText(entry.appPath, appPath);
    return entry;
}

std::string SystemFile(const char *name)
{
    char path[MAX_PATH];
    GetSystemDirectoryA(path, sizeof path);
    return std::string(path) + "\\" + name;
}

std::string WindowsFile(const char *name)
{
    char path[MAX_PATH];
    GetWindowsDirectoryA(path, sizeof path);
    return std::string(path) + "\\" + name;
}

// Built with snprintf from the button number and path, the same way the expected box text is built
// for each case.
const char ICON_WARNING_TEXT[] =
    "Failed to extract an icon for button %d from the following file\n%s\n\n"
    "Check that the file is a executable file, DLL file, or icon file\n"
    "Also check that the file path and file name are correct.";

class ShellTest : public ::testing::Test {
protected:
    // Every test calls the code under test with appInstance, so it must name this module before
    // each test.
    void SetUp() override { appInstance = GetModuleHandleA(NULL); }
};

// Which icon each kind of entry gets, and that only an application without
// an icon is reported, naming its 1-based button number and its path.
TEST_F(ShellTest, ResolveButtonIconTakesEachSourceAndFallsBackToDefault)
{
    const std::string shell32 = SystemFile("SHELL32.DLL");
    const std::string regedit = WindowsFile("REGEDIT.EXE");
    const std::string document = WindowsFile("WIN.INI");
    const IconPicture fallback = ResourcePicture("Default");
    const IconPicture command = ResourcePicture("COMMAND");
    // If Default were missing or looked like COMMAND, a wrong icon choice could still pass the
    // picture comparisons.
    ASSERT_EQ(fallback.width, 48);
    ASSERT_NE(fallback.bits, command.bits);
    // Icons the shell extracts from files come at the system's large-icon size, while resources
    // are loaded at 48.
    const int largeSize = GetSystemMetrics(SM_CXICON);

    struct Case {
        const char *what;
        LauncherEntry entry;
        IconPicture expected;
        int size;
    };
    // The name selects a resource, case-insensitively. An unknown name, EXTRACT followed by text,
    // or a longer word all fall back to Default even with a valid application. EXTRACT takes the
    // icon file's first icon, or the application's when no icon file is given, and a missing icon
    // file falls back without a box.
    const Case cases[] = {
        { "resource by name", Entry("COMMAND", "", "C:\\NONE.EXE"), command, 48 },
        { "resource in another case", Entry("command", "", ""), command, 48 },
        { "unknown resource", Entry("NOSUCHICON", "", regedit.c_str()), fallback, 48 },
        { "keyword with text after it", Entry("EXTRACT C:\\TOOLS\\VIEW", "", regedit.c_str()), fallback, 48 },
        { "longer word", Entry("EXTRACTS", "", regedit.c_str()), fallback, 48 },
        { "first icon of a DLL", Entry("extract", shell32.c_str(), document.c_str()),
          FilePicture(shell32.c_str()), largeSize },
        { "missing icon file, silently", Entry("EXTRACT", "C:\\NO\\SUCH\\FILE.ICO", document.c_str()), fallback, 48 },
        { "application's own icon", Entry("EXTRACT", "", regedit.c_str()), FilePicture(regedit.c_str()), largeSize },
    };
    BoxWatcher boxes;
    for (const Case &c : cases) {
        // The index is zero-based: the failure cases below pass 2 and expect the box to say button
        // 3.
        HICON icon = ResolveButtonIcon(&c.entry, 0, NULL, appInstance);
        IconPicture picture = Picture(icon);
        EXPECT_EQ(picture.width, c.size) << c.what;
        EXPECT_EQ(picture.height, c.size) << c.what;
        EXPECT_TRUE(picture.bits == c.expected.bits) << c.what;
        DestroyIcon(icon);
    }
    EXPECT_EQ(boxes.Seen().size(), 0u) << "a box for a silent case";

    // WIN.INI exists but holds no icon, and the program path does not exist. Both must fall back
    // to Default and be reported once.
    for (const char *path : { document.c_str(), "C:\\NO\\SUCH\\PROGRAM.EXE" }) {
        LauncherEntry entry = Entry("EXTRACT", "", path);
        size_t before = boxes.Seen().size();
        HICON icon = ResolveButtonIcon(&entry, 2, NULL, appInstance);
        EXPECT_TRUE(Picture(icon).bits == fallback.bits) << path;
        DestroyIcon(icon);
        std::vector<SeenBox> seen = boxes.Seen();
        // The box is modal and is recorded before it is answered, so Seen can be read at once when
        // the call returns.
        ASSERT_EQ(seen.size(), before + 1) << path;
        char expected[700];
        snprintf(expected, sizeof expected, ICON_WARNING_TEXT, 3, path);
        EXPECT_EQ(seen.back().caption, "Lanterra config file error");
        EXPECT_EQ(seen.back().text, expected);
    }
}

// Programs and libraries damaged in one structure each never reach the
// shell, whose icon reader would end the process on them: as the EXTRACT
// file (named .EXE or .DLL) each gives the Default icon silently, as the
// application the message and then the Default icon. Sound ones give the
// icon the shell takes from them.
TEST_F(ShellTest, ResolveButtonIconNeverHandsTheShellADamagedProgram)
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    const IconPicture fallback = ResourcePicture("Default");
    const std::string document = WindowsFile("WIN.INI");
    // Static, so that a buffer of the largest test program's size does not sit on the stack.
    static unsigned char data[TEST_PROGRAM_MAX_SIZE];
    BoxWatcher boxes;
    size_t boxCount = 0;
    for (size_t i = 0; i < TEST_PROGRAM_COUNT; i++) {
        const TestProgram *program = GetTestProgram(i);
        std::string base = std::string(folder) + "lanterra-" + program->name;
        size_t size = MakeTestProgram(i, data);
        // Each program is written once under its own name and once with ".DLL" appended, and the
        // file is deleted before the next.
        for (const char *suffix : { "", ".DLL" }) {
            std::string path = base + suffix;
            FILE *file = fopen(path.c_str(), "wb");
            ASSERT_TRUE(file != NULL) << path;
            ASSERT_EQ(fwrite(data, 1, size, file), size);
            fclose(file);
            // Asked of the shell only when the check lets it.
            IconPicture expected = program->passes && program->icon ? FilePicture(path.c_str()) : fallback;
            if (program->passes && program->icon) {
                // For a program that should pass, this guards against an icon that cannot be told
                // apart from Default, which would make the comparisons prove nothing.
                EXPECT_NE(expected.bits, fallback.bits) << program->name << ": no icon through the shell";
            }

            // As the EXTRACT file, the program must never cause a box, even when it fails.
            LauncherEntry asFile = Entry("EXTRACT", path.c_str(), document.c_str());
            HICON icon = ResolveButtonIcon(&asFile, 0, NULL, appInstance);
            EXPECT_TRUE(Picture(icon).bits == expected.bits) << program->name << suffix << ": " << program->what;
            DestroyIcon(icon);

            LauncherEntry asApplication = Entry("EXTRACT", "", path.c_str());
            // Index 4 is button 5, which the expected box text names.
            icon = ResolveButtonIcon(&asApplication, 4, NULL, appInstance);
            EXPECT_TRUE(Picture(icon).bits == expected.bits) << program->name << suffix << ": " << program->what;
            DestroyIcon(icon);
            // Waiting for a full look also catches a box that should not have come. boxCount is
            // cumulative, because each program and suffix adds at most one box, and only for the
            // application lookup.
            std::vector<SeenBox> seen = boxes.SeenAfterAFullLook();
            bool boxExpected = !(program->passes && program->icon);
            boxCount += boxExpected;
            ASSERT_EQ(seen.size(), boxCount) << program->name << suffix;
            if (boxExpected) {
                char text[700];
                snprintf(text, sizeof text, ICON_WARNING_TEXT, 5, path.c_str());
                EXPECT_EQ(seen.back().text, text);
            }
            DeleteFileA(path.c_str());
        }
    }
}

// Launcher ids outside 200..249 start nothing and say nothing; a start that
// fails names the stored path in the box and leaves the text in messageBuffer.
TEST_F(ShellTest, LaunchEntryIgnoresForeignIdsAndReportsAFailedStart)
{
    // Every entry points at a program that cannot start. Any id that wrongly mapped to an entry
    // would therefore fail to start and produce a box.
    memset(&launcherTable, 0, sizeof launcherTable);
    for (int n = 0; n < MAX_ENTRIES; ++n)
        CopyText(launcherTable.entries[n].appPath, "C:\\NO\\SUCH\\PROGRAM.EXE");
    CopyText(messageBuffer, "untouched");
    BoxWatcher boxes;
    // The ids lie just outside 200..249 at both ends, plus large values and the unsigned maximum.
    for (UINT id : { 0u, 199u, 250u, 300u, 1000u, 65535u, 0xFFFFFFFFu })
        LaunchEntry(NULL, id);
    EXPECT_EQ(boxes.SeenAfterAFullLook().size(), 0u);
    EXPECT_STREQ(messageBuffer, "untouched");

    // Entry 49 is the last one and is reached by id 249, that is 200 + 49. The parameters must not
    // appear in the box text.
    CopyText(launcherTable.entries[49].appPath, "C:\\NO\\SUCH\\LAST ONE.EXE");
    CopyText(launcherTable.entries[49].parameters, "-x");
    LaunchEntry(NULL, 249);
    std::vector<SeenBox> seen = boxes.Seen();
    ASSERT_EQ(seen.size(), 1u);
    const char *expected = "The application could not be launched.\nPath: C:\\NO\\SUCH\\LAST ONE.EXE\n"
                           "Check that the file exists in this location and\n"
                           "that the Lanterra configuration file is correct";
    EXPECT_EQ(seen[0].caption, "Error starting application");
    EXPECT_EQ(seen[0].text, expected);
    EXPECT_STREQ(messageBuffer, expected);
}

// No Korvane.hlp beside the program: the error box, and no help viewer.
TEST_F(ShellTest, OpenHelpWithoutTheHelpFileShowsTheErrorBox)
{
    BoxWatcher boxes;
    OpenHelp(HELP_CONTEXT, HELP_CONTEXT_MAIN, NULL);
    std::vector<SeenBox> seen = boxes.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Error");
    EXPECT_EQ(seen[0].text, "Could not open the Korvane help file");
}

// The directory comes back only when the whole path fitted: a path cut by
// the buffer (possibly without a terminator) is no path at all, and stays
// cut to the buffer's last byte so that no file name fits after it.
TEST_F(ShellTest, ReadModuleDirectoryNeedsTheWholePath)
{
    char full[4096];
    DWORD length = GetModuleFileNameA(NULL, full, sizeof full);
    ASSERT_GT(length, 0u);
    ASSERT_LT(length, sizeof full);
    // Everything before the last backslash of the complete path.
    std::string directory(full, strrchr(full, '\\') - full);

    char buffer[4096];
    struct Case { size_t size; bool ok; };
    // A size of length + 1 holds the path and its terminator, so it succeeds. With length, the
    // buffer gets the first length − 1 characters and a terminator, and it fails. With 1, only an
    // empty string remains.
    for (Case c : { Case{ length + 1, true }, Case{ length + 2, true }, Case{ length, false },
                    Case{ length - 1, false }, Case{ 1, false } }) {
        // The 'x' fill shows whether anything was written past the given size.
        memset(buffer, 'x', sizeof buffer);
        bool ok = ReadModuleDirectory(buffer, c.size);
        EXPECT_EQ(ok, c.ok) << "size " << c.size;
        std::string cut(full, c.size - 1);
        EXPECT_STREQ(buffer, c.ok ? directory.c_str() : cut.c_str()) << "size " << c.size;
        EXPECT_EQ(buffer[c.size], 'x') << "wrote past the buffer, size " << c.size;
    }
}

// ---- CenterWindowOver on real windows --------------------------------------

HWND Popup(int x, int y, int width, int height)
{
    // An unshown popup with no parent, so x and y are screen coordinates.
    return CreateWindowExA(0, "STATIC", "", WS_POPUP, x, y, width, height, NULL, NULL, appInstance, NULL);
}

RECT Where(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

// Case 1: 100 + (301 − 100) / 2 = 200 and 100 + (200 − 50) / 2 = 175. Case 2: 500 + (−7) / 2 =
// 497, where flooring would give 496. When the window is wider than the screen, 0 + 300 / 2 = 150
// overflows the right edge. It moves to sw − (sw + 100) = −100, and the left clamp is not applied
// again.
TEST_F(ShellTest, CenterWindowOverHalvesTowardZeroAndClampsOneSideAtATime)
{
    HDC screen = GetDC(NULL);
    const int sw = GetDeviceCaps(screen, HORZRES), sh = GetDeviceCaps(screen, VERTRES);
    ReleaseDC(NULL, screen);

    struct Case {
        const char *what;
        RECT reference;       // x, y, width, height
        SIZE size;
        POINT expected;
    };
    const Case cases[] = {
        { "odd difference: extra pixel on the right", { 100, 100, 301, 200 }, { 100, 50 }, { 200, 175 } },
        { "negative odd difference truncates toward zero", { 500, 300, 100, 100 }, { 107, 107 }, { 497, 297 } },
        { "off the left edge: placed at 0", { 0, 10, 100, 100 }, { 300, 50 }, { 0, 35 } },
        { "off the top edge: placed at 0", { 10, -300, 100, 100 }, { 50, 50 }, { 35, 0 } },
        { "past the right edge", { sw - 50, 10, 100, 100 }, { 200, 50 }, { sw - 200, 35 } },
        { "past the bottom edge", { 100, sh - 50, 200, 40 }, { 100, 100 }, { 150, sh - 100 } },
        { "wider than the screen stays negative", { 0, 0, sw + 400, 100 }, { sw + 100, 50 }, { -100, 25 } },
    };
    for (const Case &c : cases) {
        HWND reference = Popup(c.reference.left, c.reference.top, c.reference.right, c.reference.bottom);
        HWND window = Popup(3, 4, c.size.cx, c.size.cy);
        RECT placed = Where(reference);
        // If the system adjusted either window's size, the expected positions would no longer
        // follow from the table.
        ASSERT_EQ(placed.right - placed.left, c.reference.right) << c.what;
        ASSERT_EQ(Where(window).right - Where(window).left, c.size.cx) << c.what;

        CenterWindowOver(window, reference);
        RECT moved = Where(window);
        EXPECT_EQ(moved.left, c.expected.x) << c.what;
        EXPECT_EQ(moved.top, c.expected.y) << c.what;
        EXPECT_EQ(moved.right - moved.left, c.size.cx) << c.what;
        EXPECT_EQ(moved.bottom - moved.top, c.size.cy) << c.what;
        DestroyWindow(window);
        DestroyWindow(reference);
    }
}

} // namespace
