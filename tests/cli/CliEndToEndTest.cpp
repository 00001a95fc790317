// quorvex-cli end to end: the built executable with its arguments and input, its standard
// output, standard error and exit status.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "CliProcess.h"
#include "ProfileString.h"
#include "StorageEstimate.h"
#include "TempDir.h"
#include "VideoCatalogues.h"
#include "quorvex_version.h"

namespace {

// Standard input is strInput, or the file pszInput when one is given; standard output goes to
// pszOutput instead of strOut when one is given.
CliRun RunCli(const std::vector<std::string>& args, const std::string& strInput = "",
              const char* pszOutput = nullptr, const char* pszInput = nullptr) {
    const CTempDir dir;
    return RunCliProcess(args, pszInput ? std::string(pszInput) : dir.Write("in", strInput),
                         pszOutput ? pszOutput : "");
}

std::string Describe(const std::vector<std::string>& args) {
    std::string s;
    for (const std::string& a : args) s += " " + a;
    return s;
}

struct OutputCase {
    std::vector<std::string> args;
    const char* pszOut;
};

TEST(CliEstimate, NamedSelections) {
    const OutputCase cases[] = {
        {{"estimate"}, "0 KB\n"},  // the window's first entries, no duration
        {{"estimate", "--days", "1"}, "950400 KB\n"},
        {{"estimate", "--standard", "PAL", "--codec", "H264", "--resolution", "D1", "--quality",
          "Worst", "--fps", "1", "--igap", "2", "--days", "2", "--minutes", "16"},
         "1866.563 MB\n"},
        {{"estimate", "--resolution", "1080P", "--quality", "General", "--fps", "25", "--igap",
          "12", "--years", "1"},
         "11548.828 GB\n"},
        {{"estimate", "--resolution", "1080p(1920X1080)", "--quality", "general", "--fps", "25",
          "--igap", "12", "--days", "30"},
         "972000.000 MB\n"},
        {{"estimate",  "--standard", "ntsc", "--codec", "H.264", "--resolution", "4k", "--quality",
          "EXCELLENT", "--fps",      "30",   "--igap",  "12",    "--years",      "5",  "--months",
          "12",        "--days",     "31",   "--hours", "24",    "--minutes",    "60"},
         "303977.188 GB\n"},
        {{"estimate", "--standard", "NTSC", "--codec", "h.265", "--resolution", "4K(3840*2160)",
          "--quality", "Excellent", "--fps", "30", "--hours", "1"},
         "3800.391 MB\n"},
        {{"estimate", "--standard", "NTSC", "--resolution", "D1(704x480)", "--days", "1"},
         "864000 KB\n"},
        {{"estimate", "--codec", "H265", "--days", "1"}, "604800 KB\n"},
        {{"estimate", "--resolution", "960H", "--quality", "Better", "--fps", "12", "--igap", "5",
          "--hours", "3"},
         "2077.734 MB\n"},
        {{"estimate", "--resolution", "960", "--quality", "Better", "--fps", "12", "--igap", "5",
          "--hours", "3"},
         "2773.828 MB\n"},
    };
    for (const OutputCase& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.nStatus, 0) << Describe(c.args) << "\n" << run.strErr;
        EXPECT_EQ(run.strOut, c.pszOut) << Describe(c.args);
        EXPECT_EQ(run.strErr, "") << Describe(c.args);
    }
}

TEST(CliEstimate, Indices) {
    const OutputCase cases[] = {
        {{"estimate", "--indices", "0,0,0,0,0,0,0,0,1,0,0"}, "950400 KB\n"},
        {{"estimate", "--indices", " 0 ,0, 14,2,24,10 ,0,1,2,8,43"}, "1048567.500 MB\n"},
        {{"estimate", "--indices", "0,0,14,2,24,10,0,1,2,8,44"}, "1024.014 GB\n"},
        {{"estimate", "--indices", "0,0,0,0,9,0,0,2,3,4,5"}, "165229.391 MB\n"},
        {{"estimate", "--indices", "0,0,0,5,9,0,1,0,0,0,0"}, "4721.787 GB\n"},
        {{"estimate", "--indices", "1,1,4,0,0,0,0,0,0,0,1"}, "0 KB\n"},
        {{"estimate", "--indices", "0,2,0,0,0,0,0,0,1,0,0"}, "950400 KB\n"},
        {{"estimate", "--indices", "0,3,0,0,0,0,0,0,1,0,0"}, "604800 KB\n"},
        {{"estimate", "--indices", "0,4,0,0,0,0,0,0,1,0,0"}, "0 KB\n"},
        {{"estimate", "--indices", "0,-1,0,0,0,0,0,0,1,0,0"}, "0 KB\n"},
        {{"estimate", "--indices", "0,-2147483648,0,0,0,0,0,0,1,0,0"}, "0 KB\n"},
        {{"estimate", "--indices", "2,0,0,0,0,0,0,0,1,0,0"}, "864000 KB\n"},
        // Any standard but 0 offers 30 frame rates.
        {{"estimate", "--indices", "2147483647,0,0,0,29,0,0,0,1,0,0"}, "5400.000 MB\n"},
        {{"estimate", "--indices", "-2147483648,0,0,0,29,0,0,0,1,0,0"}, "5400.000 MB\n"},
    };
    for (const OutputCase& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.nStatus, 0) << Describe(c.args) << "\n" << run.strErr;
        EXPECT_EQ(run.strOut, c.pszOut) << Describe(c.args);
    }
}

void ExpectJsonObject(const std::string& line, long long nSeconds, long long nKbps,
                      unsigned long long ullKBPerSec, unsigned long long ullTotal,
                      const char* pszFigure, const char* pszUnit) {
    const nlohmann::ordered_json object = nlohmann::ordered_json::parse(line);
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"seconds", "kbps", "kb_per_second", "total_kb",
                                              "figure", "unit"}));
    EXPECT_EQ(object["seconds"].get<long long>(), nSeconds);
    EXPECT_EQ(object["kbps"].get<long long>(), nKbps);
    EXPECT_EQ(object["kb_per_second"].get<unsigned long long>(), ullKBPerSec);
    EXPECT_EQ(object["total_kb"].get<unsigned long long>(), ullTotal);
    EXPECT_EQ(object["figure"].get<std::string>(), pszFigure);
    EXPECT_EQ(object["unit"].get<std::string>(), pszUnit);
}

TEST(CliEstimate, JsonWithEveryForm) {
    CliRun run = RunCli({"estimate", "--json", "--days", "1"});
    EXPECT_EQ(run.nStatus, 0);
    EXPECT_EQ(run.strOut,
              "{\"seconds\": 86400, \"kbps\": 95, \"kb_per_second\": 11, \"total_kb\": 950400, "
              "\"figure\": \"950400\", \"unit\": \"KB\"}\n");

    run = RunCli({"estimate", "--indices", "1,0,24,5,29,10,5,12,31,24,60", "--json"});
    EXPECT_EQ(run.nStatus, 0);
    ExpectJsonObject(run.strOut, 191552400, 13312, 1664, 318743193600ull, "303977.188", "GB");

    run = RunCli({"estimate", "--batch", "--json"},
                 "0,0,14,2,24,10,0,0,1,0,0\n1,1,24,5,29,0,0,0,0,1,0\n");
    EXPECT_EQ(run.nStatus, 0);
    const std::size_t nBreak = run.strOut.find('\n');
    ASSERT_NE(nBreak, std::string::npos);
    ASSERT_EQ(run.strOut.back(), '\n');
    ExpectJsonObject(run.strOut.substr(0, nBreak), 86400, 3072, 384, 33177600, "32400.000", "MB");
    ExpectJsonObject(run.strOut.substr(nBreak + 1), 3600, 8652, 1081, 3891600, "3800.391", "MB");
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The words that the window shows for the grades, read from the English file in the source tree
// when the test runs: --quality takes each in any letter case, and the help lists it.
TEST(CliEstimate, QualityTakesTheWindowWords) {
    // The help wraps its lines; its words are looked for with every run of blanks as one space.
    std::string help;
    for (char c : RunCli({"estimate", "--help"}).strOut) {
        if (c == '\n' || c == ' ') {
            if (!help.empty() && help.back() != ' ') help += ' ';
        } else {
            help += c;
        }
    }
    for (QualityGrade grade : kQualityGrades) {
        const std::string_view key = LanguageKey(grade);
        const std::string name(key.substr(key.find('.') + 1));
        char szWord[300] = "";
        AfxGetPrivateProfileString("String", std::string(key).c_str(), "", szWord, sizeof szWord,
                                   QUORVEX_ENGLISH_LANG);
        const std::string word = szWord;
        bool bOtherName = false;
        for (QualityGrade other : kQualityGrades) {
            const std::string_view otherKey = LanguageKey(other);
            bOtherName |=
                other != grade &&
                Lower(word) == Lower(std::string(otherKey.substr(otherKey.find('.') + 1)));
        }
        if (word.empty() || bOtherName) continue;  // such words name no grade of the window

        const std::vector<std::string> common = {"estimate", "--resolution", "1080P", "--days",
                                                 "1"};
        std::vector<std::string> byName = common, byWord = common;
        byName.insert(byName.end(), {"--quality", name});
        byWord.insert(byWord.end(), {"--quality", Lower(word)});
        const CliRun expected = RunCli(byName);
        const CliRun run = RunCli(byWord);
        EXPECT_EQ(run.nStatus, 0) << word << "\n" << run.strErr;
        EXPECT_EQ(run.strOut, expected.strOut) << word;
        if (Lower(word) != Lower(name)) {
            EXPECT_NE(help.find(name + " (" + word + ")"), std::string::npos) << help;
        }
    }
}

struct BatchCase {
    const char* pszName;
    std::string strInput;
    const char* pszOut;
};

TEST(CliBatch, AcceptedInputs) {
    const BatchCase cases[] = {
        {"empty input", "", ""},
        {"only blank lines", "\n  \n\t\r\n", ""},
        {"one line", "0,0,0,0,0,0,0,0,1,0,0\n", "950400 KB\n"},
        {"no line end at the end", "0,0,0,0,0,0,0,0,1,0,0", "950400 KB\n"},
        {"CR LF", "0,0,0,0,0,0,0,0,1,0,0\r\n0,3,0,0,0,0,0,0,1,0,0\r\n", "950400 KB\n604800 KB\n"},
        {"CR LF, last without", "0,0,0,0,0,0,0,0,1,0,0\r\n0,3,0,0,0,0,0,0,1,0,0\r",
         "950400 KB\n604800 KB\n"},
        {"blanks skipped", "\n0,0,0,0,0,0,0,0,1,0,0\n\n   \n0,4,0,0,0,0,0,0,1,0,0\n\n",
         "950400 KB\n0 KB\n"},
        {"spaces and tabs around numbers", " 0 ,\t0,0 , 0,0,0,0,0, 1 ,0,0 \n", "950400 KB\n"},
        // Where the reads of 64 KiB end must not matter.
        {"a line of the longest length whose CR ends the first read",
         "0,0,0,0,0,0,0,0,1,0,0\n" + std::string(65536 - 22 - 1026 + 1, '\n') +
             "0,0,0,0,0,0,0,0,1,0," + std::string(1004, '0') + "\r\n",
         "950400 KB\n950400 KB\n"},
        {"a line of blanks longer than the limit and across the first read",
         "0,0,0,0,0,0,0,0,1,0,0\n" + std::string(70000, ' ') + "\t\r\n0,0,0,0,0,0,0,0,1,0,0\n",
         "950400 KB\n950400 KB\n"},
    };
    for (const BatchCase& c : cases) {
        const CliRun run = RunCli({"estimate", "--batch"}, c.strInput);
        EXPECT_EQ(run.nStatus, 0) << c.pszName << "\n" << run.strErr;
        EXPECT_EQ(run.strOut, c.pszOut) << c.pszName;
        EXPECT_EQ(run.strErr, "") << c.pszName;
    }
}

// Enough lines to cross the reader's chunks at many places within a line; each result is checked
// against the estimate itself.
TEST(CliBatch, ManyLinesKeepTheirOrder) {
    std::string input, expected;
    for (int i = 0; i < 30000; ++i) {
        const EstimateRequest r{i % 3, i % 5 - 1, i % 32, i % 6,  i % 25, i % 11,
                                i % 6, i % 13,    i % 32, i % 25, i % 61};
        char line[128];
        std::snprintf(line, sizeof line, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d%s", r.nVideoStandard,
                      r.nVideoCodec, r.nResolution, r.nQuality, r.nFps, r.nIGap, r.nYear, r.nMonth,
                      r.nDay, r.nHour, r.nMinute, i % 2 ? "\r\n" : "\n");
        input += line;
        const StorageEstimate e = CalculateStorage(r);
        expected += e.strSpace.str() + " " + e.strUnit.str() + "\n";
    }
    const CliRun run = RunCli({"estimate", "--batch"}, input);
    EXPECT_EQ(run.nStatus, 0) << run.strErr;
    EXPECT_TRUE(run.strOut == expected) << "output differs from the estimate";
}

// A program that writes a line and waits for its answer gets it before it writes the next: each
// line is answered as it arrives, not once 64 KiB or the end of the input have come. Without
// that the first wait never ends and the guard of the read fails the test.
TEST(CliBatch, EachLineIsAnsweredAsItArrives) {
    CCliCoprocess cli({"estimate", "--batch"});
    ASSERT_TRUE(cli.Started());
    const struct {
        std::vector<std::string> writes;
        const char* pszAnswer;
    } exchanges[] = {
        {{"0,0,0,0,0,0,0,0,1,0,0\n"}, "950400 KB\n"},
        {{"0,0,0,0,0,0,0,0,2,0,0\r\n"}, "1856.250 MB\n"},
        {{"\n  \n0,3,0,0,0,", "0,0,0,1,0,0\n"}, "604800 KB\n"},
    };
    for (const auto& exchange : exchanges) {
        for (const std::string& text : exchange.writes) ASSERT_TRUE(cli.Write(text));
        EXPECT_EQ(cli.ReadLine(), exchange.pszAnswer);
    }
    // A bad line ends the run at once, the input still open.
    ASSERT_TRUE(cli.Write("0,0,0,x,0,0,0,0,1,0,0\n"));
    const CliRun run = cli.Finish();
    EXPECT_EQ(run.nStatus, 2);
    EXPECT_EQ(run.strOut, "");
    EXPECT_EQ(run.strErr, "quorvex-cli: line 6: quality \"x\" is not a whole number\n");
}

struct RefusalCase {
    std::vector<std::string> args;
    std::string strInput;
    const char* pszErr;  // a part of the message that names the fault
    const char* pszOut;  // what was written before the fault
};

TEST(CliBatch, BadLineStopsTheRun) {
    const std::string good = "0,0,0,0,0,0,0,0,1,0,0\n";
    const RefusalCase cases[] = {
        {{},
         good + "\n" + good + "0,0,0,0,25,0,0,0,1,0,0\n" + good,
         "line 4: frame-rate index 25",
         "950400 KB\n950400 KB\n"},
        {{},
         "0,0,0,0,0,0,0,0,99999999999,0,0\n" + good,
         "line 1: days \"99999999999\" does not fit",
         ""},
        {{}, good + "0,0,0,0,0,0,0,0,1,0\n", "line 2: expected 11", "950400 KB\n"},
        {{}, good + "0,0,0,0,0,0,0,0,1,0,0,0\n", "line 2: more than 11", "950400 KB\n"},
        {{}, good + "0,0,,0,0,0,0,0,1,0,0\n", "line 2: resolution \"\" is missing", "950400 KB\n"},
        {{},
         good + "0,0,0,x,0,0,0,0,1,0,0\n",
         "line 2: quality \"x\" is not a whole number",
         "950400 KB\n"},
        {{}, good + "0,0,0,0,0,0,0,0,1,0,0 0\n", "line 2: minutes", "950400 KB\n"},
        {{}, good + "0,0,0,0,0,0,0,0,1\r,0,0\n", "line 2: days", "950400 KB\n"},
        {{}, good + "0,0,0,0,0,0,0,0,+1,0,0\n", "line 2: days", "950400 KB\n"},
        {{}, good + "0;0;0;0;0;0;0;0;1;0;0\n", "line 2:", "950400 KB\n"},
        {{}, good + std::string(2000, ' ') + good, "line 2: longer than 1024 bytes", "950400 KB\n"},
        {{}, good + std::string(200000, '7'), "line 2: longer than 1024 bytes", "950400 KB\n"},
        {{},
         good + std::string(70000, ' ') + "\n0,0,0,0,0,0,0,0,1,0,x\n",
         "line 3: minutes \"x\"",
         "950400 KB\n"},
        {{},
         good + std::string(65536 - 22 - 10, '\n') + std::string(1500, '1') + "\n" + good,
         "line 65506: longer than 1024 bytes",
         "950400 KB\n"},
        {{"--json"},
         good + "1,0,0,0,30,0,0,0,1,0,0\n",
         "line 2: frame-rate index 30",
         "{\"seconds\": 86400, \"kbps\": 95, \"kb_per_second\": 11, \"total_kb\": 950400, "
         "\"figure\": \"950400\", \"unit\": \"KB\"}\n"},
    };
    for (const RefusalCase& c : cases) {
        std::vector<std::string> args = {"estimate", "--batch"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun run = RunCli(args, c.strInput);
        EXPECT_EQ(run.nStatus, 2) << c.pszErr;
        EXPECT_NE(run.strErr.find(c.pszErr), std::string::npos) << run.strErr;
        EXPECT_EQ(std::count(run.strErr.begin(), run.strErr.end(), '\n'), 1) << run.strErr;
        EXPECT_EQ(run.strOut, c.pszOut) << c.pszErr;
    }
}

TEST(CliEstimate, RefusedInvocations) {
    const RefusalCase cases[] = {
        // The parser's own refusals (their wording: CliCommandLine.RefusalsInOurWords).
        {{}, "", "no command given", ""},
        {{"frobnicate"}, "", "frobnicate", ""},
        {{"estimate", "--bogus"}, "", "--bogus", ""},
        {{"estimate", "--days"}, "", "--days", ""},
        {{"estimate", "--days", "1", "--days", "2"}, "", "--days", ""},
        {{"estimate", "--indices", "0,0,0,0,0,0,0,0,1,0,0", "--days", "1"},
         "",
         "--days cannot be combined with --indices",
         ""},
        {{"estimate", "--batch", "--standard", "PAL"}, "", "cannot be combined", ""},
        {{"estimate", "--batch", "--indices", "0,0,0,0,0,0,0,0,1,0,0"},
         "",
         "cannot be combined",
         ""},
        // Named selections the window does not offer.
        {{"estimate", "--standard", "SECAM"}, "", "--standard", ""},
        {{"estimate", "--codec", "H266"}, "", "--codec", ""},
        {{"estimate", "--codec", "H.26"}, "", "--codec", ""},
        {{"estimate", "--resolution", "1081P"}, "", "--resolution", ""},
        {{"estimate", "--resolution", "1080"}, "", "--resolution", ""},
        {{"estimate", "--standard", "NTSC", "--resolution", "D1(704x576)"}, "", "NTSC", ""},
        {{"estimate", "--resolution", "D1(704x480)"}, "", "PAL", ""},
        {{"estimate", "--quality", "Best"}, "", "--quality", ""},
        {{"estimate", "--quality", "Quorvex.Good"}, "", "--quality", ""},
        {{"estimate", "--fps", "0"}, "", "--fps must be a whole number from 1 to 25", ""},
        {{"estimate", "--fps", "26"}, "", "1 to 25 under PAL", ""},
        {{"estimate", "--standard", "NTSC", "--fps", "31"}, "", "1 to 30 under NTSC", ""},
        {{"estimate", "--igap", "1"}, "", "--igap must be a whole number from 2 to 12", ""},
        {{"estimate", "--igap", "13"}, "", "--igap", ""},
        {{"estimate", "--years", "6"}, "", "--years must be a whole number from 0 to 5", ""},
        {{"estimate", "--months", "13"}, "", "--months must be a whole number from 0 to 12", ""},
        {{"estimate", "--days", "32"}, "", "--days must be a whole number from 0 to 31", ""},
        {{"estimate", "--hours", "25"}, "", "--hours must be a whole number from 0 to 24", ""},
        {{"estimate", "--minutes", "61"}, "", "--minutes must be a whole number from 0 to 60", ""},
        {{"estimate", "--minutes", "-1"}, "", "--minutes", ""},
        {{"estimate", "--days", "1.5"}, "", "--days", ""},
        {{"estimate", "--days", "99999999999"}, "", "--days", ""},
        {{"estimate", "--days", ""}, "", "--days", ""},
        // Input repeated in a message is cut between characters, its controls shown.
        {{"estimate", "--quality",
          "a\u0436\u0436\u0436\u0436\u0436\u0436\u0436\u0436\u0436\u0436\u0436\u0436\u0436\u0436"},
         "",
         "not \"a\u0436\u0436\u0436\u0436\u0436\u0436\u0436\u0436\u0436\u0436\u0436...\"",
         ""},
        {{"estimate", "--quality", "\x1b]0;title\x07\xC2\x9B"},
         "",
         "not \"<U+001B>]0;title<U+0007><U+009B>\"",
         ""},
        {{"estimate", "--indices", "0,0,0,0,0,0,0,0,1,0,\xE2\x80\xAE"},
         "",
         "minutes \"<U+202E>\" is not a whole number",
         ""},
        // Index lists.
        {{"estimate", "--indices", ""}, "", "video standard \"\" is missing", ""},
        {{"estimate", "--indices", "0,0,0"},
         "",
         "expected 11 comma-separated indices, found 3",
         ""},
        {{"estimate", "--indices", "0,0,0,0,0,0,0,0,1,0,0,0"}, "", "more than 11", ""},
        {{"estimate", "--indices", "0,0,0,0,0,0,0,0,1,0,2147483648"},
         "",
         "minutes \"2147483648\" does not fit a signed 32-bit integer",
         ""},
        {{"estimate", "--indices", "0,0,32,0,0,0,0,0,1,0,0"},
         "",
         "resolution 32 is outside 0 to 31",
         ""},
        {{"estimate", "--indices", "0,0,-1,0,0,0,0,0,1,0,0"}, "", "resolution -1 is outside", ""},
        {{"estimate", "--indices", "0,0,0,6,0,0,0,0,1,0,0"}, "", "quality 6 is outside 0 to 5", ""},
        {{"estimate", "--indices", "0,0,0,0,25,0,0,0,1,0,0"},
         "",
         "frame-rate index 25 is outside 0 to 24",
         ""},
        {{"estimate", "--indices", "2,0,0,0,30,0,0,0,1,0,0"},
         "",
         "frame-rate index 30 is outside 0 to 29",
         ""},
        {{"estimate", "--indices", "0,0,0,0,0,11,0,0,1,0,0"},
         "",
         "I-frame index 11 is outside 0 to 10",
         ""},
        {{"estimate", "--indices", "0,0,0,0,0,0,6,0,1,0,0"}, "", "years 6 is outside 0 to 5", ""},
        {{"estimate", "--indices", "0,0,0,0,0,0,0,13,1,0,0"},
         "",
         "months 13 is outside 0 to 12",
         ""},
        {{"estimate", "--indices", "0,0,0,0,0,0,0,0,32,0,0"}, "", "days 32 is outside 0 to 31", ""},
        {{"estimate", "--indices", "0,0,0,0,0,0,0,0,1,25,0"},
         "",
         "hours 25 is outside 0 to 24",
         ""},
        {{"estimate", "--indices", "0,0,0,0,0,0,0,0,1,0,61"},
         "",
         "minutes 61 is outside 0 to 60",
         ""},
        {{"estimate", "--indices", "0,0,0,0,0,0,0,0,-2147483648,0,0"}, "", "days -2147483648", ""},
    };
    for (const RefusalCase& c : cases) {
        const CliRun run = RunCli(c.args, c.strInput);
        EXPECT_EQ(run.nStatus, 2) << Describe(c.args);
        EXPECT_NE(run.strErr.find(c.pszErr), std::string::npos) << Describe(c.args) << "\n"
                                                                << run.strErr;
        EXPECT_EQ(run.strOut, c.pszOut) << Describe(c.args);
    }
}

TEST(CliEstimate, HelpAndVersion) {
    CliRun run = RunCli({"--version"});
    EXPECT_EQ(run.nStatus, 0);
    EXPECT_EQ(run.strOut, std::string(QUORVEX_VERSION_STRING) + "\n");
    EXPECT_EQ(std::string(QUORVEX_VERSION_STRING), "1.0.0.2");

    run = RunCli({"--help"});
    EXPECT_EQ(run.nStatus, 0);
    EXPECT_NE(run.strOut.find("estimate"), std::string::npos);

    run = RunCli({"estimate", "--help"});
    EXPECT_EQ(run.nStatus, 0);
    for (const char* pszOption :
         {"--standard", "--codec", "--resolution", "--quality", "--fps", "--igap", "--years",
          "--months", "--days", "--hours", "--minutes", "--indices", "--batch", "--json"})
        EXPECT_NE(run.strOut.find(pszOption), std::string::npos) << pszOption;
    // The defaults that give the figure, what it is for and what its units mean.
    for (const char* pszText :
         {"NTSC (default 1)", "0 to 5 (default 0)", "0 to 12 (default 0)", "0 to 31 (default 0)",
          "0 to 24 (default 0)", "0 to 60 (default 0)", "one camera stream", "divided by 8",
          "1 MB is 1,024 KB", "1 GB is 1,024 MB"})
        EXPECT_NE(run.strOut.find(pszText), std::string::npos) << pszText << "\n" << run.strOut;
}

// The help says what standard and codec positions outside their lists give, and the estimate
// gives just that.
TEST(CliEstimate, HelpTellsPositionsOutsideTheLists) {
    std::string help;
    for (char c : RunCli({"estimate", "--help"}).strOut) {
        if (c == ' ' || c == '\n') {
            if (!help.empty() && help.back() != ' ') help += ' ';
        } else {
            help += c;
        }
    }
    struct Case {
        const char* pszHelp;     // what the help says
        const char* pszIndices;  // a list that uses it
        const char* pszSameAs;   // a list within the lists that gives the same, or null for 0 KB
    };
    const Case cases[] = {
        {"a standard other than 0 is NTSC", "7,0,0,0,29,0,0,0,1,0,0", "1,0,0,0,29,0,0,0,1,0,0"},
        {"a standard other than 0 is NTSC", "-1,0,0,0,29,0,0,0,1,0,0", "1,0,0,0,29,0,0,0,1,0,0"},
        {"codec 2 counts as H264", "0,2,5,3,9,0,0,0,1,0,0", "0,0,5,3,9,0,0,0,1,0,0"},
        {"3 as H265", "0,3,5,3,9,0,0,0,1,0,0", "0,1,5,3,9,0,0,0,1,0,0"},
        {"any other codec outside 0 and 1 gives 0 KB", "0,4,5,3,9,0,0,0,1,0,0", nullptr},
        {"any other codec outside 0 and 1 gives 0 KB", "0,-1,5,3,9,0,0,0,1,0,0", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_NE(help.find(c.pszHelp), std::string::npos) << c.pszHelp << "\n" << help;
        const CliRun run = RunCli({"estimate", "--indices", c.pszIndices});
        EXPECT_EQ(run.nStatus, 0) << c.pszIndices << "\n" << run.strErr;
        const std::string expected =
            c.pszSameAs ? RunCli({"estimate", "--indices", c.pszSameAs}).strOut : "0 KB\n";
        EXPECT_EQ(run.strOut, expected) << c.pszIndices;
        EXPECT_NE(run.strOut, "") << c.pszIndices;
    }
}

// Help is for people: no line wider than a terminal, and none of the parser's own lists.
TEST(CliEstimate, HelpFitsEightyColumns) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--help"},
                                               {"estimate", "--help"},
                                               {"translate", "--help"},
                                               {"lang-check", "--help"}}) {
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.nStatus, 0) << Describe(args);
        std::istringstream lines(run.strOut);
        for (std::string line; std::getline(lines, line);)
            EXPECT_LE(line.size(), 80u) << Describe(args) << ": " << line;
        EXPECT_EQ(run.strOut.find("Excludes:"), std::string::npos) << Describe(args);
    }
}

// Each refusal of the parser in the program's words: what was wrong, the nearest option or
// command for a misspelt one, and where the help is; always status 2.
TEST(CliCommandLine, RefusalsInOurWords) {
    const std::string top = "Run \"quorvex-cli --help\" for the commands.\n";
    const std::string estimate = "Run \"quorvex-cli estimate --help\" for its options.\n";
    struct Case {
        std::vector<std::string> args;
        std::string strErr;
    };
    const Case cases[] = {
        {{},
         "no command given; the commands are estimate, translate, lang-check, plan and site\n" +
             top},
        {{"frobnicate"},
         "there is no command \"frobnicate\"; the commands are estimate, translate, "
         "lang-check, plan and site\n" +
             top},
        {{"estimat"}, "there is no command \"estimat\"; did you mean estimate?\n" + top},
        {{"--dayz", "estimate"}, "there is no option \"--dayz\"\n" + top},
        {{"estimate", "--dayz", "1"},
         "estimate has no option \"--dayz\"; did you mean --days?\n" + estimate},
        {{"estimate", "--dyas=1"},
         "estimate has no option \"--dyas\"; did you mean --days?\n" + estimate},
        {{"estimate", "-days", "1"},
         "estimate has no option \"-days\"; did you mean --days?\n" + estimate},
        {{"estimate", "--res", "1080P"},
         "estimate has no option \"--res\"; did you mean --resolution?\n" + estimate},
        {{"estimate", "--qualty", "Good"},
         "estimate has no option \"--qualty\"; did you mean --quality?\n" + estimate},
        {{"estimate", "--x", "1"}, "estimate has no option \"--x\"\n" + estimate},
        {{"estimate", "days", "1"},
         "estimate takes no argument \"days\"; did you mean --days?\n" + estimate},
        {{"estimate", "--days", "1", "2"}, "estimate takes no argument \"2\"\n" + estimate},
        {{"estimate", "--days", "1", "--days", "2"}, "--days may be given only once\n" + estimate},
        {{"estimate", "--days"}, "--days needs a value (--days N)\n" + estimate},
        {{"estimate", "--days", "--hours", "1"}, "--days needs a value (--days N)\n" + estimate},
        {{"estimate", "--json=yes"}, "--json takes no value\n" + estimate},
        {{"estimate", "--indices", "0,0,0,0,0,0,0,0,1,0,0", "--days", "1"},
         "--days cannot be combined with --indices\n" + estimate},
        {{"translate"},
         "translate needs --dir DIR\nRun \"quorvex-cli translate --help\" for its options.\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.nStatus, 2) << Describe(c.args);
        EXPECT_EQ(run.strErr, "quorvex-cli: " + c.strErr) << Describe(c.args);
        EXPECT_EQ(run.strOut, "") << Describe(c.args);
    }
}

#ifndef _WIN32
// Devices that Windows lacks (/dev/full) and a folder as standard input, which it cannot open.

// Output that cannot be written: /dev/full refuses every write with ENOSPC. Each run must end
// with status 1 and one message with the reason, never with success, however much it writes; a
// batch stops at the failed write, before its bad line 20000 (far beyond the first 64 KiB of
// output) is read.
TEST(CliOutput, FailedWriteIsReported) {
    // A translation and a language check whose output outgrows the stream's buffer, so that the
    // first write fails while the command is still at work.
    std::vector<std::string> translateMany = {"translate", "--dir", "."};
    translateMany.insert(translateMany.end(), 2000, "Quorvex.Title");
    const CTempDir language;
    std::string strays = "[String]\n";
    for (int i = 0; i < 100; ++i)
        strays += "Stray" + std::to_string(i) + std::string(150, 's') + "=x\n";
    language.Write("English.lang", strays);
    std::string many;
    for (int i = 0; i < 30000; ++i) many += "0,0,0,0,0,0,0,0,1,0,0\n";
    std::string manyWithBadLine = many;
    manyWithBadLine.insert(20000 * 22, "bad\n");
    struct Case {
        std::vector<std::string> args;
        std::string strInput;
    };
    const Case cases[] = {
        {{"estimate", "--days", "1"}, ""},
        {{"estimate", "--days", "1", "--json"}, ""},
        {{"estimate", "--batch"}, "0,0,0,0,0,0,0,0,1,0,0\n"},
        {{"estimate", "--batch"}, many},
        {{"estimate", "--batch"}, manyWithBadLine},
        {{"estimate", "--batch"}, "0,0,0,0,0,0,0,0,1,0,0\nbad\n"},
        {{"--help"}, ""},
        {{"estimate", "--help"}, ""},
        {{"--version"}, ""},
        {{"translate", "--dir", ".", "Quorvex.Title"}, ""},
        {translateMany, ""},
        {{"lang-check", "--dir", language.Path()}, ""},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.args, c.strInput, "/dev/full");
        EXPECT_EQ(run.nStatus, 1) << Describe(c.args) << "\n" << run.strErr;
        EXPECT_EQ(run.strErr, "quorvex-cli: cannot write the output: No space left on device\n")
            << Describe(c.args);
    }
}

// Input that cannot be read (a folder given as standard input) is an error, not an empty input.
TEST(CliBatch, UnreadableInputIsReported) {
    const CliRun run = RunCli({"estimate", "--batch"}, "", nullptr, "/");
    EXPECT_EQ(run.nStatus, 1);
    EXPECT_EQ(run.strErr, "quorvex-cli: cannot read the input: Is a directory\n");
    EXPECT_EQ(run.strOut, "");
}

// A copy of quorvex-cli (a hard link where the file system allows one) in a folder of its own,
// reached from a scratch folder through each of `steps` in turn, with the planner's page and the
// guide beside it as the Windows packages put them; removed, contents and all, with the object.
// File descriptors reach every folder, so the folder may lie deeper than any path can name.
class CInstalledCopy {
public:
    explicit CInstalledCopy(const std::vector<std::string>& steps) : m_steps(steps) {
        m_folders.push_back(::open(m_scratch.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        for (const std::string& step : steps) {
            EXPECT_EQ(::mkdirat(m_folders.back(), step.c_str(), 0700), 0) << step;
            m_folders.push_back(
                ::openat(m_folders.back(), step.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        }
        const int folder = m_folders.back();
        if (::linkat(AT_FDCWD, QuorvexCliPath().c_str(), folder, "quorvex-cli", 0) != 0) {
            std::ifstream program(QuorvexCliPath(), std::ios::binary);
            std::ostringstream bytes;
            bytes << program.rdbuf();
            WriteFile("quorvex-cli", bytes.str(), 0700);
        }
        EXPECT_EQ(::mkdirat(folder, "site", 0700), 0);
        WriteFile("site/index.html", "<!doctype html><title>page</title>\n", 0600);
        WriteFile("site-plans.md", "# Site plans\n", 0600);
    }
    ~CInstalledCopy() {
        const int folder = m_folders.back();
        for (const char* file : {"site/index.html", "site-plans.md", "quorvex-cli"})
            ::unlinkat(folder, file, 0);
        ::unlinkat(folder, "site", AT_REMOVEDIR);
        for (std::size_t i = m_steps.size(); i > 0; --i) {
            ::close(m_folders[i]);
            ::unlinkat(m_folders[i - 1], m_steps[i - 1].c_str(), AT_REMOVEDIR);
        }
        ::close(m_folders[0]);
    }
    CInstalledCopy(const CInstalledCopy&) = delete;
    CInstalledCopy& operator=(const CInstalledCopy&) = delete;

    /// The copy's folder as a path, when it is short enough to be one.
    std::string Folder() const {
        std::string path = m_scratch.Path();
        for (const std::string& step : m_steps) path += step + "/";
        return path;
    }
    /// Runs the copy in its own folder, reached step by step.
    CliRun Run(const std::vector<std::string>& args) const {
        std::vector<std::string> steps = {m_scratch.Path()};
        steps.insert(steps.end(), m_steps.begin(), m_steps.end());
        return RunProgramIn("./quorvex-cli", steps, args);
    }

private:
    void WriteFile(const char* pszName, const std::string& bytes, int nMode) const {
        const int fd = ::openat(m_folders.back(), pszName, O_WRONLY | O_CREAT | O_TRUNC, nMode);
        ASSERT_GE(fd, 0) << pszName;
        EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(fd);
    }

    const CTempDir m_scratch;
    const std::vector<std::string> m_steps;
    std::vector<int> m_folders;  // the scratch folder, then each step's
};

// The help with its wrapped lines joined again.
std::string Joined(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// The files installed with the program are found from the program's own path. Where it cannot
// find that path (here its folder lies deeper than PATH_MAX, as it cannot either when /proc is not
// mounted), it says so: the working folder, whatever it holds (here a page and a guide), never
// stands in. A folder whose name holds terminal controls shows them as every message does.
TEST(CliInstalledFiles, FoundFromTheProgramsOwnPathOnly) {
    const CInstalledCopy deep(std::vector<std::string>(24, std::string(200, 'd')));
    ASSERT_GT(deep.Folder().size(), 4096u);
    const CInstalledCopy evil({"evil\x1b[2J"});
    const std::string evilShown =
        evil.Folder().substr(0, evil.Folder().rfind("evil")) + "evil<U+001B>[2J/";
    const std::string cannotFind =
        "quorvex-cli: site: the program's own folder cannot be found, and the page is installed "
        "there\n";
    struct Case {
        const CInstalledCopy& copy;
        std::vector<std::string> args;
        int nStatus;
        std::string strOut;  // standard output, whole or (help) in part
        std::string strErr;  // a line of standard error
    };
    const Case cases[] = {
        {deep, {"site", "--path"}, 1, "", cannotFind},
        {deep, {"site"}, 1, "", cannotFind},
        {deep,
         {"plan", "--help"},
         0,
         " the guide site-plans.md, installed with the program's documentation, describes every "
         "key.",
         ""},
        {evil, {"site", "--path"}, 0, evilShown + "site/index.html\n", ""},
        {evil, {"plan", "--help"}, 0, " the guide " + evilShown + "site-plans.md describes", ""},
    };
    for (const Case& c : cases) {
        const CliRun run = c.copy.Run(c.args);
        const std::string where = Describe(c.args) + " in " + c.copy.Folder().substr(0, 80);
        EXPECT_EQ(run.nStatus, c.nStatus) << where << "\n" << run.strErr;
        if (c.args.back() == "--help") {
            EXPECT_NE(Joined(run.strOut).find(c.strOut), std::string::npos) << where << run.strOut;
        } else {
            EXPECT_EQ(run.strOut, c.strOut) << where;
        }
        if (!c.strErr.empty()) {
            EXPECT_NE(run.strErr.find(c.strErr), std::string::npos) << where << "\n" << run.strErr;
        }
        for (const char ch : run.strOut)
            EXPECT_TRUE(ch == '\n' || static_cast<unsigned char>(ch) >= 0x20) << where;
    }
}

// An empty pipe left non-blocking fails the read with EAGAIN once its lines are read: those lines
// are answered, then the error, with status 1; only the unfinished line is dropped.
TEST(CliBatch, ReadErrorKeepsTheLinesBefore) {
    constexpr int kLines = 1000;
    std::string input;
    for (int i = 0; i < kLines; ++i) input += "0,0,0,0,0,0,0,0,1,0,0\n";
    input += "0,0,0,0,0,0,0,0,";
    CCliCoprocess cli({"estimate", "--batch"}, input, true);
    ASSERT_TRUE(cli.Started());
    const CliRun run = cli.Finish();
    EXPECT_EQ(run.nStatus, 1);
    EXPECT_EQ(std::count(run.strOut.begin(), run.strOut.end(), '\n'), kLines);
    std::string expected;
    for (int i = 0; i < kLines; ++i) expected += "950400 KB\n";
    EXPECT_TRUE(run.strOut == expected) << run.strOut.substr(0, 100);
    EXPECT_EQ(run.strErr, "quorvex-cli: cannot read the input: Resource temporarily unavailable\n");
}

#endif

}  // namespace
