// The number of icon groups in a program or library (a PE file): the
// checker's stand-in, off Windows, for asking the shell.
#ifndef LANTERRA_CHECK_PE_ICON_GROUPS_H
#define LANTERRA_CHECK_PE_ICON_GROUPS_H

#include <stdio.h>

// Number of icon groups in a PE file's resources, or -1 when that cannot be told.
int CountPeIconGroups(FILE *file);

#endif
