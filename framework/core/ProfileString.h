#pragma once

#include "wintypes.h"

/// Our stand-in for the platform's profile-string service: reads one value of an INI file.
///
/// Copies into lpReturnedString the value of key lpKeyName in the first section named lpAppName
/// of the file lpFileName, or lpDefault when the file, the section or the key is missing or the
/// file cannot be read. The text is cut to nSize - 1 bytes, never inside a UTF-8 character, and
/// always terminated; the result is its length in bytes. Names match without regard to ASCII
/// letter case. A null section or key name does not list names as the platform's does: it gives
/// the default.
DWORD GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                               LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName);
