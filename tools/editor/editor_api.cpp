// The configuration editor's one bridge into the product's C++: every call the
// page makes goes through the C functions below, compiled to WebAssembly with
// the reader, the grid layout, the icon checks and lanterra-check's core.
//
// The check is lanterra-check's own (CheckConfigurationIn) on the page's bytes,
// written as lanterra.cfg to a folder of the in-memory file system, with the
// options the command line would give for the page's choices (OptionsOf), and
// its report written by WriteJsonReport: the page shows exactly what
// `lanterra-check --json` prints for the same file and options.
//
// Results are handed back as NUL-terminated JSON text, valid until the next
// call.
#include <emscripten/emscripten.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "caption_text.h"
#include "check.h"
#include "check_args.h"
#include "grid_layout.h"
#include "icon_source.h"
#include "launcher_table.h"
#include "platform.h"
#include "reader.h"
#include "report.h"

enum { FAULT_TEXT_SIZE = 300 };

static const char FOLDER[] = "/lanterra";
static const char CONFIG_FILE[] = "/lanterra/lanterra.cfg";

// ---- The editor's side of the reader's seam (platform.h)

// The WOW64 answer for the reader run alone (EditorRead); a check gives the
// reader its own (CheckedWow64), as in lanterra-check.
static bool readingAlone, readAloneWow64;

bool IsWow64()
{
    return readingAlone ? readAloneWow64 : CheckedWow64();
}

// No box: the page shows the panel's message from the check's report.
void ShowConfigMessage(void *, const char *, const char *)
{
}

// ---- Results

// The latest result handed to the page: the buffer of a memory stream.
static char *result;
static size_t resultSize;

// A stream for the next result; the previous result is given up.
static FILE *StartResult()
{
    free(result);
    result = nullptr;
    resultSize = 0;
    return open_memstream(&result, &resultSize);
}

// The text written to stream, or "" when it could not be written.
static const char *EndResult(FILE *stream)
{
    if (!stream || fclose(stream) != 0 || !result)
        return "";
    return result;
}

// Writes the page's bytes as lanterra.cfg in the in-memory folder.
static bool WriteConfigFile(const unsigned char *bytes, int length)
{
    mkdir(FOLDER, 0755);
    FILE *config = fopen(CONFIG_FILE, "wb");
    if (!config)
        return false;
    bool written = length <= 0 || fwrite(bytes, 1, static_cast<size_t>(length), config) == static_cast<size_t>(length);
    return fclose(config) == 0 && written;
}

// The check's options for the page's choices, as `lanterra-check --wow64` (or
// `--no-wow64`) `--cysize cySize` has them; *windowsNote as that command's.
static CheckOptions PageOptions(int wow64, int cySize, const char **windowsNote)
{
    CheckArguments arguments = {};
    arguments.wow64Choice = wow64 ? 1 : 0;
    arguments.cySize = cySize;
    return OptionsOf(&arguments, windowsNote);
}

extern "C" {

// Checks the bytes of a lanterra.cfg as the panel would read them on 64-bit
// Windows (wow64 non-zero) or 32-bit Windows, with caption buttons cySize
// pixels high. Returns lanterra-check's JSON report; "" when the bytes could
// not be written to the in-memory folder.
EMSCRIPTEN_KEEPALIVE const char *EditorCheck(const unsigned char *bytes, int length, int wow64, int cySize)
{
    if (!WriteConfigFile(bytes, length))
        return "";
    const char *windowsNote = "";
    CheckOptions options = PageOptions(wow64, cySize, &windowsNote);
    CheckConfigurationIn(FOLDER, &options);
    CheckReport report = {&options, windowsNote, &checkResult, &launcherTable, windowTitle, configPath,
                          LEVEL_COUNT, CheckStatusOf(LEVEL_COUNT), 0};
    FILE *stream = StartResult();
    if (stream)
        WriteJsonReport(stream, &report);
    return EndResult(stream);
}

// The panel's reader alone on the bytes, as on 64-bit Windows (wow64
// non-zero) or 32-bit Windows: the number of entries it reads. The check
// runs it too; this serves to time it on its own.
EMSCRIPTEN_KEEPALIVE int EditorRead(const unsigned char *bytes, int length, int wow64)
{
    if (!WriteConfigFile(bytes, length))
        return 0;
    readingAlone = true;
    readAloneWow64 = wow64 != 0;
    ReadConfigurationFile(CONFIG_FILE, nullptr);
    readingAlone = false;
    return launcherTable.entryCount;
}

// The panel's layout for count entries: grid, outer window size, every
// button and caption rectangle, Exit and About, the room the caption bar
// leaves for the title, and the screen the checker measures the window
// against (width, height, taskbar), as JSON.
EMSCRIPTEN_KEEPALIVE const char *EditorLayout(int count, int cySize)
{
    // The screen is the check's, whichever Windows it is for.
    const char *windowsNote = "";
    CheckOptions options = PageOptions(1, cySize, &windowsNote);
    PanelLayout layout = ComputeLayout(count, cySize);
    FILE *stream = StartResult();
    if (!stream)
        return "";
    fprintf(stream,
            "{\"columns\": %d, \"rows\": %d, \"width\": %d, \"height\": %d, \"titleRoom\": %d, "
            "\"screen\": [%d, %d, %d], \"exit\": [%d, %d, %d, %d], \"about\": [%d, %d, %d, %d], \"buttons\": [",
            layout.columns, layout.rows, layout.windowWidth, layout.windowHeight,
            TitleRoom(layout.windowWidth, cySize), options.screenWidth, options.screenHeight, TASKBAR_HEIGHT,
            layout.exitButton.x, layout.exitButton.y, layout.exitButton.width, layout.exitButton.height,
            layout.aboutButton.x, layout.aboutButton.y, layout.aboutButton.width, layout.aboutButton.height);
    for (int n = 0; n < layout.count; n++) {
        const GridRect &b = layout.buttons[n], &c = layout.captions[n];
        fprintf(stream, "%s[%d, %d, %d, %d, %d, %d, %d, %d]", n ? ", " : "", b.x, b.y, b.width, b.height, c.x, c.y,
                c.width, c.height);
    }
    fputs("]}", stream);
    return EndResult(stream);
}

// A caption as the panel's caption control shows it: its lines, broken where
// the control breaks them in the caption font (BreakCaption), at most the two
// that fit, and whether anything is not shown: a line that does not fit, or a
// word wider than the caption, cut at its edge. JSON: {"lines": [...], "cut":
// bool}.
EMSCRIPTEN_KEEPALIVE const char *EditorCaptionLines(const char *caption)
{
    CaptionLine lines[CAPTION_LINES];
    int count = BreakCaption(caption, static_cast<int>(strlen(caption)), lines, CAPTION_LINES);
    bool cut = count > CAPTION_LINES;
    FILE *stream = StartResult();
    if (!stream)
        return "";
    fputs("{\"lines\": [", stream);
    for (int i = 0; i < count && i < CAPTION_LINES; i++) {
        char line[BUTTON_LABEL_SIZE];
        int length = lines[i].length < BUTTON_LABEL_SIZE ? lines[i].length : BUTTON_LABEL_SIZE - 1;
        memcpy(line, caption + lines[i].start, static_cast<size_t>(length));
        line[length] = '\0';
        fputs(i ? ", " : "", stream);
        WriteJsonString(stream, line);
        cut = cut || lines[i].width > CAPTION_WIDTH;
    }
    fprintf(stream, "], \"cut\": %s}", cut ? "true" : "false");
    return EndResult(stream);
}

// Width in pixels of text in the caption font, as the checker measures it.
EMSCRIPTEN_KEEPALIVE int EditorTextWidth(const char *text)
{
    return CaptionTextWidth(text, static_cast<int>(strlen(text)));
}

// The panel's check of an icon source (an icon file, or a program's or
// library's icon resources) on the bytes of a file dropped on the page.
// namedIcon: its name ends in .ICO. JSON: {"usable": bool, "fault": "..."}.
EMSCRIPTEN_KEEPALIVE const char *EditorIconFile(const unsigned char *bytes, int length, int namedIcon)
{
    struct Source {
        const unsigned char *bytes;
        uint64_t size;
    } source = {bytes, static_cast<uint64_t>(length > 0 ? length : 0)};
    IconFileRead read = [](void *from, uint64_t offset, unsigned char *dest, size_t size) {
        const Source *s = static_cast<const Source *>(from);
        if (offset > s->size || size > s->size - offset)
            return false;
        memcpy(dest, s->bytes + offset, size);
        return true;
    };
    IconSourceCheck check = CheckIconSourceBytes(read, &source, source.size, namedIcon != 0);
    char fault[FAULT_TEXT_SIZE];
    DescribeIconSourceFault(&check, fault, sizeof fault);
    FILE *stream = StartResult();
    if (!stream)
        return "";
    fprintf(stream, "{\"usable\": %s, \"fault\": ", IconSourcePasses(&check) ? "true" : "false");
    WriteJsonString(stream, fault);
    fputs("}", stream);
    return EndResult(stream);
}

}
