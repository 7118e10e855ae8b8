// What the files a configuration names hold, as the panel and the shell would
// find them: the source of a button's icon, and the program a button starts.
// The answers come from the system through the platform seam (config/platform.h);
// where it cannot be asked, they say so (and the path is noted as not examined).
#ifndef LANTERRA_CHECK_FILE_LOOKUP_H
#define LANTERRA_CHECK_FILE_LOOKUP_H

#include "icon_file.h"

enum { LOOKUP_PATH_SIZE = 800 };

enum IconLook { ICONS_UNKNOWN, ICONS_MISSING, ICONS_NONE, ICONS_FOUND };

struct IconFacts {
    IconLook look;
    IconFileCheck iconFile;     // the panel's icon-file check of the file (icon_file.h)
};

// The icons of the file at path (an EXTRACT file or an application), a
// relative path taken from folder, where the panel runs when it is started
// from its own folder. On Windows the shell itself is asked, as the panel
// asks it, but never about a file that fails the panel's icon-file check.
// Elsewhere the file's bytes are read: an icon file's directory, a program's
// icon groups; absolute paths and bare names are not examined.
IconFacts InspectIconSource(const char *folder, const char *path);

enum AppLook { APP_NOT_EXAMINED, APP_FOUND, APP_MISSING };

// Whether the shell finds the program at path: an absolute path as it stands,
// a path with a folder part from folder, a bare name in folder or as the
// shell searches for it. An empty path or a web address is not examined.
AppLook LookUpApplication(const char *folder, const char *path);

#endif
