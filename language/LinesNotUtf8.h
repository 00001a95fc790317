#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

/// The lines of a language file that are not valid UTF-8: a file saved in a legacy code page
/// shows replacement marks in the window.
struct LinesNotUtf8 {
    std::vector<std::size_t> lines;  // their numbers, from 1, the first nMostListed of them
    std::size_t nNotListed = 0;      // such lines beyond those listed
};

/// Numbers the lines of a file's bytes as the profile reader counts them (CR LF, LF and a lone CR
/// each end one; a UTF-8 byte-order mark is no text). A file with a UTF-16 byte-order mark is
/// decoded by the reader into valid text and so has none.
LinesNotUtf8 FindLinesNotUtf8(std::string_view bytes, std::size_t nMostListed);
