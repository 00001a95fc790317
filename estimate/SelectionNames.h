#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "VideoCatalogues.h"

// The selections by name, as a user types them: any letter case; a codec also with a dot
// ("H.265"); a resolution by its short name ("1080P") or its full catalogue text
// ("1080P(1920x1080)"). Quality grades have words of their own: CQualityGradeWords.

/// The edit distance of a and b, letter case ignored: insertions, deletions, substitutions and
/// swaps of two neighbouring characters, each counting one.
std::size_t EditDistance(std::string_view a, std::string_view b);

std::optional<VideoStandard> FindVideoStandard(std::string_view name);
std::optional<VideoCodec> FindVideoCodec(std::string_view name);
/// The resolution's index in the standard's catalogue.
std::optional<int> FindResolution(VideoStandard standard, std::string_view name);

/// "1080P" for "1080P(1920x1080)": the catalogue text up to its bracket.
std::string_view ResolutionShortName(VideoStandard standard, int nResolution);
/// "Good": the part of the grade's language key after "Quorvex.".
std::string_view QualityName(QualityGrade grade);
