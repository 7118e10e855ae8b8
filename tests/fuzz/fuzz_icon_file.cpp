// libFuzzer entry for the icon-file check: every input is one file's bytes,
// checked as a file named .ICO and as a file of any other name. Aborts when
// the check asks for bytes past the end of the file, passes a file that is
// not sound or refuses one that is (sound_icons.h says which), refuses a file
// the shell does not read as icons, or words a fault badly.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "fuzz_bytes.h"
#include "icon_file.h"
#include "sound_icons.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzBytes bytes = {data, size};
    static const bool NAMED_ICON[] = {true, false};
    for (bool namedIcon : NAMED_ICON) {
        IconFileCheck check = CheckIconBytes(ReadFuzzBytes, &bytes, size, namedIcon);
        bool passed = check.verdict == ICON_FILE_PASS;
        if (!ReadAsIconDirectory(data, size, namedIcon)) {
            if (!passed)
                FailFuzz("icon-file check", "a file the shell does not read as icons was refused");
            continue;
        }
        JudgeFuzzVerdict("icon-file check", passed, IconFileSound(data, size, namedIcon));
        char text[160];
        memset(text, 'x', sizeof text);
        DescribeIconFileFault(&check, text, sizeof text);
        CheckFuzzWords("icon-file check", text, sizeof text, passed);
    }
    return 0;
}
