// The images and icon groups of the test programs.
#include <string.h>

#include "test_program_parts.h"

namespace test_programs {

// Stores the low 16 bits of value least significant byte first; higher bits are dropped.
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

// Most significant byte first, as PNG chunk lengths, IHDR fields and the Adler-32 trailer need.
void PutBigLong(unsigned char *p, uint32_t value)
{
    for (int i = 0; i < 4; i++)
        p[i] = (unsigned char)(value >> (24 - 8 * i));
}

// Rounds n up to a multiple of unit, which must not be zero: Align(13, 4) gives 16.
size_t Align(size_t n, size_t unit) { return (n + unit - 1) / unit * unit; }

size_t MakeBitmapIcon(unsigned side, unsigned char *out)
{
    // Rows of 4-bit pixels and of the 1-bit mask are each padded to 4 bytes: side 32 gives row 16
    // and maskRow 4, and side 16 gives 8 and 4.
    size_t row = (side * 4 + 31) / 32 * 4, maskRow = (side + 31) / 32 * 4;
    // Header, 16-entry palette, colour rows, then mask rows: 744 bytes for side 32 and 296 for
    // side 16, all of which out must hold.
    size_t size = 40 + 16 * 4 + (row + maskRow) * side;
    memset(out, 0, size);
    PutLong(out, 40);
    PutLong(out + 4, side);
    // The height counts the colour rows and the mask rows together, hence twice the side.
    PutLong(out + 8, 2 * side);
    PutWord(out + 12, 1);
    PutWord(out + 14, 4);
    PutLong(out + 20, (uint32_t)((row + maskRow) * side));
    // Colour 0 stays all zero from the memset, and so do the mask rows.
    for (unsigned c = 1; c < 16; c++) {
        out[40 + 4 * c] = (unsigned char)(c * 16);            // blue
        out[40 + 4 * c + 1] = (unsigned char)(255 - c * 12);  // green
        out[40 + 4 * c + 2] = (unsigned char)(c * 7);         // red
    }
    unsigned char *pixels = out + 40 + 16 * 4;
    for (unsigned y = 0; y < side; y++)
        for (unsigned x = 0; x < side; x += 2) {
            // Diagonal bands of colours 1 to 15, two pixels a byte with both nibbles equal: side
            // 32, x 10, y 6 gives band 3 and byte 0x33.
            unsigned band = ((x + y) * 4 / side) % 15 + 1;
            pixels[y * row + x / 2] = (unsigned char)(band << 4 | band);
        }
    return size;
}

// Bitwise CRC-32 with the reflected polynomial PNG uses, started from all ones and inverted at the
// end.
static uint32_t Crc32(const unsigned char *p, size_t n)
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
static size_t FinishChunk(unsigned char *out, const char *type, size_t length)
{
    // The CRC covers the type and the data but not the length.
    PutBigLong(out, (uint32_t)length);
    memcpy(out + 4, type, 4);
    PutBigLong(out + 8 + length, Crc32(out + 4, length + 4));
    return length + 12;
}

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
    // Each row is a filter byte, then four bytes a pixel: side 16 gives 16 x 65 = 1040 bytes. A
    // stored block holds at most 65535 bytes, so side must stay at most 127.
    size_t raw = side * (1 + 4 * side);
    z[0] = 0x78;
    z[1] = 0x01;
    z[2] = 1;                            // the last block, stored
    PutWord(z + 3, (unsigned)raw);
    // NLEN is the ones' complement of LEN, as a stored block requires.
    PutWord(z + 5, (unsigned)~raw & 0xFFFF);
    unsigned char *rows = z + 7;
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < raw; i++) {
        size_t x = i % (1 + 4 * side);
        // Each row begins with filter byte 0 (none), and every fourth pixel byte, the alpha, is
        // 255; the other bytes follow a pattern of x and i.
        unsigned char value = x == 0 ? 0 : x % 4 == 0 ? 255 : (unsigned char)((x * 37 + i / side) & 0xFF);
        rows[i] = value;
        // Adler-32 over the uncompressed rows, with both sums kept modulo 65521.
        a = (a + value) % 65521;
        b = (b + a) % 65521;
    }
    PutBigLong(rows + raw, b << 16 | a);
    // Two zlib header bytes, five block header bytes, the rows and four Adler bytes: 1051 for side
    // 16, which makes the whole image 1108 bytes.
    n += FinishChunk(out + n, "IDAT", 7 + raw + 4);
    n += FinishChunk(out + n, "IEND", 0);
    return n;
}


size_t MakeGroup(const Image *kinds, unsigned kindCount, unsigned count, unsigned char *out)
{
    // Reserved word 0 and type 1 for icons, then count 14-byte entries; kinds are used in turn, so
    // kindCount 1 repeats one image count times.
    memset(out, 0, 6 + 14 * count);
    PutWord(out + 2, 1);
    PutWord(out + 4, count);
    for (unsigned i = 0; i < count; i++) {
        unsigned char *entry = out + 6 + 14 * i;
        // Width and height take one byte each; the colour count is 16 only for 4-bit images.
        entry[0] = entry[1] = (unsigned char)kinds[i % kindCount].side;
        entry[2] = kinds[i % kindCount].bits == 4 ? 16 : 0;
        PutWord(entry + 4, 1);
        PutWord(entry + 6, kinds[i % kindCount].bits);
        // The image's byte count, then the resource id that ties the entry to an icon resource.
        PutLong(entry + 8, (uint32_t)kinds[i % kindCount].size);
        PutWord(entry + 12, kinds[i % kindCount].id);
    }
    return 6 + 14 * count;
}

} // namespace test_programs
