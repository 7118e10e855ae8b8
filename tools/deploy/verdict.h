// The panel's verdict on a configuration that is about to be put in place on
// a PC. The installer's check of LANTERRA_CFG and lanterra-update read the
// file with the panel's own reader, as the panel will read it once it is its
// lanterra.cfg, and refuse it when the panel would report an error; on a file
// it accepts, lanterra-check's findings go to their log.
#ifndef LANTERRA_DEPLOY_VERDICT_H
#define LANTERRA_DEPLOY_VERDICT_H

#include <stddef.h>

#include "finding_kinds.h"
#include "launcher_table.h"

enum { VERDICT_CAPTION_SIZE = 300 };

struct ConfigVerdict {
    int result;                             // 0: the panel reads the file without an error; 1: it reports one
    int buttons;                            // the buttons the panel shows (those read before an error)
    char title[WINDOW_TITLE_SIZE];          // the window title the file sets, empty for none
    char caption[VERDICT_CAPTION_SIZE];     // result 1: the caption of the panel's message box
    char message[MESSAGE_BUFFER_SIZE];      // result 1: the text of the panel's message box
    int findings[LEVEL_COUNT];           // result 0: lanterra-check's findings, by severity
};

// A finding of lanterra-check on a file the panel accepts, for the log of the
// program that puts it in place: the line of the file it is about, its
// severity and what the panel will do there.
typedef void (*FindingSink)(void *context, int line, FindingSeverity severity, const char *text);

// Reads path with the panel's reader (ReadConfigurationFile) into verdict.
// When the panel reads it without an error and sink is given, runs
// lanterra-check's checks on it as the lanterra.cfg of folder (relative paths
// taken from folder; null: the file's own folder), counts their findings in
// verdict and tells sink of each. Returns verdict->result. Uses the reader's shared
// state: the table, windowTitle, configPath, messageBuffer, moduleDir.
int JudgeConfiguration(const char *path, const char *folder, ConfigVerdict *verdict, FindingSink sink,
                       void *context);

// The panel's error on one line, for a log: the box's caption in quotes, a
// colon, then the lines of its text joined by "; ", as in
//   "Lanterra Error: No comment line": Config file: C:\new.cfg; Line 1; Comment line expected
// Cut to fit size bytes.
void DescribePanelError(const ConfigVerdict *verdict, char *out, size_t size);

#endif
