#include "test_seam.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <gtest/gtest.h>

#include "launcher_table.h"
#include "platform.h"
#include "posix_files.h"
#include "reader.h"
#include "text.h"

SeamRecord seam;

bool IsWow64()
{
    seam.wow64Questions++;
    return seam.wow64Answer;
}

void ShowConfigMessage(void *owner, const char *text, const char *caption)
{
    seam.messagesShown++;
    seam.owner = owner;
    seam.caption = caption;
    seam.text = text;
}

// The reader's OpenConfigFile: the file is opened as the POSIX side of the
// seam opens it (posix_files.h); the reader gets a stream of ours over it,
// whose reads pass through or fail with EIO, and whose close is counted.
static ssize_t ReadOpenedFile(void *cookie, char *buffer, size_t size)
{
    FILE *file = static_cast<FILE *>(cookie);
    if (seam.readsFail) {
        errno = EIO;
        return -1;
    }
    size_t got = fread(buffer, 1, size, file);
    if (got == 0 && ferror(file)) {
        errno = EIO;
        return -1;
    }
    return static_cast<ssize_t>(got);
}

static int CloseOpenedFile(void *cookie)
{
    seam.filesOpen--;
    return fclose(static_cast<FILE *>(cookie));
}

FILE *OpenConfigFile(const char *path)
{
    FILE *file = OpenWindowsPath(path, nullptr);
    if (!file)
        return nullptr;
    cookie_io_functions_t functions = {};
    functions.read = ReadOpenedFile;
    functions.close = CloseOpenedFile;
    FILE *watched = fopencookie(file, "rb", functions);
    if (!watched) {
        fclose(file);
        return nullptr;
    }
    seam.filesOpened++;
    seam.filesOpen++;
    return watched;
}

int RunReader(const std::string &dir, bool wow64, bool readsFail)
{
    seam = SeamRecord();
    seam.wow64Answer = wow64;
    seam.readsFail = readsFail;
    memset(&launcherTable, 0, sizeof launcherTable);
    memset(windowTitle, 0, sizeof windowTitle);
    memset(messageBuffer, 0, sizeof messageBuffer);
    CopyText(moduleDir, dir.c_str());
    static int ownerWindow;
    int result = LoadConfiguration(&ownerWindow);
    EXPECT_EQ(seam.filesOpen, 0) << "the reader left " << dir << "'s configuration file open";
    return result;
}
