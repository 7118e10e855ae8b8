// What the files a configuration names hold, as the panel and the shell would
// find them: the source of a button's icon, and the program a button starts.
// Files are found through lanterra-check's questions to the system
// (check_system.h); where they cannot be reached, the answers say so (and the
// path is noted as not examined).
#ifndef LANTERRA_CHECK_FILE_LOOKUP_H
#define LANTERRA_CHECK_FILE_LOOKUP_H

#include "icon_source.h"

enum { LOOKUP_PATH_SIZE = 800 };

enum IconLook { ICONS_UNKNOWN, ICONS_MISSING, ICONS_NONE, ICONS_FOUND };

struct IconFacts {
    IconLook look;
    IconSourceCheck source;     // the panel's check of the file (icon_source.h); ICONS_NONE when it fails
};

// The icons of the file at path (an EXTRACT file or an application), a
// relative path taken from folder, where the panel runs when it is started
// from its own folder. The file is read by the panel's own check of icon
// sources, as the panel reads it before it hands the file to the shell: a
// file it refuses holds no icon the panel can use, and of a program or an
// icon file it tells whether the file holds an icon. Only of a file it passes
// without reading it as icons (a document, a cursor) is the shell asked, on
// Windows; off Windows such a file holds no icon. A bare name that is not
// beside the configuration is found as the shell searches for it on Windows,
// and not examined elsewhere, nor are absolute paths.
IconFacts InspectIconSource(const char *folder, const char *path);

enum AppLook { APP_NOT_EXAMINED, APP_FOUND, APP_MISSING };

// Whether the shell finds the program at path: an absolute path as it stands,
// a path with a folder part from folder, a bare name in folder or as the
// shell searches for it. An empty path or a web address is not examined.
AppLook LookUpApplication(const char *folder, const char *path);

#endif
