/*
 * Turns command-line text into an EstimateRequest and a StorageEstimate back into text. A request
 * comes either from ParseIndexList followed by CheckIndices, where the numbers are list positions
 * already, or from ResolveNamedSelections, which looks names up and converts plain values to
 * positions while checking them. Both ways share one field order, held in kRequestFieldNames and
 * kFields. Both parsing functions fill a local request and copy it out only on success, so a
 * refusal leaves the caller's request untouched and a reason in strReason. The append functions
 * add one line to a string and write nowhere themselves.
 */
#include "EstimateText.h"

#include <charconv>
#include <cstdint>

#include "CliOutput.h"
#include "QualityGradeWords.h"
#include "SelectionNames.h"
#include "VideoCatalogues.h"

// The order must match kFields entry by entry, or a message would name the wrong field. Two
// entries say "index" because the list holds a position there, not the frame rate or interval
// itself.
const std::array<std::string_view, kRequestFieldCount> kRequestFieldNames{
    "video standard", "codec",  "resolution", "quality", "frame-rate index", "I-frame index",
    "years",          "months", "days",       "hours",   "minutes"};

namespace {

using Field = std::int32_t EstimateRequest::*;
// Entry i is where number i of an index list is stored. The order is relied on elsewhere by
// number: CheckIndices treats 0 and 1 as unlimited and 4 as the frame rate, and
// ResolveNamedSelections finds the durations from 6 on.
constexpr std::array<Field, kRequestFieldCount> kFields{
    &EstimateRequest::nVideoStandard, &EstimateRequest::nVideoCodec, &EstimateRequest::nResolution,
    &EstimateRequest::nQuality,       &EstimateRequest::nFps,        &EstimateRequest::nIGap,
    &EstimateRequest::nYear,          &EstimateRequest::nMonth,      &EstimateRequest::nDay,
    &EstimateRequest::nHour,          &EstimateRequest::nMinute};

// A piece made only of blanks comes back empty, which ParseIndexList reports as missing.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// TooLarge is kept apart so that a well-formed number beyond 32 bits is not called "not a whole
// number".
enum class NumberResult { Ok, NotANumber, TooLarge };

// Takes decimal digits with an optional minus; std::from_chars accepts neither a leading plus nor
// leading blanks. The whole text must be used up: "12x" stops at the x and is NotANumber, while
// 2147483648 is one past the largest value and gives TooLarge.
NumberResult ParseInt32(std::string_view s, std::int32_t& n) {
    if (s.empty()) return NumberResult::NotANumber;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec == std::errc::result_out_of_range) return NumberResult::TooLarge;
    if (ec != std::errc() || ptr != s.data() + s.size()) return NumberResult::NotANumber;
    return NumberResult::Ok;
}

std::string RangeText(int nLow, int nHigh) {
    return std::to_string(nLow) + " to " + std::to_string(nHigh);
}

// Reads a plain number for a named option and checks it against the values the window offers.
bool ResolveCount(const std::optional<std::string>& value, const char* pszOption, int nLow,
                  int nHigh, std::string_view context, std::int32_t& nValue,
                  std::string& strReason) {
    // An option that was not given succeeds and leaves nValue alone, so the caller puts the
    // default there beforehand.
    if (!value) return true;
    std::int32_t n = 0;
    if (ParseInt32(*value, n) != NumberResult::Ok || n < nLow || n > nHigh) {
        strReason = std::string(pszOption) + " must be a whole number from " +
                    RangeText(nLow, nHigh) + std::string(context) + ", not " +
                    QuotedText(*value, kShownInput);
        return false;
    }
    nValue = n;
    return true;
}

}  // namespace

bool ParseIndexList(std::string_view text, EstimateRequest& request, std::string& strReason) {
    EstimateRequest parsed;
    int nField = 0;
    std::size_t nStart = 0;
    while (true) {
        const std::size_t nComma = text.find(',', nStart);
        const std::string_view piece = TrimBlanks(text.substr(
            nStart, nComma == std::string_view::npos ? std::string_view::npos : nComma - nStart));
        // Tested before the piece is parsed, which also keeps nField within kFields. A comma after
        // the eleventh number starts a twelfth piece, so it is refused even with nothing behind
        // it.
        if (nField == kRequestFieldCount) {
            strReason =
                "more than " + std::to_string(kRequestFieldCount) + " comma-separated indices";
            return false;
        }
        std::int32_t n = 0;
        switch (ParseInt32(piece, n)) {
            case NumberResult::Ok:
                parsed.*kFields[nField] = n;
                break;
            case NumberResult::TooLarge:
                strReason = std::string(kRequestFieldNames[nField]) + " " +
                            QuotedText(piece, kShownInput) +
                            " does not fit a signed 32-bit integer";
                return false;
            case NumberResult::NotANumber:
                strReason = std::string(kRequestFieldNames[nField]) + " " +
                            QuotedText(piece, kShownInput) +
                            (piece.empty() ? " is missing" : " is not a whole number");
                return false;
        }
        ++nField;
        if (nComma == std::string_view::npos) break;
        // After a trailing comma this equals the length of the text, which substr accepts and
        // answers with an empty piece.
        nStart = nComma + 1;
    }
    // Only too few numbers can arrive here, since a surplus was refused in the loop: "0,0,0" is
    // reported as found 3.
    if (nField != kRequestFieldCount) {
        strReason = "expected " + std::to_string(kRequestFieldCount) +
                    " comma-separated indices, found " + std::to_string(nField);
        return false;
    }
    request = parsed;
    return true;
}

bool CheckIndices(const EstimateRequest& request, std::string& strReason) {
    // Any standard other than 0 counts as NTSC. This must agree with the unlimited range the
    // standard is allowed.
    const int nHighestFps =
        HighestFrameRate(request.nVideoStandard == 0 ? VideoStandard::PAL : VideoStandard::NTSC);
    // Highest index of each list; the standard and the codec are not limited.
    const std::array<int, kRequestFieldCount> highest{-1,
                                                      -1,
                                                      kResolutionCount - 1,
                                                      kQualityGradeCount - 1,
                                                      nHighestFps - 1,
                                                      static_cast<int>(kIFrameIntervals.size()) - 1,
                                                      kDurationMaxima[0],
                                                      kDurationMaxima[1],
                                                      kDurationMaxima[2],
                                                      kDurationMaxima[3],
                                                      kDurationMaxima[4]};
    // Starting at 2 skips the standard and the codec, whose -1 entries are placeholders that are
    // never compared.
    for (int i = 2; i < kRequestFieldCount; ++i) {
        const std::int32_t n = request.*kFields[i];
        if (n < 0 || n > highest[i]) {
            strReason = std::string(kRequestFieldNames[i]) + " " + std::to_string(n) +
                        " is outside " + RangeText(0, highest[i]);
            // Only the frame-rate limit is chosen by the standard here, so only its message says
            // which standard applied.
            if (i == 4) strReason += request.nVideoStandard == 0 ? " (PAL)" : " (NTSC)";
            return false;
        }
    }
    return true;
}

bool ResolveNamedSelections(const NamedSelections& names, EstimateRequest& request,
                            std::string& strReason) {
    EstimateRequest r;
    // The standard is settled before the rest because the resolution lookup and the highest frame
    // rate both depend on it.
    VideoStandard standard = VideoStandard::PAL;
    if (names.standard) {
        const std::optional<VideoStandard> found = FindVideoStandard(*names.standard);
        if (!found) {
            strReason =
                "--standard must be PAL or NTSC, not " + QuotedText(*names.standard, kShownInput);
            return false;
        }
        standard = *found;
    }
    r.nVideoStandard = static_cast<std::int32_t>(standard);

    if (names.codec) {
        const std::optional<VideoCodec> codec = FindVideoCodec(*names.codec);
        if (!codec) {
            strReason = "--codec must be H264 or H265 (also H.264, H.265), not " +
                        QuotedText(*names.codec, kShownInput);
            return false;
        }
        r.nVideoCodec = static_cast<std::int32_t>(*codec);
    }

    if (names.resolution) {
        const std::optional<int> resolution = FindResolution(standard, *names.resolution);
        if (!resolution) {
            strReason = "--resolution " + QuotedText(*names.resolution, kShownInput) +
                        " is not one of the " + std::string(DisplayText(standard)) +
                        " resolutions (give a name such as 1080P or 1080P(1920x1080))";
            return false;
        }
        r.nResolution = *resolution;
    }

    if (names.quality) {
        // The lookup and the refusal use the same word list, so the message offers the words that
        // Find searches.
        const CQualityGradeWords& words = CQualityGradeWords::Shipped();
        const std::optional<QualityGrade> grade = words.Find(*names.quality);
        if (!grade) {
            strReason = "--quality must be " + words.List() + ", not " +
                        QuotedText(*names.quality, kShownInput);
            return false;
        }
        r.nQuality = static_cast<std::int32_t>(*grade);
    }

    const int nHighestFps = HighestFrameRate(standard);
    const std::string fpsContext = " under " + std::string(DisplayText(standard));
    // The first frame rate stands in for an absent --fps. Positions count from 0, so 25 frames per
    // second is stored as 24.
    std::int32_t nValue = 1;
    if (!ResolveCount(names.fps, "--fps", 1, nHighestFps, fpsContext, nValue, strReason))
        return false;
    r.nFps = nValue - 1;
    nValue = kIFrameIntervals.front();
    if (!ResolveCount(names.igap, "--igap", kIFrameIntervals.front(), kIFrameIntervals.back(), "",
                      nValue, strReason))
        return false;
    // Distance from the first interval equals the position only while the list rises in steps of
    // one: with 2 in front, interval 12 becomes 10.
    r.nIGap = nValue - kIFrameIntervals.front();

    const std::optional<std::string>* counts[kDurationUnitCount] = {
        &names.years, &names.months, &names.days, &names.hours, &names.minutes};
    const char* options[kDurationUnitCount] = {"--years", "--months", "--days", "--hours",
                                               "--minutes"};
    // Durations start at 0, so the number is its own index and goes straight into the request: u =
    // 0 fills field 6, the years, and u = 4 fills field 10, the minutes. An absent one keeps the
    // value that EstimateRequest starts with.
    for (int u = 0; u < kDurationUnitCount; ++u)
        if (!ResolveCount(*counts[u], options[u], 0, kDurationMaxima[u], "", r.*kFields[6 + u],
                          strReason))
            return false;

    request = r;
    return true;
}

namespace {

// The longest 64-bit value takes 20 characters, sign included, so the conversion fits.
// std::to_chars writes no terminating zero, which is why the text is appended up to the returned
// pointer.
void AppendSigned(std::string& out, std::int64_t n) {
    char sz[24];
    out.append(sz, std::to_chars(sz, sz + sizeof sz, n).ptr);
}
// Separate from AppendSigned so that totals above the signed 64-bit maximum do not turn negative.
void AppendUnsigned(std::string& out, std::uint64_t n) {
    char sz[24];
    out.append(sz, std::to_chars(sz, sz + sizeof sz, n).ptr);
}

}  // namespace

void AppendResultText(std::string& out, const StorageEstimate& estimate) {
    out += estimate.strSpace.view();
    out += ' ';
    out += estimate.strUnit.view();
    out += '\n';
}

void AppendResultJson(std::string& out, const StorageEstimate& estimate) {
    // The figure and the unit hold only digits, "." and letters, so they need no escaping.
    out += "{\"seconds\": ";
    AppendSigned(out, estimate.nSeconds);
    out += ", \"kbps\": ";
    AppendSigned(out, estimate.nKbps);
    out += ", \"kb_per_second\": ";
    AppendUnsigned(out, estimate.ullKBPerSec);
    out += ", \"total_kb\": ";
    AppendUnsigned(out, estimate.ullTotalKB);
    // The figure is quoted because it is display text in the chosen unit; total_kb carries the
    // plain number.
    out += ", \"figure\": \"";
    out += estimate.strSpace.view();
    out += "\", \"unit\": \"";
    out += estimate.strUnit.view();
    out += "\"}\n";
}
