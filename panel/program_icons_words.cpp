// The program check's verdicts in words for a person.
#include "program_icons.h"

#include <stdio.h>

// The part at fault, as the subject of a sentence.
static void NamePart(const ProgramIconCheck *check, char *text, size_t size)
{
    // PROGRAM_PART_NONE is worded as the header.
    switch (check->part) {
    case PROGRAM_PART_NONE:
    case PROGRAM_PART_HEADER:
        snprintf(text, size, "its program header");
        break;
    case PROGRAM_PART_SECTIONS:
        snprintf(text, size, "its section table");
        break;
    case PROGRAM_PART_DIRECTORY:
        // Only directories and data entries name their byte, taken from check->at.
        snprintf(text, size, "its resource directory at byte %llu", (unsigned long long)check->at);
        break;
    case PROGRAM_PART_DATA_ENTRY:
        snprintf(text, size, "its resource entry at byte %llu", (unsigned long long)check->at);
        break;
    case PROGRAM_PART_RESOURCE_TABLE:
        snprintf(text, size, "its resource table");
        break;
    case PROGRAM_PART_GROUP:
        snprintf(text, size, "its first icon group");
        break;
    case PROGRAM_PART_IMAGE:
        // Uses the image number and id that NameImage stored.
        snprintf(text, size, "image %u (resource id %u) of its first icon group", check->image, check->imageId);
        break;
    }
}

// What the part lists: sections, languages, images or types.
static const char *ListedThings(ProgramPart part)
{
    // Used only for the PROGRAM_ICONS_TOO_MANY wording of parts other than the resource table, so
    // groups fall to images.
    switch (part) {
    case PROGRAM_PART_SECTIONS:
        return "sections";
    case PROGRAM_PART_DIRECTORY:
        return "languages";
    case PROGRAM_PART_RESOURCE_TABLE:
        return "resource types";
    default:
        return "images";
    }
}

void DescribeProgramIconFault(const ProgramIconCheck *check, char *text, size_t size)
{
    // The part's wording is cut off by snprintf if it exceeds 80 bytes.
    char part[80];
    NamePart(check, part, sizeof part);
    unsigned long long fileSize = check->fileSize;
    const char *bytes = fileSize == 1 ? "byte" : "bytes";
    switch (check->verdict) {
    case PROGRAM_ICONS_PASS:
        // A pass yields empty text, written only when there is room for the terminator.
        if (size > 0)
            text[0] = '\0';
        break;
    case PROGRAM_ICONS_UNREADABLE:
        snprintf(text, size, "it cannot be read");
        break;
    case PROGRAM_ICONS_PAST_END:
        // The directory's own byte is left out here, since the sentence already gives the range it
        // starts at.
        if (check->part == PROGRAM_PART_DIRECTORY)
            snprintf(part, sizeof part, "a resource directory");
        // end is one past the last byte, so a table at byte 90 of 20 bytes in a 100-byte file
        // reads as lying at bytes 90 to 110 but the file holds 100 bytes.
        snprintf(text, size, "%s lies at bytes %llu to %llu but the file holds %llu %s", part,
                 (unsigned long long)check->at, (unsigned long long)check->end, fileSize, bytes);
        break;
    case PROGRAM_ICONS_NOT_MAPPED:
        snprintf(text, size, "%s lies at address 0x%lX, in no section of the file", part,
                 (unsigned long)check->address);
        break;
    case PROGRAM_ICONS_TOO_MANY:
        // ReadTypes sets only limit for this fault, so the number of types is not printed.
        if (check->part == PROGRAM_PART_RESOURCE_TABLE)
            snprintf(text, size, "%s lists more than %u resource types", part, check->limit);
        else
            snprintf(text, size, "%s lists %u %s, more than the %u the panel reads", part, check->count,
                     ListedThings(check->part), check->limit);
        break;
    case PROGRAM_ICONS_DIRECTORY_ORDER:
        snprintf(text, size, "%s does not list its ids in rising order", part);
        break;
    case PROGRAM_ICONS_DIRECTORY_LOOP:
        snprintf(text, size, "%s contains itself", part);
        break;
    case PROGRAM_ICONS_NOT_DIRECTORY:
        snprintf(text, size, "%s leads to data where a directory belongs", part);
        break;
    case PROGRAM_ICONS_NOT_DATA:
        snprintf(text, size, "%s leads to a directory where data belongs", part);
        break;
    case PROGRAM_ICONS_NO_LANGUAGE:
        snprintf(text, size, "%s has no language entry", part);
        break;
    case PROGRAM_ICONS_ALIGNMENT:
        // count holds the shift that ReadTypes read, such as 16, which is over its limit of 15.
        snprintf(text, size, "%s shifts its offsets by %u bits (at most 15)", part, check->count);
        break;
    case PROGRAM_ICONS_GROUP_NOT_ICONS:
        snprintf(text, size, "%s does not begin as an icon group (it begins %02X %02X %02X %02X; an icon group "
                             "begins 00 00 01 00)",
                 part, check->begins[0], check->begins[1], check->begins[2], check->begins[3]);
        break;
    case PROGRAM_ICONS_GROUP_COUNT:
        // A count of 0 comes from a group listing no images; otherwise limit is the number of
        // entries its data holds.
        if (check->count == 0)
            snprintf(text, size, "%s lists no image", part);
        else
            snprintf(text, size, "%s lists %u %s but holds %u", part, check->count,
                     check->count == 1 ? "image" : "images", check->limit);
        break;
    case PROGRAM_ICONS_IMAGE_MISSING:
        snprintf(text, size, "%s is not in the file", part);
        break;
    case PROGRAM_ICONS_IMAGE_DAMAGED: {
        // n is the length the part's wording needs; when it does not fit, snprintf has cut it off
        // and the image's fault is left out.
        int n = snprintf(text, size, "%s ", part);
        if (n >= 0 && (size_t)n < size)
            DescribeIconImageFault(&check->imageCheck, text + n, size - (size_t)n);
        break;
    }
    }
}
