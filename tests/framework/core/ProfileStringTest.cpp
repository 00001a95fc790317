// The INI dialect of the profile-string reader, case by case, read in chunks of several sizes so
// that no case depends on where a chunk happens to end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProfileReader.h"
#include "ProfileReadingScope.h"
#include "ProfileString.h"
#include "TempDir.h"

namespace {

// Serves both as the default passed to the lookup and as the mark for "not found" in the table.
// The comparison with a std::string goes by content, so no case may expect this very text as a
// real value.
constexpr const char* kMissing = "<default>";

// One lookup in one file. The size is that of the caller's buffer with its terminating NUL, so at
// most size - 1 bytes of text come back. The name also becomes the test's name, with everything
// but letters and digits turned into underscores, and must still be unique after that.
struct IniCase {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    DWORD size;
    std::string expected;  // kMissing: the lookup must give the default
};

// Writes the byte-order mark and then two bytes for each code unit. A character beyond the BMP is
// already two units in the u16string, so surrogate pairs need no special step.
std::string Utf16(const std::u16string& text, bool bBigEndian) {
    std::string out = bBigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t u : text) {
        const char hi = static_cast<char>(u >> 8);
        const char lo = static_cast<char>(u & 0xFF);
        out += bBigEndian ? hi : lo;
        out += bBigEndian ? lo : hi;
    }
    return out;
}

// k299 just fills a buffer of 300 bytes. k300 ends in a different letter, so a lookup that kept
// one byte too many would show a "y". Both must stay above kCases, whose initialisation uses them.
const std::string k299(299, 'x');
const std::string k300 = std::string(299, 'x') + "y";

// The cuts follow from size - 1 and from never splitting a character. "a€b" is 1 + 3 + 1 bytes: a
// size of 3 leaves room for 2, which would split the euro sign, so only "a" comes back, while a
// size of 5 leaves room for 4 and gives "a€". Stray continuation bytes belong to no character and
// are cut at the plain limit. Literals that hold a NUL need an explicit length, as in the
// surrogate case, where substr(2) also removes the second byte-order mark.
const std::vector<IniCase> kCases = {
    // Names
    {"plain entry", "[String]\nQuorvex.Title=Hello\n", "String", "Quorvex.Title", 300, "Hello"},
    {"section letter case", "[string]\nk=v\n", "STRING", "k", 300, "v"},
    {"key letter case", "[S]\nQuorvex.FPS=v\n", "S", "quorvex.fps", 300, "v"},
    {"non-ASCII letters are not folded", "[S]\n\xC3\x84=v\n", "S", "\xC3\xA4", 300, kMissing},
    {"key with several dots", "[S]\na.b.c=x\n", "S", "a.b.c", 300, "x"},
    {"key ending in a dot", "[S]\nQuorvex.=x\n", "S", "Quorvex.", 300, "x"},
    {"a longer key does not match", "[S]\nkey2=v\n", "S", "key", 300, kMissing},
    {"a shorter key does not match", "[S]\nke=v\n", "S", "key", 300, kMissing},
    {"a longer section does not match", "[Strings]\nk=v\n", "String", "k", 300, kMissing},
    {"quotes belong to a key name", "[S]\n\"k\"=v\n", "S", "k", 300, kMissing},
    {"quoted key name found as written", "[S]\n\"k\"=v\n", "S", "\"k\"", 300, "v"},
    {"requested names lose their blanks", "[S]\nk=v\n", " S\t", " k ", 300, "v"},
    {"hash starts no comment", "[S]\n#k=v\n", "S", "#k", 300, "v"},
    // Blanks and quotes
    {"blanks around everything", "  [ \tS  ]  \n \t k \t = \t v v \t \n", "S", "k", 300, "v v"},
    {"double quotes dropped", "[S]\nk=\"  v  \"\n", "S", "k", 300, "  v  "},
    {"single quotes dropped", "[S]\nk='v'\n", "S", "k", 300, "v"},
    {"blanks outside quotes dropped", "[S]\nk=  \"v\"  \n", "S", "k", 300, "v"},
    {"only the outer pair goes", "[S]\nk=\"\"v\"\"\n", "S", "k", 300, "\"v\""},
    {"mixed quotes stay", "[S]\nk=\"v'\n", "S", "k", 300, "\"v'"},
    {"an opening quote alone stays", "[S]\nk=\"v\n", "S", "k", 300, "\"v"},
    {"a closing quote alone stays", "[S]\nk=v\"\n", "S", "k", 300, "v\""},
    {"a single quote character stays", "[S]\nk=\"\n", "S", "k", 300, "\""},
    {"a quoted empty text is empty", "[S]\nk=\"\"\n", "S", "k", 300, ""},
    {"an empty value is found empty", "[S]\nk=\nj=w\n", "S", "k", 300, ""},
    {"an empty value at the end of the file", "[S]\nk=", "S", "k", 300, ""},
    {"blanks only value", "[S]\nk=  \t \n", "S", "k", 300, ""},
    // Comments and structure
    {"comment line cannot be looked up", "[S]\n;k=v\nk=w\n", "S", "k", 300, "w"},
    {"indented comment", "[S]\n  ;k=v\n", "S", "k", 300, kMissing},
    {"comment characters inside a value", "[S]\nk=a;b #c\n", "S", "k", 300, "a;b #c"},
    {"value runs from the first equals sign", "[S]\nk=a=b\n", "S", "k", 300, "a=b"},
    {"key with an equals sign cannot exist", "[S]\na=b=c\n", "S", "a=b", 300, kMissing},
    {"lines before the first section belong to none", "k=v\n[S]\nj=w\n", "S", "k", 300, kMissing},
    {"section name ends at the first bracket", "[S]x]\nk=v\n", "S", "k", 300, "v"},
    {"text after the bracket is ignored", "[S] ; note\nk=v\n", "S", "k", 300, "v"},
    {"empty section name", "[]\nk=v\n", "", "k", 300, "v"},
    {"header without bracket is ignored", "[S]\n[T\nk=v\n", "S", "k", 300, "v"},
    {"only the first block of a section", "[S]\na=1\n[T]\n[S]\nb=2\n", "S", "b", 300, kMissing},
    {"first block still found", "[S]\na=1\n[T]\n[S]\na=2\n", "S", "a", 300, "1"},
    {"first matching key wins", "[S]\nk=1\nK=2\n", "S", "k", 300, "1"},
    {"line without equals is no entry", "[S]\nk\nk=v\n", "S", "k", 300, "v"},
    {"last line without equals", "[S]\nk", "S", "k", 300, kMissing},
    {"key in another section", "[A]\nk=v\n[B]\nj=w\n", "B", "k", 300, kMissing},
    {"missing section", "[A]\nk=v\n", "B", "k", 300, kMissing},
    {"empty key finds a line starting with equals", "[S]\nk=v\n=e\n", "S", "", 300, "e"},
    {"empty key after blanks", "[S]\n  \t= e\n", "S", "", 300, "e"},
    {"empty key without such a line", "[S]\nk=v\n", "S", "", 300, kMissing},
    {"empty file", "", "S", "k", 300, kMissing},
    // Line ends and encodings
    {"CR LF line ends", "[S]\r\nk=v\r\nj=w\r\n", "S", "j", 300, "w"},
    {"lone CR line ends", "[S]\rk=v\rj=w", "S", "k", 300, "v"},
    {"no line end at the end", "[S]\nk=v", "S", "k", 300, "v"},
    {"UTF-8 mark skipped", "\xEF\xBB\xBF[S]\nk=v\n", "S", "k", 300, "v"},
    {"UTF-8 mark only at the start", "[S]\n\xEF\xBB\xBFk=v\n", "S", "k", 300, kMissing},
    {"UTF-16LE file", Utf16(u"[String]\r\nQuorvex.Day=\u65E5\r\nk=\U0001D11Ex\r\n", false),
     "String", "k", 300, "\xF0\x9D\x84\x9Ex"},
    {"UTF-16LE key with non-ASCII text", Utf16(u"[S]\nQuorvex.Day=\u65E5\n", false), "S",
     "Quorvex.Day", 300, "\xE6\x97\xA5"},
    {"UTF-16BE file", Utf16(u"[S]\nk=\u00E9t\u00E9\n", true), "S", "k", 300, "\xC3\xA9t\xC3\xA9"},
    {"UTF-16 unpaired surrogate",
     Utf16(u"[S]\nk=a", false) + std::string("\x00\xD8", 2) + Utf16(u"b", false).substr(2), "S",
     "k", 300,
     "a\xEF\xBF\xBD"
     "b"},
    {"UTF-16 odd last byte dropped", Utf16(u"[S]\nk=ab", false) + "\x41", "S", "k", 300, "ab"},
    {"UTF-16 mark only", "\xFF\xFE", "S", "k", 300, kMissing},
    // Cuts
    {"cut to the buffer less one byte", "[S]\nk=abcdef\n", "S", "k", 4, "abc"},
    {"buffer of one byte", "[S]\nk=abcdef\n", "S", "k", 1, ""},
    {"299 bytes fit 300", "[S]\nk=" + k299 + "\n", "S", "k", 300, k299},
    {"300 bytes lose the last", "[S]\nk=" + k300 + "\n", "S", "k", 300, k299},
    {"quoted value cut", "[S]\nk=\"abcdef\"\n", "S", "k", 4, "abc"},
    {"quotes recognised beyond the cut", "[S]\nk=\"" + k300 + "\"\n", "S", "k", 300, k299},
    {"cut before a split character", "[S]\nk=a\xE2\x82\xAC\n", "S", "k", 3, "a"},
    {"character that just fits",
     "[S]\nk=a\xE2\x82\xAC"
     "b\n",
     "S", "k", 5, "a\xE2\x82\xAC"},
    {"cut before a split 4-byte character", "[S]\nk=ab\xF0\x9D\x84\x9E\n", "S", "k", 6, "ab"},
    {"cut before a split 2-byte character", "[S]\nk=\xC3\xA9\xC3\xA9\n", "S", "k", 4, "\xC3\xA9"},
    {"stray continuation bytes cut anywhere", "[S]\nk=\x80\x80\x80\x80\n", "S", "k", 3, "\x80\x80"},
    {"invalid bytes returned as they stand", "[S]\nk=\xFF\xFE\xC3\n", "S", "k", 300,
     "\xFF\xFE\xC3"},
    {"long key name before the right one", "[S]\n" + std::string(100000, 'k') + "=v\nk=w\n", "S",
     "k", 300, "w"},
    {"long value before the right one", "[S]\na=" + std::string(100000, 'v') + "\nk=w\n", "S", "k",
     300, "w"},
};

class IniDialect : public ::testing::TestWithParam<IniCase> {};

// Checks the text, the returned length and the byte behind the buffer, since a lookup can get one
// right and another wrong.
TEST_P(IniDialect, LookupGivesTheExpectedText) {
    const IniCase& c = GetParam();
    CTempDir dir;
    const std::string path = dir.Write("case.ini", c.file);
    // The buffer is filled with '#', so a lookup that wrote nothing would not pass for one that
    // returned an empty text. The size passed on is c.size, which leaves the last byte for the
    // check at the end.
    std::vector<char> buf(c.size + 1, '#');  // one guard byte past the buffer
    const DWORD n =
        AfxGetPrivateProfileString(c.section, c.key, kMissing, buf.data(), c.size, path.c_str());
    // The default is subject to the same limit as a value, so the expected text is cut as well.
    // The test for zero keeps the unsigned size - 1 from wrapping round to a huge number.
    const std::string expected = c.expected == kMissing
                                     ? std::string(kMissing).substr(0, c.size ? c.size - 1 : 0)
                                     : c.expected;
    EXPECT_EQ(std::string(buf.data()), expected);
    // The count leaves out the terminating NUL: "abcdef" in a buffer of 4 gives "abc" and 3.
    EXPECT_EQ(n, expected.size());
    EXPECT_EQ(buf[c.size], '#') << "wrote past the buffer";
}

// Names the tests after their cases, so a failure shows the rule that broke instead of an index.
INSTANTIATE_TEST_SUITE_P(Cases, IniDialect, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<IniCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p) {
                                 // Test names may hold only letters, digits and underscores. The
                                 // cast is needed because isalnum is undefined for negative
                                 // values, which a plain char can have.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

// Records what a lookup visitor sees, to compare readings made with different chunk sizes.
class CRecorder : public CProfileVisitor {
public:
    // The three small limits make many fields of the table longer than what is kept, so the
    // recordings also cover fields that are cut while they are read.
    std::size_t SectionCap() const override { return 16; }
    std::size_t KeyCap() const override { return 16; }
    std::size_t ValueCap() const override { return 16; }
    // Takes each section, where a real lookup would take just the one it wants, so that the
    // entries of all sections reach the log.
    Next OnSection(const CProfileField& name) override {
        Note('S', name);
        return Next::Take;
    }
    Next OnKey(const CProfileField& key) override {
        Note('K', key);
        return Next::Take;
    }
    Next OnValue(const CProfileField& value) override {
        Note('V', value);
        // Skip moves on to the next entry. Stop would end the reading at the first value and leave
        // the rest of the file uncompared.
        return Next::Skip;
    }
    // Holds one line for each call, in the order of the calls, so comparing two logs compares
    // order and number of the fields as well as their content.
    std::string log;

private:
    // Length and Last are logged beside the kept text because two readings could agree on the
    // first 16 bytes of a long field and still differ in what they make of the rest.
    void Note(char kind, const CProfileField& f) {
        log += kind;
        log += std::string(f.Kept()) + "|" + std::to_string(f.Length()) + "|" +
               std::to_string(f.Last()) + "\n";
    }
};

TEST(IniChunks, EveryChunkSizeReadsTheSameEntries) {
    std::vector<std::string> files;
    // Keeps the order of kCases, since the messages below use the same index to name the case.
    for (const IniCase& c : kCases) files.push_back(c.file);
    CTempDir dir;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string path = dir.Write("f" + std::to_string(i) + ".ini", files[i]);
        // This reading with the default chunk size is the reference for all the others of the same
        // file. No expected text is needed here, because the table's own test checks the content.
        CRecorder whole;
        ReadProfile(path.c_str(), whole);
        // Chunks of one byte put a boundary at every possible place: inside byte-order marks,
        // between CR and LF, within UTF-16 units and within UTF-8 characters. The odd sizes move
        // the boundary along the two-byte units.
        for (std::size_t chunk : {1, 2, 3, 5, 7, 64}) {
            CRecorder pieces;
            ReadProfile(path.c_str(), pieces, chunk);
            EXPECT_EQ(pieces.log, whole.log) << kCases[i].name << ", chunks of " << chunk;
        }
        // The same entries from the bytes that a reading scope holds.
        const CProfileReadingScope reading(path.c_str());
        // The reference was read before the scope began, so this compares held bytes with a
        // reading of the file itself. The chunk size must not matter here either.
        for (std::size_t chunk : {1, 7, 64}) {
            CRecorder held;
            ReadProfile(path.c_str(), held, chunk);
            EXPECT_EQ(held.log, whole.log) << kCases[i].name << ", held, chunks of " << chunk;
        }
    }
}

TEST(IniDefault, TrailingBlanksOfTheDefaultAreDropped) {
    char buf[16];
    // The file does not exist, so the default is what comes back. Its 6 bytes lose the blank, tab
    // and blank at the end, and the count of 3 is taken after that.
    EXPECT_EQ(AfxGetPrivateProfileString("S", "k", "abc \t ", buf, sizeof buf, "/nonexistent"), 3u);
    EXPECT_STREQ(buf, "abc");
}

TEST(IniDefault, NullArgumentsGiveTheDefaultOrNothing) {
    CTempDir dir;
    const std::string path = dir.Write("a.ini", "[S]\nk=v\n");
    char buf[8] = "zzzzzzz";
    // The file does hold k=v, but without a section name nothing is looked up and the default is
    // returned.
    EXPECT_EQ(AfxGetPrivateProfileString(nullptr, "k", "d", buf, sizeof buf, path.c_str()), 1u);
    EXPECT_STREQ(buf, "d");
    // A null default counts as an empty text: the buffer still gets its terminating NUL, which
    // replaces the "d" of the call before.
    EXPECT_EQ(AfxGetPrivateProfileString("S", nullptr, nullptr, buf, sizeof buf, path.c_str()), 0u);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(AfxGetPrivateProfileString("S", "k", "d", buf, sizeof buf, nullptr), 1u);
    EXPECT_STREQ(buf, "d");
    // A buffer of no bytes is left alone.
    buf[0] = 'q';
    EXPECT_EQ(AfxGetPrivateProfileString("S", "k", "d", buf, 0, path.c_str()), 0u);
    EXPECT_EQ(buf[0], 'q');
    // A null buffer gives 0 even though a size of 8 is claimed, and nothing is written.
    EXPECT_EQ(AfxGetPrivateProfileString("S", "k", "d", nullptr, 8, path.c_str()), 0u);
}

// The default is 3 bytes, "a" and a two-byte character. The buffer of 3 leaves room for 2, which
// would split that character, so it is dropped whole and the count is 1.
TEST(IniDefault, DefaultIsCutLikeAValue) {
    char buf[3];
    EXPECT_EQ(AfxGetPrivateProfileString("S", "k", "a\xC3\xA9", buf, sizeof buf, "/nonexistent"),
              1u);
    EXPECT_STREQ(buf, "a");
}

}  // namespace
