/*
 * Joins bytes into 16-bit units in the chosen byte order, then joins surrogate pairs into
 * characters. Both kinds of half-finished input stay in members between calls, so chunks must
 * arrive in order and Finish must come last.
 */
#include "Utf16Decoder.h"

#include "Utf8Text.h"

void CUtf16Decoder::Decode(const unsigned char* p, std::size_t n, std::string& out) {
    for (std::size_t i = 0; i < n; ++i) {
        if (m_nOdd < 0) {
            m_nOdd = p[i];
            continue;
        }
        const auto first = static_cast<std::uint32_t>(m_nOdd);
        const std::uint32_t unit = m_bBigEndian ? (first << 8) | p[i] : first | (p[i] << 8);
        m_nOdd = -1;
        Unit(unit, out);
    }
}

void CUtf16Decoder::Finish(std::string& out) {
    if (m_nHigh) AppendUtf8(out, 0xFFFD);
    m_nHigh = 0;
}

void CUtf16Decoder::Unit(std::uint32_t unit, std::string& out) {
    if (unit >= 0xDC00 && unit <= 0xDFFF && m_nHigh) {
        // Each half brings ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
        AppendUtf8(out, 0x10000 + ((m_nHigh - 0xD800) << 10) + (unit - 0xDC00));
        m_nHigh = 0;
        return;
    }
    if (m_nHigh) AppendUtf8(out, 0xFFFD);
    m_nHigh = 0;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        m_nHigh = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
        AppendUtf8(out, 0xFFFD);
    } else {
        AppendUtf8(out, unit);
    }
}
