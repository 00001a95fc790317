/*
 * Decodes, encodes, measures and cuts UTF-8, and makes text printable on a terminal. DecodeUtf8 is
 * the strict check that the column count and ShowTerminalControls rely on: a length of 0 makes
 * them step over one byte and count one column, so their widths agree. LeadLength supplies the
 * expected sequence length to the decoder, the broken-sequence measure and the cut. Column widths
 * come from range tables.
 */
#include "Utf8Text.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "TerminalWidths.h"

namespace {

// The length that a lead byte announces: 1 for ASCII and for a byte that starts no valid
// sequence (a continuation byte, C0, C1, F5 to FF), which is then taken on its own.
std::size_t LeadLength(unsigned char b0) {
    if (b0 >= 0xC2 && b0 <= 0xDF) return 2;
    if (b0 >= 0xE0 && b0 <= 0xEF) return 3;
    if (b0 >= 0xF0 && b0 <= 0xF4) return 4;
    return 1;
}

}  // namespace

Utf8Char DecodeUtf8(std::string_view s) {
    if (s.empty()) return {0, 0};
    const auto b0 = static_cast<unsigned char>(s[0]);
    if (b0 < 0x80) return {b0, 1};
    const std::size_t nLength = LeadLength(b0);
    // A lead length of 1 at this point means a byte of 0x80 or more that cannot start a character.
    if (nLength == 1 || s.size() < nLength) return {0, 0};
    // The lead byte's own bits, and the least value that needs this many bytes.
    char32_t ch = b0 & (0x7F >> nLength);
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    for (std::size_t i = 1; i < nLength; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return {0, 0};
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        ch = (ch << 6) | (b & 0x3F);
    }
    // The lead byte alone does not rule out every bad form: E0 80 80 decodes to 0, below the 0x800
    // that three bytes require, and ED A0 80 decodes to the surrogate D800.
    if (ch < kLeast[nLength] || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return {0, 0};
    return {ch, nLength};
}

std::size_t Utf8BrokenLength(std::string_view s) {
    if (s.empty()) return 0;
    const auto b0 = static_cast<unsigned char>(s[0]);
    const std::size_t nLength = LeadLength(b0);
    // The second byte's range narrows after four leads: no overlong form, no surrogate, nothing
    // beyond U+10FFFF. Every other byte after a lead is 80 to BF.
    unsigned char lo = b0 == 0xE0 ? 0xA0 : b0 == 0xF0 ? 0x90 : 0x80;
    unsigned char hi = b0 == 0xED ? 0x9F : b0 == 0xF4 ? 0x8F : 0xBF;
    std::size_t n = 1;
    for (; n < nLength && n < s.size(); ++n) {
        const auto b = static_cast<unsigned char>(s[n]);
        if (b < lo || b > hi) break;
        // Only the second byte has a narrowed range, so the full one applies from here on. ED A0
        // stops before this with length 1, while E2 82 followed by "A" gives 2.
        lo = 0x80;
        hi = 0xBF;
    }
    return n;
}

// The caller must pass a valid code point: a surrogate would be written as three bytes that
// DecodeUtf8 refuses.
void AppendUtf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

std::size_t Utf8CharacterCount(std::string_view text) {
    std::size_t n = 0;
    for (const char ch : text)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
    return n;
}

std::size_t Utf8SafeCut(const char* p, std::size_t n) {
    // Three bytes back are enough, because a four-byte character whose lead is further back is
    // already complete.
    for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
        const auto c = static_cast<unsigned char>(p[n - back]);
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        // The character is cut when its lead announces more bytes than remain before the cut. With
        // E2 as the last byte, 3 is more than 1, so the cut moves before it.
        return LeadLength(c) > back ? n - back : n;
    }
    return n;
}

bool IsTerminalControl(char32_t ch) {
    return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F) || ch == 0x061C || ch == 0x200E ||
           ch == 0x200F || (ch >= 0x202A && ch <= 0x202E) || (ch >= 0x2066 && ch <= 0x2069);
}

std::size_t TerminalColumns(char32_t ch) {
    // The search needs ranges sorted by first and not overlapping: only the last range that starts
    // at or before ch can then hold it.
    const auto within = [ch](const auto& ranges) {
        const auto it =
            std::upper_bound(std::begin(ranges), std::end(ranges), ch,
                             [](char32_t c, const CodePointRange& r) { return c < r.first; });
        return it != std::begin(ranges) && ch <= std::prev(it)->last;
    };
    // The zero-width table is asked first, so it wins for a character found in both.
    if (within(kZeroColumnRanges)) return 0;
    return within(kTwoColumnRanges) ? 2 : 1;
}

std::size_t TerminalColumns(std::string_view text) {
    std::size_t nColumns = 0;
    while (!text.empty()) {
        const Utf8Char d = DecodeUtf8(text);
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
        const Utf8Char d = DecodeUtf8(text);
        const std::size_t nLength = d.nLength == 0 ? 1 : d.nLength;
        char szEscape[16] = "";
        std::string_view piece;
        std::size_t nWidth = 1;
        if (d.nLength == 0) {
            piece = "\xEF\xBF\xBD";  // U+FFFD
        } else if (IsTerminalControl(d.ch)) {
            // IsTerminalControl accepts nothing above U+2069, so four digits suffice and each
            // escape is kEscapeColumns wide.
            std::snprintf(szEscape, sizeof szEscape, "<U+%04X>", static_cast<unsigned>(d.ch));
            piece = szEscape;
            nWidth = kEscapeColumns;
        } else {
            piece = text.substr(0, nLength);
            nWidth = TerminalColumns(d.ch);
        }
        // A character of width 0 still fits when the columns are full, which keeps a mark with its
        // base. With a limit of 9, "ab" and an escape character need 2 + 8, so only "ab" is shown.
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
