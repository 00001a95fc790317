#include "ProfileString.h"

#include <cstring>
#include <string>
#include <string_view>

#include "ProfileReader.h"
#include "TextHelpers.h"
#include "Utf8Text.h"

namespace {

// Looks for one key in the first block of one section and stops at the first answer.
class CKeyLookup : public CProfileVisitor {
public:
    CKeyLookup(std::string_view section, std::string_view key, std::size_t nValueCap)
        : m_section(section), m_key(key), m_nValueCap(nValueCap) {}

    std::size_t SectionCap() const override { return m_section.size(); }
    std::size_t KeyCap() const override { return m_key.size(); }
    std::size_t ValueCap() const override { return m_nValueCap; }

    Next OnSection(const CProfileField& name) override {
        // A repeated section is not searched: once its first block ends, the key is missing.
        if (m_bSectionSeen) return Next::Stop;
        m_bSectionSeen = name.IsWhole() && EqualsIgnoringAsciiCase(name.Kept(), m_section);
        return m_bSectionSeen ? Next::Take : Next::Skip;
    }
    Next OnKey(const CProfileField& key) override {
        return key.IsWhole() && EqualsIgnoringAsciiCase(key.Kept(), m_key) ? Next::Take
                                                                           : Next::Skip;
    }
    Next OnValue(const CProfileField& value) override {
        m_value = value;
        m_bFound = true;
        return Next::Stop;
    }

    bool Found() const { return m_bFound; }
    const CProfileField& Value() const { return m_value; }

private:
    std::string_view m_section;
    std::string_view m_key;
    std::size_t m_nValueCap;
    bool m_bSectionSeen = false;
    bool m_bFound = false;
    CProfileField m_value;
};

// Copies a text of nLength bytes, of which the first nKept are at p, into a buffer of nSize
// bytes (nSize > 0); a NUL inside the text ends it, as it would for any reader of the buffer.
DWORD CopyCut(const char* p, std::size_t nKept, std::size_t nLength, LPSTR pszOut, DWORD nSize) {
    std::size_t n = nLength;
    if (n > nSize - 1) n = Utf8SafeCut(p, nSize - 1);
    if (n > nKept) n = nKept;  // cannot happen while the value cap is nSize; kept for safety
    if (n > 0) std::memcpy(pszOut, p, n);
    pszOut[n] = '\0';
    return static_cast<DWORD>(std::strlen(pszOut));
}

}  // namespace

DWORD AfxGetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                                 LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName) {
    if (!lpReturnedString || nSize == 0) return 0;
    if (lpAppName && lpKeyName && lpFileName) {
        CKeyLookup lookup(TrimProfileBlanks(lpAppName), TrimProfileBlanks(lpKeyName), nSize);
        ReadProfile(lpFileName, lookup);
        if (lookup.Found()) {
            const CProfileField& value = lookup.Value();
            std::string_view text = value.Kept();
            std::size_t nLength = value.Length();
            // One matching pair of quotes around the whole value is dropped, and only that.
            const char chOpen = text.empty() ? '\0' : text.front();
            if (nLength >= 2 && (chOpen == '"' || chOpen == '\'') &&
                value.Last() == static_cast<unsigned char>(chOpen)) {
                text.remove_prefix(1);
                nLength -= 2;
                if (text.size() > nLength) text = text.substr(0, nLength);
            }
            return CopyCut(text.data(), text.size(), nLength, lpReturnedString, nSize);
        }
    }
    // As the platform does, trailing blanks of the default are not returned.
    std::string_view def = lpDefault ? std::string_view(lpDefault) : std::string_view();
    while (!def.empty() && (def.back() == ' ' || def.back() == '\t')) def.remove_suffix(1);
    return CopyCut(def.data(), def.size(), def.size(), lpReturnedString, nSize);
}
