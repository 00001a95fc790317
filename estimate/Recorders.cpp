/*
 * Works out how many recorders of one model a plan's cameras need, which disk layout serves them
 * with the least, and which cameras go on each recorder. Each camera is first checked against a
 * recorder's channels, bit rate and capacity. First fit then gives a starting split for each
 * capacity, and the exact search, where it can take the groups, lowers first the recorders, then
 * the arrays of each layout, and last the spread of the chosen layout's groups. Each step starts
 * from the loads the one before it found, so their order matters. The search's dense loads are
 * turned into sparse ones for comparing and counting.
 */
#include "Recorders.h"

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

#include "RecorderFirstFit.h"
#include "RecorderSearch.h"

namespace {

// The uint64 the search works in; any larger figure is beyond every sum it meets.
std::uint64_t Clamp64(PlanUInt128 n) {
    constexpr PlanUInt128 kMost = PlanUInt128{1} << 63;
    return static_cast<std::uint64_t>(n > kMost ? kMost : n);
}

// a / b rounded up, and "more than any" where nothing can be divided by 0.
PlanUInt128 Quotient(PlanUInt128 a, PlanUInt128 b) {
    // 0 / 0 counts as 0, so a plan that puts no load on a limit of 0 needs nothing from it.
    // Anything else over 0 gives the largest 128-bit value, which wins in BoundFor.
    if (b == 0) return a == 0 ? 0 : ~PlanUInt128{0};
    return CeilQuotient(a, b);
}

// Drops the groups with no cameras and keeps the rest in ascending order: {3, 0, 2} becomes {(0,
// 3), (2, 2)}. Equal loads therefore compare equal, and the size of a sparse load is the number of
// groups on that recorder.
SparseLoad Sparse(const RecorderLoad& load) {
    SparseLoad sparse;
    for (std::size_t g = 0; g < load.size(); ++g)
        if (load[g] != 0) sparse.emplace_back(static_cast<std::int32_t>(g), load[g]);
    return sparse;
}

PlanUInt128 LoadBytes(const SparseLoad& load, const std::vector<RecorderGroup>& groups) {
    PlanUInt128 bytes = 0;
    for (const auto& [g, n] : load)
        bytes += AsPlanInteger(n) * groups[static_cast<std::size_t>(g)].cameraBytes;
    return bytes;
}

// A recorder has at least one array, even when its load needs no bytes: with 10 usable bytes, 25
// bytes take 3 arrays and 0 bytes take 1.
PlanUInt128 ArraysOf(PlanUInt128 bytes, PlanUInt128 usable) {
    return std::max(PlanUInt128{1}, Quotient(bytes, usable));
}

// Rounds up for each recorder on its own, since recorders share no arrays: two loads of 15 bytes
// with 10 usable take 2 + 2 = 4 arrays, not the 3 that 30 bytes would take together.
PlanUInt128 PackingArrays(const std::vector<SparseLoad>& loads,
                          const std::vector<RecorderGroup>& groups, PlanUInt128 usable) {
    PlanUInt128 arrays = 0;
    for (const SparseLoad& load : loads) arrays += ArraysOf(LoadBytes(load, groups), usable);
    return arrays;
}

// Counts (group, recorder) pairs; this relies on Sparse leaving out the groups with no cameras.
std::int64_t PackingPieces(const std::vector<SparseLoad>& loads) {
    std::int64_t pieces = 0;
    for (const SparseLoad& load : loads) pieces += static_cast<std::int64_t>(load.size());
    return pieces;
}

std::vector<SparseLoad> SparsePacking(const std::vector<RecorderLoad>& packing) {
    std::vector<SparseLoad> loads;
    for (const RecorderLoad& load : packing) loads.push_back(Sparse(load));
    return loads;
}

// Kinds: the most recorders first, then the most cameras of group 0, 1, ...
bool KindBefore(const RecorderKind& a, const RecorderKind& b) {
    if (a.nRecorders != b.nRecorders) return a.nRecorders > b.nRecorders;
    auto ia = a.cameras.begin(), ib = b.cameras.begin();
    for (; ia != a.cameras.end() && ib != b.cameras.end(); ++ia, ++ib) {
        // The one holding an earlier group holds more of it: the other has none.
        if (ia->first != ib->first) return ia->first < ib->first;
        if (ia->second != ib->second) return ia->second > ib->second;
    }
    // One load is the start of the other, or they are equal: the longer goes first, so {(0, 2),
    // (1, 1)} comes before {(0, 2)}. Equal kinds give false, as a sort's ordering must.
    return ia != a.cameras.end() && ib == b.cameras.end();
}

// A layout of which one recorder holds at least one array. nLayout keeps its index in the caller's
// list, which its place among the candidates does not give once others are left out.
struct Candidate {
    std::size_t nLayout = 0;
    RecorderLayout layout;
    std::int64_t nMaxArrays = 0;
    PlanUInt128 capacity = 0;
};

// One capacity's count: the fewest recorders found and whether no fewer can do.
struct CountResult {
    std::int64_t nRecorders = 0;
    bool bLeast = false;
    std::vector<SparseLoad> loads;
    std::uint64_t nNodes = 0;
};

// The arrays found for one layout at the count asked for. nRecorders is taken from the loads,
// because the search may answer with fewer recorders than it was allowed; bLeast speaks of the
// arrays, not of the recorders.
struct ArraysResult {
    std::int64_t nRecorders = 0;
    bool bLeast = false;
    std::vector<SparseLoad> loads;
    PlanUInt128 arrays = 0;
    std::uint64_t nNodes = 0;
};

// Takes the largest quotient; on a tie the earlier one is named, so {3, 5, 5} gives 5 by index 1.
// The index is cast to RecorderLimit, so callers that pass pBy must list the quotients in that
// enum's order, and the list must not be empty.
PlanUInt128 BoundFor(const std::vector<PlanUInt128>& quotients, RecorderLimit* pBy) {
    std::size_t by = 0;
    for (std::size_t i = 1; i < quotients.size(); ++i)
        if (quotients[i] > quotients[by]) by = i;
    if (pBy) *pBy = static_cast<RecorderLimit>(by);
    return quotients[by];
}

}  // namespace

// Mbps x 1,000 x (100 - reserve) / 100 is done as x 10 x (100 - reserve), which needs no division
// and loses nothing: 400 Mbps with 25% in reserve leaves 400 x 10 x 75 = 300,000 kbps. A negative
// reserve counts as none.
PlanUInt128 RecorderLimitKbps(const RecorderModel& model) {
    if (model.nIncomingMbps <= 0 || model.nReservePercent >= 100) return 0;
    return AsPlanInteger(model.nIncomingMbps) * 10 *
           AsPlanInteger(100 - std::max(model.nReservePercent, 0));
}

// Groups without cameras stay in the result, so an index here is also the group's index in the
// plan. The figures hold bytes for a whole group, which are divided down to one camera; the test
// for cameras keeps that from dividing by 0.
std::vector<RecorderGroup> RecorderGroupsOf(const SitePlan& plan, const PlanFigures& figures) {
    std::vector<RecorderGroup> groups;
    for (std::size_t g = 0; g < plan.groups.size() && g < figures.groups.size(); ++g) {
        RecorderGroup group;
        group.nCameras = plan.groups[g].nCount;
        group.streamKbps = AsPlanInteger(figures.groups[g].nStreamKbps);
        if (figures.groups[g].bytes && group.nCameras > 0)
            group.cameraBytes = *figures.groups[g].bytes / AsPlanInteger(group.nCameras);
        groups.push_back(group);
    }
    return groups;
}

RecorderLayout RecorderLayoutOf(const StorageFigures& layout) {
    return {layout.nDisksPerArray, layout.nHotSpares, layout.usableBytesPerArray, layout.diskBytes};
}

// Refusals are tried from the cheapest: no layout fits the bays, one camera exceeds a limit, the
// lower bound is over the most recorders allowed, and only then the count found is. Past them at
// least one candidate is left, which the later front() calls depend on.
RecorderAnswer PlanRecorders(const std::vector<RecorderGroup>& groups, const RecorderModel& model,
                             const std::vector<RecorderLayout>& layouts,
                             std::int32_t nGlobalSpares) {
    RecorderAnswer answer;
    answer.limitKbps = RecorderLimitKbps(model);
    RecorderLimits limits{AsPlanInteger(model.nChannels), answer.limitKbps, 0};

    std::vector<Candidate> candidates;
    std::int64_t nFewestBays = -1;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const RecorderLayout& layout = layouts[i];
        const std::int64_t perArray =
            std::int64_t{std::max(layout.nDisksPerArray, 0)} + std::max(layout.nHotSpares, 0);
        const std::int64_t needs = perArray + std::max(model.nSharedSpares, 0);
        // Counts layouts that do not fit too, so a refusal can say how many bays the smallest
        // would take. The starting -1 means no layout has been seen yet.
        if (nFewestBays < 0 || needs < nFewestBays) nFewestBays = needs;
        const std::int64_t free = std::int64_t{model.nBays} - std::max(model.nSharedSpares, 0);
        // The shared spares take their bays once, before the arrays: 16 bays with 1 shared spare
        // and arrays of 6 disks + 1 hot spare give 15 / 7 = 2 arrays. A layout without disks, or
        // with no bay left, gets 0 rather than a division by 0.
        Candidate c{i, layout, perArray > 0 && free > 0 ? free / perArray : 0, 0};
        c.capacity = AsPlanInteger(c.nMaxArrays) * layout.usableBytesPerArray;
        // Keeps only layouts with at least one array and some usable bytes, so dividing by a
        // candidate's usable bytes further down is sound.
        if (c.capacity != 0) candidates.push_back(c);
    }
    if (candidates.empty()) {
        RecorderRefusal refusal;
        refusal.reason = RecorderRefusal::Reason::Bays;
        refusal.nBays = model.nBays;
        refusal.nFewestBays = std::max<std::int64_t>(nFewestBays, 0);
        answer.refusal = refusal;
        return answer;
    }
    PlanUInt128 cameras = 0, kbps = 0, bytes = 0;
    // The largest capacity of any candidate, so that a refusal or a lower bound drawn from it
    // holds for every layout.
    for (const Candidate& c : candidates) limits.capacity = std::max(limits.capacity, c.capacity);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const RecorderGroup& group = groups[g];
        if (group.nCameras <= 0) continue;
        cameras += AsPlanInteger(group.nCameras);
        kbps += AsPlanInteger(group.nCameras) * group.streamKbps;
        bytes += AsPlanInteger(group.nCameras) * group.cameraBytes;
        // In the order of RecorderLimit, since the index is cast to it below. The 1 stands for the
        // camera's own channel, so a model with no channels is refused here.
        const std::pair<PlanUInt128, PlanUInt128> figures[] = {
            {1, limits.channels},
            {group.streamKbps, limits.kbps},
            {group.cameraBytes, limits.capacity}};
        for (int limit = 0; limit < 3 && !answer.refusal; ++limit) {
            if (figures[limit].first <= figures[limit].second) continue;
            RecorderRefusal refusal;
            refusal.reason = RecorderRefusal::Reason::Camera;
            refusal.nGroup = static_cast<std::int32_t>(g);
            refusal.limit = static_cast<RecorderLimit>(limit);
            refusal.cameraFigure = figures[limit].first;
            refusal.limitFigure = figures[limit].second;
            answer.refusal = refusal;
        }
        if (answer.refusal) return answer;
    }
    answer.lowerBound = BoundFor({Quotient(cameras, limits.channels), Quotient(kbps, limits.kbps),
                                  Quotient(bytes, limits.capacity)},
                                 &answer.boundBy);
    // Writes the refusal into answer and returns a copy, so the lower bound and limit already
    // worked out go with it. An nFound of 0 means that no split was looked for.
    auto tooMany = [&](std::int64_t nFound) {
        RecorderRefusal refusal;
        refusal.reason = RecorderRefusal::Reason::TooMany;
        refusal.lowerBound = answer.lowerBound;
        refusal.nFound = nFound;
        answer.refusal = refusal;
        return answer;
    };
    if (answer.lowerBound > AsPlanInteger(kMaxRecorders)) return tooMany(0);

    // A candidate serves when each camera alone fits it.
    std::erase_if(candidates, [&](const Candidate& c) {
        return std::any_of(groups.begin(), groups.end(), [&](const RecorderGroup& g) {
            return g.nCameras > 0 && g.cameraBytes > c.capacity;
        });
    });
    std::vector<PlanUInt128> capacities;
    for (const Candidate& c : candidates) capacities.push_back(c.capacity);
    // Largest first, as FitCount requires of successive calls; sorting also brings equal
    // capacities together, which std::unique needs to drop them.
    std::sort(capacities.begin(), capacities.end(), std::greater<>());
    capacities.erase(std::unique(capacities.begin(), capacities.end()), capacities.end());

    const bool bSearch = RecorderSearch::Takes(groups);
    std::optional<RecorderSearch> search;
    // One search object answers every question below, so what it showed for one capacity is still
    // known for the next.
    if (bSearch) search.emplace(groups, Clamp64(limits.channels), Clamp64(limits.kbps));

    // The counts, the largest capacity first: what it cannot do, no smaller one can.
    std::map<PlanUInt128, CountResult> counts;
    std::uint64_t nNodes = 0;
    for (const PlanUInt128 capacity : capacities) {
        RecorderLimits under = limits;
        under.capacity = capacity;
        const FirstFit first = FirstFitDecreasing(groups, under);
        CountResult& count = counts[capacity];
        count.loads = first.loads;
        // One more than a plan may have stands for a first fit that gave up, so the checks against
        // kMaxRecorders reject it unless the search finds better.
        count.nRecorders =
            first.bTooMany ? kMaxRecorders + 1 : static_cast<std::int64_t>(first.loads.size());
        const PlanUInt128 bound = BoundFor({Quotient(cameras, under.channels),
                                            Quotient(kbps, under.kbps), Quotient(bytes, capacity)},
                                           nullptr);
        // A split that meets the bound is proved least without any search.
        count.bLeast = AsPlanInteger(count.nRecorders) == bound;
        // The first question is for one recorder fewer than found, hence the + 1: a count just
        // above the search's limit can still be asked about.
        if (!search || count.bLeast || count.nRecorders > kMaxSearchRecorders + 1) continue;
        std::vector<RecorderLoad> packing;
        RecorderSearch::Outcome outcome = RecorderSearch::Outcome::Impossible;
        // From the best found down: finding a split is quick, and only the count below the
        // least needs the whole search.
        for (std::int64_t k = count.nRecorders - 1; AsPlanInteger(k) >= bound;
             k = count.nRecorders - 1) {
            // With 7 from first fit and a bound of 5, this asks for 6. If 6 is found it asks for
            // 5; if 5 is impossible, 6 is least, and if 5 is found the loop ends at the bound,
            // with 5 least as well.
            outcome =
                search->FitCount(Clamp64(capacity), k, kRecorderSearchNodes, count.nNodes, packing);
            if (outcome != RecorderSearch::Outcome::Found) break;
            count.loads = SparsePacking(packing);
            count.nRecorders = static_cast<std::int64_t>(count.loads.size());
        }
        // Both ways of ending without a stop are proofs: the next count down is impossible, or it
        // lies below the bound. A stopped search leaves the best split found, unproved.
        count.bLeast = outcome != RecorderSearch::Outcome::Stopped;
        nNodes += count.nNodes;
    }
    // A split found for a smaller capacity serves a larger one too.
    for (auto it = counts.begin(); it != counts.end(); ++it)
        for (auto larger = std::next(it); larger != counts.end(); ++larger)
            if (it->second.nRecorders < larger->second.nRecorders) {
                // This happens only where the larger capacity's own count was not proved, since a
                // proof would rule out a smaller one. The count taken over is not proved for the
                // larger capacity either, so bLeast is cleared.
                larger->second.nRecorders = it->second.nRecorders;
                larger->second.loads = it->second.loads;
                larger->second.bLeast = false;
            }
    // After the pass above, the largest capacity has the lowest count of all.
    const CountResult& best = counts.at(capacities.front());
    if (best.nRecorders > kMaxRecorders) return tooMany(best.nRecorders);
    // A candidate that needs more recorders than a plan may have cannot serve.
    std::erase_if(candidates, [&](const Candidate& c) {
        // The largest capacity has just passed this same test, so its candidates stay and served
        // cannot end up empty.
        return counts.at(c.capacity).nRecorders > kMaxRecorders;
    });

    // Each candidate's fewest arrays for its count; candidates alike share them.
    std::map<std::tuple<PlanUInt128, std::int64_t, std::int64_t>, ArraysResult> arraysOf;
    struct Served {
        Candidate candidate;
        // Points into arraysOf; a std::map does not move its entries when others are added, so
        // this stays valid while the loop goes on.
        const ArraysResult* result = nullptr;
        RecorderLayoutAnswer figures;
    };
    std::vector<Served> served;
    for (const Candidate& c : candidates) {
        const CountResult& count = counts.at(c.capacity);
        const PlanUInt128 usable = c.layout.usableBytesPerArray;
        // The key holds all that FitArrays is given for a candidate, so layouts that differ only
        // in disks or spares are searched once.
        auto [it, bNew] =
            arraysOf.try_emplace({usable, c.nMaxArrays, count.nRecorders}, ArraysResult{});
        ArraysResult& arrays = it->second;
        if (bNew) {
            arrays.nRecorders = count.nRecorders;
            arrays.loads = count.loads;
            arrays.arrays = PackingArrays(count.loads, groups, usable);
            arrays.nNodes = count.nNodes;
            // Each recorder has at least one array, and the arrays together must hold all the
            // bytes: 10 recorders and 125 bytes at 10 usable need max(10, 13) = 13.
            const PlanUInt128 least =
                std::max(AsPlanInteger(count.nRecorders), Quotient(bytes, usable));
            arrays.bLeast = arrays.arrays == least;
            if (search && !arrays.bLeast && count.nRecorders <= kMaxSearchRecorders) {
                std::vector<RecorderLoad> packing;
                RecorderSearch::Outcome outcome = RecorderSearch::Outcome::Impossible;
                // With cameras to place, least is at least 1, so the unsigned t ends the loop
                // before it could wrap below 0.
                for (PlanUInt128 t = arrays.arrays - 1; t >= least; t = arrays.arrays - 1) {
                    outcome = search->FitArrays(Clamp64(usable), c.nMaxArrays, count.nRecorders,
                                                static_cast<std::int64_t>(t), std::nullopt,
                                                kRecorderSearchNodes, arrays.nNodes, packing);
                    if (outcome != RecorderSearch::Outcome::Found) break;
                    arrays.loads = SparsePacking(packing);
                    // Counted anew from the loads, as the split may use fewer arrays than the t
                    // asked for; the next question then starts below that.
                    arrays.arrays = PackingArrays(arrays.loads, groups, usable);
                    arrays.nRecorders = static_cast<std::int64_t>(arrays.loads.size());
                }
                arrays.bLeast = outcome != RecorderSearch::Outcome::Stopped;
            }
            // arrays.nNodes began at the count's nodes, which the total already has, so only the
            // difference is added, and only once for layouts that share a result.
            nNodes += arrays.nNodes - count.nNodes;
        }
        Served s{c, &arrays, {}};
        RecorderLayoutAnswer& f = s.figures;
        f.nLayout = c.nLayout;
        f.nMaxArrays = c.nMaxArrays;
        f.maxCapacityBytes = c.capacity;
        f.nRecorders = arrays.nRecorders;
        // The proof was for count.nRecorders, so it is not carried over to a split that came out
        // with another number.
        f.bCountLeast = count.bLeast && arrays.nRecorders == count.nRecorders;
        f.bArraysLeast = arrays.bLeast;
        f.arrays = arrays.arrays;
        // Spares are counted at three levels: 5 arrays of 6 + 1 disks on 3 recorders with 1 shared
        // spare each, and 2 global spares, make 35 + 3 + 2 = 40 disks.
        f.disks = arrays.arrays * (AsPlanInteger(c.layout.nDisksPerArray) +
                                   AsPlanInteger(c.layout.nHotSpares)) +
                  AsPlanInteger(arrays.nRecorders) * AsPlanInteger(model.nSharedSpares) +
                  AsPlanInteger(nGlobalSpares);
        f.rawBytes = f.disks * c.layout.diskBytes;
        f.capacityBytes = arrays.arrays * usable;
        f.nNodes = arrays.nNodes;
        served.push_back(std::move(s));
    }
    // The stable sort keeps the caller's order among layouts equal in recorders, disks and raw
    // bytes, so the earliest of them is chosen.
    std::stable_sort(served.begin(), served.end(), [](const Served& a, const Served& b) {
        if (a.figures.nRecorders != b.figures.nRecorders)
            return a.figures.nRecorders < b.figures.nRecorders;
        if (a.figures.disks != b.figures.disks) return a.figures.disks < b.figures.disks;
        return a.figures.rawBytes < b.figures.rawBytes;
    });

    // The chosen layout's spread: among those of its count and arrays, one where the groups are
    // on few recorders, counting a group once for each recorder it is on. Each spread found with
    // fewer is kept, until none is found or the spread's nodes are spent.
    Served& chosen = served.front();
    answer.nNeeded = chosen.figures.nRecorders;
    // A proof for the largest capacity is enough even if the chosen layout has a smaller one,
    // since less capacity cannot need fewer recorders.
    answer.bLeast = (best.bLeast && answer.nNeeded == best.nRecorders) ||
                    AsPlanInteger(answer.nNeeded) == answer.lowerBound;
    // A copy, because the result may be shared with other layouts and the spread changes the
    // loads.
    std::vector<SparseLoad> loads = chosen.result->loads;
    // Only where the count and the arrays are shown least, so that the spread keeps both.
    if (search && chosen.figures.bCountLeast && chosen.figures.bArraysLeast &&
        chosen.figures.nRecorders <= kMaxSearchRecorders) {
        RecorderLimits under = limits;
        under.capacity = chosen.candidate.capacity;
        std::int64_t least = 0;
        for (const RecorderGroup& g : groups)
            if (g.nCameras > 0)
                least += static_cast<std::int64_t>(
                    Quotient(AsPlanInteger(g.nCameras), MostPerRecorder(g, under)));
        std::uint64_t nSpreadNodes = 0;
        std::vector<RecorderLoad> packing;
        for (std::int64_t p = PackingPieces(loads) - 1; p >= least; p = PackingPieces(loads) - 1) {
            const RecorderSearch::Outcome outcome = search->FitArrays(
                Clamp64(chosen.candidate.layout.usableBytesPerArray), chosen.candidate.nMaxArrays,
                chosen.figures.nRecorders, static_cast<std::int64_t>(chosen.figures.arrays), p,
                kRecorderSpreadNodes, nSpreadNodes, packing);
            if (outcome != RecorderSearch::Outcome::Found) break;
            loads = SparsePacking(packing);
        }
        // chosen is a reference into served, so these nodes also show in the layouts copied to the
        // answer below; that copy has to come after this.
        chosen.figures.nNodes += nSpreadNodes;
        nNodes += nSpreadNodes;
        answer.nSpreadNodes = nSpreadNodes;
    }

    // Recorders with the same load become one kind: three loads of {(0, 16)} and one of {(1, 10)}
    // give two kinds, of 3 recorders and 1.
    std::map<SparseLoad, std::int64_t> alike;
    for (const SparseLoad& load : loads) ++alike[load];
    const RecorderLayout& layout = chosen.candidate.layout;
    for (const auto& [load, n] : alike) {
        RecorderKind kind;
        kind.nRecorders = n;
        kind.cameras = load;
        for (const auto& [g, count] : load) {
            kind.nCameras += count;
            kind.bandwidthKbps +=
                AsPlanInteger(count) * groups[static_cast<std::size_t>(g)].streamKbps;
        }
        kind.neededBytes = LoadBytes(load, groups);
        kind.arrays = ArraysOf(kind.neededBytes, layout.usableBytesPerArray);
        // A kind's figures are for one recorder, not multiplied by nRecorders. The global spares
        // belong to no recorder and are left out, so the kinds alone add up to fewer disks than
        // the layout's total when there are any.
        kind.disks = kind.arrays *
                         (AsPlanInteger(layout.nDisksPerArray) + AsPlanInteger(layout.nHotSpares)) +
                     AsPlanInteger(model.nSharedSpares);
        kind.rawBytes = kind.disks * layout.diskBytes;
        kind.capacityBytes = kind.arrays * layout.usableBytesPerArray;
        answer.kinds.push_back(std::move(kind));
    }
    // No two kinds have the same load, so KindBefore puts any two in a definite order and the
    // result does not depend on the sort.
    std::sort(answer.kinds.begin(), answer.kinds.end(), KindBefore);

    for (const Served& s : served) answer.layouts.push_back(s.figures);
    answer.nNodes = nNodes;
    if (model.count) {
        const std::int64_t installed = *model.count;
        // With 5 installed, 6 found and a lower bound of 4, fits is set only if 6 is proved least;
        // otherwise it is left untouched, as a split on 5 has not been ruled out.
        if (answer.nNeeded <= installed)
            answer.fits = true;
        else if (answer.lowerBound > AsPlanInteger(installed) || answer.bLeast)
            answer.fits = false;
    }
    return answer;
}
