#pragma once

#include "wintypes.h"

/// Our own form of the platform's profile-string service (GetPrivateProfileStringA): reads one
/// value of an INI file. It has a name of its own because it serves on every platform, Windows
/// included, where the system's service would read neither UTF-8 under another code page nor
/// a UTF-16 file the way translators save them.
///
/// Copies into lpReturnedString the value of key lpKeyName in the first section named lpAppName
/// of the file lpFileName, or lpDefault when the file, the section or the key is missing or the
/// file cannot be read. The text is cut to nSize - 1 bytes, never inside a UTF-8 character, and
/// always terminated; the result is its length in bytes. Names match without regard to ASCII
/// letter case. A null section or key name does not list names as the platform's does: it gives
/// the default.
DWORD AfxGetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                 LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName);
