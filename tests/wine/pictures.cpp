// Pictures on the screen: icons as they are drawn, what the screen shows of a
// window, and where an icon's picture stands in it.
#include "harness.h"

// The format of a top-down 32-bit bitmap of that size.
static void TopDown32Format(BITMAPINFO *format, int width, int height)
{
    // Zeroing leaves biCompression at BI_RGB and the palette fields empty.
    memset(format, 0, sizeof *format);
    format->bmiHeader.biSize = sizeof format->bmiHeader;
    format->bmiHeader.biWidth = width;
    // A negative height makes the rows run top-down, so pixel (x, y) is at index y·width + x.
    format->bmiHeader.biHeight = -height;
    format->bmiHeader.biPlanes = 1;
    format->bmiHeader.biBitCount = 32;
}

void OpenCanvas(Canvas *canvas, int width, int height)
{
    BITMAPINFO format;
    TopDown32Format(&format, width, height);
    canvas->screen = GetDC(NULL);
    canvas->memory = CreateCompatibleDC(canvas->screen);
    void *bits = NULL;
    canvas->bitmap = CreateDIBSection(canvas->screen, &format, DIB_RGB_COLORS, &bits, NULL, 0);
    // The old bitmap is kept because CloseCanvas must select it back before the DIB section can be
    // deleted.
    canvas->oldBitmap = SelectObject(canvas->memory, canvas->bitmap);
    canvas->pixels = (const DWORD *)bits;
}

void CloseCanvas(Canvas *canvas)
{
    SelectObject(canvas->memory, canvas->oldBitmap);
    DeleteObject(canvas->bitmap);
    DeleteDC(canvas->memory);
    ReleaseDC(NULL, canvas->screen);
}

bool PictureOfIcon(HICON icon, Picture *picture)
{
    ICONINFO info;
    if (!icon || !GetIconInfo(icon, &info)) return false;
    BITMAP bitmap;
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    // A monochrome icon has no colour bitmap, and its mask holds two images stacked, hence half
    // the height. Such icons are still rejected by `fits` below.
    int width = bitmap.bmWidth, height = info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2;
    // The 64×64 limit matches the size of the static mask buffer.
    bool fits = width > 0 && height > 0 && width <= 64 && height <= 64 && info.hbmColor;
    if (fits) {
        picture->width = width;
        picture->height = height;
        BITMAPINFO format;
        TopDown32Format(&format, width, height);
        static DWORD mask[64 * 64];
        HDC dc = GetDC(NULL);
        GetDIBits(dc, info.hbmColor, 0, (UINT)height, picture->pixels, &format, DIB_RGB_COLORS);
        GetDIBits(dc, info.hbmMask, 0, (UINT)height, mask, &format, DIB_RGB_COLORS);
        ReleaseDC(NULL, dc);
        bool hasAlpha = false;
        // If any pixel carries alpha, the alpha channel decides which pixels are opaque. Otherwise
        // the AND mask does.
        for (int i = 0; i < width * height; i++) hasAlpha = hasAlpha || (picture->pixels[i] >> 24) != 0;
        for (int i = 0; i < width * height; i++) {
            // With alpha, only fully opaque pixels (alpha 0xFF) count, so a pixel with alpha 0x80
            // is ignored when matching. Without alpha, a black mask pixel marks an opaque one.
            picture->opaque[i] = hasAlpha ? (picture->pixels[i] >> 24) == 0xFF : (mask[i] & 0xFFFFFF) == 0;
            // Alpha is stripped so that colours compare directly with the RGB-only pixels of a
            // capture.
            picture->pixels[i] &= 0xFFFFFF;
        }
    }
    // GetIconInfo hands its bitmaps to the caller, so they are deleted on every path, including
    // when the icon does not fit.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return fits;
}

bool SamePicture(const Picture *a, const Picture *b)
{
    if (a->width != b->width || a->height != b->height) return false;
    for (int i = 0; i < a->width * a->height; i++)
        if (a->opaque[i] != b->opaque[i] || (a->opaque[i] && a->pixels[i] != b->pixels[i])) return false;
    return true;
}

bool CaptureWindow(HWND window, Capture *capture)
{
    RECT rect;
    GetWindowRect(window, &rect);
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    // The rectangle must fit the fixed pixel array of Capture, and an empty or negative rectangle
    // is refused.
    if (width <= 0 || height <= 0 || width * height > (int)(sizeof capture->pixels / sizeof(DWORD))) return false;
    Canvas canvas;
    OpenCanvas(&canvas, width, height);
    // The copy is taken from the screen DC at the window's screen position, so whatever covers the
    // window is captured as well.
    BOOL copied = BitBlt(canvas.memory, 0, 0, width, height, canvas.screen, rect.left, rect.top, SRCCOPY);
    // Flushes pending GDI work before the DIB bits are read through canvas.pixels.
    GdiFlush();
    if (copied) {
        capture->width = width;
        capture->height = height;
        for (int i = 0; i < width * height; i++) capture->pixels[i] = canvas.pixels[i] & 0xFFFFFF;
    }
    CloseCanvas(&canvas);
    return copied != FALSE;
}

bool FindPicture(const Capture *capture, const Picture *picture, int *foundX, int *foundY)
{
    // Positions are tried top to bottom, then left to right, and the first match is returned. A
    // picture larger than the capture finds no position.
    for (int y0 = 0; y0 + picture->height <= capture->height; y0++) {
        for (int x0 = 0; x0 + picture->width <= capture->width; x0++) {
            bool match = true;
            for (int y = 0; y < picture->height && match; y++)
                for (int x = 0; x < picture->width && match; x++) {
                    int i = y * picture->width + x;
                    // Transparent pixels of the picture match any screen colour.
                    if (picture->opaque[i] && capture->pixels[(y0 + y) * capture->width + x0 + x] != picture->pixels[i])
                        match = false;
                }
            if (match) {
                *foundX = x0;
                *foundY = y0;
                return true;
            }
        }
    }
    return false;
}

bool ButtonShows(HWND button, const Picture *picture)
{
    // One static capture is shared across calls, so this function is not reentrant.
    static Capture capture;
    DWORD start = GetTickCount();
    for (;;) {
        int x = 0, y = 0;
        if (CaptureWindow(button, &capture) && FindPicture(&capture, picture, &x, &y)) return true;
        if (GetTickCount() - start > DRIVER_WAIT_MS) return false;
        // Polls every 100 ms until DRIVER_WAIT_MS has passed since the first look.
        Sleep(100);
    }
}

// The korvane.exe under test, loaded for its resources.
static HMODULE korvaneResources;

bool ResourcePicture(const char *name, Picture *picture)
{
    // The exe is loaded once as a data file and stays loaded until FreePictureSources.
    if (!korvaneResources) korvaneResources = LoadLibraryExA(runExe, NULL, LOAD_LIBRARY_AS_DATAFILE);
    // The icon is asked for at 48×48, so the picture compares with buttons that draw it at that
    // size.
    HICON icon = (HICON)LoadImageA(korvaneResources, name, IMAGE_ICON, 48, 48,
                                   LR_LOADMAP3DCOLORS | LR_LOADTRANSPARENT);
    bool done = PictureOfIcon(icon, picture);
    if (icon) DestroyIcon(icon);
    return ok(done, "cannot load icon %s from %s", name, runExe);
}

bool ExtractedPicture(const char *file, Picture *picture)
{
    HICON icon = NULL;
    // Only the large icon at index 0 is extracted, and exactly one is required.
    UINT count = ExtractIconExA(file, 0, &icon, NULL, 1);
    bool done = count == 1 && PictureOfIcon(icon, picture);
    if (icon) DestroyIcon(icon);
    return ok(done, "cannot extract an icon from %s", file);
}

void FreePictureSources()
{
    // Clearing the handle lets the next ResourcePicture call load runExe again.
    if (korvaneResources) FreeLibrary(korvaneResources);
    korvaneResources = NULL;
}
