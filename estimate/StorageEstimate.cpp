#include "StorageEstimate.h"

#include <bit>
#include <charconv>

#include "VideoCatalogues.h"

namespace {

// The estimate's 32-bit steps are signed, but a caller may pass any index; computing in
// unsigned and converting back wraps like two's complement instead of overflowing.
constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
// Truncating division; the two cases that have no int32 quotient are given one: a zero divisor
// gives 0 (no bit rate), and INT32_MIN / -1 wraps to INT32_MIN.
constexpr std::int32_t WrapDiv(std::int32_t a, std::int32_t b) {
    if (b == 0) return 0;
    if (b == -1) return WrapMul(a, -1);
    return a / b;
}

std::int32_t DurationSeconds(const EstimateRequest& r) {
    const std::int32_t counts[kDurationUnitCount] = {r.nYear, r.nMonth, r.nDay, r.nHour, r.nMinute};
    std::int32_t nSeconds = 0;
    for (int i = 0; i < kDurationUnitCount; ++i)
        nSeconds = WrapAdd(nSeconds, WrapMul(counts[i], kSecondsPerDurationUnit[i]));
    return nSeconds;
}

std::int32_t BitRateKbps(const EstimateRequest& r) {
    const BaseKbpsTable* pTable = nullptr;
    switch (r.nVideoCodec) {
        case 0:
        case 2:
            pTable = &kH264BaseKbps;
            break;
        case 1:
        case 3:
            pTable = &kH265BaseKbps;
            break;
        default:
            return 0;
    }
    if (r.nResolution < 0 || r.nResolution >= kResolutionCount || r.nQuality < 0 ||
        r.nQuality >= kQualityGradeCount)
        return 0;
    const std::int32_t nBase = (*pTable)[r.nResolution][r.nQuality];
    const std::int32_t nFmax = r.nVideoStandard == 0 ? 25 : 30;
    const std::int32_t nGap = WrapAdd(r.nIGap, 2);
    const std::int32_t nRate = WrapAdd(r.nFps, 1);
    const std::int32_t nNumerator = WrapMul(WrapAdd(WrapMul(nGap, nRate), 9), nBase);
    const std::int32_t nDenominator = WrapAdd(WrapMul(nFmax, nGap), 9);
    return WrapDiv(nNumerator, nDenominator);
}

// A value m * 2^e with m below 2^24 or equal to it: what a single-precision number holds.
struct Binary24 {
    std::uint64_t ullMantissa;
    int nExponent;
};

// Rounds a whole number to 24 significant bits, ties to even, as the conversion to float does,
// without going through a double (which would round twice above 2^53).
Binary24 RoundToSingle(std::uint64_t n) {
    const int nBits = std::bit_width(n);
    if (nBits <= 24) return {n, 0};
    const int nShift = nBits - 24;
    std::uint64_t m = n >> nShift;
    const std::uint64_t ullRest = n & ((std::uint64_t{1} << nShift) - 1);
    const std::uint64_t ullHalf = std::uint64_t{1} << (nShift - 1);
    if (ullRest > ullHalf || (ullRest == ullHalf && (m & 1) != 0)) ++m;
    return {m, nShift};
}

char* WriteUnsigned(char* p, std::uint64_t n) {
    // The buffer is always large enough for 20 digits, so to_chars cannot fail here.
    return std::to_chars(p, p + 20, n).ptr;
}

// Writes m * 2^e (e may be negative) with exactly three decimals taken from the exact binary
// value, a half in the last kept place going up.
char* WriteThreeDecimals(char* p, Binary24 value) {
    std::uint64_t ullWhole;
    std::uint64_t ullThousandths;
    if (value.nExponent >= 0) {
        ullWhole = value.ullMantissa << value.nExponent;
        ullThousandths = 0;
    } else {
        const int k = -value.nExponent;  // at most 20 for the scalings used here
        const std::uint64_t ullMask = (std::uint64_t{1} << k) - 1;
        ullWhole = value.ullMantissa >> k;
        const std::uint64_t ullScaled = (value.ullMantissa & ullMask) * 1000;
        ullThousandths = ullScaled >> k;
        const std::uint64_t ullCut = ullScaled & ullMask;
        if (ullCut >= (std::uint64_t{1} << (k - 1))) ++ullThousandths;
        if (ullThousandths == 1000) {
            ullThousandths = 0;
            ++ullWhole;
        }
    }
    p = WriteUnsigned(p, ullWhole);
    *p++ = '.';
    *p++ = static_cast<char>('0' + ullThousandths / 100);
    *p++ = static_cast<char>('0' + ullThousandths / 10 % 10);
    *p++ = static_cast<char>('0' + ullThousandths % 10);
    return p;
}

constexpr std::uint64_t kMegabyteThresholdKB = std::uint64_t{1} << 20;
constexpr std::uint64_t kGigabyteThresholdKB = std::uint64_t{1} << 30;

}  // namespace

int FormatStorageFigure(std::uint64_t ullTotalKB, char (&szFigure)[kMaxStorageFigureLength + 1],
                        const char** ppszUnit) {
    char* p = szFigure;
    if (ullTotalKB > kGigabyteThresholdKB) {
        Binary24 value = RoundToSingle(ullTotalKB);
        value.nExponent -= 20;
        p = WriteThreeDecimals(p, value);
        *ppszUnit = "GB";
    } else if (ullTotalKB > kMegabyteThresholdKB) {
        Binary24 value = RoundToSingle(ullTotalKB);
        value.nExponent -= 10;
        p = WriteThreeDecimals(p, value);
        *ppszUnit = "MB";
    } else {
        p = WriteUnsigned(p, ullTotalKB);
        *ppszUnit = "KB";
    }
    *p = '\0';
    return static_cast<int>(p - szFigure);
}

StorageSize FormatStorageSize(std::uint64_t ullTotalKB) {
    char szFigure[kMaxStorageFigureLength + 1];
    const char* pszUnit = nullptr;
    const int nLength = FormatStorageFigure(ullTotalKB, szFigure, &pszUnit);
    return {CString(szFigure, nLength), CString(pszUnit)};
}

StorageEstimate CalculateStorage(const EstimateRequest& request) {
    StorageEstimate result;
    result.nSeconds = DurationSeconds(request);
    result.nKbps = BitRateKbps(request);
    result.ullKBPerSec = static_cast<std::uint64_t>(static_cast<std::int64_t>(result.nKbps)) >> 3;
    result.ullTotalKB =
        result.ullKBPerSec * static_cast<std::uint64_t>(static_cast<std::int64_t>(result.nSeconds));
    StorageSize size = FormatStorageSize(result.ullTotalKB);
    result.strSpace = std::move(size.strSpace);
    result.strUnit = std::move(size.strUnit);
    return result;
}
