// Bounded text helpers: the one way text is copied into a fixed buffer, and
// the one way letters are compared without regard to case.
#ifndef LANTERRA_TEXT_H
#define LANTERRA_TEXT_H

#include <stddef.h>

// Copies src into dst of dstSize bytes, cutting it to fit. dst is always
// NUL-terminated when dstSize > 0. Returns true when nothing was cut.
bool CopyText(char *dst, size_t dstSize, const char *src);

// Appends src to the text in dst (dstSize bytes in all), cutting it to fit.
// Returns true when nothing was cut.
bool AppendText(char *dst, size_t dstSize, const char *src);

// Array forms: the size comes from the array itself.
template <size_t N> inline bool CopyText(char (&dst)[N], const char *src) { return CopyText(dst, N, src); }
template <size_t N> inline bool AppendText(char (&dst)[N], const char *src) { return AppendText(dst, N, src); }

// Upper-casing, wherever Lanterra does it: a to z become A to Z and every
// other byte stays as it is, whatever the system's language settings.
char UpperAscii(char c);

// UpperAscii on every byte of text, in place.
void UpperCase(char *text);

// True when a and b are equal with a to z taken as A to Z (UpperAscii).
bool EqualNoCase(const char *a, const char *b);

// True when text begins with start, compared as EqualNoCase compares.
bool StartsWithNoCase(const char *text, const char *start);

// True when text ends with end, compared as EqualNoCase compares.
bool EndsWithNoCase(const char *text, const char *end);

// The first occurrence of what in text, compared as EqualNoCase compares;
// null when there is none. An empty what is found at the start of text.
const char *FindNoCase(const char *text, const char *what);

#endif
