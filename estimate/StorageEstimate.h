#pragma once

#include <cstdint>

#include "CString.h"

/// The eleven selections of one recording, each exactly the index that the window's list reports.
struct EstimateRequest {
    std::int32_t nVideoStandard = 0;
    std::int32_t nVideoCodec = 0;
    std::int32_t nResolution = 0;
    std::int32_t nQuality = 0;
    std::int32_t nFps = 0;   // frame rate - 1
    std::int32_t nIGap = 0;  // I-frame interval - 2
    std::int32_t nYear = 0;
    std::int32_t nMonth = 0;
    std::int32_t nDay = 0;
    std::int32_t nHour = 0;
    std::int32_t nMinute = 0;
};

/// The figure and unit that the window shows, such as "972000.000" and "MB".
struct StorageSize {
    CString strSpace;
    CString strUnit;
};

/// Every step of one estimate, from the duration to the figure shown.
struct StorageEstimate {
    std::int32_t nSeconds = 0;
    std::int32_t nKbps = 0;
    std::uint64_t ullKBPerSec = 0;
    std::uint64_t ullTotalKB = 0;
    CString strSpace;
    CString strUnit;
};

/// Never fails and never reads outside the base tables, whatever the request holds: a codec
/// other than 0 to 3, or a resolution or quality without a table entry, gives a bit rate of 0.
/// Signed 32-bit steps that overflow for indices no window offers wrap as two's complement.
StorageEstimate CalculateStorage(const EstimateRequest& request);

/// Totals above 2^30 KB are shown in GB and above 2^20 KB in MB, as the single-precision value
/// nearest to the exact quotient, written with three decimals rounded half up; smaller totals
/// are shown as whole kilobytes.
StorageSize FormatStorageSize(std::uint64_t ullTotalKB);

/// The same figure written into a caller's buffer, for callers that format millions of totals;
/// returns the figure's length (at most kMaxStorageFigureLength) and sets *ppszUnit to the unit.
inline constexpr int kMaxStorageFigureLength = 24;
int FormatStorageFigure(std::uint64_t ullTotalKB, char (&szFigure)[kMaxStorageFigureLength + 1],
                        const char** ppszUnit);
