// The panel's message boxes as a user meets them: caption, text, icon and
// buttons read from the box on the screen, and the box answered with OK.
#include "harness.h"

#include <stdlib.h>

// The static control of a message box that holds its text.
static const int MESSAGE_TEXT_ID = 0xFFFF;

static const char *const BOX_ICON_NAMES[] = { "no icon", "the warning icon", "the error icon", "another icon" };

const char OK_BUTTON_ONLY[] = "IDOK \"OK\"";

struct BoxReading {
    char caption[512];
    char text[1024];
    char buttons[512];    // as OK_BUTTON_ONLY
    bool mainVisible;     // was the main window visible while the box was up?
    HWND owner;
    BoxIcon icon;
};

// Which standard icon a message box shows: its icon control (a static of
// style SS_ICON) is read from the screen and the pictures of the warning and
// the error icon are looked for in it.
static BOOL CALLBACK FindIconControl(HWND child, LPARAM param)
{
    char name[64];
    ClassOf(child, name, sizeof name);
    if (lstrcmpiA(name, "Static") != 0 || (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) return TRUE;
    *(HWND *)param = child;
    return FALSE;
}

static BoxIcon BoxIconOf(HWND box)
{
    HWND control = NULL;
    EnumChildWindows(box, FindIconControl, (LPARAM)&control);
    if (!control || !IsWindowVisible(control) || !SendMessageA(control, STM_GETICON, 0, 0)) return BOX_NO_ICON;
    static Picture warning, error;
    static bool loaded;
    if (!loaded) {
        loaded = PictureOfIcon(LoadIconA(NULL, IDI_WARNING), &warning) &&
                 PictureOfIcon(LoadIconA(NULL, IDI_ERROR), &error);
        if (!ok(loaded && !SamePicture(&warning, &error), "the warning and error icons cannot be told apart"))
            return BOX_OTHER_ICON;
    }
    static Capture capture;
    DWORD start = GetTickCount();
    for (;;) {     // the box may still be painting
        int x = 0, y = 0;
        if (CaptureWindow(control, &capture)) {
            if (FindPicture(&capture, &warning, &x, &y)) return BOX_WARNING;
            if (FindPicture(&capture, &error, &x, &y)) return BOX_ERROR;
        }
        if (GetTickCount() - start > DRIVER_WAIT_MS) return BOX_OTHER_ICON;
        Sleep(DRIVER_POLL_MS);
    }
}

// The buttons a user can see in a box (a box may keep the buttons of other
// styles hidden), with their places.
struct BoxButton {
    int id;
    LONG left, top;
    char text[64];
};

struct BoxButtons {
    BoxButton buttons[16];
    int count;
};

static BOOL CALLBACK CollectButton(HWND child, LPARAM param)
{
    BoxButtons *list = (BoxButtons *)param;
    char name[64];
    ClassOf(child, name, sizeof name);
    if (lstrcmpiA(name, "Button") != 0 || !IsWindowVisible(child) || list->count >= 16) return TRUE;
    BoxButton *button = &list->buttons[list->count++];
    button->id = GetDlgCtrlID(child);
    RECT rect;
    GetWindowRect(child, &rect);
    button->left = rect.left;
    button->top = rect.top;
    TextOf(child, button->text, sizeof button->text);
    return TRUE;
}

static int ByPlace(const void *a, const void *b)
{
    const BoxButton *first = (const BoxButton *)a, *second = (const BoxButton *)b;
    if (first->top != second->top) return first->top < second->top ? -1 : 1;
    return first->left < second->left ? -1 : first->left > second->left ? 1 : 0;
}

// The box's buttons as a user reads them, left to right: "IDOK \"OK\", ...".
static void ReadButtons(HWND box, char *out, size_t size)
{
    static const char *const ID_NAMES[] = {
        NULL, "IDOK", "IDCANCEL", "IDABORT", "IDRETRY", "IDIGNORE", "IDYES", "IDNO", "IDCLOSE", "IDHELP",
        "IDTRYAGAIN", "IDCONTINUE",
    };
    BoxButtons list;
    list.count = 0;
    EnumChildWindows(box, CollectButton, (LPARAM)&list);
    qsort(list.buttons, (size_t)list.count, sizeof list.buttons[0], ByPlace);
    size_t n = 0;
    out[0] = '\0';
    for (int i = 0; i < list.count && n < size; i++) {
        const BoxButton *button = &list.buttons[i];
        const char *separator = i > 0 ? ", " : "";
        if (button->id > 0 && button->id < (int)(sizeof ID_NAMES / sizeof ID_NAMES[0]))
            n += (size_t)snprintf(out + n, size - n, "%s%s \"%s\"", separator, ID_NAMES[button->id], button->text);
        else
            n += (size_t)snprintf(out + n, size - n, "%sid %d \"%s\"", separator, button->id, button->text);
    }
}

static void ReadBox(HWND box, BoxReading *reading)
{
    GetWindowTextA(box, reading->caption, sizeof reading->caption);
    HWND textControl = GetDlgItem(box, MESSAGE_TEXT_ID);
    if (textControl) TextOf(textControl, reading->text, sizeof reading->text);
    else reading->text[0] = '\0';
    ReadButtons(box, reading->buttons, sizeof reading->buttons);
    reading->owner = GetWindow(box, GW_OWNER);
    reading->mainVisible = mainWindow && IsWindowVisible(mainWindow);
    reading->icon = BoxIconOf(box);
}

// Answers a message box with its OK button, as a user would click it.
static bool AnswerBox(HWND box)
{
    HWND button = GetDlgItem(box, IDOK);
    if (button) PostMessageA(button, BM_CLICK, 0, 0);
    else PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return WaitGone(box);
}

bool ExpectBox(const char *captionPattern, const char *textPattern, BoxIcon icon, const char *buttons,
               bool beforeMainShown)
{
    char caption[512], text[1024];
    Expand(caption, sizeof caption, captionPattern);
    Expand(text, sizeof text, textPattern);
    HWND box = WaitVisibleDialog(DRIVER_WAIT_MS, NULL);
    if (!ok(box != NULL, "no message box \"%s\" came", caption)) return false;
    // The box is made visible once its texts and buttons are in place.
    BoxReading reading;
    ReadBox(box, &reading);
    if (!mainWindow) mainWindow = FindPanelWindow("Korvane", false, NULL);
    ok(strcmp(reading.caption, caption) == 0, "box caption \"%s\", expected \"%s\"", reading.caption, caption);
    ok(strcmp(reading.text, text) == 0, "box text\n  got      \"%s\"\n  expected \"%s\"",
       Visible(reading.text), Visible(text));
    ok(mainWindow != NULL && reading.owner == mainWindow, "box \"%s\" owned by %p, not by the main window %p",
       reading.caption, (void *)reading.owner, (void *)mainWindow);
    ok(reading.icon == icon, "box \"%s\" shows %s, expected %s", reading.caption, BOX_ICON_NAMES[reading.icon],
       BOX_ICON_NAMES[icon]);
    ok(strcmp(reading.buttons, buttons) == 0, "box \"%s\" has the buttons %s, expected %s", reading.caption,
       reading.buttons, buttons);
    if (beforeMainShown)
        ok(!reading.mainVisible, "box \"%s\" came after the main window was shown", reading.caption);
    return ok(AnswerBox(box), "box \"%s\" did not close on OK", reading.caption);
}

bool ExpectNoConfigBox()
{
    return ExpectBox("Lanterra Error: No config file",
                     "Could not find the Lanterra configuration file\n%D\\lanterra.cfg\n", BOX_WARNING,
                     OK_BUTTON_ONLY, true);
}

bool ExpectExtractionWarning(int button, const char *pathPattern)
{
    char text[1024];
    snprintf(text, sizeof text,
             "Failed to extract an icon for button %d from the following file\n%s\n\n"
             "Check that the file is a executable file, DLL file, or icon file\n"
             "Also check that the file path and file name are correct.", button, pathPattern);
    return ExpectBox("Lanterra config file error", text, BOX_WARNING, OK_BUTTON_ONLY, true);
}

bool ExpectLaunchFailure(const char *pathPattern)
{
    char text[1024];
    snprintf(text, sizeof text,
             "The application could not be launched.\nPath: %s\n"
             "Check that the file exists in this location and\nthat the Lanterra configuration file is correct",
             pathPattern);
    return ExpectBox("Error starting application", text, BOX_ERROR, OK_BUTTON_ONLY, false);
}

void RejectBox(HWND box, const char *when)
{
    BoxReading reading;
    ReadBox(box, &reading);
    ok(false, "%s: unexpected box \"%s\": \"%s\" (buttons %s)", when, reading.caption, Visible(reading.text),
       reading.buttons);
    AnswerBox(box);
}

void ExpectNoBox(const char *when)
{
    HWND box = VisibleDialog(NULL);
    if (box) RejectBox(box, when);
}
