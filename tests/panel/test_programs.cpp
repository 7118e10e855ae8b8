/*
 * Builds each test program from a row of RECIPES. Build turns the row's Contents into a resource
 * list in directory order and hands it to WritePe or WriteNe. It then applies the row's one
 * Damage, either at offsets the writer reported in Placed or by cutting the returned size. The
 * row's TestProgram part is what callers read, and its fault text is the program check's expected
 * words for those damaged bytes. Program indexes are positions in RECIPES, so FindTestProgram,
 * GetTestProgram and MakeTestProgram agree on them.
 */
#include "test_programs.h"

#include <stdint.h>
#include <string.h>

#include "test_program_parts.h"

using namespace test_programs;

namespace {

// Windows language ids; copies of one resource are listed by language, so German (0x0407) comes
// before US English (0x0409).
const unsigned LANGUAGE_US = 0x0409, LANGUAGE_GERMAN = 0x0407;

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
    // No damage: the program is left as the writer made it.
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

// One program: its public description, then how Build makes it. resource indexes both the sorted
// resource list and Placed, and value is either written into the file or used as a length.
struct Recipe {
    TestProgram program;
    Contents contents;
    bool wide;          // a 64-bit program
    Damage damage;
    unsigned resource;
    uint32_t value;
    unsigned count;     // for LANGUAGES, GROUP_OF and SECTIONS
};

// Each row is {name, what, passes, icon, fault}, then contents, wide, damage, resource, value and
// count. With ICONS the list is icon 1, icon 2 and group 1 at indexes 0, 1 and 2, and the fault
// texts place icon 2 at byte 1464 and the group at 1760.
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

// The recipe's program in out; gives its size.
size_t Build(const Recipe *recipe, unsigned char *out)
{
    // Static buffers that the resource list points into, rebuilt on every call. Each fits its
    // largest use: many holds 6 + 14 x 257 = 3604 bytes for images-257.exe.
    static unsigned char large[1024], small[512], png[2048], group[64], second[64], other[64], many[4096];
    // Icons 1 and 2 are 4-bit bitmaps of 744 and 296 bytes; their ids are the resource ids the
    // groups name.
    Image images[2] = {{32, 4, 1, MakeBitmapIcon(32, large)}, {16, 4, 2, MakeBitmapIcon(16, small)}};
    Image pngImage = {16, 32, 1, MakePngIcon(16, png)};
    // Group 1 names both icons in 34 bytes.
    size_t groupSize = MakeGroup(images, 2, 2, group);
    // A 20-byte group naming the PNG icon; only PNG_ICON uses it, so NO_ICONS may put its text
    // into other.
    size_t pngGroupSize = MakeGroup(&pngImage, 1, 1, other);
    Resource list[MAX_RESOURCES];
    unsigned count = 0;
    Resource icon1 = {RT_ICON, nullptr, 1, LANGUAGE_US, large, images[0].size};
    Resource icon2 = {RT_ICON, nullptr, 2, LANGUAGE_US, small, images[1].size};
    Resource group1 = {RT_GROUP_ICON, nullptr, 1, LANGUAGE_US, group, groupSize};
    // Entries go in the order the directory lists them (icons, type 3, before groups, type 14),
    // because recipes and Placed both index resources by this position.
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
        // The count becomes 1 and the one entry is the group's second, icon 2, so second holds 6 +
        // 14 = 20 bytes.
        PutWord(second + 4, 1);
        memcpy(second + 6, group + 6 + 14, 14);
        list[count++] = {RT_GROUP_ICON, nullptr, 1, LANGUAGE_US, second, 20};
        break;
    case TWO_LANGUAGES:
        list[count++] = icon1;
        list[count++] = icon2;
        // German comes first because language order puts 0x0407 before 0x0409; index 3 is
        // therefore the US English copy that second-language.exe damages.
        list[count++] = {RT_GROUP_ICON, nullptr, 1, LANGUAGE_GERMAN, group, groupSize};
        list[count++] = group1;
        break;
    case LANGUAGES:
        list[count++] = icon1;
        list[count++] = icon2;
        // Languages run from 0x0401 upward, one copy of group 1 each; 17 of them plus two icons
        // make 19 entries, within MAX_RESOURCES.
        for (unsigned language = 1; language <= recipe->count; language++)
            list[count++] = {RT_GROUP_ICON, nullptr, 1, 0x0400 + language, group, groupSize};
        break;
    case GROUP_OF:
        list[count++] = icon1;
        // With kindCount 1, every entry names icon 1.
        list[count++] = {RT_GROUP_ICON, nullptr, 1, LANGUAGE_US, many, MakeGroup(images, 1, recipe->count, many)};
        break;
    case NO_ICONS:
        // 13 bytes with no terminator, stored under RT_RCDATA rather than an icon type.
        memcpy(other, "no icons here", 13);
        list[count++] = {RT_RCDATA, nullptr, 1, LANGUAGE_US, other, 13};
        break;
    }
    // Zeroes the whole buffer, so gaps between parts and bytes past a cut stay zero.
    memset(out, 0, TEST_PROGRAM_MAX_SIZE);
    Placed placed = {};
    // Only SECTIONS adds empty sections, and NE programs take neither wide nor sections.
    unsigned sections = recipe->contents == SECTIONS ? recipe->count : 1;
    size_t size = recipe->contents == NE_ICONS ? WriteNe(list, count, out, &placed)
                                               : WritePe(list, count, recipe->wide, sections, out, &placed);
    size_t r = recipe->resource;
    switch (recipe->damage) {
    case SOUND:
        break;
    case GROUP_COUNT:
        // The count word follows the reserved and type words at offset 4; PutWord keeps its low 16
        // bits.
        PutWord(out + placed.data[r] + 4, recipe->value);
        break;
    case DATA_SIZE:
        // In a PE resource data entry the size follows the 4-byte data address; group-past-end.exe
        // makes the group at 1760 reach 1760 + 0x10000 = 67296.
        PutLong(out + placed.dataEntry[r] + 4, recipe->value);
        break;
    case IMAGE_ID:
        // Skips the 6-byte header and the first 14-byte entry to reach the second entry's id at
        // offset 12.
        PutWord(out + placed.data[r] + 6 + 14 + 12, recipe->value);
        break;
    case ROOT_LOOP:
        // The entry's second long is its offset. The high bit marks a subdirectory, and offset 0
        // is the start of the resource section, so the entry leads back to the root.
        PutLong(out + placed.groupEntry + 4, 0x80000000u);
        break;
    case ROOT_COUNT:
        // Offset 14 of a PE resource directory holds its count of id entries: 65535 entries of 8
        // bytes after the 16-byte header reach 512 + 524296 = 524808.
        PutWord(out + placed.root + 14, recipe->value);
        break;
    case CUT_AFTER:
        // Ends the file value bytes into resource r: cut-in-resources.exe ends at 1464 + 100 =
        // 1564, inside icon 2.
        size = placed.data[r] + recipe->value;
        break;
    case CUT_BEFORE_END:
        // Value 0 ends the file exactly at the resource's end (1760 + 34 = 1794), and value 1 ends
        // it at 1793.
        size = placed.data[r] + list[r].size - recipe->value;
        break;
    case CUT_AT:
        // An absolute size, such as 0x150 = 336, which falls inside the section table.
        size = recipe->value;
        break;
    case BITMAP_SIDES:
        // The bitmap header's width and height, at offsets 4 and 8.
        PutLong(out + placed.data[r] + 4, recipe->value);
        PutLong(out + placed.data[r] + 8, recipe->value);
        break;
    case PNG_CHUNK:
        // Offset 12 lies past the 8-byte signature and the first chunk's length, at the chunk's
        // type; the CRC is left as it was.
        memcpy(out + placed.data[r] + 12, "IHDX", 4);
        break;
    }
    // size may be smaller than what the writer wrote; bytes after it are not part of the program.
    return size;
}

} // namespace

// Counts the rows of RECIPES, so adding a row adds a program.
const size_t TEST_PROGRAM_COUNT = sizeof RECIPES / sizeof RECIPES[0];

// index must be below TEST_PROGRAM_COUNT; it is not checked here.
const TestProgram *GetTestProgram(size_t index) { return &RECIPES[index].program; }

// Linear search by exact, case-sensitive name; the first match wins.
size_t FindTestProgram(const char *name)
{
    for (size_t i = 0; i < TEST_PROGRAM_COUNT; i++)
        if (strcmp(RECIPES[i].program.name, name) == 0)
            return i;
    return TEST_PROGRAM_COUNT;
}

// Builds the program afresh on each call; out must hold TEST_PROGRAM_MAX_SIZE bytes because Build
// clears all of them.
size_t MakeTestProgram(size_t index, unsigned char *out) { return Build(&RECIPES[index], out); }
