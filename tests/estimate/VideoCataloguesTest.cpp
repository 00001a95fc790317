// Facts about the catalogues and base tables that a slip of the keyboard would break.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "VideoCatalogues.h"

namespace {

struct Cell {
    int nRow;
    int nColumn;
    int nValue;
};

// The H.265 cells that are not 65 % of their H.264 twin, fraction dropped.
constexpr Cell kIrregularH265Cells[] = {
    {26, 0, 582},  {26, 1, 665},  {26, 2, 998},  {26, 3, 1331},
    {27, 5, 1327}, {31, 0, 1331}, {31, 2, 2665},
};

// Linear search by position only; the listed value plays no part in the match.
bool IsIrregular(int nRow, int nColumn) {
    return std::any_of(std::begin(kIrregularH265Cells), std::end(kIrregularH265Cells),
                       [&](const Cell& c) { return c.nRow == nRow && c.nColumn == nColumn; });
}

TEST(VideoCatalogues, ResolutionNamesAtKnownPlaces) {
    struct Case {
        VideoStandard standard;
        int nIndex;
        const char* pszName;
    };
    const Case cases[] = {
        {VideoStandard::PAL, 0, "D1(704x576)"},       {VideoStandard::NTSC, 0, "D1(704x480)"},
        {VideoStandard::PAL, 4, "QCIF(176x144)"},     {VideoStandard::NTSC, 4, "QCIF(176x120)"},
        {VideoStandard::PAL, 10, "960H(928x576)"},    {VideoStandard::NTSC, 10, "960H(928x480)"},
        {VideoStandard::PAL, 14, "1080P(1920x1080)"}, {VideoStandard::PAL, 18, "5M(2560x1920)"},
        {VideoStandard::PAL, 19, "1080N(944*1080)"},  {VideoStandard::NTSC, 19, "1080N(944*1080)"},
        {VideoStandard::PAL, 31, "4K_N(1920*2160)"},  {VideoStandard::NTSC, 31, "4K_N(1920*2160)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Resolutions(c.standard)[c.nIndex].str(), c.pszName)
            << DisplayText(c.standard) << " index " << c.nIndex;
    // Comparing addresses shows that the accessor returns the catalogue object itself, which equal
    // contents alone would not prove.
    EXPECT_EQ(&Resolutions(VideoStandard::PAL), &kPalResolutions);
    EXPECT_EQ(&Resolutions(VideoStandard::NTSC), &kNtscResolutions);
}

TEST(VideoCatalogues, CataloguesDifferOnlyInLineCounts) {
    ASSERT_EQ(kPalResolutions.size(), 32u);
    ASSERT_EQ(kNtscResolutions.size(), 32u);
    // Rows whose line count depends on the standard, such as index 4 with 176x144 against 176x120.
    // The check works both ways: these must differ, and the others must be identical.
    const std::set<int> differing = {0, 1, 2, 3, 4, 10};
    std::set<std::string> names;
    int nWithN = 0;
    for (int r = 0; r < kResolutionCount; ++r) {
        const std::string pal = kPalResolutions[r].str();
        const std::string ntsc = kNtscResolutions[r].str();
        EXPECT_EQ(pal != ntsc, differing.count(r) == 1) << "index " << r;
        // The part before "(" names the row and is the same in both standards.
        EXPECT_EQ(pal.substr(0, pal.find('(')), ntsc.substr(0, ntsc.find('('))) << "index " << r;
        // insert() reports false in its second member when the name is already in the set, so two
        // rows sharing a name fail here.
        EXPECT_TRUE(names.insert(pal.substr(0, pal.find('('))).second) << "duplicate " << pal;
        // Rows up to 18 write the size as in 2560x1920, while rows from 19 on use a star, as in
        // 944*1080.
        const char chSeparator = r <= 18 ? 'x' : '*';
        for (const std::string& name : {pal, ntsc}) {
            EXPECT_NE(name.find(chSeparator), std::string::npos) << name;
            EXPECT_EQ(name.back(), ')') << name;
        }
        // The underscore matters: 4K_N counts, 1080N does not.
        if (pal.find("_N") != std::string::npos) ++nWithN;
    }
    EXPECT_EQ(nWithN, 4);
}

TEST(VideoCatalogues, EnumeratorsCarryTheirTexts) {
    EXPECT_EQ(DisplayText(VideoStandard::PAL), "PAL");
    EXPECT_EQ(DisplayText(VideoStandard::NTSC), "NTSC");
    EXPECT_EQ(HighestFrameRate(VideoStandard::PAL), 25);
    EXPECT_EQ(HighestFrameRate(VideoStandard::NTSC), 30);
    EXPECT_EQ(DisplayText(VideoCodec::H264), "H264");
    EXPECT_EQ(DisplayText(VideoCodec::H265), "H265");
    EXPECT_EQ(&BaseTable(VideoCodec::H264), &kH264BaseKbps);
    EXPECT_EQ(&BaseTable(VideoCodec::H265), &kH265BaseKbps);
    const char* keys[] = {"Quorvex.Worst", "Quorvex.Worse",  "Quorvex.General",
                          "Quorvex.Good",  "Quorvex.Better", "Quorvex.Excellent"};
    for (int q = 0; q < kQualityGradeCount; ++q) {
        // Position and enumerator value must agree, because a grade's number serves directly as
        // the table column.
        EXPECT_EQ(static_cast<int>(kQualityGrades[q]), q);
        EXPECT_EQ(LanguageKey(kQualityGrades[q]), keys[q]);
    }
    EXPECT_EQ(static_cast<int>(kVideoStandards[1]), 1);
    EXPECT_EQ(static_cast<int>(kVideoCodecs[1]), 1);
}

TEST(VideoCatalogues, NumericListsHaveTheOfferedLengths) {
    EXPECT_EQ(FrameRateCount(VideoStandard::PAL), 25);
    EXPECT_EQ(FrameRateCount(VideoStandard::NTSC), 30);
    EXPECT_EQ(FrameRateAt(0), 1);
    EXPECT_EQ(FrameRateAt(29), 30);
    ASSERT_EQ(kIFrameIntervals.size(), 11u);
    // Index i stands for an interval of i + 2, so the eleven entries run from 2 to 12.
    for (std::size_t i = 0; i < kIFrameIntervals.size(); ++i)
        EXPECT_EQ(kIFrameIntervals[i], static_cast<int>(i) + 2);
    // Lists run from 0 to the maximum: 6, 13, 32, 25 and 61 entries.
    const int counts[] = {6, 13, 32, 25, 61};
    const DurationUnit units[] = {DurationUnit::Years, DurationUnit::Months, DurationUnit::Days,
                                  DurationUnit::Hours, DurationUnit::Minutes};
    // The maximum is itself selectable and so is zero, hence the + 1: years from 0 to 5 make 6
    // entries.
    for (int i = 0; i < kDurationUnitCount; ++i)
        EXPECT_EQ(DurationMaximum(units[i]) + 1, counts[i]) << "unit " << i;
    // Years and months have fixed lengths, so 12 months come to 360 days and not to one year.
    EXPECT_EQ(kSecondsPerDurationUnit[0], 365 * 86400);
    EXPECT_EQ(kSecondsPerDurationUnit[1], 30 * 86400);
    EXPECT_EQ(kSecondsPerDurationUnit[2], 86400);
    EXPECT_EQ(kSecondsPerDurationUnit[3], 3600);
    EXPECT_EQ(kSecondsPerDurationUnit[4], 60);
}

// Strict comparison also rejects two neighbouring grades with equal rates.
TEST(BaseTables, RowsRiseStrictlyWithQuality) {
    for (const BaseKbpsTable* pTable : {&kH264BaseKbps, &kH265BaseKbps})
        for (int r = 0; r < kResolutionCount; ++r)
            for (int q = 1; q < kQualityGradeCount; ++q)
                EXPECT_LT((*pTable)[r][q - 1], (*pTable)[r][q])
                    << (pTable == &kH264BaseKbps ? "H264" : "H265") << " row " << r;
}

TEST(BaseTables, H265CellsAreSixtyFivePercentExceptTheIrregularOnes) {
    for (int r = 0; r < kResolutionCount; ++r)
        for (int q = 0; q < kQualityGradeCount; ++q) {
            EXPECT_LT(kH265BaseKbps[r][q], kH264BaseKbps[r][q]) << "row " << r << " col " << q;
            if (!IsIrregular(r, q)) {
                // Multiplying before dividing keeps the fraction until the end: 13312 * 65 / 100
                // is 865280 / 100, which gives 8652.
                EXPECT_EQ(kH265BaseKbps[r][q], kH264BaseKbps[r][q] * 65 / 100)
                    << "row " << r << " col " << q;
            }
        }
    for (const Cell& c : kIrregularH265Cells) {
        EXPECT_EQ(kH265BaseKbps[c.nRow][c.nColumn], c.nValue);
        // Keeps the exception list minimal: a cell that comes to follow the rule has to be removed
        // from it.
        EXPECT_NE(kH265BaseKbps[c.nRow][c.nColumn], kH264BaseKbps[c.nRow][c.nColumn] * 65 / 100);
    }
    // Row 26 repeats row 10 under H.265 but row 11 under H.264, so its cells can miss the 65 %
    // rule. A change to either source row has to be carried over to row 26.
    for (int q = 0; q < kQualityGradeCount; ++q) {
        EXPECT_EQ(kH265BaseKbps[26][q], kH265BaseKbps[10][q]);
        EXPECT_EQ(kH264BaseKbps[26][q], kH264BaseKbps[11][q]);
    }
}

TEST(BaseTables, Extremes) {
    auto minmax = [](const BaseKbpsTable& t) {
        // Treats the table as one run of 32 * 6 = 192 cells and returns pointers to the smallest
        // and the largest.
        return std::minmax_element(&t[0][0], &t[0][0] + kResolutionCount * kQualityGradeCount);
    };
    EXPECT_EQ(*minmax(kH264BaseKbps).first, 64);
    EXPECT_EQ(*minmax(kH264BaseKbps).second, 13312);
    // The extremes above give only values; this fixes the place of the largest one.
    EXPECT_EQ(kH264BaseKbps[24][5], 13312);
    EXPECT_EQ(*minmax(kH265BaseKbps).first, 41);
    EXPECT_EQ(*minmax(kH265BaseKbps).second, 8652);
    EXPECT_EQ(kH265BaseKbps[24][5], 8652);
}

}  // namespace
