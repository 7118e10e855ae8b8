// The configuration reader: fills launcherTable and windowTitle from a
// configuration file, reporting the first error.
#ifndef LANTERRA_READER_H
#define LANTERRA_READER_H

#include <stdio.h>

#include "line_rules.h"

struct LauncherEntry;

// What the reader tells an optional observer, in the order it happens. The
// panel passes none; lanterra-check builds its report on these, so that it
// never reads the file by rules of its own.
enum ConfigEventKind {
    CONFIG_READ,    // a read was made: its bytes as delivered, and what they were taken for
    CONFIG_ENTRY,   // an entry block is complete: the record as the table holds it
    CONFIG_ERROR    // the error is about to be reported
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

// The errors the reader reports, each with its own reason and detail.
enum ConfigErrorKind {
    CONFIG_ERROR_NO_FILE,           // the file cannot be opened (or its path does not fit)
    CONFIG_ERROR_TITLE_FORMAT,      // a title line with a single quote, or an empty label
    CONFIG_ERROR_TITLE_TOO_LONG,    // a title label longer than 30 bytes
    CONFIG_ERROR_NO_COMMENT,        // a top-level line that is no comment, title or empty line
    CONFIG_ERROR_NO_ICON,           // the icon line is missing
    CONFIG_ERROR_NO_APPLICATION,    // the application line is missing
    CONFIG_ERROR_NO_PARAMETERS,     // the parameters line is missing
    CONFIG_ERROR_NO_LABEL           // the caption line is missing
};

struct ConfigEvent {
    int eventKind;                  // ConfigEventKind
    int lineNumber;                 // the reader's count of reads so far: its line number
    // CONFIG_READ
    int lineKind;                   // ConfigLineKind
    const char *lineText;           // the bytes delivered, NUL-terminated; "" when none
    int lineLength;                 // bytes delivered (a NUL byte counts); 0 when nothing was delivered
    int bufferSize;                 // the size of the buffer read into (at most bufferSize - 1 bytes come)
    // CONFIG_ENTRY
    const LauncherEntry *entry;     // the record, before a 64-bit entry is dropped
    bool kept;                      // false when the entry is dropped for being 64-bit
    // CONFIG_ERROR
    int errorKind;                  // ConfigErrorKind
    const char *reason;             // the short reason the caption names: "No Icon name"
    const char *detail;             // the error in the box's words: "Icon name not found"
    const char *message;            // the detailed text of the box (messageBuffer)
    const char *caption;            // the caption of the box: "Lanterra Error: " and the reason
};

typedef void (*ConfigObserver)(const ConfigEvent *event);

// The name of the file that LoadConfiguration reads beside the program.
extern const char CONFIG_FILE_NAME[];

// The longest title label, in bytes: a longer one is "WINLABEL too long".
enum { TITLE_LABEL_LIMIT = 30 };

// Reads the file at path into the table exactly as LoadConfiguration reads
// moduleDir\lanterra.cfg, whatever the file's name: sets configPath to path
// (a path that does not fit is reported as a file that cannot be opened, and
// is never opened cut short), fills the table and windowTitle, formats the
// detailed text of an error into messageBuffer and tells the observer, if
// any, of every read, entry and error. Shows no message. Returns 0 when the
// reading ended normally (end of data or a full table), 1 at an error. The
// installer's check and lanterra-update read the file they are about to put
// in place with it; lanterra-check may check a file of any name with it.
int ReadConfigurationFile(const char *path, ConfigObserver observer);

// Reads moduleDir\lanterra.cfg with ReadConfigurationFile and shows its error,
// if any, in a warning box owned by owner (ShowConfigMessage). Returns what
// ReadConfigurationFile returns. Never throws.
int LoadConfiguration(void *owner, ConfigObserver observer = nullptr);

// Reads top-level lines from the current position of file into the table,
// from an empty table and a line count of 0, exactly as ReadConfigurationFile
// does once the file is open; the error reaches the observer only. Returns 0
// or 1 as ReadConfigurationFile; does not close file. lanterra-check uses it
// to go on after an error or the 50th entry.
int ContinueConfiguration(FILE *file, ConfigObserver observer);

#endif
