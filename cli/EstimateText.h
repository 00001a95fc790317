#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "StorageEstimate.h"

// The command line's side of the estimate: turning texts into requests, refusing what the
// window would never report, and writing results. Callers outside the window are untrusted, so
// every index is checked here before the estimate sees it.

inline constexpr int kRequestFieldCount = 11;

/// The fields in the order of an index list, as messages name them.
extern const std::array<std::string_view, kRequestFieldCount> kRequestFieldNames;

/// Lines longer than this are refused rather than buffered without bound.
inline constexpr std::size_t kMaxIndexListLength = 1024;

/// Reads the eleven comma-separated indices "S,C,R,Q,F,G,Y,MO,D,H,MI"; spaces and tabs around
/// each number are allowed. On failure returns false and says why in strReason.
bool ParseIndexList(std::string_view text, EstimateRequest& request, std::string& strReason);

/// Refuses an index that the window's lists never report; the standard and the codec may be
/// any 32-bit value, since the estimate has rules for all of them.
bool CheckIndices(const EstimateRequest& request, std::string& strReason);

/// The named selections of the command line; an absent one keeps the window's first entry.
struct NamedSelections {
    std::optional<std::string> standard, codec, resolution, quality, fps, igap;
    std::optional<std::string> years, months, days, hours, minutes;
};

/// Turns names (any letter case) and plain numbers into list indices, refusing any value that
/// the window does not offer.
bool ResolveNamedSelections(const NamedSelections& names, EstimateRequest& request,
                            std::string& strReason);

/// "950400 KB" and a line end.
void AppendResultText(std::string& out, const StorageEstimate& estimate);
/// One JSON object on one line, keys in a fixed order, and a line end.
void AppendResultJson(std::string& out, const StorageEstimate& estimate);
