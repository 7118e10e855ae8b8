// Inside the program check (program_icons*.cpp): the reads that the 32-bit
// and 16-bit walks share, each of which sets the check's verdict when it
// finds a fault and then returns false.
#ifndef LANTERRA_PROGRAM_ICONS_PARTS_H
#define LANTERRA_PROGRAM_ICONS_PARTS_H

#include "file_numbers.h"
#include "program_icons.h"

struct ProgramFile {
    IconFileRead read;
    void *source;
    ProgramIconCheck *check;
};

// Sets the verdict of file's check for part, which lies at byte at; false.
bool Fail(ProgramFile *file, ProgramIconVerdict verdict, ProgramPart part, uint64_t at);

// Reads size bytes of part at offset; false when they lie past the end of
// the file (PROGRAM_ICONS_PAST_END) or cannot be read.
bool ReadPart(ProgramFile *file, ProgramPart part, uint64_t offset, unsigned char *dest, size_t size);

// True when size bytes at offset lie inside the file, else the verdict
// PROGRAM_ICONS_PAST_END for part.
bool Inside(ProgramFile *file, ProgramPart part, uint64_t offset, uint64_t size);

// The data of the first icon group, size bytes at offset (inside the file):
// an icon group's header and as many entries as it lists; gives the resource
// id of each image in ids and their number in count.
bool ReadIconGroup(ProgramFile *file, uint64_t offset, uint32_t size, unsigned ids[PROGRAM_MAX_GROUP_IMAGES],
                   unsigned *count);

// The data of image (counted from 1, of resource id id) of the group, size
// bytes at offset: inside the file, and sound.
bool CheckImageData(ProgramFile *file, unsigned image, unsigned id, uint64_t offset, uint64_t size);

// Names image (counted from 1, of resource id id) as the one at fault.
void NameImage(ProgramFile *file, unsigned image, unsigned id);

// Fails with PROGRAM_ICONS_IMAGE_MISSING for image (counted from 1) of id id.
bool ImageMissing(ProgramFile *file, unsigned image, unsigned id);

// The icons of a 16-bit program whose NE header is at byte header.
bool CheckNeIcons(ProgramFile *file, uint64_t header);

#endif
