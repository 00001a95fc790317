// The [Font] section of a language file: the faces and size it asks for, what voids it, and the
// faults that lang-check reports with their lines.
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
    ASSERT_EQ(font.problems.size(), c.problems.size());
    for (std::size_t i = 0; i < c.problems.size(); ++i)
        EXPECT_EQ(Describe(font.problems[i]).rfind(c.problems[i], 0), 0u)
            << Describe(font.problems[i]);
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
// 16 characters beyond U+FFFF: 64 bytes, 32 UTF-16 units.
std::string Astral(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "\xF0\x9F\x98\x80";
    return s;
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
        FontCase{"only_the_first_section_and_entry_count",
                 "[Font]\nFace=A\nFace=B\n[Font]\nFace=C\n",
                 {"A"},
                 0,
                 {}},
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
