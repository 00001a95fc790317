#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

#include "LanguageCheck.h"
#include "ProfileReader.h"

/// Collects the entry names of a language file's first [String] block, as the lookup would see
/// them: which of the keys the calculator asks for are there, and the names it would never ask
/// for, repeated ones, an empty one and a second block, into a LanguageFileCheck.
class CLanguageEntryLister : public CProfileVisitor {
public:
    /// Entries longer than this are reported by their first bytes only.
    static constexpr std::size_t kShownNameLength = 200;

    explicit CLanguageEntryLister(LanguageFileCheck& check) : m_check(check) {}

    std::size_t SectionCap() const override { return 6; }
    std::size_t KeyCap() const override { return kShownNameLength; }
    std::size_t ValueCap() const override { return 0; }
    Next OnSection(const CProfileField& name) override;
    Next OnKey(const CProfileField& key) override;
    Next OnValue(const CProfileField&) override { return Next::Skip; }

    /// Whether the block has an entry for a key that the calculator asks for.
    bool Lists(std::string_view key) const;

private:
    LanguageFileCheck& m_check;
    bool m_bSeen = false;
    std::set<std::string> m_names;  // names seen, in lower case, to report repeated ones
    std::set<std::string> m_asked;  // the keys asked for among them
};
