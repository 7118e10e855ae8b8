// The program check: reads, with bounded reads, the icon resources of a
// program or library (a file that begins with "MZ") the way the shell's icon
// reader finds them, and tells whether the shell can be given the file. That
// reader trusts what it finds: an icon group that lists more images than it
// holds, a resource directory or an image that lies past the end of the file,
// or a bitmap header with absurd sizes makes it read outside the file and end
// the process. A file that fails is taken as one from which no icon can be
// extracted.
//
// What is read is what the shell reads for the first icon: in a 32-bit or
// 64-bit Windows program (PE), the headers, the section table, the resource
// directory's type level, the first entry of the icon-group level (named
// entries come before numbered ones) and each of its languages, the group's
// data, and for every image it names the icon resource of that id in each of
// its languages; in a 16-bit program (NE), its resource table, the first icon
// group and the icons of the ids it names. Directories the shell searches by
// id must list their ids in rising order, as every linker writes them, so
// that its search and this one find the same entry.
//
// Portable: no Windows headers; reads through an IconFileRead (icon_file.h).
#ifndef LANTERRA_PROGRAM_ICONS_H
#define LANTERRA_PROGRAM_ICONS_H

#include <stddef.h>
#include <stdint.h>

#include "icon_file.h"
#include "icon_image.h"

enum {
    PROGRAM_MAX_SECTIONS = 96,        // sections read (the most Windows XP would load)
    PROGRAM_MAX_LANGUAGES = 16,       // languages of the first icon group, or of one image, read
    PROGRAM_MAX_GROUP_IMAGES = 256,   // images of the first icon group read
    PROGRAM_MAX_NE_TYPES = 256        // resource types of a 16-bit program read
};

enum ProgramIconVerdict {
    PROGRAM_ICONS_PASS,               // sound, or no icon group the shell would read: the shell may have it
    PROGRAM_ICONS_UNREADABLE,         // a read failed
    PROGRAM_ICONS_PAST_END,           // a part lies (partly) past the end of the file
    PROGRAM_ICONS_NOT_MAPPED,         // the group or an image lies at an address in no section
    PROGRAM_ICONS_TOO_MANY,           // a part lists more than the check reads (sections, languages, images, types)
    PROGRAM_ICONS_DIRECTORY_ORDER,    // a directory searched by id does not list its ids in rising order
    PROGRAM_ICONS_DIRECTORY_LOOP,     // a directory leads back to itself or to one above it
    PROGRAM_ICONS_NOT_DIRECTORY,      // a directory's entry leads to data where a directory belongs
    PROGRAM_ICONS_NOT_DATA,           // a language entry leads to a directory where data belongs
    PROGRAM_ICONS_NO_LANGUAGE,        // the group or an image has no language entry
    PROGRAM_ICONS_ALIGNMENT,          // a 16-bit program's resource table shifts its offsets by 16 bits or more
    PROGRAM_ICONS_GROUP_NOT_ICONS,    // the first icon group's header is not an icon group's
    PROGRAM_ICONS_GROUP_COUNT,        // the first icon group lists no image, or more than it holds
    PROGRAM_ICONS_IMAGE_MISSING,      // the group names an image the file does not hold
    PROGRAM_ICONS_IMAGE_DAMAGED       // an image the group names is not sound (imageCheck says why)
};

// The part of the file at fault.
enum ProgramPart {
    PROGRAM_PART_NONE,
    PROGRAM_PART_HEADER,              // the DOS header and the PE or NE header
    PROGRAM_PART_SECTIONS,            // the section table
    PROGRAM_PART_DIRECTORY,           // a resource directory and its entries
    PROGRAM_PART_DATA_ENTRY,          // a resource data entry
    PROGRAM_PART_RESOURCE_TABLE,      // a 16-bit program's resource table
    PROGRAM_PART_GROUP,               // the data of the first icon group
    PROGRAM_PART_IMAGE                // the data of an image the group names
};

struct ProgramIconCheck {
    ProgramIconVerdict verdict;
    ProgramPart part;
    uint64_t fileSize;
    uint64_t at, end;                 // where the part lies in the file: bytes at to end
    uint32_t address;                 // PROGRAM_ICONS_NOT_MAPPED: the address the file gives it
    unsigned count, limit;            // what the part lists, and the most read (GROUP_COUNT: the images it holds)
    unsigned image, imageId;          // an image of the group: which, counted from 1, and its resource id
    unsigned char begins[4];          // PROGRAM_ICONS_GROUP_NOT_ICONS: the group's first four bytes
    IconImageCheck imageCheck;        // PROGRAM_ICONS_IMAGE_DAMAGED: what is wrong with the image
    bool iconGroup;                   // a first icon group was found: when it passes, the shell's icon
};

// The check on a file of fileSize bytes read through read(source, ...),
// whose first two bytes are "MZ". A file that is no Windows program (no PE
// or NE header where the DOS header points, or one past the end of the file)
// passes: the shell reads no icon from it.
ProgramIconCheck CheckProgramIcons(IconFileRead read, void *source, uint64_t fileSize);

// What is wrong with the program's icons, in words for a person ("its first
// icon group lists 65535 images but holds 2"); empty for PROGRAM_ICONS_PASS.
void DescribeProgramIconFault(const ProgramIconCheck *check, char *text, size_t size);

#endif
