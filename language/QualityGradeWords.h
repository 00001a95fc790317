#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "VideoCatalogues.h"

/// The words that name the quality grades on the command line: each grade's own name (Worst to
/// Excellent) and the word that the window shows for it in English, in any ASCII letter case.
///
/// A grade's own name always means that grade. A window word that is another grade's name, or
/// that the window gives to two grades, would be ambiguous and is not taken for any grade.
class CQualityGradeWords {
public:
    /// windowWords holds the window's word for each grade, in grade order; empty for none.
    explicit CQualityGradeWords(const std::array<std::string, kQualityGradeCount>& windowWords);

    /// The words of this build, the window's ones from the English language file it ships.
    static const CQualityGradeWords& Shipped();

    /// The grade that a word names; none when no grade has the word.
    std::optional<QualityGrade> Find(std::string_view word) const;

    /// The grade's own name, such as "Worst".
    static std::string_view Name(QualityGrade grade);

    /// The window's word taken for the grade beside its name; empty when the window's word is
    /// the name itself, is missing, or is ambiguous.
    const std::string& WindowWord(QualityGrade grade) const;

    /// Every grade with its window word in brackets where it has one:
    /// "Worst (Lowest), Worse (Low), ..., Better (Very good) or Excellent".
    std::string List() const;

private:
    std::array<std::string, kQualityGradeCount> m_windowWords;
};
