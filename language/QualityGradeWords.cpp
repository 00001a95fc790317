/*
 * Matches a word to a quality grade by two sets of names: the grade's own, cut from its language
 * key, and the window's. The constructor settles which window words are kept, so Find and List
 * need not deal with ambiguity. Shipped builds one shared instance from the English texts compiled
 * in.
 */
#include "QualityGradeWords.h"

#include "EnglishTexts.h"
#include "ProfileReader.h"
#include "TextHelpers.h"

CQualityGradeWords::CQualityGradeWords(
    const std::array<std::string, kQualityGradeCount>& windowWords) {
    for (QualityGrade grade : kQualityGrades) {
        const std::string& word = windowWords[static_cast<std::size_t>(grade)];
        bool bTaken = !word.empty() && !EqualsIgnoringAsciiCase(word, Name(grade));
        // The comparison is with the words as given, not those already kept, so when two grades
        // share a word both lose it, whichever comes first.
        for (QualityGrade other : kQualityGrades) {
            if (other == grade) continue;
            if (EqualsIgnoringAsciiCase(word, Name(other)) ||
                EqualsIgnoringAsciiCase(word, windowWords[static_cast<std::size_t>(other)]))
                bTaken = false;
        }
        if (bTaken) m_windowWords[static_cast<std::size_t>(grade)] = word;
    }
}

const CQualityGradeWords& CQualityGradeWords::Shipped() {
    static const CQualityGradeWords words = [] {
        std::array<std::string, kQualityGradeCount> windowWords;
        for (QualityGrade grade : kQualityGrades)
            windowWords[static_cast<std::size_t>(grade)] = ShippedEnglishText(LanguageKey(grade));
        return CQualityGradeWords(windowWords);
    }();
    return words;
}

std::optional<QualityGrade> CQualityGradeWords::Find(std::string_view word) const {
    for (QualityGrade grade : kQualityGrades) {
        if (EqualsIgnoringAsciiCase(word, Name(grade))) return grade;
    }
    for (QualityGrade grade : kQualityGrades) {
        const std::string& windowWord = WindowWord(grade);
        // The empty test keeps an empty word from matching the first grade that has no window
        // word.
        if (!windowWord.empty() && EqualsIgnoringAsciiCase(word, windowWord)) return grade;
    }
    return std::nullopt;
}

std::string_view CQualityGradeWords::Name(QualityGrade grade) {
    // The key's part after its first ".", which is also what the window shows without a text.
    const std::string_view key = LanguageKey(grade);
    // For "Quorvex.Worst" this gives "Worst"; a key without a dot comes back whole, since npos + 1
    // wraps to 0.
    return key.substr(key.find('.') + 1);
}

const std::string& CQualityGradeWords::WindowWord(QualityGrade grade) const {
    return m_windowWords[static_cast<std::size_t>(grade)];
}

std::string CQualityGradeWords::List() const {
    std::string list;
    for (QualityGrade grade : kQualityGrades) {
        if (grade != kQualityGrades.front()) list += grade == kQualityGrades.back() ? " or " : ", ";
        list += Name(grade);
        if (!WindowWord(grade).empty()) list += " (" + WindowWord(grade) + ")";
    }
    return list;
}
