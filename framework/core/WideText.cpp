/*
 * Each conversion calls the system twice, first without an output buffer to learn the size, then
 * to fill a string of that size. Lengths are passed explicitly, so embedded NULs survive and no
 * terminator is counted.
 */
#include "WideText.h"

#include <windows.h>

std::wstring Utf8ToWide(std::string_view text) {
    // The system call treats a length of 0 as an error.
    if (text.empty()) return {};
    const int nSize = static_cast<int>(text.size());
    const int nWide = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), nSize, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(nWide), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), nSize, wide.data(), nWide);
    return wide;
}

std::string WideToUtf8(std::wstring_view text) {
    if (text.empty()) return {};
    const int nSize = static_cast<int>(text.size());
    const int nBytes =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), nSize, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(nBytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), nSize, utf8.data(), nBytes, nullptr, nullptr);
    return utf8;
}
