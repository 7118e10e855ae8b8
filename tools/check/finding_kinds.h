// Every kind of finding that lanterra-check raises, declared once: one row per
// kind, with its name in the code and its stable identifier (lower case; a
// published identifier never changes). Each kind is raised from one place.
#ifndef LANTERRA_CHECK_FINDING_KINDS_H
#define LANTERRA_CHECK_FINDING_KINDS_H

#define LANTERRA_FINDING_KINDS(ROW)                                         \
    /* The icon line (check_icon_line.cpp) */                               \
    ROW(ICON_GROUP_NO_48, "icon-group-no-48")                               \
    ROW(ICON_LINE_EMPTY, "icon-line-empty")                                 \
    ROW(ICON_LINE_COMMENT, "icon-line-comment")                             \
    ROW(ICON_EXTRACT_WITHOUT_FILE, "icon-extract-without-file")             \
    ROW(ICON_IS_ICON_FILE, "icon-is-icon-file")                             \
    ROW(ICON_IS_PATH, "icon-is-path")                                       \
    ROW(ICON_NEAR_GROUP, "icon-near-group")                                 \
    ROW(ICON_NOT_A_GROUP, "icon-not-a-group")                               \
    ROW(EXTRACT_EXTRA_BLANK, "extract-extra-blank")                         \
    ROW(EXTRACT_ICON_INDEX, "extract-icon-index")                           \
    ROW(EXTRACT_QUOTES, "extract-quotes")                                   \
    ROW(EXTRACT_VARIABLE, "extract-variable")                               \
    ROW(EXTRACT_FILE_MISSING, "extract-file-missing")                       \
    ROW(EXTRACT_FILE_DAMAGED, "extract-file-damaged")                       \
    ROW(EXTRACT_FILE_NO_ICON, "extract-file-no-icon")                       \
    ROW(APPLICATION_NO_ICON, "application-no-icon")                         \
    /* The application line (check_application_line.cpp) */                 \
    ROW(APPLICATION_64BIT, "application-64bit")                             \
    ROW(APPLICATION_SYSTEM32, "application-system32")                       \
    ROW(APPLICATION_WIDTH_DROPS_OPTIONS, "application-width-drops-options") \
    ROW(APPLICATION_LINE_EMPTY, "application-line-empty")                   \
    ROW(APPLICATION_LINE_COMMENT, "application-line-comment")               \
    ROW(APPLICATION_IS_ICON_NAME, "application-is-icon-name")               \
    ROW(APPLICATION_WIDTH_MISPLACED, "application-width-misplaced")         \
    ROW(APPLICATION_OPTIONS, "application-options")                         \
    ROW(APPLICATION_TRAILING_BLANK, "application-trailing-blank")           \
    ROW(APPLICATION_QUOTES, "application-quotes")                           \
    ROW(APPLICATION_VARIABLE, "application-variable")                       \
    ROW(APPLICATION_URL_UPPER_CASED, "application-url-upper-cased")         \
    ROW(APPLICATION_NOT_FOUND, "application-not-found")                     \
    /* Files on a network share (check_network_paths.cpp) */                \
    /* cosmetic: the button works; an offline share holds the start */      \
    ROW(NETWORK_ICON_FILE, "network-icon-file")                             \
    /* a button that cannot do its job: an offline share holds the start */ \
    /* and a box must be answered before the panel appears */               \
    ROW(NETWORK_APPLICATION_ICON, "network-application-icon")               \
    /* cosmetic: read only when pressed */                                  \
    ROW(NETWORK_APPLICATION, "network-application")                         \
    /* Parameters, captions and blocks (check_fields.cpp) */                \
    ROW(PARAMETERS_MEANT_NONE, "parameters-meant-none")                     \
    ROW(PARAMETERS_MISPLACED, "parameters-misplaced")                       \
    ROW(CAPTION_EMPTY, "caption-empty")                                     \
    ROW(CAPTION_COMMENT, "caption-comment")                                 \
    ROW(CAPTION_AMPERSAND, "caption-ampersand")                             \
    ROW(CAPTION_WORD_CUT, "caption-word-cut")                               \
    ROW(CAPTION_TOO_LONG, "caption-too-long")                               \
    ROW(TITLE_IN_BLOCK, "title-in-block")                                   \
    /* The title and the screen (check_screen.cpp) */                       \
    ROW(SCREEN_TOO_TALL, "screen-too-tall")                                 \
    ROW(SCREEN_TOO_WIDE, "screen-too-wide")                                 \
    ROW(TITLE_TOO_WIDE, "title-too-wide")                                   \
    /* The file as a whole (check_file.cpp) */                              \
    ROW(FIELD_CUT, "field-cut")                                             \
    ROW(LINE_FILLS_BUFFER, "line-fills-buffer")                             \
    ROW(LINE_TOO_LONG, "line-too-long")                                     \
    ROW(LAST_TITLE_WITHOUT_END, "last-title-without-line-end")              \
    ROW(LAST_HEADER_WITHOUT_END, "last-header-without-line-end")            \
    ROW(LAST_LINE_WITHOUT_END, "last-line-without-line-end")                \
    ROW(TITLE_AFTER_FULL_TABLE, "title-after-50th-entry")                   \
    ROW(BLOCK_AFTER_FULL_TABLE, "block-after-50th-entry")                   \
    ROW(CONTROL_Z, "control-z")                                             \
    /* The first error's cause (check_first_error.cpp) */                   \
    ROW(REST_OF_LONG_LINE, "rest-of-long-line")                             \
    ROW(BYTE_ORDER_MARK, "byte-order-mark")                                 \
    ROW(COMMENT_NOT_SEMICOLON, "comment-not-semicolon")                     \
    ROW(LINE_ONLY_BLANKS, "line-only-blanks")                               \
    ROW(TITLE_MALFORMED, "title-malformed")                                 \
    ROW(BLOCK_LACKS_LINE, "block-lacks-line")                               \
    ROW(BLOCK_EXTRA_LINE, "block-extra-line")                               \
    ROW(LINE_NOT_COMMENT, "line-not-comment")                               \
    ROW(FILE_ENDS_IN_BLOCK, "file-ends-in-block")                           \
    ROW(ERROR_AFTER_FIRST, "error-after-first")

#define LANTERRA_FINDING_ENUM_ROW(name, id) FINDING_##name,
enum FindingKind { LANTERRA_FINDING_KINDS(LANTERRA_FINDING_ENUM_ROW) FINDING_KIND_COUNT };
#undef LANTERRA_FINDING_ENUM_ROW

// The stable identifier of kind ("icon-not-a-group").
const char *FindingId(FindingKind kind);

#endif
