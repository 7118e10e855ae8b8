// The configuration reader: fills launcherTable and windowTitle from
// lanterra.cfg in moduleDir, reporting the first error in a message box.
#ifndef LANTERRA_READER_H
#define LANTERRA_READER_H

#include <stdio.h>

struct LauncherEntry;

// What the reader tells an optional observer, in the order it happens. The
// panel passes none; lanterra-check builds its report on these, so that it
// never reads the file by rules of its own.
enum ConfigEventKind {
    CONFIG_READ,    // a read was made: its bytes as delivered, and what they were taken for
    CONFIG_ENTRY,   // an entry block is complete: the record as the table holds it
    CONFIG_ERROR    // the error is about to be reported: caption and detailed text
};

// What a read was taken for. A field line is reported before its treatment.
enum ConfigLineKind {
    LINE_UNREAD,        // a top-level read that met the end of data: not looked at
    LINE_EMPTY,         // at most one byte
    LINE_TITLE,         // holds "WINLABEL " and a double quote (a failed title raises CONFIG_ERROR next)
    LINE_HEADER,        // begins an entry block
    LINE_NOT_COMMENT,   // "Comment line expected" follows (also for a read that delivered nothing)
    LINE_ICON,
    LINE_APPLICATION,
    LINE_PARAMETERS,
    LINE_CAPTION
};

struct ConfigEvent {
    int kind;                       // ConfigEventKind
    int line;                       // CONFIG_READ: ConfigLineKind
    int readCount;                  // the reader's count of reads (its line number)
    const char *text;               // CONFIG_READ: the bytes delivered, NUL-terminated; CONFIG_ERROR: the detailed text
    int length;                     // CONFIG_READ: bytes delivered (a NUL byte counts); 0 when nothing was delivered
    int size;                       // CONFIG_READ: the size of the buffer read into (at most size - 1 bytes come)
    const LauncherEntry *entry;     // CONFIG_ENTRY: the record, before a 64-bit entry is dropped
    bool kept;                      // CONFIG_ENTRY: false when the entry is dropped for being 64-bit
    const char *caption;            // CONFIG_ERROR: the message box caption
};

typedef void (*ConfigObserver)(const ConfigEvent *event);

// Reads moduleDir\lanterra.cfg into the table. owner is the window that owns
// the error box. Returns 0 when the reading ended normally (end of data or a
// full table), 1 when an error was reported. Never throws. observer, when
// given, hears of every read, entry and error.
int LoadConfiguration(void *owner, ConfigObserver observer = nullptr);

// Reads the named file (any file name) into the table exactly as
// LoadConfiguration reads moduleDir\lanterra.cfg: sets configPath to path (a
// path that does not fit is reported as a file that cannot be opened, never
// opened cut short), fills the table and windowTitle, formats the message
// into messageBuffer and tells the observer, but shows no box. Returns 0 or 1
// as LoadConfiguration. The installer's check and lanterra-update read the
// file they are about to put in place with it.
int ReadConfigurationFile(const char *path, ConfigObserver observer);

// Reads top-level lines from the current position of file into the table,
// from an empty table and a line count of 0, exactly as LoadConfiguration does
// once the file is open, but shows no message: the error reaches the observer
// only. Returns 0 or 1 as LoadConfiguration; does not close file.
// lanterra-check uses it to go on after an error or the 50th entry.
int ContinueConfiguration(FILE *file, ConfigObserver observer);

// The reader's test for a title line: "WINLABEL " (exact case) and a double quote.
bool IsTitleLine(const char *text);

// Ends text at its first byte that is below 32 when read as a signed 8-bit
// number: the control bytes 0x01 to 0x1F and every byte from 0x80 to 0xFF.
void TrimAtControl(char *text);

// The treatment of a freshly read field line.

// Turns a to z into A to Z and leaves every other byte as it is.
void UpperCase(char *text);

// The icon line, upper-cased: a resource name, the keyword alone, or the
// keyword, one blank and a file to take the icon from (into iconFile).
void SplitIconLine(LauncherEntry *entry);

// The application line, upper-cased: sets appType from a width word after
// ".EXE " and then cuts the path right after its first ".EXE".
void SplitApplicationLine(LauncherEntry *entry);

#endif
