#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Small text helpers shared by the plan's reader and writers.

/// A piece of untrusted input fit for one line of a message or a table: beyond nMaxChars
/// characters it is cut (never inside a UTF-8 sequence) and "..." is added, then each terminal
/// control is shown as "<U+XXXX>" (ShowTerminalControls).
std::string ShownText(std::string_view text, std::size_t nMaxChars);
/// ShownText in double quotes.
std::string QuotedText(std::string_view text, std::size_t nMaxChars);
/// Characters of UTF-8 text, for lining up columns.
std::size_t CharacterCount(std::string_view text);
