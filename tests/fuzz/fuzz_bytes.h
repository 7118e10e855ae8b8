// What the icon fuzz targets share: the input as a file the checks read, a
// read outside it being a failure, the judgement of a verdict, and the rules
// for the words of a fault.
#ifndef LANTERRA_FUZZ_BYTES_H
#define LANTERRA_FUZZ_BYTES_H

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

struct FuzzBytes {
    const uint8_t *data;
    size_t size;
};

[[noreturn]] inline void FailFuzz(const char *target, const char *what)
{
    fprintf(stderr, "%s: %s\n", target, what);
    abort();
}

inline bool ReadFuzzBytes(void *source, uint64_t offset, unsigned char *dest, size_t size)
{
    const FuzzBytes *bytes = static_cast<const FuzzBytes *>(source);
    if (offset > bytes->size || size > bytes->size - offset)
        FailFuzz("icon checks", "read past the end of the file");
    memcpy(dest, bytes->data + offset, size);
    return true;
}

// Both directions: a check must pass exactly the files that are sound.
inline void JudgeFuzzVerdict(const char *target, bool passed, bool sound)
{
    if (passed && !sound)
        FailFuzz(target, "a file with a structure outside it or not sound passed");
    if (!passed && sound)
        FailFuzz(target, "a sound file was refused");
}

// The words written into text (size bytes, filled with 'x' before): they
// fit with room to spare, and there are words exactly when the file failed.
inline void CheckFuzzWords(const char *target, const char *text, size_t size, bool passed)
{
    size_t length = strnlen(text, size);
    if (length >= size - 1)
        FailFuzz(target, "the words for a fault do not fit");
    if ((length == 0) != passed)
        FailFuzz(target, "a fault without words, or words without a fault");
}

#endif
