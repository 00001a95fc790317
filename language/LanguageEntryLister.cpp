/*
 * Sorts the entry names that ReadProfile reports into the lists of a LanguageFileCheck. OnSection
 * lets only the first [String] block through to OnKey, which files each name and skips its value.
 * The asked-for names gathered there answer Lists, so its answer is meaningful only after the file
 * has been read.
 */
#include "LanguageEntryLister.h"

#include "LanguageKeys.h"
#include "TextHelpers.h"
#include "WebPageLanguageKeys.h"

namespace {

// Names kept to tell repeated ones; the keys asked for are always kept besides.
constexpr std::size_t kMostNamesRemembered = 10000;

bool IsAskedFor(const CProfileField& key) {
    if (!key.IsWhole()) return false;
    if (EqualsIgnoringAsciiCase(key.Kept(), kSeparatorLine)) return true;
    for (std::string_view known : kCheckedLanguageKeys) {
        if (EqualsIgnoringAsciiCase(key.Kept(), known)) return true;
    }
    return false;
}

}  // namespace

CProfileVisitor::Next CLanguageEntryLister::OnSection(const CProfileField& name) {
    // SectionCap is 6, the length of "String", so a longer name arrives cut and fails IsWhole.
    if (!name.IsWhole() || !EqualsIgnoringAsciiCase(name.Kept(), "String")) return Next::Skip;
    if (m_bSeen) {
        m_check.bRepeatedSection = true;
        return Next::Skip;
    }
    m_bSeen = true;
    return Next::Take;
}

CProfileVisitor::Next CLanguageEntryLister::OnKey(const CProfileField& key) {
    if (key.Length() == 0) {
        m_check.bEmptyName = true;
        return Next::Skip;
    }
    std::string strName(key.Kept());
    if (!key.IsWhole()) strName += "...";
    const std::string lower = AsciiLower(strName);
    // A cut name is never taken for a repeat: two long names may share their first 200 bytes and
    // differ after them.
    if (key.IsWhole() && m_names.count(lower) > 0) {
        if (m_check.repeated.size() < kMostLanguageFaultsListed) {
            m_check.repeated.push_back(strName);
        } else {
            ++m_check.nRepeatedNotListed;
        }
        return Next::Skip;
    }
    const bool bAsked = IsAskedFor(key);
    if (bAsked) m_asked.insert(lower);
    // The keys asked for are always remembered; others only up to a bound, since a damaged file
    // can hold millions of names.
    if (key.IsWhole() && (bAsked || m_names.size() < kMostNamesRemembered)) m_names.insert(lower);
    if (!bAsked) {
        if (m_check.unknown.size() < kMostLanguageFaultsListed) {
            m_check.unknown.push_back(strName);
        } else {
            ++m_check.nUnknownNotListed;
        }
    }
    return Next::Skip;
}

bool CLanguageEntryLister::Lists(std::string_view key) const {
    // m_asked holds lower-case names, so the key is lowered before the search.
    return m_asked.count(AsciiLower(key)) > 0;
}
