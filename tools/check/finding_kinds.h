// Every kind of finding that lanterra-check raises, declared once: one row per
// kind, with its name in the code, its stable identifier (lower case; a
// published identifier never changes), its severity, a short description and
// the help that a report such as SARIF gives beside it. Each kind is raised
// from one place. The guide's table of identifiers (docs/configuration.md)
// lists the same identifiers and severities; a test holds them together.
//
// The severities, from the worst:
//   ERROR    the panel reports an error here (its box at every start, and a panel
//            cut short), or cannot read the file at all
//   WARNING  a button that cannot do its job, or may not (a program that is not
//            found, options lost, a box at every start, Exit off the screen)
//   NOTE     what shows, not what works: a fallback icon, a cut caption or title
#ifndef LANTERRA_CHECK_FINDING_KINDS_H
#define LANTERRA_CHECK_FINDING_KINDS_H

// clang-format off
#define LANTERRA_FINDING_KINDS(ROW)                                                                                  \
    /* The icon line (check_icon_line.cpp) */                                                                        \
    ROW(ICON_GROUP_NO_48, "icon-group-no-48", NOTE, "Built-in icon without a 48 x 48 image",                         \
        "The panel scales a smaller image of this icon up to 48 x 48 pixels; choose another built-in icon for a "    \
        "sharp one.")                                                                                                \
    ROW(ICON_LINE_EMPTY, "icon-line-empty", NOTE, "Empty icon line",                                                 \
        "The button shows the DEFAULT icon. Name a built-in icon, or write EXTRACT.")                                \
    ROW(ICON_LINE_COMMENT, "icon-line-comment", WARNING, "Icon line that begins with ';'",                           \
        "Every line that begins with ';' opens an entry block, so this block takes the next four lines whatever "   \
        "they are. Each entry is exactly five lines: comment, icon, application, parameters, caption.")             \
    ROW(ICON_EXTRACT_WITHOUT_FILE, "icon-extract-without-file", NOTE, "EXTRACT without an icon file",               \
        "The button shows the DEFAULT icon. Write EXTRACT alone, or EXTRACT, one blank and a .ICO, .EXE or .DLL "    \
        "file.")                                                                                                     \
    ROW(ICON_IS_ICON_FILE, "icon-is-icon-file", NOTE, "Icon file without EXTRACT",                                   \
        "The button shows the DEFAULT icon. Write EXTRACT, one blank and the file.")                                 \
    ROW(ICON_IS_PATH, "icon-is-path", NOTE, "Path on the icon line",                                                 \
        "The button shows the DEFAULT icon. If the path is the application, the block has lost its icon line.")     \
    ROW(ICON_NEAR_GROUP, "icon-near-group", NOTE, "Icon name close to a built-in icon",                              \
        "The button shows the DEFAULT icon. Write the built-in icon's name as the guide lists it.")                  \
    ROW(ICON_NOT_A_GROUP, "icon-not-a-group", NOTE, "Unknown icon name",                                             \
        "The button shows the DEFAULT icon. Choose a name from the guide's list of built-in icons.")                 \
    ROW(EXTRACT_EXTRA_BLANK, "extract-extra-blank", NOTE, "EXTRACT followed by more than one blank",                 \
        "The second blank becomes part of the file name, which is not found: the button shows the DEFAULT icon.")   \
    ROW(EXTRACT_ICON_INDEX, "extract-icon-index", NOTE, "Icon index after an EXTRACT file",                          \
        "The panel always takes a file's first icon and looks for a file of the whole name: the button shows the "  \
        "DEFAULT icon.")                                                                                             \
    ROW(EXTRACT_QUOTES, "extract-quotes", NOTE, "Quotes around an EXTRACT file",                                     \
        "Quotes stay part of the name, which is not found: the button shows the DEFAULT icon. Paths with blanks "   \
        "need none.")                                                                                                \
    ROW(EXTRACT_VARIABLE, "extract-variable", NOTE, "Environment variable in an EXTRACT file",                       \
        "The panel does not expand it: the button shows the DEFAULT icon. Write the full path.")                     \
    ROW(EXTRACT_FILE_MISSING, "extract-file-missing", NOTE, "EXTRACT file that does not exist",                      \
        "The button shows the DEFAULT icon. Correct the path, or put the file there.")                               \
    ROW(EXTRACT_FILE_DAMAGED, "extract-file-damaged", NOTE, "Damaged EXTRACT file",                                  \
        "The panel does not use a damaged icon file, program or library: the button shows the DEFAULT icon.")       \
    ROW(EXTRACT_FILE_NO_ICON, "extract-file-no-icon", NOTE, "EXTRACT file without icons",                            \
        "The button shows the DEFAULT icon. Name a file that holds an icon.")                                        \
    ROW(APPLICATION_NO_ICON, "application-no-icon", WARNING, "EXTRACT alone, and the application yields no icon",   \
        "The panel shows \"Failed to extract an icon\" in a box at every start. Name a built-in icon, or EXTRACT "   \
        "and an icon file.")                                                                                         \
    /* The application line (check_application_line.cpp) */                                                         \
    ROW(APPLICATION_64BIT, "application-64bit", NOTE, "Entry shown on 64-bit Windows only",                          \
        "32-bit Windows hides an entry marked 64BIT, and the entries after it move up one place.")                   \
    ROW(APPLICATION_SYSTEM32, "application-system32", WARNING, "64-bit program under System32",                      \
        "The 32-bit panel on 64-bit Windows is redirected from System32 to SysWOW64: write \\Sysnative\\ in place "   \
        "of \\System32\\.")                                                                                          \
    ROW(APPLICATION_WIDTH_DROPS_OPTIONS, "application-width-drops-options", WARNING,                                 \
        "Options lost to a width word",                                                                              \
        "With 32BIT or 64BIT on the line, everything after \".EXE\" is dropped. Put options on the parameters "      \
        "line.")                                                                                                     \
    ROW(APPLICATION_LINE_EMPTY, "application-line-empty", WARNING, "Empty application line",                         \
        "The button opens nothing. Write the program, document or address on the application line.")                 \
    ROW(APPLICATION_LINE_COMMENT, "application-line-comment", WARNING, "Application line that begins with ';'",     \
        "It is probably the next entry's comment line: the block has lost a line. Each entry is exactly five "       \
        "lines.")                                                                                                    \
    ROW(APPLICATION_IS_ICON_NAME, "application-is-icon-name", WARNING, "Icon name on the application line",          \
        "The block probably has an extra line before it. Each entry is exactly five lines.")                         \
    ROW(APPLICATION_WIDTH_MISPLACED, "application-width-misplaced", WARNING, "Width word that stays in the path",   \
        "32BIT and 64BIT count only after \".EXE\" and a blank; after another program they stay part of the path, "  \
        "which is not found.")                                                                                       \
    ROW(APPLICATION_OPTIONS, "application-options", WARNING, "Options on the application line",                      \
        "The shell looks for a file whose name holds the options, and the button starts nothing. Put options on "    \
        "the parameters line.")                                                                                      \
    ROW(APPLICATION_TRAILING_BLANK, "application-trailing-blank", NOTE, "Blank at the end of the application line",  \
        "The blank is passed to the shell as part of the name; Windows drops a blank that ends a file name, but "    \
        "delete it.")                                                                                                \
    ROW(APPLICATION_QUOTES, "application-quotes", WARNING, "Quotes on the application line",                          \
        "The panel passes the quotes to the shell. Whether the shell removes them is not documented: write the "     \
        "path without quotes (paths with blanks need none).")                                                        \
    ROW(APPLICATION_VARIABLE, "application-variable", WARNING, "Environment variable on the application line",       \
        "The panel does not expand it; the shell expands it only where it is asked to. Write the full path.")        \
    ROW(APPLICATION_URL_UPPER_CASED, "application-url-upper-cased", WARNING, "Web address upper-cased",               \
        "The reader upper-cases the application line, and the parts of a web address after its host name are "       \
        "case-sensitive. Use an address that works in capitals, or a shortcut file.")                                \
    ROW(APPLICATION_NOT_FOUND, "application-not-found", WARNING, "Program that cannot be found",                     \
        "Pressing the button shows \"The application could not be launched\". Correct the path, or install the "     \
        "program.")                                                                                                  \
    /* Files on a network share (check_network_paths.cpp) */                                                        \
    ROW(NETWORK_ICON_FILE, "network-icon-file", WARNING, "EXTRACT file on a network share",                          \
        "The panel reads it at every start: while the share is offline, the start waits at this button until "      \
        "Windows gives up. Copy the icon file to each PC.")                                                          \
    ROW(NETWORK_APPLICATION_ICON, "network-application-icon", WARNING,                                               \
        "Application on a network share whose icon is read at every start",                                         \
        "With EXTRACT alone the panel reads the application at every start: while the share is offline, the start "  \
        "waits, then a box must be answered. Name a built-in icon or a local icon file.")                            \
    ROW(NETWORK_APPLICATION, "network-application", NOTE, "Application on a network share",                          \
        "The panel reads it only when the button is pressed; while the share is offline the press waits, then "      \
        "shows \"The application could not be launched\".")                                                          \
    /* Parameters, captions and blocks (check_fields.cpp) */                                                         \
    ROW(PARAMETERS_MEANT_NONE, "parameters-meant-none", WARNING, "Parameters that mean none",                        \
        "They are passed to the program as written. Leave the line empty, or write NO PARAMETERS.")                  \
    ROW(PARAMETERS_MISPLACED, "parameters-misplaced", WARNING, "Parameters that look like a path or a caption",     \
        "A line is probably missing or extra in this block. Each entry is exactly five lines.")                      \
    ROW(CAPTION_EMPTY, "caption-empty", NOTE, "Empty caption", "The button has no caption.")                         \
    ROW(CAPTION_COMMENT, "caption-comment", WARNING, "Caption that begins with ';'",                                  \
        "It is probably the next entry's comment line: the block has lost a line. Each entry is exactly five "       \
        "lines.")                                                                                                    \
    ROW(CAPTION_AMPERSAND, "caption-ampersand", NOTE, "Single '&' in a caption",                                      \
        "A single '&' is not shown and underlines the character after it. Write && for one &.")                      \
    ROW(CAPTION_WORD_CUT, "caption-word-cut", NOTE, "Caption word wider than the caption",                            \
        "The word is cut at the caption's edge. Shorten it.")                                                        \
    ROW(CAPTION_TOO_LONG, "caption-too-long", NOTE, "Caption longer than two lines",                                  \
        "Only two lines fit under the button; the rest is not shown. Shorten the caption.")                          \
    ROW(TITLE_IN_BLOCK, "title-in-block", WARNING, "Title line read as a field of an entry block",                   \
        "A comment banner before the title swallows it into a button. Put the title line first.")                    \
    /* The title and the screen (check_screen.cpp) */                                                                \
    ROW(SCREEN_TOO_TALL, "screen-too-tall", WARNING, "Exit and About below the screen",                              \
        "The window opens in the top-left corner and is taller than the screen above its taskbar. Use fewer "        \
        "buttons, or check for the screen the panel runs on with --screen.")                                         \
    ROW(SCREEN_UNDER_TASKBAR, "screen-under-taskbar", NOTE, "Window bottom under the taskbar",                        \
        "Exit and About are on the screen, but the window's bottom edge is under the taskbar.")                      \
    ROW(SCREEN_TOO_WIDE, "screen-too-wide", WARNING, "Window wider than the screen",                                 \
        "The right part of the window falls off the screen. Use fewer buttons.")                                     \
    ROW(TITLE_TOO_WIDE, "title-too-wide", NOTE, "Window title too wide for its caption bar",                          \
        "The title is cut. Shorten the label; a label that holds Quillarn gets no suffix.")                          \
    /* The file as a whole (check_file.cpp, check_encoding.cpp) */                                                   \
    ROW(FIELD_CUT, "field-cut", WARNING, "Field cut at a tab or control byte",                                        \
        "The field ends at its first tab or control byte: the rest is lost. Delete the byte.")                       \
    ROW(ACCENTED_LETTERS, "accented-letters", WARNING, "Accented letters in fields",                                  \
        "The panel cuts every field at its first byte from 0x80 up, in every encoding. Write the words without "     \
        "accents.")                                                                                                  \
    ROW(ENCODING_UTF16, "encoding-utf16", ERROR, "File saved as Unicode (UTF-16)",                                    \
        "The panel reads 8-bit text only. Save the file as ANSI (in Notepad: Save As, Encoding ANSI).")               \
    ROW(LINE_FILLS_BUFFER, "line-fills-buffer", NOTE, "Line that fills a read exactly",                               \
        "Its line end is read as a line of its own: from there on the panel's line numbers are one higher than the " \
        "file's.")                                                                                                   \
    ROW(LINE_TOO_LONG, "line-too-long", WARNING, "Line longer than one read",                                         \
        "The rest is read as the next line, which shifts every line after it. Shorten the line.")                    \
    ROW(LAST_TITLE_WITHOUT_END, "last-title-without-line-end", NOTE, "Title on the last line without a line end",    \
        "The panel never reads it. End the file with Enter.")                                                        \
    ROW(LAST_HEADER_WITHOUT_END, "last-header-without-line-end", NOTE,                                               \
        "Entry header on the last line without a line end", "It opens no entry. End the file with Enter.")          \
    ROW(LAST_LINE_WITHOUT_END, "last-line-without-line-end", NOTE, "Last line without a line end",                   \
        "The panel never reads it. End the file with Enter.")                                                        \
    ROW(TITLE_AFTER_FULL_TABLE, "title-after-50th-entry", NOTE, "Title after the 50th entry",                         \
        "The panel stops reading after 50 entries. Put the title line first.")                                       \
    ROW(BLOCK_AFTER_FULL_TABLE, "block-after-50th-entry", WARNING, "Entry after the 50th entry",                      \
        "The panel holds 50 entries; this one never shows.")                                                         \
    ROW(CONTROL_Z, "control-z", WARNING, "Byte 0x1A (Ctrl+Z) before the end of the file",                             \
        "Nothing after it is read. Delete the byte.")                                                                \
    /* The panel's error and its cause (check_first_error.cpp) */                                                    \
    ROW(PANEL_ERROR, "panel-error", ERROR, "The panel reports an error",                                              \
        "The panel shows this error in a box at every start and shows only the buttons read before it. The other "   \
        "findings on the line say why.")                                                                             \
    ROW(REST_OF_LONG_LINE, "rest-of-long-line", ERROR, "Rest of a long line read as a line",                          \
        "The rest of a line longer than one read is read as a line of its own. Shorten the line.")                   \
    ROW(BYTE_ORDER_MARK, "byte-order-mark", ERROR, "UTF-8 byte-order mark before the first entry",                   \
        "The mark is read as part of the first line. Save the file as ANSI.")                                        \
    ROW(COMMENT_NOT_SEMICOLON, "comment-not-semicolon", ERROR, "Comment written with # or //",                        \
        "Comments begin with ';', and every comment opens an entry block.")                                          \
    ROW(LINE_ONLY_BLANKS, "line-only-blanks", ERROR, "Line of blanks",                                                \
        "A line of blanks or tabs is not an empty line. Delete the blanks.")                                         \
    ROW(TITLE_MALFORMED, "title-malformed", ERROR, "Title line not as the panel reads it",                            \
        "A title line is exactly WINLABEL in capitals, one blank and a text in double quotes.")                      \
    ROW(TITLE_FORMAT, "title-format", ERROR, "Title line with one double quote, or an empty label",                  \
        "Write WINLABEL, one blank and a label of 1 to 30 bytes in double quotes.")                                  \
    ROW(TITLE_TOO_LONG, "title-too-long", ERROR, "Title label longer than 30 bytes",                                 \
        "Shorten the label to at most 30 bytes.")                                                                    \
    ROW(BLOCK_LACKS_LINE, "block-lacks-line", ERROR, "Entry block with a line too few",                              \
        "It took the next comment line as its caption. Each entry is exactly five lines.")                           \
    ROW(BLOCK_EXTRA_LINE, "block-extra-line", ERROR, "Entry block with a line too many",                             \
        "A line follows the block's four field lines. Each entry is exactly five lines.")                            \
    ROW(BLOCK_WITHOUT_COMMENT, "block-without-comment-line", ERROR, "Entry block without its comment line",          \
        "Every entry block begins with a line that begins with ';'. Add one above the icon line.")                   \
    ROW(LINE_NOT_COMMENT, "line-not-comment", ERROR, "Line where a comment line belongs",                            \
        "Every entry block begins with a comment line. Each entry is exactly five lines.")                           \
    ROW(FILE_ENDS_IN_BLOCK, "file-ends-in-block", ERROR, "File ends inside an entry block",                          \
        "Complete the block's five lines, or delete its comment line.")                                              \
    ROW(ERROR_AFTER_FIRST, "error-after-first", ERROR, "Error after the first one",                                  \
        "The panel stops at its first error; once that is fixed, it stops here.")
// clang-format on

#define LANTERRA_FINDING_ENUM_ROW(name, id, severity, description, help) FINDING_##name,
// One enumerator per row, made of FINDING_ and the row's name, in row order. The first row gives
// FINDING_ICON_GROUP_NO_48 = 0, and FINDING_KIND_COUNT equals the number of rows. The row macro is
// undefined right after this line so that other expansions can reuse the name.
enum FindingKind { LANTERRA_FINDING_KINDS(LANTERRA_FINDING_ENUM_ROW) FINDING_KIND_COUNT };
#undef LANTERRA_FINDING_ENUM_ROW

// From the least to the worst, so that "at or above" is a comparison.
enum FindingSeverity { LEVEL_NOTE, LEVEL_WARNING, LEVEL_ERROR, LEVEL_COUNT };

// The stable identifier of kind ("icon-not-a-group").
const char *FindingId(FindingKind kind);

// Its severity, short description and help, from its row.
FindingSeverity FindingSeverityOf(FindingKind kind);
// The fourth field of the row, for example "Empty icon line" for FINDING_ICON_LINE_EMPTY.
const char *FindingDescription(FindingKind kind);
// The fifth field of the row, which is the longer advice shown beside the description.
const char *FindingHelp(FindingKind kind);

// "note", "warning" or "error"; the names SARIF gives its levels.
const char *SeverityName(FindingSeverity severity);

// The severity of that name; false when there is none.
bool SeverityNamed(const char *name, FindingSeverity *severity);

#endif
