#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Recorders.h"

// The exact search for the fewest recorders, and for that count the fewest arrays.
//
// Cameras of a group are identical, so a recorder's load is a vector of cameras per group, and
// what remains to place is another: with g groups of n_0..n_{g-1} cameras there are only
// (n_0 + 1) x ... x (n_{g-1} + 1) of them (65,536 at most for 4 groups of 60 cameras in all).
// The search is a depth-first search over what remains: it asks whether the remainder v fits on k
// more recorders (with at most T arrays in all), tries a load for the next recorder and asks the
// same of what is left. It is exact because every pruning keeps at least one best answer:
//
// - The next recorder takes a camera of the first group left: some recorder must, and the order
//   of recorders does not matter.
// - For the count, only loads that cannot take one more camera of any group left are tried. Any
//   split can be made so: moving a camera from another recorder onto one with room leaves that
//   one still within its limits (a subset of a load that fits fits), and an emptied recorder is one
//   fewer.
// - For the arrays, a load's arrays are fixed (bytes / usable per array, rounded up, at least 1),
//   and only loads that cannot take one more camera within those arrays are tried: moving a
//   camera onto a recorder within its arrays costs it nothing, and the other recorder needs no
//   more arrays than before. For the spread shown, where a group on fewer recorders breaks ties,
//   the camera moved is of a group the recorder already holds, so no group goes to one more
//   recorder either.
// - A remainder is given up when a bound says it needs more recorders (or arrays) than are left:
//   its cameras / channels, its bit rate / the limit, its bytes / the largest capacity, and for
//   each group its cameras / the most of them one recorder takes, each rounded up; arrays at
//   least its bytes / usable per array, rounded up, and one per recorder.
// - What a remainder was shown not to do is remembered: with k recorders (any capacity not
//   larger), or with k recorders and T arrays (or less). A remainder that cannot go on k
//   recorders of some capacity cannot go on them with less, so the counts of the candidates are
//   searched from the largest capacity down and share what was shown.
//
// The planner asks each question with one fewer than the best split found so far (first fit's,
// then each one the search finds): finding a split is quick, and only the last question, which
// fails, needs the whole search; that failure proves the split before it least. The spread is
// searched the same way for fewer (group, recorder) pairs at the same count and arrays.
//
// A node is one load made for the next recorder, whether it is tried, found able to take one
// more camera, bounded or remembered. The work per node is a few operations per group, so
// kRecorderSearchNodes bounds the time too.

/// Plans whose count vectors number more than this, or whose recorders more than
/// kMaxSearchRecorders, get the first-fit-decreasing answer alone: the search keeps one mark per
/// count vector, and goes one call deeper per recorder.
inline constexpr std::uint64_t kMaxSearchStates = std::uint64_t{1} << 22;
inline constexpr std::int64_t kMaxSearchRecorders = 1'024;

/// Cameras per group on one recorder, for every group of the plan.
using RecorderLoad = std::vector<std::int64_t>;

class RecorderSearch {
public:
    enum class Outcome { Found, Impossible, Stopped };

    /// Whether the search can take the groups: the count vectors, and every sum in 63 bits.
    static bool Takes(const std::vector<RecorderGroup>& groups);

    RecorderSearch(const std::vector<RecorderGroup>& groups, std::uint64_t nChannels,
                   std::uint64_t limitKbps);

    /// Whether the cameras go on `recorders` recorders of the largest capacity given; when found,
    /// `packing` holds their loads. Capacities must come largest first: what was shown for one
    /// holds for every smaller one. `nodes` grows by those searched; at `nodeLimit` it stops.
    Outcome FitCount(std::uint64_t capacityBytes, std::int64_t recorders, std::uint64_t nodeLimit,
                     std::uint64_t& nodes, std::vector<RecorderLoad>& packing);

    /// Whether the cameras go on at most `recorders` recorders of at most `maxArrays` arrays of
    /// `usableBytes` each, with at most `arrays` arrays in all; with `pieces`, with at most that
    /// many (group, recorder) pairs too, among the spreads of exactly `arrays` arrays.
    Outcome FitArrays(std::uint64_t usableBytes, std::int64_t maxArrays, std::int64_t recorders,
                      std::int64_t arrays, std::optional<std::int64_t> pieces,
                      std::uint64_t nodeLimit, std::uint64_t& nodes,
                      std::vector<RecorderLoad>& packing);

private:
    enum class Mode { Count, Arrays, Pieces };
    struct Remainder {
        std::uint64_t index = 0, cameras = 0, kbps = 0, bytes = 0;
    };

    Outcome Fit(const Remainder& v, std::int64_t recorders, std::int64_t budget, std::size_t depth);
    void Loads(std::size_t depth);
    void LoadsFrom(std::size_t depth, std::size_t j, std::uint64_t cameras, std::uint64_t kbps,
                   std::uint64_t bytes);
    void Leaf(std::size_t depth, std::uint64_t cameras, std::uint64_t kbps, std::uint64_t bytes);
    std::int64_t ArraysOf(std::uint64_t bytes) const;
    std::int64_t Cost(const std::int64_t* load, std::uint64_t bytes) const;
    std::int64_t LeastRecorders(const Remainder& v, std::size_t depth) const;
    std::int64_t LeastCost(const Remainder& v, std::size_t depth) const;
    Outcome Run(Mode mode, std::int64_t recorders, std::int64_t budget, std::uint64_t nodeLimit,
                std::uint64_t& nodes, std::vector<RecorderLoad>& packing);

    // The groups with cameras; the loads and remainders are over these.
    std::vector<std::size_t> m_groupOf;
    std::size_t m_nGroupsAll = 0;
    std::vector<std::uint64_t> m_count, m_kbps, m_bytes, m_stride;
    std::uint64_t m_channels = 0, m_limitKbps = 0;
    Remainder m_whole;

    // The search under way.
    Mode m_mode = Mode::Count;
    std::uint64_t m_capacity = 0, m_usable = 0;
    std::int64_t m_pieceWeight = 1;
    std::vector<std::uint64_t> m_mostPerRecorder;  // of each group, under m_capacity
    std::uint64_t m_nodes = 0, m_nodeLimit = 0;
    bool m_bStopped = false;
    std::vector<std::vector<std::int64_t>> m_remaining;  // per depth: cameras left per group
    std::vector<std::vector<std::int64_t>> m_loads;      // per depth: the loads to try, flat
    std::vector<std::vector<std::size_t>> m_order;       // per depth: the order to try them in
    std::vector<std::vector<std::uint64_t>> m_waste;     // per depth: bytes their arrays leave
    std::vector<std::int64_t> m_load;                    // the load being made
    std::vector<std::size_t> m_active;                   // the groups it may take
    std::vector<RecorderLoad> m_found;                   // the last recorder first

    // What was shown: a remainder's most recorders known too few (any capacity not larger)...
    std::uint64_t m_countCapacity = UINT64_MAX;
    std::vector<std::uint16_t> m_tooFewRecorders;
    // ...and, for the arrays or the spread, per (remainder, recorders) the largest budget known
    // too small, for the usable bytes, arrays and mode in m_budgetKey.
    std::unordered_map<std::uint64_t, std::int64_t> m_tooSmallBudget;
    std::vector<std::uint64_t> m_budgetKey;
};
