// The check of one icon image, in an icon file or among a program's
// resources, from the first bytes of the image and the size it is given.
// The shell's icon reader takes an image's header for granted: it reads 40
// bytes whatever the size, and sizes its reads of the colour table and the
// pixels from the header's width, height and bit depth. An image is either a
// bitmap (a BITMAPINFOHEADER, its colour table, the colour pixels and mostly
// a mask) or a PNG image, which begins with its signature and IHDR header.
//
// Portable: no Windows headers, no reads of its own.
#ifndef LANTERRA_ICON_IMAGE_H
#define LANTERRA_ICON_IMAGE_H

#include <stddef.h>
#include <stdint.h>

enum {
    // The fewest bytes an image can hold: a BITMAPINFOHEADER (a PNG image
    // holds more); what the caller reads of an image for the check.
    ICON_IMAGE_HEADER_SIZE = 40,
    // The widest and tallest picture taken as an icon; 256 is the largest
    // icon Windows draws, four times that leaves room for any real one.
    ICON_IMAGE_MAX_SIDE = 1024
};

enum IconImageFault {
    ICON_IMAGE_SOUND,
    ICON_IMAGE_TOO_SMALL,        // fewer bytes than an image header
    ICON_IMAGE_HEADER_SIZE_BAD,  // a bitmap header that does not give its size as 40
    ICON_IMAGE_DIMENSIONS,       // width or height not within 1..ICON_IMAGE_MAX_SIDE (height: twice that)
    ICON_IMAGE_PLANES,           // a plane count other than 1
    ICON_IMAGE_BIT_DEPTH,        // not 1, 4, 8, 16, 24 or 32 bits a pixel
    ICON_IMAGE_COMPRESSION,      // compressed other than plain or by bit fields
    ICON_IMAGE_COLOURS,          // a colour table of more than 256 colours
    ICON_IMAGE_PIXELS_PAST_END,  // colour table and colour pixels need more bytes than the image holds
    ICON_IMAGE_PNG_HEADER,       // a PNG signature without an IHDR header after it
    ICON_IMAGE_PNG_DIMENSIONS,   // a PNG width or height not within 1..ICON_IMAGE_MAX_SIDE
    ICON_IMAGE_PNG_FORMAT        // a PNG bit depth or colour type that PNG does not have
};

struct IconImageCheck {
    IconImageFault fault;
    uint32_t size;                    // the bytes the image is given
    uint32_t headerSize;              // a bitmap header's own size field
    int64_t width, height;            // a bitmap's height counts colour pixels and mask
    unsigned planes, bits;            // bits: bits a pixel (a PNG image: its bit depth)
    unsigned compression;             // a PNG image: its colour type
    uint32_t colours;                 // colours the bitmap lists
    uint64_t needed;                  // bytes its header, colour table and colour pixels need
};

// The check of an image of size bytes whose first min(size, 40) bytes are
// header[0..].
IconImageCheck CheckIconImage(const unsigned char *header, uint32_t size);

// What is wrong with the image, as the rest of a sentence about it ("holds
// 30 bytes, fewer than the 40 of an image header"); empty when sound.
void DescribeIconImageFault(const IconImageCheck *check, char *text, size_t size);

#endif
