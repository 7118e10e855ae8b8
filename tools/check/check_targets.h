// The files and folders a command line names: wildcards expanded where no
// shell has expanded them (Windows), and each one checked as what it is: a
// folder's lanterra.cfg, or a configuration file of any name.
#ifndef LANTERRA_CHECK_CHECK_TARGETS_H
#define LANTERRA_CHECK_CHECK_TARGETS_H

#include <stddef.h>

#include "check.h"

enum { MAX_EXPANDED = 512 };

// The names given (count of them) with every wildcard pattern replaced by the
// files and folders it matches, in the order of their names; into names (at
// most max). On systems whose shell expands wildcards, the names as given.
// Returns how many; -1 with problem set (problemSize bytes) when a pattern
// matches nothing or there are more than max.
int ExpandTargets(const char *const *given, int count, const char **names, int max, char *problem,
                  size_t problemSize);

// Checks what target names, as the panel would read it: a folder's
// lanterra.cfg; a file named lanterra.cfg (in any case) as its folder's; any
// other file as the lanterra.cfg of the folder that holds it. A name that is
// not there is taken as a file when its last part has an extension, else as
// a folder. Returns the reader's result.
int CheckTarget(const char *target, const CheckOptions *options);

#endif
