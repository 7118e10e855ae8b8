#include "file_lookup.h"

#include "check_system.h"
#include "findings.h"
#include "line_shape.h"
#include "text.h"

static bool Exists(FileLook look)
{
    return look == LOOK_FILE || look == LOOK_FOLDER;
}

IconFacts InspectIconSource(const char *folder, const char *path)
{
    IconFacts facts = {ICONS_UNKNOWN, {}};
    char found[LOOKUP_PATH_SIZE];
    FileLook look = LookForFile(IsAbsoluteWindowsPath(path) ? nullptr : folder, path, found, sizeof found);
    if (look == LOOK_NOT_EXAMINED) {
        if (path[0])
            NoteNotExamined(path);
        return facts;
    }
    if (look == LOOK_MISSING && !HasFolderPart(path)) {
        // A bare name that is not beside the configuration: where the shell's
        // search finds it, never in the checker's own working folder; off
        // Windows that search cannot be made. A name known only under App
        // Paths is a program the shell starts, not a file its icon reader
        // finds.
        char searched[LOOKUP_PATH_SIZE];
        look = FindOnSearchPath(path, searched, sizeof searched);
        if (look == LOOK_NOT_EXAMINED || (look == LOOK_FILE && !searched[0]))
            return facts;
        if (look == LOOK_MISSING) {
            facts.look = ICONS_MISSING;
            return facts;
        }
        CopyText(found, searched);
    }
    const char *full = found;
    if (look == LOOK_FOLDER) {
        facts.look = ICONS_NONE;
        return facts;
    }
    facts.source = CheckIconSource(full);
    if (!facts.source.opened && !Exists(look)) {
        facts.look = ICONS_MISSING;
        return facts;
    }
    if (!IconSourcePasses(&facts.source)) {
        facts.look = ICONS_NONE;
        return facts;
    }
    switch (IconSourceContentOf(&facts.source)) {
    case ICON_SOURCE_ICON:
        facts.look = ICONS_FOUND;
        break;
    case ICON_SOURCE_NO_ICON:
        facts.look = ICONS_NONE;
        break;
    case ICON_SOURCE_NOT_READ:
        // The check passes the file; the shell alone knows whether it makes
        // an icon of it (none off Windows, where it cannot be asked).
        facts.look = CountShellIcons(full) > 0 ? ICONS_FOUND : ICONS_NONE;
        break;
    }
    return facts;
}

AppLook LookUpApplication(const char *folder, const char *path)
{
    if (!path[0] || IsUrl(path))
        return APP_NOT_EXAMINED;
    char found[LOOKUP_PATH_SIZE];
    bool absolute = IsAbsoluteWindowsPath(path);
    FileLook look = LookForFile(absolute ? nullptr : folder, path, found, sizeof found);
    if (look == LOOK_MISSING && !absolute && !HasFolderPart(path))
        look = FindOnSearchPath(path, found, sizeof found);
    if (look == LOOK_NOT_EXAMINED) {
        NoteNotExamined(path);
        return APP_NOT_EXAMINED;
    }
    return Exists(look) ? APP_FOUND : APP_MISSING;
}
