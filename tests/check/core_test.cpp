// lanterra-check's core as the editor calls it: a configuration file of any
// name, checked as its folder's lanterra.cfg would be, and the report written
// to a stream the caller gives.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "caption_text.h"
#include "check.h"
#include "platform.h"
#include "report.h"

// The reader's seam, as lanterra-check's own: the WOW64 answer the check was
// given, and no box.
bool IsWow64()
{
    return CheckedWow64();
}

void ShowConfigMessage(void *, const char *, const char *)
{
}

namespace {

void WriteFile(const std::string &path, const std::string &bytes)
{
    FILE *file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

// The JSON report of the check that has just run, written to a memory stream.
std::string JsonReport(const CheckOptions *options)
{
    char *text = nullptr;
    size_t size = 0;
    FILE *stream = open_memstream(&text, &size);
    CheckReport report = {options, "", &checkResult, &launcherTable, windowTitle, configPath, LEVEL_COUNT, 0, 0};
    WriteJsonReport(stream, &report);
    fclose(stream);
    std::string json(text, size);
    free(text);
    return json;
}

TEST(CheckCore, AFileOfAnyNameIsCheckedAsItsFoldersLanterraCfg)
{
    char made[] = "/tmp/lanterra-core-XXXXXX";
    ASSERT_NE(mkdtemp(made), nullptr);
    const std::string folder = made;
    // Relative paths, found or not from the file's folder (not the current one).
    const std::string config = "; one\nEXTRACT icons\\here.ico\nTOOLS\\HERE.EXE\n\nHere\n"
                               "; two\nEXTRACT icons\\gone.ico\ntools\\gone.exe\n\nGone\n";
    const std::string icon = std::string("\0\0\1\0\1\0", 6) + std::string(16, '\0');   // lists an image past its end
    ASSERT_EQ(mkdir((folder + "/icons").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((folder + "/tools").c_str(), 0700), 0);
    WriteFile(folder + "/icons/here.ico", icon);
    WriteFile(folder + "/tools/here.exe", "program");
    WriteFile(folder + "/lanterra.cfg", config);
    WriteFile(folder + "/Panel A.txt", config);

    CheckOptions options = {true, DEFAULT_CY_SIZE, DEFAULT_SCREEN_WIDTH, DEFAULT_SCREEN_HEIGHT};
    EXPECT_EQ(CheckConfigurationIn(folder.c_str(), &options), 0);
    const std::string inFolder = JsonReport(&options);
    EXPECT_EQ(CheckConfigurationFile((folder + "/Panel A.txt").c_str(), &options), 0);
    EXPECT_EQ(configPath, folder + "/Panel A.txt");
    // The same report but for the path it names.
    auto withoutPath = [](std::string json) {
        size_t path = json.find(", \"path\": "), end = json.find(", \"findingCounts\"");
        return path < end && end != std::string::npos ? json.erase(path, end - path) : json;
    };
    EXPECT_EQ(withoutPath(JsonReport(&options)), withoutPath(inFolder));

    // The findings are those of the files beside it.
    EXPECT_NE(inFolder.find("EXTRACT file \\\"ICONS\\\\HERE.ICO\\\" holds no icon the panel can use"), std::string::npos)
        << inFolder;
    EXPECT_NE(inFolder.find("EXTRACT file \\\"ICONS\\\\GONE.ICO\\\" does not exist"), std::string::npos) << inFolder;
    EXPECT_NE(inFolder.find("\\\"TOOLS\\\\GONE.EXE\\\" cannot be found"), std::string::npos) << inFolder;
    EXPECT_EQ(inFolder.find("HERE.EXE\\\" cannot be found"), std::string::npos) << inFolder;

    for (const char *name : {"/icons/here.ico", "/tools/here.exe", "/lanterra.cfg", "/Panel A.txt"})
        unlink((folder + name).c_str());
    rmdir((folder + "/icons").c_str());
    rmdir((folder + "/tools").c_str());
    rmdir(folder.c_str());
}

// The caption's lines as the editor draws them: where each begins and ends,
// and its width, for at most the lines asked for; the count is the whole
// text's. A word wider than the caption stands alone.
TEST(CaptionGeometry, BreaksAsTheCaptionControlDoes)
{
    struct {
        const char *text;
        int maxLines;
        int count;
        std::vector<CaptionLine> lines;
    } const cases[] = {
        {"A very long caption that goes on", 2, 3, {{0, 11, 66}, {12, 12, 68}}},
        {"A very long caption that goes on", 5, 3, {{0, 11, 66}, {12, 12, 68}, {25, 7, 46}}},
        {"  Tom && Jerry  ", 2, 1, {{2, 12, 72}}},
        {"WWWWWWWlll x", 2, 2, {{0, 10, 93}, {11, 1, 7}}},
        {"", 2, 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        CaptionLine lines[8] = {};
        int length = static_cast<int>(strlen(c.text));
        EXPECT_EQ(BreakCaption(c.text, length, lines, c.maxLines), c.count);
        for (size_t i = 0; i < c.lines.size(); i++) {
            EXPECT_EQ(lines[i].start, c.lines[i].start) << "line " << i;
            EXPECT_EQ(lines[i].length, c.lines[i].length) << "line " << i;
            EXPECT_EQ(lines[i].width, c.lines[i].width) << "line " << i;
        }
        for (size_t i = c.lines.size(); i < 8; i++)
            EXPECT_EQ(lines[i].length, 0) << "line " << i << " filled beyond what was asked";
    }
    // The caption bar of the smallest window, 18-pixel buttons: 148 pixels.
    EXPECT_EQ(TitleRoom(230, 18), 148);
}

} // namespace
