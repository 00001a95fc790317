// Choosing the language file from Config.ini, and turning keys into texts with their fallbacks.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "MultiLanguage.h"
#include "TempDir.h"

namespace {

// No "." occurs in this key, so the lookup has no prefix to strip: with or without a language
// file, Translate must return all 77 hyphens.
const std::string kDashes(77, '-');

// Each test starts as the program does: before InitLanguage, with no language file chosen.
class LanguageTest : public ::testing::Test {
protected:
    // The chosen path is static and outlives each fixture object, so without this a test would
    // start with the file an earlier one had chosen.
    void SetUp() override { CMultiLanguage::s_strLanguageFile.Empty(); }
    // Emptied again so that a path into this test's folder does not reach other tests run in the
    // same process.
    void TearDown() override { CMultiLanguage::s_strLanguageFile.Empty(); }
    // gtest builds a new fixture object for each test, so no file written by one test is seen by
    // the next. File names are appended straight to Path(), which must therefore end in a
    // separator.
    CTempDir m_dir;
};

struct ConfigCase {
    // Becomes the last part of the gtest test name, so it may hold only ASCII letters, digits and
    // underscores, and must be unique within its suite.
    const char* name;
    std::optional<std::string> config;  // no value: there is no Config.ini
    std::string expectedLanguage;       // the file chosen, relative to the folder
};

// 62 + 1 = 63 bytes, the longest name kept whole. The closing "Z" marks the limit: a cut one byte
// early loses it, and a cut one byte late lets in the "X" that the longer cases put after it.
const std::string k63 = std::string(62, 'n') + "Z";

// n counts copies, not bytes: 22 copies of a three-byte character make 66 bytes.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// LanguageTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in that base a second time.
class LanguageChoice : public LanguageTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(LanguageChoice, ConfigIniChoosesTheLanguageFile) {
    const ConfigCase& c = GetParam();
    // An empty string still writes a file of no bytes, which keeps "no_config" and "empty_config"
    // apart.
    if (c.config) m_dir.Write("Config.ini", *c.config);
    CMultiLanguage::InitLanguage(m_dir.Path().c_str());
    EXPECT_EQ(std::string(CMultiLanguage::s_strLanguageFile.str()),
              m_dir.Path() + c.expectedLanguage);
}

// A missing, empty or misplaced value gives English.lang; otherwise ".lang" is added to the value,
// even to one that already ends so. The 63-byte limit applies before the extension and never
// splits a character: "a" and 20 three-byte characters make 61 bytes, and a 21st would end at byte
// 64, so it is dropped. The 200-byte case also has no newline after its last line.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoice,
    ::testing::Values(
        ConfigCase{"no_config", std::nullopt, "English.lang"},
        ConfigCase{"empty_config", std::string(), "English.lang"},
        ConfigCase{"empty_value", "[themes]\nSolution=\n", "English.lang"},
        ConfigCase{"quoted_empty_value", "[themes]\nSolution=\"\"\n", "English.lang"},
        ConfigCase{"no_themes_section", "[Themes2]\nSolution=Russian\n", "English.lang"},
        ConfigCase{"no_solution_key", "[themes]\nLanguage=Russian\n", "English.lang"},
        ConfigCase{"plain", "[themes]\nSolution=Russian\n", "Russian.lang"},
        ConfigCase{"dialect",
                   "\xEF\xBB\xBF; chosen by the installer\r\n[ THEMES ]\r\n"
                   "  solution = 'Spanish'  \r\n",
                   "Spanish.lang"},
        ConfigCase{"name_of_63_bytes", "[themes]\nSolution=" + k63 + "\n", k63 + ".lang"},
        ConfigCase{"name_of_64_bytes", "[themes]\nSolution=" + k63 + "X\n", k63 + ".lang"},
        ConfigCase{"name_of_200_bytes", "[themes]\nSolution=" + k63 + std::string(137, 'X'),
                   k63 + ".lang"},
        // 21 three-byte characters are 63 bytes; a 22nd would straddle the limit and is dropped.
        ConfigCase{"multibyte_name_at_the_limit",
                   "[themes]\nSolution=" + Repeat("\xE4\xB8\xAD", 22) + "\n",
                   Repeat("\xE4\xB8\xAD", 21) + ".lang"},
        ConfigCase{"multibyte_name_cut_before_a_character",
                   "[themes]\nSolution=a" + Repeat("\xE4\xB8\xAD", 21) + "\n",
                   "a" + Repeat("\xE4\xB8\xAD", 20) + ".lang"},
        ConfigCase{"name_ending_in_lang", "[themes]\nSolution=Russian.lang\n", "Russian.lang.lang"},
        ConfigCase{"name_with_a_folder_is_not_checked", "[themes]\nSolution=../Other\n",
                   "../Other.lang"}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) { return std::string(info.param.name); });

TEST_F(LanguageTest, ConfigIniInPlaceOfAFolderOrDeviceGivesEnglish) {
    // The name exists but cannot be read as a file, which must count the same as having no
    // Config.ini.
    std::filesystem::create_directory(m_dir.Path() + "Config.ini");
    CMultiLanguage::InitLanguage(m_dir.Path().c_str());
    EXPECT_EQ(std::string(CMultiLanguage::s_strLanguageFile.str()), m_dir.Path() + "English.lang");
}

TEST_F(LanguageTest, DirectoryAndNameArePlainlyConcatenated) {
    // No separator is added: "pre-" is the start of the file names, not a folder.
    m_dir.Write("pre-Config.ini", "[themes]\nSolution=Russian\n");
    // The prefix is used twice: to find "pre-Config.ini" and to build the result. No
    // "pre-Russian.lang" is written, so the path is chosen without the file having to exist.
    CMultiLanguage::InitLanguage((m_dir.Path() + "pre-").c_str());
    EXPECT_EQ(std::string(CMultiLanguage::s_strLanguageFile.str()),
              m_dir.Path() + "pre-Russian.lang");
}

TEST_F(LanguageTest, LaterCallReplacesTheChoice) {
    m_dir.Write("Config.ini", "[themes]\nSolution=Russian\n");
    // This folder must not exist: the first choice is then the default in another place, and the
    // second call has to replace both the folder and the name.
    CMultiLanguage::InitLanguage("/nonexistent/");
    EXPECT_EQ(std::string(CMultiLanguage::s_strLanguageFile.str()), "/nonexistent/English.lang");
    CMultiLanguage::InitLanguage(m_dir.Path().c_str());
    EXPECT_EQ(std::string(CMultiLanguage::s_strLanguageFile.str()), m_dir.Path() + "Russian.lang");
}

// The language file's name as the folder spells it, when Config.ini's letter case differs.
struct LetterCaseCase {
    const char* name;
    std::vector<std::string>
        files;                     // in the folder beside Config.ini; a trailing "/" makes a folder
    std::string solution;          // the Config.ini value
    std::string expectedLanguage;  // the file chosen, relative to the folder
};

class LanguageLetterCase : public LanguageTest,
                           public ::testing::WithParamInterface<LetterCaseCase> {};

TEST_P(LanguageLetterCase, FileNameMatchedWithoutRegardToAsciiCase) {
#ifdef _WIN32
    // The macro returns from the test, so nothing below runs there. Names such as "ENGLISH.lang"
    // and "english.lang", which some cases need side by side, would be one file.
    GTEST_SKIP() << "Windows file names ignore letter case themselves: the name stays as asked";
#endif
    const LetterCaseCase& c = GetParam();
    m_dir.Write("Config.ini", "[themes]\nSolution=" + c.solution + "\n");
    for (const std::string& file : c.files) {
        // create_directory makes the entry that carries a matching name but must be passed over.
        if (file.ends_with('/'))
            std::filesystem::create_directory(m_dir.Path() + file);
        else
            m_dir.Write(file, "[String]\nQuorvex.Title=" + file + "\n");
    }
    CMultiLanguage::InitLanguage(m_dir.Path().c_str());
    EXPECT_EQ(std::string(CMultiLanguage::s_strLanguageFile.str()),
              m_dir.Path() + c.expectedLanguage);
}

// An exact match wins even over a name that sorts earlier, as "ENGLISH.lang" does before
// "english.lang". Without one, the lowest in byte order wins: "N" (0x4E) sorts before "n" (0x6E),
// and "E" before "e". That case creates its files in the reverse order, so taking the first one
// created would fail. With no match at all, the name stays as Config.ini spells it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageLetterCase,
    ::testing::Values(
        LetterCaseCase{"lower_case_name", {"English.lang"}, "english", "English.lang"},
        LetterCaseCase{"extension_too", {"Russian.LANG"}, "rUSSIAN", "Russian.LANG"},
        LetterCaseCase{
            "exact_name_first", {"ENGLISH.lang", "english.lang"}, "english", "english.lang"},
        LetterCaseCase{"first_in_byte_order",
                       {"english.lang", "English.lang", "ENGLISH.lang"},
                       "EnGlIsH",
                       "ENGLISH.lang"},
        LetterCaseCase{
            "folders_are_not_files", {"ENGLISH.lang/", "English.lang"}, "english", "English.lang"},
        LetterCaseCase{
            "no_match_keeps_the_exact_name", {"English.lang"}, "Klingon", "Klingon.lang"},
        LetterCaseCase{"same_length_other_name", {"Englisz.lang"}, "english", "english.lang"},
        // Only ASCII letters fold: "Ñ" and "ñ" are different bytes.
        LetterCaseCase{"non_ascii_letters_do_not_fold",
                       {"Espa\xC3\xB1ol.lang"},
                       "ESPA\xC3\x91OL",
                       "ESPA\xC3\x91OL.lang"}),
    [](const ::testing::TestParamInfo<LetterCaseCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(LanguageTest, LowerCaseLanguageNameShowsTheFilesTexts) {
    m_dir.Write("Config.ini", "[themes]\nSolution=english\n");
    m_dir.Write("English.lang", "[String]\nQuorvex.VideoFormat=Standard\n");
    CMultiLanguage::InitLanguage(m_dir.Path().c_str());
    // The text differs from the fallback "VideoFormat", so it can only have come from
    // English.lang, found under its own spelling.
    EXPECT_EQ(std::string(CMultiLanguage::Translate("Quorvex.VideoFormat").str()), "Standard");
}

TEST_F(LanguageTest, ConfigIniNameStaysExact) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows file names ignore letter case: config.ini is Config.ini there";
#endif
    m_dir.Write("config.ini", "[themes]\nSolution=Russian\n");
    // The file that config.ini asks for is present, so a result of English.lang shows that
    // config.ini was not read.
    m_dir.Write("Russian.lang", "[String]\n");
    CMultiLanguage::InitLanguage(m_dir.Path().c_str());
    EXPECT_EQ(std::string(CMultiLanguage::s_strLanguageFile.str()), m_dir.Path() + "English.lang");
}

struct FallbackCase {
    // A std::string rather than a C string, because one key holds a zero byte.
    std::string key;
    std::string expected;
};

// The fallback is what follows the first ".", or the whole key when there is none: "a.b.c" gives
// "b.c", ".." gives ".", and "Quorvex." gives an empty text. In "\xE2.\x82" the first byte
// announces three, so a scan that trusted it would jump over the ".". The last key needs its
// explicit length of 5: without it the string would end at the zero byte and be just "a".
const FallbackCase kFallbacks[] = {
    {"Quorvex.Resolution", "Resolution"},
    {"Quorvax.Calculate", "Calculate"},
    {kDashes, kDashes},
    {"a.b.c", "b.c"},
    {"Quorvex.", ""},
    {"NoDot", "NoDot"},
    {"", ""},
    {".lead", "lead"},
    {"..", "."},
    {"\xE4\xB8\xAD\xE6\x96\x87.\xE5\x90\x8D", "\xE5\x90\x8D"},  // 中文.名
    {"\xF0\x9F\x98\x80.x", "x"},                                // a 4-byte character first
    // Broken sequences are stepped byte by byte: their bytes are never taken for a ".", and a
    // "." right after a cut-off character is still found.
    {"\xE2.\x82", "\x82"},
    {"\xE2\x82.x", "x"},
    {"\xF0\x9F\x98", "\xF0\x9F\x98"},
    {"\x80\x80.y", "y"},
    {std::string("a\0b.c", 5), "c"},
};

TEST_F(LanguageTest, BeforeInitLanguageEveryKeyGetsItsFallback) {
    for (const FallbackCase& c : kFallbacks) {
        EXPECT_EQ(std::string(CMultiLanguage::Translate(c.key).str()), c.expected) << c.key;
    }
    // Looking up a key must not choose a file as a side effect.
    EXPECT_TRUE(CMultiLanguage::s_strLanguageFile.IsEmpty());
}

TEST_F(LanguageTest, WithoutALanguageFileEveryKeyGetsItsFallback) {
    // Unlike in the test before, a path is now set, but it names a file that is not there.
    CMultiLanguage::InitLanguage(m_dir.Path().c_str());
    // Stops the test if the file does exist, since the loop would then no longer exercise the
    // missing-file path.
    ASSERT_FALSE(std::filesystem::exists(CMultiLanguage::s_strLanguageFile.str()));
    for (const FallbackCase& c : kFallbacks) {
        EXPECT_EQ(std::string(CMultiLanguage::Translate(c.key).str()), c.expected) << c.key;
    }
}

struct TextCase {
    const char* name;
    std::string lang;  // contents of the language file
    std::string key;
    std::string expected;
};

// The longest text returned whole. Longer cases go on with "u", so a cut made too late shows in
// the result.
const std::string k299(299, 't');

class LanguageText : public LanguageTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(LanguageText, TranslateGivesTheFileTextOrTheFallback) {
    const TextCase& c = GetParam();
    m_dir.Write("Config.ini", "[themes]\nSolution=Test\n");
    m_dir.Write("Test.lang", c.lang);
    CMultiLanguage::InitLanguage(m_dir.Path().c_str());
    EXPECT_EQ(std::string(CMultiLanguage::Translate(c.key).str()), c.expected);
}

// An empty or blank value counts as missing, but a quoted blank is a text. The limit of 299 bytes
// also keeps characters whole: 298 bytes and a two-byte "é" would make 300, so the "é" is dropped
// and 298 remain. The Unicode case is UTF-16LE and passes its length of 30 because it is full of
// zero bytes; its last unit, bytes E5 65, is U+65E5, which comes back as the UTF-8 bytes E6 97 A5.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageText,
    ::testing::Values(
        TextCase{"text_found", "[String]\nQuorvex.Title=Calculator\n", "Quorvex.Title",
                 "Calculator"},
        TextCase{"key_letter_case", "[String]\nquorvex.title=Calculator\n", "Quorvex.Title",
                 "Calculator"},
        TextCase{"text_with_dots_kept_whole", "[String]\nQuorvex.Title=v1.0.2\n", "Quorvex.Title",
                 "v1.0.2"},
        TextCase{"prefixes_are_different_keys", "[String]\nQuorvex.Calculate=Go\n",
                 "Quorvax.Calculate", "Calculate"},
        TextCase{"empty_value_falls_back", "[String]\nQuorvex.Title=\n", "Quorvex.Title", "Title"},
        TextCase{"quoted_empty_value_falls_back", "[String]\nQuorvex.Title=\"\"\n", "Quorvex.Title",
                 "Title"},
        TextCase{"blank_value_falls_back", "[String]\nQuorvex.Title=   \n", "Quorvex.Title",
                 "Title"},
        TextCase{"quoted_blank_is_a_text", "[String]\nQuorvex.Title=\" \"\n", "Quorvex.Title", " "},
        TextCase{"missing_key_falls_back", "[String]\nQuorvex.Day=Tag\n", "Quorvex.Title", "Title"},
        TextCase{"other_section_falls_back", "[Strings]\nQuorvex.Title=X\n", "Quorvex.Title",
                 "Title"},
        TextCase{"key_with_several_dots", "[String]\na.b.c=abc\n", "a.b.c", "abc"},
        TextCase{"key_with_several_dots_falls_back", "[String]\n", "a.b.c", "b.c"},
        TextCase{"key_ending_in_a_dot", "[String]\nQuorvex.=dot\n", "Quorvex.", "dot"},
        TextCase{"key_ending_in_a_dot_falls_back", "[String]\n", "Quorvex.", ""},
        TextCase{"empty_key", "[String]\n=empty key\n", "", "empty key"},
        TextCase{"empty_key_falls_back", "[String]\nQuorvex.Title=x\n", "", ""},
        TextCase{"separator_line_unchanged", "[String]\nQuorvex.Title=x\n", kDashes, kDashes},
        TextCase{"text_of_299_bytes", "[String]\nk.k=" + k299 + "\n", "k.k", k299},
        TextCase{"text_of_300_bytes", "[String]\nk.k=" + k299 + "u\n", "k.k", k299},
        TextCase{"text_of_1000_bytes", "[String]\nk.k=" + k299 + std::string(701, 'u') + "\n",
                 "k.k", k299},
        TextCase{"cut_before_a_split_character",
                 "[String]\nk.k=" + std::string(298, 't') + "\xC3\xA9\n", "k.k",
                 std::string(298, 't')},
        TextCase{"unicode_file",
                 std::string("\xFF\xFE[\0S\0t\0r\0i\0n\0g\0]\0\n\0k\0.\0k\0=\0\xE5\x65", 30), "k.k",
                 "\xE6\x97\xA5"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST_F(LanguageTest, LanguageFileReadAfreshAtEachLookup) {
    m_dir.Write("English.lang", "[String]\nQuorvex.Title=First\n");
    CMultiLanguage::InitLanguage(m_dir.Path().c_str());
    EXPECT_EQ(std::string(CMultiLanguage::Translate("Quorvex.Title").str()), "First");
    // InitLanguage is not called again, so a text or file content kept from the first lookup would
    // fail the next check.
    m_dir.Write("English.lang", "[String]\nQuorvex.Title=Second\n");
    EXPECT_EQ(std::string(CMultiLanguage::Translate("Quorvex.Title").str()), "Second");
    std::filesystem::remove(m_dir.Path() + "English.lang");
    // With the file gone the path is still set, and the lookup gives the fallback instead of the
    // last text read.
    EXPECT_EQ(std::string(CMultiLanguage::Translate("Quorvex.Title").str()), "Title");
}

}  // namespace
