/*
 * Looks for a way to spread groups of cameras over a given number of recorders by a depth-first
 * search with memory. Takes tells whether a plan is small enough, and the constructor packs it
 * into 64-bit tables. FitCount and FitArrays set the limits and hand over to Run, which starts
 * Fit. Each level of Fit fills one recorder: Loads lists the loads worth trying, and Fit calls
 * itself for the cameras left. Remainders proven hopeless are remembered between calls, and each
 * depth has its own work tables in the object, so one object serves one search at a time.
 */
#include "RecorderSearch.h"

#include <algorithm>
#include <limits>

namespace {

// Sums below 2^62 fit in signed and unsigned 64-bit integers, and two of them can still be added
// without overflow.
constexpr PlanUInt128 kSearchSumLimit = PlanUInt128{1} << 62;

}  // namespace

// Has to accept a plan before a RecorderSearch is built from it, since the constructor narrows to
// 64 bits and multiplies without checks.
bool RecorderSearch::Takes(const std::vector<RecorderGroup>& groups) {
    PlanUInt128 states = 1, cameras = 0, kbps = 0, bytes = 0;
    for (const RecorderGroup& group : groups) {
        if (group.nCameras <= 0) continue;
        const PlanUInt128 n = static_cast<PlanUInt128>(group.nCameras);
        // Each group can have 0 to n cameras left, so groups of 3 and 2 cameras have 4 * 3 = 12
        // possible remainders.
        states *= n + 1;
        cameras += n;
        kbps += n * group.streamKbps;
        bytes += n * group.cameraBytes;
        // Checked at every step, so that no product can pass 2^128 before it is seen.
        if (states > kMaxSearchStates || kbps >= kSearchSumLimit || bytes >= kSearchSumLimit)
            return false;
    }
    return cameras > 0;
}

RecorderSearch::RecorderSearch(const std::vector<RecorderGroup>& groups, std::uint64_t nChannels,
                               std::uint64_t limitKbps)
    : m_nGroupsAll(groups.size()), m_channels(nChannels), m_limitKbps(limitKbps) {
    // The strides number the remainders like digits of mixed base. With 3 and 2 cameras they are 1
    // and 4: 2 and 1 left make index 2 + 4 = 6, and the whole plan has 3 + 8 = 11, the last of 12.
    std::uint64_t stride = 1;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (groups[g].nCameras <= 0) continue;
        const auto n = static_cast<std::uint64_t>(groups[g].nCameras);
        // Groups without cameras are dropped here; m_groupOf keeps the place in the plan, which
        // Run needs to write the result back.
        m_groupOf.push_back(g);
        m_count.push_back(n);
        m_kbps.push_back(static_cast<std::uint64_t>(groups[g].streamKbps));
        m_bytes.push_back(static_cast<std::uint64_t>(groups[g].cameraBytes));
        m_stride.push_back(stride);
        m_whole.index += n * stride;
        m_whole.cameras += n;
        m_whole.kbps += n * m_kbps.back();
        m_whole.bytes += n * m_bytes.back();
        stride *= n + 1;
    }
    m_load.assign(m_count.size(), 0);
}

// A recorder without any bytes still counts one array. With 10 usable bytes an array, 25 bytes
// need 3.
std::int64_t RecorderSearch::ArraysOf(std::uint64_t bytes) const {
    return bytes == 0 ? 1 : static_cast<std::int64_t>(CeilQuotient(bytes, m_usable));
}

// The price of one recorder's load, taken off the budget by Fit. For the spread, each array weighs
// m_pieceWeight and each group on the load adds 1: with a weight of 13, 2 arrays and 3 groups cost
// 29.
std::int64_t RecorderSearch::Cost(const std::int64_t* load, std::uint64_t bytes) const {
    if (m_mode == Mode::Count) return 0;
    std::int64_t cost = ArraysOf(bytes);
    if (m_mode == Mode::Pieces) {
        cost *= m_pieceWeight;
        for (std::size_t g = 0; g < m_count.size(); ++g) cost += load[g] != 0 ? 1 : 0;
    }
    return cost;
}

// A lower bound used to give up early: the remainder needs at least as many recorders as its
// tightest measure. With 8 channels, 20 cameras need 3, whatever their bytes. A limit of 0 is left
// out to avoid a division by zero; Run has by then refused groups with a bit rate under such a
// limit.
std::int64_t RecorderSearch::LeastRecorders(const Remainder& v, std::size_t depth) const {
    std::uint64_t least = CeilQuotient(v.cameras, m_channels);
    if (m_limitKbps != 0) least = std::max(least, CeilQuotient(v.kbps, m_limitKbps));
    if (m_capacity != 0) least = std::max(least, CeilQuotient(v.bytes, m_capacity));
    const std::vector<std::int64_t>& left = m_remaining[depth];
    for (std::size_t g = 0; g < m_count.size(); ++g)
        least = std::max(least,
                         CeilQuotient(static_cast<std::uint64_t>(left[g]), m_mostPerRecorder[g]));
    return static_cast<std::int64_t>(least);
}

std::int64_t RecorderSearch::LeastCost(const Remainder& v, std::size_t depth) const {
    // Every recorder used has at least one array, so the number of recorders bounds the arrays
    // too. The result is in the units of Cost and can be compared with the budget.
    const std::int64_t arrays = std::max(
        LeastRecorders(v, depth), static_cast<std::int64_t>(CeilQuotient(v.bytes, m_usable)));
    if (m_mode != Mode::Pieces) return arrays;
    // Each group is on at least as many recorders as its cameras need at the most per recorder.
    std::int64_t pieces = 0;
    const std::vector<std::int64_t>& left = m_remaining[depth];
    for (std::size_t g = 0; g < m_count.size(); ++g)
        pieces += static_cast<std::int64_t>(
            CeilQuotient(static_cast<std::uint64_t>(left[g]), m_mostPerRecorder[g]));
    return arrays * m_pieceWeight + pieces;
}

void RecorderSearch::Leaf(std::size_t depth, std::uint64_t cameras, std::uint64_t kbps,
                          std::uint64_t bytes) {
    // Counts complete loads, not calls. Once the limit is passed, m_bStopped ends the loops in
    // LoadsFrom, and Fit returns Stopped through all its levels.
    if (++m_nodes > m_nodeLimit) {
        m_bStopped = true;
        return;
    }
    // The load must not take one more camera of a group left (for the spread: of a group it
    // holds), within the capacity (for the arrays: within its own arrays).
    const std::uint64_t capacity =
        m_mode == Mode::Count ? m_capacity : static_cast<std::uint64_t>(ArraysOf(bytes)) * m_usable;
    const std::vector<std::int64_t>& left = m_remaining[depth];
    for (std::size_t g : m_active) {
        const std::int64_t x = m_load[g];
        // Nothing more can be added of a group that is on the load entirely.
        if (x == left[g] || (m_mode == Mode::Pieces && x == 0)) continue;
        if (cameras + 1 <= m_channels && kbps + m_kbps[g] <= m_limitKbps &&
            bytes + m_bytes[g] <= capacity)
            return;
    }
    std::vector<std::int64_t>& loads = m_loads[depth];
    // Loads lie one after another in a flat table, one number for each group, including the groups
    // that are used up.
    loads.insert(loads.end(), m_load.begin(), m_load.end());
}

// Chooses the number of cameras for the j-th group that has some left, then goes on to the next
// group; the last one ends in Leaf. The sums passed along are those of the groups already chosen
// and stay within the limits, so the subtractions below cannot wrap around.
void RecorderSearch::LoadsFrom(std::size_t depth, std::size_t j, std::uint64_t cameras,
                               std::uint64_t kbps, std::uint64_t bytes) {
    const std::size_t g = m_active[j];
    const bool bFirst = j == 0, bLast = j + 1 == m_active.size();
    auto hi = static_cast<std::uint64_t>(m_remaining[depth][g]);
    hi = std::min(hi, m_channels - cameras);
    if (m_kbps[g] != 0) hi = std::min(hi, (m_limitKbps - kbps) / m_kbps[g]);
    if (m_bytes[g] != 0) hi = std::min(hi, (m_capacity - bytes) / m_bytes[g]);
    // Some recorder must hold the first group left, and recorders are interchangeable, so that one
    // is filled now. This avoids trying the same split in another order.
    const std::uint64_t lo = bFirst ? 1 : 0;
    if (hi < lo) return;
    auto with = [&](std::uint64_t x, auto&& next) {
        m_load[g] = static_cast<std::int64_t>(x);
        next(cameras + x, kbps + x * m_kbps[g], bytes + x * m_bytes[g]);
        // Reset so that m_load is all zero again when the enumeration ends.
        m_load[g] = 0;
    };
    if (!bLast) {
        // Counts down from hi to lo inclusive without passing below zero: hi 3 and lo 1 give 3, 2,
        // 1.
        for (std::uint64_t x = hi + 1; x-- > lo && !m_bStopped;)
            with(x, [&](std::uint64_t c, std::uint64_t k, std::uint64_t b) {
                LoadsFrom(depth, j + 1, c, k, b);
            });
        return;
    }
    auto leaf = [&](std::uint64_t c, std::uint64_t k, std::uint64_t b) { Leaf(depth, c, k, b); };
    if (m_mode == Mode::Count) {
        // With the other groups fixed, fewer cameras of the last one would leave room for another,
        // and Leaf would drop the load.
        with(hi, leaf);
        return;
    }
    // The most of the last group for each number of arrays the load can have, from the most
    // arrays down: any other number is not the most within its arrays.
    bool bZeroTried = false;
    // With 10 usable bytes an array, 4 bytes already loaded, cameras of 3 bytes and hi 5, the
    // first try has 19 bytes on 2 arrays. One array fewer holds 10, so next is (10 - 4) / 3 = 2,
    // and after that one array is left and the loop ends.
    for (std::uint64_t x = hi;;) {
        with(x, leaf);
        bZeroTried = x == 0;
        if (m_bStopped) return;
        const std::uint64_t loadBytes = bytes + x * m_bytes[g];
        const std::int64_t arrays = ArraysOf(loadBytes);
        const std::uint64_t fewer = static_cast<std::uint64_t>(arrays - 1) * m_usable;
        // Stops when the other groups alone need more than the smaller number of arrays.
        if (arrays <= 1 || m_bytes[g] == 0 || fewer < bytes) break;
        const std::uint64_t next = (fewer - bytes) / m_bytes[g];
        if (next < lo || next >= x) break;
        x = next;
    }
    // For the spread, a group left off the load needs no check.
    if (m_mode == Mode::Pieces && lo == 0 && !bZeroTried) with(0, leaf);
}

void RecorderSearch::Loads(std::size_t depth) {
    m_loads[depth].clear();
    // m_active and m_load are shared by all depths, which works because the list is complete
    // before Fit goes deeper.
    m_active.clear();
    for (std::size_t g = 0; g < m_count.size(); ++g)
        if (m_remaining[depth][g] != 0) m_active.push_back(g);
    if (!m_active.empty()) LoadsFrom(depth, 0, 0, 0, 0);
}

RecorderSearch::Outcome RecorderSearch::Fit(const Remainder& v, std::int64_t recorders,
                                            std::int64_t budget, std::size_t depth) {
    // Recorders may be left over, so the packing found can have fewer loads than were allowed.
    if (v.cameras == 0) return Outcome::Found;
    if (recorders == 0 || LeastRecorders(v, depth) > recorders) return Outcome::Impossible;
    if (m_mode != Mode::Count && LeastCost(v, depth) > budget) return Outcome::Impossible;
    // recorders is at most kMaxSearchRecorders, so each pair of remainder and recorders gets its
    // own key.
    const std::uint64_t key = v.index * static_cast<std::uint64_t>(kMaxSearchRecorders + 1) +
                              static_cast<std::uint64_t>(recorders);
    if (m_mode == Mode::Count) {
        // Holds the largest number of recorders known to fail for this remainder; fewer must fail
        // as well. An entry of 0 means nothing is known, and recorders is at least 1 here.
        if (m_tooFewRecorders[v.index] >= recorders) return Outcome::Impossible;
    } else if (const auto it = m_tooSmallBudget.find(key);
               it != m_tooSmallBudget.end() && it->second >= budget) {
        return Outcome::Impossible;
    }
    Loads(depth);
    // Returns before the tables are written, since a list cut short proves nothing.
    if (m_bStopped) return Outcome::Stopped;
    const std::size_t nGroups = m_count.size();
    const std::size_t nLoads = m_loads[depth].size() / nGroups;
    std::vector<std::size_t>& order = m_order[depth];
    order.resize(nLoads);
    for (std::size_t i = 0; i < nLoads; ++i) order[i] = i;
    if (m_mode != Mode::Count) {
        // The loads that waste least of their arrays first: a spread of few arrays is met
        // sooner, so that the budget comes down quickly.
        std::vector<std::uint64_t>& waste = m_waste[depth];
        waste.resize(nLoads);
        for (std::size_t i = 0; i < nLoads; ++i) {
            const std::int64_t* load = m_loads[depth].data() + i * nGroups;
            std::uint64_t bytes = 0;
            for (std::size_t g = 0; g < nGroups; ++g)
                bytes += static_cast<std::uint64_t>(load[g]) * m_bytes[g];
            // With 10 usable bytes an array, 25 bytes take 3 arrays and waste 5.
            waste[i] = static_cast<std::uint64_t>(ArraysOf(bytes)) * m_usable - bytes;
        }
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return waste[a] < waste[b]; });
    }
    for (std::size_t i : order) {
        const std::int64_t* load = m_loads[depth].data() + i * nGroups;
        Remainder next = v;
        std::uint64_t loadBytes = 0;
        for (std::size_t g = 0; g < nGroups; ++g) {
            const auto x = static_cast<std::uint64_t>(load[g]);
            // Written anew for each load tried. The deeper level exists because Run makes one more
            // than there are recorders.
            m_remaining[depth + 1][g] = m_remaining[depth][g] - load[g];
            next.index -= x * m_stride[g];
            next.cameras -= x;
            next.kbps -= x * m_kbps[g];
            loadBytes += x * m_bytes[g];
        }
        next.bytes -= loadBytes;
        const std::int64_t cost = Cost(load, loadBytes);
        // In Count mode the cost and the budget are both 0, so no load is passed over here.
        if (cost > budget) continue;
        const Outcome outcome = Fit(next, recorders - 1, budget - cost, depth + 1);
        if (outcome == Outcome::Stopped) return outcome;
        if (outcome == Outcome::Found) {
            // The loads of deeper levels are made anew on each visit, so this one is still here.
            m_found.emplace_back(load, load + nGroups);
            return outcome;
        }
    }
    // Reached only when every load has failed. The old entry was lower than recorders, or the test
    // above would have returned, so this raises it.
    if (m_mode == Mode::Count) {
        m_tooFewRecorders[v.index] = static_cast<std::uint16_t>(recorders);
    } else {
        std::int64_t& known = m_tooSmallBudget[key];
        known = std::max(known, budget);
    }
    return Outcome::Impossible;
}

RecorderSearch::Outcome RecorderSearch::Run(Mode mode, std::int64_t recorders, std::int64_t budget,
                                            std::uint64_t nodeLimit, std::uint64_t& nodes,
                                            std::vector<RecorderLoad>& packing) {
    // Stopped means that there is no answer, which a caller must not take for Impossible.
    if (recorders < 0 || recorders > kMaxSearchRecorders || m_count.empty())
        return Outcome::Stopped;
    // Both are divisors in the bounds, so zero has to be turned away first.
    if (m_channels == 0 || m_capacity == 0) return Outcome::Impossible;
    m_mode = mode;
    m_mostPerRecorder.assign(m_count.size(), 0);
    for (std::size_t g = 0; g < m_count.size(); ++g) {
        std::uint64_t most = m_channels;
        if (m_kbps[g] != 0) most = std::min(most, m_limitKbps / m_kbps[g]);
        if (m_bytes[g] != 0) most = std::min(most, m_capacity / m_bytes[g]);
        if (most == 0) return Outcome::Impossible;  // a camera alone breaks a limit
        m_mostPerRecorder[g] = most;
    }
    const auto depths = static_cast<std::size_t>(recorders) + 1;
    // The tables only grow, so their memory is used again by later calls.
    m_remaining.resize(std::max(m_remaining.size(), depths));
    m_loads.resize(std::max(m_loads.size(), depths));
    m_order.resize(std::max(m_order.size(), depths));
    m_waste.resize(std::max(m_waste.size(), depths));
    for (auto& left : m_remaining) left.assign(m_count.size(), 0);
    m_remaining[0] = std::vector<std::int64_t>(m_count.begin(), m_count.end());
    // The count goes on from the caller's value and is handed back below, so that one limit can
    // cover several calls.
    m_nodes = nodes;
    m_nodeLimit = nodeLimit;
    m_bStopped = false;
    m_found.clear();
    const Outcome outcome = Fit(m_whole, recorders, budget, 0);
    nodes = m_nodes;
    if (outcome == Outcome::Found) {
        packing.clear();
        // Fit adds its loads on the way back from the deepest level, so reading them in reverse
        // puts the first recorder first.
        for (auto it = m_found.rbegin(); it != m_found.rend(); ++it) {
            RecorderLoad load(m_nGroupsAll, 0);
            for (std::size_t g = 0; g < m_count.size(); ++g) load[m_groupOf[g]] = (*it)[g];
            packing.push_back(std::move(load));
        }
    }
    return outcome;
}

RecorderSearch::Outcome RecorderSearch::FitCount(std::uint64_t capacityBytes,
                                                 std::int64_t recorders, std::uint64_t nodeLimit,
                                                 std::uint64_t& nodes,
                                                 std::vector<RecorderLoad>& packing) {
    // Made on the first call, with one entry for each remainder, and kept for later calls.
    if (m_tooFewRecorders.empty()) {
        std::uint64_t states = 1;
        for (std::uint64_t n : m_count) states *= n + 1;
        m_tooFewRecorders.assign(states, 0);
    }
    // What a larger capacity could not do, neither can this one; not the other way round.
    if (capacityBytes > m_countCapacity)
        std::fill(m_tooFewRecorders.begin(), m_tooFewRecorders.end(), 0);
    m_countCapacity = capacityBytes;
    m_capacity = capacityBytes;
    m_usable = capacityBytes;
    return Run(Mode::Count, recorders, 0, nodeLimit, nodes, packing);
}

RecorderSearch::Outcome RecorderSearch::FitArrays(std::uint64_t usableBytes, std::int64_t maxArrays,
                                                  std::int64_t recorders, std::int64_t arrays,
                                                  std::optional<std::int64_t> pieces,
                                                  std::uint64_t nodeLimit, std::uint64_t& nodes,
                                                  std::vector<RecorderLoad>& packing) {
    if (usableBytes == 0 || maxArrays <= 0) return Outcome::Impossible;
    // More pairs than any spread of these recorders has, so that one array outweighs them all.
    m_pieceWeight = pieces ? recorders * static_cast<std::int64_t>(m_count.size()) + 1 : 1;
    // The remembered budgets hold only for these values. When one of them changes, the table is
    // emptied, or it would rule out spreads that now fit.
    const std::vector<std::uint64_t> key{usableBytes, static_cast<std::uint64_t>(maxArrays),
                                         pieces ? 1u : 0u,
                                         static_cast<std::uint64_t>(m_pieceWeight)};
    if (key != m_budgetKey) {
        m_tooSmallBudget.clear();
        m_budgetKey = key;
    }
    m_usable = usableBytes;
    // The plan's bytes are below 2^62, so a larger capacity never binds.
    const PlanUInt128 capacity =
        static_cast<PlanUInt128>(usableBytes) * static_cast<PlanUInt128>(maxArrays);
    m_capacity = capacity > kSearchSumLimit ? static_cast<std::uint64_t>(kSearchSumLimit)
                                            : static_cast<std::uint64_t>(capacity);
    // With 4 recorders and 3 groups the weight is 13, so 5 arrays and 7 pieces give a budget of
    // 72. Any spread on 6 arrays costs at least 78 and is refused, however few pieces it has.
    const std::int64_t budget = pieces ? arrays * m_pieceWeight + *pieces : arrays;
    return Run(pieces ? Mode::Pieces : Mode::Arrays, recorders, budget, nodeLimit, nodes, packing);
}
