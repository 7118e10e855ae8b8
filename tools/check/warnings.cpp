// The warnings of lanterra-check. The panel's reader reads the file and tells
// an observer (Observe, below) what it took each read for; every warning is
// built on those reports, so the checker follows the reader's own loop and
// cannot drift from it. After the reader's first error, and after its 50th
// entry, the reader is started again further down the file
// (ContinueConfiguration) to find what follows.
#include "warnings.h"

#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#else
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#endif

#include "grid_layout.h"
#include "icon_file.h"
#include "launcher_table.h"
#include "platform.h"
#include "reader.h"
#include "text.h"

enum {
    WARN_MAX = 400,
    WARN_TEXT_SIZE = 600,
    WARN_LINE_SIZE = 300,
    WARN_PATH_SIZE = 800,
    NOT_EXAMINED_SIZE = 600,
    CAPTION_WIDTH = 90,
    CAPTION_LINES = 2,
    ICON_SIZE_WANTED = 48,
    // The main window's caption bar: its frame on each side, the small icon
    // with its margins, and the minimise, maximise and close buttons.
    TITLE_FRAME = 3,
    TITLE_ICON = 20,
    TITLE_BUTTONS = 3,
    // From the window's bottom edge up to the bottom of Exit and About: the
    // client area's 30 pixels under them less the frame and caption above it.
    BUTTONS_ABOVE_BOTTOM = 26
};

static const char FIVE_LINES[] = "each entry is exactly five lines: comment, icon, application, parameters, caption";

CheckResult checkResult;

struct CheckWarning {
    int line;
    bool afterError;
    char text[WARN_TEXT_SIZE];
};

static CheckWarning warnings[WARN_MAX];
static int warningCount;
static int warningsLost;
static char notExamined[NOT_EXAMINED_SIZE];
static int notExaminedCount;

// The icon groups of korvane.exe, taken from resources/lanterra.rc when the
// build is configured: {name, has a 48 x 48 image}.
struct IconGroup {
    const char *name;
    bool has48;
};

static const IconGroup ICON_GROUPS[] = {
#include "icon_groups.inc"
};

// Advance widths in pixels of the printable ASCII characters (0x20 to 0x7E)
// in Arial at a 14-pixel cell height (13 pixels per em): the font's advance
// widths in font units times 13 / 2048, rounded.
static const unsigned char ARIAL_14_ADVANCES[95] = {
    4, 4, 5, 7, 7, 12, 9, 2, 4, 4, 5, 8, 4, 4, 4, 4,
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 4, 4, 8, 8, 8, 7,
    13, 9, 9, 9, 9, 9, 8, 10, 9, 4, 7, 9, 7, 11, 9, 10,
    9, 10, 9, 9, 8, 9, 9, 12, 9, 9, 8, 4, 4, 4, 6, 7,
    4, 7, 7, 7, 7, 7, 4, 7, 7, 3, 3, 7, 3, 11, 7, 7,
    7, 7, 4, 7, 4, 7, 7, 9, 7, 7, 7, 4, 3, 4, 8,
};

// Where the reading stands: the phase, and the file line of each read.
enum Phase {
    PHASE_PANEL,        // what the panel reads
    PHASE_AFTER_ERROR,  // what follows the panel's first error, once it is fixed
    PHASE_UNREAD        // what follows the 50th entry: never read
};

struct Tracker {
    int phase;
    int nextLine;               // file line on which the next read begins
    int readLine;               // file line of the latest read
    int lastKind;               // what the latest read was taken for
    int pendingSplitLine;       // a read filled its buffer without the line end: its line
    int pendingSplitSize;       // and that buffer's size, until the next read tells more
    const char *pendingSplitWhat;
    bool firstRead;
    int errorLine;              // file line of this run's error, 0 for none
    int pendingTitleLine;       // a title line whose validity is not yet known
    int titleLine;              // the line of the title the panel shows
    // The block being read.
    int headerLine;
    int fieldLines[4];
    char raw[4][WARN_LINE_SIZE];    // the field lines as delivered, up to a NUL
    // The block read before.
    int previousHeaderLine;
    int previousEndLine;
    bool previousBanner;        // its fields held comment or title lines
    bool onlyEmptySinceBlock;   // only empty lines were read since the last block
    bool previousCaptionComment;// its caption line began with ';': a comment line taken as caption
    int resumeAfter;            // after an error, read on from the first comment line after this one
    bool appMissingSaid;        // this block's application was said not to exist
    int afterErrorEntries;      // entries found after the first error
};

static Tracker track;
static const CheckOptions *checkOptions;
static char captions[MAX_ENTRIES][BUTTON_LABEL_SIZE];   // for parameters that repeat a caption
static int captionCount;

static void AddWarning(int line, const char *format, ...) __attribute__((format(printf, 2, 3)));
#ifndef _WIN32
static void NoteNotExamined(const char *what);
#endif

static void AddWarning(int line, const char *format, ...)
{
    if (warningCount >= WARN_MAX) {
        warningsLost++;
        return;
    }
    CheckWarning *warning = &warnings[warningCount++];
    warning->line = line;
    warning->afterError = track.phase == PHASE_AFTER_ERROR;
    va_list args;
    va_start(args, format);
    vsnprintf(warning->text, sizeof warning->text, format, args);
    va_end(args);
}

// A text quoted for a warning: printable ASCII as it is, other bytes as \xHH.
static const char *Quoted(const char *text, char *out, size_t outSize)
{
    out[0] = '\0';
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; p++) {
        char one[5];
        if (*p < 0x20 || *p > 0x7E)
            snprintf(one, sizeof one, "\\x%02x", *p);
        else
            snprintf(one, sizeof one, "%c", *p);
        if (!AppendText(out, outSize, one))
            break;
    }
    return out;
}

static bool StartsWithNoCase(const char *text, const char *start)
{
    for (; *start; text++, start++) {
        char a = *text >= 'a' && *text <= 'z' ? static_cast<char>(*text - 'a' + 'A') : *text;
        if (a != *start)
            return false;
    }
    return true;
}

static bool EndsWith(const char *text, const char *end)
{
    size_t length = strlen(text), endLength = strlen(end);
    return length >= endLength && strcmp(text + length - endLength, end) == 0;
}

static bool OnlyBlanks(const char *text)
{
    for (; *text && *text != '\n'; text++) {
        if (*text != ' ' && *text != '\t' && *text != '\r')
            return false;
    }
    return true;
}

// A %NAME% pair: the shell does not expand environment variables.
static bool HasVariable(const char *text)
{
    const char *first = strchr(text, '%');
    return first && strchr(first + 1, '%') && strchr(first + 1, '%') > first + 1;
}

// ---------------------------------------------------------------------------
// Icon sources

enum IconLook { ICONS_UNKNOWN, ICONS_MISSING, ICONS_NONE, ICONS_FOUND };

struct IconFacts {
    IconLook look;
    bool isIconFile;    // an .ico directory
    bool has48;         // the directory holds a 48 x 48 image
    IconFileCheck iconFile;   // the panel's icon-file check (icon_file.h)
};

static unsigned ReadU16(const unsigned char *p) { return p[0] | (p[1] << 8); }
static unsigned long ReadU32(const unsigned char *p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned long>(p[3]) << 24);
}

static bool ReadAt(FILE *file, long offset, unsigned char *dest, size_t size)
{
    return fseek(file, offset, SEEK_SET) == 0 && fread(dest, 1, size, file) == size;
}

// Number of icon groups in a PE file's resources, or -1 when that cannot be told.
static int CountPeIconGroups(FILE *file)
{
    enum { RT_GROUP_ICON_ID = 14, RESOURCE_DIRECTORY = 2 };
    unsigned char head[64], pe[24], optional[240], section[40], directory[16], entry[8];
    if (!ReadAt(file, 0, head, sizeof head))
        return -1;
    long peOffset = static_cast<long>(ReadU32(head + 0x3C));
    if (!ReadAt(file, peOffset, pe, sizeof pe) || memcmp(pe, "PE\0\0", 4) != 0)
        return -1;
    unsigned sectionCount = ReadU16(pe + 6);
    unsigned optionalSize = ReadU16(pe + 20);
    size_t optionalRead = optionalSize < sizeof optional ? optionalSize : sizeof optional;
    if (!ReadAt(file, peOffset + 24, optional, optionalRead))
        return -1;
    unsigned magic = ReadU16(optional);
    size_t directories = magic == 0x20B ? 112 : magic == 0x10B ? 96 : 0;
    if (!directories || directories + 8 * (RESOURCE_DIRECTORY + 1) > optionalRead)
        return -1;
    unsigned long directoryCount = ReadU32(optional + directories - 4);
    unsigned long resourceRva = ReadU32(optional + directories + 8 * RESOURCE_DIRECTORY);
    if (directoryCount <= RESOURCE_DIRECTORY || resourceRva == 0)
        return 0;
    long resourceOffset = -1;
    for (unsigned i = 0; i < sectionCount && resourceOffset < 0; i++) {
        if (!ReadAt(file, peOffset + 24 + optionalSize + 40L * i, section, sizeof section))
            return -1;
        unsigned long size = ReadU32(section + 8), address = ReadU32(section + 12);
        if (size < ReadU32(section + 16))
            size = ReadU32(section + 16);
        if (resourceRva >= address && resourceRva < address + size)
            resourceOffset = static_cast<long>(resourceRva - address + ReadU32(section + 20));
    }
    if (resourceOffset < 0 || !ReadAt(file, resourceOffset, directory, sizeof directory))
        return -1;
    unsigned named = ReadU16(directory + 12), ids = ReadU16(directory + 14);
    for (unsigned i = named; i < named + ids; i++) {
        if (!ReadAt(file, resourceOffset + 16 + 8L * i, entry, sizeof entry))
            return -1;
        if (ReadU32(entry) != RT_GROUP_ICON_ID)
            continue;
        unsigned long target = ReadU32(entry + 4);
        if (!(target & 0x80000000UL) ||
            !ReadAt(file, resourceOffset + static_cast<long>(target & 0x7FFFFFFFUL), directory, sizeof directory))
            return -1;
        return static_cast<int>(ReadU16(directory + 12) + ReadU16(directory + 14));
    }
    return 0;
}

// What the bytes of a file say about its icons: an .ico directory, a PE file
// with icon groups, or neither (a document, a text, a picture of another kind).
static IconFacts InspectIconBytes(FILE *file)
{
    IconFacts facts = {ICONS_NONE, false, false, {}};
    unsigned char head[6];
    if (!ReadAt(file, 0, head, sizeof head))
        return facts;
    if (ReadU16(head) == 0 && ReadU16(head + 2) == 1) {
        unsigned count = ReadU16(head + 4);
        facts.isIconFile = true;
        facts.look = count ? ICONS_FOUND : ICONS_NONE;
        for (unsigned i = 0; i < count; i++) {
            unsigned char entry[16];
            if (!ReadAt(file, 6 + 16L * i, entry, sizeof entry))
                break;
            if (entry[0] == ICON_SIZE_WANTED && entry[1] == ICON_SIZE_WANTED)
                facts.has48 = true;
        }
        return facts;
    }
    if (head[0] == 'M' && head[1] == 'Z') {
        int groups = CountPeIconGroups(file);
        facts.look = groups < 0 ? ICONS_UNKNOWN : groups ? ICONS_FOUND : ICONS_NONE;
    }
    return facts;
}

static bool IsAbsoluteWindowsPath(const char *path)
{
    bool drive = ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) && path[1] == ':';
    return drive || path[0] == '\\' || path[0] == '/';
}

static bool HasFolderPart(const char *path)
{
    return strchr(path, '\\') || strchr(path, '/');
}

#ifdef _WIN32

// On Windows the checker asks the shell itself, as the panel does. A relative
// path is taken from the configuration's folder, where the panel runs when it
// is started from its own folder.
static IconFacts InspectIconSource(const char *path)
{
    IconFacts facts = {ICONS_UNKNOWN, false, false, {}};
    char full[WARN_PATH_SIZE];
    CopyText(full, path);
    if (!IsAbsoluteWindowsPath(path)) {
        char local[WARN_PATH_SIZE];
        snprintf(local, sizeof local, "%s\\%s", moduleDir, path);
        if (GetFileAttributesA(local) != INVALID_FILE_ATTRIBUTES || HasFolderPart(path))
            CopyText(full, local);
    }
    // The panel hands the shell no damaged icon file, and neither does the
    // checker: the shell's reader would read past the file's end.
    facts.iconFile = CheckIconFile(full);
    UINT count = facts.iconFile.verdict == ICON_FILE_PASS ? ExtractIconExA(full, -1, nullptr, nullptr, 0) : 0;
    DWORD attributes = GetFileAttributesA(full);
    if (static_cast<int>(count) > 0)
        facts.look = ICONS_FOUND;
    else if (attributes != INVALID_FILE_ATTRIBUTES)
        facts.look = ICONS_NONE;
    else if (HasFolderPart(path))
        facts.look = ICONS_MISSING;
    else
        return facts;   // a bare name: the shell may find it on its search path
    FILE *file = attributes != INVALID_FILE_ATTRIBUTES ? fopen(full, "rb") : nullptr;
    if (file) {
        IconFacts bytes = InspectIconBytes(file);
        facts.isIconFile = bytes.isIconFile;
        facts.has48 = bytes.has48;
        fclose(file);
    }
    return facts;
}

#else

// Off Windows only a path relative to the configuration's folder can be
// reached. Its folders and file are matched without regard to case, since the
// reader upper-cases the path.
static bool ResolveNoCase(const char *relative, char *out, size_t outSize)
{
    CopyText(out, outSize, moduleDir[0] ? moduleDir : ".");
    const char *p = relative;
    while (*p) {
        char part[WARN_LINE_SIZE];
        size_t length = strcspn(p, "\\/");
        if (length >= sizeof part)
            return false;
        memcpy(part, p, length);
        part[length] = '\0';
        p += length;
        while (*p == '\\' || *p == '/')
            p++;
        if (length == 0)
            continue;
        DIR *folder = opendir(out);
        if (!folder)
            return false;
        bool found = false;
        while (struct dirent *item = readdir(folder)) {
            if (strcasecmp(item->d_name, part) == 0) {
                found = AppendText(out, outSize, "/") && AppendText(out, outSize, item->d_name);
                break;
            }
        }
        closedir(folder);
        if (!found)
            return false;
    }
    return true;
}

static IconFacts InspectIconSource(const char *path)
{
    IconFacts facts = {ICONS_UNKNOWN, false, false, {}};
    if (IsAbsoluteWindowsPath(path))
        NoteNotExamined(path);
    if (!path[0] || IsAbsoluteWindowsPath(path))
        return facts;
    char full[WARN_PATH_SIZE];
    struct stat status;
    if (!ResolveNoCase(path, full, sizeof full) || stat(full, &status) != 0) {
        if (HasFolderPart(path))
            facts.look = ICONS_MISSING;
        return facts;
    }
    if (S_ISDIR(status.st_mode)) {
        facts.look = ICONS_NONE;
        return facts;
    }
    FILE *file = fopen(full, "rb");
    if (file) {
        facts = InspectIconBytes(file);
        fclose(file);
    }
    facts.iconFile = CheckIconFile(full);
    if (facts.iconFile.verdict != ICON_FILE_PASS)
        facts.look = ICONS_NONE;
    return facts;
}

#endif

// ---------------------------------------------------------------------------
// The application line: can the shell find it?

enum AppLook { APP_NOT_EXAMINED, APP_FOUND, APP_MISSING, APP_NOT_A_FILE };

// A URL or a registered protocol ("HTTPS:", "MAILTO:", "MS-SETTINGS:"): a
// scheme of two or more characters before the colon. A drive letter is one.
static bool IsUrl(const char *path)
{
    int i = 0;
    while ((path[i] >= 'A' && path[i] <= 'Z') || (path[i] >= 'a' && path[i] <= 'z') ||
           (i > 0 && ((path[i] >= '0' && path[i] <= '9') || path[i] == '+' || path[i] == '-' || path[i] == '.')))
        i++;
    return i >= 2 && path[i] == ':';
}

#ifndef _WIN32
static void NoteNotExamined(const char *what)
{
    char quoted[WARN_TEXT_SIZE / 2];
    Quoted(what, quoted, sizeof quoted);
    // Each path once.
    size_t length = strlen(quoted);
    for (const char *at = strstr(notExamined, quoted); at; at = strstr(at + 1, quoted)) {
        if (at > notExamined && at[-1] == ' ' && (at[length] == ',' || at[length] == '\0'))
            return;
    }
    if (notExaminedCount++ == 0)
        CopyText(notExamined, "Not examined off Windows (absolute paths, bare names on the search path, the App Paths "
                              "registry): ");
    else
        AppendText(notExamined, ", ");
    AppendText(notExamined, quoted);
}
#endif

#ifdef _WIN32

static bool FileExists(const char *path)
{
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

// A bare name is found as the shell finds it: in the working folder (the
// panel's own, when it is started from Explorer), on the search path with the
// executable extensions, or under the App Paths registry key.
static bool FindBareName(const char *name)
{
    char local[WARN_PATH_SIZE];
    snprintf(local, sizeof local, "%s\\%s", moduleDir, name);
    if (FileExists(local))
        return true;
    char found[MAX_PATH];
    static const char *const EXTENSIONS[] = {nullptr, ".exe", ".com", ".bat", ".cmd"};
    for (const char *extension : EXTENSIONS) {
        if (SearchPathA(nullptr, name, extension, sizeof found, found, nullptr) > 0)
            return true;
    }
    char key[WARN_PATH_SIZE];
    snprintf(key, sizeof key, "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\%s%s", name,
             strchr(name, '.') ? "" : ".exe");
    static const HKEY ROOTS[] = {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};
    for (HKEY root : ROOTS) {
        HKEY opened;
        if (RegOpenKeyExA(root, key, 0, KEY_READ, &opened) == ERROR_SUCCESS) {
            RegCloseKey(opened);
            return true;
        }
    }
    return false;
}

static AppLook LookUpApplication(const char *path)
{
    if (!path[0] || IsUrl(path))
        return APP_NOT_EXAMINED;
    if (IsAbsoluteWindowsPath(path))
        return FileExists(path) ? APP_FOUND : APP_MISSING;
    if (HasFolderPart(path)) {
        char local[WARN_PATH_SIZE];
        snprintf(local, sizeof local, "%s\\%s", moduleDir, path);
        return FileExists(local) ? APP_FOUND : APP_MISSING;
    }
    return FindBareName(path) ? APP_FOUND : APP_MISSING;
}

#else

// Off Windows only the configuration's own folder can be looked at, matched
// without regard to case; absolute paths and the search path are noted.
static AppLook LookUpApplication(const char *path)
{
    if (!path[0] || IsUrl(path))
        return APP_NOT_EXAMINED;
    char full[WARN_PATH_SIZE];
    if (IsAbsoluteWindowsPath(path)) {
        NoteNotExamined(path);
        return APP_NOT_EXAMINED;
    }
    struct stat status;
    bool found = ResolveNoCase(path, full, sizeof full) && stat(full, &status) == 0;
    if (found)
        return APP_FOUND;
    if (HasFolderPart(path))
        return APP_MISSING;
    NoteNotExamined(path);
    return APP_NOT_EXAMINED;
}

#endif

// ---------------------------------------------------------------------------
// Icon groups

static const IconGroup *FindIconGroup(const char *name)
{
    for (const IconGroup &group : ICON_GROUPS) {
        if (strcmp(group.name, name) == 0)
            return &group;
    }
    return nullptr;
}

// Edits (insertions, deletions, changes) between two short names.
static int EditDistance(const char *a, const char *b)
{
    enum { LONGEST = 40 };
    size_t la = strlen(a), lb = strlen(b);
    if (la >= LONGEST || lb >= LONGEST)
        return LONGEST;
    int row[LONGEST + 1];
    for (size_t j = 0; j <= lb; j++)
        row[j] = static_cast<int>(j);
    for (size_t i = 1; i <= la; i++) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (size_t j = 1; j <= lb; j++) {
            int above = row[j];
            int best = diagonal + (a[i - 1] != b[j - 1]);
            if (above + 1 < best)
                best = above + 1;
            if (row[j - 1] + 1 < best)
                best = row[j - 1] + 1;
            row[j] = best;
            diagonal = above;
        }
    }
    return row[lb];
}

// The built-in group within two edits of name, or null.
static const IconGroup *NearestIconGroup(const char *name)
{
    const IconGroup *nearest = nullptr;
    int best = 3;
    if (strlen(name) < 3)
        return nullptr;
    for (const IconGroup &group : ICON_GROUPS) {
        int distance = EditDistance(name, group.name);
        if (distance < best) {
            best = distance;
            nearest = &group;
        }
    }
    return nearest;
}

// ---------------------------------------------------------------------------
// Captions

int CaptionTextWidth(const char *text, int length)
{
    int width = 0;
    for (int i = 0; i < length; i++) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '&' && i + 1 < length) {
            if (text[i + 1] != '&')
                continue;
            i++;
        }
        if (c >= 0x20 && c <= 0x7E)
            width += ARIAL_14_ADVANCES[c - 0x20];
    }
    return width;
}

// The caption static centres its text and wraps it at blanks; two lines fit
// in its 27 pixels. A word wider than the caption is cut at its edge. Only
// what is cut or changed on screen is worth a word.
static void CheckCaption(const char *caption, int line)
{
    char quoted[WARN_TEXT_SIZE / 2];
    int length = static_cast<int>(strlen(caption));
    Quoted(caption, quoted, sizeof quoted);
    for (int i = 0; i + 1 < length; i++) {
        if (caption[i] == '&' && caption[i + 1] == '&') {
            i++;
        } else if (caption[i] == '&') {
            AddWarning(line, "caption \"%s\": a single '&' is not shown, it underlines the character after it "
                             "(write && for one &)", quoted);
            break;
        }
    }
    int lines = 0, lineWidth = 0, space = ARIAL_14_ADVANCES[0];
    int widest = 0;
    const char *wideWord = nullptr;
    int wideLength = 0;
    for (int i = 0; i < length;) {
        while (i < length && caption[i] == ' ')
            i++;
        if (i >= length)
            break;
        int start = i;
        while (i < length && caption[i] != ' ')
            i++;
        int word = CaptionTextWidth(caption + start, i - start);
        if (word > CAPTION_WIDTH && word > widest) {
            widest = word;
            wideWord = caption + start;
            wideLength = i - start;
        }
        if (lines == 0 || lineWidth + space + word > CAPTION_WIDTH) {
            lines++;
            lineWidth = word;
        } else {
            lineWidth += space + word;
        }
    }
    int total = CaptionTextWidth(caption, length);
    if (wideWord) {
        char word[BUTTON_LABEL_SIZE];
        memcpy(word, wideWord, static_cast<size_t>(wideLength));
        word[wideLength] = '\0';
        char quotedWord[WARN_TEXT_SIZE / 4];
        AddWarning(line, "caption \"%s\": the word \"%s\" is about %d pixels wide, more than the %d-pixel "
                         "caption, and is cut at its edge",
                   quoted, Quoted(word, quotedWord, sizeof quotedWord), widest, CAPTION_WIDTH);
    } else if (lines > CAPTION_LINES) {
        AddWarning(line, "caption \"%s\" is about %d pixels wide and needs %d lines of the %d-pixel caption; "
                         "only %d fit under the button, the rest is not shown",
                   quoted, total, lines, CAPTION_WIDTH, CAPTION_LINES);
    }
}

// ---------------------------------------------------------------------------
// Entries

// A field line as the file gave it, cut where the reader cuts it, case kept.
static void FieldAsWritten(int field, char *out, size_t outSize)
{
    CopyText(out, outSize, track.raw[field]);
    TrimAtControl(out);
}

// What the panel's icon-file check finds wrong with a file without icons, if
// anything; empty otherwise.
static void IconDamage(const IconFacts *facts, char *damage, size_t size)
{
    damage[0] = '\0';
    if (facts->look == ICONS_NONE && facts->iconFile.verdict != ICON_FILE_PASS)
        DescribeIconFileFault(&facts->iconFile, damage, size);
}

// The icon line. Every warning about an icon file comes from CheckIcon.
static void CheckIcon(const LauncherEntry *entry, int buttonNumber)
{
    char quoted[WARN_TEXT_SIZE / 2];
    int line = track.fieldLines[0];
    const char *name = entry->iconName;
    if (strcmp(name, "EXTRACT") != 0) {
        const IconGroup *group = FindIconGroup(name);
        Quoted(name, quoted, sizeof quoted);
        bool path = strchr(name, '\\') || strchr(name, ':') || strchr(name, '/');
        if (group) {
            if (!group->has48)
                AddWarning(line, "icon group %s has no 48 x 48 image: it is scaled up from a smaller one", group->name);
        } else if (!name[0]) {
            AddWarning(line, "the icon line is empty: the button shows the DEFAULT icon");
        } else if (name[0] == ';') {
            AddWarning(line, "the icon line \"%s\" begins with ';': every line that begins with ';' opens an entry "
                             "block, so this block takes the next four lines whatever they are (%s)", quoted, FIVE_LINES);
        } else if (strncmp(name, "EXTRACT", 7) == 0) {
            AddWarning(line, "icon \"%s\" is not an icon group of korvane.exe: the button shows the DEFAULT icon "
                             "(to take an icon from a file write EXTRACT, one blank and a .ICO, .EXE or .DLL file)",
                       quoted);
        } else if (strstr(name, ".ICO")) {
            AddWarning(line, "icon \"%s\" is a file, not an icon name: the button shows the DEFAULT icon; write "
                             "EXTRACT, one blank and the file: EXTRACT %s", quoted, quoted);
        } else if (path || strstr(name, ".EXE") || strstr(name, ".DLL")) {
            AddWarning(line, "icon \"%s\" is a path, not an icon name: the button shows the DEFAULT icon; if it is "
                             "the application, the block has probably lost its icon line (%s); to take the icon "
                             "from a file write EXTRACT, one blank and the file", quoted, FIVE_LINES);
        } else if (const IconGroup *nearest = NearestIconGroup(name)) {
            AddWarning(line, "icon \"%s\" is not an icon group of korvane.exe: the button shows the DEFAULT icon; "
                             "did you mean %s?", quoted, nearest->name);
        } else {
            AddWarning(line, "icon \"%s\" is not an icon group of korvane.exe: the button shows the DEFAULT icon",
                       quoted);
        }
        return;
    }
    const char *file = entry->iconFile;
    if (file[0]) {
        Quoted(file, quoted, sizeof quoted);
        const char *comma = strrchr(file, ',');
        if (file[0] == ' ') {
            AddWarning(line, "EXTRACT is followed by more than one blank: the file name \"%s\" begins with a blank "
                             "and is not found; the button shows the DEFAULT icon", quoted);
            return;
        }
        if (comma && comma[1] >= '0' && comma[1] <= '9') {
            AddWarning(line, "EXTRACT file \"%s\": icon indexes are not supported; the panel looks for a file of "
                             "that whole name and shows the DEFAULT icon (it always takes a file's first icon)", quoted);
            return;
        }
        if (strchr(file, '"')) {
            AddWarning(line, "EXTRACT file \"%s\": quotes are not removed, so no such file is found and the button "
                             "shows the DEFAULT icon; write the path without quotes", quoted);
            return;
        }
        if (HasVariable(file)) {
            AddWarning(line, "EXTRACT file \"%s\": environment variables are not expanded, so no such file is "
                             "found and the button shows the DEFAULT icon; write the full path", quoted);
            return;
        }
        // The icon file itself: missing, or holding no icon the panel can use.
        IconFacts facts = InspectIconSource(file);
        char damage[WARN_TEXT_SIZE / 4];
        IconDamage(&facts, damage, sizeof damage);
        if (facts.look == ICONS_MISSING)
            AddWarning(line, "EXTRACT file \"%s\" does not exist: the button shows the DEFAULT icon", quoted);
        else if (facts.look == ICONS_NONE && damage[0])
            AddWarning(line, "EXTRACT file \"%s\" holds no icon the panel can use: %s: the button shows the "
                             "DEFAULT icon", quoted, damage);
        else if (facts.look == ICONS_NONE)
            AddWarning(line, "EXTRACT file \"%s\" holds no icon: the button shows the DEFAULT icon", quoted);
        return;
    }
    IconFacts facts = InspectIconSource(entry->appPath);
    if (facts.look == ICONS_MISSING || facts.look == ICONS_NONE) {
        char number[24] = "";
        if (buttonNumber > 0)
            snprintf(number, sizeof number, " %d", buttonNumber);
        char damage[WARN_TEXT_SIZE / 4];
        IconDamage(&facts, damage, sizeof damage);
        char why[WARN_TEXT_SIZE / 4 + 40] = "it holds no icon";
        if (facts.look == ICONS_MISSING)
            CopyText(why, "it does not exist");
        else if (damage[0])
            snprintf(why, sizeof why, "it holds no icon the panel can use: %s", damage);
        AddWarning(track.fieldLines[1],
                   "no icon can be taken from the application \"%s\" (%s): the panel shows \"Failed to extract an "
                   "icon for button%s\" and then the DEFAULT icon",
                   Quoted(entry->appPath, quoted, sizeof quoted), why, number);
        track.appMissingSaid = facts.look == ICONS_MISSING;
    }
}

static bool IsWidthWord(const char *text)
{
    return strncmp(text, "32BIT", 5) == 0 || strncmp(text, "64BIT", 5) == 0;
}

// The first program extension followed by a blank in path, or null.
static const char *ProgramExtensionBlank(const char *path)
{
    static const char *const EXTENSIONS[] = {".EXE ", ".COM ", ".BAT ", ".CMD "};
    const char *first = nullptr;
    for (const char *extension : EXTENSIONS) {
        const char *at = strstr(path, extension);
        if (at && (!first || at < first))
            first = at;
    }
    return first;
}

static void CheckApplication(const LauncherEntry *entry)
{
    char quoted[WARN_TEXT_SIZE / 2];
    int line = track.fieldLines[1];
    char written[APP_PATH_SIZE], upper[APP_PATH_SIZE];
    FieldAsWritten(1, written, sizeof written);
    CopyText(upper, written);
    UpperCase(upper);
    const char *path = entry->appPath;
    Quoted(path, quoted, sizeof quoted);
    if (entry->appType == APP_64BIT) {
        AddWarning(line, "marked 64BIT: shown on 64-bit Windows only; 32-bit Windows hides this entry, and the "
                         "entries after it move up one place");
        if (strstr(path, "\\SYSTEM32\\"))
            AddWarning(line, "64-bit program under System32: the 32-bit panel on 64-bit Windows is redirected "
                             "from System32 to SysWOW64; write \\Sysnative\\ in place of \\System32\\");
    }
    // The reader looks for the width word before it cuts the line at a
    // control byte, so this looks at the whole line as read.
    char whole[APP_PATH_SIZE];
    CopyText(whole, track.raw[1]);
    UpperCase(whole);
    bool widthCut = entry->appType != APP_ANY ||
                    (strstr(whole, ".EXE ") && (strstr(whole, "32BIT") || strstr(whole, "64BIT")));
    bool explained = false;
    // With a width word the path ends at ".EXE": options written after it are lost.
    if (widthCut) {
        char dropped[WARN_LINE_SIZE];
        CopyText(dropped, strstr(whole, ".EXE") + 4);
        TrimAtControl(dropped);
        bool other = false;
        for (const char *p = dropped; *p; p++) {
            if (IsWidthWord(p))
                p += 4;
            else if (*p != ' ')
                other = true;
        }
        if (other)
            AddWarning(line, "the line carries a width word, so everything after \".EXE\" is dropped: "
                             "\"%s\" is lost (put options on the parameters line)",
                       Quoted(dropped, quoted, sizeof quoted));
        Quoted(path, quoted, sizeof quoted);
    } else if (!path[0]) {
        AddWarning(line, "the application line is empty: the button opens nothing and the panel shows \"The "
                         "application could not be launched\"");
        explained = true;
    } else if (path[0] == ';') {
        AddWarning(line, "the application line \"%s\" begins with ';': it is probably the next entry's comment line, "
                         "so this block has lost a line (%s)", quoted, FIVE_LINES);
        explained = true;
    } else if ((FindIconGroup(path) || strcmp(path, "EXTRACT") == 0) &&
               !FindIconGroup(entry->iconName) && strcmp(entry->iconName, "EXTRACT") != 0) {
        // NOTEPAD is a program as well as an icon name: only a block whose icon
        // line is no icon name is taken as shifted.
        AddWarning(line, "the application line \"%s\" is an icon name: the block probably has an extra line "
                         "before it (%s)", quoted, FIVE_LINES);
        explained = true;
    } else {
        size_t length = strlen(path);
        const char *blank = ProgramExtensionBlank(path);
        bool trailingWidth = length > 6 && path[length - 6] == ' ' && IsWidthWord(path + length - 5);
        if (trailingWidth) {
            AddWarning(line, "the width word %s counts only after \".EXE\" and a blank: here it stays part of the "
                             "path \"%s\", which the shell does not find", path + length - 5, quoted);
            explained = true;
        } else if (blank && !OnlyBlanks(blank + 5)) {
            char options[WARN_LINE_SIZE];
            CopyText(options, blank + 5);
            char quotedOptions[WARN_TEXT_SIZE / 4];
            AddWarning(line, "options belong on the parameters line: \"%s\" is taken as part of the program's "
                             "name, so the shell looks for a file called \"%s\"",
                       Quoted(options, quotedOptions, sizeof quotedOptions), quoted);
            explained = true;
        } else if (length > 0 && path[length - 1] == ' ') {
            AddWarning(line, "the application line \"%s\" ends with a blank, which the panel passes to the shell "
                             "as part of the name: delete it", quoted);
            explained = true;
        }
        if (strchr(path, '"')) {
            AddWarning(line, "the application line \"%s\" holds quotes: they are not removed, so the shell looks "
                             "for a name with quotes in it; write the path without quotes", quoted);
            explained = true;
        }
        if (HasVariable(path)) {
            AddWarning(line, "the application line \"%s\" holds an environment variable: it is not expanded; "
                             "write the full path", quoted);
            explained = true;
        }
    }
    if (IsUrl(path)) {
        if (strcmp(written, upper) != 0 && !widthCut) {
            char quotedWritten[WARN_TEXT_SIZE / 4];
            AddWarning(line, "the reader upper-cases the application line: \"%s\" is opened as \"%s\", and the "
                             "parts of a web address after its host name are case-sensitive",
                       Quoted(written, quotedWritten, sizeof quotedWritten), quoted);
        }
        return;
    }
    if (explained)
        return;
    AppLook look = LookUpApplication(path);
    if (look == APP_MISSING && !track.appMissingSaid)
        AddWarning(line, "the application \"%s\" cannot be found%s: pressing the button shows \"The application "
                         "could not be launched\"", quoted,
                   IsAbsoluteWindowsPath(path) || HasFolderPart(path)
                       ? ""
                       : " in the panel's folder, on the search path or under App Paths");
}

static void CheckParameters(const LauncherEntry *entry)
{
    int line = track.fieldLines[2];
    const char *parameters = entry->parameters;
    char quoted[WARN_TEXT_SIZE / 2];
    Quoted(parameters, quoted, sizeof quoted);
    static const char *const MEANT_NONE[] = {"NO PARAMETER", "NO PARAMS", "NO PARAM", "NONE", "-", "N/A", "(NONE)"};
    for (const char *none : MEANT_NONE) {
        if (StartsWithNoCase(parameters, none) && !parameters[strlen(none)]) {
            AddWarning(line, "parameters \"%s\" are passed to the program as written: leave the line empty or "
                             "write NO PARAMETERS for none", quoted);
            return;
        }
    }
    char upper[PARAMETERS_SIZE];
    CopyText(upper, parameters);
    UpperCase(upper);
    bool program = EndsWith(upper, ".EXE");
    bool caption = false;
    for (int i = 0; i < captionCount && !caption; i++)
        caption = parameters[0] && strcmp(captions[i], parameters) == 0;
    if (program || caption)
        AddWarning(line, "the parameters line \"%s\" looks like %s: if it is, a line is missing or extra in this "
                         "block (%s)", quoted, program ? "a program's path" : "a caption", FIVE_LINES);
}

static void CheckCaptionLine(const LauncherEntry *entry)
{
    int line = track.fieldLines[3];
    const char *caption = entry->buttonLabel;
    char quoted[WARN_TEXT_SIZE / 2];
    if (!caption[0]) {
        if (!track.raw[3][0] || track.raw[3][0] == '\n')
            AddWarning(line, "the caption line is empty: the button has no caption");
        return;
    }
    if (caption[0] == ';') {
        AddWarning(line, "the caption \"%s\" begins with ';': it is probably the next entry's comment line, so this "
                         "block has lost a line (%s)", Quoted(caption, quoted, sizeof quoted), FIVE_LINES);
        return;
    }
    CheckCaption(caption, line);
}

// A comment banner: a title line taken into a block as one of its fields.
static bool CheckBanner()
{
    static const char *const FIELD_NAMES[4] = {"icon", "application", "parameters", "caption"};
    for (int f = 0; f < 4; f++) {
        if (IsTitleLine(track.raw[f])) {
            AddWarning(track.fieldLines[f], "the title line is read as the %s line of the entry block that the "
                                            "comment at line %d opens: every line that begins with ';' opens an "
                                            "entry block of five lines, so a comment banner before the title "
                                            "swallows it; put the title first", FIELD_NAMES[f], track.headerLine);
            return true;
        }
    }
    return false;
}

static void CheckEntry(const LauncherEntry *entry, int buttonNumber)
{
    track.appMissingSaid = false;
    if (CheckBanner())
        return;
    CheckIcon(entry, buttonNumber);
    CheckApplication(entry);
    CheckParameters(entry);
    CheckCaptionLine(entry);
}

// A field that TrimAtControl cut before its line end.
static void CheckCut(const char *raw, int count, int line, const char *what)
{
    for (int i = 0; i < count; i++) {
        unsigned char byte = static_cast<unsigned char>(raw[i]);
        if (byte == '\n' && i == count - 1)
            return;
        if (byte < 0x20 || byte >= 0x80) {
            char kept[WARN_LINE_SIZE];
            CopyText(kept, raw);
            if (static_cast<size_t>(i) < sizeof kept)
                kept[i] = '\0';
            char quoted[WARN_TEXT_SIZE / 2];
            AddWarning(line,
                       "%s is cut at byte 0x%02x (column %d; a tab, control byte or accented letter ends a field): "
                       "it keeps \"%s\"",
                       what, byte, i + 1, Quoted(kept, quoted, sizeof quoted));
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// The first error's cause

// Why a top-level line is no comment line, in the deployer's words.
static void ExplainNotComment(const char *text, int line, bool firstRead, bool restOfLine)
{
    char quoted[WARN_TEXT_SIZE / 2];
    char shown[WARN_LINE_SIZE];
    CopyText(shown, text);
    char *end = strchr(shown, '\n');
    if (end)
        *end = '\0';
    Quoted(shown, quoted, sizeof quoted);
    const char *winlabel = nullptr;
    for (const char *p = text; *p && !winlabel; p++) {
        if (StartsWithNoCase(p, "WINLABEL"))
            winlabel = p;
    }
    if (restOfLine) {
        AddWarning(line, "the rest of this line, after the bytes one read takes, is read as a line of its own, "
                         "and \"%s\" does not begin with ';': shorten the line", quoted);
    } else if (firstRead && strncmp(text, "\xEF\xBB\xBF", 3) == 0) {
        AddWarning(line, "the file begins with a UTF-8 byte-order mark, which is read as part of the first line, "
                         "so the line does not begin with ';': save the file as ANSI text");
    } else if (text[0] == '#' || (text[0] == '/' && text[1] == '/')) {
        AddWarning(line, "\"%s\": comments begin with ';' (not '#' or '//'), and every comment opens an entry block",
                   quoted);
    } else if (OnlyBlanks(text)) {
        AddWarning(line, "the line holds only blanks (or tabs), which is not an empty line: delete them");
    } else if (winlabel) {
        AddWarning(line, "\"%s\" is not a title line: a title line is exactly WINLABEL in capitals, one blank and "
                         "a text in double quotes, such as WINLABEL \"Shop Floor\"", quoted);
    } else if (track.onlyEmptySinceBlock && track.previousCaptionComment) {
        AddWarning(line, "the entry block at line %d %s, so it took the comment line at line %d as its caption, "
                         "and this line, meant for the entry after it, stands alone (%s)",
                   track.previousHeaderLine,
                   track.previousBanner ? "is a comment banner: its comment lines took the places of its fields"
                                        : "lacks a line",
                   track.previousEndLine, FIVE_LINES);
    } else if (track.onlyEmptySinceBlock && track.previousHeaderLine > 0) {
        AddWarning(line, "this line follows the four field lines of the entry block at line %d: the block has an "
                         "extra line, or one further up lost a line (%s)%s",
                   track.previousHeaderLine, FIVE_LINES,
                   track.previousBanner ? "; that block's lines begin with ';': a comment banner opens entry blocks "
                                          "of its own" : "");
    } else {
        AddWarning(line, "\"%s\" does not begin with ';': every entry block begins with a comment line "
                         "(%s)", quoted, FIVE_LINES);
    }
}

// ---------------------------------------------------------------------------
// The reader's reports

static const char *ReadWhat(int kind)
{
    switch (kind) {
    case LINE_ICON: return "icon line";
    case LINE_APPLICATION: return "application line";
    case LINE_PARAMETERS: return "parameters line";
    case LINE_CAPTION: return "caption line";
    default: return "the line";
    }
}

// The last line of the file, read together with the end of the data: the
// reader does not look at it.
static void CheckLastLine(const char *text, int line)
{
    if (strlen(text) <= 1)
        return;
    if (IsTitleLine(text))
        AddWarning(line, "title line at the end of the file has no line end: it is never read (end it with Enter)");
    else if (text[0] == ';')
        AddWarning(line, "entry header at the end of the file has no line end: it opens no entry");
    else
        AddWarning(line, "the last line has no line end and is never read");
}

static void OnRead(const ConfigEvent *event)
{
    int line = track.nextLine;
    int count = event->length;
    const char *text = event->text;
    bool unread = track.phase == PHASE_UNREAD;
    bool restOfLine = count > 0 && track.pendingSplitLine;
    if (count > 0 && track.pendingSplitLine && !unread) {
        // The previous read stopped at its buffer's end, and this one takes the rest.
        if (count == 1 && text[0] == '\n')
            AddWarning(track.pendingSplitLine,
                       "%s is %d bytes, the most one read takes: its line end is read as a line of its own, "
                       "so from here on the panel's line numbers are one higher than the file's",
                       track.pendingSplitWhat, track.pendingSplitSize - 1);
        else
            AddWarning(track.pendingSplitLine,
                       "%s is longer than %d bytes: the rest is read as the next line, which shifts every line "
                       "after it",
                       track.pendingSplitWhat, track.pendingSplitSize - 1);
    }
    track.pendingSplitLine = 0;
    bool lineEnd = count > 0 && text[count - 1] == '\n';
    if (count > 0 && count == event->size - 1 && !lineEnd) {
        track.pendingSplitLine = line;
        track.pendingSplitSize = event->size;
        track.pendingSplitWhat = ReadWhat(event->line);
    }
    if (lineEnd && track.nextLine < INT_MAX)
        track.nextLine++;
    track.readLine = line;
    if (track.pendingTitleLine) {
        track.titleLine = track.pendingTitleLine;
        track.pendingTitleLine = 0;
    }
    bool firstRead = track.firstRead;
    track.firstRead = false;

    switch (event->line) {
    case LINE_UNREAD:
        if (count > 0 && !unread)
            CheckLastLine(text, line);
        break;
    case LINE_TITLE:
        if (unread)
            AddWarning(line, "title line after the 50th entry is never read: the panel stops reading there");
        else if (track.phase == PHASE_PANEL)
            track.pendingTitleLine = line;
        break;
    case LINE_HEADER:
        track.headerLine = line;
        memset(track.raw, 0, sizeof track.raw);
        if (unread)
            AddWarning(line, "entry block after the 50th entry is never read: the panel holds 50 entries");
        break;
    case LINE_NOT_COMMENT:
        if (count > 0 && !unread)
            ExplainNotComment(text, line, firstRead, restOfLine);
        // A comment line taken as the caption above begins the next block.
        track.resumeAfter = track.onlyEmptySinceBlock && track.previousCaptionComment ? track.previousEndLine - 1
                                                                                      : line;
        break;
    case LINE_ICON:
    case LINE_APPLICATION:
    case LINE_PARAMETERS:
    case LINE_CAPTION: {
        int field = event->line - LINE_ICON;
        track.fieldLines[field] = line;
        CopyText(track.raw[field], text);
        if (count > 0 && !unread)
            CheckCut(text, count, line, ReadWhat(event->line));
        break;
    }
    default:
        break;
    }
    track.lastKind = event->line;
    if (event->line != LINE_EMPTY)
        track.onlyEmptySinceBlock = false;
}

static void OnEntry(const ConfigEvent *event)
{
    const LauncherEntry *entry = event->entry;
    if (track.phase == PHASE_UNREAD)
        return;
    int buttonNumber = 0;
    if (track.phase == PHASE_PANEL) {
        int index = launcherTable.entryCount;
        if (event->kept) {
            checkResult.entryLines[index] = track.headerLine;
            buttonNumber = index + 1;
        }
        if (entry->appType == APP_64BIT)
            checkResult.hiddenOn32Bit++;
    } else {
        track.afterErrorEntries++;
    }
    CheckEntry(entry, buttonNumber);
    if (captionCount < MAX_ENTRIES && entry->buttonLabel[0])
        CopyText(captions[captionCount++], entry->buttonLabel);
    track.previousHeaderLine = track.headerLine;
    track.previousEndLine = track.fieldLines[3];
    track.onlyEmptySinceBlock = true;
    track.previousBanner = track.raw[0][0] == ';' || track.raw[1][0] == ';';
    for (int f = 0; f < 4; f++)
        track.previousBanner = track.previousBanner || IsTitleLine(track.raw[f]);
    track.previousCaptionComment = track.raw[3][0] == ';';
}

static void OnError(const ConfigEvent *event)
{
    track.errorLine = track.readLine;
    if (track.lastKind != LINE_NOT_COMMENT)
        track.resumeAfter = track.readLine;
    if (track.lastKind == LINE_TITLE)
        track.pendingTitleLine = 0;
    bool missingField = track.lastKind >= LINE_ICON && track.lastKind <= LINE_CAPTION;
    if (track.phase == PHASE_PANEL) {
        checkResult.messageShown = true;
        CopyText(checkResult.caption, event->caption);
        CopyText(checkResult.text, event->text);
        if (missingField)
            AddWarning(track.headerLine, "the file ends inside the entry block that begins here (%s)", FIVE_LINES);
    } else if (track.phase == PHASE_AFTER_ERROR) {
        // The detailed text's own line: "Config file: ...\nLine N\nDETAIL\n".
        char detail[MESSAGE_BUFFER_SIZE];
        const char *p = strchr(event->text, '\n');
        p = p ? strchr(p + 1, '\n') : nullptr;
        CopyText(detail, p ? p + 1 : event->text);
        char *end = strchr(detail, '\n');
        if (end)
            *end = '\0';
        AddWarning(missingField ? track.headerLine : track.readLine,
                   "the panel would stop here with \"%s\" (%s)", detail, event->caption);
    }
}

static void Observe(const ConfigEvent *event)
{
    switch (event->kind) {
    case CONFIG_READ: OnRead(event); break;
    case CONFIG_ENTRY: OnEntry(event); break;
    case CONFIG_ERROR: OnError(event); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Going on after the reader stopped

// Where the raw file stands: the byte offset at which a file line begins.
struct LineScanner {
    long offset;
    int line;
    bool ended;     // the data ended (end of file or 0x1A) before the line wanted
};

static LineScanner scanner;

// Moves the scanner forward to the beginning of line target.
static bool ScanToLine(FILE *file, int target)
{
    if (scanner.ended || target < scanner.line || fseek(file, scanner.offset, SEEK_SET) != 0)
        return false;
    while (scanner.line < target) {
        int byte = getc(file);
        if (byte == EOF || byte == 0x1A) {
            scanner.ended = true;
            return false;
        }
        scanner.offset++;
        if (byte == '\n')
            scanner.line++;
    }
    return fseek(file, scanner.offset, SEEK_SET) == 0;
}

// The first line after line `after` that begins with ';', or 0.
static int NextCommentLine(FILE *file, int after)
{
    for (int line = after + 1; line > after && ScanToLine(file, line); line++) {
        int byte = getc(file);
        if (byte == ';')
            return line;
        if (byte == EOF || byte == 0x1A)
            return 0;
    }
    return 0;
}

static int CountFileLines(FILE *file)
{
    if (fseek(file, 0, SEEK_SET) != 0)
        return 0;
    int lines = 0, byte, last = '\n';
    while ((byte = getc(file)) != EOF) {
        if (byte == '\n' && lines < INT_MAX)
            lines++;
        last = byte;
    }
    return last != '\n' && lines < INT_MAX ? lines + 1 : lines;
}

// A byte 0x1A ends the data: say so when anything but line ends and blanks
// follows it, since the panel never sees that part of the file.
static void CheckControlZ(FILE *file)
{
    if (fseek(file, 0, SEEK_SET) != 0)
        return;
    int line = 1, byte;
    while ((byte = getc(file)) != EOF && byte != 0x1A)
        line += byte == '\n' && line < INT_MAX;
    if (byte != 0x1A)
        return;
    while ((byte = getc(file)) != EOF) {
        if (byte != '\r' && byte != '\n' && byte != ' ' && byte != 0x1A) {
            AddWarning(line, "a byte 0x1A (Ctrl+Z) ends the file here: nothing after it is read");
            return;
        }
    }
}

static void StartRun(int firstLine)
{
    track.nextLine = firstLine;
    track.readLine = firstLine;
    track.pendingSplitLine = 0;
    track.errorLine = 0;
    track.lastKind = LINE_EMPTY;
    track.headerLine = firstLine;
    track.previousEndLine = 0;
    track.previousHeaderLine = 0;
    track.onlyEmptySinceBlock = false;
    track.previousCaptionComment = false;
}

static void EndRun()
{
    if (track.pendingTitleLine && track.phase == PHASE_PANEL)
        track.titleLine = track.pendingTitleLine;
    track.pendingTitleLine = 0;
}

// Reads on after the panel's reading ended with an error or a full table.
static void ReadOn(FILE *file, int result)
{
    int resume = 0;
    if (result == 1) {
        track.phase = PHASE_AFTER_ERROR;
        resume = NextCommentLine(file, track.resumeAfter);
    } else if (launcherTable.entryCount >= MAX_ENTRIES) {
        track.phase = PHASE_UNREAD;
        resume = track.nextLine;
    }
    while (resume > 0 && ScanToLine(file, resume)) {
        StartRun(resume);
        int runResult = ContinueConfiguration(file, Observe);
        EndRun();
        int next = 0;
        if (runResult == 1)
            next = NextCommentLine(file, track.resumeAfter);
        else if (launcherTable.entryCount >= MAX_ENTRIES)
            next = track.nextLine;
        if (next <= resume)
            break;
        resume = next;
    }
    track.phase = PHASE_PANEL;
}

// ---------------------------------------------------------------------------
// The window on the screen

static void CheckScreen(const CheckOptions *options)
{
    int count = launcherTable.entryCount;
    PanelLayout layout = ComputeLayout(count, options->cySize);
    int workHeight = options->screenHeight - TASKBAR_HEIGHT;
    if (layout.windowHeight > workHeight || layout.windowWidth > options->screenWidth) {
        // The entry that first makes the window too big for the screen.
        int first = count;
        for (int n = 1; n <= count; n++) {
            PanelLayout at = ComputeLayout(n, options->cySize);
            if (at.windowHeight > workHeight || at.windowWidth > options->screenWidth) {
                first = n;
                break;
            }
        }
        // The entry that makes it so, or for an empty panel the title's line.
        int line = count > 0 ? checkResult.entryLines[first - 1] : track.titleLine;
        if (line <= 0)
            return;
        if (layout.windowHeight > workHeight) {
            int buttonsBottom = layout.windowHeight - BUTTONS_ABOVE_BOTTOM;
            AddWarning(line,
                       "with %d buttons the window is %d pixels high, and a %d x %d screen leaves %d above its "
                       "taskbar: %s (the window is too tall from button %d on; --screen WxH names another "
                       "screen)",
                       count, layout.windowHeight, options->screenWidth, options->screenHeight, workHeight,
                       buttonsBottom > workHeight ? "Exit and About fall off the screen"
                                                  : "the window's bottom edge is under the taskbar",
                       first);
        }
        if (layout.windowWidth > options->screenWidth)
            AddWarning(line,
                       "with %d buttons the window is %d pixels wide, more than the %d-pixel screen: its right "
                       "part falls off the screen", count, layout.windowWidth, options->screenWidth);
    }
    if (windowTitle[0] && track.titleLine > 0) {
        int width = CaptionTextWidth(windowTitle, static_cast<int>(strlen(windowTitle)));
        int room = layout.windowWidth - 2 * TITLE_FRAME - TITLE_ICON - TITLE_BUTTONS * options->cySize - 2;
        char quoted[WARN_TEXT_SIZE / 2];
        if (width > room)
            AddWarning(track.titleLine,
                       "the window title \"%s\" is about %d pixels wide, and the caption bar of the %d-pixel window "
                       "leaves about %d beside its icon and buttons: the title is cut (shorten the label; a label "
                       "holding Quillarn gets no suffix)",
                       Quoted(windowTitle, quoted, sizeof quoted), width, layout.windowWidth, room);
    }
}

// ---------------------------------------------------------------------------
// The check

int RunCheck(const CheckOptions *options)
{
    static LauncherTable panelTable;
    static char panelTitle[WINDOW_TITLE_SIZE];
    checkOptions = options;
    warningCount = 0;
    warningsLost = 0;
    notExamined[0] = '\0';
    notExaminedCount = 0;
    captionCount = 0;
    memset(&checkResult, 0, sizeof checkResult);
    memset(&track, 0, sizeof track);
    memset(&scanner, 0, sizeof scanner);
    scanner.line = 1;
    track.phase = PHASE_PANEL;
    track.firstRead = true;
    StartRun(1);

    int result = LoadConfiguration(nullptr, Observe);
    EndRun();
    checkResult.result = result;
    memcpy(&panelTable, &launcherTable, sizeof panelTable);
    memcpy(panelTitle, windowTitle, sizeof panelTitle);

    FILE *file = configPath[0] ? OpenConfigFile(configPath) : nullptr;
    if (file) {
        checkResult.fileLines = CountFileLines(file);
        ReadOn(file, result);
        CheckControlZ(file);
        fclose(file);
    }
    memcpy(&launcherTable, &panelTable, sizeof launcherTable);
    memcpy(windowTitle, panelTitle, sizeof windowTitle);
    CheckScreen(options);

    // In line order, the panel's part first, and warnings of one line in the
    // order they were found.
    for (int i = 1; i < warningCount; i++) {
        for (int j = i; j > 0; j--) {
            const CheckWarning &a = warnings[j - 1], &b = warnings[j];
            if (a.afterError < b.afterError || (a.afterError == b.afterError && a.line <= b.line))
                break;
            CheckWarning swap = warnings[j];
            warnings[j] = warnings[j - 1];
            warnings[j - 1] = swap;
        }
    }
    return result;
}

int WarningCount() { return warningCount; }
int WarningLine(int i) { return warnings[i].line; }
const char *WarningText(int i) { return warnings[i].text; }
bool WarningAfterError(int i) { return warnings[i].afterError; }
const char *NotExamined() { return notExamined; }

// ---------------------------------------------------------------------------
// Output

void PrintJsonString(const char *text)
{
    putchar('"');
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; p++) {
        if (*p == '"' || *p == '\\')
            printf("\\%c", *p);
        else if (*p < 0x20 || *p > 0x7E)
            printf("\\u%04x", *p);
        else
            putchar(*p);
    }
    putchar('"');
}

void PrintText(const char *text)
{
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; p++) {
        if (*p < 0x20 || *p > 0x7E)
            printf("\\x%02x", *p);
        else
            putchar(*p);
    }
}

void PrintWarningsReport(const CheckOptions *options)
{
    PanelLayout layout = ComputeLayout(launcherTable.entryCount, options->cySize);
    printf("Grid: %d columns x %d rows\n", layout.columns, layout.rows);
    printf("Window: %d x %d pixels (caption buttons %d pixels high; screen %d x %d, taskbar %d)\n",
           layout.windowWidth, layout.windowHeight, options->cySize, options->screenWidth, options->screenHeight,
           TASKBAR_HEIGHT);
    if (notExamined[0]) {
        PrintText(notExamined);
        putchar('\n');
    }
    printf("Warnings: %d\n", warningCount + warningsLost);
    bool afterError = false;
    for (int i = 0; i < warningCount; i++) {
        if (warnings[i].afterError && !afterError) {
            printf("  The panel stops at the first error; these follow once it is fixed:\n");
            afterError = true;
        }
        printf("  line %d: ", warnings[i].line);
        PrintText(warnings[i].text);
        putchar('\n');
    }
    if (warningsLost)
        printf("  (%d more not shown)\n", warningsLost);
}

void PrintWarningsJson(const CheckOptions *options)
{
    PanelLayout layout = ComputeLayout(launcherTable.entryCount, options->cySize);
    printf(", \"warnings\": [");
    for (int i = 0; i < warningCount; i++) {
        printf(i ? ", {\"line\": %d, \"text\": " : "{\"line\": %d, \"text\": ", warnings[i].line);
        PrintJsonString(warnings[i].text);
        printf(", \"afterError\": %s}", warnings[i].afterError ? "true" : "false");
    }
    printf("], \"layout\": {\"columns\": %d, \"rows\": %d, \"width\": %d, \"height\": %d}", layout.columns,
           layout.rows, layout.windowWidth, layout.windowHeight);
    printf(", \"notExamined\": ");
    PrintJsonString(notExamined);
}
