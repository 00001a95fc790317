#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "CliApp.h"
#include "LanguageFont.h"

/// `translate` and `lang-check`: the texts a folder's language files give, for translators and
/// integrators who check a language file before shipping it.
void AddLanguageCommands(CLI::App& app, CliContext& context);

/// Exit statuses of `lang-check`.
inline constexpr int kLanguageComplete = 0;
inline constexpr int kLanguageIncomplete = 1;
inline constexpr int kLanguageUnreadable = 2;

/// What `lang-check` finds in a folder: the language that Config.ini chooses and how complete
/// its file is.
struct LanguageFileCheck {
    std::string strConfigNote;          // what Config.ini says, in words
    std::string strLanguageFile;        // full path of the chosen language file
    std::string strUnreadable;          // why the file cannot be read; empty when it can
    std::vector<std::string> missing;   // system keys without an entry
    std::vector<std::string> empty;     // system keys whose entry gives no text
    std::vector<std::string> unknown;   // entries that the system never asks for
    std::vector<std::string> repeated;  // entries after the first of the same key (ignored)
    bool bRepeatedSection = false;      // a second [String] block, which is never read
    bool bEmptyName = false;            // an entry named "", which fills the window's empty fields
    std::size_t nUnknownNotListed = 0;  // unknown entries beyond those listed
    std::vector<std::size_t> notUtf8;   // numbers of lines that are not valid UTF-8
    std::size_t nNotUtf8NotListed = 0;  // such lines beyond those listed
    std::vector<LanguageFontProblem> fontProblems;  // faults of the [Font] section

    /// Faults that show in the window although every key has a text: text in another encoding,
    /// an entry with an empty name, a [Font] section the window cannot follow.
    bool HasProblems() const { return !notUtf8.empty() || bEmptyName || !fontProblems.empty(); }

    int Status() const;
};

/// Checks the language file that Config.ini in strDirectory chooses, as the program would.
LanguageFileCheck CheckLanguageFolder(std::string strDirectory);
