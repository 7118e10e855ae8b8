#include "file_lookup.h"

#include "findings.h"
#include "line_shape.h"
#include "pe_icon_groups.h"
#include "platform.h"

static bool Exists(FileLook look)
{
    return look == LOOK_FILE || look == LOOK_FOLDER;
}

// With a shell to ask: its own count of the file's icons, as the panel asks
// it. A bare name that is not beside the configuration goes to the shell as
// it is, which searches for it as it would for the panel.
static IconFacts AskShell(const char *path, FileLook look, const char *found)
{
    IconFacts facts = {ICONS_UNKNOWN, {}};
    bool asWritten = !Exists(look) && !HasFolderPart(path);
    const char *full = asWritten ? path : found;
    if (asWritten) {
        char standing[LOOKUP_PATH_SIZE];
        look = LookForFile(nullptr, path, standing, sizeof standing);
    }
    // The panel hands the shell no damaged icon file, and neither does the
    // checker: the shell's reader would read past the file's end.
    facts.iconFile = CheckIconFile(full);
    int count = facts.iconFile.verdict == ICON_FILE_PASS ? CountShellIcons(full) : 0;
    if (count > 0)
        facts.look = ICONS_FOUND;
    else if (Exists(look))
        facts.look = ICONS_NONE;
    else if (HasFolderPart(path))
        facts.look = ICONS_MISSING;
    return facts;   // otherwise a bare name: the shell may find it on its search path
}

// Without a shell: the file's bytes, read as the shell would read them.
static IconFacts ReadIcons(const char *path, FileLook look, const char *found)
{
    IconFacts facts = {ICONS_UNKNOWN, {}};
    if (look == LOOK_MISSING) {
        if (HasFolderPart(path))
            facts.look = ICONS_MISSING;
        return facts;
    }
    if (look == LOOK_FOLDER) {
        facts.look = ICONS_NONE;
        return facts;
    }
    uint64_t size = 0;
    FILE *file = OpenIconFile(found, &size);
    if (!file) {
        facts.iconFile = CheckIconFile(found);
    } else {
        facts.iconFile = CheckIconBytes(ReadOpenedFile, file, size, HasIconFileName(found));
        const IconFileCheck &bytes = facts.iconFile;
        facts.look = ICONS_NONE;
        if (bytes.fileSize >= 6 && bytes.iconHeader) {
            facts.look = bytes.count ? ICONS_FOUND : ICONS_NONE;
        } else if (bytes.fileSize >= 6 && bytes.executable) {
            int groups = CountPeIconGroups(file);
            facts.look = groups < 0 ? ICONS_UNKNOWN : groups ? ICONS_FOUND : ICONS_NONE;
        }
        fclose(file);
    }
    if (facts.iconFile.verdict != ICON_FILE_PASS)
        facts.look = ICONS_NONE;
    return facts;
}

IconFacts InspectIconSource(const char *folder, const char *path)
{
    char found[LOOKUP_PATH_SIZE];
    FileLook look = LookForFile(IsAbsoluteWindowsPath(path) ? nullptr : folder, path, found, sizeof found);
    if (look == LOOK_NOT_EXAMINED) {
        if (path[0])
            NoteNotExamined(path);
        IconFacts facts = {ICONS_UNKNOWN, {}};
        return facts;
    }
    return CanAskShell() ? AskShell(path, look, found) : ReadIcons(path, look, found);
}

AppLook LookUpApplication(const char *folder, const char *path)
{
    if (!path[0] || IsUrl(path))
        return APP_NOT_EXAMINED;
    char found[LOOKUP_PATH_SIZE];
    bool absolute = IsAbsoluteWindowsPath(path);
    FileLook look = LookForFile(absolute ? nullptr : folder, path, found, sizeof found);
    if (look == LOOK_MISSING && !absolute && !HasFolderPart(path))
        look = FindOnSearchPath(path);
    if (look == LOOK_NOT_EXAMINED) {
        NoteNotExamined(path);
        return APP_NOT_EXAMINED;
    }
    return Exists(look) ? APP_FOUND : APP_MISSING;
}
