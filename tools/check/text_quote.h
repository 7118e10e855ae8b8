// How lanterra-check shows a configuration's bytes to a person: printable ASCII
// (0x20 to 0x7E) as it is, every other byte as \xHH in lower-case hex, so that
// no configuration can drive the terminal or hide a byte.
#ifndef LANTERRA_CHECK_TEXT_QUOTE_H
#define LANTERRA_CHECK_TEXT_QUOTE_H

#include <stddef.h>
#include <stdio.h>

enum { QUOTED_BYTE_SIZE = 5 };

// The form of one byte, NUL-terminated.
void QuoteByte(unsigned char byte, char (&form)[QUOTED_BYTE_SIZE]);

// text with every byte in its form, into out (outSize bytes), cut to fit as
// AppendText cuts. Returns out.
const char *QuoteText(const char *text, char *out, size_t outSize);

// text with every byte in its form, written to stream.
void WriteQuoted(FILE *stream, const char *text);

#endif
