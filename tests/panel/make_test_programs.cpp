// Writes the test programs (test_programs.h) into a folder, or lists them:
//   make_test_programs FOLDER [NAME...]     all of them, or those named
//   make_test_programs --list               one a line: name, "passes" or
//                                           "fails", "icon" or "no-icon", and
//                                           the check's words, tab-separated
#include <stdio.h>
#include <string.h>

#include "test_programs.h"

static int Write(const char *folder, size_t index)
{
    static unsigned char data[TEST_PROGRAM_MAX_SIZE];
    char path[4096];
    snprintf(path, sizeof path, "%s/%s", folder, GetTestProgram(index)->name);
    size_t size = MakeTestProgram(index, data);
    FILE *file = fopen(path, "wb");
    bool written = file && fwrite(data, 1, size, file) == size;
    if (file && fclose(file) != 0)
        written = false;
    if (!written)
        fprintf(stderr, "make_test_programs: cannot write %s\n", path);
    return written ? 0 : 1;
}

static int List()
{
    for (size_t index = 0; index < TEST_PROGRAM_COUNT; index++) {
        const TestProgram *program = GetTestProgram(index);
        printf("%s\t%s\t%s\t%s\n", program->name, program->passes ? "passes" : "fails",
               program->icon ? "icon" : "no-icon", program->fault);
    }
    return fflush(stdout) == 0 ? 0 : 1;
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: make_test_programs FOLDER [NAME...]\n       make_test_programs --list\n");
        return 2;
    }
    if (argc == 2 && strcmp(argv[1], "--list") == 0)
        return List();
    int failures = 0;
    for (int i = 2; i < argc; i++) {
        size_t index = FindTestProgram(argv[i]);
        if (index == TEST_PROGRAM_COUNT) {
            fprintf(stderr, "make_test_programs: no test program is called %s\n", argv[i]);
            return 2;
        }
        failures += Write(argv[1], index);
    }
    for (size_t index = 0; argc == 2 && index < TEST_PROGRAM_COUNT; index++)
        failures += Write(argv[1], index);
    return failures ? 1 : 0;
}
