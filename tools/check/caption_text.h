// The caption under a button as the panel shows it: its text in the caption
// font (Arial at a 14-pixel cell height) in a static control 90 pixels wide,
// which centres the text and breaks it at blanks; two lines fit in its 27
// pixels. The figures are estimates from the font's advance widths, the same
// on every platform, for the checker and the editor alike.
#ifndef LANTERRA_CHECK_CAPTION_TEXT_H
#define LANTERRA_CHECK_CAPTION_TEXT_H

enum { CAPTION_WIDTH = 90, CAPTION_LINES = 2 };

// One line of a caption: bytes start to start + length - 1 of its text (from
// its first word to its last) and its width in pixels as the break measured
// it: its words and one blank between each two.
struct CaptionLine {
    int start;
    int length;
    int width;
};

// Estimated pixel width of the first length bytes of text in the caption font.
// A '&' followed by a character shows no glyph of its own, "&&" shows one '&',
// a '&' at the end shows as written; bytes outside printable ASCII count 0.
int CaptionTextWidth(const char *text, int length);

// The room in pixels that the caption bar of a window windowWidth pixels wide
// leaves for the title beside its frame, small icon and three buttons
// (cySize high each); the title's width is estimated as CaptionTextWidth.
int TitleRoom(int windowWidth, int cySize);

// Breaks the first length bytes of text into lines as the caption's control
// does: words are runs of bytes other than blanks; a word goes on the current
// line when the line, a blank and the word fit CAPTION_WIDTH, else it begins
// the next line (a word wider than the caption stands alone, cut at its edge).
// Fills lines[0 .. maxLines - 1] with the first lines (maxLines CAPTION_LINES:
// the lines that are shown) and returns how many lines the whole text needs.
int BreakCaption(const char *text, int length, CaptionLine *lines, int maxLines);

#endif
