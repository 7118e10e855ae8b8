/*
 * Judges one icon image from its first 40 bytes and the size it is given, reading nothing itself.
 * CheckIconImage sorts the image as too small, as a PNG image (it begins with the 8-byte
 * signature) or as a bitmap. CheckPng or CheckBitmap then fill the IconImageCheck with the header
 * fields they read and the first fault met, in a fixed order of tests. DescribeIconImageFault
 * turns that record into the rest of a sentence about the image.
 */
#include "icon_image.h"

#include <stdio.h>

#include "file_numbers.h"

static const unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
static const unsigned char PNG_HEADER_CHUNK[8] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
static const unsigned BI_RGB = 0, BI_BITFIELDS = 3;
static const unsigned MAX_COLOURS = 256;

// PNG stores its numbers big-endian, unlike the little-endian bitmap fields read with ReadLong.
static uint32_t ReadBigLong(const unsigned char *p)
{
    return ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | (uint32_t)p[3];
}

static bool Same(const unsigned char *a, const unsigned char *b, size_t n)
{
    for (size_t i = 0; i < n; i++)
        if (a[i] != b[i])
            return false;
    return true;
}

// Inclusive at both ends; taking int64_t lets a bitmap's signed width and a PNG's unsigned width
// be tested alike.
static bool Within(int64_t value, int64_t low, int64_t high) { return value >= low && value <= high; }

static void CheckPng(const unsigned char *header, IconImageCheck *check)
{
    // After the signature come the IHDR chunk's length and type (bytes 8 to 15), then width,
    // height, bit depth and colour type; all lie within the 40 bytes, and the colour type is kept
    // in compression.
    check->width = ReadBigLong(header + 16);
    check->height = ReadBigLong(header + 20);
    check->bits = header[24];
    check->compression = header[25];
    if (!Same(header + 8, PNG_HEADER_CHUNK, sizeof PNG_HEADER_CHUNK))
        check->fault = ICON_IMAGE_PNG_HEADER;
    else if (!Within(check->width, 1, ICON_IMAGE_MAX_SIDE) || !Within(check->height, 1, ICON_IMAGE_MAX_SIDE))
        check->fault = ICON_IMAGE_PNG_DIMENSIONS;
    else if ((check->bits != 1 && check->bits != 2 && check->bits != 4 && check->bits != 8 && check->bits != 16) ||
             (check->compression != 0 && check->compression != 2 && check->compression != 3 &&
              check->compression != 4 && check->compression != 6))
        check->fault = ICON_IMAGE_PNG_FORMAT;
}

static void CheckBitmap(const unsigned char *header, IconImageCheck *check)
{
    check->headerSize = ReadLong(header);
    // Width and height are signed in a bitmap header, so a negative value fails the range test
    // below.
    check->width = (int32_t)ReadLong(header + 4);
    check->height = (int32_t)ReadLong(header + 8);
    check->planes = ReadWord(header + 12);
    check->bits = ReadWord(header + 14);
    check->compression = ReadLong(header + 16);
    check->colours = ReadLong(header + 32);
    unsigned bits = check->bits;
    if (check->headerSize != ICON_IMAGE_HEADER_SIZE) {
        check->fault = ICON_IMAGE_HEADER_SIZE_BAD;
    } else if (!Within(check->width, 1, ICON_IMAGE_MAX_SIDE) || !Within(check->height, 2, 2 * ICON_IMAGE_MAX_SIDE)) {
        check->fault = ICON_IMAGE_DIMENSIONS;
    } else if (check->planes != 1) {
        check->fault = ICON_IMAGE_PLANES;
    } else if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        check->fault = ICON_IMAGE_BIT_DEPTH;
    } else if (check->compression != BI_RGB && check->compression != BI_BITFIELDS) {
        check->fault = ICON_IMAGE_COMPRESSION;
    } else if (check->colours > MAX_COLOURS) {
        check->fault = ICON_IMAGE_COLOURS;
    } else {
        // The header, the three masks of bit fields, the colour table (all
        // 2^bits colours unless it says how many) and the colour pixels, rows
        // padded to four bytes, for the upper half of the height; the mask
        // after them may be left out.
        uint64_t colours = check->colours != 0 ? check->colours : bits <= 8 ? 1u << bits : 0;
        // Bytes a row: the row's bits rounded up to a multiple of 32, then taken as bytes. Width
        // 16 at 4 bits: (64 + 31) / 32 * 4 = 8.
        uint64_t row = ((uint64_t)check->width * bits + 31) / 32 * 4;
        // Only the upper half of the height is colour pixels. Width 16, height 32, 4 bits, plain:
        // 40 + 4 * 16 + 8 * 16 = 232 bytes needed.
        check->needed = ICON_IMAGE_HEADER_SIZE + (check->compression == BI_BITFIELDS ? 12 : 0) + 4 * colours +
                        row * (uint64_t)(check->height / 2);
        if (check->needed > check->size)
            check->fault = ICON_IMAGE_PIXELS_PAST_END;
    }
}

IconImageCheck CheckIconImage(const unsigned char *header, uint32_t size)
{
    // Starts sound; the checks only ever set a fault, so a record they leave untouched means the
    // image passed.
    IconImageCheck check = {ICON_IMAGE_SOUND, size, 0, 0, 0, 0, 0, 0, 0, 0};
    if (size < ICON_IMAGE_HEADER_SIZE)
        check.fault = ICON_IMAGE_TOO_SMALL;
    else if (Same(header, PNG_SIGNATURE, sizeof PNG_SIGNATURE))
        CheckPng(header, &check);
    else
        CheckBitmap(header, &check);
    return check;
}

void DescribeIconImageFault(const IconImageCheck *check, char *text, size_t size)
{
    long long width = check->width, height = check->height;
    unsigned long imageSize = check->size;
    switch (check->fault) {
    case ICON_IMAGE_SOUND:
        if (size > 0)
            text[0] = '\0';
        break;
    case ICON_IMAGE_TOO_SMALL:
        snprintf(text, size, "holds %lu %s, fewer than the %d of an image header", imageSize,
                 imageSize == 1 ? "byte" : "bytes", (int)ICON_IMAGE_HEADER_SIZE);
        break;
    case ICON_IMAGE_HEADER_SIZE_BAD:
        snprintf(text, size, "has a bitmap header that gives its size as %lu bytes (an icon's has %d)",
                 (unsigned long)check->headerSize, (int)ICON_IMAGE_HEADER_SIZE);
        break;
    case ICON_IMAGE_DIMENSIONS:
        snprintf(text, size, "is a bitmap %lld pixels wide and %lld high (colour and mask; at most %d by %d)", width,
                 height, (int)ICON_IMAGE_MAX_SIDE, 2 * (int)ICON_IMAGE_MAX_SIDE);
        break;
    case ICON_IMAGE_PLANES:
        snprintf(text, size, "is a bitmap of %u planes (an icon's has 1)", check->planes);
        break;
    case ICON_IMAGE_BIT_DEPTH:
        snprintf(text, size, "is a bitmap of %u bits a pixel", check->bits);
        break;
    case ICON_IMAGE_COMPRESSION:
        snprintf(text, size, "is a bitmap compressed by method %u", check->compression);
        break;
    case ICON_IMAGE_COLOURS:
        snprintf(text, size, "lists %lu colours (at most %u)", (unsigned long)check->colours, MAX_COLOURS);
        break;
    case ICON_IMAGE_PIXELS_PAST_END:
        // The height is printed halved: it counts the colour pixels alone, as needed does.
        snprintf(text, size, "holds %lu bytes but its %lld x %lld pixels need %llu", imageSize, width, height / 2,
                 (unsigned long long)check->needed);
        break;
    case ICON_IMAGE_PNG_HEADER:
        snprintf(text, size, "begins as a PNG image but has no IHDR header after the signature");
        break;
    case ICON_IMAGE_PNG_DIMENSIONS:
        snprintf(text, size, "is a PNG image %lld pixels wide and %lld high (at most %d by %d)", width, height,
                 (int)ICON_IMAGE_MAX_SIDE, (int)ICON_IMAGE_MAX_SIDE);
        break;
    case ICON_IMAGE_PNG_FORMAT:
        snprintf(text, size, "is a PNG image of bit depth %u and colour type %u, which PNG does not have", check->bits,
                 check->compression);
        break;
    }
}
