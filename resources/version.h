// The program's version, in one place: read by the build (CMakeLists.txt),
// the version blocks, the About box, the package and the tests.
#ifndef LANTERRA_VERSION_H
#define LANTERRA_VERSION_H

#define VERSION_MAJOR        1
#define VERSION_MINOR        3
#define VERSION_BUILD        1000
#define VERSION_REVISION     0

// The texts follow from the numbers above.
#define VERSION_TEXT_OF(n)   #n
#define VERSION_TEXT(n)      VERSION_TEXT_OF(n)
#define VERSION_FILE_TEXT    VERSION_TEXT(VERSION_MAJOR) ", " VERSION_TEXT(VERSION_MINOR) ", " \
                             VERSION_TEXT(VERSION_BUILD) ", " VERSION_TEXT(VERSION_REVISION)
#define VERSION_DOTTED_TEXT  VERSION_TEXT(VERSION_MAJOR) "." VERSION_TEXT(VERSION_MINOR) "." VERSION_TEXT(VERSION_BUILD)
#define PRODUCT_NAME_TEXT    "Lanterra"
#define VERSION_SHORT_TEXT   "V" VERSION_TEXT(VERSION_MAJOR) "." VERSION_TEXT(VERSION_MINOR)
#define VERSION_BUILD_TEXT   VERSION_TEXT(VERSION_BUILD)

// Texts of the version block
#define VERSION_INTERNAL_TEXT  "korvane"
#define VERSION_COMPANY_TEXT   "Quillarn (TM)"
#define VERSION_PRODUCT_TEXT   "Quillarn Lanterra"
#define VERSION_COMMENTS_TEXT  "Lanterra, the launcher panel from Quillarn. See www.quillarn.example for updates"
// The maker's notice, as in LICENSE; the About box shows it as it stands.
#define COPYRIGHT_NOTICE_TEXT  "Copyright (c) 2026 Quillarn"
#define VERSION_COPYRIGHT_TEXT COPYRIGHT_NOTICE_TEXT ". Licensed under MIT."

#endif
