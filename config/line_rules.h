// The rules by which the reader takes a line of lanterra.cfg apart. The reader
// applies them; lanterra-check calls the same functions to explain what the
// reader did, so that no rule is written twice.
#ifndef LANTERRA_LINE_RULES_H
#define LANTERRA_LINE_RULES_H

#include <stdint.h>

struct LauncherEntry;

// The reader's test for a title line: "WINLABEL " (exact case) and a double quote.
bool IsTitleLine(const char *text);

// Ends text at its first byte that is below 32 when read as a signed 8-bit
// number: the control bytes 0x01 to 0x1F and every byte from 0x80 to 0xFF.
void TrimAtControl(char *text);

// The icon line, upper-cased: a resource name, the keyword alone, or the
// keyword, one blank and a file to take the icon from (into iconFile).
void SplitIconLine(LauncherEntry *entry);

// True when text begins with a width word: 32BIT or 64BIT.
bool StartsWithWidthWord(const char *text);

// The width rule of an upper-cased application line: a line that holds ".EXE "
// and a width word (32BIT or 64BIT) anywhere asks for the width named after
// its first ".EXE " (32BIT first; APP_ANY when the words stand only before it),
// and its path ends right after its first ".EXE", even where that one stands
// in a folder name. Returns where the path ends, with *appType set; null, with
// *appType APP_ANY, when the line carries no width word.
const char *FindWidthCut(const char *line, int32_t *appType);

// The application line, upper-cased: sets appType by the width rule, cuts the
// path where it says, then applies TrimAtControl.
void SplitApplicationLine(LauncherEntry *entry);

#endif
