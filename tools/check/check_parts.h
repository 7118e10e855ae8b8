// The parts of lanterra-check's core, as the tracking of the reader's reports
// (check_track.cpp) calls them: one family of checks per file. Each adds
// findings (findings.h) and nothing else.
#ifndef LANTERRA_CHECK_CHECK_PARTS_H
#define LANTERRA_CHECK_CHECK_PARTS_H

#include <stdio.h>

#include "check.h"
#include "launcher_table.h"
#include "raw_lines.h"

// The text that every explanation of a shifted block ends with.
extern const char FIVE_LINES[];

// The four field lines of an entry block, counted from 0.
enum { FIELD_ICON, FIELD_APPLICATION, FIELD_PARAMETERS, FIELD_CAPTION, FIELD_COUNT };

// One entry block as the reader read it, with where its lines stand.
struct EntryBlock {
    const LauncherEntry *entry;         // the record, as the table holds it
    int buttonNumber;                   // the button the panel gives it, counted from 1; 0 for none
    int headerLine;                     // the file line of its comment line
    int fieldLines[FIELD_COUNT];        // the file lines of its field lines
    const char *raw[FIELD_COUNT];       // those lines as delivered, up to a NUL
    const char (*captions)[BUTTON_LABEL_SIZE];  // the captions of the blocks before it
    int captionCount;
};

// The entry block read before the current line, for the first error's cause.
struct BlockHistory {
    int headerLine;             // its comment line; 0 when no block was read
    int endLine;                // its caption line
    bool banner;                // its fields held comment or title lines
    bool captionComment;        // its caption line began with ';': a comment line taken as caption
    bool onlyEmptySince;        // only empty lines were read since it
};

// ---- Entry blocks (check_icon_line.cpp, check_application_line.cpp, check_fields.cpp)

// The icon line, and every finding about an icon file (EXTRACT files and the
// application as the source of the icon). True when it found that the
// application does not exist.
bool CheckIconLine(const EntryBlock *block);

// The application line; applicationMissingSaid: the icon line's check has
// already said that the application does not exist.
void CheckApplicationLine(const EntryBlock *block, bool applicationMissingSaid);

void CheckParametersLine(const EntryBlock *block);
void CheckCaptionLine(const EntryBlock *block);

// An icon file or an application on a network share (check_network_paths.cpp):
// read at every start, or only when the button is pressed.
void CheckNetworkPaths(const EntryBlock *block);

// A title line taken into the block as one of its fields (a comment banner
// before the title); true when there is one, and the block is not checked on.
bool CheckTitleInBlock(const EntryBlock *block);

// ---- The file as a whole (check_file.cpp)

// A field line (count bytes of raw) that TrimAtControl cut before its line end.
void CheckFieldCut(const char *raw, int count, int line, const char *what);

// A line that filled the read's buffer (size bytes) without its line end,
// now that the next read took the rest: only its line end (lineEndAlone), or more.
void CheckLongLine(int line, int size, const char *what, bool lineEndAlone);

// The last line of the file, read together with the end of the data: the
// reader does not look at it.
void CheckLastLine(const char *text, int line);

// A title line or an entry header after the 50th entry: never read.
void CheckUnreadLine(int lineKind, int line);

// The file's bytes once over: its lines (how many, as fileLines counts them)
// and what follows a byte that ends the data. The file's position is left anywhere.
int CheckWholeFile(FILE *file);

// ---- The file's encoding (check_encoding.cpp)

enum TextEncoding { ENCODING_8BIT, ENCODING_UTF8, ENCODING_UTF16LE, ENCODING_UTF16BE };

struct EncodingFacts {
    TextEncoding encoding;
    bool byteOrderMark;
};

// The encoding the file's bytes show: UTF-16 in either byte order, with or
// without a byte-order mark; UTF-8 (a mark, or multi-byte sequences and no
// byte that breaks one); else 8-bit text. The file's position is left anywhere.
EncodingFacts SniffEncoding(FILE *file);

// Forgets the fields noted as cut by an accented letter.
void ClearAccentCuts();

// A field (what: "caption line") cut at a byte from 0x80 up on line; kept is
// what is left of it.
void NoteAccentCut(int line, const char *what, const char *kept);

// A UTF-16 file, or the fields cut by accented letters, in one finding for
// the whole file.
void ReportEncoding(const EncodingFacts *facts);

// ---- The first error (check_first_error.cpp)

// Why a top-level line is no comment line, in the deployer's words. firstRead:
// the file's first read; restOfLine: the rest of a line that filled a read.
void ExplainNotComment(const char *text, int line, bool firstRead, bool restOfLine, const BlockHistory *history);

// The file ends inside the entry block that begins at headerLine.
void ExplainMissingField(int headerLine);

// A title line (text, on line) that the panel refuses with the error of
// errorKind (a ConfigErrorKind): its label's length, or its quotes.
void ExplainTitleError(int errorKind, const char *text, int line);

// After the first error: where the panel would stop next, once it is fixed.
void NoteLaterError(int line, const char *detail, const char *caption);

// With no file to read: why (checkResult.configFileState) and the names beside
// it that come close (checkResult.nearMisses), for configPath in folder;
// pathWhole: configPath holds the whole path that was to be read.
void ExplainMissingFile(const char *folder, bool pathWhole);

// ---- The title and the screen (check_screen.cpp)

// The window on a screen of options' size: too tall or too wide, and a title
// too wide for its caption bar (titleLine: the title's line, 0 for none).
void CheckScreen(const CheckOptions *options, int titleLine);

#endif
