#include "RecorderFirstFit.h"

#include <algorithm>
#include <cstdint>

namespace {

// Whether a's share of the recorder is larger than b's: the larger of its cameras / channels,
// kbit/s / limit and bytes / capacity, compared exactly as fractions.
struct Share {
    PlanUInt128 num = 0, den = 1;
    bool operator>(const Share& o) const { return num * o.den > o.num * den; }
};

// The orders first fit tries: by the largest of a camera's shares of a recorder, by its bit rate,
// by its bytes. Each fits some plans better than the others.
enum class FitOrder { Dominant, Bitrate, Bytes };
constexpr FitOrder kFitOrders[] = {FitOrder::Dominant, FitOrder::Bitrate, FitOrder::Bytes};

Share ShareOf(const RecorderGroup& g, const RecorderLimits& limits, FitOrder order) {
    const Share kbps{g.streamKbps, limits.kbps}, bytes{g.cameraBytes, limits.capacity};
    if (order == FitOrder::Bitrate) return kbps;
    if (order == FitOrder::Bytes) return bytes;
    Share share{1, limits.channels};
    for (const Share s : {kbps, bytes})
        if (s > share) share = s;
    return share;
}

// Only the first this many recorders with room are looked at for each group, so that a plan of
// many groups stays quick.
constexpr std::size_t kFirstFitScan = 1'024;

FirstFit FirstFitIn(const std::vector<RecorderGroup>& groups, const RecorderLimits& limits,
                    FitOrder fitOrder) {
    struct Open {
        PlanUInt128 cameras = 0, kbps = 0, bytes = 0;
    };
    std::vector<std::size_t> order;
    for (std::size_t g = 0; g < groups.size(); ++g)
        if (groups[g].nCameras > 0) order.push_back(g);
    std::vector<Share> shares(groups.size());
    for (std::size_t g : order) shares[g] = ShareOf(groups[g], limits, fitOrder);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return shares[a] > shares[b]; });
    // The smallest camera of the groups still to place, in each measure: a recorder without
    // room for it in one of them is full for good.
    std::vector<RecorderGroup> smallest(order.size() + 1);
    smallest.back() = {0, ~PlanUInt128{0}, ~PlanUInt128{0}};
    for (std::size_t i = order.size(); i-- > 0;) {
        smallest[i].streamKbps = std::min(smallest[i + 1].streamKbps, groups[order[i]].streamKbps);
        smallest[i].cameraBytes =
            std::min(smallest[i + 1].cameraBytes, groups[order[i]].cameraBytes);
    }
    FirstFit fit;
    std::vector<Open> open;
    // The recorders with room, in the order they were opened: a linked list.
    constexpr std::size_t kEnd = SIZE_MAX;
    std::vector<std::size_t> next;
    std::size_t head = kEnd, tail = kEnd;
    auto room = [&](const Open& r, const RecorderGroup& g) {
        PlanUInt128 n = limits.channels - r.cameras;
        if (g.streamKbps != 0) n = std::min(n, (limits.kbps - r.kbps) / g.streamKbps);
        if (g.cameraBytes != 0) n = std::min(n, (limits.capacity - r.bytes) / g.cameraBytes);
        return n;
    };
    auto place = [&](std::size_t r, std::size_t g, PlanUInt128 n) {
        open[r].cameras += n;
        open[r].kbps += n * groups[g].streamKbps;
        open[r].bytes += n * groups[g].cameraBytes;
        fit.loads[r].emplace_back(static_cast<std::int32_t>(g), static_cast<std::int64_t>(n));
    };
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::size_t g = order[i];
        const RecorderGroup& group = groups[g];
        PlanUInt128 left = AsPlanInteger(group.nCameras);
        const RecorderGroup& small = smallest[i];
        std::size_t looked = 0;
        for (std::size_t r = head, before = kEnd;
             r != kEnd && left != 0 && looked < kFirstFitScan;) {
            const Open& o = open[r];
            const bool bFull = o.cameras >= limits.channels ||
                               limits.kbps - o.kbps < small.streamKbps ||
                               limits.capacity - o.bytes < small.cameraBytes;
            const std::size_t after = next[r];
            if (bFull) {
                (before == kEnd ? head : next[before]) = after;
                if (tail == r) tail = before;
                r = after;
                continue;
            }
            if (const PlanUInt128 n = std::min(left, room(o, group)); n != 0) {
                place(r, g, n);
                left -= n;
            }
            ++looked;
            before = r;
            r = after;
        }
        const PlanUInt128 most = MostPerRecorder(group, limits);
        if (most == 0) fit.bTooMany = true;  // only a camera that breaks a limit alone
        while (left != 0 && most != 0) {
            if (open.size() >= static_cast<std::size_t>(kMaxRecorders)) {
                fit.bTooMany = true;
                return fit;
            }
            open.emplace_back();
            fit.loads.emplace_back();
            next.push_back(kEnd);
            const std::size_t r = open.size() - 1;
            (tail == kEnd ? head : next[tail]) = r;
            tail = r;
            const PlanUInt128 n = std::min(left, most);
            place(r, g, n);
            left -= n;
        }
    }
    for (SparseLoad& load : fit.loads) std::sort(load.begin(), load.end());
    return fit;
}

}  // namespace

PlanUInt128 MostPerRecorder(const RecorderGroup& group, const RecorderLimits& limits) {
    PlanUInt128 most = limits.channels;
    if (group.streamKbps != 0) most = std::min(most, limits.kbps / group.streamKbps);
    if (group.cameraBytes != 0) most = std::min(most, limits.capacity / group.cameraBytes);
    return most;
}

FirstFit FirstFitDecreasing(const std::vector<RecorderGroup>& groups,
                            const RecorderLimits& limits) {
    FirstFit best;
    for (const FitOrder order : kFitOrders) {
        FirstFit fit = FirstFitIn(groups, limits, order);
        if (order == kFitOrders[0] || (best.bTooMany && !fit.bTooMany) ||
            (!fit.bTooMany && fit.loads.size() < best.loads.size()))
            best = std::move(fit);
    }
    return best;
}
