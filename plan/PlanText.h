#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Small text helpers shared by the plan's reader and writers.

/// A piece of untrusted input fit for one line of a message or a table: control characters
/// become "?", and beyond nMaxChars characters it is cut (never inside a UTF-8 sequence) and
/// "..." is added.
std::string ShownText(std::string_view text, std::size_t nMaxChars);
/// ShownText in double quotes.
std::string QuotedText(std::string_view text, std::size_t nMaxChars);
/// Characters of UTF-8 text, for lining up columns.
std::size_t CharacterCount(std::string_view text);
/// The shortest decimal text of a disk size in thousandths of a TB: 8000 -> "8", 8100 ->
/// "8.1", 8123 -> "8.123".
std::string MilliTBText(std::int64_t llMilliTB);
