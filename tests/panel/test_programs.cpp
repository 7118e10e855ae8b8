#include "test_programs.h"

#include <stdint.h>
#include <string.h>

namespace {

const unsigned RT_ICON = 3, RT_RCDATA = 10, RT_GROUP_ICON = 14;
const unsigned LANGUAGE_US = 0x0409, LANGUAGE_GERMAN = 0x0407;
const unsigned MAX_RESOURCES = 24;

// What a program holds.
enum Contents {
    ICONS,              // icons 1 (32 x 32) and 2 (16 x 16), group 1 naming both
    PNG_ICON,           // icon 1 a 16 x 16 PNG image, group 1 naming it
    NAMED_GROUP,        // icons 1 and 2, group "APP" naming both, group 1 naming icon 2
    TWO_LANGUAGES,      // icons 1 and 2, group 1 in German and in US English
    NO_ICONS,           // one resource that is no icon
    LANGUAGES,          // icons 1 and 2, group 1 in count languages
    GROUP_OF,           // icon 1, group 1 naming it count times
    SECTIONS,           // ICONS in a program of count sections
    NE_ICONS            // a 16-bit program with icons 1 and 2 and one group naming both
};

// The one structure damaged, in resource r of the sorted list (or in the
// file as a whole), with value where one is needed.
enum Damage {
    SOUND,
    GROUP_COUNT,        // the group's image count becomes value
    DATA_SIZE,          // the data entry gives the resource value bytes
    IMAGE_ID,           // the group's second image names resource id value
    ROOT_LOOP,          // the root's icon-group entry leads back to the root
    ROOT_COUNT,         // the root lists value numbered entries
    CUT_AFTER,          // the file ends value bytes into resource r
    CUT_BEFORE_END,     // the file ends value bytes before the end of resource r
    CUT_AT,             // the file ends at byte value
    BITMAP_SIDES,       // the bitmap header gives value for width and height
    PNG_CHUNK           // the PNG image's first chunk is not IHDR
};

struct Recipe {
    TestProgram program;
    Contents contents;
    bool wide;          // a 64-bit program
    Damage damage;
    unsigned resource;
    uint32_t value;
    unsigned count;     // for LANGUAGES, GROUP_OF and SECTIONS
};

const Recipe RECIPES[] = {
    {{"sound.exe", "a 32-bit program with one icon group of two images", true, true,
      ""},
     ICONS, false, SOUND, 0, 0, 0},
    {{"sound-64.exe", "a 64-bit program with one icon group of two images", true, true,
      ""},
     ICONS, true, SOUND, 0, 0, 0},
    {{"sound-png.exe", "a program whose icon is a PNG image", true, true,
      ""},
     PNG_ICON, false, SOUND, 0, 0, 0},
    {{"sound-16.exe", "a 16-bit program with one icon group of two images", true, true,
      ""},
     NE_ICONS, false, SOUND, 0, 0, 0},
    {{"named-group-first.exe", "a named icon group, sound, before a numbered one that lists 65535 images", true, true,
      ""},
     NAMED_GROUP, false, GROUP_COUNT, 3, 65535, 0},
    {{"no-icons.exe", "a program without icons", true, false,
      ""},
     NO_ICONS, false, SOUND, 0, 0, 0},
    {{"group-count.exe", "its icon group lists 65535 images but holds two", false, false,
      "its first icon group lists 65535 images but holds 2"},
     ICONS, false, GROUP_COUNT, 2, 65535, 0},
    {{"group-count-64.exe", "a 64-bit program whose icon group lists 65535 images but holds two", false, false,
      "its first icon group lists 65535 images but holds 2"},
     ICONS, true, GROUP_COUNT, 2, 65535, 0},
    {{"group-count-16.exe", "a 16-bit program whose icon group lists 65535 images but holds three", false, false,
      "its first icon group lists 65535 images but holds 3"},
     NE_ICONS, false, GROUP_COUNT, 2, 65535, 0},
    {{"group-past-end.exe", "its icon group's data reaches past the end of the file", false, false,
      "its first icon group lies at bytes 1760 to 67296 but the file holds 2048 bytes"},
     ICONS, false, DATA_SIZE, 2, 0x10000, 0},
    {{"image-missing.exe", "its icon group names an image that does not exist", false, false,
      "image 2 (resource id 77) of its first icon group is not in the file"},
     ICONS, false, IMAGE_ID, 2, 77, 0},
    {{"image-past-end.exe", "an image's data reaches past the end of the file", false, false,
      "image 2 (resource id 2) of its first icon group lies at bytes 1464 to 67000 but the file holds "
      "2048 bytes"},
     ICONS, false, DATA_SIZE, 1, 0x10000, 0},
    {{"directory-loop.exe", "its resource directory contains itself", false, false,
      "its resource directory at byte 512 contains itself"},
     ICONS, false, ROOT_LOOP, 0, 0, 0},
    {{"directory-count.exe", "its resource directory lists 65535 types", false, false,
      "a resource directory lies at bytes 512 to 524808 but the file holds 2048 bytes"},
     ICONS, false, ROOT_COUNT, 0, 65535, 0},
    {{"cut-in-resources.exe", "the file ends inside its resources", false, false,
      "its first icon group lies at bytes 1760 to 1794 but the file holds 1564 bytes"},
     ICONS, false, CUT_AFTER, 1, 100, 0},
    {{"cut-at-resources-end.exe", "the file ends where its last resource, the icon group, ends", true, true,
      ""},
     ICONS, false, CUT_BEFORE_END, 2, 0, 0},
    {{"cut-in-last-byte.exe", "the file ends one byte before the end of its icon group", false, false,
      "its first icon group lies at bytes 1760 to 1794 but the file holds 1793 bytes"},
     ICONS, false, CUT_BEFORE_END, 2, 1, 0},
    {{"group-one-byte-short.exe", "its icon group's data is one byte short of its two entries", false, false,
      "its first icon group lists 2 images but holds 1"},
     ICONS, false, DATA_SIZE, 2, 33, 0},
    {{"languages-16.exe", "its icon group in 16 languages", true, true,
      ""},
     LANGUAGES, false, SOUND, 0, 0, 16},
    {{"languages-17.exe", "its icon group in 17 languages", false, false,
      "its resource directory at byte 648 lists 17 languages, more than the 16 the panel reads"},
     LANGUAGES, false, SOUND, 0, 0, 17},
    {{"images-256.exe", "its icon group lists 256 images (one, 256 times)", true, true,
      ""},
     GROUP_OF, false, SOUND, 0, 0, 256},
    {{"images-257.exe", "its icon group lists 257 images (one, 257 times)", false, false,
      "its first icon group lists 257 images, more than the 256 the panel reads"},
     GROUP_OF, false, SOUND, 0, 0, 257},
    {{"sections-96.exe", "a program of 96 sections", true, true,
      ""},
     SECTIONS, false, SOUND, 0, 0, 96},
    {{"sections-97.exe", "a program of 97 sections", false, false,
      "its section table lists 97 sections, more than the 96 the panel reads"},
     SECTIONS, false, SOUND, 0, 0, 97},
    {{"cut-in-headers.exe", "the file ends inside its section table", false, false,
      "its section table lies at bytes 312 to 352 but the file holds 336 bytes"},
     ICONS, false, CUT_AT, 0, 0x150, 0},
    {{"bitmap-sides.exe", "an image's bitmap header gives it absurd sides", false, false,
      "image 1 (resource id 1) of its first icon group is a bitmap 1073741824 pixels wide and "
      "1073741824 high (colour and mask; at most 1024 by 2048)"},
     ICONS, false, BITMAP_SIDES, 0, 0x40000000, 0},
    {{"bitmap-short.exe", "an image holds fewer bytes than its pixels need", false, false,
      "image 1 (resource id 1) of its first icon group holds 100 bytes but its 32 x 32 pixels need 616"},
     ICONS, false, DATA_SIZE, 0, 100, 0},
    {{"png-header.exe", "a PNG image without its IHDR header", false, false,
      "image 1 (resource id 1) of its first icon group begins as a PNG image but has no IHDR header "
      "after the signature"},
     PNG_ICON, false, PNG_CHUNK, 0, 0, 0},
    {{"named-group-damaged.exe", "a named icon group that lists 65535 images, before a sound numbered one",
      false, false,
      "its first icon group lists 65535 images but holds 2"},
     NAMED_GROUP, false, GROUP_COUNT, 2, 65535, 0},
    {{"second-language.exe", "its icon group's second language lists 65535 images", false, false,
      "its first icon group lists 65535 images but holds 2"},
     TWO_LANGUAGES, false, GROUP_COUNT, 3, 65535, 0},
};

// ---------------------------------------------------------------------------
// Bytes.

void PutWord(unsigned char *p, unsigned value)
{
    p[0] = (unsigned char)value;
    p[1] = (unsigned char)(value >> 8);
}

void PutLong(unsigned char *p, uint32_t value)
{
    PutWord(p, value & 0xFFFF);
    PutWord(p + 2, value >> 16);
}

void PutBigLong(unsigned char *p, uint32_t value)
{
    for (int i = 0; i < 4; i++)
        p[i] = (unsigned char)(value >> (24 - 8 * i));
}

size_t Align(size_t n, size_t unit) { return (n + unit - 1) / unit * unit; }

// ---------------------------------------------------------------------------
// Images and groups.

// A 4-bit bitmap icon of side pixels: header, 16 colours, pixels, mask.
size_t MakeBitmapIcon(unsigned side, unsigned char *out)
{
    size_t row = (side * 4 + 31) / 32 * 4, maskRow = (side + 31) / 32 * 4;
    size_t size = 40 + 16 * 4 + (row + maskRow) * side;
    memset(out, 0, size);
    PutLong(out, 40);
    PutLong(out + 4, side);
    PutLong(out + 8, 2 * side);
    PutWord(out + 12, 1);
    PutWord(out + 14, 4);
    PutLong(out + 20, (uint32_t)((row + maskRow) * side));
    for (unsigned c = 1; c < 16; c++) {
        out[40 + 4 * c] = (unsigned char)(c * 16);            // blue
        out[40 + 4 * c + 1] = (unsigned char)(255 - c * 12);  // green
        out[40 + 4 * c + 2] = (unsigned char)(c * 7);         // red
    }
    unsigned char *pixels = out + 40 + 16 * 4;
    for (unsigned y = 0; y < side; y++)
        for (unsigned x = 0; x < side; x += 2) {
            unsigned band = ((x + y) * 4 / side) % 15 + 1;
            pixels[y * row + x / 2] = (unsigned char)(band << 4 | band);
        }
    return size;
}

uint32_t Crc32(const unsigned char *p, size_t n)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; i++) {
        crc ^= p[i];
        for (int k = 0; k < 8; k++)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

// One PNG chunk of type and length bytes already at out + 8; gives its size.
size_t FinishChunk(unsigned char *out, const char *type, size_t length)
{
    PutBigLong(out, (uint32_t)length);
    memcpy(out + 4, type, 4);
    PutBigLong(out + 8 + length, Crc32(out + 4, length + 4));
    return length + 12;
}

// A side x side RGBA PNG image, its pixels stored without compression.
size_t MakePngIcon(unsigned side, unsigned char *out)
{
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    memcpy(out, SIGNATURE, 8);
    size_t n = 8;
    unsigned char *header = out + n + 8;
    memset(header, 0, 13);
    PutBigLong(header, side);
    PutBigLong(header + 4, side);
    header[8] = 8;                       // bits a sample
    header[9] = 6;                       // colour and alpha
    n += FinishChunk(out + n, "IHDR", 13);

    // zlib: header, one stored block, Adler-32 of the raw rows.
    unsigned char *z = out + n + 8;
    size_t raw = side * (1 + 4 * side);
    z[0] = 0x78;
    z[1] = 0x01;
    z[2] = 1;                            // the last block, stored
    PutWord(z + 3, (unsigned)raw);
    PutWord(z + 5, (unsigned)~raw & 0xFFFF);
    unsigned char *rows = z + 7;
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < raw; i++) {
        size_t x = i % (1 + 4 * side);
        unsigned char value = x == 0 ? 0 : x % 4 == 0 ? 255 : (unsigned char)((x * 37 + i / side) & 0xFF);
        rows[i] = value;
        a = (a + value) % 65521;
        b = (b + a) % 65521;
    }
    PutBigLong(rows + raw, b << 16 | a);
    n += FinishChunk(out + n, "IDAT", 7 + raw + 4);
    n += FinishChunk(out + n, "IEND", 0);
    return n;
}

struct Image {
    unsigned side, bits, id;
    size_t size;
};

// An icon group of count entries, naming the kinds images in turn.
size_t MakeGroup(const Image *kinds, unsigned kindCount, unsigned count, unsigned char *out)
{
    memset(out, 0, 6 + 14 * count);
    PutWord(out + 2, 1);
    PutWord(out + 4, count);
    for (unsigned i = 0; i < count; i++) {
        unsigned char *entry = out + 6 + 14 * i;
        entry[0] = entry[1] = (unsigned char)kinds[i % kindCount].side;
        entry[2] = kinds[i % kindCount].bits == 4 ? 16 : 0;
        PutWord(entry + 4, 1);
        PutWord(entry + 6, kinds[i % kindCount].bits);
        PutLong(entry + 8, (uint32_t)kinds[i % kindCount].size);
        PutWord(entry + 12, kinds[i % kindCount].id);
    }
    return 6 + 14 * count;
}

// ---------------------------------------------------------------------------
// Resources: the list in the order the directory lists them (by type, named
// before numbered, by name, by language), and where the writer put each.

struct Resource {
    unsigned type;
    const char *name;            // null: numbered by id
    unsigned id, language;
    const unsigned char *data;
    size_t size;
};

struct Placed {
    size_t root;                 // the root directory's byte in the file
    size_t groupEntry;           // the root's entry for the icon groups
    size_t dataEntry[MAX_RESOURCES], data[MAX_RESOURCES];
    size_t count;
};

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
    unsigned nameLanguages[MAX_RESOURCES] = {0}, nameFirst[MAX_RESOURCES] = {0};
    for (unsigned i = 0; i < count; i++) {
        if (i == 0 || list[i].type != list[i - 1].type)
            types++;
        if (i == 0 || !SameName(&list[i], &list[i - 1])) {
            nameFirst[names++] = i;
            typeNames[types - 1]++;
            typeNamed[types - 1] += list[i].name != nullptr;
        }
        nameLanguages[names - 1]++;
    }
    size_t typeAt = 16 + 8 * types, nameAt = typeAt + 16 * types + 8 * names;
    size_t entryAt = nameAt + 16 * names + 8 * count, textAt = entryAt + 16 * count, dataAt = textAt;
    for (unsigned k = 0; k < names; k++)
        if (list[nameFirst[k]].name)
            dataAt += 2 + 2 * strlen(list[nameFirst[k]].name);
    dataAt = Align(dataAt, 8);

    unsigned char *section = out + at;
    placed->root = at;
    placed->count = count;
    PutWord(section + 14, types);
    unsigned name = 0, resource = 0;
    size_t text = textAt;
    for (unsigned t = 0; t < types; t++) {
        unsigned char *root = section + 16 + 8 * t;
        if (list[resource].type == RT_GROUP_ICON)
            placed->groupEntry = at + 16 + 8 * t;
        PutLong(root, list[resource].type);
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
                PutLong(languages + 16 + 8 * l + 4, (uint32_t)entryAt);
                PutLong(section + entryAt, address + (uint32_t)dataAt);
                PutLong(section + entryAt + 4, (uint32_t)list[resource].size);
                memcpy(section + dataAt, list[resource].data, list[resource].size);
                placed->dataEntry[resource] = at + entryAt;
                placed->data[resource] = at + dataAt;
                entryAt += 16;
                dataAt = Align(dataAt + list[resource].size, 8);
            }
            nameAt += 16 + 8 * nameLanguages[name];
        }
        typeAt += 16 + 8 * typeNames[t];
    }
    return dataAt;
}

// A Windows program (PE) whose first section holds the resources, followed
// by sections - 1 empty ones.
size_t WritePe(const Resource *list, unsigned count, bool wide, unsigned sections, unsigned char *out,
               Placed *placed)
{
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
        PutLong(optional + 24, 0x40000000);
        PutLong(optional + 28, 1);             // image base 0x140000000
    } else {
        PutLong(optional + 28, 0x400000);
    }
    PutLong(optional + 32, 0x1000);
    PutLong(optional + 36, 0x200);
    PutWord(optional + 40, 4);
    PutWord(optional + 48, 4);
    uint32_t end = SECTION_ADDRESS + (uint32_t)Align(resources, 0x1000);
    PutLong(optional + 56, end + 0x1000 * (sections - 1));
    PutLong(optional + 60, (uint32_t)HEADERS);
    PutWord(optional + 68, 2);                 // GUI
    size_t sizes = 72, step = wide ? 8 : 4;       // stack and heap, reserved and committed
    PutLong(optional + sizes, 0x100000);
    PutLong(optional + sizes + step, 0x1000);
    PutLong(optional + sizes + 2 * step, 0x100000);
    PutLong(optional + sizes + 3 * step, 0x1000);
    size_t directories = wide ? 112 : 96;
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
    for (unsigned k = 1; k < sections; k++) {
        unsigned char *empty = section + 40 * k;
        memcpy(empty, ".empty", 6);
        PutLong(empty + 8, 0x1000);
        PutLong(empty + 12, end + 0x1000 * (k - 1));
        PutLong(empty + 36, 0x40000040);
    }
    return HEADERS + raw;
}

// A 16-bit Windows program (NE): the icons and the group in its resource
// table, their bytes in 16-byte units after it.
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
    PutWord(out + NE + 0x24, (unsigned)(TABLE - NE));
    // The shift, one type record per type with its resources, the end.
    size_t tableSize = 2 + 2, types = 0;
    for (unsigned i = 0; i < count; i++)
        if (i == 0 || list[i].type != list[i - 1].type)
            types++;
    tableSize += 8 * types + 12 * count;
    PutWord(out + NE + 0x26, (unsigned)(TABLE - NE + tableSize));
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
        PutWord(p, (unsigned)(dataAt >> SHIFT));
        PutWord(p + 2, (unsigned)(Align(list[i].size, 1 << SHIFT) >> SHIFT));
        PutWord(p + 4, 0x1C30);
        PutWord(p + 6, 0x8000 | list[i].id);
        memcpy(out + dataAt, list[i].data, list[i].size);
        placed->dataEntry[i] = (size_t)(p - out);
        placed->data[i] = dataAt;
        dataAt = Align(dataAt + list[i].size, 1 << SHIFT);
        p += 12;
    }
    return dataAt;
}

// ---------------------------------------------------------------------------

size_t Build(const Recipe *recipe, unsigned char *out)
{
    static unsigned char large[1024], small[512], png[2048], group[64], second[64], other[64], many[4096];
    Image images[2] = {{32, 4, 1, MakeBitmapIcon(32, large)}, {16, 4, 2, MakeBitmapIcon(16, small)}};
    Image pngImage = {16, 32, 1, MakePngIcon(16, png)};
    size_t groupSize = MakeGroup(images, 2, 2, group);
    size_t pngGroupSize = MakeGroup(&pngImage, 1, 1, other);
    Resource list[MAX_RESOURCES];
    unsigned count = 0;
    Resource icon1 = {RT_ICON, nullptr, 1, LANGUAGE_US, large, images[0].size};
    Resource icon2 = {RT_ICON, nullptr, 2, LANGUAGE_US, small, images[1].size};
    Resource group1 = {RT_GROUP_ICON, nullptr, 1, LANGUAGE_US, group, groupSize};
    switch (recipe->contents) {
    case ICONS:
    case NE_ICONS:
    case SECTIONS:
        list[count++] = icon1;
        list[count++] = icon2;
        list[count++] = group1;
        break;
    case PNG_ICON:
        list[count++] = {RT_ICON, nullptr, 1, LANGUAGE_US, png, pngImage.size};
        list[count++] = {RT_GROUP_ICON, nullptr, 1, LANGUAGE_US, other, pngGroupSize};
        break;
    case NAMED_GROUP:
        list[count++] = icon1;
        list[count++] = icon2;
        list[count++] = {RT_GROUP_ICON, "APP", 0, LANGUAGE_US, group, groupSize};
        // The numbered group names icon 2 alone.
        memcpy(second, group, 6);
        PutWord(second + 4, 1);
        memcpy(second + 6, group + 6 + 14, 14);
        list[count++] = {RT_GROUP_ICON, nullptr, 1, LANGUAGE_US, second, 20};
        break;
    case TWO_LANGUAGES:
        list[count++] = icon1;
        list[count++] = icon2;
        list[count++] = {RT_GROUP_ICON, nullptr, 1, LANGUAGE_GERMAN, group, groupSize};
        list[count++] = group1;
        break;
    case LANGUAGES:
        list[count++] = icon1;
        list[count++] = icon2;
        for (unsigned language = 1; language <= recipe->count; language++)
            list[count++] = {RT_GROUP_ICON, nullptr, 1, 0x0400 + language, group, groupSize};
        break;
    case GROUP_OF:
        list[count++] = icon1;
        list[count++] = {RT_GROUP_ICON, nullptr, 1, LANGUAGE_US, many, MakeGroup(images, 1, recipe->count, many)};
        break;
    case NO_ICONS:
        memcpy(other, "no icons here", 13);
        list[count++] = {RT_RCDATA, nullptr, 1, LANGUAGE_US, other, 13};
        break;
    }
    memset(out, 0, TEST_PROGRAM_MAX_SIZE);
    Placed placed = {};
    unsigned sections = recipe->contents == SECTIONS ? recipe->count : 1;
    size_t size = recipe->contents == NE_ICONS ? WriteNe(list, count, out, &placed)
                                               : WritePe(list, count, recipe->wide, sections, out, &placed);
    size_t r = recipe->resource;
    switch (recipe->damage) {
    case SOUND:
        break;
    case GROUP_COUNT:
        PutWord(out + placed.data[r] + 4, recipe->value);
        break;
    case DATA_SIZE:
        PutLong(out + placed.dataEntry[r] + 4, recipe->value);
        break;
    case IMAGE_ID:
        PutWord(out + placed.data[r] + 6 + 14 + 12, recipe->value);
        break;
    case ROOT_LOOP:
        PutLong(out + placed.groupEntry + 4, 0x80000000u);
        break;
    case ROOT_COUNT:
        PutWord(out + placed.root + 14, recipe->value);
        break;
    case CUT_AFTER:
        size = placed.data[r] + recipe->value;
        break;
    case CUT_BEFORE_END:
        size = placed.data[r] + list[r].size - recipe->value;
        break;
    case CUT_AT:
        size = recipe->value;
        break;
    case BITMAP_SIDES:
        PutLong(out + placed.data[r] + 4, recipe->value);
        PutLong(out + placed.data[r] + 8, recipe->value);
        break;
    case PNG_CHUNK:
        memcpy(out + placed.data[r] + 12, "IHDX", 4);
        break;
    }
    return size;
}

} // namespace

const size_t TEST_PROGRAM_COUNT = sizeof RECIPES / sizeof RECIPES[0];

const TestProgram *GetTestProgram(size_t index) { return &RECIPES[index].program; }

size_t FindTestProgram(const char *name)
{
    for (size_t i = 0; i < TEST_PROGRAM_COUNT; i++)
        if (strcmp(RECIPES[i].program.name, name) == 0)
            return i;
    return TEST_PROGRAM_COUNT;
}

size_t MakeTestProgram(size_t index, unsigned char *out) { return Build(&RECIPES[index], out); }
