// The [Font] section of a language file: the faces and size it asks for, what voids it, and the
// faults and the entries never read that lang-check reports with their lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LanguageFont.h"
#include "TempDir.h"

namespace {

struct FontCase {
    const char* name;
    std::string file;
    std::vector<std::string> faces;
    int nPointSize;
    // Each reported fault as "line: start of its words".
    std::vector<std::string> problems;
    // Each entry or section reported as never read, alike.
    std::vector<std::string> ignored = {};
};

std::string Describe(const LanguageFontProblem& p) {
    return std::to_string(p.nLine) + ": " + p.strWhat;
}

const std::string kStrings = "[String]\nQuorvex.Title=T\n";

class LanguageFontCases : public ::testing::TestWithParam<FontCase> {};

TEST_P(LanguageFontCases, ReadsFacesSizeAndFaults) {
    const FontCase& c = GetParam();
    CTempDir dir;
    const std::string path = dir.Write("Case.lang", c.file);
    const LanguageFont font = ReadLanguageFont(path.c_str());
    EXPECT_EQ(font.faces, c.faces);
    EXPECT_EQ(font.nPointSize, c.nPointSize);
    const auto expectStarts = [](const std::vector<LanguageFontProblem>& found,
                                 const std::vector<std::string>& expected) {
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(Describe(found[i]).rfind(expected[i], 0), 0u) << Describe(found[i]);
    };
    expectStarts(font.problems, c.problems);
    expectStarts(font.ignored, c.ignored);
    // What the file holds reaches a report only as printing characters.
    for (const auto* list : {&font.problems, &font.ignored})
        for (const LanguageFontProblem& p : *list)
            for (const char ch : p.strWhat)
                EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << Describe(p);
}

// A file saved as "Unicode": UTF-16LE with its byte-order mark.
std::string Utf16Le(const std::string& ascii) {
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

const std::string k32Units(32, 'W');
const std::string k31Units(31, 'W');
std::string Repeated(const std::string& text, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += text;
    return s;
}

// 16 characters beyond U+FFFF: 64 bytes, 32 UTF-16 units.
std::string Astral(int n) {
    return Repeated("\xF0\x9F\x98\x80", n);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageFontCases,
    ::testing::Values(
        FontCase{"no_section", kStrings, {}, 0, {}},
        FontCase{"faces_in_order_and_size",
                 "[Font]\nFace=Tahoma, DejaVu Sans ,Noto Sans\nSize=10\n" + kStrings,
                 {"Tahoma", "DejaVu Sans", "Noto Sans"},
                 10,
                 {}},
        FontCase{"after_the_strings_blanks_quotes_and_case",
                 kStrings + "\n[ font ]\r\n  face = \"Tahoma\"\r\nSIZE=6\r\n",
                 {"Tahoma"},
                 6,
                 {}},
        FontCase{"face_without_size_keeps_the_template_size",
                 "[Font]\nFace=Tahoma\n",
                 {"Tahoma"},
                 0,
                 {}},
        FontCase{"size_24_is_the_largest", "[Font]\nFace=A\nSize=24\n", {"A"}, 24, {}},
        FontCase{"size_too_small_voids_the_section",
                 "[Font]\nFace=A\nSize=5\n",
                 {},
                 0,
                 {"3: size \"5\" is not a whole number"}},
        FontCase{"size_too_large", "[Font]\nFace=A\nSize=25\n", {}, 0, {"3: size \"25\""}},
        FontCase{"size_not_whole", "; c\n[Font]\nSize=9.5\nFace=A\n", {}, 0, {"3: size \"9.5\""}},
        FontCase{"size_empty", "[Font]\nFace=A\nSize=\n", {}, 0, {"3: size \"\""}},
        FontCase{"size_with_sign", "[Font]\nFace=A\nSize=+9\n", {}, 0, {"3: size \"+9\""}},
        // The digits' value counts, however many zeros lead it.
        FontCase{"size_with_leading_zeros", "[Font]\nFace=A\nSize=0009\n", {"A"}, 9, {}},
        FontCase{"size_of_many_digits",
                 "[Font]\nFace=A\nSize=" + std::string(40, '0') + "24\n",
                 {"A"},
                 24,
                 {}},
        FontCase{"size_of_many_digits_too_large",
                 "[Font]\nFace=A\nSize=" + std::string(40, '0') + "25\n",
                 {},
                 0,
                 {"3: size \"" + std::string(40, '0') + "25\" is not"}},
        FontCase{"size_past_any_integer",
                 "[Font]\nFace=A\nSize=9" + std::string(30, '9') + "\n",
                 {},
                 0,
                 {"3: size \"9" + std::string(30, '9') + "\" is not"}},
        FontCase{"empty_and_long_faces_are_left_out",
                 "[Font]\nFace=A,," + k32Units + ", " + k31Units + "," + Astral(16) + "\n",
                 {"A", k31Units},
                 0,
                 {"2: face 2 of the list is empty", "2: face \"" + k32Units + "\" is longer",
                  "2: face \"" + Astral(16) + "\" is longer"}},
        FontCase{"empty_face_list", "[Font]\nFace=\n", {}, 0, {"2: face 1 of the list is empty"}},
        FontCase{"unknown_key_named_with_its_line",
                 "[Font]\n\nFace=A\nWeight=700\n",
                 {"A"},
                 0,
                 {"4: unknown entry \"Weight\""}},
        // What is never read is reported, but voids nothing.
        FontCase{"only_the_first_section_and_entry_count",
                 "[Font]\nFace=A\nSize=9\nFace=B\nsize=10\n[String]\n[font]\nFace=C\n",
                 {"A"},
                 9,
                 {},
                 {"4: a second Face entry is never read", "5: a second Size entry is never read",
                  "7: a second [Font] section is never read"}},
        // A face too long to be taken does not count as the first: the next one is read.
        FontCase{"face_after_an_overlong_value_is_read",
                 "[Font]\nFace=" + std::string(5000, 'x') + "\nFace=B\n",
                 {"B"},
                 0,
                 {"2: the value is longer than 4096 bytes"}},
        // What the file holds is quoted with each terminal control shown, and cut between whole
        // characters: a colour, a blink, a new title and a cleared screen never reach the
        // terminal.
        FontCase{"controls_in_a_size",
                 "[Font]\nFace=A\nSize=\x1b[31m9\n",
                 {},
                 0,
                 {"3: size \"<U+001B>[31m9\" is not"}},
        FontCase{"controls_in_a_key",
                 "[Font]\nX\x1b[5m=1\n",
                 {},
                 0,
                 {"2: unknown entry \"X<U+001B>[5m\" (only"}},
        FontCase{"controls_in_an_overlong_face",
                 "[Font]\nFace=\x1b]0;TITLE\x07\x1b[2J" + std::string(100, 'W') + "\n",
                 {},
                 0,
                 {"2: face \"<U+001B>]0;TITLE<U+0007><U+001B>[2J" + std::string(50, 'W') +
                  "...\" is longer than 31"}},
        // Only the first 64 bytes are shown: here "a" and 31 letters "ж", not half of the 32nd.
        FontCase{"long_key_cut_between_whole_characters",
                 "[Font]\na" + Repeated("\xD0\xB6", 40) + "=1\n",
                 {},
                 0,
                 {"2: unknown entry \"a" + Repeated("\xD0\xB6", 31) + "...\" (only"}},
        FontCase{"lone_cr_and_crlf_each_end_one_line",
                 "[Font]\r\n\rFace=A\r\n\nSize=x\n",
                 {},
                 0,
                 {"5: size \"x\""}},
        FontCase{"utf16_file_counts_lines_alike",
                 Utf16Le("[Font]\r\nSize=x\r\n"),
                 {},
                 0,
                 {"2: size \"x\""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageFont, MissingFileAsksForNothing) {
    CTempDir dir;
    const LanguageFont font = ReadLanguageFont((dir.Path() + "None.lang").c_str());
    EXPECT_TRUE(font.faces.empty());
    EXPECT_EQ(font.nPointSize, 0);
    EXPECT_TRUE(font.problems.empty());
}

}  // namespace
