/*
 * Searches, slices and formats the single std::string that a CString holds. Positions and counts
 * arrive as int and are brought into range before they reach std::string, so a slice reaching past
 * either end comes out shorter or empty instead of throwing.
 */
#include "CString.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// The sign is tested before the cast: -1 as std::size_t would be huge and clamp to size instead of
// 0.
std::size_t ClampIndex(int n, std::size_t size) {
    if (n < 0) return 0;
    return std::min(static_cast<std::size_t>(n), size);
}
}  // namespace

int CString::Find(char ch, int nStart) const {
    return Find(std::string_view(&ch, 1), nStart);
}

int CString::Find(std::string_view sub, int nStart) const {
    // A start equal to the length is allowed: an empty sub is found there, so "abc" searched from
    // 3 gives 3.
    if (nStart < 0 || static_cast<std::size_t>(nStart) > m_str.size()) return -1;
    const auto pos = m_str.find(sub, static_cast<std::size_t>(nStart));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

CString CString::Mid(int nFirst) const {
    return CString(m_str.substr(ClampIndex(nFirst, m_str.size())));
}

CString CString::Mid(int nFirst, int nCount) const {
    const std::size_t first = ClampIndex(nFirst, m_str.size());
    const std::size_t count = nCount < 0 ? 0 : static_cast<std::size_t>(nCount);
    return CString(m_str.substr(first, count));
}

CString CString::Left(int nCount) const {
    return CString(m_str.substr(0, ClampIndex(nCount, m_str.size())));
}

CString CString::Right(int nCount) const {
    const std::size_t n = ClampIndex(nCount, m_str.size());
    return CString(m_str.substr(m_str.size() - n));
}

void CString::Format(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::FormatV(const char* pszFormat, va_list args) {
    // The first vsnprintf uses up the list it is given, so it gets a copy and args stays fresh for
    // the second pass.
    va_list copy;
    va_copy(copy, args);
    char small[128];
    const int n = std::vsnprintf(small, sizeof small, pszFormat, copy);
    va_end(copy);
    if (n < 0) {
        m_str.clear();
        return;
    }
    // n leaves out the closing NUL: 127 bytes still fit, 128 take the second pass.
    if (static_cast<std::size_t>(n) < sizeof small) {
        m_str.assign(small, static_cast<std::size_t>(n));
        return;
    }
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), pszFormat, args);
    m_str.assign(big.data(), static_cast<std::size_t>(n));
}
