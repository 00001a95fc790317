// The shared text helpers: ASCII letter case, outside input shown in a message, thousandths as
// text, lists in a sentence and JSON string literals.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "TextHelpers.h"
#include "Utf8Text.h"

namespace {

// Only A to Z fold: neighbours of the letters that differ by the same bit ("@" and "`", "[" and
// "{") and letters beyond ASCII stay apart.
TEST(TextHelpers, AsciiLetterCase) {
    struct Case {
        std::string a;
        std::string b;
        bool bEqual;
    };
    const Case cases[] = {
        {"String", "sTRING", true},
        {"Quorvex.Title", "QUORVEX.TITLE", true},
        {"", "", true},
        {"abc", "abcd", false},
        {"@[\\]^_", "`{|}~\x7F", false},
        {"\xC3\x84", "\xC3\xA4", false},  // Ä and ä
        {"a\xC3\x84", "A\xC3\x84", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EqualsIgnoringAsciiCase(c.a, c.b), c.bEqual) << c.a << " / " << c.b;
        EXPECT_EQ(AsciiLower(c.a) == AsciiLower(c.b), c.bEqual) << c.a << " / " << c.b;
    }
    EXPECT_EQ(AsciiLower("Quorvex.\xC3\x84Z@"), "quorvex.\xC3\x84z@");
}

// A limit in columns counts the text as shown (an escape takes 8, a wide character 2); a limit
// in bytes counts the input before it is shown. Either cut keeps whole characters.
TEST(TextHelpers, QuotedText) {
    struct Case {
        std::string text;
        ShownLimit limit;
        std::string quoted;
    };
    const std::string zh14 = [] {
        std::string s = "a";
        for (int i = 0; i < 14; ++i) s += "\xD0\xB6";  // ж, two bytes each
        return s;
    }();
    const Case cases[] = {
        {"plain", ShownLimit::Whole(), "\"plain\""},
        {"Evil\x1b]0;title\x07", ShownLimit::Whole(), "\"Evil<U+001B>]0;title<U+0007>\""},
        {"", ShownLimit::Whole(), "\"\""},
        {"a\x07very long name indeed", ShownLimit::Columns(24), "\"a<U+0007>very long name ...\""},
        {"abc", ShownLimit::Columns(3), "\"abc\""},
        {"abcd", ShownLimit::Columns(3), "\"abc...\""},
        {"\u6F22\u5B57\u6F22", ShownLimit::Columns(5), "\"\u6F22\u5B57...\""},
        {zh14, ShownLimit::Bytes(24), "\"" + zh14.substr(0, 23) + "...\""},
        {"\x1b]0;title\x07\xC2\x9B", ShownLimit::Bytes(24), "\"<U+001B>]0;title<U+0007><U+009B>\""},
        {"abc", ShownLimit::Bytes(3), "\"abc\""},
        {"a\xD0\xB6", ShownLimit::Bytes(2), "\"a...\""},
        {"ab\xFF"
         "cd",
         ShownLimit::Bytes(3), "\"ab\xEF\xBF\xBD...\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuotedText(c.text, c.limit), c.quoted) << c.text;
        EXPECT_EQ("\"" + ShownText(c.text, c.limit) + "\"", c.quoted) << c.text;
    }
}

TEST(TextHelpers, ThousandthsText) {
    struct Case {
        std::int64_t n;
        std::string text;
    };
    const Case cases[] = {
        {8000, "8"},
        {8100, "8.1"},
        {8120, "8.12"},
        {8123, "8.123"},
        {8001, "8.001"},
        {999, "0.999"},
        {0, "0"},
        {-1500, "-1.5"},
        {-5, "-0.005"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775.807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775.808"},
    };
    for (const Case& c : cases) EXPECT_EQ(ThousandthsText(c.n), c.text) << c.n;
}

TEST(TextHelpers, SeriesText) {
    struct Case {
        std::vector<std::string> items;
        std::string_view conjunction;
        std::string text;
    };
    const Case cases[] = {
        {{}, "and", ""},
        {{"fps"}, "and", "fps"},
        {{"fps", "igap"}, "or", "fps or igap"},
        {{"resolution", "quality", "fps"}, "and", "resolution, quality and fps"},
        {{"a", "", "c", "d"}, "or", "a, , c or d"},
    };
    for (const Case& c : cases) EXPECT_EQ(SeriesText(c.items, c.conjunction), c.text) << c.text;
}

// What JSON must escape is escaped, the short forms where JSON has them; other characters pass
// as they are; broken UTF-8 becomes U+FFFD, so that the literal is always valid JSON.
TEST(TextHelpers, JsonString) {
    struct Case {
        std::string text;
        std::string literal;
    };
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"", "\"\""},
        {"say \"hi\" \\ there", "\"say \\\"hi\\\" \\\\ there\""},
        {"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
        {std::string("\0\x01\x1f", 3), "\"\\u0000\\u0001\\u001f\""},
        {"/ \x7F \xD0\xB6 \xF0\x9F\x98\x80", "\"/ \x7F \xD0\xB6 \xF0\x9F\x98\x80\""},
        {"a\xFF"
         "b",
         "\"a\xEF\xBF\xBD"
         "b\""},
        {"a\xE2\x82", "\"a\xEF\xBF\xBD\""},                            // cut at the end
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a surrogate
    };
    for (const Case& c : cases) {
        std::string out = "[";
        AppendJsonString(out, c.text);
        EXPECT_EQ(out, "[" + c.literal) << c.text;
    }
}

// The JSON library's serializer, which readers of our JSON use too, writes the same literal for
// every text: all texts of up to three bytes from bytes at each edge of UTF-8's ranges and of
// what JSON escapes, then random texts of any bytes.
TEST(TextHelpers, JsonStringAsTheJsonLibraryWritesIt) {
    const auto library = [](const std::string& text) {
        return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    const auto ours = [](const std::string& text) {
        std::string out;
        AppendJsonString(out, text);
        return out;
    };
    const unsigned char edges[] = {0x00, 0x01, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x1F, 0x20,
                                   0x22, 0x2F, 0x41, 0x5C, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0,
                                   0xBF, 0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE,
                                   0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFF};
    std::vector<std::string> texts = {""};
    for (std::size_t nFrom = 0, nLength = 1; nLength <= 3; ++nLength) {
        const std::size_t nTo = texts.size();
        for (std::size_t i = nFrom; i < nTo; ++i)
            for (const unsigned char b : edges) texts.push_back(texts[i] + static_cast<char>(b));
        nFrom = nTo;
    }
    // Random texts of whole characters of every length and of single bytes of any value, so
    // that a broken sequence also meets the characters around it.
    std::mt19937 random(20261217);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (unsigned n = random() % 12; n > 0; --n) {
            if (random() % 2 == 0) {
                text += static_cast<char>(random() % 256);
            } else {
                const char32_t ch = static_cast<char32_t>(random() % 0x110000);
                if (ch < 0xD800 || ch > 0xDFFF) AppendUtf8(text, ch);
            }
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) ASSERT_EQ(ours(text), library(text)) << text;
}

}  // namespace
