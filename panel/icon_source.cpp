/*
 * Decides whether a file named by the configuration may be handed to the shell. CheckIconSource
 * opens the file through the platform and passes it to CheckIconSourceBytes, which sorts it into a
 * program or an icon file and runs the matching check. The other functions only read the
 * IconSourceCheck that results: pass or fail, a fault text, or what the shell would find.
 */
#include "icon_source.h"

#include "platform.h"

IconSourceCheck CheckIconSourceBytes(IconFileRead read, void *source, uint64_t fileSize, bool namedIcon)
{
    IconSourceCheck check = {};
    check.opened = true;
    unsigned char start[2] = {0, 0};
    // The read happens only when the file is at least two bytes long and is not named .ICO, so a
    // .ICO file that begins with "MZ" still gets the icon-file check.
    check.program = !namedIcon && fileSize >= sizeof start && read(source, 0, start, sizeof start) &&
                    start[0] == 'M' && start[1] == 'Z';
    if (check.program)
        check.programIcons = CheckProgramIcons(read, source, fileSize);
    else
        check.iconFile = CheckIconBytes(read, source, fileSize, namedIcon);
    return check;
}

IconSourceCheck CheckIconSource(const char *path)
{
    bool namedIcon = HasIconFileName(path);
    uint64_t size = 0;
    FILE *file = OpenIconFile(path, &size);
    if (!file) {
        IconSourceCheck check = {};
        // opened stays false here, so IconSourceContentOf reports ICON_SOURCE_NO_ICON for a file
        // that passes only because it could not be opened.
        check.iconFile.verdict = namedIcon ? ICON_FILE_UNREADABLE : ICON_FILE_PASS;
        return check;
    }
    IconSourceCheck check = CheckIconSourceBytes(ReadOpenedFile, file, size, namedIcon);
    fclose(file);
    return check;
}

IconFileCheck CheckIconFile(const char *path) { return CheckIconSource(path).iconFile; }

bool IconSourcePasses(const IconSourceCheck *check)
{
    return check->program ? check->programIcons.verdict == PROGRAM_ICONS_PASS
                          : check->iconFile.verdict == ICON_FILE_PASS;
}

bool IconSourceUsable(const char *path)
{
    IconSourceCheck check = CheckIconSource(path);
    return IconSourcePasses(&check);
}

void DescribeIconSourceFault(const IconSourceCheck *check, char *text, size_t size)
{
    if (check->program)
        DescribeProgramIconFault(&check->programIcons, text, size);
    else
        DescribeIconFileFault(&check->iconFile, text, size);
}

IconSourceContent IconSourceContentOf(const IconSourceCheck *check)
{
    if (!check->opened)
        return ICON_SOURCE_NO_ICON;
    if (check->program)
        return check->programIcons.iconGroup ? ICON_SOURCE_ICON : ICON_SOURCE_NO_ICON;
    // An icon file counts as holding an icon only when its header was read as an icon directory
    // listing at least one image; otherwise the result is left to the shell.
    return check->iconFile.iconHeader && check->iconFile.count > 0 ? ICON_SOURCE_ICON : ICON_SOURCE_NOT_READ;
}
