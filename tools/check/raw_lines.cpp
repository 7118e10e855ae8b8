// The configuration file's lines as bytes: a scanner that only moves
// forward, as the reading on after an error does, and lines read afresh.
#include "raw_lines.h"

#include "config_input.h"
#include "launcher_table.h"
#include "line_rules.h"
#include "platform.h"

// Where the raw file stands: the byte offset at which a file line begins. It
// only moves forward, as the reading on does.
struct LineScanner {
    long offset;
    int line;
    bool ended;     // the data ended (end of file or 0x1A) before the line wanted
};

static LineScanner scanner;

void RestartLineScan()
{
    scanner.offset = 0;
    scanner.line = 1;
    scanner.ended = false;
}

bool ScanToLine(FILE *file, int target)
{
    if (scanner.ended || target < scanner.line || fseek(file, scanner.offset, SEEK_SET) != 0)
        return false;
    while (scanner.line < target) {
        int byte = getc(file);
        if (EndsConfigData(byte)) {
            scanner.ended = true;
            return false;
        }
        scanner.offset++;
        if (byte == '\n')
            scanner.line++;
    }
    return fseek(file, scanner.offset, SEEK_SET) == 0;
}

bool ReadRawLine(FILE *file, char *out, size_t size)
{
    size_t length = 0;
    int byte = getc(file);
    if (EndsConfigData(byte))
        return false;
    for (; !EndsConfigData(byte) && byte != '\n'; byte = getc(file)) {
        if (length + 1 < size)
            out[length++] = static_cast<char>(byte);
    }
    out[length] = '\0';
    return true;
}

int NextTopLine(FILE *file, int after)
{
    char text[RAW_LINE_SIZE];
    for (int line = after + 1; line > after && ScanToLine(file, line); line++) {
        if (!ReadRawLine(file, text, sizeof text))
            return 0;
        if (text[0] == ';' || IsTitleLine(text))
            return line;
    }
    return 0;
}

bool ReadFileLines(int first, int count, char (*lines)[RAW_LINE_SIZE])
{
    FILE *file = configPath[0] ? OpenConfigFile(configPath) : nullptr;
    if (!file)
        return false;
    bool whole = true;
    char skipped[RAW_LINE_SIZE];
    for (int line = 1; line < first + count && whole; line++)
        whole = ReadRawLine(file, line < first ? skipped : lines[line - first], RAW_LINE_SIZE);
    fclose(file);
    return whole;
}
