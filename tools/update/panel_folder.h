// Where lanterra-update finds the panel's folder, the one that holds
// korvane.exe and the lanterra.cfg it reads.
#ifndef LANTERRA_UPDATE_PANEL_FOLDER_H
#define LANTERRA_UPDATE_PANEL_FOLDER_H

#include <stddef.h>

enum FolderSource {
    FOLDER_NOT_FOUND,   // none of the places below holds korvane.exe
    FOLDER_GIVEN,       // the folder given on the command line
    FOLDER_OWN,         // lanterra-update's own folder: it lies beside korvane.exe
    FOLDER_INSTALLED    // the install location Windows Installer records for the Lanterra MSI
};

// Fills folder (size bytes, no trailing backslash) with the panel's folder.
// A folder given (not null) is the only place looked at. Otherwise: this
// program's own folder when korvane.exe is in it, else the install location
// of an installed product with the Lanterra MSI's UpgradeCode, when
// korvane.exe is there. With FOLDER_NOT_FOUND folder holds the folder given,
// or is empty when none was given.
FolderSource FindPanelFolder(const char *given, char *folder, size_t size);

#endif
