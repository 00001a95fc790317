// Reading plans (every kind of refusal, with its place) and writing them and their figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "JsonTokenScan.h"
#include "PlanDocument.h"
#include "PlanFixtures.h"
#include "PlanRefusals.h"
#include "WebPageLanguageKeys.h"

namespace {

std::string Repeated(std::string_view piece, std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += piece;
    return text;
}

// A valid group to build bad plans around.
#define GROUP R"("bitrate_kbps": 1000, "retention_days": 30)"

TEST(PlanReader, RefusesBadPlansNamingThePlace) {
    const RefusalCase cases[] = {
        // malformed JSON, with the line and column (in characters) of the fault
        {"",
         "malformed JSON at line 1, column 1: syntax error while parsing value - unexpected "
         "end of input; expected '[', '{', or a literal"},
        {"{\"cameras\": [\n  {\"count\": 1,}\n]}",
         "malformed JSON at line 2, column 15: syntax error while parsing object key - "
         "unexpected '}'; expected string literal"},
        {"{\"cameras\": [{\"name\": \"Gäte\", \"count\": x}]}",
         "malformed JSON at line 1, column 40: syntax error while parsing value - invalid "
         "literal"},
        {"{\"cameras\": [{" GROUP "}]} {}",
         "malformed JSON at line 1, column 61: syntax error while parsing value - unexpected "
         "'{'; expected end of input"},
        // valid JSON that no plan takes: a number beyond a double's range
        {R"({"cameras": [{"bitrate_kbps": 1e400}]})",
         "number out of range at line 1, column 31: 1e400"},
        // the plan's shape
        {"[]", "a plan must be a JSON object with a \"cameras\" list, not a list"},
        {"3", "a plan must be a JSON object with a \"cameras\" list, not 3"},
        {"{}", "cameras is missing: a plan needs a list of camera groups"},
        {R"({"cameras": []})", "cameras is empty: a plan needs at least one camera group"},
        {R"({"cameras": {}})", "cameras must be a list of camera groups, not an object"},
        {R"({"cameras": [{)" GROUP R"(}, 5]})", "cameras[1] must be an object, not 5"},
        {R"({"cameras": [{)" GROUP R"(}], "camera": []})",
         "unknown key \"camera\" (a plan takes \"cameras\" and \"storage\")"},
        {R"({"cameras": [{)" GROUP R"(}], "cameras": []})", "cameras is given twice"},
        {R"({"cameras": [{)" GROUP R"(}], "storage": 8})",
         "storage must be an object or null, not 8"},
        // keys of a group: the name is known even when it follows the fault
        {R"({"cameras": [{)" GROUP R"(}, {"retension_days": 30, "name": "Gate"}]})",
         "cameras[1] \"Gate\": unknown key \"retension_days\"; did you mean retention_days?"},
        {R"({"cameras": [{)" GROUP R"(, "count": 2, "count": 3}]})",
         "cameras[0]: count is given twice"},
        // types and whole numbers
        {R"({"cameras": [{"bitrate_kbps": "1000", "retention_days": 30}]})",
         "cameras[0]: bitrate_kbps must be a whole number, not \"1000\""},
        {R"({"cameras": [{)" GROUP R"(, "count": 2.0}]})",
         "cameras[0]: count must be a whole number without a fraction or an exponent, not 2.0"},
        {R"({"cameras": [{)" GROUP R"(, "count": 1E2}]})",
         "cameras[0]: count must be a whole number without a fraction or an exponent, not 1E2"},
        {R"({"cameras": [{)" GROUP R"(, "count": [1]}]})",
         "cameras[0]: count must be a whole number, not a list"},
        {R"({"cameras": [{)" GROUP R"(, "count": null}]})",
         "cameras[0]: count must be a whole number, not null"},
        {R"({"cameras": [{)" GROUP R"(, "name": 7}]})", "cameras[0]: name must be a text, not 7"},
        {R"({"cameras": [{"resolution": {"w": 1920}, "quality": "Good", "fps": 25,
              "retention_days": 1}]})",
         "cameras[0]: resolution must be a text, not an object"},
        // ranges, never wrapped
        {R"({"cameras": [{)" GROUP R"(, "count": 0}]})", "cameras[0]: count 0 is below 1"},
        {R"({"cameras": [{)" GROUP R"(, "count": 100001}]})",
         "cameras[0]: count 100001 is above 100000"},
        {R"({"cameras": [{)" GROUP R"(, "count": 12345678}]})",
         "cameras[0]: count 12345678 is above 100000"},
        // a number longer than any a plan takes ("1000.000") is refused by its place before it
        // is held whole
        {R"({"cameras": [{)" GROUP R"(, "count": 4294967297}]})",
         "number out of range at line 1, column 68: 4294967297 (a plan's numbers have at most 8 "
         "characters)"},
        {R"({"cameras": [{)" GROUP R"(, "count": 18446744073709551617}]})",
         "number out of range at line 1, column 68: 18446744073709551617 (a plan's numbers have "
         "at most 8 characters)"},
        {R"({"cameras": [{)" GROUP R"(, "audio_kbps": -9223372036854775809}]})",
         "number out of range at line 1, column 73: -9223372036854775809 (a plan's numbers have "
         "at most 8 characters)"},
        {R"({"cameras": [{)" GROUP R"(, "hours_per_day": 25}]})",
         "cameras[0]: hours_per_day 25 is above 24"},
        {R"({"cameras": [{)" GROUP R"(, "event_percent": 0}]})",
         "cameras[0]: event_percent 0 is below 1"},
        {R"({"cameras": [{)" GROUP R"(, "audio_kbps": 1025}]})",
         "cameras[0]: audio_kbps 1025 is above 1024"},
        {R"({"cameras": [{"bitrate_kbps": 100001, "retention_days": 1}]})",
         "cameras[0]: bitrate_kbps 100001 is above 100000"},
        {R"({"cameras": [{"bitrate_kbps": 1, "retention_days": 3651}]})",
         "cameras[0]: retention_days 3651 is above 3650"},
        // the selections
        {R"({"cameras": [{)" GROUP R"(}, {)" GROUP R"(}, {)" GROUP R"(}, {"name": "Gate",
              "resolution": "1080P", "quality": "Good", "fps": 31, "retention_days": 30}]})",
         "cameras[3] \"Gate\": fps 31 is above 25 for PAL"},
        {R"({"cameras": [{"standard": "ntsc", "resolution": "1080P", "quality": "Good",
              "fps": 31, "retention_days": 30}]})",
         "cameras[0]: fps 31 is above 30 for NTSC"},
        {R"({"cameras": [{"resolution": "1080P", "quality": "Good", "fps": 25, "igap": 13,
              "retention_days": 30}]})",
         "cameras[0]: igap 13 is above 12"},
        {R"({"cameras": [{"resolution": "1081P", "quality": "Good", "fps": 25,
              "retention_days": 30}]})",
         "cameras[0]: resolution \"1081P\" is not one of the PAL resolutions D1, HD1, BCIF, CIF, "
         "QCIF, VGA, QVGA, SVCD, QQVGA, ND1, 960H, 720, 960, UXGA, 1080P, WUXGA, 2.5M, 3M, 5M, "
         "1080N, 4M, 6M, 8M, 12M, 4K, 720N, WSVGA, NHD, 3M_N, 4M_N, 5M_N or 4K_N (a full name "
         "such as 1080P(1920x1080) is taken too)"},
        {R"({"cameras": [{"standard": "NTSC", "resolution": "720P", "quality": "Good", "fps": 25,
              "retention_days": 30}]})",
         "cameras[0]: resolution \"720P\" is not one of the NTSC resolutions D1, HD1, BCIF, CIF, "
         "QCIF, VGA, QVGA, SVCD, QQVGA, ND1, 960H, 720, 960, UXGA, 1080P, WUXGA, 2.5M, 3M, 5M, "
         "1080N, 4M, 6M, 8M, 12M, 4K, 720N, WSVGA, NHD, 3M_N, 4M_N, 5M_N or 4K_N (a full name "
         "such as 1080P(1920x1080) is taken too)"},
        {R"({"cameras": [{"resolution": "1080P", "quality": "Great", "fps": 25,
              "retention_days": 30}]})",
         "cameras[0]: quality \"Great\" is not one of Worst (Lowest), Worse (Low), General "
         "(Medium), Good, Better (Very good) or Excellent"},
        {R"({"cameras": [{"standard": "SECAM", "resolution": "1080P", "quality": "Good",
              "fps": 25, "retention_days": 30}]})",
         "cameras[0]: standard \"SECAM\" is not PAL or NTSC"},
        {R"({"cameras": [{"codec": "VP9", "resolution": "1080P", "quality": "Good", "fps": 25,
              "retention_days": 30}]})",
         "cameras[0]: codec \"VP9\" is not H264 or H265 (also written H.264, H.265)"},
        {R"({"cameras": [{"resolution": "1080P", "fps": 25, "retention_days": 30}]})",
         "cameras[0]: quality is missing (give resolution, quality and fps, or bitrate_kbps)"},
        {R"({"cameras": [{"retention_days": 30}]})",
         "cameras[0]: resolution is missing (give resolution, quality and fps, or bitrate_kbps)"},
        {R"({"cameras": [{)" GROUP R"(, "codec": "H264"}]})",
         "cameras[0]: bitrate_kbps and codec exclude each other: the bit rate comes from the "
         "camera or from the selections, not both"},
        // retention: needed unless the storage gives arrays
        {R"({"cameras": [{)" GROUP R"(}, {"name": "Lobby", "bitrate_kbps": 1}]})",
         "cameras[1] \"Lobby\": retention_days is missing (it may be left out only when the "
         "storage gives arrays)"},
        {R"({"cameras": [{"bitrate_kbps": 1}], "storage": {"disk_tb": 8}})",
         "cameras[0]: retention_days is missing (it may be left out only when the storage gives "
         "arrays)"},
        // the storage
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"raid": "raid5"}})",
         "storage: disk_tb is missing (the size of one disk in decimal TB, such as 8 or 2.4)"},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": 8.1234}})",
         "storage: disk_tb 8.1234 has more than 3 decimals"},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": 8e0}})",
         "storage: disk_tb must be written without an exponent, not 8e0"},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": 0.000}})",
         "storage: disk_tb 0.000 is not more than 0"},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": -1}})",
         "storage: disk_tb -1 is not more than 0"},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": 1000.001}})",
         "storage: disk_tb 1000.001 is above 1000"},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": 123456789012345678901234567}})",
         "number out of range at line 1, column 84: 123456789012345678901234... (a plan's "
         "numbers have at most 8 characters)"},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": "8"}})",
         "storage: disk_tb must be a number of decimal terabytes, not \"8\""},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": 8, "raid": "raid7"}})",
         "storage: raid \"raid7\" is not one of none, raid0, raid1, raid5, raid6, raid10"},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": 8, "raid": "raid6",
              "disks_per_array": 3}})",
         "storage: disks_per_array 3 is below 4 for raid6"},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": 8, "raid": "raid10",
              "disks_per_array": 5}})",
         "storage: disks_per_array 5 must be even for raid10"},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": 8, "disks_per_array": 65}})",
         "storage: disks_per_array 65 is above 64 for none"},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": 8, "hot_spares": 17}})",
         "storage: hot_spares 17 is above 16"},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": 8, "fill_percent": 49}})",
         "storage: fill_percent 49 is below 50"},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": 8, "arrays": 10001}})",
         "storage: arrays 10001 is above 10000"},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": 8, "disk_tb": 9}})",
         "storage: disk_tb is given twice"},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": 8, "spares": 1}})",
         "storage: unknown key \"spares\""},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": 8, "hot_spare": 1}})",
         "storage: unknown key \"hot_spare\"; did you mean hot_spares?"},
        {R"({"cameras": [{)" GROUP R"(, "cuont": 2}]})",
         "cameras[0]: unknown key \"cuont\"; did you mean count?"},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": 8, "disks_per_arr": 8}})",
         "storage: unknown key \"disks_per_arr\"; did you mean disks_per_array?"},
        // a key longer than any a plan takes, 20 characters of at most 12 bytes as escapes, is
        // refused by its place before it is held whole
        {R"({"cameras": [{")" + std::string(20 * 12, 'k') + R"(": 1}]})",
         "cameras[0]: unknown key \"kkkkkkkkkkkkkkkkkkkkkkkk...\""},
        {R"({"cameras": [{")" + std::string(20 * 12 + 1, 'k') + R"(": 1}]})",
         "key too long at line 1, column 15: \"kkkkkkkkkkkkkkkkkkkkkkkk...\" (a plan's keys have "
         "at most 20 characters)"},
        {R"({")" + std::string(1000, 'k') + R"(": 1})",
         "key too long at line 1, column 2: \"kkkkkkkkkkkkkkkkkkkkkkkk...\" (a plan's keys have at "
         "most 20 characters)"},
        // so is a text longer than a name of 200 characters written as escapes, wherever it is
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": 8, "raid": ")" +
             std::string(200 * 12 + 1, 'r') + R"("}})",
         "text too long at line 1, column 95: \"rrrrrrrrrrrrrrrrrrrrrrrr...\" (a plan's texts have "
         "at most 200 characters)"},
        // and so is a list or object nested deeper than a plan's days in a segment of a
        // timetable, 6 deep: here the name's fourth list
        {R"({"cameras": [{)" GROUP R"(, "name": )" + std::string(3'000'000, '['),
         "nested too deep at line 1, column 70 (a plan nests lists and objects at most 6 deep)"},
        {R"({"cameras": [{"schedule": [{"on": [[]]}]}]})",
         "nested too deep at line 1, column 36 (a plan nests lists and objects at most 6 deep)"},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": 8, "global_spares": 65}})",
         "storage: global_spares 65 is above 64"},
        // lists of sizes, levels and widths to compare
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": []}})",
         "storage: disk_tb is an empty list"},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": [1, 2, 3, 4, 5, 6, 7, 8, 9,
              10, 11, 12, 13, 14, 15, 16, 17, 18]}})",
         "storage: disk_tb lists more than 16 values, the most that are compared"},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": [8, 12, 8.000]}})",
         "storage: disk_tb lists 8 twice"},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": [8, 0]}})",
         "storage: disk_tb[1] 0 is not more than 0"},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": [8, "12"]}})",
         "storage: disk_tb[1] must be a number of decimal terabytes, not \"12\""},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": 8, "raid": ["raid6", "RAID6"]}})",
         "storage: raid lists raid6 twice"},
        {R"({"cameras": [{)" GROUP
         R"(}], "storage": {"disk_tb": 8, "raid": ["raid6", ["raid5"]]}})",
         "storage: raid[1] must be a text, not a list"},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": 8, "raid": ["raid6", "raid7"]}})",
         "storage: raid[1] \"raid7\" is not one of none, raid0, raid1, raid5, raid6, raid10"},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": 8, "disks_per_array": [4, 65]}})",
         "storage: disks_per_array[1] 65 is above 64"},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": 8, "disks_per_array": [6, 6]}})",
         "storage: disks_per_array lists 6 twice"},
        {R"({"cameras": [{)" GROUP R"(}], "storage": {"disk_tb": 8, "raid": ["raid6", "raid10"],
              "disks_per_array": [2, 3]}})",
         "storage: no width in disks_per_array (2, 3) suits a level in raid: raid6 (at least 4), "
         "raid10 (at least 4, even)"},
        {R"({"cameras": [{"bitrate_kbps": 1}], "storage": {"disk_tb": [8], "arrays": 2}})",
         "storage: arrays and a list in disk_tb exclude each other: installed arrays are one "
         "known layout"},
        {R"({"cameras": [{"bitrate_kbps": 1}], "storage": {"disk_tb": [8, 12]}})",
         "cameras[0]: retention_days is missing (it may be left out only when the storage gives "
         "arrays)"},
        // untrusted text in a message is bounded and has no control characters
        {R"({"cameras": [{"name": "a\u0007very long name of a camera group", "bitrate_kbps": 1,
              "retention_days": 1, "count": 0}]})",
         "cameras[0] \"a<U+0007>very long name ...\": count 0 is below 1"},
    };
    ExpectRefusals(cases);
}

// The pass before the parser stops at the first value beyond the count or the depth: a plan's
// own bounds are too large to reach but by a hundred megabytes of text.
TEST(JsonTokenScan, CutsAtTheFirstValueBeyondTheCountOrTheDepth) {
    struct Case {
        const char* pszText;
        std::size_t nTokens, nDepth;
        JsonTokenCut::Kind kind;
        std::size_t nStart;
    };
    const Case cases[] = {
        {R"([1, 2, 3])", 4, 8, JsonTokenCut::Kind::None, 0},
        {R"([1, 2, 3])", 3, 8, JsonTokenCut::Kind::Count, 7},
        {R"({"a": [true, null]})", 4, 8, JsonTokenCut::Kind::Count, 13},
        {R"({"a": [{"b": []}]})", 8, 4, JsonTokenCut::Kind::None, 0},
        {R"({"a": [{"b": []}]})", 8, 3, JsonTokenCut::Kind::Depth, 13},
        {"[[[[", 8, 2, JsonTokenCut::Kind::Depth, 2},
    };
    for (const Case& c : cases) {
        const JsonTokenCut cut =
            FindTokenBeyondBounds(c.pszText, {16, 16, 16, c.nTokens, c.nDepth});
        EXPECT_EQ(cut.kind, c.kind) << c.pszText;
        if (c.kind != JsonTokenCut::Kind::None) {
            EXPECT_EQ(cut.nStart, c.nStart) << c.pszText;
            EXPECT_EQ(cut.nParseUpTo, c.nStart + 1) << c.pszText;
        }
    }
}

// The whole input is the plan: the parser's end at a NUL byte is not the plan's end.
TEST(PlanReader, WholeInputIsThePlan) {
    const std::string plan = R"({"cameras":[{"bitrate_kbps":1,"retention_days":1}]})";
    struct Case {
        const char* pszName;
        std::string text;
        const char* pszError;  // null: accepted
    };
    const Case cases[] = {
        {"NUL after the plan", plan + std::string("\0junk", 5),
         "malformed JSON at line 1, column 52: a NUL byte, which JSON text never holds"},
        {"NUL alone after the plan", plan + std::string(1, '\0'),
         "malformed JSON at line 1, column 52: a NUL byte, which JSON text never holds"},
        {"NUL first", std::string(1, '\0') + plan,
         "malformed JSON at line 1, column 1: a NUL byte, which JSON text never holds"},
        {"NUL inside a name, on line 2",
         "{\"cameras\":\n[{\"name\":\"G\xC3\xA4" + std::string(1, '\0') +
             "\",\"bitrate_kbps\":1,\"retention_days\":1}]}",
         "malformed JSON at line 2, column 13: a NUL byte, which JSON text never holds"},
        {"text after the plan", plan + " x",
         "malformed JSON at line 1, column 53: syntax error while parsing value - invalid "
         "literal"},
        {"text after blank lines after the plan", plan + "\n \r\n\t  x",
         "malformed JSON at line 3, column 4: syntax error while parsing value - invalid "
         "literal"},
        {"blanks after the plan", plan + " \r\n\t\n", nullptr},
    };
    for (const Case& c : cases) {
        const PlanReadResult read = ReadPlanJson(c.text);
        if (c.pszError) {
            EXPECT_FALSE(read.plan) << c.pszName;
            EXPECT_EQ(read.strError, c.pszError) << c.pszName;
        } else {
            EXPECT_TRUE(read.plan) << c.pszName << ": " << read.strError;
        }
    }
}

// A plan of many groups: the most that are taken, and one more.
TEST(PlanReader, GroupsUpToTheLimit) {
    const std::string group = R"({"bitrate_kbps": 1, "retention_days": 1})";
    for (const std::size_t nGroups : {kMaxPlanGroups, kMaxPlanGroups + 1}) {
        std::string text = "{\"cameras\": [" + group;
        text.reserve(nGroups * (group.size() + 2) + 64);
        for (std::size_t i = 1; i < nGroups; ++i) text += ", " + group;
        text += "]}";
        const PlanReadResult read = ReadPlanJson(text);
        if (nGroups <= kMaxPlanGroups) {
            ASSERT_TRUE(read.plan) << read.strError;
            EXPECT_EQ(read.plan->groups.size(), nGroups);
        } else {
            EXPECT_FALSE(read.plan);
            EXPECT_EQ(read.strError, "cameras has more than " + std::to_string(kMaxPlanGroups) +
                                         " groups, the most a plan may have");
        }
    }
}

// A name is measured in characters, not bytes, however it is written: 200 two-byte letters, or
// 200 characters beyond U+FFFF each written as a pair of escapes (12 bytes), are taken; 201 are
// not, and 201 written as escapes are longer than any text a plan takes.
TEST(PlanReader, NamesUpToTheLimit) {
    struct Spelling {
        const char* pszWritten;
        const char* pszRead;
        std::string strTooLong;  // the refusal of one character more
    };
    const Spelling spellings[] = {
        {"\xD0\xB6", "\xD0\xB6",  // "ж"
         "cameras[0] \"" + Repeated("\xD0\xB6", 24) + "...\": name is longer than 200 characters"},
        {"\\ud835\\udc00", "\xF0\x9D\x90\x80",  // U+1D400
         "text too long at line 1, column 63: \"\\ud835\\udc00\\ud835\\udc00...\" (a plan's texts "
         "have at most 200 characters)"},
    };
    for (const Spelling& s : spellings) {
        for (const std::size_t nLetters : {kMaxGroupNameLength, kMaxGroupNameLength + 1}) {
            const std::string written = Repeated(s.pszWritten, nLetters);
            const std::string name = Repeated(s.pszRead, nLetters);
            const PlanReadResult read =
                ReadPlanJson(R"({"cameras": [{"bitrate_kbps": 1, "retention_days": 1, "name": ")" +
                             written + "\"}]}");
            if (nLetters <= kMaxGroupNameLength) {
                ASSERT_TRUE(read.plan) << read.strError;
                EXPECT_EQ(read.plan->groups[0].name, name);
            } else {
                EXPECT_FALSE(read.plan);
                EXPECT_EQ(read.strError, s.strTooLong);
            }
        }
    }
}

// "Label: value" for each storage line.
std::vector<std::string> Lines(const std::vector<PlanTableLine>& lines) {
    std::vector<std::string> texts;
    for (const PlanTableLine& l : lines) texts.push_back(l.strLabel + ": " + l.strValue);
    return texts;
}

std::string Line(const std::vector<PlanTableLine>& lines, std::string_view label) {
    for (const PlanTableLine& l : lines)
        if (l.strLabel == label) return l.strValue;
    return "(no line " + std::string(label) + ")";
}

const std::string& Example() {
    static const std::string example(ExamplePlanJson());
    return example;
}

TEST(PlanWriter, CanonicalPlanReadsBackToTheSameText) {
    // The example is canonical: written back, it is the same text.
    const PlanReadResult example = ReadPlanJson(Example());
    ASSERT_TRUE(example.plan) << example.strError;
    EXPECT_EQ(WritePlanJson(*example.plan), Example());

    // Any spelling of a plan settles after one writing: names as in the catalogues, defaults
    // written out, disk_tb in its shortest exact form, "name": null left out; a grade given by
    // the window's word is written by its name.
    const char* pszLoose = R"j({"storage": {"disk_tb": 2.500, "raid": "raid10", "arrays": 3},
        "cameras": [{"fps": 12, "quality": "very GOOD", "resolution": "960h(928X576)",
                     "codec": "h.265", "count": 3, "name": null},
                    {"name": "Ünïcode \"quoted\"\n", "bitrate_kbps": 512, "audio_kbps": 0}]})j";
    const PlanReadResult loose = ReadPlanJson(pszLoose);
    ASSERT_TRUE(loose.plan) << loose.strError;
    const std::string canonical = WritePlanJson(*loose.plan);
    EXPECT_EQ(canonical, R"({
  "cameras": [
    {
      "standard": "PAL",
      "codec": "H265",
      "resolution": "960H",
      "quality": "Better",
      "fps": 12,
      "igap": 2,
      "count": 3,
      "hours_per_day": 24,
      "event_percent": 100,
      "audio_kbps": 0
    },
    {
      "name": "Ünïcode \"quoted\"\n",
      "bitrate_kbps": 512,
      "count": 1,
      "hours_per_day": 24,
      "event_percent": 100,
      "audio_kbps": 0
    }
  ],
  "storage": {
    "disk_tb": 2.5,
    "raid": "raid10",
    "hot_spares": 0,
    "global_spares": 0,
    "fill_percent": 90,
    "arrays": 3
  }
}
)");
    const PlanReadResult again = ReadPlanJson(canonical);
    ASSERT_TRUE(again.plan) << again.strError;
    EXPECT_EQ(WritePlanJson(*again.plan), canonical);

    const PlanReadResult noStorage = ReadPlanJson(R"({"cameras": [{"bitrate_kbps": 7,
        "retention_days": 1}], "storage": null})");
    ASSERT_TRUE(noStorage.plan);
    EXPECT_FALSE(noStorage.plan->storage);
    EXPECT_NE(WritePlanJson(*noStorage.plan).find("\"storage\": null\n}"), std::string::npos);

    // Lists stay lists, a list of one included; RAID names settle in lower case.
    const PlanReadResult lists = ReadPlanJson(R"({"cameras": [{"bitrate_kbps": 7,
        "retention_days": 1}], "storage": {"disk_tb": [8, 12.50], "raid": ["Raid6"],
        "disks_per_array": [8, 6], "global_spares": 2}})");
    ASSERT_TRUE(lists.plan) << lists.strError;
    const std::string listed = WritePlanJson(*lists.plan);
    EXPECT_NE(listed.find(R"(  "storage": {
    "disk_tb": [8, 12.5],
    "raid": ["raid6"],
    "disks_per_array": [8, 6],
    "hot_spares": 0,
    "global_spares": 2,
    "fill_percent": 90
  })"),
              std::string::npos)
        << listed;
    const PlanReadResult listedAgain = ReadPlanJson(listed);
    ASSERT_TRUE(listedAgain.plan) << listedAgain.strError;
    EXPECT_EQ(WritePlanJson(*listedAgain.plan), listed);
}

// The example: 16 x 3,993 kbit/s around the clock for 30 days, 40 x 1,878 kbit/s for 30 % of
// the day for 14 days, on RAID 6 arrays of 8 x 8 TB.
TEST(PlanWriter, TableCellsOfTheExample) {
    const PlanReadResult read = ReadPlanJson(Example());
    ASSERT_TRUE(read.plan) << read.strError;
    const PlanFigures figures = ComputePlan(*read.plan);
    const auto cells = [](const PlanTableRow& r) {
        return std::vector<std::string>{r.strName,   r.strCameras,       r.strStreamKbps, r.strMbps,
                                        r.strPerDay, r.strRetentionDays, r.strTotal};
    };
    using Cells = std::vector<std::string>;
    const PlanTable decimal = MakePlanTable(*read.plan, figures, false);
    EXPECT_EQ(Cells(decimal.headers.begin(), decimal.headers.end()),
              (Cells{"Group", "Cameras", "kbit/s", "Mbit/s", "GB/day", "Days", "TB"}));
    ASSERT_EQ(decimal.rows.size(), 2u);
    EXPECT_EQ(cells(decimal.rows[0]),
              (Cells{"Entrance", "16", "3993", "63.89", "689.99", "30", "20.70"}));
    EXPECT_EQ(cells(decimal.rows[1]),
              (Cells{"Indoor", "40", "1878", "75.12", "243.39", "14", "3.41"}));
    EXPECT_EQ(cells(decimal.total), (Cells{"Total", "56", "–", "139.01", "933.38", "–", "24.11"}));
    // The layout first, every choice stated; then what is needed against what is there:
    // 24.11 of 43.20 TB is 55.80 %.
    EXPECT_EQ(Lines(decimal.storage),
              (Cells{"RAID level: RAID 6", "Disks per array: 8, 6 holding data", "Disk size: 8 TB",
                     "Hot spares: 0 per array", "Global spares: 0", "Fill: 90 %",
                     "Usable per array: 43.20 TB", "Needed: 24.11 TB", "Arrays needed: 1",
                     "Disks needed: 8", "Raw space: 64.00 TB", "Capacity: 43.20 TB",
                     "Used: 55.80 %", "Remaining: 19.09 TB"}));
    EXPECT_TRUE(decimal.layouts.empty());

    // Binary changes the sizes and their units only.
    const PlanTable binary = MakePlanTable(*read.plan, figures, true);
    EXPECT_EQ(binary.headers[4], "GiB/day");
    EXPECT_EQ(binary.headers[6], "TiB");
    EXPECT_EQ(cells(binary.rows[0]),
              (Cells{"Entrance", "16", "3993", "63.89", "642.60", "30", "18.83"}));
    EXPECT_EQ(cells(binary.total), (Cells{"Total", "56", "–", "139.01", "869.28", "–", "21.93"}));
    EXPECT_EQ(Line(binary.storage, "Usable per array"), "39.29 TiB");
    EXPECT_EQ(Line(binary.storage, "Disk size"), "7.28 TiB");
    EXPECT_EQ(Line(binary.storage, "Remaining"), "17.36 TiB");
}

TEST(PlanWriter, TwoDecimalsRoundHalfUpFromTheExactBytes) {
    // 100 kbit/s for one hour: 45,000,000 bytes, 0.045 GB, shown 0.05 (not 0.04 by halves to
    // even or by truncation); 5 kbit/s is 0.005 Mbit/s, shown 0.01; 1,004 kbit/s is 1.00.
    const PlanReadResult read = ReadPlanJson(R"({"cameras": [
        {"bitrate_kbps": 100, "hours_per_day": 1, "retention_days": 1},
        {"bitrate_kbps": 5, "retention_days": 1},
        {"bitrate_kbps": 1004, "retention_days": 1}],
        "storage": {"disk_tb": 0.015, "fill_percent": 100, "arrays": 1}})");
    ASSERT_TRUE(read.plan) << read.strError;
    const PlanTable table = MakePlanTable(*read.plan, ComputePlan(*read.plan), false);
    EXPECT_EQ(table.rows[0].strPerDay, "0.05");
    EXPECT_EQ(table.rows[1].strMbps, "0.01");
    EXPECT_EQ(table.rows[2].strMbps, "1.00");
    // the storage lines of installed arrays; 0.015 TB shows as 0.02, given as 0.015
    EXPECT_EQ(Line(table.storage, "Usable per array"), "0.02 TB");
    EXPECT_EQ(Line(table.storage, "Disk size"), "0.015 TB");
    EXPECT_EQ(Line(table.storage, "Fits"), "yes");
    // 45,000,000 + 54,000,000 + 10,843,200,000 bytes of 15 GB: 72.948 %, shown 72.95
    EXPECT_EQ(Line(table.storage, "Used"), "72.95 %");
}

TEST(PlanWriter, NullsShowAsDashesAndEmptyFields) {
    // Without a retention the group's and the site's bytes do not apply. On installed arrays the
    // first group takes its 21.6 GB of the 900 first; the second is kept the 81 days that fit
    // in the 878.4 GB left (10.8 GB x 81 = 874.8 GB), and the total adds the rows (896.4 GB);
    // JSON and CSV say what was asked.
    const PlanReadResult read = ReadPlanJson(R"({"cameras": [{"name": "A, \"B\"",
        "bitrate_kbps": 1000, "retention_days": 2}, {"bitrate_kbps": 1000}],
        "storage": {"disk_tb": 1, "arrays": 1}})");
    ASSERT_TRUE(read.plan) << read.strError;
    const PlanFigures figures = ComputePlan(*read.plan);
    EXPECT_EQ(WritePlanText(*read.plan, figures, false),
              "Group   Cameras  kbit/s  Mbit/s  GB/day  Days    TB\n"
              "A, \"B\"        1    1000    1.00   10.80     2  0.02\n"
              "–             1    1000    1.00   10.80    81  0.87\n"
              "Total         2       –    2.00   21.60     –  0.90\n"
              "\n"
              "RAID level:        no RAID\n"
              "Disks per array:   1 (the least for no RAID), 1 holding data\n"
              "Disk size:         1 TB\n"
              "Hot spares:        0 per array\n"
              "Global spares:     0\n"
              "Fill:              90 %\n"
              "Usable per array:  0.90 TB\n"
              "Arrays:            1\n"
              "Disks:             1\n"
              "Raw space:         1.00 TB\n"
              "Capacity:          0.90 TB\n"
              "Needed:            0.02 TB\n"
              "Arrays needed:     1\n"
              "Used:              2.40 %\n"
              "Remaining:         0.88 TB\n"
              "Days that fit:     81\n"
              "Fits:              yes\n");
    EXPECT_EQ(
        WritePlanFiguresJson(*read.plan, figures),
        "{\n"
        "  \"cameras\": [\n"
        "    {\"name\": \"A, \\\"B\\\"\", \"count\": 1, \"kbps\": 1000, \"stream_kbps\": 1000, "
        "\"bytes_per_day\": 10800000000, \"retention_days\": 2, \"bytes\": 21600000000},\n"
        "    {\"name\": null, \"count\": 1, \"kbps\": 1000, \"stream_kbps\": 1000, "
        "\"bytes_per_day\": 10800000000, \"retention_days\": null, \"bytes\": null}\n"
        "  ],\n"
        "  \"total\": {\"count\": 2, \"bandwidth_kbps\": 2000, \"bytes_per_day\": 21600000000, "
        "\"bytes\": null},\n"
        "  \"storage\": {\"raid\": \"none\", \"disk_bytes\": 1000000000000, \"disks_per_array\": "
        "1, "
        "\"data_disks\": 1, \"hot_spares\": 0, \"global_spares\": 0, \"fill_percent\": 90, "
        "\"usable_bytes_per_array\": 900000000000, \"arrays\": 1, \"disks\": 1, "
        "\"raw_bytes\": 1000000000000, \"capacity_bytes\": 900000000000, "
        "\"needed_bytes\": 21600000000, \"arrays_needed\": 1, \"days\": 81, \"fits\": true},\n"
        "  \"layouts\": [\n"
        "    {\"raid\": \"none\", \"disk_bytes\": 1000000000000, \"disks_per_array\": 1, "
        "\"arrays\": 1, \"disks\": 1, \"raw_bytes\": 1000000000000, "
        "\"capacity_bytes\": 900000000000}\n"
        "  ]\n"
        "}\n");
    EXPECT_EQ(WritePlanFiguresCsv(*read.plan, figures),
              "name,count,kbps,stream_kbps,bandwidth_kbps,bytes_per_day,retention_days,bytes\r\n"
              "\"A, \"\"B\"\"\",1,1000,1000,1000,10800000000,2,21600000000\r\n"
              ",1,1000,1000,1000,10800000000,,\r\n"
              "Total,2,,,2000,21600000000,,\r\n"
              "\r\n"
              "raid,disk_bytes,disks_per_array,data_disks,hot_spares,global_spares,fill_percent,"
              "usable_bytes_per_array,arrays,disks,raw_bytes,capacity_bytes,needed_bytes,"
              "arrays_needed,days,fits\r\n"
              "none,1000000000000,1,1,0,0,90,900000000000,1,1,1000000000000,900000000000,"
              "21600000000,1,81,1\r\n");
}

// Installed arrays with some groups kept for their own days: the rows of the others show the
// days they share and their bytes, the total adds the rows, and the line of the days says when
// nothing remains for them. Worked by hand from 1,000 kbit/s one hour a day, 450,000,000
// bytes, on one 0.9 TB disk filled whole.
TEST(PlanWriter, GroupsWithoutRetentionShowTheirShareOfWhatRemains) {
    const struct {
        const char* pszKept;       // retention_days of the first group
        const char* pszShared;     // count of the second, which has none
        const char* pszSharedRow;  // its days and TB
        const char* pszTotal;      // the total row's TB
        const char* pszRemaining;  // "Remaining: ..." or "Short by: ..."
        const char* pszDays;       // the line of the days that fit
        const char* pszFits;
    } cases[] = {
        // 0.45 TB kept, 0.45 TB for 0.45 GB a day: 1,000 days
        {"1000", "1", "1000 0.45", "0.90", "Remaining: 0.45 TB", "1000", "yes"},
        // 0.45 TB for 0.9 GB a day: 500 days, 0.45 TB
        {"1000", "2", "500 0.45", "0.90", "Remaining: 0.45 TB", "500", "yes"},
        // 200.25 GB kept: 699.75 GB for 0.9 GB a day is 777.5 days, 699.3 GB
        {"445", "2", "777 0.70", "0.90", "Remaining: 0.70 TB", "777", "yes"},
        // the disk holds the kept group to the byte
        {"2000", "1", "0 0.00", "0.90", "Remaining: 0.00 TB", "0 (nothing remains)", "yes"},
        // 0.45 GB remain, half a day of the two
        {"1999", "2", "0 0.00", "0.90", "Remaining: 0.00 TB", "0", "yes"},
        // 1.35 TB kept on 0.9
        {"3000", "1", "0 0.00", "1.35", "Short by: 0.45 TB", "0 (nothing remains)", "no"},
    };
    for (const auto& c : cases) {
        const std::string plan =
            std::string(R"({"cameras": [{"name": "Kept", "bitrate_kbps": 1000,
                "hours_per_day": 1, "retention_days": )") +
            c.pszKept +
            R"(}, {"name": "Shared", "bitrate_kbps": 1000, "hours_per_day": 1, "count": )" +
            c.pszShared + R"(}], "storage": {"disk_tb": 0.9, "fill_percent": 100, "arrays": 1}})";
        SCOPED_TRACE(plan);
        const PlanReadResult read = ReadPlanJson(plan);
        ASSERT_TRUE(read.plan) << read.strError;
        const PlanFigures figures = ComputePlan(*read.plan);
        const PlanTable table = MakePlanTable(*read.plan, figures, false);
        ASSERT_EQ(table.rows.size(), 2u);
        EXPECT_EQ(table.rows[0].strRetentionDays, c.pszKept);
        EXPECT_EQ(table.rows[1].strRetentionDays + " " + table.rows[1].strTotal, c.pszSharedRow);
        EXPECT_EQ(table.total.strTotal, c.pszTotal);
        const std::vector<std::string> lines = Lines(table.storage);
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.pszRemaining), lines.end());
        EXPECT_EQ(Line(table.storage, "Days that fit"), c.pszDays);
        EXPECT_EQ(Line(table.storage, "Fits"), c.pszFits);
        // The figures keep empty what the plan did not ask: the shared group's days and bytes,
        // and so the site's bytes.
        const std::string csv = WritePlanFiguresCsv(*read.plan, figures);
        const auto row = [&csv](std::string_view start) {
            const std::size_t nAt = csv.find(std::string("\r\n") + std::string(start)) + 2;
            return csv.substr(nAt, csv.find("\r\n", nAt) - nAt);
        };
        EXPECT_TRUE(row("Shared,").ends_with(",,")) << csv;
        EXPECT_TRUE(row("Total,").ends_with(",,")) << csv;
    }
}

// 10.8 TB a site (1,000 kbit/s kept 1,000 days) on 4 TB disks, worked by hand.
std::string TenTerabytes(const std::string& storage) {
    return R"({"cameras": [{"name": "Yard", "bitrate_kbps": 1000, "retention_days": 1000}],
               "storage": )" +
           storage + "}";
}

TEST(PlanWriter, InstalledArraysThatFallShort) {
    // RAID 5 of 3 x 4 TB at 90 %: 7.2 TB an array, 10.8 TB needs 2; one is installed.
    const PlanReadResult read = ReadPlanJson(
        TenTerabytes(R"({"disk_tb": 4, "raid": "raid5", "global_spares": 1, "arrays": 1})"));
    ASSERT_TRUE(read.plan) << read.strError;
    const PlanFigures figures = ComputePlan(*read.plan);
    const PlanTable table = MakePlanTable(*read.plan, figures, false);
    EXPECT_EQ(Line(table.storage, "Disks per array"), "3 (the least for RAID 5), 2 holding data");
    EXPECT_EQ(Line(table.storage, "Disks"), "4");
    EXPECT_EQ(Line(table.storage, "Raw space"), "16.00 TB");
    EXPECT_EQ(Line(table.storage, "Needed"), "10.80 TB");
    EXPECT_EQ(Line(table.storage, "Arrays needed"), "2 (1 more)");
    EXPECT_EQ(Line(table.storage, "Used"), "150.00 %");
    EXPECT_EQ(Line(table.storage, "Short by"), "3.60 TB");
    EXPECT_EQ(Line(table.storage, "Remaining"), "(no line Remaining)");
    EXPECT_EQ(Line(table.storage, "Days that fit"), "666");
    EXPECT_EQ(Line(table.storage, "Fits"), "no");
    const std::string json = WritePlanFiguresJson(*read.plan, figures);
    EXPECT_NE(json.find(R"("needed_bytes": 10800000000000, "arrays_needed": 2, "days": 666, )"
                        R"("fits": false})"),
              std::string::npos)
        << json;
    const std::string csv = WritePlanFiguresCsv(*read.plan, figures);
    EXPECT_NE(csv.find("\r\nraid5,4000000000000,3,2,0,1,90,7200000000000,1,4,16000000000000,"
                       "7200000000000,10800000000000,2,666,0\r\n"),
              std::string::npos)
        << csv;
}

TEST(PlanWriter, LayoutsComparedInEveryForm) {
    // 4 TB disks in RAID 5 or 6 of 3 to 14 disks (RAID 6 of 3 does not suit): 23 candidates.
    // RAID 5 of 4 holds 10.8 TB in one array of 4 disks; RAID 5 of 3 needs 2 arrays (6 disks),
    // RAID 6 of 4 needs 2 (8 disks); every width from 5 on needs one array of that many.
    std::string widths;
    for (int n = 3; n <= 14; ++n) widths += (n > 3 ? ", " : "") + std::to_string(n);
    const PlanReadResult read = ReadPlanJson(TenTerabytes(
        R"({"disk_tb": 4, "raid": ["raid5", "raid6"], "disks_per_array": [)" + widths + "]}"));
    ASSERT_TRUE(read.plan) << read.strError;
    const PlanFigures figures = ComputePlan(*read.plan);
    ASSERT_EQ(figures.layouts.size(), 23u);
    const std::string text = WritePlanText(*read.plan, figures, false);
    const std::size_t nCompared = text.find("\nLayouts compared");
    ASSERT_NE(nCompared, std::string::npos) << text;
    // The best, then ten by disks; on a tie of disks and raw space, RAID 5, listed first, comes
    // first whatever the width.
    EXPECT_EQ(text.substr(nCompared),
              "\nLayouts compared, the best (*) first: the fewest disks, then the least raw space\n"
              "   RAID    Disk  Per array  Arrays  Disks  Raw TB  Capacity TB\n"
              "*  RAID 5  4 TB          4       1      4   16.00        10.80\n"
              "   RAID 5  4 TB          5       1      5   20.00        14.40\n"
              "   RAID 6  4 TB          5       1      5   20.00        10.80\n"
              "   RAID 5  4 TB          3       2      6   24.00        14.40\n"
              "   RAID 5  4 TB          6       1      6   24.00        18.00\n"
              "   RAID 6  4 TB          6       1      6   24.00        14.40\n"
              "   RAID 5  4 TB          7       1      7   28.00        21.60\n"
              "   RAID 6  4 TB          7       1      7   28.00        18.00\n"
              "   RAID 5  4 TB          8       1      8   32.00        25.20\n"
              "   RAID 6  4 TB          4       2      8   32.00        14.40\n"
              "   RAID 6  4 TB          8       1      8   32.00        21.60\n"
              "and 12 more\n");
    EXPECT_EQ(Line(MakePlanTable(*read.plan, figures, false).storage, "Used"), "100.00 %");

    // JSON: every candidate, best first; CSV: the second table after one empty line.
    const std::string json = WritePlanFiguresJson(*read.plan, figures);
    EXPECT_NE(
        json.find("  \"layouts\": [\n    {\"raid\": \"raid5\", \"disk_bytes\": 4000000000000, "
                  "\"disks_per_array\": 4, \"arrays\": 1, \"disks\": 4, "
                  "\"raw_bytes\": 16000000000000, \"capacity_bytes\": 10800000000000},\n"
                  "    {\"raid\": \"raid5\", \"disk_bytes\": 4000000000000, "
                  "\"disks_per_array\": 5,"),
        std::string::npos)
        << json;
    EXPECT_NE(
        json.find("    {\"raid\": \"raid6\", \"disk_bytes\": 4000000000000, "
                  "\"disks_per_array\": 14, \"arrays\": 1, \"disks\": 14, "
                  "\"raw_bytes\": 56000000000000, \"capacity_bytes\": 43200000000000}\n  ]\n}\n"),
        std::string::npos)
        << json;
    const std::string csv = WritePlanFiguresCsv(*read.plan, figures);
    const std::size_t nSecond = csv.find("\r\n\r\n");
    ASSERT_NE(nSecond, std::string::npos);
    std::vector<std::string> rows;
    for (std::size_t i = nSecond + 4; i < csv.size();) {
        const std::size_t nEnd = csv.find("\r\n", i);
        ASSERT_NE(nEnd, std::string::npos);
        rows.push_back(csv.substr(i, nEnd - i));
        i = nEnd + 2;
    }
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(rows[1],
              "raid5,4000000000000,4,3,0,0,90,10800000000000,1,4,16000000000000,10800000000000,"
              "10800000000000,1,,");
    EXPECT_EQ(rows[4],
              "raid5,4000000000000,3,2,0,0,90,7200000000000,2,6,24000000000000,14400000000000,"
              "10800000000000,2,,");
    EXPECT_EQ(rows[23].substr(0, 22), "raid6,4000000000000,14");
}

// The sink forms of the writers hand over the text of their string forms in pieces of about
// kPlanPieceBytes, so that the command line holds no more than a piece, and stop at the first
// piece the sink refuses.
TEST(PlanWriter, SinkFormsHandOverTheTextInPieces) {
    const PlanReadResult read =
        ReadPlanJson(ManyGroupsPlan(3000, R"({"disk_tb": [8, 16], "raid": ["raid5", "raid6"]})"));
    ASSERT_TRUE(read.plan) << read.strError;
    const SitePlan& plan = *read.plan;
    const PlanFigures figures = ComputePlan(plan);
    struct Form {
        const char* pszName;
        std::string whole;
        std::function<bool(const PlanSink&)> write;
    };
    const Form forms[] = {
        {"table", WritePlanText(plan, figures, false),
         [&](const PlanSink& sink) { return WritePlanText(plan, figures, false, sink); }},
        {"binary", WritePlanText(plan, figures, true),
         [&](const PlanSink& sink) { return WritePlanText(plan, figures, true, sink); }},
        {"json", WritePlanFiguresJson(plan, figures),
         [&](const PlanSink& sink) { return WritePlanFiguresJson(plan, figures, sink); }},
        {"csv", WritePlanFiguresCsv(plan, figures),
         [&](const PlanSink& sink) { return WritePlanFiguresCsv(plan, figures, sink); }},
    };
    // Each group's text is far below this: a piece ends at the first group past the piece size.
    constexpr std::size_t kLongestGroup = 1024;
    for (const Form& form : forms) {
        std::vector<std::string> pieces;
        EXPECT_TRUE(form.write([&pieces](std::string_view piece) {
            pieces.emplace_back(piece);
            return true;
        })) << form.pszName;
        ASSERT_GT(pieces.size(), 2u) << form.pszName << ": the text fits one piece";
        std::string joined;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            joined += pieces[i];
            if (i + 1 == pieces.size()) break;
            EXPECT_GE(pieces[i].size(), kPlanPieceBytes) << form.pszName << " piece " << i;
            EXPECT_LT(pieces[i].size(), kPlanPieceBytes + kLongestGroup)
                << form.pszName << " piece " << i;
        }
        EXPECT_EQ(joined, form.whole) << form.pszName;

        // An output that fails: nothing more is handed over, and the writer says so.
        int nCalls = 0;
        EXPECT_FALSE(form.write([&nCalls](std::string_view) {
            ++nCalls;
            return false;
        })) << form.pszName;
        EXPECT_EQ(nCalls, 1) << form.pszName;
    }
}

// A name that a spreadsheet would run as a formula gets an apostrophe in front in the CSV; the
// JSON keeps it as it is, and the table shows its terminal controls by their code points.
TEST(PlanWriter, NamesThatWouldActWhereTheyGo) {
    struct Case {
        const char* pszJsonName;  // as written in the plan
        const char* pszCsv;       // the name's CSV field
        const char* pszCell;      // the name's cell in the table
    };
    const Case cases[] = {
        {"=1+1", "'=1+1", "=1+1"},
        {"+1", "'+1", "+1"},
        {"-2", "'-2", "-2"},
        {"@SUM(A1)", "'@SUM(A1)", "@SUM(A1)"},
        {"\\tTab", "'\tTab", "<U+0009>Tab"},
        {"\\rCR", "\"'\rCR\"", "<U+000D>CR"},
        {"=1,2", "\"'=1,2\"", "=1,2"},
        {"=\\\"q\\\"", "\"'=\"\"q\"\"\"", "=\"q\""},
        {"a=1", "a=1", "a=1"},  // only the first character counts
        {" =1", " =1", " =1"},
        {"Evil\\u001b]0;title\\u0007", "Evil\x1b]0;title\x07", "Evil<U+001B>]0;title<U+0007>"},
        {"\\u009b31m \\u202eabc \\u2066",
         "\xC2\x9B"
         "31m \xE2\x80\xAE"
         "abc \xE2\x81\xA6",
         "<U+009B>31m <U+202E>abc <U+2066>"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(R"({"cameras": [{"name": ")") + c.pszJsonName +
                                 R"(", "bitrate_kbps": 1000, "retention_days": 2}]})";
        const PlanReadResult read = ReadPlanJson(text);
        ASSERT_TRUE(read.plan) << text << "\n" << read.strError;
        const PlanFigures figures = ComputePlan(*read.plan);
        const std::string csv = WritePlanFiguresCsv(*read.plan, figures);
        const std::size_t nRow = csv.find("\r\n") + 2;
        EXPECT_EQ(csv.substr(nRow, csv.find(",1,1000,") - nRow), c.pszCsv) << c.pszJsonName;
        EXPECT_EQ(MakePlanTable(*read.plan, figures, false).rows[0].strName, c.pszCell)
            << c.pszJsonName;
        // The JSON carries the name unchanged.
        const PlanReadResult again = ReadPlanJson(WritePlanJson(*read.plan));
        ASSERT_TRUE(again.plan) << again.strError;
        EXPECT_EQ(again.plan->groups[0].name, read.plan->groups[0].name) << c.pszJsonName;
    }
}

// The table's columns line up in a terminal: wide characters take two columns and combining
// marks none, and a long name is cut to 40 columns between whole characters.
TEST(PlanWriter, TableColumnsAsATerminalShowsThem) {
    const PlanReadResult read = ReadPlanJson(R"({"cameras": [
        {"name": "\u6771\u9580", "bitrate_kbps": 1000, "retention_days": 2},
        {"name": "Cafe\u0301", "bitrate_kbps": 1000, "retention_days": 2},
        {"name": "a\u6F22\u6F22\u6F22\u6F22\u6F22\u6F22\u6F22\u6F22\u6F22\u6F22\u6F22\u6F22\u6F22\u6F22\u6F22\u6F22\u6F22\u6F22\u6F22\u6F22z",
         "bitrate_kbps": 1000, "retention_days": 2}]})");
    ASSERT_TRUE(read.plan) << read.strError;
    const std::string cut = "a" + [] {
        std::string s;
        for (int i = 0; i < 19; ++i) s += "\u6F22";
        return s;
    }() + "...";
    // The name column is 42 wide: the cut name, 1 + 19 * 2 + 3 columns.
    const std::string row = "        1    1000    1.00   10.80     2  0.02\n";
    EXPECT_EQ(WritePlanText(*read.plan, ComputePlan(*read.plan), false),
              "Group" + std::string(37, ' ') + "  Cameras  kbit/s  Mbit/s  GB/day  Days    TB\n" +
                  "\u6771\u9580" + std::string(38, ' ') + row +  //
                  "Cafe\u0301" + std::string(38, ' ') + row +    //
                  cut + row +                                    //
                  "Total" + std::string(37, ' ') +
                  "        3       \u2013    3.00   32.40     \u2013  0.06\n");
}

// ---- The table's words, for a page in another language ----------------------------------------

// The English language file's texts, which a page in English shows for the table's keys.
std::map<std::string, std::string, std::less<>> EnglishTexts() {
    std::ifstream file(std::string(QUORVEX_SOURCE_DIR) + "/resources/lang/English.lang");
    std::map<std::string, std::string, std::less<>> texts;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) texts[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return texts;
}

// The command line's wording of each phrase, written out here apart from the table's code: the
// words composed with their arguments must give the text the command line prints.
std::string EnglishOf(const PlanWords& words,
                      const std::map<std::string, std::string, std::less<>>& english) {
    if (words.key.empty()) return words.strText;
    std::vector<std::string> a;
    for (const PlanWords& arg : words.args) a.push_back(EnglishOf(arg, english));
    const auto it = english.find(words.key);
    const std::string word =
        it == english.end() ? "(no text for " + std::string(words.key) + ")" : it->second;
    const auto argsOf = [&](std::size_t n) { return a.size() == n; };
    if (words.key == "QuorvexWeb.PerArray" && argsOf(1)) return a[0] + " " + word;
    if (words.key == "QuorvexWeb.HoldingData" && argsOf(2)) return a[0] + ", " + a[1] + " " + word;
    if (words.key == "QuorvexWeb.LeastFor" && argsOf(3))
        return a[0] + " (" + word + " " + a[1] + "), " + a[2] + " " +
               english.find("QuorvexWeb.HoldingData")->second;
    if (words.key == "QuorvexWeb.NothingRemains" && argsOf(1)) return a[0] + " (" + word + ")";
    if (words.key == "QuorvexWeb.MoreArrays" && argsOf(2)) return a[0] + " (" + a[1] + " more)";
    if ((words.key == "QuorvexWeb.ColRaw" || words.key == "QuorvexWeb.ColCapacity") && argsOf(1))
        return word + " " + a[0];
    if (argsOf(0)) return word;
    return "(" + std::to_string(a.size()) + " arguments for " + std::string(words.key) + ")";
}

bool IsPageKey(std::string_view key) {
    return std::find(kWebPageLanguageKeys.begin(), kWebPageLanguageKeys.end(), key) !=
           kWebPageLanguageKeys.end();
}

TEST(PlanWriter, EveryTextWithWordsHasTheKeysThatSayItInEnglish) {
    const auto english = EnglishTexts();
    ASSERT_FALSE(english.empty());
    // Plans that between them give every storage line and every value with words.
    const std::string plans[] = {
        TenTerabytes(R"({"disk_tb": 4, "raid": "raid5", "hot_spares": 1, "arrays": 1})"),
        TenTerabytes(R"({"disk_tb": 4, "arrays": 9})"),
        TenTerabytes(R"({"disk_tb": [4, 8], "raid": ["none", "raid6"], "disks_per_array": 6})"),
        R"({"cameras": [{"bitrate_kbps": 1000}, {"bitrate_kbps": 1000, "retention_days": 2000}],
            "storage": {"disk_tb": 4, "raid": "raid5", "arrays": 1}})",
    };
    std::set<std::string_view> valueKeys;
    for (const std::string& text : plans) {
        const PlanReadResult read = ReadPlanJson(text);
        ASSERT_TRUE(read.plan) << read.strError;
        for (const bool bBinary : {false, true}) {
            const PlanTable table = MakePlanTable(*read.plan, ComputePlan(*read.plan), bBinary);
            for (std::size_t c = 0; c < table.headers.size(); ++c)
                EXPECT_EQ(EnglishOf(table.headerWords[c], english), table.headers[c]) << c;
            EXPECT_TRUE(IsPageKey(table.totalKey));
            EXPECT_EQ(english.at(std::string(table.totalKey)), table.total.strName);
            ASSERT_FALSE(table.storage.empty()) << text;
            for (const PlanTableLine& line : table.storage) {
                EXPECT_TRUE(IsPageKey(line.labelKey)) << line.strLabel;
                const auto label = english.find(line.labelKey);
                ASSERT_NE(label, english.end()) << line.strLabel;
                EXPECT_EQ(label->second, line.strLabel);
                if (line.valueWords.key.empty()) continue;
                valueKeys.insert(line.valueWords.key);
                EXPECT_TRUE(IsPageKey(line.valueWords.key)) << line.strLabel;
                EXPECT_EQ(EnglishOf(line.valueWords, english), line.strValue) << line.strLabel;
            }
            const std::array<std::string, 8> headings{
                table.layoutHeaders.strMark,   table.layoutHeaders.strRaid,
                table.layoutHeaders.strDisk,   table.layoutHeaders.strDisksPerArray,
                table.layoutHeaders.strArrays, table.layoutHeaders.strDisks,
                table.layoutHeaders.strRaw,    table.layoutHeaders.strCapacity};
            for (std::size_t c = 0; c < headings.size() && !table.layouts.empty(); ++c)
                EXPECT_EQ(EnglishOf(table.layoutHeaderWords[c], english), headings[c]) << c;
            for (const PlanLayoutRow& row : table.layouts)
                EXPECT_EQ(
                    row.raidWords.key.empty() ? row.strRaid : EnglishOf(row.raidWords, english),
                    row.strRaid);
        }
    }
    // Each phrase was met: a plan above that no longer gives one would hide its fault.
    EXPECT_EQ(valueKeys, (std::set<std::string_view>{
                             "QuorvexWeb.NoRaid", "QuorvexWeb.LeastFor", "QuorvexWeb.HoldingData",
                             "QuorvexWeb.PerArray", "QuorvexWeb.MoreArrays",
                             "QuorvexWeb.NothingRemains", "QuorvexWeb.Yes", "QuorvexWeb.No"}));
}

}  // namespace
