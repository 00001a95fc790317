#pragma once
// The dialog face a language file may ask for, in a section of its own:
//
//   [Font]
//   Face=Tahoma, DejaVu Sans
//   Size=9
//
// The faces are tried in their order and the first one installed is used, its name matched in
// any letter case, as Windows matches font names; the size is in whole points, 6 to 24, written
// in decimal digits only (leading zeros allowed; without it, the template's size). Only the first
// section, and its first Face and Size, are read.
// A file without the section, or with a size that is not a whole number from 6 to 24, asks
// for nothing: the dialogs keep their templates' font. The same reading serves start-up on
// every platform and `lang-check`, which reports each fault, and each entry never read, with its
// line.

#include <cstddef>
#include <string>
#include <vector>

/// The longest face name the system's font services take: 31 UTF-16 units and the terminator.
inline constexpr std::size_t kMaxFaceNameUnits = 31;
inline constexpr int kMinFontPoints = 6;
inline constexpr int kMaxFontPoints = 24;

struct LanguageFontProblem {
    std::size_t nLine;    // the line of the [Font] entry at fault
    std::string strWhat;  // what is wrong with it, in words
};

struct LanguageFont {
    /// The faces to try, in order; names that are empty or too long are left out. Empty when the
    /// file asks for no face, or when its size is faulty (then the template's font is used).
    std::vector<std::string> faces;
    /// The size in points, or 0 for the template's own.
    int nPointSize = 0;
    /// Faults of the section; a faulty face name is only left out, a faulty size voids it all.
    std::vector<LanguageFontProblem> problems;
    /// What is never read though it is there: a second [Font] section, a second Face or Size.
    /// The window is as the first ones make it, so these are no faults, only worth knowing.
    std::vector<LanguageFontProblem> ignored;
};

/// Reads the first [Font] section of the language file (missing or unreadable: no request).
/// Texts from the file in the problems' words are quoted, cut between whole characters and their
/// terminal controls shown as "<U+XXXX>" (ShownText), fit for one line of a report.
LanguageFont ReadLanguageFont(const char* pszLanguageFile);
