// The configuration file's lines as bytes, beside the reader: what the check
// reads on after the panel stopped, and the lines it quotes to explain why.
#ifndef LANTERRA_CHECK_RAW_LINES_H
#define LANTERRA_CHECK_RAW_LINES_H

#include <stdio.h>

enum { RAW_LINE_SIZE = 300 };

// Puts the scanner back at line 1, for a new file.
void RestartLineScan();

// Moves the scanner forward to the beginning of line target (counted from 1)
// and the file there; false when the data ends first or target lies behind.
bool ScanToLine(FILE *file, int target);

// The bytes of the line the file stands at, up to its line end or the end of
// the data, cut to size - 1 bytes; the file then stands at the next line.
// False when the data has ended.
bool ReadRawLine(FILE *file, char *out, size_t size);

// The first line after line `after` where the panel could read on: one that
// begins with ';' or a title line; 0 for none.
int NextTopLine(FILE *file, int after);

// The bytes of count file lines from line first of the file being checked
// (configPath), each up to its line end and cut to fit; false when the data
// ends before the last of them.
bool ReadFileLines(int first, int count, char (*lines)[RAW_LINE_SIZE]);

#endif
