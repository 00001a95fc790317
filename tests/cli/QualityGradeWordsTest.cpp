// The words --quality takes: the built-in copy of the English language file against the file
// itself, read as the window reads it, and the rule for words that would name two grades.
#include <gtest/gtest.h>

#include <string>

#include "EnglishTexts.h"
#include "LanguageKeys.h"
#include "ProfileString.h"
#include "QualityGradeWords.h"

namespace {

// What the window shows for a key with the English file in the source tree.
std::string WindowText(std::string_view key) {
    char szText[300] = "";
    AfxGetPrivateProfileString("String", std::string(key).c_str(), "", szText, sizeof szText,
                               QUORVEX_ENGLISH_LANG);
    return szText;
}

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

TEST(ShippedEnglish, BuiltInCopyGivesWhatTheFileGives) {
    for (std::string_view key : kSystemLanguageKeys)
        EXPECT_EQ(ShippedEnglishText(key), WindowText(key)) << key;
    EXPECT_EQ(ShippedEnglishText("quorvex.worst"), WindowText("Quorvex.Worst"));
    EXPECT_EQ(ShippedEnglishText("No.Such.Key"), "");
}

// Each grade is found by the word that the window shows for it, in any letter case, and the word
// is listed; a word that is another grade's name means that grade instead (and is not listed).
TEST(QualityGradeWords, WindowWordsOfTheShippedFile) {
    const CQualityGradeWords& words = CQualityGradeWords::Shipped();
    const std::string list = words.List();
    for (QualityGrade grade : kQualityGrades) {
        const std::string name(CQualityGradeWords::Name(grade));
        EXPECT_EQ(words.Find(name), grade);
        EXPECT_EQ(words.Find(Upper(name)), grade);
        EXPECT_NE(list.find(name), std::string::npos) << list;

        const std::string text = WindowText(LanguageKey(grade));
        ASSERT_FALSE(text.empty()) << LanguageKey(grade) << " has no English text";
        std::optional<QualityGrade> meant = grade;
        for (QualityGrade other : kQualityGrades)
            if (Upper(text) == Upper(std::string(CQualityGradeWords::Name(other)))) meant = other;
        EXPECT_EQ(words.Find(text), meant) << text;
        EXPECT_EQ(words.Find(Upper(text)), meant) << text;
        if (meant == grade && Upper(text) != Upper(name)) {
            EXPECT_EQ(words.WindowWord(grade), text);
            EXPECT_NE(list.find(name + " (" + text + ")"), std::string::npos) << list;
        }
    }
}

struct WordCase {
    const char* pszWord;
    std::optional<QualityGrade> grade;
};

TEST(QualityGradeWords, AmbiguousWordsNameNoGradeOfTheWindow) {
    // The window calls Better "Good" (the name of another grade), calls Worse and General both
    // "Fair", gives Worst no text, and calls Excellent by its own name in another case.
    const CQualityGradeWords words({"", "Fair", "fair", "Fine", "Good", "EXCELLENT"});
    const WordCase cases[] = {
        {"good", QualityGrade::Good},       {"Better", QualityGrade::Better},
        {"Fine", QualityGrade::Good},       {"fair", std::nullopt},
        {"Worst", QualityGrade::Worst},     {"", std::nullopt},
        {"Worse", QualityGrade::Worse},     {"excellent", QualityGrade::Excellent},
        {"General", QualityGrade::General}, {"Fin", std::nullopt},
    };
    for (const WordCase& c : cases) EXPECT_EQ(words.Find(c.pszWord), c.grade) << c.pszWord;
    EXPECT_EQ(words.List(), "Worst, Worse, General, Good (Fine), Better or Excellent");
}

}  // namespace
