#include "Utf8Text.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "TerminalWidths.h"

namespace {

// The character at the start of s and its length in bytes; length 0 when s does not start with
// valid UTF-8 (a stray continuation byte, a cut sequence, an overlong form, a surrogate or a
// value beyond U+10FFFF).
struct Decoded {
    char32_t ch;
    std::size_t nLength;
};

Decoded DecodeUtf8(std::string_view s) {
    const auto b0 = static_cast<unsigned char>(s[0]);
    if (b0 < 0x80) return {b0, 1};
    std::size_t nLength = 0;
    char32_t ch = 0;
    char32_t least = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        nLength = 2;
        ch = b0 & 0x1F;
        least = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        nLength = 3;
        ch = b0 & 0x0F;
        least = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        nLength = 4;
        ch = b0 & 0x07;
        least = 0x10000;
    } else {
        return {0, 0};
    }
    if (s.size() < nLength) return {0, 0};
    for (std::size_t i = 1; i < nLength; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return {0, 0};
        ch = (ch << 6) | (b & 0x3F);
    }
    if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return {0, 0};
    return {ch, nLength};
}

}  // namespace

std::size_t Utf8SafeCut(const char* p, std::size_t n) {
    for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
        const auto c = static_cast<unsigned char>(p[n - back]);
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        std::size_t nLength = 1;
        if (c >= 0xC2 && c <= 0xDF) {
            nLength = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            nLength = 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            nLength = 4;
        }
        return nLength > back ? n - back : n;
    }
    return n;
}

bool IsTerminalControl(char32_t ch) {
    return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F) || ch == 0x200E || ch == 0x200F ||
           (ch >= 0x202A && ch <= 0x202E) || (ch >= 0x2066 && ch <= 0x2069);
}

std::size_t TerminalColumns(char32_t ch) {
    const auto within = [ch](const auto& ranges) {
        const auto it =
            std::upper_bound(std::begin(ranges), std::end(ranges), ch,
                             [](char32_t c, const CodePointRange& r) { return c < r.first; });
        return it != std::begin(ranges) && ch <= std::prev(it)->last;
    };
    if (within(kZeroColumnRanges)) return 0;
    return within(kTwoColumnRanges) ? 2 : 1;
}

std::size_t TerminalColumns(std::string_view text) {
    std::size_t nColumns = 0;
    while (!text.empty()) {
        const Decoded d = DecodeUtf8(text);
        nColumns += d.nLength == 0 ? 1 : TerminalColumns(d.ch);
        text.remove_prefix(d.nLength == 0 ? 1 : d.nLength);
    }
    return nColumns;
}

std::string ShowTerminalControls(std::string_view text, std::size_t nMaxColumns, bool* pbCut) {
    constexpr std::size_t kEscapeColumns = 8;  // "<U+XXXX>"
    std::string shown;
    shown.reserve(std::min(text.size(), nMaxColumns));  // a cut name keeps no room for the rest
    std::size_t nColumns = 0;
    bool bCut = false;
    while (!text.empty()) {
        const Decoded d = DecodeUtf8(text);
        const std::size_t nLength = d.nLength == 0 ? 1 : d.nLength;
        char szEscape[16] = "";
        std::string_view piece;
        std::size_t nWidth = 1;
        if (d.nLength == 0) {
            piece = "\xEF\xBF\xBD";  // U+FFFD
        } else if (IsTerminalControl(d.ch)) {
            std::snprintf(szEscape, sizeof szEscape, "<U+%04X>", static_cast<unsigned>(d.ch));
            piece = szEscape;
            nWidth = kEscapeColumns;
        } else {
            piece = text.substr(0, nLength);
            nWidth = TerminalColumns(d.ch);
        }
        if (nColumns + nWidth > nMaxColumns) {
            bCut = true;
            break;
        }
        nColumns += nWidth;
        shown += piece;
        text.remove_prefix(nLength);
    }
    if (pbCut) *pbCut = bCut;
    return shown;
}

std::string ShowTerminalControls(std::string_view text) {
    return ShowTerminalControls(text, static_cast<std::size_t>(-1), nullptr);
}
