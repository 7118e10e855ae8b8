// The icons of a 16-bit (NE) program, read as the shell reads them: its
// resource table is a shift count, then one record per resource type (type
// id, count, four reserved bytes) followed by that many 12-byte resources
// (offset and length in units of 2^shift bytes, flags, id, two more words),
// ended by a type id of 0. The shell walks it until it has seen both the
// icon-group type and the icon type, takes the first group and, for each
// image it names, the icon resources of that id.
#include "program_icons_parts.h"

static const unsigned NE_HEADER_SIZE = 64;
static const unsigned NE_RESOURCE_TABLE_AT = 0x24, NE_NAME_TABLE_AT = 0x26;
static const unsigned TYPE_SIZE = 8, RESOURCE_SIZE = 12;
static const unsigned NE_ICON = 0x8003, NE_GROUP_ICON = 0x800E;
static const unsigned NUMBERED = 0x8000;     // set in the id of a resource named by number
static const unsigned MAX_SHIFT = 15;
static const unsigned RESOURCES_PER_READ = 64;

struct NeType {
    uint64_t first;                  // byte of its first resource
    unsigned count;
};

// The resource table at byte table: its shift, and the group and icon types
// as the shell's walk finds them; found tells whether it found both.
static bool ReadTypes(ProgramFile *file, uint64_t table, unsigned *shift, NeType *groups, NeType *icons, bool *found)
{
    unsigned char word[2], type[TYPE_SIZE];
    if (!ReadPart(file, PROGRAM_PART_RESOURCE_TABLE, table, word, sizeof word))
        return false;
    *shift = ReadWord(word);
    if (*shift > MAX_SHIFT) {
        file->check->count = *shift;
        return Fail(file, PROGRAM_ICONS_ALIGNMENT, PROGRAM_PART_RESOURCE_TABLE, table);
    }
    bool sawGroups = false, sawIcons = false;
    uint64_t at = table + sizeof word;
    for (unsigned n = 0;; n++) {
        // The shell reads the next type id even when it has both types.
        if (!ReadPart(file, PROGRAM_PART_RESOURCE_TABLE, at, word, sizeof word))
            return false;
        if (ReadWord(word) == 0 || (sawGroups && sawIcons))
            break;
        if (n == PROGRAM_MAX_NE_TYPES) {
            file->check->limit = PROGRAM_MAX_NE_TYPES;
            return Fail(file, PROGRAM_ICONS_TOO_MANY, PROGRAM_PART_RESOURCE_TABLE, table);
        }
        if (!ReadPart(file, PROGRAM_PART_RESOURCE_TABLE, at, type, sizeof type))
            return false;
        NeType record = {at + TYPE_SIZE, ReadWord(type + 2)};
        if (ReadWord(type) == NE_GROUP_ICON) {
            *groups = record;
            sawGroups = true;
        } else if (ReadWord(type) == NE_ICON) {
            *icons = record;
            sawIcons = true;
        }
        at += TYPE_SIZE + (uint64_t)RESOURCE_SIZE * record.count;
    }
    *found = sawGroups && sawIcons;
    return true;
}

// Every icon resource whose id is that of an image of the group (ids, count):
// inside the file and sound; then every image found.
static bool CheckNeImages(ProgramFile *file, const NeType *icons, unsigned shift, const unsigned *ids, unsigned count)
{
    bool found[PROGRAM_MAX_GROUP_IMAGES] = {false};
    unsigned char resources[RESOURCES_PER_READ * RESOURCE_SIZE];
    for (unsigned first = 0; first < icons->count; first += RESOURCES_PER_READ) {
        unsigned n = icons->count - first < RESOURCES_PER_READ ? icons->count - first : RESOURCES_PER_READ;
        if (!ReadPart(file, PROGRAM_PART_RESOURCE_TABLE, icons->first + (uint64_t)RESOURCE_SIZE * first, resources,
                      RESOURCE_SIZE * n))
            return false;
        for (unsigned i = 0; i < n; i++) {
            const unsigned char *resource = resources + RESOURCE_SIZE * i;
            for (unsigned image = 0; image < count; image++) {
                if (ReadWord(resource + 6) != (ids[image] | NUMBERED))
                    continue;
                found[image] = true;
                if (!CheckImageData(file, image + 1, ids[image], (uint64_t)ReadWord(resource) << shift,
                                    (uint64_t)ReadWord(resource + 2) << shift))
                    return false;
            }
        }
    }
    for (unsigned image = 0; image < count; image++)
        if (!found[image])
            return ImageMissing(file, image + 1, ids[image]);
    return true;
}

bool CheckNeIcons(ProgramFile *file, uint64_t header)
{
    unsigned char ne[NE_HEADER_SIZE], resource[RESOURCE_SIZE];
    if (!ReadPart(file, PROGRAM_PART_HEADER, header, ne, sizeof ne))
        return false;
    // A resource table shorter than one type record holds no resources (the
    // difference is taken as the shell takes it: a negative one is large).
    int length = (int)ReadWord(ne + NE_NAME_TABLE_AT) - (int)ReadWord(ne + NE_RESOURCE_TABLE_AT);
    if (length >= 0 && length <= (int)TYPE_SIZE)
        return true;
    unsigned shift = 0;
    NeType groups = {0, 0}, icons = {0, 0};
    bool found = false;
    if (!ReadTypes(file, header + ReadWord(ne + NE_RESOURCE_TABLE_AT), &shift, &groups, &icons, &found))
        return false;
    if (!found || groups.count == 0)
        return true;
    file->check->iconGroup = true;
    if (!ReadPart(file, PROGRAM_PART_RESOURCE_TABLE, groups.first, resource, sizeof resource))
        return false;
    uint64_t offset = (uint64_t)ReadWord(resource) << shift, size = (uint64_t)ReadWord(resource + 2) << shift;
    unsigned ids[PROGRAM_MAX_GROUP_IMAGES], count = 0;
    return Inside(file, PROGRAM_PART_GROUP, offset, size) &&
           ReadIconGroup(file, offset, (uint32_t)size, ids, &count) &&
           CheckNeImages(file, &icons, shift, ids, count);
}
