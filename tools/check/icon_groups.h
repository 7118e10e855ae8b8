// The icon groups built into korvane.exe, as resources/lanterra.rc names them
// (the build writes the list), and the names a configuration may have meant.
#ifndef LANTERRA_CHECK_ICON_GROUPS_H
#define LANTERRA_CHECK_ICON_GROUPS_H

struct IconGroup {
    const char *name;   // upper case, as the reader upper-cases the icon line
    bool has48;         // the group holds a 48 x 48 image
};

// The group of exactly that name, or null.
const IconGroup *FindIconGroup(const char *name);

// The group within two edits (insertions, deletions, changes) of name, the
// nearest and among equals the first in the list; null for names shorter
// than 3 bytes and when none is that near.
const IconGroup *NearestIconGroup(const char *name);

#endif
