// libFuzzer entry for the check the panel makes before the shell reads a
// program or library: every input is one file's bytes, checked through the
// panel's one entry under a name that is not .ICO. Aborts when the check
// reads past the end of the file, when a file beginning with "MZ" is not
// read as a program, when a program passes that is not sound or is refused
// although it is (sound_icons.h says which; other files as icon files), or
// when a fault is worded badly.
#include <stdint.h>
#include <string.h>

#include "fuzz_bytes.h"
#include "icon_source.h"
#include "sound_icons.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzBytes bytes = {data, size};
    IconSourceCheck check = CheckIconSourceBytes(ReadFuzzBytes, &bytes, size, false);
    bool passed = IconSourcePasses(&check);
    bool program = size >= 2 && data[0] == 'M' && data[1] == 'Z';
    if (check.program != program)
        FailFuzz("program check", "a file was read as a program by other than its first two bytes");
    bool sound = program ? ProgramSound(data, size)
                         : !ReadAsIconDirectory(data, size, false) || IconFileSound(data, size, false);
    JudgeFuzzVerdict("program check", passed, sound);
    char text[240];
    memset(text, 'x', sizeof text);
    DescribeIconSourceFault(&check, text, sizeof text);
    CheckFuzzWords("program check", text, sizeof text, passed);
    return 0;
}
