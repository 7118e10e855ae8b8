// The recorder's log: one record for each start of the recorder, read back
// as the panel started it (see recorder.c).
#include "harness.h"

#include <stdlib.h>

// Parses recorder.log from its start on every call into at most max records. Key lines fill one
// Start, with flags read as hex and show as decimal, and "end" appends that Start to starts and
// clears it. Other lines are ignored. Returns 0 when the file cannot be read.
static int ReadStarts(Start *starts, int max)
{
    static char log[65536];
    char path[RUN_PATH_SIZE];
    snprintf(path, sizeof path, "%s\\recorder.log", runDir);
    if (!ReadWholeFile(path, log, sizeof log)) return 0;
    int count = 0;
    Start current;
    memset(&current, 0, sizeof current);
    char *line = log;
    while (*line && count < max) {
        char *end = strchr(line, '\n');
        if (!end) break;    // a record still being written
        *end = '\0';
        if (strncmp(line, "exe=", 4) == 0) snprintf(current.exe, sizeof current.exe, "%s", line + 4);
        else if (strncmp(line, "args=", 5) == 0) snprintf(current.args, sizeof current.args, "%s", line + 5);
        else if (strncmp(line, "cwd=", 4) == 0) snprintf(current.cwd, sizeof current.cwd, "%s", line + 4);
        else if (strncmp(line, "flags=", 6) == 0) current.flags = strtoul(line + 6, NULL, 16);
        else if (strncmp(line, "show=", 5) == 0) current.show = (unsigned)strtoul(line + 5, NULL, 10);
        else if (strcmp(line, "end") == 0) {
            starts[count++] = current;
            memset(&current, 0, sizeof current);
        }
        line = end + 1;
    }
    return count;
}

int WaitStarts(int expected, Start *starts, int max)
{
    DWORD start = GetTickCount();
    int count = 0;
    // Rereads the whole log every 50 ms until expected records appear or DRIVER_WAIT_MS passes.
    // The unsigned tick difference stays right across a wrap of the tick counter. Returns the last
    // count, which may fall short of expected.
    while ((count = ReadStarts(starts, max)) < expected && GetTickCount() - start < DRIVER_WAIT_MS)
        Sleep(50);
    return count;
}
