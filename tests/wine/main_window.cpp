// Measuring the main window: its title, outer size and place, and every child
// with its id, class, text and rectangle, against the grid rules.
#include "harness.h"

struct Child {
    int id;
    char className[64];
    char text[128];
    // Screen coordinates from GetWindowRect are converted to the main window's client coordinates
    // in CollectChild before they are stored here.
    RECT rect;      // in the main window's client coordinates
    HWND window;
};

struct ChildList {
    Child children[128];
    int count;
};

// Called by EnumChildWindows for every descendant of the main window. It always returns TRUE so
// enumeration never stops early.
static BOOL CALLBACK CollectChild(HWND window, LPARAM param)
{
    ChildList *list = (ChildList *)param;
    // EnumChildWindows also reaches grandchildren, so only direct children of mainWindow are kept.
    // Once 128 are stored, further children are skipped, so the count never exceeds 128.
    if (GetParent(window) != mainWindow || list->count >= 128) return TRUE;
    Child *child = &list->children[list->count++];
    child->window = window;
    child->id = GetDlgCtrlID(window);
    ClassOf(window, child->className, sizeof child->className);
    TextOf(window, child->text, sizeof child->text);
    GetWindowRect(window, &child->rect);
    // The RECT is passed as two POINTs (top-left and bottom-right), so both corners are mapped
    // from screen to client coordinates.
    MapWindowPoints(NULL, mainWindow, (POINT *)&child->rect, 2);
    return TRUE;
}

static void ReadChildren(ChildList *list)
{
    // Reset before enumerating, because CollectChild appends from the current count.
    list->count = 0;
    EnumChildWindows(mainWindow, CollectChild, (LPARAM)list);
}

void CheckChildren(const ExpectedChild *expected, int count)
{
    ChildList list;
    ReadChildren(&list);
    // The count is checked separately, so extra children the table does not name are still caught
    // here.
    ok(list.count == count, "the main window has %d children, expected %d", list.count, count);
    for (int e = 0; e < count; e++) {
        const ExpectedChild *want = &expected[e];
        const Child *got = NULL;
        // Children are matched by control id, not by order. If two children share an id, the later
        // one in enumeration order wins.
        for (int c = 0; c < list.count; c++)
            if (list.children[c].id == want->id) got = &list.children[c];
        // A missing child skips the class, text and rectangle checks for that entry.
        if (!ok(got != NULL, "no child with id %d", want->id)) continue;
        // Class names are compared case-insensitively, but text is compared exactly.
        ok(lstrcmpiA(got->className, want->className) == 0, "child %d: class \"%s\", expected \"%s\"", want->id,
           got->className, want->className);
        ok(strcmp(got->text, want->text) == 0, "child %d: text \"%s\", expected \"%s\"", want->id, got->text,
           want->text);
        int x = got->rect.left, y = got->rect.top;
        int width = got->rect.right - got->rect.left, height = got->rect.bottom - got->rect.top;
        ok(x == want->x && y == want->y && width == want->width && height == want->height,
           "child %d: (%d, %d) %d x %d, expected (%d, %d) %d x %d", want->id, x, y, width, height, want->x, want->y,
           want->width, want->height);
    }
}

void CheckTitle(const char *expected)
{
    char title[512];
    GetWindowTextA(mainWindow, title, sizeof title);
    ok(strcmp(title, expected) == 0, "window title \"%s\", expected \"%s\"", title, expected);
}

void CheckOuterSize(int width, int height)
{
    RECT rect;
    GetWindowRect(mainWindow, &rect);

    ok(rect.right - rect.left == width && rect.bottom - rect.top == height,
       "main window %ld x %ld, expected %d x %d", rect.right - rect.left, rect.bottom - rect.top, width, height);
}

void CheckAtTopLeft()
{
    RECT rect;
    GetWindowRect(mainWindow, &rect);
    ok(rect.left == 0 && rect.top == 0, "the main window opened at (%ld, %ld), expected (0, 0)", rect.left, rect.top);
}

// The results of the grid rules: shape, outer size (height without SM_CYSIZE)
// and the places of Exit and About.
struct GridResult {
    int minCount, maxCount, columns, rows, width, heightLessCySize, exitX, exitY, aboutX, aboutY;
};

static const GridResult GRID_RESULTS[] = {
    { 0, 4, 2, 2, 230, 295, 30, 240, 120, 240 },
    { 5, 9, 3, 3, 330, 405, 80, 350, 170, 350 },
    { 10, 12, 3, 4, 330, 515, 80, 460, 170, 460 },
    { 13, 16, 4, 4, 430, 515, 130, 460, 220, 460 },
    { 17, 20, 4, 5, 430, 625, 130, 570, 220, 570 },
    { 21, 25, 5, 5, 530, 625, 180, 570, 270, 570 },
    { 26, 30, 6, 5, 630, 625, 230, 570, 320, 570 },
    { 31, 36, 6, 6, 630, 735, 230, 680, 320, 680 },
    { 37, 49, 7, 7, 730, 845, 280, 790, 370, 790 },
    { 50, 50, 8, 8, 830, 955, 330, 900, 420, 900 },
};

static const GridResult *GridFor(int count)
{
    for (const GridResult &rule : GRID_RESULTS)
        if (count >= rule.minCount && count <= rule.maxCount) return &rule;
    return NULL;
}

void CheckPanel(int count, const char *const *captions)
{
    const GridResult *grid = GridFor(count);
    if (!ok(grid != NULL, "no grid rule for %d entries", count)) return;
    // The expected height is the rule's height plus the system's SM_CYSIZE metric, so the check
    // follows the caption-size setting of the machine it runs on.
    CheckOuterSize(grid->width, grid->heightLessCySize + GetSystemMetrics(SM_CYSIZE));
    // The array is sized for two children per entry for up to 50 entries (the largest rule), plus
    // Exit and About.
    static ExpectedChild expected[2 * 50 + 2];
    int n = 0;
    for (int i = 0; i < count; i++) {
        // Entries fill the grid row by row. For example, count 7 picks the 5–9 rule (3 columns),
        // so entry i = 4 sits at x = 20 + 100·(4 % 3) = 120 and y = 20 + 110·(4 / 3) = 130. Its
        // label goes 73 pixels lower, at y = 203.
        int x = 20 + 100 * (i % grid->columns), y = 20 + 110 * (i / grid->columns);
        expected[n++] = { IDC_FIRST_BUTTON + i, "Button", "", x, y, 90, 70 };
        expected[n++] = { IDC_FIRST_LABEL + i, "Static", captions[i], x, y + 73, 90, 27 };
    }
    expected[n++] = { IDC_EXIT, "Button", "Exit", grid->exitX, grid->exitY, 80, 25 };
    expected[n++] = { IDC_ABOUT, "Button", "About", grid->aboutX, grid->aboutY, 80, 25 };
    CheckChildren(expected, n);
    // Every launcher button carries an image (what it shows is read from the screen: ButtonShows).
    for (int i = 0; i < count; i++)
        ok(SendMessageA(GetDlgItem(mainWindow, IDC_FIRST_BUTTON + i), BM_GETIMAGE, IMAGE_ICON, 0) != 0,
           "button %d has no icon", i + 1);
}
