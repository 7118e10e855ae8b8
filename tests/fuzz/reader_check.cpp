/*
 * Checks the configuration reader on one fuzz input in three stages: the byte-level input rules
 * against a plain model, the loaded table and globals against the shapes the reader must leave,
 * and lanterra-check on the same bytes against the reader's own outcome. The reader reaches the
 * bytes only through the functions defined here, which share the file-scope state below.
 * CheckReaderOnBytes must set that state before the reader runs, and CheckChecker must run after
 * CheckReader because it copies what the reader left in the globals.
 */
#include "reader_check.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "check.h"
#include "config_input.h"
#include "findings.h"
#include "launcher_table.h"
#include "platform.h"
#include "reader.h"

// The seam for this check: the file is the fuzzer's bytes, the WOW64 answer
// follows the input's size, and the message is recorded.
static const uint8_t *fileBytes;
static size_t fileSize;
// Set from the input's size parity, so the corpus reaches both answers; an entry typed 64-bit is
// only allowed when this is true.
static bool wow64Answer;
// Zeroed by CheckReader; the reader must show exactly one message when it returns 1 and none when
// it returns 0.
static int messagesShown;
static char shownCaption[400];
static char shownText[MESSAGE_BUFFER_SIZE];

FILE *OpenConfigFile(const char *)
{
    // An empty input opens as /dev/null instead of a zero-length memory stream, so the reader
    // still gets an open file that is at its end at once.
    if (fileSize == 0)
        return fopen("/dev/null", "rb");
    return fmemopen(const_cast<uint8_t *>(fileBytes), fileSize, "rb");
}

bool IsWow64()
{
    return wow64Answer;
}

void ShowConfigMessage(void *, const char *text, const char *caption)
{
    messagesShown++;
    // Both are copied, cut to fit, so they can be compared after the reader's own buffers change.
    snprintf(shownCaption, sizeof shownCaption, "%s", caption);
    snprintf(shownText, sizeof shownText, "%s", text);
}

[[noreturn]] static void Fail(const char *what, int detail)
{
    fprintf(stderr, "reader check failed: %s (%d)\n", what, detail);
    abort();
}

static void Require(bool holds, const char *what, int detail = 0)
{
    if (!holds)
        Fail(what, detail);
}

// The plain model of the input rules: the bytes before the first 0x1A, with
// every CR LF pair turned into its LF.
static size_t ModelBytes(const uint8_t *data, size_t size, uint8_t *model)
{
    // Example: a CR LF b 0x1A c gives end 4 and the model a LF b, length 3; a CR not directly
    // followed by LF before the end is kept.
    size_t end = 0;
    while (end < size && data[end] != 0x1A)
        end++;
    size_t length = 0;
    for (size_t i = 0; i < end; i++) {
        if (data[i] == '\r' && i + 1 < end && data[i + 1] == '\n')
            continue;
        model[length++] = data[i];
    }
    return length;
}

static void CheckInputRules(const uint8_t *data, size_t size, const uint8_t *model, size_t modelLength, int readSize)
{
    // One byte longer than the largest read size, so dest[readSize], the byte just past what a
    // read may touch, always lies inside; the 0x55 fill marks every byte a read leaves alone.
    static char dest[301];
    ConfigInput input;
    StartConfigInput(&input, nullptr, data, size);
    size_t position = 0;
    for (;;) {
        memset(dest, 0x55, sizeof dest);
        // Reads work like fgets over the model: at most readSize - 1 bytes and a zero, stopping
        // after an LF. With readSize 2 each read gives one byte.
        int count = ReadConfigBytes(dest, readSize, &input);
        if (count == 0) {
            // An empty read is only allowed once the whole model was delivered, must raise the end
            // flag, and must not write even the terminating zero.
            Require(position == modelLength, "a read delivered nothing before the end", readSize);
            Require(input.endOfData, "end of data without the flag", readSize);
            for (size_t i = 0; i < sizeof dest; i++)
                Require(dest[i] == 0x55, "an empty read changed its destination", readSize);
            return;
        }
        Require(count <= readSize - 1, "a read delivered more than size - 1 bytes", readSize);
        Require(dest[count] == '\0', "a read left its text unterminated", readSize);
        Require(dest[readSize] == 0x55, "a read wrote past its size", readSize);
        Require(position + count <= modelLength, "a read delivered more bytes than the data holds", readSize);
        Require(memcmp(dest, model + position, count) == 0, "a read delivered other bytes than the model", readSize);
        // count - 1 leaves out the last byte, since a read may end on its LF but not carry one
        // earlier.
        Require(!memchr(dest, '\n', count - 1), "a read went past an LF", readSize);
        position += count;
        // After an LF more data may follow, so the flag must stay down; a read shorter than
        // readSize - 1 without LF must be the last. A full-length read without LF says nothing
        // about the end.
        bool endsAtLf = dest[count - 1] == '\n';
        if (endsAtLf)
            Require(!input.endOfData, "a read that stopped at an LF raised the flag", readSize);
        else if (count < readSize - 1)
            Require(input.endOfData && position == modelLength, "a short read without LF before the end", readSize);
    }
}

static bool TerminatedInside(const char *field, size_t size)
{
    return memchr(field, '\0', size) != nullptr;
}

static bool OnlyPlainBytes(const char *text)
{
    for (; *text; text++) {
        unsigned char byte = static_cast<unsigned char>(*text);
        if (byte < 0x20 || byte >= 0x80)
            return false;
    }
    return true;
}

static bool NoSmallLetters(const char *text)
{
    for (; *text; text++) {
        if (*text >= 'a' && *text <= 'z')
            return false;
    }
    return true;
}

static bool AllZero(const void *bytes, size_t size)
{
    const unsigned char *p = static_cast<const unsigned char *>(bytes);
    for (size_t i = 0; i < size; i++) {
        if (p[i])
            return false;
    }
    return true;
}

// lanterra-check on the same bytes: its table, title, result and message are
// the reader's own, and every warning's line lies inside the file.
static void CheckChecker(int readerResult, size_t size)
{
    // Copies of what the reader left, taken before the globals are cleared, since the checker
    // writes into the same launcherTable and windowTitle.
    static LauncherTable readerTable;
    static char readerTitle[WINDOW_TITLE_SIZE];
    static char readerCaption[sizeof shownCaption];
    static char readerText[sizeof shownText];
    memcpy(&readerTable, &launcherTable, sizeof readerTable);
    memcpy(readerTitle, windowTitle, sizeof readerTitle);
    memcpy(readerCaption, shownCaption, sizeof readerCaption);
    memcpy(readerText, shownText, sizeof readerText);

    memset(&launcherTable, 0, sizeof launcherTable);
    memset(windowTitle, 0, sizeof windowTitle);
    // Sizes that are a multiple of 3 run the checker on a 300 by 300 screen, the others on the
    // default one.
    CheckOptions options = {wow64Answer, DEFAULT_CY_SIZE, size % 3 ? DEFAULT_SCREEN_WIDTH : 300,
                            size % 3 ? DEFAULT_SCREEN_HEIGHT : 300};
    int result = CheckConfigurationIn("C:\\Fuzz", &options);
    Require(result == readerResult, "the checker's result", result);
    Require(memcmp(&launcherTable, &readerTable, sizeof readerTable) == 0, "the checker's table");
    Require(strcmp(windowTitle, readerTitle) == 0, "the checker's title");
    Require(checkResult.messageShown == (readerResult == 1), "the checker's message shown");
    if (readerResult == 1) {
        Require(strcmp(checkResult.caption, readerCaption) == 0, "the checker's message caption");
        Require(strcmp(checkResult.text, readerText) == 0, "the checker's message text");
    }
    // Each warning's line must be from 1 to the number of lines the checker counted.
    for (int i = 0; i < FindingCount(); i++)
        Require(FindingAt(i)->line >= 1 && FindingAt(i)->line <= checkResult.fileLines,
                "a warning's line outside the file", FindingAt(i)->line);
}

static int CheckReader()
{
    // Cleared first so the termination and untouched-record checks see only what this load wrote.
    memset(&launcherTable, 0, sizeof launcherTable);
    memset(windowTitle, 0, sizeof windowTitle);
    memset(messageBuffer, 0, sizeof messageBuffer);
    strcpy(moduleDir, "C:\\Fuzz");
    messagesShown = 0;
    int result = LoadConfiguration(nullptr);

    Require(result == 0 || result == 1, "result", result);
    Require((result == 1) == (messagesShown == 1), "a message exactly when the result is 1", messagesShown);
    if (result == 1)
        Require(strncmp(shownCaption, "Lanterra Error: ", 16) == 0, "caption");
    Require(strcmp(configPath, "C:\\Fuzz\\lanterra.cfg") == 0, "configPath");
    int count = launcherTable.entryCount;
    Require(count >= 0 && count <= MAX_ENTRIES, "entryCount", count);
    Require(TerminatedInside(windowTitle, sizeof windowTitle), "windowTitle unterminated");
    Require(TerminatedInside(messageBuffer, sizeof messageBuffer), "messageBuffer unterminated");
    if (windowTitle[0]) {
        size_t length = strlen(windowTitle);
        static const char suffix[] = " - Quillarn (TM) Lanterra";
        // The title either ends with the suffix and is longer than it, or names Quillarn in at
        // most 30 bytes.
        bool suffixed = length > sizeof suffix - 1 && strcmp(windowTitle + length - (sizeof suffix - 1), suffix) == 0;
        Require(suffixed || (strstr(windowTitle, "Quillarn") && length <= 30), "windowTitle shape");
    }
    for (int i = 0; i < MAX_ENTRIES; i++) {
        const LauncherEntry &entry = launcherTable.entries[i];
        Require(TerminatedInside(entry.iconName, sizeof entry.iconName), "iconName unterminated", i);
        Require(TerminatedInside(entry.iconFile, sizeof entry.iconFile), "iconFile unterminated", i);
        Require(TerminatedInside(entry.appPath, sizeof entry.appPath), "appPath unterminated", i);
        Require(TerminatedInside(entry.parameters, sizeof entry.parameters), "parameters unterminated", i);
        Require(TerminatedInside(entry.buttonLabel, sizeof entry.buttonLabel), "buttonLabel unterminated", i);
        // The record at index count itself is not checked for zeros; only those after it must be
        // untouched.
        if (i > count)
            Require(AllZero(&entry, sizeof entry), "a record past entryCount was touched", i);
        if (i >= count)
            continue;
        Require(OnlyPlainBytes(entry.iconName) && OnlyPlainBytes(entry.iconFile) && OnlyPlainBytes(entry.appPath) &&
                    OnlyPlainBytes(entry.parameters) && OnlyPlainBytes(entry.buttonLabel),
                "a control or high byte in an entry", i);
        Require(NoSmallLetters(entry.iconName) && NoSmallLetters(entry.iconFile) && NoSmallLetters(entry.appPath),
                "a small letter in an upper-cased field", i);
        Require(entry.appType >= APP_ANY && entry.appType <= APP_64BIT, "appType", i);
        Require(entry.appType != APP_64BIT || wow64Answer, "a 64-bit entry without WOW64", i);
        // The 8-byte needle includes the zero after EXTRACT, so a non-empty iconFile needs
        // iconName to end right after EXTRACT.
        Require(!entry.iconFile[0] || memmem(entry.iconName, sizeof entry.iconName, "EXTRACT", 8),
                "iconFile without a name cut after EXTRACT", i);
        Require(!FindTextNoCase(entry.parameters, "NO PARAMETERS"), "NO PARAMETERS kept", i);
    }
    return result;
}

void CheckReaderOnBytes(const uint8_t *data, size_t size)
{
    // Inputs over 16 MiB are skipped, since the model can be as long as the input.
    static uint8_t model[16 << 20];
    if (size > sizeof model)
        return;
    size_t modelLength = ModelBytes(data, size, model);
    // 2 and 3 deliver one and two bytes per read; 300 is the most dest allows with its guard byte.
    static const int READ_SIZES[] = {2, 3, 50, 100, 300};
    for (int readSize : READ_SIZES)
        CheckInputRules(data, size, model, modelLength, readSize);

    fileBytes = data;
    fileSize = size;
    wow64Answer = size % 2 == 1;
    CheckChecker(CheckReader(), size);
}
