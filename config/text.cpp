/*
 * Copies text into fixed buffers with cutting, and compares ASCII letters without regard to case,
 * with every comparison going through StartsWithNoCase, which walks start and fails when text ends
 * first because the NUL never matches a non-NUL byte of start.
 */
#include "text.h"

#include <string.h>

bool CopyText(char *dst, size_t dstSize, const char *src)
{
    if (dstSize == 0)
        return false;
    size_t length = strlen(src);
    bool fits = length < dstSize;
    // Cutting keeps dstSize - 1 bytes: "hello" into 4 bytes leaves "hel" and returns false.
    if (!fits)
        length = dstSize - 1;
    memmove(dst, src, length);
    dst[length] = '\0';
    return fits;
}

bool AppendText(char *dst, size_t dstSize, const char *src)
{
    // strnlen stops at dstSize, so a dst with no NUL inside its buffer returns false without
    // reading past it.
    size_t used = strnlen(dst, dstSize);
    if (used >= dstSize)
        return false;
    return CopyText(dst + used, dstSize - used, src);
}

char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

void UpperCase(char *text)
{
    for (; *text; text++)
        *text = UpperAscii(*text);
}

bool StartsWithNoCase(const char *text, const char *start)
{
    for (; *start; text++, start++) {
        if (UpperAscii(*text) != UpperAscii(*start))
            return false;
    }
    return true;
}

bool EqualNoCase(const char *a, const char *b)
{
    return strlen(a) == strlen(b) && StartsWithNoCase(a, b);
}

bool EndsWithNoCase(const char *text, const char *end)
{
    size_t length = strlen(text), endLength = strlen(end);
    return length >= endLength && StartsWithNoCase(text + length - endLength, end);
}

const char *FindNoCase(const char *text, const char *what)
{
    // The NUL position is tried before giving up, so an empty what is found even in an empty text.
    for (;; text++) {
        if (StartsWithNoCase(text, what))
            return text;
        if (!*text)
            return nullptr;
    }
}
