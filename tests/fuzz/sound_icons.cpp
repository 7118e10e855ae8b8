/*
 * Decides, apart from the checks, whether a file is sound for the shell's icon reader, for icon
 * and cursor directories and for programs beginning with MZ. Each public entry first stores the
 * file in data and size, which every helper reads; In bounds each range before U16 and U32 read
 * little-endian words from it. Programs branch on their header into the PE path, which walks the
 * resource directory from type 14 down to images under type 3, or the NE path, which walks the
 * resource table; both end in GroupSound and ImageSound.
 */
#include "sound_icons.h"

#include <string.h>

namespace {

const uint8_t *data;
size_t size;

// Written as a subtraction so nothing wraps: offset 10, length 8 in a 16-byte file gives 8 <= 6,
// false.
bool In(uint64_t offset, uint64_t length) { return offset <= size && length <= size - offset; }
unsigned U16(uint64_t at) { return data[at] | data[at + 1] << 8; }
uint32_t U32(uint64_t at) { return U16(at) | static_cast<uint32_t>(U16(at + 2)) << 16; }
uint32_t Big32(const uint8_t *p) { return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

// An image of n bytes at p: at least a bitmap header; a PNG signature and
// IHDR header of sane figures, or a 40-byte bitmap header of sane figures
// whose colour table and colour pixels lie inside the image.
bool ImageSound(const uint8_t *p, uint64_t n)
{
    if (n < 40)
        return false;
    static const uint8_t PNG[16] = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Only the 8-byte signature chooses PNG; the IHDR length and name must then match too before
    // the figures after them count.
    if (memcmp(p, PNG, 8) == 0) {
        uint32_t width = Big32(p + 16), height = Big32(p + 20);
        unsigned depth = p[24], type = p[25];
        return memcmp(p, PNG, 16) == 0 && width >= 1 && width <= 1024 && height >= 1 && height <= 1024 &&
               (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16) &&
               (type == 0 || type == 2 || type == 3 || type == 4 || type == 6);
    }
    uint32_t headerSize = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
    int32_t width = static_cast<int32_t>(p[4] | p[5] << 8 | p[6] << 16 | static_cast<uint32_t>(p[7]) << 24);
    int32_t height = static_cast<int32_t>(p[8] | p[9] << 8 | p[10] << 16 | static_cast<uint32_t>(p[11]) << 24);
    unsigned planes = p[12] | p[13] << 8, bits = p[14] | p[15] << 8;
    uint32_t compression = p[16] | p[17] << 8 | p[18] << 16 | static_cast<uint32_t>(p[19]) << 24;
    uint32_t colours = p[32] | p[33] << 8 | p[34] << 16 | static_cast<uint32_t>(p[35]) << 24;
    // Height may reach 2048 because it counts colour and mask rows together.
    if (headerSize != 40 || width < 1 || width > 1024 || height < 2 || height > 2048 || planes != 1)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    if ((compression != 0 && compression != 3) || colours > 256)
        return false;
    // Without a colour count, 8 bits or fewer imply a full table, 4 bits giving 16 entries of 4
    // bytes; above 8 bits there is none.
    uint64_t table = colours ? colours : bits <= 8 ? 1u << bits : 0;
    uint64_t row = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
    // Rows are padded to 4 bytes and only height / 2 colour rows are required; compression 3 adds
    // 12 bytes. A 16 by 32, 32-bit image: row 64, 40 + 64 * 16 = 1064 bytes.
    return 40 + (compression == 3 ? 12 : 0) + 4 * table + row * (height / 2) <= n;
}

// An icon group of n bytes at offset: header 0, 1, a count of 1 to 256 that
// its entries fit; gives the images' ids.
bool GroupSound(uint64_t offset, uint64_t n, unsigned *ids, unsigned *count)
{
    // A 6-byte header, then 14-byte entries, each ending in its image id.
    if (!In(offset, n) || n < 6 || U16(offset) != 0 || U16(offset + 2) != 1)
        return false;
    *count = U16(offset + 4);
    if (*count == 0 || *count > 256 || 6 + 14 * static_cast<uint64_t>(*count) > n)
        return false;
    for (unsigned i = 0; i < *count; i++)
        ids[i] = U16(offset + 6 + 14 * i + 12);
    return true;
}

// ---- 32-bit and 64-bit programs ---------------------------------------------

const uint32_t SUB = 0x80000000u;
// Set by PeSound before Map and the directory helpers use them; root is the offset every
// subdirectory target is relative to.
uint64_t sections;
unsigned sectionCount;
uint64_t root;

// Each 40-byte section header gives the address at 12, size at 16 and file position at 20. Address
// 0x2010 in a section at 0x2000 placed at 0x600 maps to 0x610.
bool Map(uint32_t address, uint64_t *offset)
{
    for (unsigned i = 0; i < sectionCount; i++) {
        uint64_t s = sections + 40 * i;
        uint32_t start = U32(s + 12), end = start + U32(s + 16);
        if (address >= start && address < end) {
            *offset = U32(s + 20) + static_cast<uint64_t>(address - start);
            return true;
        }
    }
    return false;
}

// The words at 12 and 14 count named and id entries; their 8-byte name-and-target entries follow
// the 16-byte header, named ones first.
unsigned Entries(uint64_t dir) { return U16(dir + 12) + U16(dir + 14); }
bool DirIn(uint64_t dir) { return In(dir, 16) && In(dir, 16 + 8 * static_cast<uint64_t>(Entries(dir))); }
uint32_t Name(uint64_t dir, unsigned i) { return U32(dir + 16 + 8 * i); }
uint32_t Target(uint64_t dir, unsigned i) { return U32(dir + 20 + 8 * i); }

// Only id entries are checked: each at most 0xFFFF and larger than the one before.
bool IdsInOrder(uint64_t dir)
{
    for (unsigned i = U16(dir + 12); i < Entries(dir); i++)
        if (Name(dir, i) > 0xFFFF || (i > U16(dir + 12) && Name(dir, i) <= Name(dir, i - 1)))
            return false;
    return true;
}

bool Find(uint64_t dir, unsigned id, uint32_t *target)
{
    for (unsigned i = U16(dir + 12); i < Entries(dir); i++)
        if (Name(dir, i) == id) {
            *target = Target(dir, i);
            return true;
        }
    return false;
}

// A subdirectory that target leads to from parent: neither parent nor root.
bool Below(uint32_t target, uint64_t parent, uint64_t *dir)
{
    *dir = root + (target & ~SUB);
    // The high bit marks a subdirectory; refusing root and the parent keeps a walk from looping
    // back up.
    return (target & SUB) && *dir != parent && *dir != root && DirIn(*dir);
}

// A language directory: 1 to 16 languages, each a data entry inside the
// file whose data lies in a section and inside the file.
bool Languages(uint64_t dir, unsigned index, uint64_t *offset, uint32_t *n)
{
    // The 1 to 16 bound is on the whole count; only entry index is examined. Its data entry gives
    // the address at 0 and the size at 4.
    if (Entries(dir) == 0 || Entries(dir) > 16)
        return false;
    uint32_t target = Target(dir, index);
    if ((target & SUB) || !In(root + target, 16))
        return false;
    *n = U32(root + target + 4);
    return Map(U32(root + target), offset) && In(*offset, *n);
}

bool PeImageSound(unsigned id)
{
    uint32_t target;
    uint64_t icons, languages, offset;
    uint32_t n;
    if (!Find(root, 3, &target) || !Below(target, root, &icons) || !IdsInOrder(icons) ||
        !Find(icons, id, &target) || !Below(target, icons, &languages))
        return false;
    // l == 0 runs the body once even with no languages, where Languages fails, so an empty
    // language directory is unsound.
    for (unsigned l = 0; l < Entries(languages) || l == 0; l++)
        if (!Languages(languages, l, &offset, &n) || !ImageSound(data + offset, n))
            return false;
    return true;
}

bool PeSound(uint64_t header)
{
    // The 4-byte signature and 20-byte file header come first, so the optional header starts 24
    // bytes in.
    uint64_t optional = header + 24;
    if (!In(header, 24) || !In(optional, 2))
        return false;
    unsigned magic = U16(optional);
    // Any magic but 0x10B or 0x20B is no program this reader takes, so it counts as sound.
    if (magic != 0x10B && magic != 0x20B)
        return true;
    // The directory count is the word just before the directories; the resource entry is the
    // third, its address 16 bytes in.
    uint64_t directories = magic == 0x10B ? 96 : 112;
    if (!In(optional, directories + 24))
        return false;
    uint32_t headers = U32(optional + 60), address = U32(optional + directories + 16);
    if (U32(optional + directories - 4) <= 2 || address == 0)
        return true;
    sectionCount = U16(header + 6);
    sections = optional + U16(header + 20);
    if (sectionCount > 96 || !In(sections, 40 * sectionCount))
        return false;
    // An address inside the headers is used as a file offset as it stands; one no section covers
    // leaves nothing to read.
    if (address < headers)
        root = address;
    else if (!Map(address, &root))
        return true;
    uint32_t target;
    uint64_t groups, languages, offset;
    uint32_t n;
    if (!DirIn(root) || !IdsInOrder(root))
        return false;
    if (!Find(root, 14, &target))
        return true;
    if (!Below(target, root, &groups))
        return false;
    if (Entries(groups) == 0)
        return true;
    // Only the first group is walked; each language must hold a sound group whose every image id
    // is sound under type 3.
    if (!Below(Target(groups, 0), groups, &languages))
        return false;
    for (unsigned l = 0; l < Entries(languages) || l == 0; l++) {
        unsigned ids[256], count;
        if (!Languages(languages, l, &offset, &n) || !GroupSound(offset, n, ids, &count))
            return false;
        for (unsigned i = 0; i < count; i++)
            if (!PeImageSound(ids[i]))
                return false;
    }
    return true;
}

// ---- 16-bit programs --------------------------------------------------------

bool NeSound(uint64_t header)
{
    if (!In(header, 64))
        return false;
    // A gap of 0 to 8 bytes between the offsets at 0x24 and 0x26 holds no resource types.
    int length = static_cast<int>(U16(header + 0x26)) - static_cast<int>(U16(header + 0x24));
    if (length >= 0 && length <= 8)
        return true;
    uint64_t table = header + U16(header + 0x24);
    if (!In(table, 2) || U16(table) > 15)
        return false;
    unsigned shift = U16(table);
    uint64_t at = table + 2, groups = 0, icons = 0;
    unsigned groupCount = 0, iconCount = 0, types = 0;
    bool sawGroups = false, sawIcons = false;
    // Each type is 8 bytes plus count 12-byte entries; type 0 ends the walk, as does having seen
    // both 0x800E and 0x8003. A 257th type is unsound.
    while (true) {
        if (!In(at, 2))
            return false;
        if (U16(at) == 0 || (sawGroups && sawIcons))
            break;
        if (types++ == 256 || !In(at, 8))
            return false;
        if (U16(at) == 0x800E) {
            sawGroups = true;
            groups = at + 8;
            groupCount = U16(at + 2);
        } else if (U16(at) == 0x8003) {
            sawIcons = true;
            icons = at + 8;
            iconCount = U16(at + 2);
        }
        at += 8 + 12 * static_cast<uint64_t>(U16(at + 2));
    }
    if (!sawGroups || !sawIcons || groupCount == 0)
        return true;
    unsigned ids[256], count;
    if (!In(groups, 12) ||
        !GroupSound(static_cast<uint64_t>(U16(groups)) << shift, static_cast<uint64_t>(U16(groups + 2)) << shift,
                    ids, &count) ||
        !In(icons, 12 * static_cast<uint64_t>(iconCount)))
        return false;
    // Each id needs at least one icon entry whose word at 6 is the id with the high bit set, and
    // every such entry's shifted data must be a sound image.
    for (unsigned i = 0; i < count; i++) {
        bool found = false;
        for (unsigned k = 0; k < iconCount; k++) {
            uint64_t icon = icons + 12 * k;
            if (U16(icon + 6) != (ids[i] | 0x8000))
                continue;
            uint64_t offset = static_cast<uint64_t>(U16(icon)) << shift;
            uint64_t n = static_cast<uint64_t>(U16(icon + 2)) << shift;
            if (!In(offset, n) || !ImageSound(data + offset, n))
                return false;
            found = true;
        }
        if (!found)
            return false;
    }
    return true;
}

} // namespace

bool ReadAsIconDirectory(const uint8_t *bytes, size_t length, bool namedIcon)
{
    if (namedIcon)
        return true;
    // The type word is bytes 2 and 3; the word at 0 is not looked at.
    return length >= 4 && !(bytes[0] == 'M' && bytes[1] == 'Z') && bytes[3] == 0 && (bytes[2] == 1 || bytes[2] == 2);
}

bool IconFileSound(const uint8_t *bytes, size_t length, bool namedIcon)
{
    data = bytes;
    size = length;
    // Under another name ReadAsIconDirectory has already chosen the file, so only a .ICO name's
    // header is tested.
    if (size < 6 || (namedIcon && (U16(0) != 0 || U16(2) != 1)))
        return false;
    unsigned count = U16(4);
    // Each 16-byte entry after the 6-byte header gives its image's size at 8 and offset at 12.
    if (count == 0 || !In(6, 16 * static_cast<uint64_t>(count)))
        return false;
    for (unsigned i = 0; i < count; i++) {
        uint32_t n = U32(6 + 16 * i + 8), offset = U32(6 + 16 * i + 12);
        if (!In(offset, n) || !ImageSound(data + offset, n))
            return false;
    }
    return true;
}

bool ProgramSound(const uint8_t *bytes, size_t length)
{
    data = bytes;
    size = length;
    if (!In(0, 64))
        return false;
    // The word at 0x3C points to the Windows header; past the file there is no Windows program,
    // which is sound.
    uint32_t header = U32(0x3C);
    if (header >= size)
        return true;
    if (!In(header, 4))
        return false;
    if (memcmp(data + header, "PE\0\0", 4) == 0)
        return PeSound(header);
    if (memcmp(data + header, "NE", 2) == 0)
        return NeSound(header);
    return true;
}
