#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// The small text tasks that every part shares: ASCII letter case, outside input shown in a
// message, thousandths as decimal text, lists in a sentence and JSON string literals. UTF-8 itself
// is Utf8Text.h's.

/// The letter in lower case for A to Z; every other byte as it is (UTF-8 is left alone).
char AsciiLower(char c);
/// The text with A to Z in lower case.
std::string AsciiLower(std::string_view text);

/// Whether two texts are the same but for the letter case of A to Z, as the Windows profile
/// service and file names on Windows compare names.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

/// How much of an outside text a message shows before it cuts the text and adds "...".
struct ShownLimit {
    enum class Unit {
        Columns,  // terminal columns of the text as shown (a "<U+XXXX>" takes 8)
        Bytes     // bytes of the text before it is shown, cut between whole characters
    };
    Unit unit;
    std::size_t n;

    static constexpr ShownLimit Columns(std::size_t n) { return {Unit::Columns, n}; }
    static constexpr ShownLimit Bytes(std::size_t n) { return {Unit::Bytes, n}; }
    static constexpr ShownLimit Whole() {
        return {Unit::Bytes, std::numeric_limits<std::size_t>::max()};
    }
};

/// A piece of outside input fit for one line of a message or a table: each terminal control
/// shown as "<U+XXXX>" (ShowTerminalControls), and beyond the limit cut between whole
/// characters, with "..." added.
std::string ShownText(std::string_view text, ShownLimit limit = ShownLimit::Whole());
/// ShownText in double quotes: "a<U+0007>b...".
std::string QuotedText(std::string_view text, ShownLimit limit = ShownLimit::Whole());

/// The shortest decimal text of a number of thousandths: 8000 -> "8", 8100 -> "8.1",
/// 8123 -> "8.123", -1500 -> "-1.5".
std::string ThousandthsText(std::int64_t llThousandths);

/// Items as a sentence lists them: "a", "a and b", "a, b and c" (with "or", "a, b or c").
std::string SeriesText(const std::vector<std::string>& items, std::string_view conjunction);

/// Appends text as a JSON string literal: quotes, backslashes and control characters escaped,
/// other characters as they are, and each invalid UTF-8 sequence as U+FFFD, so that the result
/// is always valid JSON. Byte for byte what the JSON library writes for the same string.
void AppendJsonString(std::string& out, std::string_view text);
