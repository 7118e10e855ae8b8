// The entries for one processor width: which are shown on 32-bit and on
// 64-bit Windows, and what each button starts.
#include "harness.h"

// Entries for one processor width. On 32-bit Windows a 64BIT entry is dropped
// and the next entry takes its place; on 64-bit Windows every entry is shown.
// Each button starts the entry behind it, its path cut after ".EXE".
static void RunWidths()
{
    SYSTEM_INFO native;
    GetNativeSystemInfo(&native);
    bool native64 = native.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64;
    bool on64 = windowsKind && strcmp(windowsKind, "64-bit") == 0;
    if (!ok(windowsKind && (on64 || strcmp(windowsKind, "32-bit") == 0) && on64 == native64,
            "the scenario was run for %s Windows in a %s prefix", windowsKind ? windowsKind : "no kind of",
            native64 ? "64-bit" : "32-bit"))
        return;
    static const char CONFIG[] =
        "WINLABEL \"Widths\"\n"
        "; any Windows\nCOMMAND\n%D\\recorder.exe\n-any\nAny\n"
        "; 64-bit Windows only\nCOMMAND\n%D\\recorder.exe 64BIT\n-64\nSixty-four\n"
        "; 32-bit\nCOMMAND\n%D\\recorder.exe 32BIT\n-32\nThirty-two\n"
        "; both words: 32-bit\nCOMMAND\n%D\\recorder.exe 32bit 64bit\n-both\nBoth\n"
        "; 64-bit only, in lower case\nCOMMAND\n%D\\recorder.exe 64bit\n-lower\nLower\n"
        "; any Windows, last\nCOMMAND\n%D\\recorder.exe\n-last\nLast\n";
    struct Shown {
        const char *caption, *args;
    };
    static const Shown ON_32_BIT[] = { { "Any", "-any" }, { "Thirty-two", "-32" }, { "Both", "-both" },
                                       { "Last", "-last" } };
    static const Shown ON_64_BIT[] = { { "Any", "-any" },   { "Sixty-four", "-64" }, { "Thirty-two", "-32" },
                                       { "Both", "-both" }, { "Lower", "-lower" },   { "Last", "-last" } };
    const Shown *shown = on64 ? ON_64_BIT : ON_32_BIT;
    int count = on64 ? 6 : 4;
    const char *captions[6];
    for (int i = 0; i < count; i++) captions[i] = shown[i].caption;

    if (!StartPanel(CONFIG, false, 0) || !WaitMainShown()) return;
    CheckTitle("Widths - Quillarn (TM) Lanterra");
    CheckPanel(count, captions);
    static Start starts[8];
    char recorderPath[RUN_PATH_SIZE];
    snprintf(recorderPath, sizeof recorderPath, "%s\\recorder.exe", runDir);
    for (int i = 0; i < count; i++) {
        PressButton(IDC_FIRST_BUTTON + i);
        if (!ok(WaitStarts(i + 1, starts, 8) == i + 1, "button %d (%s) started nothing", i + 1, shown[i].caption))
            break;
        ok(strcmp(starts[i].args, shown[i].args) == 0 && lstrcmpiA(starts[i].exe, recorderPath) == 0,
           "button %d (%s) started %s \"%s\", expected %s \"%s\"", i + 1, shown[i].caption, starts[i].exe,
           starts[i].args, recorderPath, shown[i].args);
    }
    ExpectNoBox("after the starts");
    EndPanel(EXIT_BUTTON);
}

static const Scenario SCENARIOS[] = {
    { "widths", RunWidths, true },
};

extern const ScenarioList WIDTH_SCENARIOS = ListOf(SCENARIOS);
