// The estimate against worked examples, the unit thresholds, the narrowing to single precision
// and the half-up decimals, and its behaviour for requests that no window would send.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "StorageEstimate.h"
#include "VideoCatalogues.h"

namespace {

EstimateRequest Request(std::int32_t s, std::int32_t c, std::int32_t r, std::int32_t q,
                        std::int32_t f, std::int32_t g, std::int32_t y, std::int32_t mo,
                        std::int32_t d, std::int32_t h, std::int32_t mi) {
    return EstimateRequest{s, c, r, q, f, g, y, mo, d, h, mi};
}

struct WholeCase {
    const char* pszName;
    EstimateRequest request;
    std::int32_t nSeconds;
    std::int32_t nKbps;
    std::uint64_t ullKBPerSec;
    std::uint64_t ullTotalKB;
    const char* pszSpace;
    const char* pszUnit;
};

// Resolution 0 is D1, 4 QCIF, 14 1080P, 24 4K; frame-rate index = fps - 1; I-frame index =
// interval - 2.
const WholeCase kWholeCases[] = {
    {"1 D1 worst 1fps, 1 day", Request(0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0), 86400, 95, 11, 950400,
     "950400", "KB"},
    {"2 1080P general 25fps gap 12, 1 day", Request(0, 0, 14, 2, 24, 10, 0, 0, 1, 0, 0), 86400,
     3072, 384, 33177600, "32400.000", "MB"},
    {"3 as 2, 30 days", Request(0, 0, 14, 2, 24, 10, 0, 0, 30, 0, 0), 2592000, 3072, 384, 995328000,
     "972000.000", "MB"},
    {"4 as 2, 1 year", Request(0, 0, 14, 2, 24, 10, 1, 0, 0, 0, 0), 31536000, 3072, 384,
     12109824000, "11548.828", "GB"},
    {"5 as 1, half goes up", Request(0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 16), 173760, 95, 11, 1911360,
     "1866.563", "MB"},
    {"6 narrowing changes MB decimals", Request(0, 0, 0, 0, 9, 0, 0, 2, 3, 4, 5), 5457900, 251, 31,
     169194900, "165229.391", "MB"},
    {"7 narrowing changes GB decimals", Request(0, 0, 0, 5, 9, 0, 1, 0, 0, 0, 0), 31536000, 1258,
     157, 4951152000, "4721.787", "GB"},
    {"8 largest total", Request(1, 0, 24, 5, 29, 10, 5, 12, 31, 24, 60), 191552400, 13312, 1664,
     318743193600, "303977.188", "GB"},
    {"9 NTSC H265 4K excellent", Request(1, 1, 24, 5, 29, 0, 0, 0, 0, 1, 0), 3600, 8652, 1081,
     3891600, "3800.391", "MB"},
    {"10 just below MB", Request(0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 28), 95280, 95, 11, 1048080,
     "1048080", "KB"},
    {"11 just above MB", Request(0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 29), 95340, 95, 11, 1048740,
     "1024.160", "MB"},
    {"12 just below GB", Request(0, 0, 14, 2, 24, 10, 0, 1, 2, 8, 43), 2796180, 3072, 384,
     1073733120, "1048567.500", "MB"},
    {"13 just above GB", Request(0, 0, 14, 2, 24, 10, 0, 1, 2, 8, 44), 2796240, 3072, 384,
     1073756160, "1024.014", "GB"},
    {"14 rate below 8 kbps", Request(1, 1, 4, 0, 0, 0, 0, 0, 0, 0, 1), 60, 6, 0, 0, "0", "KB"},
    {"15 codec 3 is H265", Request(0, 3, 0, 0, 0, 0, 0, 0, 1, 0, 0), 86400, 61, 7, 604800, "604800",
     "KB"},
    {"16 codec 4", Request(0, 4, 0, 0, 0, 0, 0, 0, 1, 0, 0), 86400, 0, 0, 0, "0", "KB"},
    {"16 codec -1", Request(0, -1, 0, 0, 0, 0, 0, 0, 1, 0, 0), 86400, 0, 0, 0, "0", "KB"},
    {"17 standard 2 is NTSC", Request(2, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0), 86400, 81, 10, 864000,
     "864000", "KB"},
    {"codec 2 is H264", Request(0, 2, 0, 0, 0, 0, 0, 0, 1, 0, 0), 86400, 95, 11, 950400, "950400",
     "KB"},
    {"NTSC as 17", Request(1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0), 86400, 81, 10, 864000, "864000", "KB"},
    {"no duration, rate still computed", Request(0, 0, 14, 2, 24, 10, 0, 0, 0, 0, 0), 0, 3072, 384,
     0, "0", "KB"},
};

TEST(CalculateStorage, WholeRequests) {
    for (const WholeCase& c : kWholeCases) {
        SCOPED_TRACE(c.pszName);
        const StorageEstimate e = CalculateStorage(c.request);
        EXPECT_EQ(e.nSeconds, c.nSeconds);
        EXPECT_EQ(e.nKbps, c.nKbps);
        EXPECT_EQ(e.ullKBPerSec, c.ullKBPerSec);
        EXPECT_EQ(e.ullTotalKB, c.ullTotalKB);
        EXPECT_EQ(e.strSpace.str(), c.pszSpace);
        EXPECT_EQ(e.strUnit.str(), c.pszUnit);
    }
}

// At the standard's highest frame rate the scaling cancels out and the base entry comes back,
// which checks the formula and the table lookup for every cell, codec, standard and interval.
TEST(CalculateStorage, HighestFrameRateGivesTheBaseEntry) {
    for (int s = 0; s < kVideoStandardCount; ++s)
        for (int c = 0; c < kVideoCodecCount; ++c)
            for (int r = 0; r < kResolutionCount; ++r)
                for (int q = 0; q < kQualityGradeCount; ++q)
                    for (int g = 0; g < static_cast<int>(kIFrameIntervals.size()); ++g) {
                        const auto standard = static_cast<VideoStandard>(s);
                        const EstimateRequest request =
                            Request(s, c, r, q, FrameRateCount(standard) - 1, g, 0, 0, 0, 1, 0);
                        const std::int32_t nBase = BaseTable(static_cast<VideoCodec>(c))[r][q];
                        const StorageEstimate e = CalculateStorage(request);
                        ASSERT_EQ(e.nKbps, nBase) << s << ' ' << c << ' ' << r << ' ' << q;
                        ASSERT_EQ(e.ullTotalKB, static_cast<std::uint64_t>(nBase / 8) * 3600);
                    }
}

struct FormatCase {
    std::uint64_t ullTotalKB;
    const char* pszSpace;
    const char* pszUnit;
};

TEST(FormatStorageSize, ThresholdsAndUnits) {
    const FormatCase cases[] = {
        {0, "0", "KB"},
        {1, "1", "KB"},
        {1048576, "1048576", "KB"},
        {1048577, "1024.001", "MB"},
        {1073741823, "1048576.000", "MB"},  // 1048575.9990234375 narrows to 1048576
        {1073741824, "1048576.000", "MB"},
        {1073741825, "1024.000", "GB"},
        {4294967296, "4096.000", "GB"},
        {1911360, "1866.563", "MB"},  // exactly halfway: goes up
        {1911361, "1866.563", "MB"},  // 1866.5634765625
        {1049088, "1024.500", "MB"},
        {16777217, "16384.000", "MB"},  // 2^24 + 1 narrows down to the even 2^24
        {16777219, "16384.004", "MB"},  // 2^24 + 3 narrows up to the even 2^24 + 4  // a half of
                                        // the whole unit, no rounding
        {1073741824ull * 1024, "1048576.000", "GB"},
        {18446744073709551615ull, "17592186044416.000", "GB"},  // 2^64 - 1 rounds to 2^64
        {(1ull << 53) + 1, "8589934592.000", "GB"},             // a double would round this twice
    };
    for (const FormatCase& c : cases) {
        const StorageSize size = FormatStorageSize(c.ullTotalKB);
        EXPECT_EQ(size.strSpace.str(), c.pszSpace) << c.ullTotalKB;
        EXPECT_EQ(size.strUnit.str(), c.pszUnit) << c.ullTotalKB;
    }
}

// Rounds the exact decimal expansion that glibc prints for a float to three decimals, a half
// going up: an oracle written with decimal strings rather than binary arithmetic.
std::string ThreeDecimalsHalfUp(float f) {
    char sz[128];
    std::snprintf(sz, sizeof sz, "%.40f", static_cast<double>(f));  // exact for a float
    std::string s = sz;
    const std::size_t nDot = s.find('.');
    std::string kept = s.substr(0, nDot) + s.substr(nDot + 1, 3);
    if (s[nDot + 4] >= '5') {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[i] == '9') kept[i--] = '0';
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[i];
    }
    return kept.substr(0, kept.size() - 3) + "." + kept.substr(kept.size() - 3);
}

TEST(FormatStorageSize, AgreesWithFloatNarrowingAndDecimalRounding) {
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 200000; ++i) {
        // Spread the totals over every bit length from MB totals to the top of 64 bits.
        const int nBits = 21 + static_cast<int>(random() % 44);
        std::uint64_t ullTotal = random() >> (64 - nBits);
        if (ullTotal <= (1u << 20)) ullTotal += (1u << 20) + 1;
        const bool bGigabytes = ullTotal > (1ull << 30);
        // The conversion from a 64-bit integer to float rounds once, to nearest.
        const float f = std::ldexp(static_cast<float>(ullTotal), bGigabytes ? -20 : -10);
        const StorageSize size = FormatStorageSize(ullTotal);
        ASSERT_EQ(size.strSpace.str(), ThreeDecimalsHalfUp(f)) << ullTotal;
        ASSERT_EQ(size.strUnit.str(), bGigabytes ? "GB" : "MB") << ullTotal;
    }
}

TEST(FormatStorageFigure, MatchesFormatStorageSize) {
    for (std::uint64_t ullTotal : {0ull, 1048576ull, 1911360ull, 318743193600ull, ~0ull}) {
        char szFigure[kMaxStorageFigureLength + 1];
        const char* pszUnit = nullptr;
        const int nLength = FormatStorageFigure(ullTotal, szFigure, &pszUnit);
        const StorageSize size = FormatStorageSize(ullTotal);
        EXPECT_EQ(std::string(szFigure, nLength), size.strSpace.str());
        EXPECT_EQ(std::string(pszUnit), size.strUnit.str());
    }
}

TEST(CalculateStorage, IndicesWithoutTableEntryGiveNoRate) {
    const std::int32_t kBadResolutions[] = {-1, 32, INT32_MIN, INT32_MAX};
    const std::int32_t kBadQualities[] = {-1, 6, INT32_MIN, INT32_MAX};
    for (std::int32_t r : kBadResolutions) {
        const StorageEstimate e = CalculateStorage(Request(0, 0, r, 0, 0, 0, 0, 0, 1, 0, 0));
        EXPECT_EQ(e.nSeconds, 86400) << r;
        EXPECT_EQ(e.nKbps, 0) << r;
        EXPECT_EQ(e.strSpace.str(), "0") << r;
        EXPECT_EQ(e.strUnit.str(), "KB") << r;
    }
    for (std::int32_t q : kBadQualities) {
        const StorageEstimate e = CalculateStorage(Request(1, 1, 31, q, 0, 0, 0, 0, 1, 0, 0));
        EXPECT_EQ(e.nKbps, 0) << q;
        EXPECT_EQ(e.ullTotalKB, 0u) << q;
    }
}

// Out-of-range counts and rates wrap as two's complement 32-bit arithmetic would; the reference
// computes in 64 bits and keeps the low 32 bits.
std::int64_t Low32(std::int64_t n) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
}

TEST(CalculateStorage, OutOfRangeFieldsWrapWithoutUndefinedBehaviour) {
    const std::int32_t kValues[] = {INT32_MIN, INT32_MIN + 1, -1000003,      -11,      -2, -1, 0,
                                    7,         100000,        INT32_MAX - 1, INT32_MAX};
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        auto pick = [&] { return kValues[random() % std::size(kValues)]; };
        const EstimateRequest rq = Request(
            pick(), static_cast<std::int32_t>(random() % 4), static_cast<int>(random() % 32),
            static_cast<int>(random() % 6), pick(), pick(), pick(), pick(), pick(), pick(), pick());
        std::int64_t nSeconds = 0;
        const std::int32_t counts[] = {rq.nYear, rq.nMonth, rq.nDay, rq.nHour, rq.nMinute};
        for (int u = 0; u < kDurationUnitCount; ++u)
            nSeconds =
                Low32(nSeconds + Low32(std::int64_t{counts[u]} * kSecondsPerDurationUnit[u]));
        const std::int64_t nBase =
            BaseTable(static_cast<VideoCodec>(rq.nVideoCodec % 2))[rq.nResolution][rq.nQuality];
        const std::int64_t nFmax = rq.nVideoStandard == 0 ? 25 : 30;
        const std::int64_t nGap = Low32(std::int64_t{rq.nIGap} + 2);
        const std::int64_t nRate = Low32(std::int64_t{rq.nFps} + 1);
        const std::int64_t nNum = Low32(Low32(Low32(nGap * nRate) + 9) * nBase);
        const std::int64_t nDen = Low32(Low32(nFmax * nGap) + 9);
        const std::int64_t nKbps = nDen == 0 ? 0 : Low32(nNum / nDen);

        const StorageEstimate e = CalculateStorage(rq);
        ASSERT_EQ(e.nSeconds, nSeconds) << i;
        ASSERT_EQ(e.nKbps, nKbps) << i;
        ASSERT_EQ(e.ullKBPerSec, static_cast<std::uint64_t>(std::int64_t{nKbps}) >> 3);
        ASSERT_EQ(e.ullTotalKB,
                  e.ullKBPerSec * static_cast<std::uint64_t>(std::int64_t{e.nSeconds}));
        ASSERT_FALSE(e.strSpace.IsEmpty());
    }
}

TEST(CalculateStorage, DivisionCornersHaveDefinedResults) {
    // 25 * G + 9 wraps to 0 for G = 687194767, that is nIGap = 687194765.
    const std::int32_t nZeroGap = 687194765;
    ASSERT_EQ(Low32(25LL * (std::int64_t{nZeroGap} + 2) + 9), 0);
    EXPECT_EQ(CalculateStorage(Request(0, 0, 0, 0, 0, nZeroGap, 0, 0, 1, 0, 0)).nKbps, 0);

    // Under NTSC, G = 1431655765 makes the divisor -1, and with F = 4194331 and the D1 Worst base
    // of 512 the dividend is INT32_MIN: the quotient wraps to INT32_MIN instead of trapping.
    const StorageEstimate wrapped =
        CalculateStorage(Request(1, 0, 0, 0, 4194330, 1431655763, 0, 0, 1, 0, 0));
    EXPECT_EQ(wrapped.nKbps, INT32_MIN);
    EXPECT_EQ(wrapped.ullKBPerSec, 0x1FFFFFFFF0000000ull);

    // Every field at its extreme at once.
    for (std::int32_t v : {INT32_MIN, INT32_MAX, -1}) {
        const StorageEstimate e = CalculateStorage(Request(v, v, v, v, v, v, v, v, v, v, v));
        EXPECT_EQ(e.nKbps, 0) << v;
        EXPECT_EQ(e.strUnit.str(), "KB") << v;
    }
}

}  // namespace
