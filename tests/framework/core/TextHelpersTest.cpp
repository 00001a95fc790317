// The shared text helpers: ASCII letter case, outside input shown in a message, thousandths as
// text, lists in a sentence and JSON string literals.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "TextHelpers.h"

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

}  // namespace
