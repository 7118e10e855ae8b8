// The caption font read from the screen: the caption's pixels against the
// same text drawn in Arial at 14 pixels and, to show that the comparison can
// tell fonts apart, at 12 and 16.
#include "harness.h"

// The caption as a static control draws it in Arial with a 14-pixel cell,
// antialiased, on the colour the control paints behind it.
static void RenderCaption(const char *text, const LOGFONTA *font, DWORD background, int width, int height,
                          DWORD *out)
{
    Canvas canvas;
    OpenCanvas(&canvas, width, height);
    COLORREF back = RGB((background >> 16) & 0xFF, (background >> 8) & 0xFF, background & 0xFF);
    HBRUSH brush = CreateSolidBrush(back);
    RECT rect = { 0, 0, width, height };
    FillRect(canvas.memory, &rect, brush);
    DeleteObject(brush);
    HFONT hfont = CreateFontIndirectA(font);
    HGDIOBJ oldFont = SelectObject(canvas.memory, hfont);
    SetBkColor(canvas.memory, back);
    SetBkMode(canvas.memory, OPAQUE);
    SetTextColor(canvas.memory, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextA(canvas.memory, text, -1, &rect, DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS);
    GdiFlush();
    for (int i = 0; i < width * height; i++) out[i] = canvas.pixels[i] & 0xFFFFFF;
    SelectObject(canvas.memory, oldFont);
    DeleteObject(hfont);
    CloseCanvas(&canvas);
}

static int CountDifferences(const DWORD *a, const DWORD *b, int count)
{
    int differences = 0;
    for (int i = 0; i < count; i++) differences += a[i] != b[i];
    return differences;
}

// Checks, from the screen, that a caption is drawn in Arial 14: its pixels are
// those of the text drawn in that font and differ from other fonts'.
void CheckCaptionFont(HWND caption, const char *text)
{
    static Capture capture;
    static DWORD arial14[4096], arial16[4096], arial12[4096];
    LOGFONTA font;
    memset(&font, 0, sizeof font);
    font.lfHeight = 14;
    font.lfQuality = ANTIALIASED_QUALITY;
    lstrcpyA(font.lfFaceName, "Arial");
    int differences = -1;
    DWORD start = GetTickCount();
    while (differences != 0 && GetTickCount() - start < DRIVER_WAIT_MS) {
        if (!CaptureWindow(caption, &capture) || capture.width * capture.height > 4096) break;
        RenderCaption(text, &font, capture.pixels[0], capture.width, capture.height, arial14);
        differences = CountDifferences(capture.pixels, arial14, capture.width * capture.height);
        if (differences != 0) Sleep(100);
    }
    ok(differences == 0, "caption \"%s\" is not drawn in Arial 14 (%d pixels differ)", text, differences);
    // The comparison must be able to tell fonts apart for this text.
    font.lfHeight = 16;
    RenderCaption(text, &font, capture.pixels[0], capture.width, capture.height, arial16);
    font.lfHeight = 12;
    RenderCaption(text, &font, capture.pixels[0], capture.width, capture.height, arial12);
    ok(CountDifferences(arial14, arial16, capture.width * capture.height) > 0 &&
       CountDifferences(arial14, arial12, capture.width * capture.height) > 0,
       "caption \"%s\" looks alike in Arial 12, 14 and 16", text);
}
