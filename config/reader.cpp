// lanterra.cfg: top-level lines (empty lines, title lines, entry headers),
// each entry header followed by its four field lines.
#include "reader.h"

#include <limits.h>
#include <stdio.h>
#include <string.h>

#include "config_input.h"
#include "launcher_table.h"
#include "platform.h"
#include "text.h"

enum { LINE_BUFFER_SIZE = 300, CAPTION_SIZE = 300 };

const char CONFIG_FILE_NAME[] = "lanterra.cfg";
static const char TITLE_SUFFIX[] = " - Quillarn (TM) Lanterra";

// Each error's words, by ConfigErrorKind: the detail that the box shows and
// the reason that its caption names.
struct ErrorWords {
    const char *detail;
    const char *reason;
};

static const ErrorWords ERROR_WORDS[] = {
    {"Could not find the Lanterra configuration file", "No config file"},
    {"WINLABEL format incorrect", "WINLABEL format incorrect"},
    {"WINLABEL too long", "WINLABEL too long"},
    {"Comment line expected", "No comment line"},
    {"Icon name not found", "No Icon name"},
    {"Application path not found", "No application"},
    {"Paramters not found", "No parameter line"},
    {"Button label not found", "No Button label"},
};

static_assert(sizeof ERROR_WORDS / sizeof ERROR_WORDS[0] == CONFIG_ERROR_NO_LABEL + 1, "one row per error");

// Raised at the first error, after the detailed text went into messageBuffer;
// caught only by the handler in ReadConfigFile.
struct ConfigError {
    int kind;   // ConfigErrorKind
};

struct ReadState {
    ConfigInput input;
    int lineNumber;                 // reads made since the file was opened
    char lineBuffer[LINE_BUFFER_SIZE];
    ConfigObserver observer;        // null in the panel
};

static ReadState readState;

// Tells the observer, if there is one, what the last read was taken for.
static void ReportRead(const ReadState *state, int lineKind, const char *text, int length, int size)
{
    if (!state->observer)
        return;
    ConfigEvent event = {};
    event.eventKind = CONFIG_READ;
    event.lineNumber = state->lineNumber;
    event.lineKind = lineKind;
    event.lineText = length > 0 ? text : "";
    event.lineLength = length;
    event.bufferSize = size;
    state->observer(&event);
}

[[noreturn]] static void RaiseLineError(const ReadState *state, int kind)
{
    snprintf(messageBuffer, sizeof messageBuffer, "Config file: %s\nLine %d\n%s\n",
             configPath, state->lineNumber, ERROR_WORDS[kind].detail);
    throw ConfigError{kind};
}

// One read of a field or top-level line; counts it whatever it delivers.
// (The count stops at INT_MAX: some two thousand million empty lines.)
// Returns the number of bytes delivered, 0 for none.
static int ReadLine(ReadState *state, char *dest, int size)
{
    if (state->lineNumber < INT_MAX)
        state->lineNumber++;
    return ReadConfigBytes(dest, size, &state->input);
}

// One field line of an entry block, told to the observer before its
// treatment; a read that delivers nothing is the field's error.
static void ReadField(ReadState *state, char *dest, int size, int lineKind, int errorKind)
{
    int delivered = ReadLine(state, dest, size);
    ReportRead(state, lineKind, dest, delivered, size);
    if (!delivered)
        RaiseLineError(state, errorKind);
}

static void ReadTitleLine(ReadState *state)
{
    char *text = state->lineBuffer;
    *strrchr(text, '"') = '\0';
    char *firstQuote = strchr(text, '"');
    if (!firstQuote || firstQuote[1] == '\0')
        RaiseLineError(state, CONFIG_ERROR_TITLE_FORMAT);
    const char *label = firstQuote + 1;
    if (strlen(label) > TITLE_LABEL_LIMIT)
        RaiseLineError(state, CONFIG_ERROR_TITLE_TOO_LONG);
    CopyText(windowTitle, label);
    if (!strstr(label, "Quillarn"))
        AppendText(windowTitle, TITLE_SUFFIX);
}

static void ReadEntryBlock(ReadState *state)
{
    LauncherEntry *entry = &launcherTable.entries[launcherTable.entryCount];

    entry->iconFile[0] = '\0';
    ReadField(state, entry->iconName, sizeof entry->iconName, LINE_ICON, CONFIG_ERROR_NO_ICON);
    UpperCase(entry->iconName);
    SplitIconLine(entry);

    ReadField(state, entry->appPath, sizeof entry->appPath, LINE_APPLICATION, CONFIG_ERROR_NO_APPLICATION);
    UpperCase(entry->appPath);
    SplitApplicationLine(entry);

    ReadField(state, entry->parameters, sizeof entry->parameters, LINE_PARAMETERS, CONFIG_ERROR_NO_PARAMETERS);
    TrimAtControl(entry->parameters);
    if (FindTextNoCase(entry->parameters, "NO PARAMETERS"))
        entry->parameters[0] = '\0';

    ReadField(state, entry->buttonLabel, sizeof entry->buttonLabel, LINE_CAPTION, CONFIG_ERROR_NO_LABEL);
    TrimAtControl(entry->buttonLabel);

    // A 64-bit application is offered only on 64-bit Windows; the next block
    // is then read into the same record.
    bool dropped = entry->appType == APP_64BIT && !IsWow64();
    if (state->observer) {
        ConfigEvent event = {};
        event.eventKind = CONFIG_ENTRY;
        event.lineNumber = state->lineNumber;
        event.entry = entry;
        event.kept = !dropped;
        state->observer(&event);
    }
    if (dropped) {
        entry->iconName[0] = '\0';
        entry->iconFile[0] = '\0';
        entry->parameters[0] = '\0';
        entry->appPath[0] = '\0';
        entry->appType = APP_ANY;
        return;
    }
    launcherTable.entryCount++;
}

static void ReadTopLevel(ReadState *state)
{
    launcherTable.entryCount = 0;
    state->lineNumber = 0;
    for (;;) {
        if (state->input.endOfData || launcherTable.entryCount >= MAX_ENTRIES)
            return;
        int delivered = ReadLine(state, state->lineBuffer, sizeof state->lineBuffer);
        const char *text = state->lineBuffer;
        if (state->input.endOfData) {
            ReportRead(state, LINE_UNREAD, text, delivered, sizeof state->lineBuffer);
            return;
        }
        if (!delivered) {
            ReportRead(state, LINE_NOT_COMMENT, text, delivered, sizeof state->lineBuffer);
            RaiseLineError(state, CONFIG_ERROR_NO_COMMENT);
        }
        if (strlen(text) <= 1) {
            ReportRead(state, LINE_EMPTY, text, delivered, sizeof state->lineBuffer);
            continue;
        }
        if (IsTitleLine(text)) {
            ReportRead(state, LINE_TITLE, text, delivered, sizeof state->lineBuffer);
            ReadTitleLine(state);
            continue;
        }
        bool header = text[0] == ';';
        ReportRead(state, header ? LINE_HEADER : LINE_NOT_COMMENT, text, delivered, sizeof state->lineBuffer);
        if (!header)
            RaiseLineError(state, CONFIG_ERROR_NO_COMMENT);
        ReadEntryBlock(state);
    }
}

// Tells the observer, if there is one, of the error about to be reported.
static void ReportError(int kind, const char *caption)
{
    if (!readState.observer)
        return;
    ConfigEvent event = {};
    event.eventKind = CONFIG_ERROR;
    event.lineNumber = readState.lineNumber;
    event.errorKind = kind;
    event.reason = ERROR_WORDS[kind].reason;
    event.detail = ERROR_WORDS[kind].detail;
    event.message = messageBuffer;
    event.caption = caption;
    readState.observer(&event);
}

// The reader's one loop and its one handler: reads the file (null: it could
// not be opened) to its end or its first error. At an error the caption is
// formatted and the observer told; the box is the caller's.
static int ReadConfigFile(FILE *file, ConfigObserver observer, char (&caption)[CAPTION_SIZE])
{
    int result = 0;
    readState.observer = observer;
    try {
        if (!file) {
            snprintf(messageBuffer, sizeof messageBuffer, "%s\n%s\n", ERROR_WORDS[CONFIG_ERROR_NO_FILE].detail,
                     configPath);
            throw ConfigError{CONFIG_ERROR_NO_FILE};
        }
        StartConfigInput(&readState.input, file, nullptr, 0);
        ReadTopLevel(&readState);
    } catch (const ConfigError &error) {
        snprintf(caption, sizeof caption, "Lanterra Error: %s", ERROR_WORDS[error.kind].reason);
        ReportError(error.kind, caption);
        result = 1;
    }
    readState.observer = nullptr;
    return result;
}

// Sets configPath to path and reads that file; with showBox, shows the error,
// if any, in a box owned by owner while the file is still open. A path that
// does not fit, or one that is not whole, is never opened: it is reported like
// a file that cannot be opened, configPath holding as much of it as fits.
static int ReadPath(const char *path, bool whole, ConfigObserver observer, bool showBox, void *owner)
{
    bool fits = CopyText(configPath, path) && whole;
    FILE *file = fits ? OpenConfigFile(configPath) : nullptr;
    char caption[CAPTION_SIZE];
    int result = ReadConfigFile(file, observer, caption);
    if (result != 0 && showBox)
        ShowConfigMessage(owner, messageBuffer, caption);
    if (file)
        fclose(file);
    return result;
}

int ReadConfigurationFile(const char *path, ConfigObserver observer)
{
    return ReadPath(path, true, observer, false, nullptr);
}

int ContinueConfiguration(FILE *file, ConfigObserver observer)
{
    char caption[CAPTION_SIZE];
    return ReadConfigFile(file, observer, caption);
}

int LoadConfiguration(void *owner, ConfigObserver observer)
{
    // moduleDir, a backslash and the file's name always fit this buffer;
    // whether they fit configPath is ReadPath's to find out.
    char path[MODULE_DIR_SIZE + sizeof CONFIG_FILE_NAME + 1] = "";
    bool whole = memchr(moduleDir, '\0', sizeof moduleDir) != nullptr;
    if (whole) {
        CopyText(path, moduleDir);
        AppendText(path, "\\");
        AppendText(path, CONFIG_FILE_NAME);
    }
    return ReadPath(path, whole, observer, true, owner);
}
