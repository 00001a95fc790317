#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "LanguageFont.h"

// What a translator or an integrator wants to know of a language file before shipping it: the
// file that Config.ini chooses, the texts the calculator would lack, and the faults that show in
// the window although every text is there. The command line's lang-check prints it; the web
// engine may answer with it.

/// Statuses of a check: lang-check's exit statuses.
inline constexpr int kLanguageComplete = 0;
inline constexpr int kLanguageIncomplete = 1;
inline constexpr int kLanguageUnreadable = 2;

/// A damaged file can hold millions of stray entries or bad lines; a translator needs the first
/// ones, and the lists stop at this many (the rest are counted).
inline constexpr std::size_t kMostLanguageFaultsListed = 100;

/// A language file larger than this is not checked, refused by its size before any of it is
/// read: the shipped ones are a few KiB, and the check holds the file in memory.
inline constexpr std::size_t kMaxLanguageFileBytes = std::size_t{1} << 20;

/// What the check finds in a folder: the language that Config.ini chooses and how complete its
/// file is.
struct LanguageFileCheck {
    std::string strConfigNote;           // what Config.ini says, in words
    std::string strLanguageFile;         // full path of the chosen language file
    std::string strUnreadable;           // why the file cannot be read; empty when it can
    bool bTooLarge = false;              // larger than kMaxLanguageFileBytes, so not checked
    std::vector<std::string> missing;    // system keys without an entry
    std::vector<std::string> empty;      // system keys whose entry gives no text
    std::vector<std::string> unknown;    // entries that the system never asks for
    std::vector<std::string> repeated;   // entries after the first of the same key (ignored)
    std::size_t nRepeatedNotListed = 0;  // repeated entries beyond those listed
    bool bRepeatedSection = false;       // a second [String] block, which is never read
    bool bEmptyName = false;             // an entry named "", which fills the window's empty fields
    std::size_t nUnknownNotListed = 0;   // unknown entries beyond those listed
    std::vector<std::size_t> notUtf8;    // numbers of lines that are not valid UTF-8
    std::size_t nNotUtf8NotListed = 0;   // such lines beyond those listed
    std::vector<LanguageFontProblem> fontProblems;  // faults of the [Font] section
    std::vector<LanguageFontProblem> fontIgnored;   // [Font] entries and sections never read

    /// Faults that show in the window although every key has a text: text in another encoding,
    /// an entry with an empty name, a [Font] section the window cannot follow.
    bool HasProblems() const { return !notUtf8.empty() || bEmptyName || !fontProblems.empty(); }

    /// kLanguageComplete, kLanguageIncomplete (a text lacking, or a problem) or
    /// kLanguageUnreadable (the file cannot be read, or is too large to check).
    int Status() const;
};

/// Checks the language file that Config.ini in strDirectory chooses, as the program would.
LanguageFileCheck CheckLanguageFolder(std::string strDirectory);
