// With no configuration file to read, what stands where it was looked for,
// and the names beside it that come close to lanterra.cfg: the panel says
// "No config file" for all of them.
#include <string.h>

#include "check_parts.h"
#include "check_system.h"
#include "reader.h"
#include "text.h"

static ConfigFileState ConfigFileStateOf(const char *path, bool pathWhole)
{
    if (!pathWhole)
        return CONFIG_PATH_TOO_LONG;
    switch (ProbePath(path)) {
    case PATH_MISSING: return CONFIG_MISSING;
    case PATH_FOLDER: return CONFIG_FOLDER;
    case PATH_PRESENT: break;
    }
    return CONFIG_UNREADABLE;
}

// A file whose name is close to lanterra.cfg: lanterra.cfg.txt, lanterra.txt,
// Lanterra .cfg, panel.cfg.
static void NoteNearMiss(const char *name, void *)
{
    bool close = StartsWithNoCase(name, "lanterra") || EndsWithNoCase(name, ".cfg") ||
                 EndsWithNoCase(name, ".cfg.txt");
    if (close && !EqualNoCase(name, CONFIG_FILE_NAME) && checkResult.nearMissCount < NEAR_MISS_MAX)
        CopyText(checkResult.nearMisses[checkResult.nearMissCount++], name);
}

void ExplainMissingFile(const char *folder, bool pathWhole)
{
    checkResult.configFileState = ConfigFileStateOf(configPath, pathWhole);
    ListFolderFiles(folder, NoteNearMiss, nullptr);
}
