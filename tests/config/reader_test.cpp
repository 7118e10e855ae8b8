// The reader on small configuration files, one folder per case under
// fixtures/, each holding a lanterra.cfg.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "launcher_table.h"
#include "reader.h"
#include "test_seam.h"

namespace {

// Each case's folder is this path, a slash and the case's dir, so every case reads its own
// fixtures folder.
const std::string FIXTURES = LANTERRA_FIXTURES;
// Titled appends this to a label to build the expected window title; a case can also list a title
// without it, as title-quillarn does.
const char SUFFIX[] = " - Quillarn (TM) Lanterra";

// The expected fields of one launcher record, compared one by one with the matching LauncherEntry
// in launcherTable.
struct Entry {
    std::string iconName, iconFile, appPath, parameters, buttonLabel;
    int appType;
};

// The expected error of a case: reason ends the caption, detail ends the text, and line is the
// number printed after "Line ".
struct Failure {
    const char *reason;  // the caption is "Lanterra Error: " and this
    const char *detail;  // the last line of the message text
    int line;
};

// One fixture run. The same dir may appear twice with a different wow64 answer; title is "" where
// no title is expected; entries may list fewer records than entryCount, or none.
struct ReaderCase {
    const char *dir;
    bool wow64;
    int entryCount;
    std::string title;
    Failure failure;            // reason null: no message, result 0
    std::vector<Entry> entries; // checked when not empty: the entries in use
};

// With a null reason the test expects result 0 and no message box at all.
const Failure NONE = {nullptr, nullptr, 0};
// Its line is 0 here; At copies it with the line where the error is expected.
const Failure NO_COMMENT = {"No comment line", "Comment line expected", 0};

Failure At(Failure f, int line)
{
    f.line = line;
    return f;
}

std::string Titled(const std::string &label)
{
    return label + SUFFIX;
}

// The example folder gives 2 entries when WOW64 is answered no and 3 when yes, the extra one
// having appType 2; wow64-drop shows the same for its I2 and I4 blocks.
const ReaderCase READER_CASES[] = {
    // Main paths.
    {"example", false, 2, Titled("Service Tools"), NONE,
     {{"COMMAND", "", "C:\\TOOLS\\DISKINFO.EXE", "", "Disk Info", 0},
      {"EXTRACT", "", "C:\\TOOLS\\NETCHECK.EXE", "-quick", "Network Check", 1}}},
    {"example", true, 3, Titled("Service Tools"), NONE,
     {{"COMMAND", "", "C:\\TOOLS\\DISKINFO.EXE", "", "Disk Info", 0},
      {"EXTRACT", "", "C:\\TOOLS\\NETCHECK.EXE", "-quick", "Network Check", 1},
      {"EXTRACT", "C:\\TOOLS\\ICONS\\VIEW.ICO", "C:\\TOOLS\\VIEWER64.EXE", "", "Viewer", 2}}},
    {"example-lf", true, 3, Titled("Service Tools"), NONE,
     {{"COMMAND", "", "C:\\TOOLS\\DISKINFO.EXE", "", "Disk Info", 0},
      {"EXTRACT", "", "C:\\TOOLS\\NETCHECK.EXE", "-quick", "Network Check", 1},
      {"EXTRACT", "C:\\TOOLS\\ICONS\\VIEW.ICO", "C:\\TOOLS\\VIEWER64.EXE", "", "Viewer", 2}}},
    {"empty", false, 0, "", NONE, {}},
    {"wow64-drop", false, 2, "", NONE,
     {{"I1", "", "A.EXE", "", "First", 0}, {"I3", "", "C.EXE", "", "Third", 0}}},
    {"wow64-drop", true, 4, "", NONE,
     {{"I1", "", "A.EXE", "", "First", 0}, {"I2", "", "B.EXE", "p2", "Second", 2},
      {"I3", "", "C.EXE", "", "Third", 0}, {"I4", "", "D.EXE", "", "Fourth", 2}}},
    {"fifty-one", false, 50, "", NONE, {}},

    // How the data ends.
    {"caption-without-lf", false, 1, "", NONE, {{"A", "", "B.EXE", "c", "Last caption", 0}}},
    {"header-at-end", false, 1, "", {"No Icon name", "Icon name not found", 7}, {}},
    {"header-at-end-without-lf", false, 1, "", NONE, {}},
    {"title-without-lf", false, 1, "", NONE, {}},
    {"control-z", false, 1, "", NONE, {{"I", "", "A.EXE", "", "L", 0}}},
    {"lone-cr", false, 1, "", NONE, {{"A.EXE", "", "", "L", "", 0}}},
    {"nul-line", false, 1, "", NONE, {{"I", "", "A.EXE", "", "L", 0}}},
    // A caption of 47 bytes, then CR and NUL: the read stops after the NUL,
    // the line end comes as a read of its own, and the lines after it count
    // one higher.
    {"lone-cr-nul", false, 2, "", At(NO_COMMENT, 12),
     {{"I", "", "A.EXE", "", std::string(47, 'c'), 0}, {"I", "", "B.EXE", "", "L", 0}}},

    // Title lines.
    {"title-30", false, 0, Titled(std::string(30, 'T')), NONE, {}},
    {"title-31", false, 0, "", {"WINLABEL too long", "WINLABEL too long", 2}, {}},
    {"title-empty", false, 1, "", {"WINLABEL format incorrect", "WINLABEL format incorrect", 6}, {}},
    {"title-single-quote", false, 0, "", {"WINLABEL format incorrect", "WINLABEL format incorrect", 1}, {}},
    {"title-quillarn", false, 0, "Quillarn Desk", NONE, {}},
    {"title-twice", false, 0, Titled("my \"quillarn\""), NONE, {}},
    {"title-on-semicolon", false, 0, Titled("Tools"), NONE, {}},
    {"title-escapes", false, 1, Titled("Tab\there \\ back"), NONE, {{"I", "", "A.EXE", "x \"q\" \x7f", "L", 0}}},
    {"long-title", false, 0, Titled("Tools"), At(NO_COMMENT, 2), {}},
    {"winlabel-tab", false, 0, "", At(NO_COMMENT, 1), {}},
    {"winlabel-lower-case", false, 1, "", At(NO_COMMENT, 6), {}},

    // Top-level errors.
    {"blank-line", false, 1, "", At(NO_COMMENT, 6), {}},
    {"byte-order-mark", false, 0, "", At(NO_COMMENT, 1), {}},
    {"caption-50", false, 1, "", At(NO_COMMENT, 6), {{"I", "", "A.EXE", "", std::string(49, 'c'), 0}}},
    {"caption-49", false, 1, "", NONE, {{"I", "", "A.EXE", "", std::string(49, 'c'), 0}}},
    // A header of 400 bytes: its first 299 bytes open the block, the rest
    // fills the icon line (99 bytes) and the application line; the lines
    // after it shift by two, and the old parameters line comes at top level.
    {"long-header", false, 1, "", At(NO_COMMENT, 6), {{std::string(99, 'H'), "", "HH", "A", "B", 0}}},

    // Missing field lines.
    {"missing-application", false, 0, "", {"No application", "Application path not found", 3}, {}},
    {"missing-parameters", false, 0, "", {"No parameter line", "Paramters not found", 4}, {}},
    {"missing-caption", false, 0, "", {"No Button label", "Button label not found", 5}, {}},
    {"error-in-third-block", false, 2, "", {"No parameter line", "Paramters not found", 14},
     {{"I", "", "A.EXE", "", "L1", 0}, {"I", "", "B.EXE", "", "L2", 0}}},

    // Field forms.
    {"empty-fields", false, 2, "", NONE, {{"A", "", "", "", "", 0}, {"", "", "B", "", "L2", 0}}},
    {"extract-forms", false, 6, "", NONE,
     {{"EXTRACT", " C:\\ICONS\\A.ICO", "A.EXE", "", "Two", 0},
      {"EXTRACT", "", "B.EXE", "", "Alone", 0},
      {"EXTRACT", "", "C.EXE", "", "Tab", 0},
      {"C:\\EXTRACTOR\\D.EXE", "", "D.EXE", "", "Word", 0},
      {"COMMEXTRACT", "E.DLL", "E.EXE", "", "After", 0},
      {"COMMAND", "", "F.EXE", "", "Name", 0}}},
    {"app-widths", true, 5, "", NONE,
     {{"I", "", "C:\\64BIT\\TOOL.EXE", "", "Folder", 0},
      {"I", "", "C:\\T.EXE", "", "Both", 1},
      {"I", "", "C:\\OLD.EXE", "", "Named", 2},
      {"I", "", "C:\\TOOLS\\RUN.EXE -QUICK", "", "Plain", 0},
      {"I", "", "C:\\32BIT\\X.EXE", "", "Mixed", 2}}},
    {"no-parameters", false, 2, "", NONE,
     {{"I", "", "A.EXE", "", "L", 0}, {"I", "", "B.EXE", "  Keep Case ", "L", 0}}},
    {"caption-cut", false, 3, "", NONE,
     {{"I", "", "A.EXE", "", "Disk", 0}, {"I", "", "B.EXE", "", "Caf", 0}, {"I", "", "C.EXE", "", "Ab", 0}}},
};

// Joined with a backslash, as the reader builds it from moduleDir, so the expected path mixes
// separators: the fixture folder, then "\lanterra.cfg".
std::string ConfigPathOf(const std::string &dir)
{
    return dir + "\\lanterra.cfg";
}

// Byte by byte, so a record is zero only if every byte, padding included, is zero; a size of 0
// gives true.
bool IsZero(const void *bytes, size_t size)
{
    const unsigned char *p = static_cast<const unsigned char *>(bytes);
    for (size_t i = 0; i < size; i++) {
        if (p[i])
            return false;
    }
    return true;
}

class Reader : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(Reader, ReadsTheFixture)
{
    const ReaderCase &c = GetParam();
    std::string dir = FIXTURES + "/" + c.dir;
    // RunReader zeroes the table, the title and the message buffer first, so every case starts
    // from the same state.
    int result = RunReader(dir, c.wow64);

    // configPath is expected to be set whether or not the read then fails.
    EXPECT_EQ(configPath, ConfigPathOf(dir));
    EXPECT_EQ(launcherTable.entryCount, c.entryCount);
    EXPECT_EQ(windowTitle, c.title);
    // On failure exactly one box is expected, its text built from the case; the box must show
    // messageBuffer's contents.
    if (c.failure.reason) {
        EXPECT_EQ(result, 1);
        EXPECT_EQ(seam.messagesShown, 1);
        EXPECT_EQ(seam.caption, std::string("Lanterra Error: ") + c.failure.reason);
        EXPECT_EQ(seam.text, "Config file: " + ConfigPathOf(dir) + "\nLine " + std::to_string(c.failure.line) +
                                 "\n" + c.failure.detail + "\n");
        EXPECT_EQ(seam.text, messageBuffer);
    } else {
        EXPECT_EQ(result, 0);
        // Printing seam.text names the unexpected message when this fails.
        EXPECT_EQ(seam.messagesShown, 0) << seam.text;
    }
    // Only the listed records are compared; after this, records past entryCount plus one must be
    // all zero, since the record at entryCount may hold what a dropped block left.
    for (size_t i = 0; i < c.entries.size(); i++) {
        const Entry &want = c.entries[i];
        const LauncherEntry &got = launcherTable.entries[i];
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(got.iconName, want.iconName);
        EXPECT_EQ(got.iconFile, want.iconFile);
        EXPECT_EQ(got.appPath, want.appPath);
        EXPECT_EQ(got.parameters, want.parameters);
        EXPECT_EQ(got.buttonLabel, want.buttonLabel);
        EXPECT_EQ(got.appType, want.appType);
    }
    // No record past the one being filled is ever touched.
    for (int i = c.entryCount + 1; i < MAX_ENTRIES; i++)
        EXPECT_TRUE(IsZero(&launcherTable.entries[i], sizeof launcherTable.entries[i])) << "record " << i;
}

// Test names allow no '-', so it becomes '_'; the suffix keeps the two runs of a folder apart, as
// wow64_drop and wow64_drop_wow64.
std::string CaseName(const ::testing::TestParamInfo<ReaderCase> &info)
{
    std::string name = info.param.dir;
    for (char &ch : name) {
        if (ch == '-')
            ch = '_';
    }
    return name + (info.param.wow64 ? "_wow64" : "");
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Reader, ::testing::ValuesIn(READER_CASES), CaseName);

// Each case runs its own RunReader, which resets the seam, so the counts checked are for that case
// alone.
TEST(ReaderMessages, EveryErrorTextByteForByte)
{
    // The exact texts of the message box, with the owner passed through.
    struct {
        const char *dir;
        // The does-not-exist format has no %d; snprintf then ignores the line passed to it.
        const char *format; // %s: configPath, %d: the line
        int line;
        const char *caption;
    } const cases[] = {
        {"title-single-quote", "Config file: %s\nLine %d\nWINLABEL format incorrect\n", 1, "Lanterra Error: WINLABEL format incorrect"},
        {"title-31", "Config file: %s\nLine %d\nWINLABEL too long\n", 2, "Lanterra Error: WINLABEL too long"},
        {"blank-line", "Config file: %s\nLine %d\nComment line expected\n", 6, "Lanterra Error: No comment line"},
        {"header-at-end", "Config file: %s\nLine %d\nIcon name not found\n", 7, "Lanterra Error: No Icon name"},
        {"missing-application", "Config file: %s\nLine %d\nApplication path not found\n", 3, "Lanterra Error: No application"},
        {"missing-parameters", "Config file: %s\nLine %d\nParamters not found\n", 4, "Lanterra Error: No parameter line"},
        {"missing-caption", "Config file: %s\nLine %d\nButton label not found\n", 5, "Lanterra Error: No Button label"},
        {"does-not-exist", "Could not find the Lanterra configuration file\n%s\n", 0, "Lanterra Error: No config file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.dir);
        std::string dir = FIXTURES + "/" + c.dir;
        EXPECT_EQ(RunReader(dir, false), 1);
        char want[1024];
        snprintf(want, sizeof want, c.format, ConfigPathOf(dir).c_str(), c.line);
        EXPECT_EQ(seam.text, want);
        EXPECT_EQ(seam.caption, c.caption);
        // RunReader passes the address of a static int as owner, so a non-null owner here shows
        // the reader handed its owner on to the box.
        EXPECT_NE(seam.owner, nullptr);
        EXPECT_EQ(seam.messagesShown, 1);
    }
}

// RunReader zeroed the table before reading; a missing file must leave every byte of it,
// entryCount included, as zero.
TEST(ReaderOpen, MissingFileLeavesTheTableAsItWas)
{
    std::string dir = FIXTURES + "/does-not-exist";
    RunReader(dir, false);
    EXPECT_EQ(configPath, ConfigPathOf(dir));
    EXPECT_TRUE(IsZero(&launcherTable, sizeof launcherTable));
    EXPECT_STREQ(windowTitle, "");
}

TEST(ReaderWow64, AskedAnewForEverySixtyFourBitEntryOnly)
{
    // Answered no, the two blocks with appType 2 are the ones that ask; they are then dropped, and
    // the two kept entries fill records 0 and 1.
    RunReader(FIXTURES + "/wow64-drop", false);
    EXPECT_EQ(seam.wow64Questions, 2);
    // The dropped last block leaves its remains in the next free record.
    const LauncherEntry &remains = launcherTable.entries[2];
    // Record 2 is the record at entryCount, which the per-case zero check skips, so its fields are
    // checked here.
    EXPECT_STREQ(remains.iconName, "");
    EXPECT_STREQ(remains.appPath, "");
    EXPECT_EQ(remains.appType, 0);
    // RunReader reset the counter, so this single question is the example's one entry with appType
    // 2.
    RunReader(FIXTURES + "/example", true);
    EXPECT_EQ(seam.wow64Questions, 1);
}

TEST(ReaderLimits, FiftyEntriesThenNothingMoreIsRead)
{
    // The fixture holds 51 blocks with paths A0.EXE upwards; only the first 50 are kept.
    RunReader(FIXTURES + "/fifty-one", false);
    ASSERT_EQ(launcherTable.entryCount, 50);
    EXPECT_STREQ(launcherTable.entries[0].appPath, "A0.EXE");
    EXPECT_STREQ(launcherTable.entries[49].appPath, "A49.EXE");
    EXPECT_STREQ(launcherTable.entries[49].buttonLabel, "L49");
    // An empty title shows that the title line after the 51st block was never read.
    EXPECT_STREQ(windowTitle, ""); // the title line after the 51st block
}

// What the reader tells its observer of the error, if any.
struct SeenError {
    // kind -1 stands for no error seen; errors counts the error events received.
    int errors = 0;
    int kind = -1;
    std::string reason, detail, message, caption;
};

// Global because WatchErrors is a plain function pointer and has no context of its own.
SeenError seenError;

// Only CONFIG_ERROR events are recorded; the texts are copied into strings of its own so they can
// be compared after the read returns.
void WatchErrors(const ConfigEvent *event)
{
    if (event->eventKind != CONFIG_ERROR)
        return;
    seenError.errors++;
    seenError.kind = event->errorKind;
    seenError.reason = event->reason;
    seenError.detail = event->detail;
    seenError.message = event->message;
    seenError.caption = event->caption;
}

// Copies the file at from to to; false when it cannot.
bool CopyFile(const std::string &from, const std::string &to)
{
    FILE *in = fopen(from.c_str(), "rb");
    FILE *out = fopen(to.c_str(), "wb");
    // If either file failed to open, the loop never runs and the result is false.
    bool copied = in && out;
    // Copies byte by byte and stops at the first write that fails.
    for (int byte; copied && (byte = getc(in)) != EOF;)
        copied = putc(byte, out) != EOF;
    if (in)
        fclose(in);
    // The result of closing the output counts too, so a write that fails when the buffer is
    // flushed still gives false.
    if (out)
        copied = fclose(out) == 0 && copied;
    return copied;
}

// ReadConfigurationFile(path) reads any file as LoadConfiguration reads the
// lanterra.cfg beside the program, but shows no box; a path too long for
// configPath is reported as a file that cannot be opened, and is never opened
// cut short, even where the cut path names a file.
TEST(ReaderNamedFile, ReadsAnyFileAsTheFolderFileWithoutABox)
{
    // mkdtemp replaces the X's in place, so the pattern must be a writable array.
    char made[] = "/tmp/lanterra-named-XXXXXX";
    ASSERT_NE(mkdtemp(made), nullptr);
    const std::string folder = made;
    const std::string original = FIXTURES + "/missing-caption/lanterra.cfg";
    // A name with a blank and a .txt ending shows that any file name is read.
    const std::string copy = folder + "/Panel A.txt";
    // A file whose path is exactly as long as configPath holds, and a path
    // that only begins with it.
    const std::string sub = folder + "/" + std::string(200, 's');
    // The c's make cut exactly CONFIG_PATH_SIZE - 1 bytes long, the longest path configPath holds
    // with its NUL; with 400 bytes, cut is 399.
    const std::string cut = sub + "/" + std::string(CONFIG_PATH_SIZE - 1 - sub.size() - 1, 'c');
    // tooLong begins with cut, so keeping only the bytes that fit would name a real file.
    const std::string tooLong = cut + ".cfg";
    ASSERT_EQ(mkdir(sub.c_str(), 0700), 0);
    ASSERT_TRUE(CopyFile(original, copy));
    // Cut holds a readable copy, so opening the shortened path would succeed and show up in
    // filesOpened.
    ASSERT_TRUE(CopyFile(original, cut));

    RunReader(FIXTURES + "/missing-caption", false);
    // The table the folder read gives, kept to compare with the named-file read.
    const LauncherTable fromFolder = launcherTable;
    struct {
        std::string path;
        // For tooLong this is the cut path: it is stored shortened but never opened.
        std::string configPath;     // what configPath holds afterwards
        int opened;
        int kind;
        std::string reason, detail, message;
    } const cases[] = {
        {copy, copy, 1, CONFIG_ERROR_NO_LABEL, "No Button label", "Button label not found",
         "Config file: " + copy + "\nLine 5\nButton label not found\n"},
        {tooLong, cut, 0, CONFIG_ERROR_NO_FILE, "No config file", "Could not find the Lanterra configuration file",
         "Could not find the Lanterra configuration file\n" + cut + "\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.substr(folder.size()));
        // ReadConfigurationFile is not run through RunReader, so the seam, the observer's record
        // and the table are reset by hand.
        seam = SeamRecord();
        seenError = SeenError();
        memset(&launcherTable, 0, sizeof launcherTable);
        EXPECT_EQ(ReadConfigurationFile(c.path.c_str(), WatchErrors), 1);
        EXPECT_EQ(configPath, c.configPath);
        // Zero for tooLong shows that the shortened path was never opened; filesOpen 0 shows that
        // an opened file was closed.
        EXPECT_EQ(seam.filesOpened, c.opened);
        EXPECT_EQ(seam.filesOpen, 0);
        // No box is shown, yet messageBuffer still holds the full text, the same text the observer
        // receives.
        EXPECT_EQ(seam.messagesShown, 0);
        EXPECT_EQ(messageBuffer, c.message);
        EXPECT_EQ(seenError.errors, 1);
        EXPECT_EQ(seenError.kind, c.kind);
        EXPECT_EQ(seenError.reason, c.reason);
        EXPECT_EQ(seenError.detail, c.detail);
        EXPECT_EQ(seenError.message, c.message);
        EXPECT_EQ(seenError.caption, "Lanterra Error: " + c.reason);
        if (c.opened) {
            // The named copy must fill the table byte for byte as the folder read did.
            EXPECT_EQ(memcmp(&launcherTable, &fromFolder, sizeof launcherTable), 0) << "not the folder file's table";
        }
    }
    unlink(copy.c_str());
    unlink(cut.c_str());
    rmdir(sub.c_str());
    rmdir(folder.c_str());
}

struct TrimCase {
    std::string text;
    std::string kept;
};

// Bytes are compared as signed chars, so 0x80 to 0xFF count as below 32 and end the text
// ("Caf\xe9" keeps "Caf", "\x80high" keeps nothing); 0x7f is 127 and stays.
TEST(TrimAtControl, EndsTheTextAtTheFirstByteBelow32Signed)
{
    const TrimCase cases[] = {
        {"plain text", "plain text"},
        {" blanks stay ", " blanks stay "},
        {"line\n", "line"},
        {"cr\rthen more\n", "cr"},
        {"tab\there", "tab"},
        {"unit\x1fsep", "unit"},
        {"Caf\xe9", "Caf"},
        {"\x80high", ""},
        {"last\xff", "last"},
        {"del\x7f kept", "del\x7f kept"},
        {"", ""},
    };
    for (const TrimCase &c : cases) {
        char text[64];
        // TrimAtControl writes into its argument, so each text is first copied into a writable
        // 64-byte buffer.
        snprintf(text, sizeof text, "%s", c.text.c_str());
        TrimAtControl(text);
        EXPECT_EQ(std::string(text), c.kept) << "from \"" << c.text << "\"";
    }
}

} // namespace
