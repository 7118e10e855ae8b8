// The fuzz targets' own statement of a file the shell's icon reader can be
// given, written apart from the checks it judges: the whole file is in
// memory, every structure the reader would take is looked at in place, and
// every rule is said once, plainly. The checks must pass exactly the files
// this calls sound.
#ifndef LANTERRA_SOUND_ICONS_H
#define LANTERRA_SOUND_ICONS_H

#include <stddef.h>
#include <stdint.h>

// True when the shell would read the file as an icon or cursor directory:
// as a .ICO name always; under any other name when it does not begin with
// "MZ" and its type word is 1 or 2.
bool ReadAsIconDirectory(const uint8_t *data, size_t size, bool namedIcon);

// An icon or cursor file that the shell may read: a .ICO name's header says
// icon; at least one image; the directory and every image inside the file,
// every image sound.
bool IconFileSound(const uint8_t *data, size_t size, bool namedIcon);

// A file beginning with "MZ" that the shell may read icons from: no Windows
// program at all, or every structure it would read for its first icon group
// inside the file and sound.
bool ProgramSound(const uint8_t *data, size_t size);

#endif
