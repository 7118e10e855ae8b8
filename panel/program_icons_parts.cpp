/*
 * Guards and records the faults of the program icon check. Inside compares a range against the
 * file's size, ReadPart adds the read through the file's callback, and every fault goes through
 * Fail, which stores verdict, part and offset on the check and returns false so callers can chain
 * steps with &&. ReadIconGroup yields the image ids that the 32-bit and 16-bit walks look up,
 * whose data CheckImageData then checks; NameImage records which image a fault belongs to.
 */
#include "program_icons_parts.h"

// An icon group: reserved word 0, type word 1, image count, then one 14-byte
// entry per image whose last word is the image's resource id.
static const unsigned GROUP_HEADER_SIZE = 6;
static const unsigned GROUP_ENTRY_SIZE = 14;
static const unsigned GROUP_ID_AT = 12;
static const unsigned GROUP_ENTRIES_PER_READ = 64;

bool Fail(ProgramFile *file, ProgramIconVerdict verdict, ProgramPart part, uint64_t at)
{
    file->check->verdict = verdict;
    file->check->part = part;
    file->check->at = at;
    return false;
}

bool Inside(ProgramFile *file, ProgramPart part, uint64_t offset, uint64_t size)
{
    // Compares size with the bytes left after offset rather than offset + size, so a huge range
    // cannot wrap past the test: with fileSize 100, offset 90 and size 20, 20 > 10 fails and end
    // is 110.
    if (offset <= file->check->fileSize && size <= file->check->fileSize - offset)
        return true;
    file->check->end = offset + size;
    return Fail(file, PROGRAM_ICONS_PAST_END, part, offset);
}

bool ReadPart(ProgramFile *file, ProgramPart part, uint64_t offset, unsigned char *dest, size_t size)
{
    if (!Inside(file, part, offset, size))
        return false;
    // A zero-byte range that lies inside the file succeeds without calling the read callback.
    if (size == 0 || file->read(file->source, offset, dest, size))
        return true;
    return Fail(file, PROGRAM_ICONS_UNREADABLE, part, offset);
}

// Fails with verdict for the group, which lists count images where limit is
// the most it may list.
static bool GroupFault(ProgramFile *file, ProgramIconVerdict verdict, uint64_t offset, unsigned count, unsigned limit)
{
    file->check->count = count;
    file->check->limit = limit;
    return Fail(file, verdict, PROGRAM_PART_GROUP, offset);
}

bool ReadIconGroup(ProgramFile *file, uint64_t offset, uint32_t size, unsigned ids[PROGRAM_MAX_GROUP_IMAGES],
                   unsigned *count)
{
    unsigned char header[GROUP_HEADER_SIZE] = {0};
    // A group too short for its header is as wrong as one that says it is
    // no icon group: the shell reads the header all the same.
    if (!ReadPart(file, PROGRAM_PART_GROUP, offset, header, size < sizeof header ? size : sizeof header))
        return false;
    if (size < sizeof header || ReadWord(header) != 0 || ReadWord(header + 2) != 1) {
        // The header starts zeroed, so bytes a short group never supplied show as 00 in the
        // reported beginning.
        for (unsigned i = 0; i < 4; i++)
            file->check->begins[i] = header[i];
        return Fail(file, PROGRAM_ICONS_GROUP_NOT_ICONS, PROGRAM_PART_GROUP, offset);
    }
    // Safe from underflow because size is at least 6 here; size 34 holds (34 - 6) / 14 = 2
    // entries.
    unsigned listed = ReadWord(header + 4), held = (size - GROUP_HEADER_SIZE) / GROUP_ENTRY_SIZE;
    // On this verdict limit carries how many entries fit, not a fixed maximum.
    if (listed == 0 || listed > held)
        return GroupFault(file, PROGRAM_ICONS_GROUP_COUNT, offset, listed, held);
    // Tested only after listed fits the data, and keeps every write into ids within its
    // PROGRAM_MAX_GROUP_IMAGES slots.
    if (listed > PROGRAM_MAX_GROUP_IMAGES)
        return GroupFault(file, PROGRAM_ICONS_TOO_MANY, offset, listed, PROGRAM_MAX_GROUP_IMAGES);
    unsigned char entries[GROUP_ENTRIES_PER_READ * GROUP_ENTRY_SIZE];
    // Batches of 64 keep the stack buffer fixed: 100 listed entries are read as 64, then 36.
    for (unsigned first = 0; first < listed; first += GROUP_ENTRIES_PER_READ) {
        unsigned n = listed - first < GROUP_ENTRIES_PER_READ ? listed - first : GROUP_ENTRIES_PER_READ;
        if (!ReadPart(file, PROGRAM_PART_GROUP, offset + GROUP_HEADER_SIZE + GROUP_ENTRY_SIZE * first, entries,
                      GROUP_ENTRY_SIZE * n))
            return false;
        for (unsigned i = 0; i < n; i++)
            ids[first + i] = ReadWord(entries + GROUP_ENTRY_SIZE * i + GROUP_ID_AT);
    }
    *count = listed;
    return true;
}

void NameImage(ProgramFile *file, unsigned image, unsigned id)
{
    file->check->image = image;
    file->check->imageId = id;
}

bool CheckImageData(ProgramFile *file, unsigned image, unsigned id, uint64_t offset, uint64_t size)
{
    unsigned char header[ICON_IMAGE_HEADER_SIZE];
    // The whole image must lie inside the file, but only up to ICON_IMAGE_HEADER_SIZE bytes are
    // read; Inside or ReadPart has already set the verdict when this fails.
    if (!Inside(file, PROGRAM_PART_IMAGE, offset, size) ||
        !ReadPart(file, PROGRAM_PART_IMAGE, offset, header, size < sizeof header ? (size_t)size : sizeof header)) {
        NameImage(file, image, id);
        return false;
    }
    IconImageCheck imageCheck = CheckIconImage(header, (uint32_t)size);
    // A sound image leaves the check untouched.
    if (imageCheck.fault == ICON_IMAGE_SOUND)
        return true;
    file->check->imageCheck = imageCheck;
    NameImage(file, image, id);
    return Fail(file, PROGRAM_ICONS_IMAGE_DAMAGED, PROGRAM_PART_IMAGE, offset);
}

bool ImageMissing(ProgramFile *file, unsigned image, unsigned id)
{
    NameImage(file, image, id);
    // A missing image has no place in the file, so its offset is recorded as 0.
    return Fail(file, PROGRAM_ICONS_IMAGE_MISSING, PROGRAM_PART_IMAGE, 0);
}
