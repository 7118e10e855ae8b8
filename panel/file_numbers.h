// Numbers as the files the icon checks read store them: little-endian words
// (16 bits) and longs (32 bits).
#ifndef LANTERRA_FILE_NUMBERS_H
#define LANTERRA_FILE_NUMBERS_H

#include <stdint.h>

static inline unsigned ReadWord(const unsigned char *p) { return (unsigned)p[0] | ((unsigned)p[1] << 8); }

static inline uint32_t ReadLong(const unsigned char *p)
{
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

#endif
