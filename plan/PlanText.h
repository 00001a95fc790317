#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Small text helpers shared by the plan's reader and writers.

/// A piece of untrusted input fit for one line of a message or a table: each terminal control
/// shown as "<U+XXXX>" (ShowTerminalControls), and beyond nMaxColumns terminal columns cut
/// between whole characters, with "..." added.
std::string ShownText(std::string_view text, std::size_t nMaxColumns);
/// ShownText in double quotes.
std::string QuotedText(std::string_view text, std::size_t nMaxColumns);
