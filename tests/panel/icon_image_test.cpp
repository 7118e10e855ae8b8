// The check of one icon image's header: each bound on both of its sides.
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include "icon_image.h"

namespace {

// Fields are filled by brace order in the cases below, so {40, 16, 32, 1, 8, 0, 256} sets
// headerSize through colours in turn. The defaults give a 16 x 16 image: height 32 covers colour
// and mask, as the check's own words say.
struct Bitmap {
    uint32_t headerSize = 40;
    int32_t width = 16, height = 32;
    unsigned planes = 1, bits = 4, compression = 0;
    uint32_t colours = 0;
};

// Little-endian: 232 is written as E8 00 00 00.
void PutLong(unsigned char *p, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        p[i] = (unsigned char)(v >> (8 * i));
}

// The 40 header bytes of a bitmap image.
void Header(const Bitmap &b, unsigned char *header)
{
    // Zeroing leaves every field not set here at zero. Planes and bits take only their low byte,
    // so their high bytes stay zero and a value over 255 would be cut.
    memset(header, 0, ICON_IMAGE_HEADER_SIZE);
    PutLong(header, b.headerSize);
    PutLong(header + 4, (uint32_t)b.width);
    // A negative height wraps to two's complement, so -32 is written as 0xFFFFFFE0.
    PutLong(header + 8, (uint32_t)b.height);
    header[12] = (unsigned char)b.planes;
    header[14] = (unsigned char)b.bits;
    PutLong(header + 16, b.compression);
    PutLong(header + 32, b.colours);
}

// The first 40 bytes of a PNG image.
void PngHeader(uint32_t width, uint32_t height, unsigned depth, unsigned type, unsigned char *header)
{
    // The signature is followed by the IHDR chunk's length and type. Width and height follow at 16
    // and 20.
    static const unsigned char START[16] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13,
                                            'I', 'H', 'D', 'R'};
    memset(header, 0, ICON_IMAGE_HEADER_SIZE);
    memcpy(header, START, sizeof START);
    for (int i = 0; i < 4; i++) {
        // Big-endian, unlike PutLong: a width of 256 is written as 00 00 01 00.
        header[16 + i] = (unsigned char)(width >> (24 - 8 * i));
        header[20 + i] = (unsigned char)(height >> (24 - 8 * i));
    }
    // Compression, filter, interlace and the chunk's check bytes stay zero from the memset.
    header[24] = (unsigned char)depth;
    header[25] = (unsigned char)type;
}

// size is the image's length as handed to CheckIconImage. It is not the 40-byte buffer, so cases
// can claim up to 1 << 20 bytes.
struct BitmapCase {
    const char *what;
    Bitmap bitmap;
    uint32_t size;
    IconImageFault fault;
};

// A 16 x 16 4-bit image needs 40 + 16 * 4 + 8 * 16 = 232 bytes before its mask.
const BitmapCase BITMAP_CASES[] = {
    {"16 x 16, 4 bits, pixels up to the last byte", {}, 232, ICON_IMAGE_SOUND},
    {"one byte short of its pixels", {}, 231, ICON_IMAGE_PIXELS_PAST_END},
    {"39 bytes", {}, 39, ICON_IMAGE_TOO_SMALL},
    {"header size 12", {12}, 232, ICON_IMAGE_HEADER_SIZE_BAD},
    {"header size 124", {124}, 4096, ICON_IMAGE_HEADER_SIZE_BAD},
    {"width 1", {40, 1, 2, 1, 1}, 40 + 8 + 4, ICON_IMAGE_SOUND},
    {"width 0", {40, 0, 32}, 4096, ICON_IMAGE_DIMENSIONS},
    {"width 1024, 32 bits", {40, 1024, 2, 1, 32}, 40 + 4096, ICON_IMAGE_SOUND},
    {"width 1025", {40, 1025, 2, 1, 32}, 1 << 20, ICON_IMAGE_DIMENSIONS},
    {"width 2^30", {40, 1 << 30, 2, 1, 32}, 1 << 20, ICON_IMAGE_DIMENSIONS},
    {"height 2048", {40, 1, 2048, 1, 1}, 40 + 8 + 4 * 1024, ICON_IMAGE_SOUND},
    {"height 2049", {40, 1, 2049, 1, 1}, 1 << 20, ICON_IMAGE_DIMENSIONS},
    {"height 1", {40, 16, 1}, 4096, ICON_IMAGE_DIMENSIONS},
    {"height -32 (top down)", {40, 16, -32}, 4096, ICON_IMAGE_DIMENSIONS},
    {"no planes", {40, 16, 32, 0}, 4096, ICON_IMAGE_PLANES},
    {"two planes", {40, 16, 32, 2}, 4096, ICON_IMAGE_PLANES},
    {"3 bits a pixel", {40, 16, 32, 1, 3}, 4096, ICON_IMAGE_BIT_DEPTH},
    {"64 bits a pixel", {40, 16, 32, 1, 64}, 1 << 20, ICON_IMAGE_BIT_DEPTH},
    {"24 bits, no colour table", {40, 16, 32, 1, 24}, 40 + 48 * 16, ICON_IMAGE_SOUND},
    {"run-length compressed", {40, 16, 32, 1, 8, 1}, 4096, ICON_IMAGE_COMPRESSION},
    {"bit fields and their three masks", {40, 16, 32, 1, 32, 3}, 40 + 12 + 64 * 16, ICON_IMAGE_SOUND},
    {"bit fields without room for the masks", {40, 16, 32, 1, 32, 3}, 40 + 11 + 64 * 16,
     ICON_IMAGE_PIXELS_PAST_END},
    {"8 bits, a table of 256 colours", {40, 16, 32, 1, 8, 0, 256}, 40 + 1024 + 256, ICON_IMAGE_SOUND},
    {"8 bits, a table of 2 colours", {40, 16, 32, 1, 8, 0, 2}, 40 + 8 + 256, ICON_IMAGE_SOUND},
    {"a table of 257 colours", {40, 16, 32, 1, 8, 0, 257}, 1 << 20, ICON_IMAGE_COLOURS},
};

// The pixel sums count rows padded to 4 bytes for half the height, the mask left out. For width 1
// at 1 bit, height 2, that is 40 + 8 (two colours) + 4 (one row) = 52.
TEST(IconImage, EachBitmapBoundOnBothSides)
{
    for (const BitmapCase &c : BITMAP_CASES) {
        unsigned char header[ICON_IMAGE_HEADER_SIZE];
        Header(c.bitmap, header);
        IconImageCheck check = CheckIconImage(header, c.size);
        EXPECT_EQ(check.fault, c.fault) << c.what;
        char text[160];
        DescribeIconImageFault(&check, text, sizeof text);
        // Both directions are checked: the words are empty when the image is sound, and non-empty
        // for every fault.
        EXPECT_EQ(text[0] == '\0', c.fault == ICON_IMAGE_SOUND) << c.what << ": " << text;
    }
}

struct PngCase {
    const char *what;
    uint32_t width, height;
    unsigned depth, type;
    IconImageFault fault;
};

// Width and height pass from 1 to 1024. Depth 3 and colour type 5 are not among the values PNG
// defines.
const PngCase PNG_CASES[] = {
    {"256 x 256 RGBA", 256, 256, 8, 6, ICON_IMAGE_SOUND},
    {"1 x 1 grey", 1, 1, 1, 0, ICON_IMAGE_SOUND},
    {"1024 x 1024 palette", 1024, 1024, 8, 3, ICON_IMAGE_SOUND},
    {"0 wide", 0, 16, 8, 6, ICON_IMAGE_PNG_DIMENSIONS},
    {"1025 high", 16, 1025, 8, 6, ICON_IMAGE_PNG_DIMENSIONS},
    {"2^31 wide", 0x80000000u, 16, 8, 6, ICON_IMAGE_PNG_DIMENSIONS},
    {"bit depth 3", 16, 16, 3, 6, ICON_IMAGE_PNG_FORMAT},
    {"colour type 5", 16, 16, 8, 5, ICON_IMAGE_PNG_FORMAT},
};

TEST(IconImage, PngHeaderAndItsBounds)
{
    unsigned char header[ICON_IMAGE_HEADER_SIZE];
    for (const PngCase &c : PNG_CASES) {
        PngHeader(c.width, c.height, c.depth, c.type, header);
        // 40 bytes, the header alone, is the whole image here.
        EXPECT_EQ(CheckIconImage(header, 40).fault, c.fault) << c.what;
    }
    // The signature without the IHDR chunk after it.
    PngHeader(16, 16, 8, 6, header);
    // Only the chunk type at 12..15 changes, so the signature still matches.
    memcpy(header + 12, "IDAT", 4);
    IconImageCheck check = CheckIconImage(header, 1000);
    EXPECT_EQ(check.fault, ICON_IMAGE_PNG_HEADER);
    char text[160];
    DescribeIconImageFault(&check, text, sizeof text);
    EXPECT_STREQ(text, "begins as a PNG image but has no IHDR header after the signature");
}

TEST(IconImage, WordsNameTheFiguresAtFault)
{
    unsigned char header[ICON_IMAGE_HEADER_SIZE];
    char text[160];
    Bitmap wide;
    wide.width = 1 << 30;
    wide.height = 1 << 30;
    Header(wide, header);
    // The words give both figures in full, 2^30 = 1073741824, and the bounds.
    IconImageCheck check = CheckIconImage(header, 744);
    DescribeIconImageFault(&check, text, sizeof text);
    EXPECT_STREQ(text, "is a bitmap 1073741824 pixels wide and 1073741824 high (colour and mask; at most 1024 by "
                       "2048)");
    Header(Bitmap(), header);
    // 100 is short of the 232 that the default image needs (the sum at the table).
    check = CheckIconImage(header, 100);
    DescribeIconImageFault(&check, text, sizeof text);
    EXPECT_STREQ(text, "holds 100 bytes but its 16 x 16 pixels need 232");
    // One byte gets the singular "byte" in the words.
    check = CheckIconImage(header, 1);
    DescribeIconImageFault(&check, text, sizeof text);
    EXPECT_STREQ(text, "holds 1 byte, fewer than the 40 of an image header");
}

} // namespace
