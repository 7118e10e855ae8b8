// The files of the test programs around their resources: the resource
// section of a Windows program and the program itself, or a 16-bit program.
#include <string.h>

#include "test_program_parts.h"

namespace test_programs {

namespace {

// A named resource never matches an unnamed one. Two names match by string, two ids by number, and
// the types must match too.
bool SameName(const Resource *a, const Resource *b)
{
    return a->type == b->type && (a->name ? b->name && strcmp(a->name, b->name) == 0 : !b->name && a->id == b->id);
}

// Writes the resource section for list (count resources) at out + at, the
// section's address being address; gives its size.
size_t WriteResources(const Resource *list, unsigned count, unsigned char *out, size_t at, uint32_t address,
                      Placed *placed)
{
    // The types, the names in them and the languages in those.
    unsigned types = 0, names = 0, typeNames[MAX_RESOURCES] = {0}, typeNamed[MAX_RESOURCES] = {0};
    // Groups are counted by comparing each entry with the one before. So list must keep equal
    // types, and equal names within them, adjacent, or a type is counted twice.
    unsigned nameLanguages[MAX_RESOURCES] = {0}, nameFirst[MAX_RESOURCES] = {0};
    for (unsigned i = 0; i < count; i++) {
        // Types ICON 1, ICON 2, GROUP_ICON 1 give types 2 and names 3, each with one language.
        if (i == 0 || list[i].type != list[i - 1].type)
            types++;
        if (i == 0 || !SameName(&list[i], &list[i - 1])) {
            nameFirst[names++] = i;
            typeNames[types - 1]++;
            typeNamed[types - 1] += list[i].name != nullptr;
        }
        nameLanguages[names - 1]++;
    }
    // The layout is: the root directory (16 + 8 per type), the type directories (16 + 8 per name),
    // the name directories (16 + 8 per language), 16-byte data entries, the name strings, then the
    // data. For 2 types, 3 names and 3 resources: typeAt 32, nameAt 88, entryAt 160, textAt 208.
    size_t typeAt = 16 + 8 * types, nameAt = typeAt + 16 * types + 8 * names;
    size_t entryAt = nameAt + 16 * names + 8 * count, textAt = entryAt + 16 * count, dataAt = textAt;
    for (unsigned k = 0; k < names; k++)
        if (list[nameFirst[k]].name)
            dataAt += 2 + 2 * strlen(list[nameFirst[k]].name);
    dataAt = Align(dataAt, 8);

    unsigned char *section = out + at;
    placed->root = at;
    placed->count = count;
    // All types go in the id-entry count at offset 14. Named entries of a type are counted at 12.
    PutWord(section + 14, types);
    unsigned name = 0, resource = 0;
    size_t text = textAt;
    for (unsigned t = 0; t < types; t++) {
        unsigned char *root = section + 16 + 8 * t;
        // groupEntry and the other placed offsets count from the start of out, not of the section.
        // They locate parts in the written file.
        if (list[resource].type == RT_GROUP_ICON)
            placed->groupEntry = at + 16 + 8 * t;
        PutLong(root, list[resource].type);
        // The high bit marks a subdirectory. Offsets are from the section's start.
        PutLong(root + 4, 0x80000000u | (uint32_t)typeAt);
        unsigned char *type = section + typeAt;
        PutWord(type + 12, typeNamed[t]);
        PutWord(type + 14, typeNames[t] - typeNamed[t]);
        for (unsigned k = 0; k < typeNames[t]; k++, name++) {
            const Resource *first = &list[nameFirst[name]];
            if (first->name) {
                size_t length = strlen(first->name);
                PutLong(type + 16 + 8 * k, 0x80000000u | (uint32_t)text);
                PutWord(section + text, (unsigned)length);
                for (size_t c = 0; c < length; c++)
                    PutWord(section + text + 2 + 2 * c, (unsigned char)first->name[c]);
                text += 2 + 2 * length;
            } else {
                PutLong(type + 16 + 8 * k, first->id);
            }
            PutLong(type + 16 + 8 * k + 4, 0x80000000u | (uint32_t)nameAt);
            unsigned char *languages = section + nameAt;
            PutWord(languages + 14, nameLanguages[name]);
            for (unsigned l = 0; l < nameLanguages[name]; l++, resource++) {
                PutLong(languages + 16 + 8 * l, list[resource].language);
                // Without the high bit, the entry points at a data entry, a leaf.
                PutLong(languages + 16 + 8 * l + 4, (uint32_t)entryAt);
                // The data's place is a virtual address: the section's address plus its offset
                // inside the section.
                PutLong(section + entryAt, address + (uint32_t)dataAt);
                PutLong(section + entryAt + 4, (uint32_t)list[resource].size);
                memcpy(section + dataAt, list[resource].data, list[resource].size);
                placed->dataEntry[resource] = at + entryAt;
                placed->data[resource] = at + dataAt;
                entryAt += 16;
                // Each resource's data starts on an 8-byte boundary.
                dataAt = Align(dataAt + list[resource].size, 8);
            }
            nameAt += 16 + 8 * nameLanguages[name];
        }
        typeAt += 16 + 8 * typeNames[t];
    }
    return dataAt;
}

} // namespace

size_t WritePe(const Resource *list, unsigned count, bool wide, unsigned sections, unsigned char *out,
               Placed *placed)
{
    // The optional header follows the PE signature at 0x40 and the 20-byte file header. Headers
    // round to 0x200, the section's address to 0x1000. For 32 bits and one section: 0x58 + 224 +
    // 40 = 352 → 0x200, at address 0x1000.
    const size_t OPTIONAL = 0x58;
    size_t optionalSize = wide ? 240 : 224;
    const size_t HEADERS = Align(OPTIONAL + optionalSize + 40 * sections, 0x200);
    const uint32_t SECTION_ADDRESS = (uint32_t)Align(HEADERS, 0x1000);
    size_t resources = WriteResources(list, count, out, HEADERS, SECTION_ADDRESS, placed);
    size_t raw = Align(resources, 0x200);
    out[0] = 'M';
    out[1] = 'Z';
    PutLong(out + 0x3C, 0x40);
    memcpy(out + 0x40, "PE\0\0", 4);
    PutWord(out + 0x44, wide ? 0x8664 : 0x14C);
    PutWord(out + 0x46, sections);
    PutWord(out + 0x54, (unsigned)optionalSize);
    PutWord(out + 0x56, wide ? 0x0022 : 0x0102);
    unsigned char *optional = out + OPTIONAL;
    PutWord(optional, wide ? 0x20B : 0x10B);
    optional[2] = 2;
    PutLong(optional + 8, (uint32_t)raw);
    if (wide) {
        // The 64-bit header has no base-of-data field, so its 8-byte image base begins at 24.
        PutLong(optional + 24, 0x40000000);
        PutLong(optional + 28, 1);             // image base 0x140000000
    } else {
        PutLong(optional + 28, 0x400000);
    }
    // These alignments match the Align calls above.
    PutLong(optional + 32, 0x1000);
    PutLong(optional + 36, 0x200);
    PutWord(optional + 40, 4);
    PutWord(optional + 48, 4);
    uint32_t end = SECTION_ADDRESS + (uint32_t)Align(resources, 0x1000);
    // The image size runs to the resource section rounded to 0x1000, plus 0x1000 for each further
    // section. For 0x300 bytes of resources and one section it is 0x2000.
    PutLong(optional + 56, end + 0x1000 * (sections - 1));
    PutLong(optional + 60, (uint32_t)HEADERS);
    PutWord(optional + 68, 2);                 // GUI
    size_t sizes = 72, step = wide ? 8 : 4;       // stack and heap, reserved and committed
    PutLong(optional + sizes, 0x100000);
    PutLong(optional + sizes + step, 0x1000);
    PutLong(optional + sizes + 2 * step, 0x100000);
    PutLong(optional + sizes + 3 * step, 0x1000);
    size_t directories = wide ? 112 : 96;
    // Sixteen data directories follow the count. The resource one is the third, at +16.
    PutLong(optional + directories - 4, 16);
    PutLong(optional + directories + 16, SECTION_ADDRESS);
    PutLong(optional + directories + 20, (uint32_t)resources);
    unsigned char *section = optional + optionalSize;
    memcpy(section, ".rsrc", 5);
    PutLong(section + 8, (uint32_t)resources);
    PutLong(section + 12, SECTION_ADDRESS);
    PutLong(section + 16, (uint32_t)raw);
    PutLong(section + 20, (uint32_t)HEADERS);
    PutLong(section + 36, 0x40000040);
    // The further sections hold no file data. Each takes 0x1000 of address space after the one
    // before, as the image size counts.
    for (unsigned k = 1; k < sections; k++) {
        unsigned char *empty = section + 40 * k;
        memcpy(empty, ".empty", 6);
        PutLong(empty + 8, 0x1000);
        PutLong(empty + 12, end + 0x1000 * (k - 1));
        PutLong(empty + 36, 0x40000040);
    }
    return HEADERS + raw;
}

size_t WriteNe(const Resource *list, unsigned count, unsigned char *out, Placed *placed)
{
    const size_t NE = 0x40, TABLE = 0x80, SHIFT = 4;
    out[0] = 'M';
    out[1] = 'Z';
    PutLong(out + 0x3C, NE);
    out[NE] = 'N';
    out[NE + 1] = 'E';
    out[NE + 2] = 5;
    out[NE + 0x36] = 2;                        // Windows
    PutWord(out + NE + 0x3E, 0x030A);
    // Table offsets are relative to the NE header. The one at 0x26 puts the next table just after
    // the resources'.
    PutWord(out + NE + 0x24, (unsigned)(TABLE - NE));
    // The shift, one type record per type with its resources, the end.
    size_t tableSize = 2 + 2, types = 0;
    for (unsigned i = 0; i < count; i++)
        if (i == 0 || list[i].type != list[i - 1].type)
            types++;
    // 2 bytes for the shift and 2 for the closing zero, 8 per type, 12 per resource. For 2 types
    // and 3 resources: 4 + 16 + 36 = 56.
    tableSize += 8 * types + 12 * count;
    PutWord(out + NE + 0x26, (unsigned)(TABLE - NE + tableSize));
    // The extra byte stays zero past the table, before the data. Data offsets are 16-byte units:
    // 0x80 + 56 + 1 = 185 → 192.
    size_t dataAt = Align(TABLE + tableSize + 1, 1 << SHIFT);
    unsigned char *p = out + TABLE;
    PutWord(p, SHIFT);
    p += 2;
    placed->count = count;
    for (unsigned i = 0; i < count; i++) {
        if (i == 0 || list[i].type != list[i - 1].type) {
            unsigned same = 0;
            while (i + same < count && list[i + same].type == list[i].type)
                same++;
            PutWord(p, 0x8000 | list[i].type);
            PutWord(p + 2, same);
            p += 8;
        }
        // Offset and length are in units of 16 bytes. A 300-byte resource records 304 >> 4 = 19.
        PutWord(p, (unsigned)(dataAt >> SHIFT));
        PutWord(p + 2, (unsigned)(Align(list[i].size, 1 << SHIFT) >> SHIFT));
        PutWord(p + 4, 0x1C30);
        PutWord(p + 6, 0x8000 | list[i].id);
        memcpy(out + dataAt, list[i].data, list[i].size);
        placed->dataEntry[i] = (size_t)(p - out);
        placed->data[i] = dataAt;
        // The file ends at the last resource's 16-byte padding, so its recorded length stays
        // inside the file.
        dataAt = Align(dataAt + list[i].size, 1 << SHIFT);
        p += 12;
    }
    return dataAt;
}

} // namespace test_programs
