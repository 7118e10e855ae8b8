// The panel's folder, from the command line, beside this program, or from
// Windows Installer: MsiEnumRelatedProducts lists the installed products of
// the Lanterra MSI's UpgradeCode (a major upgrade leaves one), and
// MsiGetProductInfo gives each one's InstallLocation, which the package
// records from ARPINSTALLLOCATION (set to INSTALLDIR while it installs).
#include "panel_folder.h"

#include <windows.h>
#include <msi.h>
#include <string.h>

#include "text.h"

// LANTERRA_UPGRADE_CODE comes from release/lanterra.wxs (CMakeLists.txt).
static const char UPGRADE_CODE[] = LANTERRA_UPGRADE_CODE;
static const char PANEL_NAME[] = "\\korvane.exe";
enum { PRODUCT_CODE_SIZE = 39 };

// Copies path into folder without trailing backslashes; true when korvane.exe is in it.
static bool HoldsPanel(const char *path, char *folder, size_t size)
{
    if (!CopyText(folder, size, path))
        return false;
    size_t length = strlen(folder);
    while (length > 3 && folder[length - 1] == '\\')
        folder[--length] = '\0';
    char panel[MAX_PATH];
    if (!CopyText(panel, folder) || !AppendText(panel, PANEL_NAME))
        return false;
    DWORD attributes = GetFileAttributesA(panel);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

static bool OwnFolder(char *folder, size_t size)
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    char *slash = length > 0 && length < sizeof path ? strrchr(path, '\\') : nullptr;
    if (!slash)
        return false;
    *slash = '\0';
    return HoldsPanel(path, folder, size);
}

static bool InstalledFolder(char *folder, size_t size)
{
    char product[PRODUCT_CODE_SIZE];
    for (DWORD index = 0; MsiEnumRelatedProductsA(UPGRADE_CODE, 0, index, product) == ERROR_SUCCESS; index++) {
        char location[MAX_PATH];
        DWORD length = sizeof location;
        if (MsiGetProductInfoA(product, INSTALLPROPERTY_INSTALLLOCATION, location, &length) == ERROR_SUCCESS &&
            location[0] && HoldsPanel(location, folder, size))
            return true;
    }
    return false;
}

FolderSource FindPanelFolder(const char *given, char *folder, size_t size)
{
    if (size)
        folder[0] = '\0';
    if (given)
        return HoldsPanel(given, folder, size) ? FOLDER_GIVEN : FOLDER_NOT_FOUND;
    if (OwnFolder(folder, size))
        return FOLDER_OWN;
    if (InstalledFolder(folder, size))
        return FOLDER_INSTALLED;
    if (size)
        folder[0] = '\0';
    return FOLDER_NOT_FOUND;
}
