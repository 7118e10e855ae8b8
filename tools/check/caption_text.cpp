#include "caption_text.h"

enum {
    // The main window's caption bar: its frame on each side, the small icon
    // with its margins, and the minimise, maximise and close buttons.
    TITLE_FRAME = 3,
    TITLE_ICON = 20,
    TITLE_BUTTONS = 3
};

// Advance widths in pixels of the printable ASCII characters (0x20 to 0x7E)
// in Arial at a 14-pixel cell height (13 pixels per em): the font's advance
// widths in font units times 13 / 2048, rounded.
static const unsigned char ARIAL_14_ADVANCES[95] = {
    4, 4, 5, 7, 7, 12, 9, 2, 4, 4, 5, 8, 4, 4, 4, 4,
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 4, 4, 8, 8, 8, 7,
    13, 9, 9, 9, 9, 9, 8, 10, 9, 4, 7, 9, 7, 11, 9, 10,
    9, 10, 9, 9, 8, 9, 9, 12, 9, 9, 8, 4, 4, 4, 6, 7,
    4, 7, 7, 7, 7, 7, 4, 7, 7, 3, 3, 7, 3, 11, 7, 7,
    7, 7, 4, 7, 4, 7, 7, 9, 7, 7, 7, 4, 3, 4, 8,
};

int CaptionTextWidth(const char *text, int length)
{
    int width = 0;
    for (int i = 0; i < length; i++) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '&' && i + 1 < length) {
            if (text[i + 1] != '&')
                continue;
            i++;
        }
        if (c >= 0x20 && c <= 0x7E)
            width += ARIAL_14_ADVANCES[c - 0x20];
    }
    return width;
}

int TitleRoom(int windowWidth, int cySize)
{
    return windowWidth - 2 * TITLE_FRAME - TITLE_ICON - TITLE_BUTTONS * cySize - 2;
}

int BreakCaption(const char *text, int length, CaptionLine *lines, int maxLines)
{
    int count = 0, lineWidth = 0;
    const int space = ARIAL_14_ADVANCES[0];
    for (int i = 0; i < length;) {
        while (i < length && text[i] == ' ')
            i++;
        if (i >= length)
            break;
        int start = i;
        while (i < length && text[i] != ' ')
            i++;
        int word = CaptionTextWidth(text + start, i - start);
        if (count == 0 || lineWidth + space + word > CAPTION_WIDTH) {
            count++;
            lineWidth = word;
            if (count <= maxLines)
                lines[count - 1] = {start, i - start, lineWidth};
        } else {
            lineWidth += space + word;
            if (count <= maxLines) {
                lines[count - 1].length = i - lines[count - 1].start;
                lines[count - 1].width = lineWidth;
            }
        }
    }
    return count;
}
