/*
 * Looks names up in the compiled-in icon group table, either exactly or, for suggestions, by edit
 * distance.
 */
#include "icon_groups.h"

#include <string.h>

// Generated from resources/lanterra.rc when the build is configured.
static const IconGroup ICON_GROUPS[] = {
#include "icon_groups.inc"
};

const IconGroup *FindIconGroup(const char *name)
{
    for (const IconGroup &group : ICON_GROUPS) {
        if (strcmp(group.name, name) == 0)
            return &group;
    }
    return nullptr;
}

// Edits (insertions, deletions, changes) between two short names.
static int EditDistance(const char *a, const char *b)
{
    enum { LONGEST = 40 };
    size_t la = strlen(a), lb = strlen(b);
    // Names of 40 bytes or more get distance 40, past any limit NearestIconGroup accepts, which
    // keeps row within its fixed size.
    if (la >= LONGEST || lb >= LONGEST)
        return LONGEST;
    int row[LONGEST + 1];
    for (size_t j = 0; j <= lb; j++)
        row[j] = static_cast<int>(j);
    for (size_t i = 1; i <= la; i++) {
        // One reused row: diagonal holds the previous row's value at j - 1 before it is
        // overwritten; ICN against ICON gives 1.
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (size_t j = 1; j <= lb; j++) {
            int above = row[j];
            int best = diagonal + (a[i - 1] != b[j - 1]);
            if (above + 1 < best)
                best = above + 1;
            if (row[j - 1] + 1 < best)
                best = row[j - 1] + 1;
            row[j] = best;
            diagonal = above;
        }
    }
    return row[lb];
}

const IconGroup *NearestIconGroup(const char *name)
{
    const IconGroup *nearest = nullptr;
    // Only distances of 2 or less can win, and strict < keeps the first of equal groups.
    int best = 3;
    if (strlen(name) < 3)
        return nullptr;
    for (const IconGroup &group : ICON_GROUPS) {
        int distance = EditDistance(name, group.name);
        if (distance < best) {
            best = distance;
            nearest = &group;
        }
    }
    return nearest;
}
