// `quorvex-cli plan` end to end: the built executable with a plan file or standard input, its
// three output forms, its refusals and a failed write.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "CliProcess.h"
#include "PlanDocument.h"
#include "PlanFixtures.h"
#include "TempDir.h"

namespace {

/// The example plan in a folder of its own, removed at the end of the test.
class PlanCli : public ::testing::Test {
protected:
    // The name is joined to the folder's path without a separator, so Path() has to end in one.
    // Nothing is created here: the path may name a file that is written later, or one that has to
    // be missing.
    std::string TempPath(const std::string& name) const { return m_dir.Path() + name; }
    const CTempDir m_dir;
    // Members are initialised in the order of their declaration, so m_dir has to stay above: the
    // folder must exist before the example is written into it.
    const std::string m_plan = m_dir.Write("example.json", ExamplePlanJson());
};

// The printed text is compared byte for byte with the text that the fixture saves as m_plan. The
// tests that run m_plan therefore also show that what --example prints is accepted.
TEST_F(PlanCli, ExampleIsAPlanThatPlanAccepts) {
    const CliRun example = RunCliProcess({"plan", "--example"});
    EXPECT_EQ(example.nStatus, 0) << example.strErr;
    EXPECT_EQ(example.strOut, ExamplePlanJson());
    EXPECT_EQ(example.strErr, "");
}

// Users compare the plan with the calculator; the help says why the two differ.
TEST_F(PlanCli, HelpSaysTheFiguresAreNotTheEstimates) {
    const CliRun help = RunCliProcess({"plan", "--help"});
    EXPECT_EQ(help.nStatus, 0);
    EXPECT_NE(help.strOut.find("not the estimate's figures"), std::string::npos) << help.strOut;
    // and the largest plan it takes, read with the help's line breaks as spaces
    std::string words = help.strOut;
    // A phrase may be broken at any blank and the next line indented, so a line break becomes a
    // blank first and the run of blanks it may leave is then joined into one.
    std::replace(words.begin(), words.end(), '\n', ' ');
    // std::unique only moves the kept characters forward and returns their new end; erase cuts the
    // rest. The predicate holds for two blanks alone, so doubled letters stay.
    words.erase(std::unique(words.begin(), words.end(),
                            [](char a, char b) { return a == ' ' && b == ' '; }),
                words.end());
    // The number comes from the reader's own limit, so a change of kMaxPlanGroups that leaves the
    // help behind fails here.
    EXPECT_NE(words.find("at most " + std::to_string(kMaxPlanGroups) + " camera groups"),
              std::string::npos)
        << help.strOut;
    // and names the keys of the storage, lists included
    for (const char* pszKey : {"disk_tb", "raid", "disks_per_array", "hot_spares", "global_spares",
                               "fill_percent", "arrays"})
        EXPECT_NE(help.strOut.find(pszKey), std::string::npos) << pszKey;
}

// The same plan goes in once by its path and once through standard input, and the second run also
// changes the units, so both sources and both unit systems are checked against text written out in
// full.
TEST_F(PlanCli, TableFromAFileAndFromStandardInput) {
    // Entrance: 16 x 3993 = 63,888 kbit/s, which is 689.99 GB a day and 20.70 TB in 30 days. The
    // total leaves kbit/s and days as dashes, since neither adds up over groups. One array gives 6
    // x 8 TB x 90 % = 43.20 TB, of which 24.11 TB are used.
    const std::string table =
        "Group     Cameras  kbit/s  Mbit/s  GB/day  Days     TB\n"
        "Entrance       16    3993   63.89  689.99    30  20.70\n"
        "Indoor         40    1878   75.12  243.39    14   3.41\n"
        "Total          56       –  139.01  933.38     –  24.11\n"
        "\n"
        "RAID level:        RAID 6\n"
        "Disks per array:   8, 6 holding data\n"
        "Disk size:         8 TB\n"
        "Hot spares:        0 per array\n"
        "Global spares:     0\n"
        "Fill:              90 %\n"
        "Usable per array:  43.20 TB\n"
        "Needed:            24.11 TB\n"
        "Arrays needed:     1\n"
        "Disks needed:      8\n"
        "Raw space:         64.00 TB\n"
        "Capacity:          43.20 TB\n"
        "Used:              55.80 %\n"
        "Remaining:         19.09 TB\n";
    const CliRun fromFile = RunCliProcess({"plan", m_plan});
    EXPECT_EQ(fromFile.nStatus, 0) << fromFile.strErr;
    EXPECT_EQ(fromFile.strOut, table);

    // "-" makes the command read standard input; the second argument of RunCliProcess is the path
    // of the file that is fed to it, not the text itself.
    const CliRun binary = RunCliProcess({"plan", "-", "--binary"}, m_plan);
    EXPECT_EQ(binary.nStatus, 0) << binary.strErr;
    // Only sizes change, divided by 2^30 or 2^40: 689.99 GB are 642.60 GiB and the 8 TB disk is
    // 7.28 TiB. Bit rates stay decimal, and the 55.80 % used is a ratio, so it is the same in both
    // units.
    EXPECT_EQ(binary.strOut,
              "Group     Cameras  kbit/s  Mbit/s  GiB/day  Days    TiB\n"
              "Entrance       16    3993   63.89   642.60    30  18.83\n"
              "Indoor         40    1878   75.12   226.67    14   3.10\n"
              "Total          56       –  139.01   869.28     –  21.93\n"
              "\n"
              "RAID level:        RAID 6\n"
              "Disks per array:   8, 6 holding data\n"
              "Disk size:         7.28 TiB\n"
              "Hot spares:        0 per array\n"
              "Global spares:     0\n"
              "Fill:              90 %\n"
              "Usable per array:  39.29 TiB\n"
              "Needed:            21.93 TiB\n"
              "Arrays needed:     1\n"
              "Disks needed:      8\n"
              "Raw space:         58.21 TiB\n"
              "Capacity:          39.29 TiB\n"
              "Used:              55.80 %\n"
              "Remaining:         17.36 TiB\n");
}

TEST_F(PlanCli, JsonAndCsvCarryExactIntegers) {
    const CliRun json = RunCliProcess({"plan", "--json", m_plan});
    // A failed run stops the test here, because parsing output that is not JSON would throw and
    // hide the message from standard error.
    ASSERT_EQ(json.nStatus, 0) << json.strErr;
    const nlohmann::json figures = nlohmann::json::parse(json.strOut);
    EXPECT_EQ(figures["cameras"][0]["name"], "Entrance");
    // 63,888 kbit/s x 1000 / 8 x 86,400 seconds. The table rounds this to 689.99 GB; JSON has to
    // keep each byte.
    EXPECT_EQ(figures["cameras"][0]["bytes_per_day"], 689990400000u);
    EXPECT_EQ(figures["cameras"][1]["kbps"], 1878);
    EXPECT_EQ(figures["cameras"][1]["bytes"], 3407443200000u);
    EXPECT_EQ(figures["total"]["bandwidth_kbps"], 139008);
    // The sum of the exact group figures, 20,699,712,000,000 + 3,407,443,200,000, not of the
    // rounded terabytes.
    EXPECT_EQ(figures["total"]["bytes"], 24107155200000u);
    EXPECT_EQ(figures["storage"]["usable_bytes_per_array"], 43200000000000u);
    EXPECT_EQ(figures["storage"]["disks"], 8);
    EXPECT_EQ(figures["storage"]["raid"], "raid6");
    // Raw space counts all 8 disks at their full size, while the usable bytes above count the 6
    // data disks at 90 %.
    EXPECT_EQ(figures["storage"]["raw_bytes"], 64000000000000u);
    EXPECT_EQ(figures["storage"]["needed_bytes"], 24107155200000u);
    EXPECT_EQ(figures["storage"]["arrays_needed"], 1);
    // The example gives no installed arrays, so there is nothing that could fit or fall short.
    // Null keeps that apart from 0 days and from false, which are answers.
    EXPECT_TRUE(figures["storage"]["days"].is_null());
    EXPECT_TRUE(figures["storage"]["fits"].is_null());
    // One disk size, one level and one width make a single candidate. The size is asserted first
    // because indexing a const json array past its end is undefined.
    ASSERT_EQ(figures["layouts"].size(), 1u);
    EXPECT_EQ(figures["layouts"][0]["disks"], 8);

    const CliRun csv = RunCliProcess({"plan", "--csv", "-"}, m_plan);
    EXPECT_EQ(csv.nStatus, 0) << csv.strErr;
    // Two tables with an empty line between them, each line ended by CR LF. Fields that do not
    // apply are empty rather than 0: three in the total row, and the days and the fit at the end
    // of the storage row.
    EXPECT_EQ(csv.strOut,
              "name,count,kbps,stream_kbps,bandwidth_kbps,bytes_per_day,retention_days,bytes\r\n"
              "Entrance,16,3993,3993,63888,689990400000,30,20699712000000\r\n"
              "Indoor,40,1878,1878,75120,243388800000,14,3407443200000\r\n"
              "Total,56,,,139008,933379200000,,24107155200000\r\n"
              "\r\n"
              "raid,disk_bytes,disks_per_array,data_disks,hot_spares,global_spares,fill_percent,"
              "usable_bytes_per_array,arrays,disks,raw_bytes,capacity_bytes,needed_bytes,"
              "arrays_needed,days,fits\r\n"
              "raid6,8000000000000,8,6,0,0,90,43200000000000,1,8,64000000000000,43200000000000,"
              "24107155200000,1,,\r\n");

    // Past 2^64 the digits are still exact, where a double would have rounded them.
    const std::string big =
        m_dir.Write("big.json", R"({"cameras": [{"bitrate_kbps": 100000, "audio_kbps": 1024,
                       "count": 100000, "retention_days": 3650}]})");
    // (100,000 + 1,024) kbit/s x 100,000 cameras x 10,800,000 bytes a day per kbit/s x 3,650 days
    // = 398,236,608,000,000,000,000 bytes, about 21 times 2^64.
    const CliRun exact = RunCliProcess({"plan", "--json", big});
    EXPECT_EQ(exact.nStatus, 0) << exact.strErr;
    // The digits are searched for as text, because the JSON library would read an integer this
    // large as a double. The closing brace in the search makes sure that no digit follows.
    EXPECT_NE(exact.strOut.find("\"bytes\": 398236608000000000000}"), std::string::npos)
        << exact.strOut;
}

// A vault kept a year and a lobby without a retention on one array of 86.40 TB: the vault's
// 157.68 TB are needed and fall 71.28 TB short (182.50 % used, two arrays needed), so nothing
// remains for the lobby, whose days and bytes JSON and CSV leave empty. Status 0: the figures
// were written.
TEST_F(PlanCli, GroupsKeptForTheirOwnDaysComeFirstInEveryForm) {
    // The storage leaves out the fill and both kinds of spares, so the expected texts also pin
    // their defaults of 90 %, 0 and 0. Usable space is 6 x 16 TB x 90 % = 86.40 TB.
    const std::string plan = m_dir.Write("mixed.json", R"({"cameras": [
        {"name": "Vault", "bitrate_kbps": 4000, "count": 10, "retention_days": 365},
        {"name": "Lobby", "bitrate_kbps": 4000, "count": 10}],
        "storage": {"disk_tb": 16, "raid": "raid6", "disks_per_array": 8, "arrays": 1}})");
    // These two lines name no size, so the decimal and the binary table share them. As a
    // std::string it also lets the literals around it be joined with +.
    const std::string layout =
        "RAID level:        RAID 6\n"
        "Disks per array:   8, 6 holding data\n";
    // The last two fields are 0 and 0, no days and no fit, where a plan without installed arrays
    // leaves them empty. 157.68 / 86.40 is 1.825, so two arrays are needed.
    const std::string storageCsv =
        "raid,disk_bytes,disks_per_array,data_disks,hot_spares,global_spares,fill_percent,"
        "usable_bytes_per_array,arrays,disks,raw_bytes,capacity_bytes,needed_bytes,"
        "arrays_needed,days,fits\r\n"
        "raid6,16000000000000,8,6,0,0,90,86400000000000,1,8,128000000000000,86400000000000,"
        "157680000000000,2,0,0\r\n";
    // One entry for each output form, with its whole expected text; an empty option stands for the
    // plain table. The table adds its rows and shows 157.68 TB in total, while JSON and CSV leave
    // the total's bytes empty because one group has none.
    const struct {
        const char* pszOption;
        std::string strOut;
    } forms[] = {
        {"",
         "Group  Cameras  kbit/s  Mbit/s  GB/day  Days      TB\n"
         "Vault       10    4000   40.00  432.00   365  157.68\n"
         "Lobby       10    4000   40.00  432.00     0    0.00\n"
         "Total       20       –   80.00  864.00     –  157.68\n"
         "\n" +
             layout +
             "Disk size:         16 TB\n"
             "Hot spares:        0 per array\n"
             "Global spares:     0\n"
             "Fill:              90 %\n"
             "Usable per array:  86.40 TB\n"
             "Arrays:            1\n"
             "Disks:             8\n"
             "Raw space:         128.00 TB\n"
             "Capacity:          86.40 TB\n"
             "Needed:            157.68 TB\n"
             "Arrays needed:     2 (1 more)\n"
             "Used:              182.50 %\n"
             "Short by:          71.28 TB\n"
             "Days that fit:     0 (nothing remains)\n"
             "Fits:              no\n"},
        // 432 GB are 402.33 GiB; 157.68 TB 143.41 TiB, 71.28 TB 64.83 TiB
        {"--binary",
         "Group  Cameras  kbit/s  Mbit/s  GiB/day  Days     TiB\n"
         "Vault       10    4000   40.00   402.33   365  143.41\n"
         "Lobby       10    4000   40.00   402.33     0    0.00\n"
         "Total       20       –   80.00   804.66     –  143.41\n"
         "\n" +
             layout +
             "Disk size:         14.55 TiB\n"
             "Hot spares:        0 per array\n"
             "Global spares:     0\n"
             "Fill:              90 %\n"
             "Usable per array:  78.58 TiB\n"
             "Arrays:            1\n"
             "Disks:             8\n"
             "Raw space:         116.42 TiB\n"
             "Capacity:          78.58 TiB\n"
             "Needed:            143.41 TiB\n"
             "Arrays needed:     2 (1 more)\n"
             "Used:              182.50 %\n"
             "Short by:          64.83 TiB\n"
             "Days that fit:     0 (nothing remains)\n"
             "Fits:              no\n"},
        {"--json",
         "{\n"
         "  \"cameras\": [\n"
         "    {\"name\": \"Vault\", \"count\": 10, \"kbps\": 4000, \"stream_kbps\": 4000, "
         "\"bytes_per_day\": 432000000000, \"retention_days\": 365, \"bytes\": 157680000000000},\n"
         "    {\"name\": \"Lobby\", \"count\": 10, \"kbps\": 4000, \"stream_kbps\": 4000, "
         "\"bytes_per_day\": 432000000000, \"retention_days\": null, \"bytes\": null}\n"
         "  ],\n"
         "  \"total\": {\"count\": 20, \"bandwidth_kbps\": 80000, \"bytes_per_day\": "
         "864000000000, \"bytes\": null},\n"
         "  \"storage\": {\"raid\": \"raid6\", \"disk_bytes\": 16000000000000, "
         "\"disks_per_array\": 8, \"data_disks\": 6, \"hot_spares\": 0, \"global_spares\": 0, "
         "\"fill_percent\": 90, \"usable_bytes_per_array\": 86400000000000, \"arrays\": 1, "
         "\"disks\": 8, \"raw_bytes\": 128000000000000, \"capacity_bytes\": 86400000000000, "
         "\"needed_bytes\": 157680000000000, \"arrays_needed\": 2, \"days\": 0, \"fits\": "
         "false},\n"
         "  \"layouts\": [\n"
         "    {\"raid\": \"raid6\", \"disk_bytes\": 16000000000000, \"disks_per_array\": 8, "
         "\"arrays\": 1, \"disks\": 8, \"raw_bytes\": 128000000000000, \"capacity_bytes\": "
         "86400000000000}\n"
         "  ]\n"
         "}\n"},
        {"--csv",
         "name,count,kbps,stream_kbps,bandwidth_kbps,bytes_per_day,retention_days,bytes\r\n"
         "Vault,10,4000,4000,40000,432000000000,365,157680000000000\r\n"
         "Lobby,10,4000,4000,40000,432000000000,,\r\n"
         "Total,20,,,80000,864000000000,,\r\n"
         "\r\n" +
             storageCsv},
    };
    for (const auto& form : forms) {
        std::vector<std::string> args = {"plan", plan};
        // The plain form has no option; without this check an empty string would be passed to the
        // command as an argument of its own.
        if (*form.pszOption) args.push_back(form.pszOption);
        const CliRun run = RunCliProcess(args);
        EXPECT_EQ(run.nStatus, 0) << run.strErr;
        EXPECT_EQ(run.strOut, form.strOut) << form.pszOption;
        // The shortfall is told by the figures alone, with no warning on standard error.
        EXPECT_EQ(run.strErr, "");
    }
}

// An output of many pieces is written as the library writes it, in every form, from a file and
// from standard input; and a plan of exactly 64 MiB is read whole both ways.
TEST_F(PlanCli, LargePlansInEveryForm) {
    std::string text = ManyGroupsPlan(3000, {}, ",\n");
    // The expected texts come from the library in this process, so this test checks how the
    // executable reads and writes large data. Whether the figures are right is left to the tests
    // with texts written out by hand.
    const PlanReadResult read = ReadPlanJson(text);
    ASSERT_TRUE(read.plan) << read.strError;
    const PlanFigures figures = ComputePlan(*read.plan);
    struct Form {
        std::vector<std::string> options;
        std::string strOut;
    };
    const Form forms[] = {
        {{}, WritePlanText(*read.plan, figures, false)},
        {{"--binary"}, WritePlanText(*read.plan, figures, true)},
        {{"--json"}, WritePlanFiguresJson(*read.plan, figures)},
        {{"--csv"}, WritePlanFiguresCsv(*read.plan, figures)},
    };
    // Runs one form twice, with the plan as a path and as standard input, and expects the same
    // bytes from both.
    auto expectOutput = [this](const std::string& plan, const Form& form) {
        for (const bool bStandardInput : {false, true}) {
            // The plan comes second and the options follow it, so args[1] in the failure message
            // tells which source was used, and args.back() tells the form, or repeats the source
            // when there is no option.
            std::vector<std::string> args = {"plan", bStandardInput ? "-" : plan};
            args.insert(args.end(), form.options.begin(), form.options.end());
            const CliRun run = RunCliProcess(args, bStandardInput ? plan : kNoInput);
            EXPECT_EQ(run.nStatus, 0) << run.strErr;
            // Compared inside EXPECT_TRUE, so a mismatch reports the source and the form without
            // printing two very long texts.
            EXPECT_TRUE(run.strOut == form.strOut) << args[1] << " " << args.back();
        }
    };
    const std::string plan = m_dir.Write("large.json", text);
    for (const Form& form : forms) {
        // An output that fits in one or two pieces would not test the writing in pieces, so a
        // larger kPlanPieceBytes fails here until the plan is made larger as well.
        ASSERT_GT(form.strOut.size(), 2 * kPlanPieceBytes);
        expectOutput(plan, form);
    }
    // Pads the text to exactly 67,108,864 bytes, the largest size accepted; the refusals below use
    // one byte more. The plan itself has to be shorter than that, or resize would cut it.
    text.resize(std::size_t{64} << 20, ' ');  // blanks may follow the plan
    // The blanks change nothing in the figures, so the output expected is still that of the
    // unpadded plan.
    expectOutput(m_dir.Write("limit.json", text), forms[0]);
}

// Status and standard output are not fields, because each case expects the same: status 2 and
// nothing written.
struct RefusalCase {
    std::vector<std::string> args;
    std::string strInput;  // standard input, and the contents of "PLAN" in args
    std::string strErr;
};

// Each case puts its input in one file, which is both the plan named by "PLAN" and the standard
// input, then compares the whole message, so a change of wording has to be made here too.
TEST_F(PlanCli, RefusalsAreStatusTwoWithAMessage) {
    // Only the path is made here; the loop writes the file anew for each case.
    const std::string plan = TempPath("bad.json");
    // Larger than 64 MiB without writing it: the size alone refuses it.
    const std::string large = m_dir.Write("large.json", "");
    // The path is built from char8_t so that it is read as UTF-8 on each platform; from plain
    // char, Windows would take its own code page and might miss the file.
    std::filesystem::resize_file(std::filesystem::path(std::u8string(large.begin(), large.end())),
                                 (64 << 20) + 1);
    const std::string ok = R"({"bitrate_kbps": 1, "retention_days": 1})";
    // Three valid groups come first, so the place named must be cameras[3], counted from 0. No
    // standard is given, and the message shows that PAL with its limit of 25 is then assumed.
    const std::string gate = R"({"cameras": [)" + ok + "," + ok + "," + ok + R"(, {"name": "Gate",
        "resolution": "1080P", "quality": "Good", "fps": 31, "retention_days": 30}]})";
    // The NUL case needs the explicit length 5, since a C string would end at its first byte; the
    // plan before it has 51 characters, hence column 52. In the case with a control sequence in
    // the file name, the message must show code points, so that the name cannot act on the
    // terminal. "PLAN" is replaced by the real path in the loop.
    std::vector<RefusalCase> cases = {
        {{"plan", "PLAN"},
         R"({"cameras": [{"count": 0, "name": "Lobby"}]})",
         "quorvex-cli: cameras[0] \"Lobby\": resolution is missing (give resolution, quality and "
         "fps, or bitrate_kbps)\n"},
        {{"plan", "-"}, gate, "quorvex-cli: cameras[3] \"Gate\": fps 31 is above 25 for PAL\n"},
        // An input that ends too soon is placed at its end, the blanks before it included.
        {{"plan", "-", "--json"},
         "{\"cameras\": [\n{\"bitrate_kbps\": 1, \"retention_days\": 1}\n",
         "quorvex-cli: malformed JSON at line 3, column 1: syntax error while parsing array - "
         "unexpected end of input; expected ']'\n"},
        {{"plan", "--csv", "PLAN"},
         R"({"cameras": [{"bitrate_kbps": 1, "retension_days": 3}]})",
         "quorvex-cli: cameras[0]: unknown key \"retension_days\"; did you mean retention_days?\n"},
        {{"plan", TempPath("missing.json")},
         "",
         "quorvex-cli: cannot open \"" + TempPath("missing.json") +
             "\": No such file or directory\n"},
        {{"plan", "-"},
         std::string(R"({"cameras":[{"bitrate_kbps":1,"retention_days":1}]})") +
             std::string("\0junk", 5),
         "quorvex-cli: malformed JSON at line 1, column 52: a NUL byte, which JSON text never "
         "holds\n"},
        {{"plan", TempPath("\x1b]0;title\x07.json")},
         "",
         "quorvex-cli: cannot open \"" + TempPath("<U+001B>]0;title<U+0007>.json") +
             "\": No such file or directory\n"},
        {{"plan", m_dir.Path()},
         "",
         "quorvex-cli: \"" + m_dir.Path() + "\" is not a regular file\n"},
        {{"plan", large}, "", "quorvex-cli: \"" + large + "\" is larger than 64 MiB\n"},
        {{"plan"},
         "",
         "quorvex-cli: plan needs a plan file (- for standard input); --example prints one to "
         "start from\n"},
    };
#ifndef _WIN32
    // A FIFO would keep the open waiting for a writer.
    const std::string fifo = TempPath("fifo");
    // If the FIFO could not be made, the case below would meet the message for a missing file
    // instead, so the test stops here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    cases.push_back({{"plan", fifo}, "", "quorvex-cli: \"" + fifo + "\" is not a regular file\n"});
#endif
    for (const RefusalCase& c : cases) {
        // The cases are const, so the placeholder is replaced in a copy.
        std::vector<std::string> args = c.args;
        for (std::string& a : args)
            if (a == "PLAN") a = plan;
        // Has to come before the run, which would otherwise read the input of the case before.
        m_dir.Write("bad.json", c.strInput);
        // Standard input is connected in each case, also where a path is given, so the arguments
        // alone decide which source is read.
        const CliRun run = RunCliProcess(args, plan);
        EXPECT_EQ(run.nStatus, 2) << c.strInput;
        EXPECT_EQ(run.strErr, c.strErr) << c.strInput;
        // A refusal must leave standard output empty, so that a program reading it does not take
        // part of a result for a whole one.
        EXPECT_EQ(run.strOut, "") << c.strInput;
    }
    // Standard input is held to the same limit; the text is never parsed.
    m_dir.Write("bad.json", std::string((64 << 20) + 1, ' '));
    // The file holds blanks only, which would be malformed JSON if parsed; getting the message
    // about the size shows that the limit is checked first.
    const CliRun stdinRun = RunCliProcess({"plan", "-"}, plan);
    EXPECT_EQ(stdinRun.nStatus, 2);
    EXPECT_EQ(stdinRun.strErr, "quorvex-cli: standard input is larger than 64 MiB\n");

    // Options that contradict each other are the parser's refusals.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"plan", "--json", "--csv", m_plan},
          std::vector<std::string>{"plan", "--binary", "--json", m_plan},
          std::vector<std::string>{"plan", "--example", m_plan}})
        EXPECT_EQ(RunCliProcess(args).nStatus, 2) << args[1];
}

#ifndef _WIN32
// Windows has no device that refuses every write as /dev/full does.
TEST_F(PlanCli, FailedWriteIsStatusOne) {
    // The table, the example and the CSV are each tried, since each has to notice a failed write.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"plan", m_plan}, std::vector<std::string>{"plan", "--example"},
          std::vector<std::string>{"plan", "--csv", m_plan}}) {
        // /dev/full can be opened, but a write to it fails with "No space left on device". Status
        // 1 keeps this failure of the output apart from status 2, a refused plan or command line.
        const CliRun run = RunCliProcess(args, kNoInput, "/dev/full");
        EXPECT_EQ(run.nStatus, 1) << args[1];
        EXPECT_EQ(run.strErr, "quorvex-cli: cannot write the output: No space left on device\n");
    }
}
#endif

// The guide's examples run as written: its JSON blocks are saved under the file names that
// the text gives them, and each command of its console blocks prints what the block shows.
TEST(PlanGuide, ExamplesRunAsWritten) {
    const CTempDir dir;
    // The macro has to be a string literal, because it is joined to the path at compile time. The
    // guide is read from the source tree, so the test checks the text as it stands there.
    std::istringstream guide(ReadWholeFile(QUORVEX_SOURCE_DIR "/docs/site-plans.md"));
    ASSERT_FALSE(guide.str().empty());
    std::map<std::string, std::string> files;  // name in the text -> saved path
    std::vector<std::vector<std::string>> consoles;
    std::string line, fileName;
    while (std::getline(guide, line)) {
        // Looks for the last file name in backquotes on the line; a later line with another name
        // replaces it, so a JSON block gets the name mentioned last before it.
        const std::size_t nEnd = line.rfind(".json`");
        if (nEnd != std::string::npos) {
            const std::size_t nStart = line.rfind('`', nEnd);
            // nEnd is at the dot and ".json" has 5 characters, so nEnd + 5 is the closing
            // backquote. For a line that is just `site.json`, nStart is 0 and nEnd 5, which gives
            // 9 characters from position 1.
            fileName = line.substr(nStart + 1, nEnd + 5 - nStart - 1);
        }
        if (line == "```json") {
            std::string text;
            while (std::getline(guide, line) && line != "```") text += line + "\n";
            // A block without a name before it could not be used by a command, so it fails here
            // instead of being saved under an empty name.
            ASSERT_FALSE(fileName.empty()) << text;
            files[fileName] = dir.Write(fileName, text);
            // Cleared so that the next block needs a name of its own and cannot overwrite this
            // file by accident.
            fileName.clear();
        } else if (line == "```console") {
            // Blocks are only collected here and run after the whole guide is read, so a command
            // may use a file whose block comes later.
            consoles.emplace_back();
            while (std::getline(guide, line) && line != "```") consoles.back().push_back(line);
        }
    }
    // Checked first because files[...] would insert an empty path for a missing name. The
    // comparison after it keeps the guide's plan and the one printed by --example the same.
    ASSERT_TRUE(files.count("site.json"));
    EXPECT_EQ(ReadWholeFile(files["site.json"]), ExamplePlanJson());

    int nCommands = 0;
    for (const std::vector<std::string>& console : consoles) {
        // The header does not advance i: the inner loop moves it past the command and its output,
        // to the next command or the end of the block.
        for (std::size_t i = 0; i < console.size();) {
            const std::string command = console[i];
            // rfind with position 0 tests for a prefix. A block therefore has to begin with a
            // command, and each command has to call quorvex-cli.
            ASSERT_EQ(command.rfind("$ quorvex-cli ", 0), 0u) << command;
            std::vector<std::string> args;
            // 14 is the length of "$ quorvex-cli ". The rest is split at blanks with no handling
            // of quotes, so the guide's commands cannot have an argument that contains a blank.
            std::istringstream words(command.substr(14));
            for (std::string word; words >> word;)
                args.push_back(files.count(word) ? files[word] : word);
            std::string expected;
            // Everything up to the next line that begins with "$ " is expected output, empty lines
            // included.
            for (++i; i < console.size() && console[i].rfind("$ ", 0) != 0; ++i)
                expected += console[i] + "\n";
            const CliRun run = RunCliProcess(args);
            // A page shows the CSV's CR LF line ends as plain line ends.
            std::string shown = run.strOut + run.strErr;
            // Standard output comes first and standard error after it, so an example that shows a
            // refusal is compared in the same way as one that shows a table.
            std::erase(shown, '\r');
            EXPECT_EQ(shown, expected) << command;
            ++nCommands;
        }
    }
    // Without a minimum, a change in how the guide marks its blocks could leave no command to run
    // and the test would still pass.
    EXPECT_GE(nCommands, 7);
}

}  // namespace
