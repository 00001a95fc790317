#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "CString.h"

// The selectable values of a recording and the base bit rates, in the order in which the
// window offers them: a list position is the index that the estimate takes, so the order of
// every catalogue here is part of the contract between the two.

enum class VideoStandard : std::int32_t { PAL = 0, NTSC = 1 };
enum class VideoCodec : std::int32_t { H264 = 0, H265 = 1 };
enum class QualityGrade : std::int32_t { Worst = 0, Worse, General, Good, Better, Excellent };

inline constexpr int kVideoStandardCount = 2;
inline constexpr int kVideoCodecCount = 2;
inline constexpr int kQualityGradeCount = 6;
inline constexpr int kResolutionCount = 32;

inline constexpr std::array<VideoStandard, kVideoStandardCount> kVideoStandards{
    VideoStandard::PAL, VideoStandard::NTSC};
inline constexpr std::array<VideoCodec, kVideoCodecCount> kVideoCodecs{VideoCodec::H264,
                                                                       VideoCodec::H265};
inline constexpr std::array<QualityGrade, kQualityGradeCount> kQualityGrades{
    QualityGrade::Worst, QualityGrade::Worse,  QualityGrade::General,
    QualityGrade::Good,  QualityGrade::Better, QualityGrade::Excellent};

/// Base bit rates in kbit/s, indexed [resolution][quality grade]: the rate at the standard's
/// highest frame rate, whatever the I-frame interval.
using BaseKbpsTable = std::int32_t[kResolutionCount][kQualityGradeCount];
using ResolutionCatalogue = std::array<CString, kResolutionCount>;

// The H.265 table is data of its own, not derived from the H.264 one: a few cells differ from
// 65 % of their H.264 twin on purpose.
// clang-format off
inline constexpr BaseKbpsTable kH264BaseKbps = {
    {512, 768, 1024, 1536, 2048, 2560},     // D1
    {384, 512, 768, 1024, 1536, 2048},      // HD1
    {384, 512, 768, 1024, 1536, 2048},      // BCIF
    {64, 192, 384, 512, 768, 1024},         // CIF
    {64, 128, 192, 384, 448, 512},          // QCIF
    {512, 768, 896, 1280, 1536, 2048},      // VGA
    {256, 384, 512, 640, 768, 1024},        // QVGA
    {512, 768, 896, 1280, 1536, 2048},      // SVCD
    {64, 128, 192, 384, 448, 512},          // QQVGA
    {64, 128, 256, 448, 512, 768},          // ND1
    {896, 1024, 1536, 2048, 3072, 4096},    // 960H
    {1024, 1536, 2048, 2560, 3072, 4096},   // 720
    {1024, 1536, 2048, 3072, 4096, 5120},   // 960
    {1024, 2048, 3072, 4096, 6144, 8192},   // UXGA
    {1024, 2048, 3072, 4096, 6144, 8192},   // 1080P
    {1177, 2355, 3532, 4710, 7065, 10240},  // WUXGA
    {1280, 2560, 3840, 5120, 7680, 10240},  // 2.5M
    {1536, 3072, 4096, 6144, 8192, 10240},  // 3M
    {2048, 3072, 4096, 6144, 8192, 10240},  // 5M
    {1024, 1536, 2048, 2560, 3072, 4096},   // 1080N
    {1536, 3072, 4096, 6144, 8192, 10240},  // 4M
    {1536, 3072, 4096, 6144, 8192, 10240},  // 6M
    {1536, 3072, 4096, 6144, 8192, 10240},  // 8M
    {1536, 3072, 4096, 6144, 8192, 10240},  // 12M
    {2048, 4096, 6144, 8192, 11264, 13312}, // 4K
    {512, 768, 1024, 1536, 2048, 2560},     // 720N
    {1024, 1536, 2048, 2560, 3072, 4096},   // WSVGA
    {512, 768, 896, 1280, 1536, 2048},      // NHD
    {1024, 1536, 2048, 3072, 4096, 5120},   // 3M_N
    {1024, 2048, 3072, 4096, 6144, 8192},   // 4M_N
    {1280, 2560, 3840, 5120, 7680, 10240},  // 5M_N
    {1536, 3072, 4096, 6144, 8192, 10240},  // 4K_N
};

inline constexpr BaseKbpsTable kH265BaseKbps = {
    {332, 499, 665, 998, 1331, 1664},       // D1
    {249, 332, 499, 665, 998, 1331},        // HD1
    {249, 332, 499, 665, 998, 1331},        // BCIF
    {41, 124, 249, 332, 499, 665},          // CIF
    {41, 83, 124, 249, 291, 332},           // QCIF
    {332, 499, 582, 832, 998, 1331},        // VGA
    {166, 249, 332, 416, 499, 665},         // QVGA
    {332, 499, 582, 832, 998, 1331},        // SVCD
    {41, 83, 124, 249, 291, 332},           // QQVGA
    {41, 83, 166, 291, 332, 499},           // ND1
    {582, 665, 998, 1331, 1996, 2662},      // 960H
    {665, 998, 1331, 1664, 1996, 2662},     // 720
    {665, 998, 1331, 1996, 2662, 3328},     // 960
    {665, 1331, 1996, 2662, 3993, 5324},    // UXGA
    {665, 1331, 1996, 2662, 3993, 5324},    // 1080P
    {765, 1530, 2295, 3061, 4592, 6656},    // WUXGA
    {832, 1664, 2496, 3328, 4992, 6656},    // 2.5M
    {998, 1996, 2662, 3993, 5324, 6656},    // 3M
    {1331, 1996, 2662, 3993, 5324, 6656},   // 5M
    {665, 998, 1331, 1664, 1996, 2662},     // 1080N
    {998, 1996, 2662, 3993, 5324, 6656},    // 4M
    {998, 1996, 2662, 3993, 5324, 6656},    // 6M
    {998, 1996, 2662, 3993, 5324, 6656},    // 8M
    {998, 1996, 2662, 3993, 5324, 6656},    // 12M
    {1331, 2662, 3993, 5324, 7321, 8652},   // 4K
    {332, 499, 665, 998, 1331, 1664},       // 720N
    {582, 665, 998, 1331, 1996, 2662},      // WSVGA
    {332, 499, 582, 832, 998, 1327},        // NHD
    {665, 998, 1331, 1996, 2662, 3328},     // 3M_N
    {665, 1331, 1996, 2662, 3993, 5324},    // 4M_N
    {832, 1664, 2496, 3328, 4992, 6656},    // 5M_N
    {1331, 1996, 2665, 3993, 5324, 6656},   // 4K_N
};
// clang-format on

/// Resolution names, indexed by resolution index; built before main() and never changed.
extern const ResolutionCatalogue kPalResolutions;
extern const ResolutionCatalogue kNtscResolutions;

// Video standards.
constexpr std::string_view DisplayText(VideoStandard standard) {
    return standard == VideoStandard::PAL ? "PAL" : "NTSC";
}
/// The frame rate to which the base bit rates belong; the frame-rate list runs from 1 to it.
constexpr int HighestFrameRate(VideoStandard standard) {
    return standard == VideoStandard::PAL ? 25 : 30;
}
const ResolutionCatalogue& Resolutions(VideoStandard standard);

// Codecs.
constexpr std::string_view DisplayText(VideoCodec codec) {
    return codec == VideoCodec::H264 ? "H264" : "H265";
}
constexpr const BaseKbpsTable& BaseTable(VideoCodec codec) {
    return codec == VideoCodec::H264 ? kH264BaseKbps : kH265BaseKbps;
}

// Quality grades: shown through the language support, so only the key lives here.
constexpr std::string_view LanguageKey(QualityGrade grade) {
    constexpr std::array<std::string_view, kQualityGradeCount> kKeys{
        "Quorvex.Worst", "Quorvex.Worse",  "Quorvex.General",
        "Quorvex.Good",  "Quorvex.Better", "Quorvex.Excellent"};
    return kKeys[static_cast<std::size_t>(grade)];
}

// Frame rates: whole frames per second, index = rate - 1.
constexpr int FrameRateCount(VideoStandard standard) {
    return HighestFrameRate(standard);
}
constexpr int FrameRateAt(int nIndex) {
    return nIndex + 1;
}

// I-frame intervals: the same under both standards, index = interval - 2.
inline constexpr std::array<int, 11> kIFrameIntervals{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// Duration: five independent counts, each offered from 0 to its maximum with index = value;
// 60 minutes or 12 months are valid and are never carried into the next unit.
enum class DurationUnit { Years = 0, Months, Days, Hours, Minutes };
inline constexpr int kDurationUnitCount = 5;
inline constexpr std::array<int, kDurationUnitCount> kDurationMaxima{5, 12, 31, 24, 60};
/// A year counts 365 days and a month 30 days.
inline constexpr std::array<std::int32_t, kDurationUnitCount> kSecondsPerDurationUnit{
    31'536'000, 2'592'000, 86'400, 3'600, 60};

constexpr int DurationMaximum(DurationUnit unit) {
    return kDurationMaxima[static_cast<std::size_t>(unit)];
}
