/*
 * Counts a PE file's icon groups by following its headers with seeks and short reads: the PE
 * header, the resource data directory, the section holding that address, then the root resource
 * directory's entry for type 14, whose subdirectory's entry count is the answer. Fields are
 * assembled little-endian byte by byte, so the host's byte order does not matter.
 */
#include "pe_icon_groups.h"

#include <string.h>

static unsigned ReadU16(const unsigned char *p) { return p[0] | (p[1] << 8); }
static unsigned long ReadU32(const unsigned char *p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned long>(p[3]) << 24);
}

static bool ReadAt(FILE *file, long offset, unsigned char *dest, size_t size)
{
    return fseek(file, offset, SEEK_SET) == 0 && fread(dest, 1, size, file) == size;
}

int CountPeIconGroups(FILE *file)
{
    enum { RT_GROUP_ICON_ID = 14, RESOURCE_DIRECTORY = 2 };
    unsigned char head[64], pe[24], optional[240], section[40], directory[16], entry[8];
    if (!ReadAt(file, 0, head, sizeof head))
        return -1;
    long peOffset = static_cast<long>(ReadU32(head + 0x3C));
    if (!ReadAt(file, peOffset, pe, sizeof pe) || memcmp(pe, "PE\0\0", 4) != 0)
        return -1;
    unsigned sectionCount = ReadU16(pe + 6);
    unsigned optionalSize = ReadU16(pe + 20);
    size_t optionalRead = optionalSize < sizeof optional ? optionalSize : sizeof optional;
    if (!ReadAt(file, peOffset + 24, optional, optionalRead))
        return -1;
    unsigned magic = ReadU16(optional);
    // Data directories begin at 112 in a PE32+ header (0x20B) and at 96 in PE32 (0x10B); the
    // resource entry, the third, ends 24 bytes later, so 0x20B needs 136 bytes read.
    size_t directories = magic == 0x20B ? 112 : magic == 0x10B ? 96 : 0;
    if (!directories || directories + 8 * (RESOURCE_DIRECTORY + 1) > optionalRead)
        return -1;
    unsigned long directoryCount = ReadU32(optional + directories - 4);
    unsigned long resourceRva = ReadU32(optional + directories + 8 * RESOURCE_DIRECTORY);
    if (directoryCount <= RESOURCE_DIRECTORY || resourceRva == 0)
        return 0;
    long resourceOffset = -1;
    for (unsigned i = 0; i < sectionCount && resourceOffset < 0; i++) {
        if (!ReadAt(file, peOffset + 24 + optionalSize + 40L * i, section, sizeof section))
            return -1;
        unsigned long size = ReadU32(section + 8), address = ReadU32(section + 12);
        // A section can have more raw bytes than virtual size; taking the larger of the two covers
        // the RVA either way.
        if (size < ReadU32(section + 16))
            size = ReadU32(section + 16);
        // For example, RVA 0x5000 in a section at 0x4000 whose raw data starts at 0x3000 lies at
        // file offset 0x4000.
        if (resourceRva >= address && resourceRva < address + size)
            resourceOffset = static_cast<long>(resourceRva - address + ReadU32(section + 20));
    }
    if (resourceOffset < 0 || !ReadAt(file, resourceOffset, directory, sizeof directory))
        return -1;
    unsigned named = ReadU16(directory + 12), ids = ReadU16(directory + 14);
    // Named entries come first in the table, so the ID entries start at index named.
    for (unsigned i = named; i < named + ids; i++) {
        if (!ReadAt(file, resourceOffset + 16 + 8L * i, entry, sizeof entry))
            return -1;
        if (ReadU32(entry) != RT_GROUP_ICON_ID)
            continue;
        unsigned long target = ReadU32(entry + 4);
        // Only a subdirectory (high bit set) can list the groups; a leaf in its place gives -1.
        if (!(target & 0x80000000UL) ||
            !ReadAt(file, resourceOffset + static_cast<long>(target & 0x7FFFFFFFUL), directory, sizeof directory))
            return -1;
        return static_cast<int>(ReadU16(directory + 12) + ReadU16(directory + 14));
    }
    return 0;
}
