// The planner's arithmetic on hand-worked plans. Plans are written as JSON because that is how
// users write them; the expected figures were worked out by hand from the rules.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PlanDocument.h"
#include "SelectionNames.h"
#include "SitePlan.h"
#include "StorageEstimate.h"

namespace {

std::string Digits(const std::optional<PlanUInt128>& value) {
    return value ? FormatPlanInteger(*value) : "null";
}

std::string FitsText(const std::optional<bool>& fits) {
    return fits ? (*fits ? "true" : "false") : "null";
}

PlanFigures Compute(const std::string& json) {
    const PlanReadResult read = ReadPlanJson(json);
    EXPECT_TRUE(read.plan) << read.strError << "\n" << json;
    return read.plan ? ComputePlan(*read.plan) : PlanFigures{};
}

// One group of 1,000 kbit/s kept 1,000 days: 10,800,000,000 bytes a day, 10.8 TB in all.
std::string TenTerabytePlan(const std::string& storage) {
    return R"({"cameras": [{"bitrate_kbps": 1000, "retention_days": 1000}], "storage": )" +
           storage + "}";
}

struct StorageCase {
    const char* pszStorage;
    const char* pszUsable;
    const char* pszArrays;
    const char* pszDisks;
    const char* pszCapacity;
    const char* pszDays;
    const char* pszFits;
};

TEST(SitePlan, RaidLevelsSparesAndFillWithoutArrays) {
    const StorageCase cases[] = {
        // one disk per "array", all of it used
        {R"({"disk_tb": 1, "fill_percent": 100})", "1000000000000", "11", "11", "11000000000000",
         "null", "null"},
        // 4 x 2.5 TB x 90 % = 9 TB per array: 2 arrays
        {R"({"disk_tb": 2.5, "raid": "raid0", "disks_per_array": 4})", "9000000000000", "2", "8",
         "18000000000000", "null", "null"},
        // mirrors hold one disk's data; a spare per array counts as a disk
        {R"({"disk_tb": 4, "raid": "raid1", "disks_per_array": 3, "hot_spares": 1,
             "fill_percent": 100})",
         "4000000000000", "3", "12", "12000000000000", "null", "null"},
        // 4 data disks x 3 TB x 90 % is exactly 10.8 TB: one array, not two
        {R"({"disk_tb": 3, "raid": "raid5", "disks_per_array": 5})", "10800000000000", "1", "5",
         "10800000000000", "null", "null"},
        // default of raid6 is 4 disks, 2 of them data; 8.123 TB is exact
        {R"({"disk_tb": 8.123, "raid": "raid6", "fill_percent": 50})", "8123000000000", "2", "8",
         "16246000000000", "null", "null"},
        // 3 data disks x 0.001 TB x 77 % = 2.31 GB; 10.8 TB needs 4,675.3 of them
        {R"({"disk_tb": 0.001, "raid": "raid10", "disks_per_array": 6, "hot_spares": 2,
             "fill_percent": 77})",
         "2310000000", "4676", "37408", "10801560000000", "null", "null"},
    };
    for (const StorageCase& c : cases) {
        SCOPED_TRACE(c.pszStorage);
        const PlanFigures f = Compute(TenTerabytePlan(c.pszStorage));
        ASSERT_TRUE(f.storage);
        EXPECT_EQ(Digits(f.bytes), "10800000000000");
        EXPECT_EQ(FormatPlanInteger(f.storage->usableBytesPerArray), c.pszUsable);
        EXPECT_EQ(FormatPlanInteger(f.storage->arrays), c.pszArrays);
        EXPECT_EQ(FormatPlanInteger(f.storage->disks), c.pszDisks);
        EXPECT_EQ(FormatPlanInteger(f.storage->capacityBytes), c.pszCapacity);
        EXPECT_EQ(Digits(f.storage->days), c.pszDays);
        EXPECT_EQ(FitsText(f.storage->fits), c.pszFits);
    }
}

TEST(SitePlan, ArraysInstalled) {
    // 3 x 4 TB in RAID 5 at 90 %: 7.2 TB per array, 14.4 TB in two; 10.8 GB a day.
    const char* pszStorage = R"({"disk_tb": 4, "raid": "raid5", "arrays": 2})";
    const struct {
        const char* pszRetention;
        const char* pszGroupBytes;
        const char* pszFits;
    } cases[] = {
        {R"(, "retention_days": 1000)", "10800000000000", "true"},
        {R"(, "retention_days": 1333)", "14396400000000", "true"},  // the last whole day
        {R"(, "retention_days": 1334)", "14407200000000", "false"},
        {"", "null", "null"},  // kept as long as the disks allow
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszRetention);
        const PlanFigures f = Compute(std::string(R"({"cameras": [{"bitrate_kbps": 1000)") +
                                      c.pszRetention + R"(}], "storage": )" + pszStorage + "}");
        ASSERT_TRUE(f.storage);
        EXPECT_EQ(Digits(f.groups[0].bytes), c.pszGroupBytes);
        EXPECT_EQ(Digits(f.bytes), c.pszGroupBytes);
        EXPECT_EQ(FormatPlanInteger(f.storage->usableBytesPerArray), "7200000000000");
        EXPECT_EQ(FormatPlanInteger(f.storage->arrays), "2");
        EXPECT_EQ(FormatPlanInteger(f.storage->disks), "6");
        EXPECT_EQ(FormatPlanInteger(f.storage->capacityBytes), "14400000000000");
        EXPECT_EQ(Digits(f.storage->days), "1333");
        EXPECT_EQ(FitsText(f.storage->fits), c.pszFits);
    }
}

// Installed arrays where some groups have their own retention and others not: those with one
// take their space first and are judged as a plan with retentions is; the others share what
// remains, kept equally long. A plan where every group, or none, has one keeps all alike.
// Worked by hand: 1,000 kbit/s around the clock is 10,800,000,000 bytes a day, one hour a day
// 450,000,000.
TEST(SitePlan, GroupsWithoutRetentionShareWhatTheOthersLeave) {
    // 3 x 4 TB in RAID 5 at 90 %: 7.2 TB an array, 14.4 TB in two.
    const char* pszTwoArrays = R"({"disk_tb": 4, "raid": "raid5", "arrays": 2})";
    // One 0.9 TB disk filled whole: 900,000,000,000 bytes, 2,000 hour-long days of 1,000 kbit/s.
    const char* pszOneDisk = R"({"disk_tb": 0.9, "fill_percent": 100, "arrays": 1})";
    const struct {
        const char* pszWhat;
        const char* pszCameras;
        const char* pszStorage;
        const char* pszNeeded;
        const char* pszArraysNeeded;
        const char* pszDays;
        const char* pszFits;
    } cases[] = {
        {"a vault kept a year needs 157.68 TB of 86.40: nothing remains for the lobby",
         R"({"name": "Vault", "bitrate_kbps": 4000, "count": 10, "retention_days": 365},
            {"name": "Lobby", "bitrate_kbps": 4000, "count": 10})",
         R"({"disk_tb": 16, "raid": "raid6", "disks_per_array": 8, "arrays": 1})",
         "157680000000000", "2", "0", "false"},
        {"10.8 TB kept leave 3.6 TB to 10.8 + 5.4 GB a day: 222.2 days, kept equally long",
         R"({"bitrate_kbps": 1000}, {"bitrate_kbps": 1000, "retention_days": 1000},
            {"bitrate_kbps": 500})",
         pszTwoArrays, "10800000000000", "2", "222", "true"},
        {"half the disk kept leaves exactly 1,000 days to the other",
         R"({"bitrate_kbps": 1000, "hours_per_day": 1, "retention_days": 1000},
            {"bitrate_kbps": 1000, "hours_per_day": 1})",
         pszOneDisk, "450000000000", "1", "1000", "true"},
        {"the kept group fills the disk to the byte: it fits, nothing remains",
         R"({"bitrate_kbps": 1000, "hours_per_day": 1, "retention_days": 2000},
            {"bitrate_kbps": 1000, "hours_per_day": 1})",
         pszOneDisk, "900000000000", "1", "0", "true"},
        {"450,000,000 bytes remain, less than the 900,000,000 of a day",
         R"({"bitrate_kbps": 1000, "hours_per_day": 1, "retention_days": 1999},
            {"bitrate_kbps": 1000, "hours_per_day": 1, "count": 2})",
         pszOneDisk, "899550000000", "1", "0", "true"},
        {"every group with its own retention: all alike, 14.4 TB / 21.6 GB a day",
         R"({"bitrate_kbps": 1000, "retention_days": 1000},
            {"bitrate_kbps": 1000, "retention_days": 100})",
         pszTwoArrays, "11880000000000", "2", "666", "true"},
        {"no group with its own retention: all alike, nothing needed",
         R"({"bitrate_kbps": 1000}, {"bitrate_kbps": 1000})", pszTwoArrays, "null", "null", "666",
         "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const PlanFigures f = Compute(std::string(R"({"cameras": [)") + c.pszCameras +
                                      R"(], "storage": )" + c.pszStorage + "}");
        ASSERT_TRUE(f.storage);
        EXPECT_EQ(Digits(f.storage->neededBytes), c.pszNeeded);
        EXPECT_EQ(Digits(f.storage->arraysNeeded), c.pszArraysNeeded);
        EXPECT_EQ(Digits(f.storage->days), c.pszDays);
        EXPECT_EQ(FitsText(f.storage->fits), c.pszFits);
    }
}

// The same rule against a model that counts instead of dividing: the arrays needed are the
// fewest whose space holds the kept groups, the days the most whole days that fit after them.
// Every plan of one to three groups of 1,000 or 3,000 kbit/s, each without a retention or kept
// 7, 365 or 1,000 days, on one to three installed arrays of 7.2 TB.
TEST(SitePlan, GroupsWithoutRetentionAgainstACountingModel) {
    const PlanUInt128 kUsable = 7'200'000'000'000;
    const int kKbps[] = {1000, 3000};
    const int kRetention[] = {0, 7, 365, 1000};  // 0: none
    int nPlans = 0;
    for (int nGroups = 1; nGroups <= 3; ++nGroups) {
        int nCombinations = 1;
        for (int i = 0; i < nGroups; ++i) nCombinations *= 8;
        for (int combination = 0; combination < nCombinations; ++combination) {
            std::string cameras;
            PlanUInt128 kept = 0, shared = 0, every = 0;
            bool bSomeKept = false, bSomeShared = false;
            for (int i = 0, rest = combination; i < nGroups; ++i, rest /= 8) {
                const int nKbps = kKbps[rest % 2];
                const int nDays = kRetention[rest / 2 % 4];
                const PlanUInt128 perDay = PlanUInt128(nKbps) * 125 * 86400;
                every += perDay;
                cameras +=
                    std::string(i ? ", " : "") + R"({"bitrate_kbps": )" + std::to_string(nKbps);
                if (nDays != 0) {
                    cameras += R"(, "retention_days": )" + std::to_string(nDays);
                    kept += perDay * PlanUInt128(nDays);
                    bSomeKept = true;
                } else {
                    shared += perDay;
                    bSomeShared = true;
                }
                cameras += "}";
            }
            for (int nArrays = 1; nArrays <= 3; ++nArrays) {
                const std::string plan =
                    R"({"cameras": [)" + cameras +
                    R"(], "storage": {"disk_tb": 4, "raid": "raid5", "arrays": )" +
                    std::to_string(nArrays) + "}}";
                SCOPED_TRACE(plan);
                const PlanUInt128 capacity = PlanUInt128(nArrays) * kUsable;
                const bool bMixed = bSomeKept && bSomeShared;
                const PlanUInt128 before = bMixed ? kept : 0;
                const PlanUInt128 perDay = bMixed ? shared : every;
                PlanUInt128 days = 0;
                while (before + (days + 1) * perDay <= capacity) ++days;
                PlanUInt128 arraysNeeded = 0;
                while (arraysNeeded * kUsable < kept) ++arraysNeeded;

                const PlanFigures f = Compute(plan);
                ASSERT_TRUE(f.storage);
                EXPECT_EQ(Digits(f.storage->days), FormatPlanInteger(days));
                EXPECT_EQ(Digits(f.storage->neededBytes),
                          bSomeKept ? FormatPlanInteger(kept) : "null");
                EXPECT_EQ(Digits(f.storage->arraysNeeded),
                          bSomeKept ? FormatPlanInteger(arraysNeeded) : "null");
                EXPECT_EQ(f.storage->fits, bSomeKept ? std::optional<bool>(kept <= capacity)
                                                     : std::optional<bool>());
                ++nPlans;
            }
        }
    }
    EXPECT_EQ(nPlans, (8 + 64 + 512) * 3);
}

// One layout in a line: level, disk TB, width, arrays, disks, raw TB, capacity TB.
std::string LayoutLine(const StorageFigures& s) {
    const PlanUInt128 tb = 1'000'000'000'000;
    return std::string(RaidName(s.raid)) + " " + FormatPlanInteger(s.diskBytes / tb) + "TB x" +
           std::to_string(s.nDisksPerArray) + ": " + FormatPlanInteger(s.arrays) + " arrays, " +
           FormatPlanInteger(s.disks) + " disks, raw " + FormatPlanInteger(s.rawBytes / tb) +
           ", capacity " + FormatPlanInteger(s.capacityBytes / tb);
}

std::vector<std::string> LayoutLines(const PlanFigures& f) {
    std::vector<std::string> lines;
    for (const StorageFigures& s : f.layouts) lines.push_back(LayoutLine(s));
    return lines;
}

// 10.8 TB compared on 4 and 6 TB disks, RAID 5 and 6, 4 and 6 disks per array, filled whole:
// worked by hand, every candidate needs one array but RAID 6 of 4 x 4 TB (8 TB: two arrays).
TEST(SitePlan, ComparisonPicksFewestDisksThenLeastRawThenPlanOrder) {
    using Lines = std::vector<std::string>;
    const PlanFigures f = Compute(TenTerabytePlan(
        R"({"disk_tb": [4, 6], "raid": ["raid5", "RAID6"], "disks_per_array": [4, 6],
            "fill_percent": 100})"));
    EXPECT_EQ(LayoutLines(f), (Lines{
                                  // 4 disks: the least raw wins; 24 TB twice, raid5 listed first
                                  "raid5 4TB x4: 1 arrays, 4 disks, raw 16, capacity 12",
                                  "raid5 6TB x4: 1 arrays, 4 disks, raw 24, capacity 18",
                                  "raid6 6TB x4: 1 arrays, 4 disks, raw 24, capacity 12",
                                  "raid5 4TB x6: 1 arrays, 6 disks, raw 24, capacity 20",
                                  "raid6 4TB x6: 1 arrays, 6 disks, raw 24, capacity 16",
                                  "raid5 6TB x6: 1 arrays, 6 disks, raw 36, capacity 30",
                                  "raid6 6TB x6: 1 arrays, 6 disks, raw 36, capacity 24",
                                  // fewer raw bytes than the two above, but more disks
                                  "raid6 4TB x4: 2 arrays, 8 disks, raw 32, capacity 16",
                              }));
    ASSERT_TRUE(f.storage);
    EXPECT_EQ(LayoutLine(*f.storage), LayoutLine(f.layouts[0]));
    EXPECT_EQ(f.storage->raid, RaidLevel::Raid5);
    EXPECT_EQ(f.storage->nDataDisks, 3);

    // Listed the other way round, the levels' equals swap; the winner stays.
    const PlanFigures swapped = Compute(TenTerabytePlan(
        R"({"disk_tb": [6, 4], "raid": ["raid6", "raid5"], "disks_per_array": [4, 6],
            "fill_percent": 100})"));
    ASSERT_GE(swapped.layouts.size(), 3u);
    EXPECT_EQ(LayoutLine(swapped.layouts[0]),
              "raid5 4TB x4: 1 arrays, 4 disks, raw 16, capacity 12");
    EXPECT_EQ(LayoutLine(swapped.layouts[1]),
              "raid6 6TB x4: 1 arrays, 4 disks, raw 24, capacity 12");
    EXPECT_EQ(LayoutLine(swapped.layouts[2]),
              "raid5 6TB x4: 1 arrays, 4 disks, raw 24, capacity 18");

    // Widths that do not suit a level are skipped for it; left out, each level's least.
    const PlanFigures even = Compute(TenTerabytePlan(
        R"({"disk_tb": 4, "raid": "raid10", "disks_per_array": [3, 4, 5, 6],
            "fill_percent": 100})"));
    EXPECT_EQ(LayoutLines(even), (Lines{"raid10 4TB x6: 1 arrays, 6 disks, raw 24, capacity 12",
                                        "raid10 4TB x4: 2 arrays, 8 disks, raw 32, capacity 16"}));
    const PlanFigures least = Compute(
        TenTerabytePlan(R"({"disk_tb": 4, "raid": ["raid10", "raid1"], "fill_percent": 100})"));
    EXPECT_EQ(LayoutLines(least), (Lines{"raid1 4TB x2: 3 arrays, 6 disks, raw 24, capacity 12",
                                         "raid10 4TB x4: 2 arrays, 8 disks, raw 32, capacity 16"}));
    ASSERT_TRUE(least.storage);
    EXPECT_TRUE(least.storage->bLeastWidth);
}

TEST(SitePlan, GlobalSparesCountOnceAsDisksNeverAsSpace) {
    // RAID 5 of 4 x 4 TB holds 12 TB: one array for 10.8 TB; a hot spare per array and three
    // for the site make 1 x (4 + 1) + 3 = 8 disks, 32 TB raw.
    const char* pszStorage = R"({"disk_tb": 4, "raid": "raid5", "disks_per_array": 4,
        "hot_spares": 1, "global_spares": 3, "fill_percent": 100%s})";
    const struct {
        const char* pszArrays;
        const char* pszDisks;
        const char* pszRaw;
        const char* pszCapacity;
    } cases[] = {
        {"", "8", "32000000000000", "12000000000000"},
        {R"(, "arrays": 5)", "28", "112000000000000", "60000000000000"},  // 5 x 5 + 3
    };
    for (const auto& c : cases) {
        std::string storage = pszStorage;
        storage.replace(storage.find("%s"), 2, c.pszArrays);
        SCOPED_TRACE(storage);
        const PlanFigures f = Compute(TenTerabytePlan(storage));
        ASSERT_TRUE(f.storage);
        EXPECT_EQ(FormatPlanInteger(f.storage->disks), c.pszDisks);
        EXPECT_EQ(FormatPlanInteger(f.storage->rawBytes), c.pszRaw);
        EXPECT_EQ(FormatPlanInteger(f.storage->capacityBytes), c.pszCapacity);
        EXPECT_EQ(f.storage->nGlobalSpares, 3);
        EXPECT_EQ(Digits(f.storage->arraysNeeded), "1");
    }
}

TEST(SitePlan, InstalledArraysThatFallShortSayByHowMuch) {
    // RAID 5 of 3 x 4 TB at 90 %: 7.2 TB per array; 10.8 TB need 1.5 arrays, so 2.
    const struct {
        const char* pszArrays;
        const char* pszArraysNeeded;
        const char* pszDays;
        bool bFits;
    } cases[] = {
        {"1", "2", "666", false},  // 7.2 TB for 10.8 GB a day
        {"2", "2", "1333", true},  // 14.4 TB
        {"3", "2", "2000", true},  // more than enough: still 2 needed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszArrays);
        const PlanFigures f = Compute(TenTerabytePlan(
            std::string(R"({"disk_tb": 4, "raid": "raid5", "arrays": )") + c.pszArrays + "}"));
        ASSERT_TRUE(f.storage);
        EXPECT_EQ(FormatPlanInteger(f.storage->arrays), c.pszArrays);
        EXPECT_EQ(Digits(f.storage->neededBytes), "10800000000000");
        EXPECT_EQ(Digits(f.storage->arraysNeeded), c.pszArraysNeeded);
        EXPECT_EQ(Digits(f.storage->days), c.pszDays);
        EXPECT_EQ(f.storage->fits, c.bFits);
        EXPECT_EQ(f.layouts.size(), 1u);
    }
    // Without retentions there is nothing needed to compare with.
    const PlanFigures open =
        Compute(R"({"cameras": [{"bitrate_kbps": 1000}], "storage": {"disk_tb": 4, "arrays": 1}})");
    ASSERT_TRUE(open.storage);
    EXPECT_EQ(Digits(open.storage->neededBytes), "null");
    EXPECT_EQ(Digits(open.storage->arraysNeeded), "null");
}

// The largest comparison, 16 sizes x 16 widths x 6 levels, on 10,000 groups at every maximum:
// 3,982,366,080,000 TB, past 2^81 bytes.
TEST(SitePlan, LargestComparisonStaysExact) {
    std::string sizes, widths;
    for (int i = 0; i < 16; ++i) {
        sizes += (i ? ", " : "") + std::to_string(1000 - i);
        widths += (i ? ", " : "") + std::to_string(64 - 2 * i);
    }
    std::string plan = R"({"cameras": [)";
    for (int i = 0; i < 10000; ++i)
        plan += std::string(i ? "," : "") +
                R"({"bitrate_kbps": 100000, "audio_kbps": 1024, "count": 100000,
                    "retention_days": 3650})";
    plan += R"(], "storage": {"disk_tb": [)" + sizes +
            R"(], "raid": ["none", "raid0", "raid1", "raid5", "raid6", "raid10"],
            "disks_per_array": [)" +
            widths + R"(], "hot_spares": 16, "global_spares": 64}})";
    const PlanFigures f = Compute(plan);
    EXPECT_EQ(f.layouts.size(), 16u * 16u * 6u);
    EXPECT_EQ(Digits(f.bytes), "3982366080000000000000000");
    ASSERT_TRUE(f.storage);
    // The widest arrays of the largest disks: 64 x 1,000 TB at 90 % hold 57,600 TB, and
    // 3,982,366,080,000 TB fill exactly 69,138,300 of them; 80 disks each and 64 shared.
    // No RAID and RAID 0 tie; no RAID is listed first.
    EXPECT_EQ(LayoutLine(*f.storage),
              "none 1000TB x64: 69138300 arrays, 5531064064 disks, raw 5531064064000, "
              "capacity 3982366080000");
    EXPECT_EQ(LayoutLine(f.layouts[1]),
              "raid0 1000TB x64: 69138300 arrays, 5531064064 disks, raw 5531064064000, "
              "capacity 3982366080000");
}

TEST(SitePlan, GroupsScheduleAudioAndTotals) {
    // 10 cameras at 4,096 + 64 kbit/s, 12 hours a day, recording half of them: 21,600 s a day.
    // 8 cameras of the estimate's 1080P H.265 Good 25 fps (2,662 kbit/s), around the clock.
    const PlanFigures f = Compute(R"({"cameras": [
        {"name": "Yard", "bitrate_kbps": 4096, "audio_kbps": 64, "count": 10,
         "hours_per_day": 12, "event_percent": 50, "retention_days": 7},
        {"resolution": "1080P", "codec": "H.265", "quality": "good", "fps": 25, "count": 8,
         "retention_days": 365}]})");
    ASSERT_EQ(f.groups.size(), 2u);
    EXPECT_EQ(f.groups[0].nKbps, 4096);
    EXPECT_EQ(f.groups[0].nStreamKbps, 4160);
    EXPECT_EQ(FormatPlanInteger(f.groups[0].bandwidthKbps), "41600");
    EXPECT_EQ(FormatPlanInteger(f.groups[0].bytesPerDay), "112320000000");
    EXPECT_EQ(Digits(f.groups[0].bytes), "786240000000");
    EXPECT_EQ(f.groups[1].nKbps, 2662);
    EXPECT_EQ(FormatPlanInteger(f.groups[1].bytesPerDay), "229996800000");
    EXPECT_EQ(Digits(f.groups[1].bytes), "83948832000000");
    EXPECT_EQ(FormatPlanInteger(f.cameras), "18");
    EXPECT_EQ(FormatPlanInteger(f.bandwidthKbps), "62896");
    EXPECT_EQ(FormatPlanInteger(f.bytesPerDay), "342316800000");
    EXPECT_EQ(Digits(f.bytes), "84735072000000");
    EXPECT_FALSE(f.storage);
}

TEST(SitePlan, LargestPlanStaysExact) {
    // One group at every maximum: 100,000 cameras of 101,024 kbit/s for 3,650 days, past 2^64.
    const std::string maxGroup =
        R"({"bitrate_kbps": 100000, "audio_kbps": 1024, "count": 100000, "hours_per_day": 24,
            "event_percent": 100, "retention_days": 3650})";
    PlanFigures f = Compute(R"({"cameras": [)" + maxGroup + R"(], "storage": {"disk_tb": 1000,
        "raid": "raid0", "disks_per_array": 64, "hot_spares": 16, "fill_percent": 100,
        "arrays": 10000}})");
    EXPECT_EQ(FormatPlanInteger(f.bandwidthKbps), "10102400000");
    EXPECT_EQ(FormatPlanInteger(f.bytesPerDay), "109105920000000000");
    EXPECT_EQ(Digits(f.bytes), "398236608000000000000");
    ASSERT_TRUE(f.storage);
    EXPECT_EQ(FormatPlanInteger(f.storage->usableBytesPerArray), "64000000000000000");
    EXPECT_EQ(FormatPlanInteger(f.storage->disks), "800000");
    EXPECT_EQ(FormatPlanInteger(f.storage->capacityBytes), "640000000000000000000");
    EXPECT_EQ(Digits(f.storage->days), "5865");
    EXPECT_EQ(f.storage->fits, true);

    // A thousand such groups on the smallest array there is: half of a 0.001 TB disk.
    std::string plan = R"({"cameras": [)";
    for (int i = 0; i < 1000; ++i) plan += (i ? "," : "") + maxGroup;
    plan += R"(], "storage": {"disk_tb": 0.001, "hot_spares": 16, "fill_percent": 50}})";
    f = Compute(plan);
    EXPECT_EQ(FormatPlanInteger(f.cameras), "100000000");
    EXPECT_EQ(FormatPlanInteger(f.bandwidthKbps), "10102400000000");
    EXPECT_EQ(Digits(f.bytes), "398236608000000000000000");
    ASSERT_TRUE(f.storage);
    EXPECT_EQ(FormatPlanInteger(f.storage->usableBytesPerArray), "500000000");
    EXPECT_EQ(FormatPlanInteger(f.storage->arrays), "796473216000000");
    EXPECT_EQ(FormatPlanInteger(f.storage->disks), "13540044672000000");
    EXPECT_EQ(FormatPlanInteger(f.storage->capacityBytes), "398236608000000000000000");
}

TEST(SitePlan, FormatsEvery128BitValue) {
    EXPECT_EQ(FormatPlanInteger(0), "0");
    EXPECT_EQ(FormatPlanInteger(PlanUInt128{1} << 64), "18446744073709551616");
    EXPECT_EQ(FormatPlanInteger(~PlanUInt128{0}), "340282366920938463463374607431768211455");
}

// A camera alone, around the clock, without audio, records kbps x 125 x 86,400 bytes a day,
// kbps being the estimate's own for the same selections, named any way the estimate takes.
TEST(SitePlan, OneCameraRecordsTheEstimatesBitRate) {
    for (VideoStandard standard : kVideoStandards)
        for (VideoCodec codec : kVideoCodecs)
            for (int nResolution = 0; nResolution < kResolutionCount; ++nResolution)
                for (QualityGrade quality : kQualityGrades)
                    for (int nFps : {1, HighestFrameRate(standard)})
                        for (int nIGap : {2, 7, 12}) {
                            const std::string full(
                                Resolutions(standard)[static_cast<std::size_t>(nResolution)]
                                    .view());
                            // the full name on even resolutions, the short one on odd ones
                            const std::string name =
                                nResolution % 2 == 0
                                    ? full
                                    : std::string(ResolutionShortName(standard, nResolution));
                            const std::string plan =
                                R"({"cameras": [{"standard": ")" +
                                std::string(DisplayText(standard)) + R"(", "codec": ")" +
                                std::string(DisplayText(codec)) + R"(", "resolution": ")" + name +
                                R"(", "quality": ")" + std::string(QualityName(quality)) +
                                R"(", "fps": )" + std::to_string(nFps) + R"(, "igap": )" +
                                std::to_string(nIGap) + R"(, "retention_days": 1}]})";
                            EstimateRequest request;
                            request.nVideoStandard = static_cast<std::int32_t>(standard);
                            request.nVideoCodec = static_cast<std::int32_t>(codec);
                            request.nResolution = nResolution;
                            request.nQuality = static_cast<std::int32_t>(quality);
                            request.nFps = nFps - 1;
                            request.nIGap = nIGap - 2;
                            const std::int32_t nKbps = CalculateStorage(request).nKbps;
                            const PlanFigures f = Compute(plan);
                            ASSERT_EQ(f.groups.size(), 1u) << plan;
                            EXPECT_GE(nKbps, 1) << plan;
                            EXPECT_EQ(f.groups[0].nKbps, nKbps) << plan;
                            EXPECT_EQ(f.bytesPerDay, PlanUInt128(nKbps) * 125 * 86400) << plan;
                        }
}

}  // namespace
