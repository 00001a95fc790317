#include "SitePlan.h"

#include <algorithm>
#include <array>

#include "StorageEstimate.h"
#include "TextHelpers.h"

namespace {

constexpr std::array<std::string_view, kRaidLevelCount> kRaidNames{"none",  "raid0", "raid1",
                                                                   "raid5", "raid6", "raid10"};
constexpr std::array<std::string_view, kRaidLevelCount> kRaidDisplayNames{
    "no RAID", "RAID 0", "RAID 1", "RAID 5", "RAID 6", "RAID 10"};
constexpr std::array<std::int32_t, kRaidLevelCount> kLeastDisks{1, 2, 2, 3, 4, 4};

// A kbit is 1,000 bits: 125 bytes.
constexpr PlanUInt128 kBytesPerKbit = 125;
// Recorded seconds per day = hours * 3,600 * percent / 100 = hours * 36 * percent.
constexpr PlanUInt128 kSecondsPerHourPercent = 36;
constexpr PlanUInt128 kBytesPerMilliTB = 1'000'000'000;

PlanUInt128 U(std::int64_t n) {
    return static_cast<PlanUInt128>(n);
}

// Only a plan outside the ranges has nothing to divide by; it gets 0 rather than a crash.
PlanUInt128 CeilDiv(PlanUInt128 a, PlanUInt128 b) {
    if (b == 0) return 0;
    return a / b + (a % b != 0 ? 1 : 0);
}

StorageFigures ComputeLayout(const PlanStorage& storage, const PlanFigures& site, RaidLevel raid,
                             std::int64_t llDiskMilliTB, std::int32_t nDisksPerArray) {
    StorageFigures figures;
    figures.raid = raid;
    figures.llDiskMilliTB = llDiskMilliTB;
    figures.diskBytes = U(llDiskMilliTB) * kBytesPerMilliTB;
    figures.nDisksPerArray = nDisksPerArray;
    figures.bLeastWidth = storage.disksPerArray.empty();
    figures.nDataDisks = DataDisks(raid, nDisksPerArray);
    figures.nHotSpares = storage.nHotSpares;
    figures.nGlobalSpares = storage.nGlobalSpares;
    figures.nFillPercent = storage.nFillPercent;
    figures.usableBytesPerArray =
        U(figures.nDataDisks) * figures.diskBytes * U(storage.nFillPercent) / 100;
    figures.neededBytes = site.retainedBytes;
    if (site.retainedBytes)
        figures.arraysNeeded = CeilDiv(*site.retainedBytes, figures.usableBytesPerArray);
    if (storage.arrays) {
        figures.arrays = U(*storage.arrays);
        figures.capacityBytes = figures.arrays * figures.usableBytesPerArray;
        // Groups kept for their own days cannot be kept as long as the others: they take their
        // space first, and the groups without a retention share what remains, each kept equally
        // long. When every group or none has a retention, all share the capacity alike.
        figures.bDaysShareRemainder = site.retainedBytes && !site.bytes;
        const PlanUInt128 shared =
            figures.bDaysShareRemainder
                ? figures.capacityBytes - std::min(*site.retainedBytes, figures.capacityBytes)
                : figures.capacityBytes;
        const PlanUInt128 sharingPerDay =
            figures.bDaysShareRemainder ? site.unretainedBytesPerDay : site.bytesPerDay;
        // A plan within the ranges records at least 4,500 bytes a day; only an empty plan has 0.
        if (sharingPerDay != 0) figures.days = shared / sharingPerDay;
        if (site.retainedBytes) figures.fits = *site.retainedBytes <= figures.capacityBytes;
    } else {
        // The reader ensures every group has its retention here, so the site's bytes exist.
        figures.arrays = figures.arraysNeeded.value_or(0);
        figures.capacityBytes = figures.arrays * figures.usableBytesPerArray;
    }
    const PlanUInt128 disksPerArray = U(nDisksPerArray) + U(storage.nHotSpares);
    figures.disks = figures.arrays * disksPerArray + U(storage.nGlobalSpares);
    figures.rawBytes = figures.disks * figures.diskBytes;
    return figures;
}

// Every combination of level, size and width that suits, in the plan's order, then the best
// first; the sort is stable, so equals keep that order.
std::vector<StorageFigures> ComputeLayouts(const PlanStorage& storage, const PlanFigures& site) {
    std::vector<StorageFigures> layouts;
    for (RaidLevel raid : storage.raids)
        for (std::int64_t llDisk : storage.diskMilliTB) {
            if (storage.disksPerArray.empty()) {
                layouts.push_back(
                    ComputeLayout(storage, site, raid, llDisk, LeastDisksPerArray(raid)));
                continue;
            }
            for (std::int32_t nWidth : storage.disksPerArray)
                if (IsValidDiskCount(raid, nWidth))
                    layouts.push_back(ComputeLayout(storage, site, raid, llDisk, nWidth));
        }
    std::stable_sort(layouts.begin(), layouts.end(),
                     [](const StorageFigures& a, const StorageFigures& b) {
                         if (a.disks != b.disks) return a.disks < b.disks;
                         return a.rawBytes < b.rawBytes;
                     });
    return layouts;
}

}  // namespace

void AppendPlanInteger(std::string& out, PlanUInt128 value) {
    char digits[40];  // 2^128 has 39 digits
    char* p = digits + sizeof digits;
    do {
        *--p = static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0);
    out.append(p, digits + sizeof digits);
}

std::string FormatPlanInteger(PlanUInt128 value) {
    std::string s;
    AppendPlanInteger(s, value);
    return s;
}

std::string_view RaidName(RaidLevel level) {
    return kRaidNames[static_cast<std::size_t>(level)];
}

std::optional<RaidLevel> FindRaidLevel(std::string_view name) {
    for (int i = 0; i < kRaidLevelCount; ++i)
        if (EqualsIgnoringAsciiCase(name, kRaidNames[static_cast<std::size_t>(i)]))
            return static_cast<RaidLevel>(i);
    return std::nullopt;
}

std::string_view RaidDisplayName(RaidLevel level) {
    return kRaidDisplayNames[static_cast<std::size_t>(level)];
}

std::int32_t LeastDisksPerArray(RaidLevel level) {
    return kLeastDisks[static_cast<std::size_t>(level)];
}

bool IsValidDiskCount(RaidLevel level, std::int32_t nDisks) {
    if (nDisks < LeastDisksPerArray(level) || nDisks > kMaxDisksPerArray) return false;
    return level != RaidLevel::Raid10 || nDisks % 2 == 0;
}

std::int32_t DataDisks(RaidLevel level, std::int32_t nDisks) {
    switch (level) {
        case RaidLevel::None:
        case RaidLevel::Raid0:
            return nDisks;
        case RaidLevel::Raid1:
            return 1;
        case RaidLevel::Raid5:
            return nDisks - 1;
        case RaidLevel::Raid6:
            return nDisks - 2;
        case RaidLevel::Raid10:
            return nDisks / 2;
    }
    return 0;
}

std::int32_t GroupKbps(const CameraGroup& group) {
    if (!group.selections) return group.nBitrateKbps;
    const CameraSelections& s = *group.selections;
    EstimateRequest request;
    request.nVideoStandard = static_cast<std::int32_t>(s.standard);
    request.nVideoCodec = static_cast<std::int32_t>(s.codec);
    request.nResolution = s.nResolution;
    request.nQuality = static_cast<std::int32_t>(s.quality);
    request.nFps = s.nFps - 1;
    request.nIGap = s.nIGap - kIFrameIntervals.front();
    return CalculateStorage(request).nKbps;
}

PlanFigures ComputePlan(const SitePlan& plan) {
    PlanFigures site;
    site.groups.reserve(plan.groups.size());
    bool bEveryRetention = true, bSomeRetention = false;
    PlanUInt128 siteBytes = 0;
    for (const CameraGroup& group : plan.groups) {
        GroupFigures g;
        g.nKbps = GroupKbps(group);
        g.nStreamKbps = g.nKbps + group.nAudioKbps;
        g.bandwidthKbps = U(group.nCount) * U(g.nStreamKbps);
        const PlanUInt128 secondsPerDay =
            U(group.nHoursPerDay) * kSecondsPerHourPercent * U(group.nEventPercent);
        g.bytesPerDay = g.bandwidthKbps * kBytesPerKbit * secondsPerDay;
        if (group.retentionDays) {
            g.bytes = g.bytesPerDay * U(*group.retentionDays);
            siteBytes += *g.bytes;
            bSomeRetention = true;
        } else {
            bEveryRetention = false;
            site.unretainedBytesPerDay += g.bytesPerDay;
        }
        site.cameras += U(group.nCount);
        site.bandwidthKbps += g.bandwidthKbps;
        site.bytesPerDay += g.bytesPerDay;
        site.groups.push_back(g);
    }
    if (bSomeRetention || bEveryRetention) site.retainedBytes = siteBytes;
    if (bEveryRetention) site.bytes = siteBytes;
    if (plan.storage) {
        site.layouts = ComputeLayouts(*plan.storage, site);
        if (!site.layouts.empty()) site.storage = site.layouts.front();
    }
    return site;
}
