// The icon-file check: reads the header and directory of a file that the
// shell would read as an icon file, with bounded reads, and tells whether the
// shell can be given it. The shell's icon reader trusts the directory and
// reads past the end of a file whose directory or images lie outside it (six
// bytes, 00 00 01 00 E8 03, are enough to end the process), so a file that
// fails is taken as one from which no icon can be extracted.
//
// Portable: no Windows headers. The file is opened through the platform seam
// (OpenIconFile, config/platform.h); the check itself reads through a function
// it is given, so that it can run on bytes in memory as well.
#ifndef LANTERRA_ICON_FILE_H
#define LANTERRA_ICON_FILE_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "icon_image.h"

enum IconFileVerdict {
    ICON_FILE_PASS,                 // sound, or not read as an icon file at all: the shell may have it
    ICON_FILE_UNREADABLE,           // a .ICO name that cannot be opened (missing, a folder, locked)
    ICON_FILE_SHORT,                // fewer bytes than the 6 of the header
    ICON_FILE_NOT_ICON,             // a .ICO name whose header does not say icon file
    ICON_FILE_NO_IMAGES,            // the directory lists no image
    ICON_FILE_DIRECTORY_PAST_END,   // the directory reaches past the end of the file
    ICON_FILE_IMAGE_PAST_END,       // an image listed lies (partly) past the end of the file
    ICON_FILE_IMAGE_DAMAGED         // an image listed is too small for its header, or its header is not sound
};

struct IconFileCheck {
    IconFileVerdict verdict;
    uint64_t fileSize;
    unsigned reserved, type, count;   // the header's three words (what was read of them)
    bool iconHeader;                  // all six header bytes were read: reserved 0, type 1 (an icon file)
    bool executable;                  // the file begins with "MZ": a program or library
    unsigned image;                   // ICON_FILE_IMAGE_*: which image, counted from 1
    uint32_t imageOffset, imageSize;  // and where the directory puts it
    IconImageCheck imageCheck;        // ICON_FILE_IMAGE_DAMAGED: what is wrong with it
};

// Reads size bytes at offset into dest; false when they cannot all be read.
typedef bool (*IconFileRead)(void *source, uint64_t offset, unsigned char *dest, size_t size);

// The check on a file of fileSize bytes read through read(source, ...).
// namedIcon: the name ends in .ICO, so the file must be an icon file. Any
// other file is checked only when the shell would read it as an icon or
// cursor directory (its first word is not "MZ" and its type word is 1 or 2).
IconFileCheck CheckIconBytes(IconFileRead read, void *source, uint64_t fileSize, bool namedIcon);

// True when path ends in ".ICO", in any case.
bool HasIconFileName(const char *path);

// The check on the file at path, opened the way the shell would find it; a
// program passes here (CheckIconSource, icon_source.cpp, which defines this,
// checks it as a program).
IconFileCheck CheckIconFile(const char *path);

// What is wrong with the file, in words for a person ("its directory lists
// 1000 images but the file holds 6 bytes"); empty for ICON_FILE_PASS.
void DescribeIconFileFault(const IconFileCheck *check, char *text, size_t size);

// Reads through a file opened by OpenIconFile (source is its FILE *): an
// IconFileRead for the checks of a file on disk.
bool ReadOpenedFile(void *source, uint64_t offset, unsigned char *dest, size_t size);

#endif
