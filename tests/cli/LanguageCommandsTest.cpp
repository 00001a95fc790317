// quorvex-cli translate and lang-check: what they print and the exit status they leave.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "CliApp.h"
#include "LanguageCheck.h"
#include "LanguageKeys.h"
#include "TempDir.h"
#include "WebPageLanguageKeys.h"

namespace {

// What one run of the command line leaves behind: its exit status and the full text of both output
// streams, so a test can check each on its own.
struct CliRun {
    int nStatus;
    std::string out;
    std::string err;
};

// Runs the CLI inside the test process with string streams in place of the standard ones; the
// input stream is empty. The vector is taken by value because the program name has to be put in
// front of the caller's arguments.
CliRun RunCli(std::vector<std::string> args) {
    // This insertion has to come before the pointers are collected: it moves the strings and may
    // reallocate the vector, which would leave earlier c_str() results dangling. After it, args
    // stays unchanged until the call returns.
    args.insert(args.begin(), "quorvex-cli");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int nStatus = RunQuorvexCli(static_cast<int>(argv.size()), argv.data(), in, out, err);
    return {nStatus, out.str(), err.str()};
}

std::string CompleteFile() {
    std::string text = "[String]\n";
    for (std::string_view key : kCheckedLanguageKeys) text += std::string(key) + "=T\n";
    return text;
}

// A complete file with one line replaced.
std::string CompleteFileWith(std::string_view key, const std::string& line) {
    // The replacement must bring its own newline, since it stands in for the whole line. An empty
    // replacement drops the key altogether, and a key that is not in the checked list leaves the
    // file complete.
    std::string text = "[String]\n";
    for (std::string_view k : kCheckedLanguageKeys) {
        text += k == key ? line : std::string(k) + "=T\n";
    }
    return text;
}

// Covers the fallback as well as the lookup. "Quorvex.Day" has an empty value and
// "Quorvax.Calculate" no entry, so both print what follows the first dot. "a.b.c" loses its first
// part alone and gives "b.c", "NoDot" comes back whole, and a key asked for twice is printed
// twice.
TEST(TranslateCommand, PrintsOneLinePerKeyInOrder) {
    CTempDir dir;
    dir.Write("Config.ini", "[themes]\nSolution=Test\n");
    dir.Write("Test.lang", "[String]\nQuorvex.Title=Rechner\nQuorvex.Day=\n");
    const CliRun r = RunCli({"translate", "--dir", dir.Path(), "Quorvex.Title", "Quorvex.Day",
                             "Quorvax.Calculate", "a.b.c", "NoDot", "Quorvex.Title"});
    EXPECT_EQ(r.nStatus, 0) << r.err;
    EXPECT_EQ(r.out, "Rechner\nDay\nCalculate\nb.c\nNoDot\nRechner\n");
}

TEST(TranslateCommand, FolderWithoutSeparatorIsTakenAsAFolder) {
    CTempDir dir;
    dir.Write("English.lang", "[String]\nQuorvex.Title=Calc\n");
    std::string folder = dir.Path();
    // The path from CTempDir ends in a separator, which other tests rely on when they append a
    // file name to it. Removing it here makes the command supply the separator itself. With no
    // Config.ini in the folder, English.lang is the file read.
    folder.pop_back();
    const CliRun r = RunCli({"translate", "--dir", folder, "Quorvex.Title"});
    EXPECT_EQ(r.nStatus, 0);
    EXPECT_EQ(r.out, "Calc\n");
}

// The folder is empty, so each key shows its fallback. After "--" nothing is taken as an option:
// the dashes hold no dot and print unchanged, the empty key still prints its own empty line, and
// "-x.y" gives "y". Dropping the line for the empty key would shift the output against the keys.
TEST(TranslateCommand, KeysThatLookLikeOptionsOrAreEmpty) {
    CTempDir dir;
    const std::string dashes(77, '-');
    const CliRun r = RunCli({"translate", "--dir", dir.Path(), "--", dashes, "", "-x.y"});
    EXPECT_EQ(r.nStatus, 0) << r.err;
    EXPECT_EQ(r.out, dashes + "\n\ny\n");
}

TEST(TranslateCommand, MisuseExitsWithTwo) {
    CTempDir dir;
    EXPECT_EQ(RunCli({"translate", "Quorvex.Title"}).nStatus, 2);      // no folder
    EXPECT_EQ(RunCli({"translate", "--dir", dir.Path()}).nStatus, 2);  // no key
    // Here the option is last and has no value, so neither a folder nor a key is given.
    EXPECT_EQ(RunCli({"translate", "--dir"}).nStatus, 2);
}

TEST(LangCheckCommand, CompleteFileExitsWithZero) {
    CTempDir dir;
    dir.Write("Config.ini", "[themes]\nSolution=Test\n");
    dir.Write("Test.lang", CompleteFile());
    const CliRun r = RunCli({"lang-check", "--dir", dir.Path()});
    EXPECT_EQ(r.nStatus, 0) << r.out;
    // The report is matched by fragments: the language that Config.ini chose, the full path of the
    // file that was checked, and the verdict.
    EXPECT_NE(r.out.find("chooses Test"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(dir.Path() + "Test.lang"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("complete"), std::string::npos) << r.out;
}

// One faulty language file and the report text it must cause. The name becomes the suffix of the
// test's name, so it must be unique and hold nothing but letters, digits and underscores.
struct LackCase {
    const char* name;
    std::string file;
    std::string expectedLine;  // the report must hold this line
};

// Carries no state of its own; it exists so that the same test body runs once for each LackCase.
class LangCheckLacks : public ::testing::TestWithParam<LackCase> {};

TEST_P(LangCheckLacks, MissingOrEmptyKeyExitsWithOne) {
    CTempDir dir;
    dir.Write("English.lang", GetParam().file);
    const CliRun r = RunCli({"lang-check", "--dir", dir.Path()});
    EXPECT_EQ(r.nStatus, 1) << r.out;
    // The added newline pins the end of the expected text. Without it, a listed key would also
    // match a longer key that starts with the same letters.
    EXPECT_NE(r.out.find(GetParam().expectedLine + "\n"), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LangCheckLacks,
    ::testing::Values(
        LackCase{"missing_key", CompleteFileWith("Quorvex.IGap", ""),
                 "missing keys (the fallback is shown):\n  Quorvex.IGap"},
        LackCase{"empty_value", CompleteFileWith("Quorvex.Min", "Quorvex.Min=\n"),
                 "empty keys (the fallback is shown):\n  Quorvex.Min"},
        LackCase{"quoted_empty_value", CompleteFileWith("Quorvex.Min", "Quorvex.Min=''\n"),
                 "empty keys (the fallback is shown):\n  Quorvex.Min"},
        LackCase{"commented_out", CompleteFileWith("Quorvex.Min", ";Quorvex.Min=Min\n"),
                 "missing keys (the fallback is shown):\n  Quorvex.Min"},
        LackCase{"in_a_second_block",
                 CompleteFileWith("Quorvex.Min", "") + "[String]\nQuorvex.Min=m\n",
                 "a second [String] section is never read; only the first one counts"},
        LackCase{"other_prefix", CompleteFileWith("Quorvax.Space1", "Quorvex.Space1=x\n"),
                 "entries the calculator never asks for:\n  Quorvex.Space1"},
        LackCase{"no_string_section", "[Strings]\nQuorvex.Title=x\n",
                 "incomplete: " + std::to_string(kCheckedLanguageKeys.size()) + " of " +
                     std::to_string(kCheckedLanguageKeys.size()) + " keys have no text"},
        // A stray line puts its text into the figure field at start-up.
        LackCase{"empty_name", CompleteFile() + "=oops\n",
                 "an entry with an empty name puts its text into the window's empty lists and "
                 "figure field\nproblems: all " +
                     std::to_string(kCheckedLanguageKeys.size()) +
                     " keys have texts, but the file has the faults above"},
        // "Мин." saved in Windows-1251 on line 12, after "[String]" and the ten keys before it.
        LackCase{"legacy_code_page", CompleteFileWith("Quorvex.Min", "Quorvex.Min=\xCC\xE8\xED.\n"),
                 "not valid UTF-8, so the window shows replacement marks (saved in another "
                 "encoding?); line 12"},
        LackCase{"overlong_surrogate_and_cut_forms",
                 "\xEF\xBB\xBF; \xC0\xAF\r\n" + CompleteFile() +
                     "; \xED\xA0\x80\r; ok \xE2\x82\xAC\n; \xE2\x82",
                 "not valid UTF-8, so the window shows replacement marks (saved in another "
                 "encoding?); lines 1, " +
                     std::to_string(kCheckedLanguageKeys.size() + 3) + ", " +
                     std::to_string(kCheckedLanguageKeys.size() + 5)},
        LackCase{"beyond_u10ffff", CompleteFile() + "; \xF4\x90\x80\x80\n",
                 "not valid UTF-8, so the window shows replacement marks (saved in another "
                 "encoding?); line " +
                     std::to_string(kCheckedLanguageKeys.size() + 2)}),
    [](const ::testing::TestParamInfo<LackCase>& info) { return std::string(info.param.name); });

TEST(LangCheckCommand, ReportsEntriesNobodyAsksForWithoutFailing) {
    CTempDir dir;
    // The file stays complete, so strays and repeats are reported while the status remains 0.
    // "quorvex.title" counts as a repeat of "Quorvex.Title", which shows that names are matched
    // without regard to case.
    dir.Write("English.lang", CompleteFile() + "Quorvex.Tittle=typo\nquorvex.title=again\n" +
                                  std::string(77, '-') + "=line\n");
    const CliRun r = RunCli({"lang-check", "--dir", dir.Path()});
    EXPECT_EQ(r.nStatus, 0) << r.out;
    EXPECT_NE(r.out.find("never asks for:\n  Quorvex.Tittle\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("repeated entries (only the first one counts):\n  quorvex.title\n"),
              std::string::npos)
        << r.out;
    // Listed entries are indented by two spaces, so this pattern would find the row of dashes in
    // either list.
    EXPECT_EQ(r.out.find("  ---"), std::string::npos) << "the separator line is asked for";
}

// Each list stops at its first entries and says how many more there are.
TEST(LangCheckCommand, LongListsCountWhatTheyLeaveOut) {
    CTempDir dir;
    std::string file = CompleteFile();
    // Three strays more than the limit: the report must list numbers 0 to limit - 1, then "and 3
    // more", with the list of repeats following directly.
    for (std::size_t i = 0; i < kMostLanguageFaultsListed + 3; ++i)
        file += "Stray" + std::to_string(i) + "=x\n";
    // The complete file already holds this key once, so each added line is a repeat. Repeats are
    // counted by entry and not by name, which leaves 4 beyond the limit.
    for (std::size_t i = 0; i < kMostLanguageFaultsListed + 4; ++i) file += "Quorvex.Title=x\n";
    dir.Write("English.lang", file);
    const CliRun r = RunCli({"lang-check", "--dir", dir.Path()});
    EXPECT_EQ(r.nStatus, 0) << r.out;
    EXPECT_NE(r.out.find("  Stray" + std::to_string(kMostLanguageFaultsListed - 1) +
                         "\n  and 3 more\nrepeated entries"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("  Quorvex.Title\n  and 4 more\n"), std::string::npos) << r.out;
}

TEST(LangCheckCommand, TextInOtherWritingsAndUtf16StaysValid) {
    CTempDir dir;
    // The bytes spell "Мин." in UTF-8, two bytes for each Cyrillic letter. It is the valid
    // counterpart of the Windows-1251 case above.
    std::string text = CompleteFileWith("Quorvex.Min", "Quorvex.Min=\xD0\x9C\xD0\xB8\xD0\xBD.\n");
    // Adds a byte-order mark in front and, in a comment at the end, one character of three bytes
    // and one of four, so the longer UTF-8 forms are accepted too.
    dir.Write("English.lang", "\xEF\xBB\xBF" + text + "; \xE4\xB8\xAD \xF0\x9F\x98\x80\n");
    CliRun r = RunCli({"lang-check", "--dir", dir.Path()});
    EXPECT_EQ(r.nStatus, 0) << r.out;
    // The same file as UTF-16LE with its byte-order mark: "К" (U+041A) holds the bytes 1A 04.
    std::string utf16 = "\xFF\xFE";
    // Widens the text byte by byte: an ASCII character becomes itself followed by a zero byte, low
    // byte first. The asterisk marks the place for the one character that is not ASCII, so no key
    // may contain one.
    for (char c : CompleteFileWith("Quorvex.Min", "Quorvex.Min=*\n")) {
        if (c == '*') {
            utf16 += std::string("\x1A\x04", 2);
        } else {
            utf16 += c;
            utf16 += '\0';
        }
    }
    dir.Write("English.lang", utf16);
    r = RunCli({"lang-check", "--dir", dir.Path()});
    EXPECT_EQ(r.nStatus, 0) << r.out;
    // U+041A is D0 9A in UTF-8: the output is UTF-8 even though the file was UTF-16.
    EXPECT_EQ(RunCli({"translate", "--dir", dir.Path(), "Quorvex.Min"}).out, "\xD0\x9A\n");
}

// Names and texts from the files reach a terminal: each character that would steer it (an
// escape that retitles it, a C1 control, a bidirectional override) is shown by its code point.
TEST(LanguageCommands, TerminalControlsAreShownNotObeyed) {
#ifdef _WIN32
    // Windows file names cannot hold control characters: there the language's name is plain.
    const std::string language = "Evil", shownLanguage = "Evil";
#else
    const std::string language = "Evil\x1b[2J", shownLanguage = "Evil<U+001B>[2J";
#endif
    CTempDir dir;
    dir.Write("Config.ini", "[themes]\nSolution=" + language + "\n");
    // The stray names hold an escape sequence, the override U+202E (E2 80 AE) and the C1 control
    // U+009B (C2 9B). The last literal is split before "31m" because a hex escape takes in all hex
    // digits that follow, so "31" would otherwise become part of it.
    dir.Write(language + ".lang",
              CompleteFileWith("Quorvex.Min", "Quorvex.Min=a\x1b]0;title\x07\n") +
                  "Evil\x1b]0;title\x07=x\n\xE2\x80\xAEgnp.exe=y\n\xC2\x9B"
                  "31m=z\n");
    const CliRun check = RunCli({"lang-check", "--dir", dir.Path()});
    const CliRun translate = RunCli({"translate", "--dir", dir.Path(), "Quorvex.Min"});
    struct Case {
        // A reference, so several rows can share one run; both runs are locals that outlive the
        // table.
        const CliRun& run;
        std::string expected;  // a part of the output
    };
    const Case cases[] = {
        {check, "chooses " + shownLanguage + "\n"},
        {check, shownLanguage + ".lang\n"},
        {check,
         "never asks for:\n  Evil<U+001B>]0;title<U+0007>\n  <U+202E>gnp.exe\n"
         "  <U+009B>31m\n"},
        {translate, "a<U+001B>]0;title<U+0007>\n"},
    };
    for (const Case& c : cases)
        EXPECT_NE(c.run.out.find(c.expected), std::string::npos) << c.expected << "\n" << c.run.out;
    // Checks both streams of both runs for any control byte below 0x20 other than the newline. The
    // cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and fail.
    // U+009B and U+202E consist of such high bytes, so the expected texts above are what covers
    // them.
    for (const CliRun* run : {&check, &translate})
        for (const std::string& text : {run->out, run->err})
            for (char ch : text)
                EXPECT_TRUE(ch == '\n' || static_cast<unsigned char>(ch) >= 0x20) << text;
    // A message on standard error too.
    const CliRun missing = RunCli({"translate", "--dir", dir.Path() + "no\x1b[31m", "Quorvex.Min"});
    // Searching backwards from position 0 can match nowhere but at the start, so this is a prefix
    // test. The reason after the colon is left unchecked.
    EXPECT_EQ(
        missing.err.rfind(
            "quorvex-cli: translate: cannot read the folder " + dir.Path() + "no<U+001B>[31m: ", 0),
        0u)
        << missing.err;
}

TEST(TranslateCommand, FolderThatCannotBeReadIsMisuse) {
    CTempDir dir;
    const std::string file = dir.Write("plain-file", "");
    // Two ways to fail: a path that does not exist, and one that exists but is a plain file. Both
    // must leave standard output empty, so a caller does not take an error for a translation.
    for (const std::string& folder : {std::string("/no/such/folder"), file}) {
        const CliRun r = RunCli({"translate", "--dir", folder, "Quorvex.Title"});
        EXPECT_EQ(r.nStatus, 2) << folder;
        EXPECT_EQ(r.out, "") << folder;
        EXPECT_EQ(r.err.rfind("quorvex-cli: translate: cannot read the folder " + folder, 0), 0u)
            << r.err;
    }
}

TEST(LangCheckCommand, UnreadableLanguageFileExitsWithTwo) {
    CTempDir dir;
    // No Config.ini and no English.lang.
    CliRun r = RunCli({"lang-check", "--dir", dir.Path()});
    // A missing Config.ini is no error in itself, as it merely selects English. The status of 2
    // comes from the language file that then cannot be read, and it sets this apart from 1, where
    // a file was read and found faulty.
    EXPECT_EQ(r.nStatus, 2) << r.out;
    EXPECT_NE(r.out.find("not found, so the language is English"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("cannot be read"), std::string::npos) << r.out;
    // A folder in the file's place.
    std::filesystem::create_directory(dir.Path() + "English.lang");
    r = RunCli({"lang-check", "--dir", dir.Path()});
    EXPECT_EQ(r.nStatus, 2) << r.out;
    EXPECT_NE(r.out.find("cannot be read: it is a folder"), std::string::npos) << r.out;
    // A file too large to check, whatever it holds; the help states the limit.
    std::filesystem::remove(dir.Path() + "English.lang");
    // The content is complete, so that once the file is grown past the limit its size is the
    // reason for the refusal.
    const std::string large = dir.Write("English.lang", CompleteFile());
    // Going through u8string makes the path's bytes count as UTF-8 on each platform. The file
    // grows to one byte over the limit, the smallest size that must be refused.
    std::filesystem::resize_file(std::filesystem::path(std::u8string(large.begin(), large.end())),
                                 kMaxLanguageFileBytes + 1);
    r = RunCli({"lang-check", "--dir", dir.Path()});
    EXPECT_EQ(r.nStatus, 2) << r.out;
    EXPECT_NE(r.out.find("\nnot checked: the file is larger than 1 MiB, the most a language file "
                         "may be\n"),
              std::string::npos)
        << r.out;
    // "incomplete" contains "complete", so this one search rules out both verdicts.
    EXPECT_EQ(r.out.find("complete"), std::string::npos) << r.out;
    EXPECT_NE(RunCli({"lang-check", "--help"}).out.find("larger than 1 MiB is not checked"),
              std::string::npos);
}

TEST(LangCheckCommand, MisuseExitsWithTwo) {
    EXPECT_EQ(RunCli({"lang-check"}).nStatus, 2);
    // The folder is given, but lang-check takes no further arguments, so the extra word is misuse.
    EXPECT_EQ(RunCli({"lang-check", "--dir", "/tmp", "extra"}).nStatus, 2);
}

// Config.ini names 70 letters while the file on disk has the first 63. Status 0 shows that the cut
// name was used to find the file, and the report must still mention the cut.
TEST(LangCheckCommand, OverlongLanguageNameIsReported) {
    CTempDir dir;
    dir.Write("Config.ini", "[themes]\nSolution=" + std::string(70, 'L') + "\n");
    dir.Write(std::string(63, 'L') + ".lang", CompleteFile());
    const CliRun r = RunCli({"lang-check", "--dir", dir.Path()});
    EXPECT_EQ(r.nStatus, 0) << r.out;
    EXPECT_NE(r.out.find("longer than 63 bytes"), std::string::npos) << r.out;
}

TEST(ShippedLanguages, EveryLanguageFileIsComplete) {
    int nFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QUORVEX_SHIPPED_LANGUAGES)) {
        if (entry.path().extension() != ".lang") continue;
        ++nFiles;
        CTempDir dir;
        // Each file is checked alone in a fresh folder under its own name, and Config.ini chooses
        // it by its stem. The check therefore also goes through the choice of language, and no
        // other file in the folder can affect it.
        std::filesystem::copy_file(entry.path(), dir.Path() + entry.path().filename().string());
        dir.Write("Config.ini", "[themes]\nSolution=" + entry.path().stem().string() + "\n");
        const CliRun r = RunCli({"lang-check", "--dir", dir.Path()});
        EXPECT_EQ(r.nStatus, 0) << entry.path() << "\n" << r.out;
        // Stray and repeated entries do not change the status, so they have to be looked for in
        // the report: shipped files are held to a stricter rule than a user's file.
        EXPECT_EQ(r.out.find("never asks for"), std::string::npos) << entry.path() << r.out;
        EXPECT_EQ(r.out.find("repeated"), std::string::npos) << entry.path() << r.out;
    }
    // Guards against a wrong or empty folder, where the loop would check nothing and the test
    // would pass.
    EXPECT_GE(nFiles, 4);
}

TEST(ShippedLanguages, BuildFolderChoosesACompleteEnglish) {
    // Runs on the build's own output folder instead of a temporary one, so it depends on the
    // language files having been put there before the tests run.
    const CliRun r = RunCli({"lang-check", "--dir", QUORVEX_BUILD_BIN});
    EXPECT_EQ(r.nStatus, 0) << r.out;
    EXPECT_NE(r.out.find("chooses English"), std::string::npos) << r.out;
}

TEST(ShippedLanguages, UnitTextsStayUntranslated) {
    // The unit label's first text is a unit; the calculation later writes "KB", "MB" or "GB"
    // there itself, so a translated unit would make the label change language on Calculate.
    for (const auto& entry : std::filesystem::directory_iterator(QUORVEX_SHIPPED_LANGUAGES)) {
        if (entry.path().extension() != ".lang") continue;
        CTempDir dir;
        // Copied as English.lang, the file is chosen without a Config.ini, whatever language it
        // holds.
        std::filesystem::copy_file(entry.path(), dir.Path() + "English.lang");
        // A file that lacks this key fails too: the fallback would print "Space2", which is not
        // one of the three units.
        const CliRun r = RunCli({"translate", "--dir", dir.Path(), "Quorvax.Space2"});
        EXPECT_TRUE(r.out == "KB\n" || r.out == "MB\n" || r.out == "GB\n")
            << entry.path() << ": " << r.out;
    }
}

// The [Font] section: a sound one changes nothing in the verdict; a faulty one is a problem
// that names its line, even though every key has a text. What is never read (a second section,
// a second Face or Size) is told with its line, and is no fault. What the file holds is shown
// with its terminal controls as "<U+XXXX>", cut between whole characters.
TEST(LangCheckCommand, FontSectionFaultsAreProblemsWithTheirLine) {
    struct Row {
        std::string section;
        int nStatus;
        std::string expectedLine;  // empty: no [Font] line in the report
    };
    const Row rows[] = {
        {"[Font]\nFace=Tahoma, DejaVu Sans\nSize=9\n", 0, ""},
        {"[Font]\nFace=Tahoma\nSize=30\n", 1, "[Font] line 3: size \"30\" is not a whole number"},
        {"[Font]\nFace=,Tahoma\n", 1, "[Font] line 2: face 1 of the list is empty"},
        {"[Font]\nColour=red\n", 1, "[Font] line 2: unknown entry \"Colour\""},
        {"[Font]\nFace=Tahoma\nSize=009\n", 0, ""},
        {"[Font]\nFace=Tahoma\nSize=0009\n", 0, ""},
        {"[Font]\nFace=Tahoma\nFace=Arial\n", 0,
         "[Font] line 3: a second Face entry is never read; only the first one counts\n"},
        {"[Font]\nSize=9\nSize=10\n", 0,
         "[Font] line 3: a second Size entry is never read; only the first one counts\n"},
        {"[Font]\nFace=Tahoma\n[Font]\nFace=Arial\n", 0,
         "[Font] line 3: a second [Font] section is never read; only the first one counts\n"},
        {"[Font]\nSize=\x1b[31m9\n", 1, "[Font] line 2: size \"<U+001B>[31m9\" is not"},
        {"[Font]\nX\x1b[5m=1\n", 1, "[Font] line 2: unknown entry \"X<U+001B>[5m\""},
        {"[Font]\nFace=\x1b]0;TITLE\x07\x1b[2J" + std::string(200, 'x') + "\n", 1,
         "[Font] line 2: face \"<U+001B>]0;TITLE<U+0007><U+001B>[2J" + std::string(50, 'x') +
             "...\" is longer than 31 UTF-16 units\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.section);
        CTempDir dir;
        // The section goes in front of the complete file, which keeps its line numbers independent
        // of the number of keys and leaves the [Font] section as the sole cause of a status of 1.
        dir.Write("English.lang", row.section + CompleteFile());
        const CliRun r = RunCli({"lang-check", "--dir", dir.Path()});
        EXPECT_EQ(r.nStatus, row.nStatus) << r.out;
        if (row.expectedLine.empty()) {
            // A sound section must not be mentioned at all, so even the bare header text counts as
            // a failure here.
            EXPECT_EQ(r.out.find("[Font]"), std::string::npos) << r.out;
        } else {
            EXPECT_NE(r.out.find(row.expectedLine), std::string::npos) << r.out;
        }
        // Holds for every row, including those whose values carry escapes: apart from newlines, no
        // raw control byte below 0x20 may reach the report.
        for (const char ch : r.out)
            EXPECT_TRUE(ch == '\n' || static_cast<unsigned char>(ch) >= 0x20) << r.out;
    }
}

}  // namespace
