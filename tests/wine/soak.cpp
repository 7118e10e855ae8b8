// Long use: the About box opened and closed, an application started and a
// missing one tried, many times over, while the panel's GDI objects, handles
// and working set are sampled (process_figures.cpp). Each series must stay
// flat after a warm-up.
#include "harness.h"

// Growth per step: the least-squares slope of the samples against the steps
// at which they were taken.
static double Slope(const double *steps, const double *values, int count)
{
    double meanStep = 0, meanValue = 0;
    for (int i = 0; i < count; i++) {
        meanStep += steps[i] / count;
        meanValue += values[i] / count;
    }
    double covariance = 0, variance = 0;
    for (int i = 0; i < count; i++) {
        covariance += (steps[i] - meanStep) * (values[i] - meanValue);
        variance += (steps[i] - meanStep) * (steps[i] - meanStep);
    }
    return variance > 0 ? covariance / variance : 0;
}

// Largest growth per step that counts as flat, for each series. A leaked
// About picture adds 1 GDI object and about 252 KB per opening.
static const double FLAT_LIMITS[USAGE_SERIES] = { 0.1, 0.1, 24.0, 24.0 };

static const int SOAK_SAMPLES = 64;
static const int SOAK_WARM_UP = 20;     // steps before the first sample
static const int SOAK_SAMPLE_EVERY = 10;

// Runs `steps` steps of one action, samples after the warm-up, and checks
// that no series grows. Returns false when a step failed.
static bool Soak(const char *what, int steps, bool (*step)(int))
{
    static Usage samples[SOAK_SAMPLES];
    static double at[SOAK_SAMPLES];
    int count = 0;
    DWORD start = GetTickCount();
    for (int i = 1; i <= steps; i++) {
        if (!step(i)) {
            ok(false, "%s: step %d failed", what, i);
            return false;
        }
        if (i >= SOAK_WARM_UP && (i - SOAK_WARM_UP) % SOAK_SAMPLE_EVERY == 0 && count < SOAK_SAMPLES) {
            if (!SampleUsage(&samples[count])) return false;
            at[count++] = i;
        }
    }
    for (int which = 0; which < USAGE_SERIES; which++) {
        double values[SOAK_SAMPLES];
        for (int i = 0; i < count; i++) values[i] = UsageValue(&samples[i], which);
        double slope = Slope(at, values, count);
        printf("%s: %s %.0f after step %d, %.0f after step %d; %+.3f per step\n", what, USAGE_NAMES[which],
               values[0], (int)at[0], values[count - 1], (int)at[count - 1], slope);
        ok(slope <= FLAT_LIMITS[which], "%s: %s grow by %.3f per step (flat is at most %.3f)", what,
           USAGE_NAMES[which], slope, FLAT_LIMITS[which]);
    }
    printf("%s: %d steps in %lu ms\n", what, steps, (unsigned long)(GetTickCount() - start));
    fflush(stdout);
    return true;
}

static bool OpenAndCloseAbout(int)
{
    PostMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(IDC_ABOUT, BN_CLICKED), 0);
    HWND about = WaitVisibleDialog(DRIVER_WAIT_MS, NULL);
    if (!ok(about != NULL, "no About box came")) return false;
    // The picture is there while the box is open.
    HWND picture = GetDlgItem(about, IDC_ABOUT_PICTURE);
    ok(picture && SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0) != 0, "the About box shows no picture");
    PostMessageA(GetDlgItem(about, IDOK), BM_CLICK, 0, 0);
    return ok(WaitGone(about), "the About box did not close");
}

static Start soakStarts[128];
static const int SOAK_STARTS = 100;
static const int STARTS_IN_FLIGHT = 3;     // presses ahead of the starts recorded

// Starting a program under Wine takes a quarter of a second; a few presses
// may run ahead of the recorded starts, so that they overlap.
static bool StartRecorder(int step)
{
    PressButton(IDC_FIRST_BUTTON);
    int wanted = step - STARTS_IN_FLIGHT > 0 ? step - STARTS_IN_FLIGHT : 0;
    if (step == SOAK_STARTS) wanted = step;
    int count = WaitStarts(wanted, soakStarts, 128);
    return ok(count >= wanted && count <= step, "%d starts recorded after %d presses", count, step);
}

static bool TryMissing(int)
{
    PressButton(IDC_FIRST_BUTTON + 1);
    return ExpectLaunchFailure("%U\\MISSING.EXE");
}

static void RunSoak()
{
    static const char CONFIG[] = "; a tiny program\nCOMMAND\n%D\\recorder.exe\nNO PARAMETERS\nTiny\n"
                                 "; a program that is not there\nCOMMAND\n%D\\missing.exe\nNO PARAMETERS\nMissing\n";
    if (!StartPanel(CONFIG, false, 0) || !WaitMainShown()) return;
    DWORD start = GetTickCount();
    bool going = Soak("About box", 200, OpenAndCloseAbout);
    going = going && Soak("tiny program", SOAK_STARTS, StartRecorder);
    going = going && Soak("missing program", 100, TryMissing);
    printf("soak: %lu ms\n", (unsigned long)(GetTickCount() - start));
    if (going) EndPanel(EXIT_BUTTON);
}

static const Scenario SCENARIOS[] = {
    { "soak", RunSoak },
};

extern const ScenarioList SOAK_SCENARIOS = ListOf(SCENARIOS);
