// The UTF-8 helpers: one character decoded and encoded, a cut never splits a character, and
// every character that would steer a terminal is shown by its code point.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Utf8Text.h"

namespace {

// Only the shortest form of a code point up to U+10FFFF, surrogates excepted, is a character;
// each valid one encodes back to the same bytes. Of a text that is not, the longest start of a
// character is what a decoder replaces with one U+FFFD: the first byte that cannot follow ends it.
TEST(Utf8Text, DecodeAndEncodeOneCharacter) {
    struct Case {
        std::string text;
        char32_t ch;
        std::size_t nLength;  // 0: not valid UTF-8
        std::size_t nBroken;  // Utf8BrokenLength
    };
    const Case cases[] = {
        {"A", U'A', 1, 1},
        {"\xC2\x80x", 0x80, 2, 2},  // only the first character is read
        {"\xD0\xB6", 0x436, 2, 2},
        {"\xE2\x82\xAC", 0x20AC, 3, 3},
        {"\xED\x9F\xBF", 0xD7FF, 3, 3},  // the last character before the surrogates
        {"\xEF\xBF\xBD", 0xFFFD, 3, 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4, 4},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4, 4},
        {"\xF4\x90\x80\x80", 0, 0, 1},  // beyond U+10FFFF
        {"\xC0\xAF", 0, 0, 1},          // "/" in two bytes: overlong
        {"\xE0\x9F\xBF", 0, 0, 1},      // U+07FF in three bytes: overlong
        {"\xF0\x8F\xBF\xBF", 0, 0, 1},  // U+FFFF in four bytes: overlong
        {"\xED\xA0\x80", 0, 0, 1},      // a surrogate
        {"\xE2\x82", 0, 0, 2},          // cut short
        {"\xE2\x82\x41", 0, 0, 2},      // cut short before a character
        {"\xF0\x9F\x98", 0, 0, 3},
        {"\xF4\x8F\xBF\x7F", 0, 0, 3},
        {"\xE2\x41\xAC", 0, 0, 1},          // not a continuation byte
        {"\x80", 0, 0, 1},                  // a stray continuation byte
        {"\xF8\x88\x80\x80\x80", 0, 0, 1},  // a five-byte form
        {"\xFF", 0, 0, 1},
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8BrokenLength(c.text), c.nBroken) << c.text;
        const Utf8Char d = DecodeUtf8(c.text);
        EXPECT_EQ(d.nLength, c.nLength) << c.text;
        if (c.nLength == 0) continue;
        EXPECT_EQ(d.ch, c.ch) << c.text;
        std::string encoded = "<";
        AppendUtf8(encoded, c.ch);
        EXPECT_EQ(encoded, "<" + c.text.substr(0, c.nLength)) << c.text;
    }
}

TEST(Utf8Text, CharacterCount) {
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0},
        {"Gate", 4},
        {"\xD0\x92\xD1\x85\xD0\xBE\xD0\xB4", 4},  // "Вход": two bytes a letter
        {"\xE5\x85\xA5\xE5\x8F\xA3", 2},          // "入口": three bytes a letter
        {"a\xF0\x9F\x98\x80", 2},                 // a four-byte character
    };
    for (const auto& [text, n] : cases) EXPECT_EQ(Utf8CharacterCount(text), n) << text;
}

TEST(Utf8Text, SafeCut) {
    struct Case {
        std::string text;
        std::size_t n;
        std::size_t nCut;
    };
    const Case cases[] = {
        {"abcdef", 3, 3},
        {"a\xD0\xB6", 2, 1},          // "ж" would be split after its first byte
        {"a\xD0\xB6", 3, 3},          // ... and is whole here
        {"a\xE2\x82\xAC", 2, 1},      // "€" split after one byte
        {"a\xE2\x82\xAC", 3, 1},      // ... and after two
        {"\xF0\x9F\x98\x80x", 3, 0},  // a 4-byte character cut at its third byte
        {"\xF0\x9F\x98\x80x", 4, 4},
        {"\x80\x80\x80\x80", 2, 2},  // stray continuation bytes count one by one
        {"ab\xFF", 3, 3},            // so does a byte that starts nothing
        {"", 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8SafeCut(c.text.data(), c.n), c.nCut) << c.text;
}

TEST(Utf8Text, TerminalControlsAreShown) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"plain text, ж and €", "plain text, ж and €"},
        {"Evil\x1b]0;title\x07", "Evil<U+001B>]0;title<U+0007>"},  // retitling the terminal
        {"tab\there\r\n", "tab<U+0009>here<U+000D><U+000A>"},
        {std::string("a\0b", 3), "a<U+0000>b"},
        {"del\x7f", "del<U+007F>"},
        {"\xC2\x80 \xC2\x9B \xC2\x9F \xC2\xA0", "<U+0080> <U+009B> <U+009F> \xC2\xA0"},  // C1
        {"\xD8\x9B\xD8\x9C\xD8\x9D",  // U+061B, U+061C ARABIC LETTER MARK, U+061D
         "\xD8\x9B<U+061C>\xD8\x9D"},
        {"\xE2\x80\x8D \xE2\x80\x8E \xE2\x80\x8F \xE2\x80\x90",  // U+200D..U+2010
         "\xE2\x80\x8D <U+200E> <U+200F> \xE2\x80\x90"},
        {"\xE2\x80\xA9\xE2\x80\xAA\xE2\x80\xAE\xE2\x80\xAF",  // U+2029, U+202A, U+202E, U+202F
         "\xE2\x80\xA9<U+202A><U+202E>\xE2\x80\xAF"},
        {"\xE2\x81\xA5\xE2\x81\xA6\xE2\x81\xA9\xE2\x81\xAA",  // U+2065, U+2066, U+2069, U+206A
         "\xE2\x81\xA5<U+2066><U+2069>\xE2\x81\xAA"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // a character beyond the BMP stays
        // Bytes that are not UTF-8 become U+FFFD, one each: a lone C1 byte is no escape.
        {"a\x9b"
         "31m",
         "a\xEF\xBF\xBD"
         "31m"},
        {"\xC0\x9B", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // an overlong ESC
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"\xE2\x80", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // a cut sequence
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ShowTerminalControls(c.text), c.shown) << c.text;
}

// Columns as a terminal shows them, from the Unicode data: wide and full-width characters take
// two, combining marks and format characters none.
TEST(Utf8Text, TerminalColumns) {
    struct Case {
        std::string text;
        std::size_t nColumns;
    };
    const Case cases[] = {
        {"Gate", 4},
        {"\u6F22\u5B57", 4},  // 漢字, East Asian wide
        {"\uAC00\uD7A3", 4},  // the first and last Hangul syllables
        {"\uFF21\uFF22", 4},  // full-width Ａ and Ｂ
        {"\U0001F600", 2},    // an emoji, wide
        {"\uFF76", 1},        // half-width katakana
        {"e\u0301", 1},       // e and a combining acute accent
        {"\u20DD", 0},        // an enclosing circle
        {"a\u200Bb", 2},      // a zero-width space is a format character
        {"\u00AD", 1},        // the soft hyphen shows
        {"\u2013", 1},        // the table's dash
        {"\xFF", 1},          // a byte that is not UTF-8 shows as one U+FFFD
        {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(TerminalColumns(c.text), c.nColumns) << c.text;
}

// A cut keeps whole characters within the columns; what is left out is told.
TEST(Utf8Text, CutToColumns) {
    struct Case {
        std::string text;
        std::size_t nMaxColumns;
        std::string shown;
        bool bCut;
    };
    const Case cases[] = {
        {"abcdef", 4, "abcd", true},
        {"abcd", 4, "abcd", false},
        {"a\u6F22\u5B57", 4, "a\u6F22", true},  // the second wide character needs two more
        {"\u6F22\u5B57", 4, "\u6F22\u5B57", false},
        {"e\u0301e\u0301e\u0301", 2, "e\u0301e\u0301", true},  // a mark stays with its letter
        {"e\u0301", 1, "e\u0301", false},
        {"a\x1b", 8, "a", true},  // "<U+001B>" takes 8 columns
        {"a\x1b", 9, "a<U+001B>", false},
        {"\xD0\xB6\xD0\xB6\xD0", 2, "\xD0\xB6\xD0\xB6", true},  // never inside a character
    };
    for (const Case& c : cases) {
        bool bCut = false;
        EXPECT_EQ(ShowTerminalControls(c.text, c.nMaxColumns, &bCut), c.shown) << c.text;
        EXPECT_EQ(bCut, c.bCut) << c.text;
    }
}

}  // namespace
