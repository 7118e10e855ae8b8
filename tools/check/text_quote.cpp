/*
 * Makes bytes readable: QuoteByte gives one byte's form, QuoteText collects these forms into a
 * bounded buffer, and WriteQuoted sends them to a stream.
 */
#include "text_quote.h"

#include "text.h"

void QuoteByte(unsigned char byte, char (&form)[QUOTED_BYTE_SIZE])
{
    // 0x09 becomes "\x09", four characters plus the NUL, which fills QUOTED_BYTE_SIZE; 'A' stays
    // "A".
    if (byte < 0x20 || byte > 0x7E)
        snprintf(form, sizeof form, "\\x%02x", byte);
    else
        snprintf(form, sizeof form, "%c", byte);
}

const char *QuoteText(const char *text, char *out, size_t outSize)
{
    out[0] = '\0';
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; p++) {
        char form[QUOTED_BYTE_SIZE];
        QuoteByte(*p, form);
        // Stops at the first form that AppendText refuses, so the bytes after it are dropped.
        if (!AppendText(out, outSize, form))
            break;
    }
    return out;
}

void WriteQuoted(FILE *stream, const char *text)
{
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; p++) {
        char form[QUOTED_BYTE_SIZE];
        QuoteByte(*p, form);
        fputs(form, stream);
    }
}
