#include "kiosk_apps.h"

#include <string.h>

#include "installed_panel.inc"     // LANTERRA_INSTALLED_PANEL, from release/lanterra.wxs
#include "line_shape.h"
#include "check_system.h"
#include "text.h"

// The folders of System32 that the file system redirector leaves alone.
static const char *const NOT_REDIRECTED[] = {"CATROOT", "CATROOT2", "DRIVERSTORE", "DRIVERS\\ETC", "LOGFILES",
                                             "SPOOL"};

void InstalledPanelPath(bool wow64, char *path, size_t size)
{
    CopyText(path, size, wow64 ? "%ProgramFiles(x86)%\\" : "%ProgramFiles%\\");
    AppendText(path, size, LANTERRA_INSTALLED_PANEL);
}

// The rest of path after the Windows folder it begins with (a drive's
// \WINDOWS, %WINDIR% or %SYSTEMROOT%), from the separator on; null for none.
static const char *AfterWindowsFolder(const char *path)
{
    const char *rest = nullptr;
    static const char *const VARIABLES[] = {"%WINDIR%", "%SYSTEMROOT%"};
    for (const char *variable : VARIABLES) {
        if (StartsWithNoCase(path, variable))
            rest = path + strlen(variable);
    }
    if (StartsWithDrive(path) && IsPathSeparator(path[2]) &&
        StartsWithNoCase(path + 3, "WINDOWS"))
        rest = path + 10;
    return rest && IsPathSeparator(*rest) ? rest : nullptr;
}

// Whether the path at `at` begins with the folder name, then a separator.
static bool FolderIs(const char *at, const char *name)
{
    return StartsWithNoCase(at, name) && IsPathSeparator(at[strlen(name)]);
}

// The first `length` bytes of text into out (size bytes), cut to fit.
static void CopyStart(char *out, size_t size, const char *text, size_t length)
{
    size_t kept = length < size ? length : size - 1;
    memcpy(out, text, kept);
    out[kept] = '\0';
}

// path with the `length` bytes at `at` replaced by folder, written in
// capitals when path has no small letter (as the reader leaves it).
static void ReplaceFolder(const char *path, const char *at, size_t length, const char *folder, char *out,
                          size_t size)
{
    bool small = false;
    for (const char *p = path; *p; p++)
        small = small || (*p >= 'a' && *p <= 'z');
    char form[KIOSK_TYPE_SIZE];
    CopyText(form, folder);
    if (!small)
        UpperCase(form);
    CopyStart(out, size, path, static_cast<size_t>(at - path));
    AppendText(out, size, form);
    AppendText(out, size, at + length);
}

// The program as the 32-bit panel starts it: on 64-bit Windows, System32
// and regedit.exe from SysWOW64 (the path as written stays as the twin) and
// Sysnative from the real System32; on 32-bit Windows Sysnative is nowhere.
static void Redirect(KioskProgram *program, bool wow64)
{
    const char *rest = AfterWindowsFolder(program->path);
    if (!rest)
        return;
    const char *at = rest + 1;
    char moved[KIOSK_PATH_SIZE];
    if (FolderIs(at, "SYSNATIVE")) {
        if (!wow64) {
            program->verdict = KIOSK_NO_SYSNATIVE;
            return;
        }
        ReplaceFolder(program->path, at, strlen("SYSNATIVE"), "System32", moved, sizeof moved);
        CopyText(program->path, moved);
        return;
    }
    if (!wow64)
        return;
    if (FolderIs(at, "SYSTEM32")) {
        const char *inside = at + strlen("SYSTEM32") + 1;
        for (const char *folder : NOT_REDIRECTED) {
            if (FolderIs(inside, folder))
                return;
        }
        ReplaceFolder(program->path, at, strlen("SYSTEM32"), "SysWOW64", moved, sizeof moved);
    } else if (EqualNoCase(at, "REGEDIT.EXE")) {
        ReplaceFolder(program->path, at, 0, "SysWOW64\\", moved, sizeof moved);
    } else {
        return;
    }
    CopyText(program->twin, program->path);
    CopyText(program->path, moved);
}

// The extension of the path's file name, from its dot; empty for none.
static const char *ExtensionOf(const char *path)
{
    const char *dot = strrchr(FileNameOf(path), '.');
    return dot ? dot : "";
}

static bool IsBatchFile(const char *path)
{
    return EqualNoCase(ExtensionOf(path), ".BAT") || EqualNoCase(ExtensionOf(path), ".CMD");
}

// The program registered for program->type, a document's extension or a
// link's scheme.
static void FindOpener(KioskProgram *program, bool scheme)
{
    char found[KIOSK_PATH_SIZE];
    FileLook look = FindOpeningProgram(program->type, scheme, found, sizeof found);
    if (look != LOOK_FILE || !found[0]) {
        program->verdict = KIOSK_NO_OPENER;
        program->askedSystem = look != LOOK_NOT_EXAMINED;
        return;
    }
    program->verdict = scheme ? KIOSK_LINK : KIOSK_DOCUMENT;
    char resolved[KIOSK_PATH_SIZE];
    if (!HasFolderPart(found) && ResolveOnSearchPath(found, resolved, sizeof resolved) == LOOK_FILE && resolved[0])
        CopyText(found, resolved);
    CopyText(program->path, found);
}

// path taken from the folder of panelPath.
static void InPanelFolder(const char *panelPath, const char *path, char *out, size_t size)
{
    CopyStart(out, size, panelPath, static_cast<size_t>(FileNameOf(panelPath) - panelPath));
    AppendText(out, size, path);
}

// A program (or a name without an extension) where the shell finds it.
static void LocateProgram(const char *appPath, const char *panelPath, const char *configFolder,
                          KioskProgram *program)
{
    char found[KIOSK_PATH_SIZE];
    bool absolute = IsAbsoluteWindowsPath(appPath);
    // A full path is looked at only for a folder, which has no extension.
    FileLook look = LOOK_NOT_EXAMINED;
    if (!absolute || !ExtensionOf(appPath)[0])
        look = LookForFile(absolute ? nullptr : configFolder, appPath, found, sizeof found);
    if (look == LOOK_FOLDER) {
        program->verdict = KIOSK_FOLDER;
        CopyText(program->path, "%windir%\\explorer.exe");
        return;
    }
    if (absolute) {
        CopyText(program->path, appPath);
    } else if (HasFolderPart(appPath) || look == LOOK_FILE) {
        InPanelFolder(panelPath, appPath, program->path, sizeof program->path);
    } else {
        look = ResolveOnSearchPath(appPath, found, sizeof found);
        if (look == LOOK_FILE && found[0])
            CopyText(program->path, found);
        else
            program->verdict = look == LOOK_MISSING ? KIOSK_NOT_FOUND : KIOSK_BARE_NAME;
    }
}

void ResolveKioskProgram(const char *appPath, const char *panelPath, const char *configFolder, bool wow64,
                         KioskProgram *program)
{
    memset(program, 0, sizeof *program);
    program->verdict = KIOSK_PROGRAM;
    const char *extension = ExtensionOf(appPath);
    if (IsUrl(appPath)) {
        CopyStart(program->type, sizeof program->type, appPath, strcspn(appPath, ":"));
        FindOpener(program, true);
    } else if (extension[0] && !EqualNoCase(extension, ".EXE") && !EqualNoCase(extension, ".COM") &&
               !IsBatchFile(appPath)) {
        CopyText(program->type, extension);
        FindOpener(program, false);
    } else if (!IsBatchFile(appPath)) {
        LocateProgram(appPath, panelPath, configFolder, program);
    }
    // A batch file, also one the search path found for a bare name, runs in cmd.exe.
    if (IsBatchFile(appPath) || (program->verdict == KIOSK_PROGRAM && IsBatchFile(program->path))) {
        program->verdict = KIOSK_BATCH;
        CopyText(program->path, "%windir%\\System32\\cmd.exe");
    }
    if (program->verdict <= KIOSK_FOLDER)
        Redirect(program, wow64);
}
