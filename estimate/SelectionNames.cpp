/*
 * Turns typed names into catalogue values and back, and measures how far apart two spellings are.
 * The lookups compare whole names without regard to ASCII case and give nullopt when none matches,
 * never a nearest guess.
 */
#include "SelectionNames.h"

#include <algorithm>
#include <vector>

#include "TextHelpers.h"

std::size_t EditDistance(std::string_view a, std::string_view b) {
    // Optimal string alignment, over three rows of the table.
    std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t nCost = AsciiLower(a[i - 1]) == AsciiLower(b[j - 1]) ? 0 : 1;
            row[j] = std::min({previous[j] + 1, row[j - 1] + 1, previous[j - 1] + nCost});
            // A swap of neighbours extends the row two back: for "ab" and "ba" it gives before[0]
            // + 1 = 1, where the three edits above give 2.
            if (i > 1 && j > 1 && AsciiLower(a[i - 1]) == AsciiLower(b[j - 2]) &&
                AsciiLower(a[i - 2]) == AsciiLower(b[j - 1]))
                row[j] = std::min(row[j], before[j - 2] + 1);
        }
        // The order matters: the finished row must end in previous and the one before it in
        // before; row gets stale values, all overwritten next round.
        before.swap(previous);
        previous.swap(row);
    }
    // The last swap left the finished row here; with a empty it is still the first row, so the
    // result is b's length.
    return previous[b.size()];
}

std::optional<VideoStandard> FindVideoStandard(std::string_view name) {
    for (VideoStandard s : kVideoStandards)
        if (EqualsIgnoringAsciiCase(name, DisplayText(s))) return s;
    return std::nullopt;
}

std::optional<VideoCodec> FindVideoCodec(std::string_view name) {
    if (EqualsIgnoringAsciiCase(name, "H264") || EqualsIgnoringAsciiCase(name, "H.264"))
        return VideoCodec::H264;
    if (EqualsIgnoringAsciiCase(name, "H265") || EqualsIgnoringAsciiCase(name, "H.265"))
        return VideoCodec::H265;
    return std::nullopt;
}

std::optional<int> FindResolution(VideoStandard standard, std::string_view name) {
    const ResolutionCatalogue& catalogue = Resolutions(standard);
    for (int i = 0; i < kResolutionCount; ++i) {
        const std::string_view full = catalogue[static_cast<std::size_t>(i)].view();
        // If two entries share a short name, the lower index wins.
        if (EqualsIgnoringAsciiCase(name, full) ||
            EqualsIgnoringAsciiCase(name, ResolutionShortName(standard, i)))
            return i;
    }
    return std::nullopt;
}

std::string_view ResolutionShortName(VideoStandard standard, int nResolution) {
    const std::string_view full =
        Resolutions(standard)[static_cast<std::size_t>(nResolution)].view();
    // Without a bracket, find gives npos and the whole text is returned.
    return full.substr(0, full.find('('));
}

std::string_view QualityName(QualityGrade grade) {
    constexpr std::string_view kPrefix = "Quorvex.";
    return LanguageKey(grade).substr(kPrefix.size());
}
