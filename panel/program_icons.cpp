#include "program_icons.h"

#include "program_icons_parts.h"

static const unsigned DOS_HEADER_SIZE = 64;
static const unsigned DOS_NEW_HEADER_AT = 0x3C;
static const unsigned PE_FILE_HEADER_SIZE = 24;     // "PE\0\0" and the COFF file header
static const unsigned PE32_MAGIC = 0x10B, PE32_PLUS_MAGIC = 0x20B;
static const unsigned SECTION_SIZE = 40;
static const unsigned RESOURCE_DIRECTORY = 2;       // index in the optional header's data directories
static const unsigned DIRECTORY_HEADER_SIZE = 16, DIRECTORY_ENTRY_SIZE = 8, DATA_ENTRY_SIZE = 16;
static const unsigned ENTRIES_PER_READ = 64;
static const uint32_t SUBDIRECTORY = 0x80000000u;
static const unsigned RT_ICON = 3, RT_GROUP_ICON = 14;

// Where the sections put their bytes: the shell finds the file offset of an
// address in the first section (in table order) whose raw bytes cover it.
struct Sections {
    unsigned count;
    uint32_t address[PROGRAM_MAX_SECTIONS], rawSize[PROGRAM_MAX_SECTIONS], rawOffset[PROGRAM_MAX_SECTIONS];
};

static bool MapAddress(const Sections *sections, uint32_t address, uint64_t *offset)
{
    for (unsigned i = 0; i < sections->count; i++) {
        // In 32 bits, as the shell computes it.
        uint32_t start = sections->address[i], end = start + sections->rawSize[i];
        if (address >= start && address < end) {
            *offset = (uint64_t)sections->rawOffset[i] + (address - start);
            return true;
        }
    }
    return false;
}

struct Directory {
    uint64_t at;                      // its byte in the file
    unsigned named, ids;              // entries named by text, then by number
};

// The resource tree as far as it is read: its root and the sections.
struct Resources {
    ProgramFile *file;
    Sections sections;
    uint64_t root;
};

static bool ReadDirectory(Resources *resources, uint64_t at, Directory *directory)
{
    unsigned char header[DIRECTORY_HEADER_SIZE];
    if (!ReadPart(resources->file, PROGRAM_PART_DIRECTORY, at, header, sizeof header))
        return false;
    directory->at = at;
    directory->named = ReadWord(header + 12);
    directory->ids = ReadWord(header + 14);
    uint64_t entries = (uint64_t)DIRECTORY_ENTRY_SIZE * (directory->named + directory->ids);
    return Inside(resources->file, PROGRAM_PART_DIRECTORY, at, DIRECTORY_HEADER_SIZE + entries);
}

// Entry index of directory: its name or id, and what it leads to.
static bool ReadEntry(Resources *resources, const Directory *directory, unsigned index, uint32_t *name,
                      uint32_t *target)
{
    unsigned char entry[DIRECTORY_ENTRY_SIZE];
    uint64_t at = directory->at + DIRECTORY_HEADER_SIZE + (uint64_t)DIRECTORY_ENTRY_SIZE * index;
    if (!ReadPart(resources->file, PROGRAM_PART_DIRECTORY, at, entry, sizeof entry))
        return false;
    *name = ReadLong(entry);
    *target = ReadLong(entry + 4);
    return true;
}

// A directory the shell searches by halves for an id: its numbered entries
// must hold 16-bit ids in rising order, so that every search finds the one.
static bool CheckIdOrder(Resources *resources, const Directory *directory)
{
    unsigned char entries[ENTRIES_PER_READ * DIRECTORY_ENTRY_SIZE];
    uint64_t previous = 0;
    for (unsigned first = 0; first < directory->ids; first += ENTRIES_PER_READ) {
        unsigned n = directory->ids - first < ENTRIES_PER_READ ? directory->ids - first : ENTRIES_PER_READ;
        uint64_t at = directory->at + DIRECTORY_HEADER_SIZE +
                      (uint64_t)DIRECTORY_ENTRY_SIZE * (directory->named + first);
        if (!ReadPart(resources->file, PROGRAM_PART_DIRECTORY, at, entries, DIRECTORY_ENTRY_SIZE * n))
            return false;
        for (unsigned i = 0; i < n; i++) {
            uint32_t id = ReadLong(entries + DIRECTORY_ENTRY_SIZE * i);
            if (id > 0xFFFF || (first + i > 0 && id <= previous))
                return Fail(resources->file, PROGRAM_ICONS_DIRECTORY_ORDER, PROGRAM_PART_DIRECTORY, directory->at);
            previous = id;
        }
    }
    return true;
}

// The entry of id among the numbered entries of directory (ids in order):
// found tells whether there is one, target what it leads to.
static bool FindId(Resources *resources, const Directory *directory, unsigned id, bool *found, uint32_t *target)
{
    *found = false;
    unsigned low = directory->named, high = directory->named + directory->ids;
    while (low < high) {
        unsigned middle = low + (high - low) / 2;
        uint32_t name = 0;
        if (!ReadEntry(resources, directory, middle, &name, target))
            return false;
        if (name == id) {
            *found = true;
            return true;
        }
        if (name < id)
            low = middle + 1;
        else
            high = middle;
    }
    return true;
}

// The directory that target, an entry of the directory at parent, leads to:
// a directory, and neither the parent nor the root (the only directories
// above one the check reads).
static bool Descend(Resources *resources, uint32_t target, uint64_t parent, Directory *directory)
{
    if (!(target & SUBDIRECTORY))
        return Fail(resources->file, PROGRAM_ICONS_NOT_DIRECTORY, PROGRAM_PART_DIRECTORY, parent);
    uint64_t at = resources->root + (target & ~SUBDIRECTORY);
    if (at == parent || at == resources->root)
        return Fail(resources->file, PROGRAM_ICONS_DIRECTORY_LOOP, PROGRAM_PART_DIRECTORY, at);
    return ReadDirectory(resources, at, directory);
}

// The language directory of the group or of an image (part): one language
// at least, and no more than the check reads.
static bool CheckLanguages(Resources *resources, const Directory *languages, ProgramPart part)
{
    unsigned count = languages->named + languages->ids;
    if (count == 0)
        return Fail(resources->file, PROGRAM_ICONS_NO_LANGUAGE, part, languages->at);
    if (count <= PROGRAM_MAX_LANGUAGES)
        return true;
    resources->file->check->count = count;
    resources->file->check->limit = PROGRAM_MAX_LANGUAGES;
    return Fail(resources->file, PROGRAM_ICONS_TOO_MANY, PROGRAM_PART_DIRECTORY, languages->at);
}

// Language entry index of languages: the file offset and size of its data.
static bool ReadData(Resources *resources, const Directory *languages, unsigned index, ProgramPart part,
                     uint64_t *offset, uint32_t *size)
{
    uint32_t name = 0, target = 0;
    if (!ReadEntry(resources, languages, index, &name, &target))
        return false;
    if (target & SUBDIRECTORY)
        return Fail(resources->file, PROGRAM_ICONS_NOT_DATA, PROGRAM_PART_DIRECTORY, languages->at);
    unsigned char entry[DATA_ENTRY_SIZE];
    if (!ReadPart(resources->file, PROGRAM_PART_DATA_ENTRY, resources->root + target, entry, sizeof entry))
        return false;
    uint32_t address = ReadLong(entry);
    *size = ReadLong(entry + 4);
    if (MapAddress(&resources->sections, address, offset))
        return true;
    resources->file->check->address = address;
    return Fail(resources->file, PROGRAM_ICONS_NOT_MAPPED, part, 0);
}

// Image (counted from 1) of resource id id in every language it has, icons
// being the directory of the icon resources.
static bool CheckImage(Resources *resources, const Directory *icons, unsigned image, unsigned id)
{
    Directory languages;
    bool found = false;
    uint32_t target = 0;
    if (!FindId(resources, icons, id, &found, &target))
        return false;
    if (!found)
        return ImageMissing(resources->file, image, id);
    bool sound = Descend(resources, target, icons->at, &languages) &&
                 CheckLanguages(resources, &languages, PROGRAM_PART_IMAGE);
    for (unsigned language = 0; sound && language < languages.named + languages.ids; language++) {
        uint64_t offset = 0;
        uint32_t size = 0;
        sound = ReadData(resources, &languages, language, PROGRAM_PART_IMAGE, &offset, &size) &&
                CheckImageData(resources->file, image, id, offset, size);
    }
    if (!sound)
        NameImage(resources->file, image, id);
    return sound;
}

// Every image that the group names, in every language of each.
static bool CheckGroupImages(Resources *resources, const Directory *root, const unsigned *ids, unsigned count)
{
    bool found = false;
    uint32_t target = 0;
    if (!FindId(resources, root, RT_ICON, &found, &target))
        return false;
    if (!found)
        return ImageMissing(resources->file, 1, ids[0]);
    Directory icons;
    if (!Descend(resources, target, root->at, &icons) || !CheckIdOrder(resources, &icons))
        return false;
    for (unsigned image = 0; image < count; image++)
        if (!CheckImage(resources, &icons, image + 1, ids[image]))
            return false;
    return true;
}

// The first icon group in each of its languages, and the images it names.
static bool CheckFirstGroup(Resources *resources)
{
    Directory root, groups, languages;
    bool found = false;
    uint32_t name = 0, target = 0;
    if (!ReadDirectory(resources, resources->root, &root) || !CheckIdOrder(resources, &root) ||
        !FindId(resources, &root, RT_GROUP_ICON, &found, &target))
        return false;
    if (!found)
        return true;
    if (!Descend(resources, target, root.at, &groups))
        return false;
    if (groups.named + groups.ids == 0)
        return true;
    resources->file->check->iconGroup = true;
    if (!ReadEntry(resources, &groups, 0, &name, &target) ||
        !Descend(resources, target, groups.at, &languages) ||
        !CheckLanguages(resources, &languages, PROGRAM_PART_GROUP))
        return false;
    for (unsigned language = 0; language < languages.named + languages.ids; language++) {
        uint64_t offset = 0;
        uint32_t size = 0;
        unsigned ids[PROGRAM_MAX_GROUP_IMAGES], count = 0;
        if (!ReadData(resources, &languages, language, PROGRAM_PART_GROUP, &offset, &size) ||
            !Inside(resources->file, PROGRAM_PART_GROUP, offset, size) ||
            !ReadIconGroup(resources->file, offset, size, ids, &count) ||
            !CheckGroupImages(resources, &root, ids, count))
            return false;
    }
    return true;
}

// The optional header's resource directory and the section table of the PE
// header at byte header; then the resources themselves.
static bool CheckPeIcons(ProgramFile *file, uint64_t header)
{
    unsigned char fileHeader[PE_FILE_HEADER_SIZE];
    unsigned char optional[112 + 8 * (RESOURCE_DIRECTORY + 1)];
    uint64_t optionalAt = header + PE_FILE_HEADER_SIZE;
    if (!ReadPart(file, PROGRAM_PART_HEADER, header, fileHeader, sizeof fileHeader) ||
        !ReadPart(file, PROGRAM_PART_HEADER, optionalAt, optional, 2))
        return false;
    unsigned magic = ReadWord(optional);
    if (magic != PE32_MAGIC && magic != PE32_PLUS_MAGIC)
        return true;   // no resource directory the shell would find
    unsigned directories = magic == PE32_MAGIC ? 96 : 112;
    if (!ReadPart(file, PROGRAM_PART_HEADER, optionalAt, optional, directories + 8 * (RESOURCE_DIRECTORY + 1)))
        return false;
    uint32_t headersSize = ReadLong(optional + 60), directoryCount = ReadLong(optional + directories - 4);
    uint32_t resourceAddress = ReadLong(optional + directories + 8 * RESOURCE_DIRECTORY);
    if (directoryCount <= RESOURCE_DIRECTORY || resourceAddress == 0)
        return true;

    Resources resources;
    resources.file = file;
    resources.sections.count = ReadWord(fileHeader + 6);
    if (resources.sections.count > PROGRAM_MAX_SECTIONS) {
        file->check->count = resources.sections.count;
        file->check->limit = PROGRAM_MAX_SECTIONS;
        return Fail(file, PROGRAM_ICONS_TOO_MANY, PROGRAM_PART_SECTIONS, 0);
    }
    unsigned char table[PROGRAM_MAX_SECTIONS * SECTION_SIZE];
    uint64_t tableAt = optionalAt + ReadWord(fileHeader + 20);
    if (!ReadPart(file, PROGRAM_PART_SECTIONS, tableAt, table, SECTION_SIZE * resources.sections.count))
        return false;
    for (unsigned i = 0; i < resources.sections.count; i++) {
        const unsigned char *section = table + SECTION_SIZE * i;
        resources.sections.address[i] = ReadLong(section + 12);
        resources.sections.rawSize[i] = ReadLong(section + 16);
        resources.sections.rawOffset[i] = ReadLong(section + 20);
    }
    // A directory within the headers is read where the address says; any
    // other in the section that holds it, if one does.
    if (resourceAddress < headersSize)
        resources.root = resourceAddress;
    else if (!MapAddress(&resources.sections, resourceAddress, &resources.root))
        return true;
    return CheckFirstGroup(&resources);
}

ProgramIconCheck CheckProgramIcons(IconFileRead read, void *source, uint64_t fileSize)
{
    ProgramIconCheck check = {};
    check.verdict = PROGRAM_ICONS_PASS;
    check.fileSize = fileSize;
    ProgramFile file = {read, source, &check};
    unsigned char dos[DOS_HEADER_SIZE], signature[4];
    if (!ReadPart(&file, PROGRAM_PART_HEADER, 0, dos, sizeof dos))
        return check;
    uint32_t header = ReadLong(dos + DOS_NEW_HEADER_AT);
    if (header >= fileSize)
        return check;   // a DOS program: the shell reads no icons
    if (!ReadPart(&file, PROGRAM_PART_HEADER, header, signature, sizeof signature))
        return check;
    if (signature[0] == 'P' && signature[1] == 'E' && signature[2] == 0 && signature[3] == 0)
        CheckPeIcons(&file, header);
    else if (signature[0] == 'N' && signature[1] == 'E')
        CheckNeIcons(&file, header);
    return check;
}
