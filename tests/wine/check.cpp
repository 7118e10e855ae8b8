// Checks: every failed one prints a line and counts; the driver's exit code is
// the number of failed checks.
#include "harness.h"

#include <stdarg.h>

// Failures counted by every Check call; the driver returns this count as its exit code.
static int failureCount;

bool Check(bool condition, const char *file, int line, const char *format, ...)
{
    if (condition) return true;
    failureCount++;
    const char *name = file;
    // Only the part after the last slash or backslash is printed.
    for (const char *p = file; *p; p++)
        if (*p == '/' || *p == '\\') name = p + 1;
    printf("%s:%d: Test failed: ", name, line);
    va_list args;
    va_start(args, format);
    vprintf(format, args);
    va_end(args);
    printf("\n");
    fflush(stdout);
    return false;
}

int FailureCount()
{
    return failureCount;
}

// Four buffers are used in turn, so up to four results can appear in one printf. The n + 5 bound
// leaves room for an escape pair and the terminator.
const char *Visible(const char *text)
{
    static char buffers[4][2048];
    static int next;
    char *out = buffers[next++ & 3];
    size_t n = 0;
    for (const char *p = text; *p && n + 5 < sizeof buffers[0]; p++) {
        if (*p == '\n') { out[n++] = '\\'; out[n++] = 'n'; }
        else if (*p == '\r') { out[n++] = '\\'; out[n++] = 'r'; }
        else if (*p == '\t') { out[n++] = '\\'; out[n++] = 't'; }
        else out[n++] = *p;
    }
    out[n] = '\0';
    return out;
}
