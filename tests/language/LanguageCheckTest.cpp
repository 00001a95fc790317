// The check of a language folder: what it finds in the file that Config.ini chooses, field by
// field, and the status it gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "LanguageCheck.h"
#include "MultiLanguage.h"
#include "TempDir.h"
#include "WebPageLanguageKeys.h"

namespace {

using Names = std::vector<std::string>;
using Lines = std::vector<std::size_t>;

// Every key the calculator and the page ask for, each with a text: line n + 1 holds key n.
std::string CompleteFile(const std::string& eol = "\n") {
    std::string text = "[String]" + eol;
    for (std::string_view key : kCheckedLanguageKeys) text += std::string(key) + "=T" + eol;
    return text;
}

// A complete file with one entry's line replaced (nothing: the entry removed).
std::string CompleteFileWith(std::string_view key, const std::string& line) {
    std::string text = "[String]\n";
    for (std::string_view k : kCheckedLanguageKeys)
        text += k == key ? line : std::string(k) + "=T\n";
    return text;
}

const std::string kFirstKey(kCheckedLanguageKeys.front());
const std::string kLastKey(kCheckedLanguageKeys.back());
const std::size_t kFirstFreeLine = kCheckedLanguageKeys.size() + 2;

const std::string kChooses = "chooses Test";
const std::string kNoConfig = "not found, so the language is English";

// What stands in Config.ini's place when the case gives no text for it.
enum class ConfigMade { None, Folder, Device };

// One folder and what the check must find there; what a case leaves out is the default.
struct Case {
    const char* name = "";
    std::optional<std::string> config = std::nullopt;  // none: the folder has no Config.ini
    ConfigMade configMade = ConfigMade::None;          // ... or something else in its place
    std::string language = "English";                  // the chosen file's name, without ".lang"
    std::string file = "";                             // the chosen file's bytes
    std::string configNote = kNoConfig;
    Names missing = {};
    Names empty = {};
    Names unknown = {};
    Names repeated = {};
    bool bEmptyName = false;
    bool bRepeatedSection = false;
    Lines notUtf8 = {};
    int nStatus = kLanguageComplete;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class LanguageCheck : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override { CMultiLanguage::s_strLanguageFile.Empty(); }
};

TEST_P(LanguageCheck, FindsWhatTheWindowWouldLack) {
    const Case& c = GetParam();
    CTempDir dir;
    if (c.config) dir.Write("Config.ini", *c.config);
    if (c.configMade == ConfigMade::Folder)
        std::filesystem::create_directory(dir.Path() + "Config.ini");
    if (c.configMade == ConfigMade::Device) {
#ifdef _WIN32
        GTEST_SKIP() << "no device to put in a file's place";
#else
        std::filesystem::create_symlink("/dev/null", dir.Path() + "Config.ini");
#endif
    }
    const std::string language = c.language;
    dir.Write(language + ".lang", c.file);
    const LanguageFileCheck check = CheckLanguageFolder(dir.Path());
    EXPECT_EQ(check.strConfigNote, c.configNote);
    EXPECT_EQ(check.strLanguageFile, dir.Path() + language + ".lang");
    EXPECT_EQ(check.strUnreadable, "");
    EXPECT_EQ(check.missing, c.missing);
    EXPECT_EQ(check.empty, c.empty);
    EXPECT_EQ(check.unknown, c.unknown);
    EXPECT_EQ(check.repeated, c.repeated);
    EXPECT_EQ(check.bEmptyName, c.bEmptyName);
    EXPECT_EQ(check.bRepeatedSection, c.bRepeatedSection);
    EXPECT_EQ(check.notUtf8, c.notUtf8);
    EXPECT_EQ(check.Status(), c.nStatus);
}

const std::string kTest = "[themes]\nSolution=Test\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageCheck,
    ::testing::Values(
        Case{.name = "complete",
             .config = kTest,
             .language = "Test",
             .file = CompleteFile(),
             .configNote = kChooses},
        Case{.name = "complete_crlf_with_bom",
             .config = kTest,
             .language = "Test",
             .file = "\xEF\xBB\xBF" + CompleteFile("\r\n"),
             .configNote = kChooses},
        Case{.name = "no_config_is_english", .file = CompleteFile()},
        // A missing key; an empty repeat of a key empties nothing, only the first counts.
        Case{.name = "missing_and_empty_repeat",
             .file = CompleteFileWith(kFirstKey, "") + kLastKey + "=\n",
             .missing = {kFirstKey},
             .repeated = {kLastKey},
             .nStatus = kLanguageIncomplete},
        Case{.name = "empty_text",
             .file = CompleteFileWith(kFirstKey, kFirstKey + "=\"\"\n"),
             .empty = {kFirstKey},
             .nStatus = kLanguageIncomplete},
        // Names the calculator never asks for, and a key repeated in another letter case, are
        // reported but lack nothing.
        Case{.name = "unknown_and_repeated",
             .file = CompleteFile() + "Quorvex.Tittle=typo\nquorvex.title=again\n",
             .unknown = {"Quorvex.Tittle"},
             .repeated = {"quorvex.title"}},
        // A second [String] block is never read: its entries count for nothing.
        Case{.name = "second_block",
             .file = CompleteFileWith(kFirstKey, "") + "[string]\n" + kFirstKey + "=late\n",
             .missing = {kFirstKey},
             .bRepeatedSection = true,
             .nStatus = kLanguageIncomplete},
        Case{.name = "empty_name",
             .file = CompleteFile() + " = fills the empty fields\n",
             .bEmptyName = true,
             .nStatus = kLanguageIncomplete},
        // Lines in a legacy code page, counted as the reader counts: CR LF, LF and a lone CR.
        Case{.name = "not_utf8",
             .file = CompleteFile() + "; caf\xE9\r\n; ok\r; \xE4\xB8\n; \xED\xA0\x80",
             .notUtf8 = {kFirstFreeLine, kFirstFreeLine + 2, kFirstFreeLine + 3},
             .nStatus = kLanguageIncomplete},
        Case{.name = "long_language_name",
             .config = "[themes]\nSolution=" + std::string(64, 'n') + "\n",
             .language = std::string(63, 'n'),
             .file = CompleteFile(),
             .configNote = "names a language longer than 63 bytes, which is cut"},
        // A device (here through a link) is read as no file at all, as a folder is.
        Case{
            .name = "config_is_a_device",
            .configMade = ConfigMade::Device,
            .file = CompleteFile(),
            .configNote = "is not a regular file (a device or a pipe), so the language is English"},
        Case{.name = "config_is_a_folder",
             .configMade = ConfigMade::Folder,
             .file = CompleteFile(),
             .configNote = "is a folder, not a file, so the language is English"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(LanguageCheckFaults, UnreadableFileAndLongLists) {
    CTempDir dir;
    dir.Write("Config.ini", "[themes]\nSolution=Folder\n");
    std::filesystem::create_directory(dir.Path() + "Folder.lang");
    const LanguageFileCheck unreadable = CheckLanguageFolder(dir.Path());
    EXPECT_NE(unreadable.strUnreadable, "");
    EXPECT_EQ(unreadable.Status(), kLanguageUnreadable);

    // A damaged file lists its first faults and counts the rest.
    std::string file = CompleteFile();
    for (std::size_t i = 0; i < kMostLanguageFaultsListed + 5; ++i)
        file += "Stray" + std::to_string(i) + "=\xFF\n";
    for (std::size_t i = 0; i < kMostLanguageFaultsListed + 7; ++i) file += kFirstKey + "=again\n";
    dir.Write("Config.ini", "[themes]\nSolution=Damaged\n");
    dir.Write("Damaged.lang", file);
    const LanguageFileCheck damaged = CheckLanguageFolder(dir.Path());
    EXPECT_EQ(damaged.unknown.size(), kMostLanguageFaultsListed);
    EXPECT_EQ(damaged.unknown.front(), "Stray0");
    EXPECT_EQ(damaged.nUnknownNotListed, 5u);
    EXPECT_EQ(damaged.notUtf8.size(), kMostLanguageFaultsListed);
    EXPECT_EQ(damaged.notUtf8.front(), kFirstFreeLine);
    EXPECT_EQ(damaged.nNotUtf8NotListed, 5u);
    EXPECT_EQ(damaged.repeated.size(), kMostLanguageFaultsListed);
    EXPECT_EQ(damaged.repeated.front(), kFirstKey);
    EXPECT_EQ(damaged.nRepeatedNotListed, 7u);
    CMultiLanguage::s_strLanguageFile.Empty();
}

// A language file larger than the limit is not checked at all; one at the limit is.
TEST(LanguageCheckFaults, FileLargerThanTheLimitIsNotChecked) {
    CTempDir dir;
    const std::string complete = CompleteFile();
    const std::string comment = "; " + std::string(kMaxLanguageFileBytes, 'c');
    struct Row {
        std::size_t nCommentBytes;  // bytes of a comment line after the complete entries
        bool bTooLarge;
        int nStatus;
    };
    const Row rows[] = {
        {kMaxLanguageFileBytes - complete.size(), false, kLanguageComplete},
        {kMaxLanguageFileBytes - complete.size() + 1, true, kLanguageUnreadable},
    };
    for (const Row& row : rows) {
        dir.Write("English.lang", complete + comment.substr(0, row.nCommentBytes));
        const LanguageFileCheck check = CheckLanguageFolder(dir.Path());
        EXPECT_EQ(check.bTooLarge, row.bTooLarge) << row.nCommentBytes;
        EXPECT_EQ(check.strUnreadable, "") << row.nCommentBytes;
        EXPECT_EQ(check.Status(), row.nStatus) << row.nCommentBytes;
        EXPECT_EQ(check.strLanguageFile, dir.Path() + "English.lang");
    }
    CMultiLanguage::s_strLanguageFile.Empty();
}

}  // namespace
