/*
 * Checks a file the shell might read as an icon file, reading only through a function it is given.
 * CheckIconBytes reads the 6-byte header (reserved, type and count words), decides whether the
 * file is checked at all, and tests that the directory fits in the file. It then hands over to
 * CheckImages, which reads the directory in batches and tests each image's extent and header with
 * CheckIconImage. The first fault found ends the check and stays in the IconFileCheck, which
 * DescribeIconFileFault puts into words. ReadOpenedFile is the read function for an opened FILE.
 */
#include "icon_file.h"

#include <stdio.h>

#include "file_numbers.h"
#include "text.h"

static const size_t ICON_HEADER_SIZE = 6;
static const size_t ICON_ENTRY_SIZE = 16;
static const unsigned ICON_TYPE_ICON = 1;
static const unsigned ICON_TYPE_CURSOR = 2;
// Entries read at a time: 64 entries of 16 bytes keep the buffer at 1024 bytes, whatever count (up
// to 65535) the header gives.
static const unsigned ICON_ENTRIES_PER_READ = 64;

bool HasIconFileName(const char *path)
{
    return EndsWithNoCase(path, ".ICO");
}

// Each image listed by the directory of check: inside the file, and sound.
// Sets the verdict and the image at fault.
static void CheckImages(IconFileRead read, void *source, IconFileCheck *check)
{
    // Each image: its byte count at 8 and its offset at 12 of its entry.
    unsigned char entries[ICON_ENTRIES_PER_READ * ICON_ENTRY_SIZE];
    // A count of 100 reads entries 0 to 63 at offset 6, then 36 entries at offset 6 + 16 * 64 =
    // 1030.
    for (unsigned first = 0; first < check->count; first += ICON_ENTRIES_PER_READ) {
        unsigned n = check->count - first < ICON_ENTRIES_PER_READ ? check->count - first : ICON_ENTRIES_PER_READ;
        if (!read(source, ICON_HEADER_SIZE + (uint64_t)ICON_ENTRY_SIZE * first, entries, ICON_ENTRY_SIZE * n)) {
            check->verdict = ICON_FILE_UNREADABLE;
            return;
        }
        for (unsigned i = 0; i < n; i++) {
            const unsigned char *entry = entries + ICON_ENTRY_SIZE * i;
            uint32_t size = ReadLong(entry + 8), offset = ReadLong(entry + 12);
            unsigned char header[ICON_IMAGE_HEADER_SIZE];
            // Only the first 40 bytes of an image are read; an image smaller than that is judged
            // too small by CheckIconImage without its header being looked at.
            size_t got = size < sizeof header ? size : sizeof header;
            // Summed in 64 bits, so an offset near 2^32 plus a size cannot wrap round and pass.
            if ((uint64_t)offset + size > check->fileSize)
                check->verdict = ICON_FILE_IMAGE_PAST_END;
            else if (!read(source, offset, header, got))
                check->verdict = ICON_FILE_UNREADABLE;
            else if ((check->imageCheck = CheckIconImage(header, size)).fault != ICON_IMAGE_SOUND)
                check->verdict = ICON_FILE_IMAGE_DAMAGED;
            if (check->verdict != ICON_FILE_PASS) {
                // Counted from 1 for the description, and kept with the offset and size the
                // directory gives.
                check->image = first + i + 1;
                check->imageOffset = offset;
                check->imageSize = size;
                return;
            }
        }
    }
}

IconFileCheck CheckIconBytes(IconFileRead read, void *source, uint64_t fileSize, bool namedIcon)
{
    IconFileCheck check = {};
    check.verdict = ICON_FILE_PASS;
    check.fileSize = fileSize;
    unsigned char header[ICON_HEADER_SIZE] = {0};
    // A file shorter than the header is read only as far as it goes; the unread header bytes stay
    // zero.
    size_t got = fileSize < ICON_HEADER_SIZE ? (size_t)fileSize : ICON_HEADER_SIZE;
    if (got > 0 && !read(source, 0, header, got)) {
        // A failed read condemns only a .ICO name; any other file passes and is left to the shell.
        check.verdict = namedIcon ? ICON_FILE_UNREADABLE : ICON_FILE_PASS;
        return check;
    }
    check.reserved = ReadWord(header);
    check.type = ReadWord(header + 2);
    check.count = ReadWord(header + 4);
    // Recorded for every file, whether or not it is checked further.
    check.iconHeader = got == ICON_HEADER_SIZE && check.reserved == 0 && check.type == ICON_TYPE_ICON;
    check.executable = got >= 2 && header[0] == 'M' && header[1] == 'Z';
    if (!namedIcon) {
        // What the shell takes for an icon or cursor directory: no "MZ" at the
        // start and a type word of 1 or 2. Everything else is its business.
        if (got < 4 || check.executable || (check.type != ICON_TYPE_ICON && check.type != ICON_TYPE_CURSOR))
            return check;
    }
    // Reached by a .ICO name of any length, or by another file of 4 or 5 bytes whose type word is
    // 1 or 2.
    if (got < ICON_HEADER_SIZE) {
        check.verdict = ICON_FILE_SHORT;
        return check;
    }
    if (namedIcon && (check.reserved != 0 || check.type != ICON_TYPE_ICON)) {
        check.verdict = ICON_FILE_NOT_ICON;
        return check;
    }
    if (check.count == 0) {
        check.verdict = ICON_FILE_NO_IMAGES;
        return check;
    }
    // With a count of 1000 the directory ends at 6 + 16 * 1000 = 16006, so a 6-byte file fails
    // here before any entry is read.
    uint64_t directoryEnd = ICON_HEADER_SIZE + (uint64_t)ICON_ENTRY_SIZE * check.count;
    if (directoryEnd > fileSize) {
        check.verdict = ICON_FILE_DIRECTORY_PAST_END;
        return check;
    }
    CheckImages(read, source, &check);
    return check;
}

bool ReadOpenedFile(void *source, uint64_t offset, unsigned char *dest, size_t size)
{
    FILE *file = (FILE *)source;
    // fseek takes a long, so offsets above 0x7FFFFFFF are refused before the cast; a short fread
    // also returns false.
    return offset <= 0x7FFFFFFF && fseek(file, (long)offset, SEEK_SET) == 0 && fread(dest, 1, size, file) == size;
}

static const char *Plural(uint64_t n, const char *one, const char *many) { return n == 1 ? one : many; }

void DescribeIconFileFault(const IconFileCheck *check, char *text, size_t size)
{
    unsigned long long fileSize = check->fileSize;
    const char *bytes = Plural(check->fileSize, "byte", "bytes");
    switch (check->verdict) {
    case ICON_FILE_PASS:
        if (size > 0)
            text[0] = '\0';
        break;
    case ICON_FILE_UNREADABLE:
        snprintf(text, size, "it cannot be read");
        break;
    case ICON_FILE_SHORT:
        snprintf(text, size, "it holds %llu %s, less than the 6-byte header of an icon file", fileSize, bytes);
        break;
    case ICON_FILE_NOT_ICON:
        snprintf(text, size, "its header does not say it is an icon file (it begins %02X %02X %02X %02X; an icon "
                             "file begins 00 00 01 00)",
                 check->reserved & 0xFF, check->reserved >> 8, check->type & 0xFF, check->type >> 8);
        break;
    case ICON_FILE_NO_IMAGES:
        snprintf(text, size, "its directory lists no image");
        break;
    case ICON_FILE_DIRECTORY_PAST_END:
        snprintf(text, size, "its directory lists %u %s but the file holds %llu %s", check->count,
                 Plural(check->count, "image", "images"), fileSize, bytes);
        break;
    case ICON_FILE_IMAGE_PAST_END:
        snprintf(text, size, "image %u of %u lies at bytes %lu to %llu but the file holds %llu %s", check->image,
                 check->count, (unsigned long)check->imageOffset,
                 (unsigned long long)check->imageOffset + check->imageSize, fileSize, bytes);
        break;
    case ICON_FILE_IMAGE_DAMAGED: {
        int n = snprintf(text, size, "image %u of %u ", check->image, check->count);
        // The image's own description follows the prefix only when the prefix fits, and gets the
        // space left over.
        if (n >= 0 && (size_t)n < size)
            DescribeIconImageFault(&check->imageCheck, text + n, size - (size_t)n);
        break;
    }
    }
}
