// Putting a file in place of another so that a program opening the
// destination at any moment reads the old file or the new one whole, never
// a part of either: the new bytes are written to a file beside the
// destination, flushed to the disk, and then renamed over it in one step.
// All paths are in the ANSI code page, as the panel's.
#ifndef LANTERRA_UPDATE_FILE_SWAP_H
#define LANTERRA_UPDATE_FILE_SWAP_H

// Copies source to temp (created or emptied; in the destination's folder, so
// that the rename is one step) and flushes temp to the disk. False, with the
// Windows error in GetLastError and no temp left, when it cannot.
bool CopyBeside(const char *source, const char *temp);

// Renames temp over destination (MoveFileEx, MOVEFILE_REPLACE_EXISTING and
// MOVEFILE_WRITE_THROUGH). A destination held open by a program that shares
// no deletion (the panel reading it) is tried again for a few seconds. False,
// with the Windows error in GetLastError, destination untouched and temp
// deleted, when it cannot.
bool PutInPlace(const char *temp, const char *destination);

enum Comparison { FILES_SAME, FILES_DIFFERENT, FILES_UNREADABLE };

// Whether two files hold the same bytes; FILES_UNREADABLE when either cannot
// be read (a missing file among them).
Comparison CompareFiles(const char *first, const char *second);

// Waits until no other lanterra-update on this computer is placing files
// (a named mutex; up to a minute), so that two never share their temp file.
// False when the wait ran out. The hold ends with the process.
bool HoldUpdateLock();

#endif
