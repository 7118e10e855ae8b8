// The shapes of a configuration line's text that the checks look for: paths,
// web addresses, environment variables, blank lines. Pure text, no files.
#ifndef LANTERRA_CHECK_LINE_SHAPE_H
#define LANTERRA_CHECK_LINE_SHAPE_H

// A separator of a path's parts: a backslash, or a slash as Windows takes it.
bool IsPathSeparator(char c);

// The part of path after its last separator: its file name (all of it when
// it has no separator).
const char *FileNameOf(const char *path);

// A path that begins with a drive letter and its colon (C:).
bool StartsWithDrive(const char *path);

// A path that begins at a drive (C:) or a root (\ or /).
bool IsAbsoluteWindowsPath(const char *path);

// A path with a folder part: a separator anywhere.
bool HasFolderPart(const char *path);

// A URL or a registered protocol ("HTTPS:", "MAILTO:", "MS-SETTINGS:"): a
// scheme of two or more characters before the colon. A drive letter is one.
bool IsUrl(const char *path);

// A %NAME% pair: the shell does not expand environment variables.
bool HasVariable(const char *text);

// Only blanks, tabs and CRs up to the end of the text or its first LF.
bool OnlyBlanks(const char *text);

#endif
