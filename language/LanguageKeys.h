#pragma once

#include <array>
#include <string_view>

/// The language keys that the calculator asks the language file for: the window's caption,
/// labels and button, and the names of the six quality grades. Translators and the checks of
/// language files need the full list; the window itself holds the keys in its template
/// (resources/dialogs/Dialog102.cpp) and the grades' keys come from LanguageKey in
/// estimate/VideoCatalogues.h; tests/language/LanguageKeysTest.cpp fails when the three differ.
///
/// Three keys are spelt "Quorvax." (Space1, Space2, Calculate) on purpose, not by mistake: the
/// shipped language files, and those that users have written, rely on that spelling.
inline constexpr std::array<std::string_view, 21> kSystemLanguageKeys = {
    "Quorvex.Title",       "Quorvex.Resolution", "Quorvex.Quality", "Quorvex.FPS",
    "Quorvex.VideoFormat", "Quorvax.Space2",     "Quorvex.Year",    "Quorvex.Month",
    "Quorvex.Day",         "Quorvex.Hour",       "Quorvex.Min",     "Quorvax.Space1",
    "Quorvex.IGap",        "Quorvax.Calculate",  "Quorvex.Video",   "Quorvex.Worst",
    "Quorvex.Worse",       "Quorvex.General",    "Quorvex.Good",    "Quorvex.Better",
    "Quorvex.Excellent",
};

/// The separator line under the duration lists: looked up like any text, but it holds no "."
/// and so shows unchanged without an entry.
inline constexpr std::string_view kSeparatorLine =
    "-----------------------------------------------------------------------------";
static_assert(kSeparatorLine.size() == 77);
