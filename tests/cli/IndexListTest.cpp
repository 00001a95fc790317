// The index-list reader on its own: every 32-bit value comes back as written, and no byte
// sequence gets past the reader and the range check with an index outside the lists.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>

#include "EstimateText.h"
#include "VideoCatalogues.h"

namespace {

std::int32_t Field(const EstimateRequest& r, int i) {
    const std::int32_t values[] = {r.nVideoStandard, r.nVideoCodec, r.nResolution, r.nQuality,
                                   r.nFps,           r.nIGap,       r.nYear,       r.nMonth,
                                   r.nDay,           r.nHour,       r.nMinute};
    return values[i];
}

TEST(IndexList, EveryInt32ReadsBackAsWritten) {
    std::mt19937 random(11);
    const std::int32_t kEdges[] = {INT32_MIN, INT32_MIN + 1, -1, 0, 1, INT32_MAX - 1, INT32_MAX};
    for (int n = 0; n < 20000; ++n) {
        std::int32_t written[kRequestFieldCount];
        std::string text;
        for (int i = 0; i < kRequestFieldCount; ++i) {
            written[i] = n % 3 == 0 ? kEdges[random() % std::size(kEdges)]
                                    : static_cast<std::int32_t>(random());
            text += (i ? "," : "") + std::string(random() % 3, ' ') + std::to_string(written[i]) +
                    std::string(random() % 2, '\t');
        }
        EstimateRequest request;
        std::string strReason;
        ASSERT_TRUE(ParseIndexList(text, request, strReason)) << text << ": " << strReason;
        for (int i = 0; i < kRequestFieldCount; ++i) ASSERT_EQ(Field(request, i), written[i]);
    }
}

TEST(IndexList, NothingOutsideTheListsGetsThrough) {
    std::mt19937 random(12);
    // Mostly well-formed lists of small numbers near the limits, with stray bytes, missing or
    // extra fields and huge values mixed in.
    const char* kPieces[] = {"", "-", "+1", "x", "\r", " ", "1.", "99999999999", "-2147483648"};
    int nAccepted = 0;
    for (int n = 0; n < 200000; ++n) {
        const int nFields = 10 + static_cast<int>(random() % 3);
        std::string text;
        for (int i = 0; i < nFields; ++i) {
            if (i) text += ',';
            if (random() % 40 == 0)
                text += kPieces[random() % std::size(kPieces)];
            else
                text += std::to_string(static_cast<int>(random() % 66) - 2);
        }
        EstimateRequest request;
        std::string strReason;
        if (!ParseIndexList(text, request, strReason) || !CheckIndices(request, strReason)) {
            ASSERT_FALSE(strReason.empty()) << text;
            continue;
        }
        ++nAccepted;
        ASSERT_GE(request.nResolution, 0);
        ASSERT_LT(request.nResolution, kResolutionCount);
        ASSERT_GE(request.nQuality, 0);
        ASSERT_LT(request.nQuality, kQualityGradeCount);
        ASSERT_GE(request.nFps, 0);
        ASSERT_LT(request.nFps, request.nVideoStandard == 0 ? 25 : 30);
        ASSERT_GE(request.nIGap, 0);
        ASSERT_LE(request.nIGap, 10);
        const std::int32_t counts[] = {request.nYear, request.nMonth, request.nDay, request.nHour,
                                       request.nMinute};
        for (int u = 0; u < kDurationUnitCount; ++u) {
            ASSERT_GE(counts[u], 0);
            ASSERT_LE(counts[u], kDurationMaxima[u]);
        }
    }
    // The alphabet is rich enough that some lists are well formed, so the checks above ran.
    EXPECT_GT(nAccepted, 0);
}

}  // namespace
