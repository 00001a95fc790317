#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "SitePlan.h"

// How many recorders of one model a site needs, which cameras go on each and their disks.
//
// A recorder holds a load (some cameras of each group) when the cameras are at most its channels,
// their streams (video and audio) at most its incoming limit, and the bytes their retentions need
// at most its largest capacity: as many arrays of the layout as its bays hold, after the spares
// its arrays share. One layout serves every recorder; each candidate layout of the storage is
// judged on its own and the best is chosen.
//
// The count is searched exactly over count vectors: cameras of a group are identical, so a
// recorder's load is a vector of cameras per group, and what remains to place is another.
// RecorderSearch.h tells how the search works and why its answer is exact; a plan too large for
// it gets a first-fit-decreasing answer, which is proven least only when it meets the bound.

/// The most recorders a plan may need; a plan needing more is refused.
inline constexpr std::int64_t kMaxRecorders = 10'000;

/// Every candidate's search for its count and arrays stops after this many nodes (a node is one
/// load tried for the next recorder: RecorderSearch.h). A count, never a time, so every machine
/// gives the same answer. The hardest plans of up to 4 groups and 60 cameras found so far take
/// 3.2 million for one layout (bench/README.md), under 0.3 s; the bound leaves room for harder
/// ones. Larger plans may stop there, and then give what they found, not proven, beside the bound.
inline constexpr std::uint64_t kRecorderSearchNodes = 10'000'000;
/// The chosen layout's spread (which cameras go together, keeping its count and arrays) is
/// searched for the fewest (group, recorder) pairs until none fewer is found or this many nodes
/// more are spent: the spread only breaks ties, so it gets a share of its own.
inline constexpr std::uint64_t kRecorderSpreadNodes = 1'000'000;

/// The recorder model: the plan's `recorder` object.
struct RecorderModel {
    std::int32_t nChannels = 1;
    std::int32_t nIncomingMbps = 1;
    std::int32_t nReservePercent = 0;
    std::int32_t nBays = 1;
    std::int32_t nSharedSpares = 0;
    std::optional<std::int64_t> count;  // recorders installed, to be judged
};

/// The incoming bit rate a recorder may take: incoming_mbps x 10 x (100 - reserve_percent)
/// kbit/s, so that 1 Mbit/s is 1,000 kbit/s and the reserve comes off in whole percent.
PlanUInt128 RecorderLimitKbps(const RecorderModel& model);

/// One group as a recorder sees it: its cameras, each one's stream (video and audio) and the
/// bytes each one's retention needs (the group's bytes divided by its count: exact).
struct RecorderGroup {
    std::int64_t nCameras = 0;
    PlanUInt128 streamKbps = 0;
    PlanUInt128 cameraBytes = 0;
};

/// The groups of a computed plan; every group must have its retention (bytes), as the plan
/// reader ensures with a recorder; one without gets 0 bytes.
std::vector<RecorderGroup> RecorderGroupsOf(const SitePlan& plan, const PlanFigures& figures);

/// One candidate layout: its array width, hot spares per array, usable bytes per array and the
/// bytes of one disk.
struct RecorderLayout {
    std::int32_t nDisksPerArray = 1;
    std::int32_t nHotSpares = 0;
    PlanUInt128 usableBytesPerArray = 0;
    PlanUInt128 diskBytes = 0;
};

/// The layout of a planner's candidate.
RecorderLayout RecorderLayoutOf(const StorageFigures& layout);

enum class RecorderLimit : std::int32_t { Channels = 0, Incoming, Storage };

/// Recorders that hold the same cameras, shown once with their number. The figures are one
/// recorder's.
struct RecorderKind {
    std::int64_t nRecorders = 0;
    std::vector<std::pair<std::int32_t, std::int64_t>>
        cameras;  // (group, cameras): plan order, no 0
    std::int64_t nCameras = 0;
    PlanUInt128 bandwidthKbps = 0;
    PlanUInt128 neededBytes = 0;
    PlanUInt128 arrays = 0;  // at least 1: bytes / usable per array, rounded up
    PlanUInt128 disks = 0;   // arrays x (width + hot spares) + shared spares
    PlanUInt128 rawBytes = 0;
    PlanUInt128 capacityBytes = 0;  // arrays x usable per array
};

/// One candidate that can serve, with its own count and, for that count, its fewest arrays.
struct RecorderLayoutAnswer {
    std::size_t nLayout = 0;           // its place in the candidates as given (the plan's order)
    std::int64_t nMaxArrays = 0;       // A = (bays - shared spares) / (width + hot spares)
    PlanUInt128 maxCapacityBytes = 0;  // A x usable per array
    std::int64_t nRecorders = 0;       // the fewest found
    bool bCountLeast = false;          // no fewer recorders can hold the cameras under this layout
    bool bArraysLeast = false;         // and no fewer arrays with that many recorders
    PlanUInt128 arrays = 0;            // over every recorder
    PlanUInt128 disks = 0;             // over every recorder, with the site's global spares once
    PlanUInt128 rawBytes = 0;
    PlanUInt128 capacityBytes = 0;
    std::uint64_t nNodes = 0;  // searched for this layout (the chosen one's with its spread)
};

/// Why a plan cannot be given recorders.
struct RecorderRefusal {
    enum class Reason : std::int32_t {
        Bays,     // no candidate's array with its hot spares and the shared spares fits the bays
        Camera,   // one camera of a group alone breaks a limit under every candidate
        TooMany,  // more than kMaxRecorders recorders are needed
    };
    Reason reason = Reason::Bays;
    std::int32_t nBays = 0;                         // Bays: the recorder's bays
    std::int64_t nFewestBays = 0;                   // Bays: the fewest a candidate needs
    std::int32_t nGroup = 0;                        // Camera: the group, counted from 0
    RecorderLimit limit = RecorderLimit::Channels;  // Camera: the limit it breaks
    PlanUInt128 cameraFigure = 0;                   // Camera: 1 camera, its kbit/s or its bytes
    PlanUInt128 limitFigure = 0;  // Camera: channels, the limit in kbit/s, the largest capacity
    PlanUInt128 lowerBound = 0;   // TooMany: the bound
    std::int64_t nFound = 0;      // TooMany: the fewest found, when the bound was within
};

struct RecorderAnswer {
    std::optional<RecorderRefusal> refusal;  // when set, only limitKbps and the bound are given
    PlanUInt128 limitKbps = 0;
    /// L: no layout can do with fewer recorders, by the limit it names.
    PlanUInt128 lowerBound = 0;
    RecorderLimit boundBy = RecorderLimit::Channels;
    std::int64_t nNeeded = 0;  // R: the fewest found over every candidate
    bool bLeast = false;       // R is L, or R - 1 was shown not to hold the cameras
    std::optional<bool> fits;  // with a count installed: R <= count; false or null as the plan says
    /// Every candidate that can serve, best first: the fewest recorders, then the fewest disks,
    /// then the least raw bytes, then the plan's order. The first is the chosen layout.
    std::vector<RecorderLayoutAnswer> layouts;
    /// The chosen layout's recorders: the most recorders first, then the most cameras of group
    /// 0, 1, ...
    std::vector<RecorderKind> kinds;
    std::uint64_t nNodes = 0;        // searched in all
    std::uint64_t nSpreadNodes = 0;  // of which for the chosen layout's spread
};

/// Plans the recorders of a site: the groups in plan order, the model, the candidate layouts in
/// the plan's order, and the spares kept on the shelf for the whole site.
RecorderAnswer PlanRecorders(const std::vector<RecorderGroup>& groups, const RecorderModel& model,
                             const std::vector<RecorderLayout>& layouts,
                             std::int32_t nGlobalSpares);
