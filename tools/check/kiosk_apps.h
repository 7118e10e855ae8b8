// The programs that a multi-app kiosk (Assigned Access) must allow for the
// panel's buttons: what actually runs when the 32-bit panel asks the shell to
// open an entry's application on the kind of Windows checked. A program runs
// itself; a batch file runs in cmd.exe; a document or a link runs the program
// registered for its type; a folder opens in File Explorer. On 64-bit Windows
// the panel's System32 (and regedit.exe) is SysWOW64, and Sysnative is the
// real System32.
#ifndef LANTERRA_CHECK_KIOSK_APPS_H
#define LANTERRA_CHECK_KIOSK_APPS_H

#include <stddef.h>

enum { KIOSK_PATH_SIZE = 800, KIOSK_TYPE_SIZE = 40 };

enum KioskVerdict {
    // Resolved: path is the program that runs.
    KIOSK_PROGRAM,
    KIOSK_BATCH,            // cmd.exe, which runs the batch file
    KIOSK_DOCUMENT,         // the program registered on this system for documents of type
    KIOSK_LINK,             // the program registered on this system for links of scheme type
    KIOSK_FOLDER,           // File Explorer
    // Not resolved: nothing to list.
    KIOSK_BARE_NAME,        // a bare name, which this system cannot look up (off Windows)
    KIOSK_NOT_FOUND,        // a bare name that the shell does not find on this system
    KIOSK_NO_OPENER,        // a document or link whose program this system cannot tell or has none for
    KIOSK_NO_SYSNATIVE      // Sysnative, which 32-bit Windows does not have
};

struct KioskProgram {
    KioskVerdict verdict;
    char path[KIOSK_PATH_SIZE];     // the program that runs, when resolved
    char twin[KIOSK_PATH_SIZE];     // where the panel's System32 is SysWOW64: the path as written, the
                                    // 64-bit program that some of these hand over to; empty otherwise
    char type[KIOSK_TYPE_SIZE];     // a document's extension (".TXT") or a link's scheme ("HTTPS")
    bool askedSystem;               // KIOSK_NO_OPENER: this system was asked, and has no program for type
};

// The installed panel, where the MSI puts it: %ProgramFiles(x86)%\FOLDER\korvane.exe
// on 64-bit Windows (wow64), %ProgramFiles%\FOLDER\korvane.exe on 32-bit Windows.
void InstalledPanelPath(bool wow64, char *path, size_t size);

// What runs for an entry's appPath (as the reader holds it, a path the shell
// can take as written). Relative paths are taken from the folder of
// panelPath, the installed korvane.exe; a bare name is looked for beside the
// checked configuration (configFolder), then as the shell searches for it.
void ResolveKioskProgram(const char *appPath, const char *panelPath, const char *configFolder, bool wow64,
                         KioskProgram *program);

#endif
