#pragma once
// Where the running program lives, the splitting of a path into its parts, and the finding of a
// file name whose letter case differs.

#include <string>

#include "CString.h"
#include "wintypes.h"

/// The full path of the running executable in UTF-8, of any length; empty when it cannot be
/// read.
CString AfxGetModuleFileName();

/// The module handle of the executable.
HINSTANCE AfxGetInstanceHandle();

/// The parts of a path: drive, directory (ending in the separator), file name and extension
/// (with its dot). Absent parts are empty; joined in order they give the path back.
struct SplitPathParts {
    CString strDrive;
    CString strDir;
    CString strFileName;
    CString strExt;
};

/// Splits a path as the platform's runtime splitter does. On Windows "\" and "/" both separate
/// and a leading "X:" is the drive; elsewhere "/" is the only separator (a backslash is an
/// ordinary character in a Linux file name) and the drive is always empty. The extension
/// starts at the last "." of the last component.
SplitPathParts SplitPath(LPCTSTR pszPath);

/// The folder's path ending in a separator, as the program's folder is handed over at start-up:
/// a separator is added unless it ends in one already ("" gives the separator alone).
std::string WithTrailingSeparator(std::string strFolder);

/// The path of the file pszName in the folder pszDir (which ends in a separator), found as on a
/// system whose file names ignore letter case: the exact name when a file of that name exists;
/// otherwise the regular file of the folder whose name equals pszName without regard to ASCII
/// letter case (the first in byte order when several do); otherwise the exact name all the same.
CString FindFileIgnoringCase(LPCTSTR pszDir, LPCTSTR pszName);
