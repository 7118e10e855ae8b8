// A file's bytes in memory for the checks' IconFileRead, which fails the
// test on any read outside them.
#ifndef LANTERRA_MEMORY_FILE_H
#define LANTERRA_MEMORY_FILE_H

#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <vector>

struct MemoryFile {
    const unsigned char *data;
    size_t size;
};

inline bool ReadMemory(void *source, uint64_t offset, unsigned char *dest, size_t size)
{
    const MemoryFile *file = static_cast<const MemoryFile *>(source);
    if (offset > file->size || size > file->size - offset) {
        ADD_FAILURE() << "a read of " << size << " bytes at " << offset << " of a file of " << file->size;
        return false;
    }
    memcpy(dest, file->data + offset, size);
    return true;
}

#endif
