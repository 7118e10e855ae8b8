// The program check over the test programs, sound and damaged, in memory and
// on disk through the panel's one entry, and over every cut of a sound one.
#include <gtest/gtest.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "icon_source.h"
#include "memory_file.h"
#include "program_icons.h"
#include "test_programs.h"

namespace {

struct Program {
    unsigned char data[TEST_PROGRAM_MAX_SIZE];
    size_t size;
};

void Make(size_t index, Program *program) { program->size = MakeTestProgram(index, program->data); }

std::string Words(const IconSourceCheck &check)
{
    char text[240];
    DescribeIconSourceFault(&check, text, sizeof text);
    return text;
}

// Each program is read as a program by its first bytes, and gets the verdict
// and the words its damage calls for, and, when it passes, whether the shell
// takes an icon from it; under a .ICO name it is no icon file.
TEST(ProgramIcons, EachTestProgramGetsItsVerdictAndWords)
{
    static Program program;
    for (size_t i = 0; i < TEST_PROGRAM_COUNT; i++) {
        const TestProgram *expected = GetTestProgram(i);
        Make(i, &program);
        MemoryFile file = {program.data, program.size};
        IconSourceCheck check = CheckIconSourceBytes(ReadMemory, &file, program.size, false);
        EXPECT_TRUE(check.program) << expected->name;
        EXPECT_EQ(IconSourcePasses(&check), expected->passes) << expected->name << ": " << expected->what;
        EXPECT_EQ(Words(check), expected->fault) << expected->name;
        if (expected->passes) {
            EXPECT_EQ(IconSourceContentOf(&check), expected->icon ? ICON_SOURCE_ICON : ICON_SOURCE_NO_ICON)
                << expected->name;
        }
        check = CheckIconSourceBytes(ReadMemory, &file, program.size, true);
        EXPECT_FALSE(check.program) << expected->name;
        EXPECT_EQ(check.iconFile.verdict, ICON_FILE_NOT_ICON) << expected->name;
    }
}

// On disk, through the entry the panel calls: the content decides, not the
// name, whichever of the panel's entries names the file.
TEST(ProgramIcons, OnDiskTheContentDecidesWhateverTheName)
{
    static Program program;
    const std::string folder = testing::TempDir();
    for (size_t i = 0; i < TEST_PROGRAM_COUNT; i++) {
        const TestProgram *expected = GetTestProgram(i);
        Make(i, &program);
        for (const char *suffix : {".EXE", ".DLL", ".DAT"}) {
            std::string path = folder + "program" + suffix;
            FILE *out = fopen(path.c_str(), "wb");
            ASSERT_NE(out, nullptr) << path;
            ASSERT_EQ(fwrite(program.data, 1, program.size, out), program.size);
            ASSERT_EQ(fclose(out), 0);
            EXPECT_EQ(IconSourceUsable(path.c_str()), expected->passes) << expected->name << " as " << suffix;
            remove(path.c_str());
        }
    }
    EXPECT_TRUE(IconSourceUsable((folder + "no-such-program.exe").c_str()));
    EXPECT_FALSE(IconSourceUsable((folder + "no-such-icon.ico").c_str()));
}

// Every cut of a sound program is read without a byte past its end. A cut
// at 64 bytes leaves a DOS program, which the shell reads no icons from; any
// other cut short of the resources' end is refused, naming a part past the
// end of the file; from there on it passes.
TEST(ProgramIcons, EveryCutOfASoundProgram)
{
    static Program program;
    for (const char *name : {"sound.exe", "sound-64.exe", "sound-png.exe", "sound-16.exe"}) {
        Make(FindTestProgram(name), &program);
        size_t passesFrom = 0;
        for (size_t size = 0; size <= program.size; size++) {
            MemoryFile file = {program.data, size};
            ProgramIconCheck check = CheckProgramIcons(ReadMemory, &file, size);
            if (size == 64) {
                EXPECT_EQ(check.verdict, PROGRAM_ICONS_PASS) << name;
            } else if (check.verdict == PROGRAM_ICONS_PASS) {
                if (passesFrom == 0)
                    passesFrom = size;
            } else {
                EXPECT_EQ(passesFrom, 0u) << name << " cut at " << size << " is refused after a shorter cut passed";
                EXPECT_EQ(check.verdict, PROGRAM_ICONS_PAST_END) << name << " cut at " << size;
            }
        }
        // The resources end in the last 8 bytes of the file's data (32-bit
        // and 64-bit programs pad their section to 512 bytes; the 16-bit
        // one ends with its last resource).
        size_t end = program.size;
        if (program.data[0x40] == 'P') {
            size_t section = 0x58 + (program.data[0x54] | program.data[0x55] << 8);
            end = 0x200 + (program.data[section + 8] | program.data[section + 9] << 8);
        }
        EXPECT_LE(passesFrom, end) << name;
        EXPECT_GT(passesFrom + 8, end) << name;
    }
}

// Files that begin with "MZ" and hold no icons the shell would read.
TEST(ProgramIcons, WhatIsNoWindowsProgramPasses)
{
    unsigned char dos[128] = {'M', 'Z'};
    dos[0x3C] = 200;                             // the header it points to lies past the end
    MemoryFile file = {dos, sizeof dos};
    EXPECT_EQ(CheckProgramIcons(ReadMemory, &file, sizeof dos).verdict, PROGRAM_ICONS_PASS);
    dos[0x3C] = 64;                              // a header that is neither PE nor NE
    memcpy(dos + 64, "LE\0\0", 4);
    EXPECT_EQ(CheckProgramIcons(ReadMemory, &file, sizeof dos).verdict, PROGRAM_ICONS_PASS);
    memcpy(dos + 64, "NE", 2);                   // a 16-bit program without resources
    EXPECT_EQ(CheckProgramIcons(ReadMemory, &file, sizeof dos).verdict, PROGRAM_ICONS_PASS);
    file.size = 2;                               // "MZ" alone
    ProgramIconCheck check = CheckProgramIcons(ReadMemory, &file, 2);
    char text[160];
    DescribeProgramIconFault(&check, text, sizeof text);
    EXPECT_STREQ(text, "its program header lies at bytes 0 to 64 but the file holds 2 bytes");
}

} // namespace
