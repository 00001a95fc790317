/*
 * Joins two fixed lists of language keys into one at compile time, so that code checking a
 * language file can walk a single array. The page's list is written out by hand, and the joined
 * list is built from it and the calculator's by a lambda that runs once, in the constant's
 * initializer. The page list's stated size has to follow its entries: one entry too many does not
 * compile, while one too few leaves an empty key at the end, which the joined list then carries
 * too.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "LanguageKeys.h"

/// The language keys of the web page's own texts (labels, buttons, messages and the names
/// that the language switch shows); the page asks for them as the calculator asks for its own.
inline constexpr std::array<std::string_view, 87> kWebPageLanguageKeys = {
    "QuorvexWeb.LanguageName",
    "QuorvexWeb.LanguageTags",
    "QuorvexWeb.Language",
    "QuorvexWeb.Sizes",
    "QuorvexWeb.Decimal",
    "QuorvexWeb.Binary",
    "QuorvexWeb.Calculator",
    "QuorvexWeb.Planner",
    "QuorvexWeb.PlanNote",
    "QuorvexWeb.NewPlan",
    "QuorvexWeb.Example",
    "QuorvexWeb.Import",
    "QuorvexWeb.ExportJson",
    "QuorvexWeb.ExportCsv",
    "QuorvexWeb.Print",
    "QuorvexWeb.Groups",
    "QuorvexWeb.Group",
    "QuorvexWeb.AddGroup",
    "QuorvexWeb.Duplicate",
    "QuorvexWeb.Remove",
    "QuorvexWeb.Name",
    "QuorvexWeb.Cameras",
    "QuorvexWeb.Source",
    "QuorvexWeb.FromSelections",
    "QuorvexWeb.OwnBitrate",
    "QuorvexWeb.BitrateKbps",
    "QuorvexWeb.HoursPerDay",
    "QuorvexWeb.EventPercent",
    "QuorvexWeb.AudioKbps",
    "QuorvexWeb.RetentionDays",
    "QuorvexWeb.Storage",
    "QuorvexWeb.UseStorage",
    "QuorvexWeb.DiskTb",
    "QuorvexWeb.Raid",
    "QuorvexWeb.DisksPerArray",
    "QuorvexWeb.HotSpares",
    "QuorvexWeb.FillPercent",
    "QuorvexWeb.Arrays",
    "QuorvexWeb.Results",
    "QuorvexWeb.Chart",
    "QuorvexWeb.PerDay",
    "QuorvexWeb.Showing",
    "QuorvexWeb.Previous",
    "QuorvexWeb.Next",
    "QuorvexWeb.Refused",
    "QuorvexWeb.Empty",
    "QuorvexWeb.NoStorage",
    "QuorvexWeb.Report",
    "QuorvexWeb.Total",
    "QuorvexWeb.ColDays",
    "QuorvexWeb.LineUsable",
    "QuorvexWeb.LineArrays",
    "QuorvexWeb.LineDisks",
    "QuorvexWeb.LineCapacity",
    "QuorvexWeb.LineDaysThatFit",
    "QuorvexWeb.LineFits",
    "QuorvexWeb.LineArraysNeeded",
    "QuorvexWeb.LineDisksNeeded",
    "QuorvexWeb.Yes",
    "QuorvexWeb.No",
    "QuorvexWeb.GlobalSpares",
    "QuorvexWeb.ListsHint",
    "QuorvexWeb.Layouts",
    "QuorvexWeb.LayoutsNote",
    "QuorvexWeb.AndMore",
    "QuorvexWeb.LineRaid",
    "QuorvexWeb.LineDisksPerArray",
    "QuorvexWeb.LineDiskSize",
    "QuorvexWeb.LineHotSpares",
    "QuorvexWeb.LineGlobalSpares",
    "QuorvexWeb.LineFill",
    "QuorvexWeb.LineNeeded",
    "QuorvexWeb.LineRaw",
    "QuorvexWeb.LineUsed",
    "QuorvexWeb.LineRemaining",
    "QuorvexWeb.LineShortBy",
    "QuorvexWeb.PerArray",
    "QuorvexWeb.HoldingData",
    "QuorvexWeb.LeastFor",
    "QuorvexWeb.NoRaid",
    "QuorvexWeb.ColRaid",
    "QuorvexWeb.ColDisk",
    "QuorvexWeb.ColPerArray",
    "QuorvexWeb.ColArrays",
    "QuorvexWeb.ColDisks",
    "QuorvexWeb.ColRaw",
    "QuorvexWeb.ColCapacity",
};

/// Every key that a shipped language file must give a text for: the calculator's, then the
/// web page's.
inline constexpr auto kCheckedLanguageKeys = [] {
    // The length is the sum of both lists' sizes, so a key added to either list makes room for
    // itself here.
    std::array<std::string_view, kSystemLanguageKeys.size() + kWebPageLanguageKeys.size()> keys{};
    // One index serves both loops: with S calculator keys they fill 0 to S - 1, and the page's 87
    // keys fill S to S + 86.
    std::size_t n = 0;
    for (std::string_view key : kSystemLanguageKeys) keys[n++] = key;
    // Keys are copied as they come, without a search for duplicates, so a key present in both
    // lists would appear twice.
    for (std::string_view key : kWebPageLanguageKeys) keys[n++] = key;
    return keys;
}();
