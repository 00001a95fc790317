#pragma once

#include <cstddef>
#include <string_view>

// A pass over JSON text, before the JSON library's parser, that finds the first token longer
// than any value the reader takes, or the first beyond as many as the reader takes. The library
// holds a whole string or number in a buffer that grows by doubling, and everything read since
// the last one (brackets, literals) in another, so a token of tens of megabytes costs several
// times its size, and the time to copy it, before the reader sees any of it; and each token
// costs it time, so tens of millions of small ones take seconds. Given where such a token
// starts, the reader hands the parser the text only up to there: the parser never holds more of
// it than its bound, and a fault before it is still found first.
//
//     const JsonTokenCut cut = FindTokenBeyondBounds(text, bounds);
//     nlohmann::json::sax_parse(text.substr(0, cut.nParseUpTo), &sax);

/// The longest of each kind of token, in bytes as written.
struct JsonTokenBounds {
    std::size_t nKeyBytes;     // an object's key, between its quotes
    std::size_t nTextBytes;    // a string that is not a key, between its quotes
    std::size_t nNumberBytes;  // a number
    /// Keys and values in all: strings, numbers, literals, objects and lists.
    std::size_t nTokens;
    /// Lists and objects open at once.
    std::size_t nDepth;
};

/// The first token beyond its bound, if any.
struct JsonTokenCut {
    enum class Kind { None, Key, Text, Number, Count, Depth };
    Kind kind = Kind::None;
    /// Where the token starts: its opening quote, bracket or first character.
    std::size_t nStart = 0;
    /// How much of the text the parser may read: all of it without a cut; else up to the
    /// number's start for a number (a part of one is a number too), or one byte past the
    /// string's bound, or the first byte of the token beyond the count or the depth, so that the
    /// parser still meets a fault in the token's first bytes.
    std::size_t nParseUpTo = 0;
};

/// A character of a number as JSON writes one: the parser ends a number at the first other.
bool IsJsonNumberCharacter(char c);

/// Finds the first token beyond its bound. The tokens are found as the JSON grammar marks them
/// (strings by their quotes and escapes, numbers by their characters); text that is not JSON is
/// passed over as brackets and literals would be, for the parser to refuse.
JsonTokenCut FindTokenBeyondBounds(std::string_view text, const JsonTokenBounds& bounds);
