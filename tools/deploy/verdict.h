// The panel's verdict on a configuration that is about to be put in place on
// a PC. The installer's check of LANTERRA_CFG and lanterra-update read the
// file with the panel's own reader, as the panel will read it once it is its
// lanterra.cfg, and refuse it when the panel would report an error.
#ifndef LANTERRA_DEPLOY_VERDICT_H
#define LANTERRA_DEPLOY_VERDICT_H

#include <stddef.h>

#include "launcher_table.h"

enum { VERDICT_CAPTION_SIZE = 300 };

struct ConfigVerdict {
    int result;                             // 0: the panel reads the file without an error; 1: it reports one
    int buttons;                            // the buttons the panel shows (those read before an error)
    char title[WINDOW_TITLE_SIZE];          // the window title the file sets, empty for none
    char caption[VERDICT_CAPTION_SIZE];     // result 1: the caption of the panel's message box
    char message[MESSAGE_BUFFER_SIZE];      // result 1: the text of the panel's message box
};

// A finding on a file, for the log of the program that puts it in place: the
// line of the file it is about and what the panel will do there. It never
// refuses the file.
typedef void (*FindingSink)(void *context, int line, const char *text);

// Reads path with the panel's reader (ReadConfigurationFile) into verdict and
// tells sink, when given, of each finding. Returns verdict->result. Uses the
// reader's shared state: the table, windowTitle, configPath, messageBuffer.
int JudgeConfiguration(const char *path, ConfigVerdict *verdict, FindingSink sink, void *context);

// The panel's error on one line, for a log: the box's caption in quotes, a
// colon, then the lines of its text joined by "; ", as in
//   "Lanterra Error: No comment line": Config file: C:\new.cfg; Line 1; Comment line expected
// Cut to fit size bytes.
void DescribePanelError(const ConfigVerdict *verdict, char *out, size_t size);

#endif
