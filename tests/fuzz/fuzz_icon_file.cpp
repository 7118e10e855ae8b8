// libFuzzer entry for the icon-file check: every input is one file's bytes,
// checked as a file named .ICO and as a file of any other name. Aborts when
// the check asks for bytes past the end of the file, passes a file whose
// directory or images do not lie inside it (or an image smaller than an image
// header), or words a fault badly.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "icon_file.h"

struct Bytes {
    const uint8_t *data;
    size_t size;
};

static void Fail(const char *what)
{
    fprintf(stderr, "icon-file check: %s\n", what);
    abort();
}

static bool ReadBytes(void *source, uint64_t offset, unsigned char *dest, size_t size)
{
    const Bytes *bytes = static_cast<const Bytes *>(source);
    if (offset > bytes->size || size > bytes->size - offset)
        Fail("read past the end of the file");
    memcpy(dest, bytes->data + offset, size);
    return true;
}

static uint32_t Long(const uint8_t *p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// What the shell's reader would take for an icon or cursor directory.
static bool ReadAsDirectory(const uint8_t *data, size_t size, bool namedIcon)
{
    if (namedIcon)
        return true;
    return size >= 4 && !(data[0] == 'M' && data[1] == 'Z') && data[3] == 0 && (data[2] == 1 || data[2] == 2);
}

// A passed directory lies whole inside the file, checked here the plain way.
static bool DirectoryInside(const uint8_t *data, size_t size)
{
    if (size < 6)
        return false;
    uint64_t count = data[4] | data[5] << 8;
    if (count == 0 || 6 + 16 * count > size)
        return false;
    for (uint64_t i = 0; i < count; i++) {
        const uint8_t *entry = data + 6 + 16 * i;
        if (static_cast<uint64_t>(Long(entry + 8)) + Long(entry + 12) > size || Long(entry + 8) < 40)
            return false;
    }
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Bytes bytes = {data, size};
    static const bool NAMED_ICON[] = {true, false};
    for (bool namedIcon : NAMED_ICON) {
        IconFileCheck check = CheckIconBytes(ReadBytes, &bytes, size, namedIcon);
        bool passed = check.verdict == ICON_FILE_PASS;
        if (passed && ReadAsDirectory(data, size, namedIcon) && !DirectoryInside(data, size))
            Fail("a directory or image past the end of the file passed");
        if (passed && namedIcon && (data[0] | data[1] | data[3] || data[2] != 1))
            Fail("a .ICO file whose header is not an icon file's passed");
        if (!passed && !ReadAsDirectory(data, size, namedIcon))
            Fail("a file the shell does not read as icons was refused");
        char text[160];
        memset(text, 'x', sizeof text);
        DescribeIconFileFault(&check, text, sizeof text);
        size_t length = strnlen(text, sizeof text);
        if (length >= sizeof text - 1)
            Fail("the words for a fault do not fit 159 bytes");
        if ((length == 0) != passed)
            Fail("a fault without words, or words without a fault");
    }
    return 0;
}
