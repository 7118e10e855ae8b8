// Inside the test programs (test_programs.cpp): the bytes they are made of,
// their images and groups (test_program_images.cpp) and the writers of the
// files around them (test_program_files.cpp).
#ifndef LANTERRA_TEST_PROGRAM_PARTS_H
#define LANTERRA_TEST_PROGRAM_PARTS_H

#include <stddef.h>
#include <stdint.h>

namespace test_programs {

const unsigned MAX_RESOURCES = 24;
const unsigned RT_ICON = 3, RT_RCDATA = 10, RT_GROUP_ICON = 14;

void PutWord(unsigned char *p, unsigned value);
void PutLong(unsigned char *p, uint32_t value);
void PutBigLong(unsigned char *p, uint32_t value);
size_t Align(size_t n, size_t unit);

// A 4-bit bitmap icon of side pixels: header, 16 colours, pixels, mask.
size_t MakeBitmapIcon(unsigned side, unsigned char *out);

// A side x side RGBA PNG image, its pixels stored without compression.
size_t MakePngIcon(unsigned side, unsigned char *out);

struct Image {
    unsigned side, bits, id;
    size_t size;
};

// An icon group of count entries, naming the kinds images in turn.
size_t MakeGroup(const Image *kinds, unsigned kindCount, unsigned count, unsigned char *out);

// A resource, in the list in the order the directory lists them (by type,
// named before numbered, by name, by language).
struct Resource {
    unsigned type;
    const char *name;            // null: numbered by id
    unsigned id, language;
    const unsigned char *data;
    size_t size;
};

// Where the writer put each part.
struct Placed {
    size_t root;                 // the root directory's byte in the file
    size_t groupEntry;           // the root's entry for the icon groups
    size_t dataEntry[MAX_RESOURCES], data[MAX_RESOURCES];
    size_t count;
};

// A Windows program (PE) whose first section holds the resources, followed
// by sections - 1 empty ones; gives its size.
size_t WritePe(const Resource *list, unsigned count, bool wide, unsigned sections, unsigned char *out,
               Placed *placed);

// A 16-bit Windows program (NE): the icons and the group in its resource
// table, their bytes in 16-byte units after it; gives its size.
size_t WriteNe(const Resource *list, unsigned count, unsigned char *out, Placed *placed);

} // namespace test_programs

#endif
