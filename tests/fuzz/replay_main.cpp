// Replays a fuzz corpus through a fuzz target's own entry, without libFuzzer:
//   REPLAY FILE_OR_FOLDER...
// Linked with the target's entry file (fuzz_reader.cpp, fuzz_icon_file.cpp).
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <stdint.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

// Longer files are replayed cut to their first 16 MiB, since fread stops at the buffer's size.
static unsigned char fileData[16 << 20];

static int ReplayFile(const char *path)
{
    FILE *file = fopen(path, "rb");
    if (!file) {
        fprintf(stderr, "cannot open %s\n", path);
        return 1;
    }
    size_t size = fread(fileData, 1, sizeof fileData, file);
    fclose(file);
    // The result is ignored: the targets report a failure by aborting, so failures counts only
    // files that could not be opened.
    LLVMFuzzerTestOneInput(fileData, size);
    return 0;
}

int main(int argc, char **argv)
{
    int replayed = 0, failures = 0;
    for (int i = 1; i < argc; i++) {
        struct stat status;
        if (stat(argv[i], &status) == 0 && S_ISDIR(status.st_mode)) {
            DIR *dir = opendir(argv[i]);
            for (struct dirent *item = dir ? readdir(dir) : nullptr; item; item = readdir(dir)) {
                // Skips . and .. and every other name beginning with a dot.
                if (item->d_name[0] == '.')
                    continue;
                char path[4096];
                snprintf(path, sizeof path, "%s/%s", argv[i], item->d_name);
                failures += ReplayFile(path);
                replayed++;
            }
            if (dir)
                closedir(dir);
        } else {
            failures += ReplayFile(argv[i]);
            replayed++;
        }
    }
    printf("replayed %d inputs\n", replayed);
    // Exits 1 when any file could not be opened or nothing was replayed, as with an empty folder.
    return failures || replayed == 0 ? 1 : 0;
}
