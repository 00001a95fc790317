// The window's language keys are written in three places: the list that translators and
// lang-check use, the texts of the calculator's template, and the quality grades' keys. They must
// name the same keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "DialogTemplate.h"
#include "LanguageKeys.h"
#include "ResourceIds.h"
#include "VideoCatalogues.h"

namespace {

constexpr UINT kCalculatorTemplate = IDD_QUORVEX_DIALOG;

// Every text that the calculator looks up: its caption, its controls' texts but the separator
// line (which holds no "." and shows unchanged) and the empty ones, and the six grades.
std::set<std::string> KeysTheWindowAsksFor() {
    const DlgTemplate* t = AfxFindDialogTemplate(kCalculatorTemplate);
    if (t == nullptr) return {};
    std::set<std::string> keys{t->pszCaption};
    for (const DlgItemTemplate& item : t->items) {
        const std::string text = item.pszText ? item.pszText : "";
        if (!text.empty() && text != kSeparatorLine) keys.insert(text);
    }
    for (QualityGrade grade : kQualityGrades) keys.insert(std::string(LanguageKey(grade)));
    return keys;
}

TEST(LanguageKeys, TheListNamesExactlyTheKeysTheWindowAsksFor) {
    const std::set<std::string> asked = KeysTheWindowAsksFor();
    ASSERT_FALSE(asked.empty()) << "template " << kCalculatorTemplate << " is not registered";
    const std::set<std::string> listed(kSystemLanguageKeys.begin(), kSystemLanguageKeys.end());
    EXPECT_EQ(listed.size(), kSystemLanguageKeys.size()) << "a key is listed twice";
    for (const std::string& key : asked) EXPECT_EQ(listed.count(key), 1u) << "not listed: " << key;
    for (const std::string& key : listed) EXPECT_EQ(asked.count(key), 1u) << "never asked: " << key;
}

TEST(LanguageKeys, ThreeKeysKeepTheirQuorvaxSpelling) {
    // The shipped language files name these keys so; the spelling is part of the file format.
    const std::set<std::string> quorvax{"Quorvax.Space1", "Quorvax.Space2", "Quorvax.Calculate"};
    std::set<std::string> found;
    for (std::string_view key : kSystemLanguageKeys)
        if (key.starts_with("Quorvax.")) found.insert(std::string(key));
    EXPECT_EQ(found, quorvax);
}

}  // namespace
