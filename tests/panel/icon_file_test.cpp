// The icon-file check at its bounds, and over the project's own icons.
#include <gtest/gtest.h>

#include <dirent.h>
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "icon_file.h"
#include "icon_source.h"
#include "memory_file.h"

namespace {

typedef std::vector<unsigned char> Bytes;

void PutWord(Bytes &b, size_t at, unsigned v)
{
    b[at] = (unsigned char)v;
    b[at + 1] = (unsigned char)(v >> 8);
}

void PutLong(Bytes &b, size_t at, uint32_t v)
{
    PutWord(b, at, v & 0xFFFF);
    PutWord(b, at + 2, v >> 16);
}

// An icon or cursor file (type) whose directory lists one image of
// imageSize bytes at byte 22, cut or padded to fileSize bytes; the image
// is image (as much of it as fits).
Bytes IconFile(unsigned type, uint32_t imageSize, size_t fileSize, const Bytes &image)
{
    Bytes b(fileSize > 22 ? fileSize : 22, 0);
    PutWord(b, 2, type);
    PutWord(b, 4, 1);
    b[6] = b[7] = 16;
    PutWord(b, 10, 1);
    PutWord(b, 12, 32);
    PutLong(b, 14, imageSize);
    PutLong(b, 18, 22);
    for (size_t i = 0; i < image.size() && 22 + i < b.size(); i++)
        b[22 + i] = image[i];
    b.resize(fileSize);
    return b;
}

// A 16 x 16, 32-bit bitmap image with its mask: 1128 bytes.
Bytes BitmapImage()
{
    Bytes b(40 + 16 * 16 * 4 + 16 * 4, 0);
    PutLong(b, 0, 40);
    PutLong(b, 4, 16);
    PutLong(b, 8, 32);
    PutWord(b, 12, 1);
    PutWord(b, 14, 32);
    return b;
}

// The first 40 bytes of a 1 x 1 PNG image: signature, IHDR, its CRC, more.
Bytes PngStart()
{
    static const unsigned char START[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D',
                                          'R', 0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0};
    Bytes b(START, START + sizeof START);
    b.resize(40, 0);
    return b;
}

IconFileCheck Check(const Bytes &b, bool namedIcon)
{
    MemoryFile file = {b.data(), b.size()};
    return CheckIconBytes(ReadMemory, &file, b.size(), namedIcon);
}

std::string Words(const IconFileCheck &check)
{
    char text[200];
    DescribeIconFileFault(&check, text, sizeof text);
    return text;
}

// The shell reads 40 bytes of an image whatever the directory says: 40
// are enough (a PNG image's start), 39 are not.
TEST(IconFile, AnImageOfFortyBytesIsEnough)
{
    IconFileCheck check = Check(IconFile(1, 40, 62, PngStart()), true);
    EXPECT_EQ(check.verdict, ICON_FILE_PASS) << Words(check);
    check = Check(IconFile(1, 39, 61, PngStart()), true);
    EXPECT_EQ(check.verdict, ICON_FILE_IMAGE_DAMAGED);
    EXPECT_EQ(Words(check), "image 1 of 1 holds 39 bytes, fewer than the 40 of an image header");
}

// A file that ends right after its directory holds the whole directory: the
// image that lies outside it is named. One byte less cuts the directory.
TEST(IconFile, AFileCutAfterItsDirectoryNamesTheImageOutsideIt)
{
    IconFileCheck check = Check(IconFile(1, 1128, 22, Bytes()), true);
    EXPECT_EQ(check.verdict, ICON_FILE_IMAGE_PAST_END);
    EXPECT_EQ(Words(check), "image 1 of 1 lies at bytes 22 to 1150 but the file holds 22 bytes");
    check = Check(IconFile(1, 1128, 21, Bytes()), true);
    EXPECT_EQ(check.verdict, ICON_FILE_DIRECTORY_PAST_END);
    EXPECT_EQ(Words(check), "its directory lists 1 image but the file holds 21 bytes");
    check = Check(IconFile(1, 1128, 1150, BitmapImage()), true);
    EXPECT_EQ(check.verdict, ICON_FILE_PASS) << Words(check);
}

// Under any other name, the shell reads a file as an icon or a cursor
// directory when its type word says 1 or 2; so does the check, whichever
// entry of the panel names it.
TEST(IconFile, IconAndCursorDirectoriesUnderAnyNameAreChecked)
{
    for (unsigned type : {1u, 2u}) {
        Bytes damaged = IconFile(type, 1128 + 100, 1150, BitmapImage());
        EXPECT_EQ(Check(damaged, false).verdict, ICON_FILE_IMAGE_PAST_END) << "type " << type;
        MemoryFile file = {damaged.data(), damaged.size()};
        IconSourceCheck source = CheckIconSourceBytes(ReadMemory, &file, damaged.size(), false);
        EXPECT_FALSE(source.program);
        EXPECT_FALSE(IconSourcePasses(&source)) << "type " << type;
        Bytes sound = IconFile(type, 1128, 1150, BitmapImage());
        EXPECT_EQ(Check(sound, false).verdict, ICON_FILE_PASS);
        // An icon directory holds the shell's icon; what it makes of a
        // cursor directory is its own to say.
        file = {sound.data(), sound.size()};
        source = CheckIconSourceBytes(ReadMemory, &file, sound.size(), false);
        EXPECT_EQ(IconSourceContentOf(&source), type == 1 ? ICON_SOURCE_ICON : ICON_SOURCE_NOT_READ);
    }
    // Type 3 is no directory the shell reads; as a .ICO it is no icon file.
    Bytes other = IconFile(3, 1128 + 100, 1150, BitmapImage());
    EXPECT_EQ(Check(other, false).verdict, ICON_FILE_PASS);
    EXPECT_EQ(Check(other, true).verdict, ICON_FILE_NOT_ICON);
    // A cursor file named .ICO is not an icon file.
    EXPECT_EQ(Check(IconFile(2, 1128, 1150, BitmapImage()), true).verdict, ICON_FILE_NOT_ICON);
}

TEST(IconFile, AnImageWithAnAbsurdHeaderIsNamed)
{
    Bytes image = BitmapImage();
    PutLong(image, 4, 0x40000000);
    IconFileCheck check = Check(IconFile(1, 1128, 1150, image), true);
    EXPECT_EQ(check.verdict, ICON_FILE_IMAGE_DAMAGED);
    EXPECT_EQ(Words(check), "image 1 of 1 is a bitmap 1073741824 pixels wide and 32 high (colour and mask; at most "
                            "1024 by 2048)");
}

// Every icon of the product, bitmaps and PNG images, passes as it is found
// on disk.
TEST(IconFile, TheProjectsIconsPass)
{
    DIR *dir = opendir(LANTERRA_ICONS);
    ASSERT_NE(dir, nullptr) << LANTERRA_ICONS;
    int checked = 0;
    for (struct dirent *item = readdir(dir); item; item = readdir(dir)) {
        std::string name = item->d_name;
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".ico") != 0)
            continue;
        std::string path = std::string(LANTERRA_ICONS) + "/" + name;
        IconSourceCheck check = CheckIconSource(path.c_str());
        char text[200];
        DescribeIconSourceFault(&check, text, sizeof text);
        EXPECT_TRUE(IconSourcePasses(&check)) << name << ": " << text;
        checked++;
    }
    closedir(dir);
    EXPECT_GE(checked, 20);
}

} // namespace
