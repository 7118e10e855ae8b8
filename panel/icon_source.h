// What the shell would read icons from, for a file named by the
// configuration, checked before the shell reads it: a file named .ICO is an
// icon file; any other that begins with "MZ" is a program or library, whose
// icon resources the program check reads (program_icons.h); any other still
// is read as the shell reads it, as an icon or cursor directory if it looks
// like one (icon_file.h). The file is opened once, through the platform
// (OpenIconFile).
//
// Portable: no Windows headers.
#ifndef LANTERRA_ICON_SOURCE_H
#define LANTERRA_ICON_SOURCE_H

#include <stddef.h>
#include <stdint.h>

#include "icon_file.h"
#include "program_icons.h"

struct IconSourceCheck {
    bool opened;                      // the file was opened and read
    bool program;                     // read as a program: programIcons holds the verdict, else iconFile
    IconFileCheck iconFile;
    ProgramIconCheck programIcons;
};

// The check on a file of fileSize bytes read through read(source, ...);
// namedIcon: its name ends in .ICO.
IconSourceCheck CheckIconSourceBytes(IconFileRead read, void *source, uint64_t fileSize, bool namedIcon);

// The check on the file at path, opened the way the shell would find it. A
// file that cannot be opened passes unless it is named .ICO: the shell finds
// no icon in it either.
IconSourceCheck CheckIconSource(const char *path);

// True when the check found nothing wrong: the shell may be given the file.
bool IconSourcePasses(const IconSourceCheck *check);

// True when the shell may be asked for an icon of the file at path.
bool IconSourceUsable(const char *path);

// What is wrong with the file, in words for a person; empty when it passes.
void DescribeIconSourceFault(const IconSourceCheck *check, char *text, size_t size);

// What the shell finds in a file that the check passes.
enum IconSourceContent {
    ICON_SOURCE_ICON,        // an icon: a program's first icon group, or an icon directory that lists images
    ICON_SOURCE_NO_ICON,     // none: a program without an icon group, a DOS program, a file not opened
    ICON_SOURCE_NOT_READ     // a file the check does not read as icons (a document, a cursor): the shell's to say
};
IconSourceContent IconSourceContentOf(const IconSourceCheck *check);

#endif
