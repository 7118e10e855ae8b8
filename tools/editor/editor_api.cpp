// The configuration editor's one bridge into the product's C++: every call the
// page makes goes through the C functions below, compiled to WebAssembly with
// the reader, the grid layout, the icon-file check and lanterra-check.
//
// The check runs lanterra-check itself on the page's bytes, written to an
// in-memory file system, with its report going to a file there: the page
// shows exactly what `lanterra-check --json` prints for the same file.
//
// Results are handed back as NUL-terminated JSON text in a buffer of this
// file, valid until the next call.
#include <emscripten/emscripten.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

// lanterra-check's own main, renamed, so that the page runs the checker
// exactly as the command line does; its few file-level settings are reset
// before each run (ResetChecker).
#define main LanterraCheckMain
#include "../check/check_main.cpp"
#undef main

#include "grid_layout.h"
#include "icon_file.h"
#include "icon_source.h"

enum {
    EDITOR_ARG_SIZE = 64,
    FAULT_TEXT_SIZE = 300,
    LAYOUT_JSON_SIZE = 16384,
    LINE_JSON_SIZE = 1024,
    // The caption control: 90 pixels wide, two lines of the caption font.
    CAPTION_WIDTH = 90,
    CAPTION_LINES = 2,
    // The main window's caption bar: its frame on each side, the small icon
    // with its margins, and the minimise, maximise and close buttons.
    TITLE_FRAME = 3,
    TITLE_ICON = 20,
    TITLE_BUTTONS = 3
};

static const char FOLDER[] = "/lanterra";
static const char CONFIG_FILE[] = "/lanterra/lanterra.cfg";
static const char REPORT_FILE[] = "/lanterra-report.json";

// The latest result handed to the page.
static char *result;
static size_t resultSize;

static const char *KeepResult(const char *text, size_t length)
{
    if (length + 1 > resultSize) {
        char *bigger = static_cast<char *>(realloc(result, length + 1));
        if (!bigger)
            return "";
        result = bigger;
        resultSize = length + 1;
    }
    memcpy(result, text, length);
    result[length] = '\0';
    return result;
}

// The geometry the checker measures captions and the title by. It mirrors the
// checker's caption and title warnings until the checker exports it; the
// width of a text comes from the checker's own table (CaptionTextWidth).

struct CaptionBreak {
    int count;                      // lines shown, at most CAPTION_LINES
    int start[CAPTION_LINES];       // where each shown line begins in the caption
    int length[CAPTION_LINES];      // and its length
    bool cut;                       // more lines follow, or a word is wider than the caption
};

// Breaks a caption into lines at blanks, as the caption control wraps it: a
// line takes words while they fit in its width; a word wider than the
// caption stands alone and is cut at the edge.
static void BreakCaption(const char *caption, CaptionBreak *lines)
{
    memset(lines, 0, sizeof *lines);
    int length = static_cast<int>(strlen(caption)), space = CaptionTextWidth(" ", 1);
    int total = 0, lineWidth = 0, lineEnd = 0;
    for (int i = 0; i < length;) {
        while (i < length && caption[i] == ' ')
            i++;
        if (i >= length)
            break;
        int start = i;
        while (i < length && caption[i] != ' ')
            i++;
        int word = CaptionTextWidth(caption + start, i - start);
        if (word > CAPTION_WIDTH)
            lines->cut = true;
        if (total == 0 || lineWidth + space + word > CAPTION_WIDTH) {
            if (total < CAPTION_LINES)
                lines->start[total] = start;
            total++;
            lineWidth = word;
        } else {
            lineWidth += space + word;
        }
        lineEnd = i;
        if (total <= CAPTION_LINES)
            lines->length[total - 1] = lineEnd - lines->start[total - 1];
    }
    lines->count = total < CAPTION_LINES ? total : CAPTION_LINES;
    lines->cut = lines->cut || total > CAPTION_LINES;
}

// Pixels the caption bar of a window width pixels wide leaves for the title.
static int TitleRoom(int width, int cySize)
{
    return width - 2 * TITLE_FRAME - TITLE_ICON - TITLE_BUTTONS * cySize - 2;
}

// text as a JSON string in out: quote and backslash escaped, every byte
// outside 0x20 to 0x7E as \u00XX, as the checker writes its strings.
static void JsonString(const char *text, char *out, size_t outSize)
{
    size_t used = 0;
    if (outSize < 3)
        return;
    out[used++] = '"';
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; p++) {
        char one[8];
        if (*p == '"' || *p == '\\')
            snprintf(one, sizeof one, "\\%c", *p);
        else if (*p < 0x20 || *p > 0x7E)
            snprintf(one, sizeof one, "\\u%04x", *p);
        else
            snprintf(one, sizeof one, "%c", *p);
        size_t n = strlen(one);
        if (used + n + 2 > outSize)
            break;
        memcpy(out + used, one, n);
        used += n;
    }
    out[used++] = '"';
    out[used] = '\0';
}

// Each check starts as a fresh lanterra-check process does: the table, the
// title and the reader's buffers empty, the command line's settings unset.
static void ResetChecker()
{
    memset(&launcherTable, 0, sizeof launcherTable);
    windowTitle[0] = '\0';
    moduleDir[0] = '\0';
    configPath[0] = '\0';
    messageBuffer[0] = '\0';
    wow64Choice = WOW64_ASK;
    configFileState = CONFIG_OPENED;
    nearMissCount = 0;
}

// Writes the page's bytes as lanterra.cfg in the in-memory folder.
static bool EditorCheckFile(const unsigned char *bytes, int length)
{
    mkdir(FOLDER, 0755);
    FILE *config = fopen(CONFIG_FILE, "wb");
    if (!config)
        return false;
    if (length > 0)
        fwrite(bytes, 1, static_cast<size_t>(length), config);
    fclose(config);
    return true;
}

extern "C" {

// Checks the bytes of a lanterra.cfg as the panel would read them on 64-bit
// Windows (wow64 non-zero) or 32-bit Windows, with caption buttons cySize
// pixels high. Returns lanterra-check's JSON report.
EMSCRIPTEN_KEEPALIVE const char *EditorCheck(const unsigned char *bytes, int length, int wow64, int cySize)
{
    if (!EditorCheckFile(bytes, length))
        return "";

    char program[] = "lanterra-check", json[] = "--json", width[] = "--wow64", noWidth[] = "--no-wow64";
    char cyOption[] = "--cysize", cyValue[EDITOR_ARG_SIZE], folder[EDITOR_ARG_SIZE];
    snprintf(cyValue, sizeof cyValue, "%d", cySize);
    CopyText(folder, FOLDER);
    char *argv[] = {program, json, wow64 ? width : noWidth, cyOption, cyValue, folder, nullptr};
    ResetChecker();
    fflush(stdout);
    if (!freopen(REPORT_FILE, "wb", stdout))
        return "";
    LanterraCheckMain(6, argv);
    fflush(stdout);

    FILE *report = fopen(REPORT_FILE, "rb");
    if (!report)
        return "";
    fseek(report, 0, SEEK_END);
    long size = ftell(report);
    fseek(report, 0, SEEK_SET);
    char *text = static_cast<char *>(malloc(size > 0 ? static_cast<size_t>(size) : 1));
    size_t got = text ? fread(text, 1, static_cast<size_t>(size), report) : 0;
    fclose(report);
    const char *kept = KeepResult(text ? text : "", got);
    free(text);
    return kept;
}

// The panel's reader alone on the bytes, as on 64-bit Windows (wow64
// non-zero) or 32-bit Windows: the number of entries it reads. The check
// runs it too; this serves to time it on its own.
EMSCRIPTEN_KEEPALIVE int EditorRead(const unsigned char *bytes, int length, int wow64)
{
    EditorCheckFile(bytes, length);
    ResetChecker();
    wow64Choice = wow64 ? 1 : 0;
    CopyText(moduleDir, FOLDER);
    LoadConfiguration(nullptr);
    return launcherTable.entryCount;
}

// The panel's layout for count entries: grid, outer window size, every
// button and caption rectangle, Exit and About, the room the caption bar
// leaves for the title, and the screen the checker measures the window
// against (width, height, taskbar), as JSON.
EMSCRIPTEN_KEEPALIVE const char *EditorLayout(int count, int cySize)
{
    static char json[LAYOUT_JSON_SIZE];
    PanelLayout layout = ComputeLayout(count, cySize);
    int used = snprintf(json, sizeof json,
                        "{\"columns\": %d, \"rows\": %d, \"width\": %d, \"height\": %d, \"titleRoom\": %d, "
                        "\"screen\": [%d, %d, %d], "
                        "\"exit\": [%d, %d, %d, %d], \"about\": [%d, %d, %d, %d], \"buttons\": [",
                        layout.columns, layout.rows, layout.windowWidth, layout.windowHeight,
                        TitleRoom(layout.windowWidth, cySize), DEFAULT_SCREEN_WIDTH, DEFAULT_SCREEN_HEIGHT,
                        TASKBAR_HEIGHT, layout.exitButton.x, layout.exitButton.y,
                        layout.exitButton.width, layout.exitButton.height, layout.aboutButton.x,
                        layout.aboutButton.y, layout.aboutButton.width, layout.aboutButton.height);
    for (int n = 0; n < layout.count && used < static_cast<int>(sizeof json); n++) {
        const GridRect &b = layout.buttons[n], &c = layout.captions[n];
        used += snprintf(json + used, sizeof json - used, "%s[%d, %d, %d, %d, %d, %d, %d, %d]", n ? ", " : "",
                         b.x, b.y, b.width, b.height, c.x, c.y, c.width, c.height);
    }
    if (used < static_cast<int>(sizeof json))
        snprintf(json + used, sizeof json - used, "]}");
    return json;
}

// A caption as the panel's caption control shows it: its lines, broken where
// the control breaks them in the caption font, at most the two that fit, and
// whether anything is not shown. JSON: {"lines": [...], "cut": bool}.
EMSCRIPTEN_KEEPALIVE const char *EditorCaptionLines(const char *caption)
{
    static char json[LINE_JSON_SIZE];
    CaptionBreak lines;
    BreakCaption(caption, &lines);
    int used = snprintf(json, sizeof json, "{\"lines\": [");
    for (int i = 0; i < lines.count; i++) {
        char line[BUTTON_LABEL_SIZE];
        int length = lines.length[i] < BUTTON_LABEL_SIZE ? lines.length[i] : BUTTON_LABEL_SIZE - 1;
        memcpy(line, caption + lines.start[i], static_cast<size_t>(length));
        line[length] = '\0';
        used += snprintf(json + used, sizeof json - used, "%s", i ? ", " : "");
        char escaped[BUTTON_LABEL_SIZE * 6 + 3];
        JsonString(line, escaped, sizeof escaped);
        used += snprintf(json + used, sizeof json - used, "%s", escaped);
    }
    snprintf(json + used, sizeof json - used, "], \"cut\": %s}", lines.cut ? "true" : "false");
    return json;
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
    static char json[FAULT_TEXT_SIZE * 6 + 64];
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
    char fault[FAULT_TEXT_SIZE], escaped[FAULT_TEXT_SIZE * 6 + 3];
    DescribeIconSourceFault(&check, fault, sizeof fault);
    JsonString(fault, escaped, sizeof escaped);
    snprintf(json, sizeof json, "{\"usable\": %s, \"fault\": %s}", IconSourcePasses(&check) ? "true" : "false",
             escaped);
    return json;
}

}
