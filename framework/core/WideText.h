#pragma once
// Conversion between the program's UTF-8 texts and the UTF-16 of the Windows API. Every
// conversion names CP_UTF8: the UTF-8 active code page of the manifest holds only from
// Windows 10 1903 on, and tests run without a manifest.
#ifdef _WIN32

#include <string>
#include <string_view>

/// UTF-16 of a UTF-8 text; invalid bytes become U+FFFD.
std::wstring Utf8ToWide(std::string_view text);
/// UTF-8 of a UTF-16 text; unpaired surrogates become U+FFFD.
std::string WideToUtf8(std::wstring_view text);

#endif
