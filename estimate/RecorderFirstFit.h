#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Recorders.h"

// First fit decreasing: the recorders a plan too large for the exact search gets, and the split
// the search starts from.

/// A count as a plan's integer; a negative one is 0.
inline PlanUInt128 AsPlanInteger(std::int64_t n) {
    return n > 0 ? static_cast<PlanUInt128>(n) : 0;
}

/// A recorder's load: (group, cameras) in group order, no 0.
using SparseLoad = std::vector<std::pair<std::int32_t, std::int64_t>>;

/// What one recorder takes: cameras, kbit/s and bytes (the largest capacity of a layout).
struct RecorderLimits {
    PlanUInt128 channels = 0, kbps = 0, capacity = 0;
};

/// The most cameras of a group one recorder takes alone.
PlanUInt128 MostPerRecorder(const RecorderGroup& group, const RecorderLimits& limits);

struct FirstFit {
    std::vector<SparseLoad> loads;  // one a recorder
    bool bTooMany = false;          // stopped past kMaxRecorders, or a camera fits none
};

/// Recorders filled first-fit: the groups with the largest share of a recorder first (plan order
/// among equals), each camera on the first recorder with room, opening one when none has; whole
/// groups are placed at once, as many cameras on a recorder as fit. The groups are taken in three
/// orders (by the largest of a camera's shares of the limits, by its bit rate, by its bytes), and
/// the one with the fewest recorders is kept.
FirstFit FirstFitDecreasing(const std::vector<RecorderGroup>& groups, const RecorderLimits& limits);
