// Small Windows programs with icon resources, made in memory: sound ones and
// copies damaged in one structure each, the way a half-copied update or a bad
// sector leaves them. One list for every test that needs such files: the
// host tests of the program check, its fuzz corpus (make_test_programs), the
// Wine tests that hand them to the shell and to the panel, and the checker's.
//
// Portable: no Windows headers.
#ifndef LANTERRA_TEST_PROGRAMS_H
#define LANTERRA_TEST_PROGRAMS_H

#include <stddef.h>

enum { TEST_PROGRAM_MAX_SIZE = 8192 };

struct TestProgram {
    const char *name;        // a file name for it
    const char *what;        // what it holds, or what is damaged, in words
    bool passes;             // the program check lets the shell have it
    bool icon;               // and the shell takes an icon from it
    const char *fault;       // the program check's words for it; "" when it passes
};

extern const size_t TEST_PROGRAM_COUNT;

// Program index (below TEST_PROGRAM_COUNT) of the list.
const TestProgram *GetTestProgram(size_t index);

// The index of the program called name; TEST_PROGRAM_COUNT when none is.
size_t FindTestProgram(const char *name);

// Writes program index into out (TEST_PROGRAM_MAX_SIZE bytes); gives its size.
size_t MakeTestProgram(size_t index, unsigned char *out);

#endif
