#include "SitePlan.h"

#include <algorithm>
#include <array>

#include "StorageEstimate.h"
#include "TextHelpers.h"
#include "WeekSchedule.h"

namespace {

constexpr std::array<std::string_view, kRaidLevelCount> kRaidNames{"none",  "raid0", "raid1",
                                                                   "raid5", "raid6", "raid10"};
constexpr std::array<std::string_view, kRaidLevelCount> kRaidDisplayNames{
    "no RAID", "RAID 0", "RAID 1", "RAID 5", "RAID 6", "RAID 10"};
constexpr std::array<std::int32_t, kRaidLevelCount> kLeastDisks{1, 2, 2, 3, 4, 4};
constexpr std::array<std::string_view, kRecordKindCount> kRecordKindNames{"continuous", "events"};
constexpr std::array<std::string_view, kDaysPerWeek> kDayNames{"mon", "tue", "wed", "thu",
                                                               "fri", "sat", "sun"};

constexpr PlanUInt128 kBytesPerMilliTB = 1'000'000'000;

PlanUInt128 U(std::int64_t n) {
    return static_cast<PlanUInt128>(n);
}

// Only a plan outside the ranges has nothing to divide by; it gets 0 rather than a crash.
PlanUInt128 CeilDiv(PlanUInt128 a, PlanUInt128 b) {
    return b == 0 ? 0 : CeilQuotient(a, b);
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
        // The days that fit are found once the layout is known (ComputePlan).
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

std::string_view RecordKindName(RecordKind kind) {
    return kRecordKindNames[static_cast<std::size_t>(kind)];
}

std::string_view DayName(std::int32_t nDay) {
    return kDayNames[static_cast<std::size_t>(nDay)];
}

std::string DayRangeText(const DayRange& range) {
    std::string text(DayName(range.nFirst));
    if (range.nLast != range.nFirst) text += "-" + std::string(DayName(range.nLast));
    return text;
}

std::uint32_t SegmentDays(const ScheduleSegment& segment) {
    if (segment.on.empty()) return (1u << kDaysPerWeek) - 1;
    std::uint32_t days = 0;
    for (const DayRange& range : segment.on)
        for (std::int32_t d = range.nFirst;; d = (d + 1) % kDaysPerWeek) {
            days |= 1u << d;
            if (d == range.nLast) break;
        }
    return days;
}

PlanFigures ComputePlan(const SitePlan& plan) {
    PlanFigures site;
    site.groups.reserve(plan.groups.size());
    bool bEveryRetention = true, bSomeRetention = false;
    // The weeks are kept only for installed arrays, whose days that fit are looked for; else each
    // group's goes once its figures are made.
    const bool bInstalled = plan.storage && plan.storage->arrays;
    std::vector<CameraWeek> weeks;
    weeks.reserve(bInstalled ? plan.groups.size() : 1);
    // The groups with retention at every moment of the week; the groups without are added to a
    // copy for each number of days tried on installed arrays.
    CSiteWeek retained;
    CCameraFullest cameraFullest;
    std::array<PlanUInt128, kDaysPerWeek> siteDays{};
    for (const CameraGroup& group : plan.groups) {
        GroupFigures g;
        g.nKbps = GroupKbps(group);
        g.nStreamKbps = g.nKbps + group.nAudioKbps;
        g.bandwidthKbps = U(group.nCount) * U(g.nStreamKbps);
        if (!bInstalled) weeks.clear();
        weeks.push_back(MakeCameraWeek(group, g.nStreamKbps));
        const CameraWeek& week = weeks.back();
        for (std::size_t d = 0; d < siteDays.size(); ++d) {
            const PlanUInt128 day = U(group.nCount) * U(week.dayBytes[d]);
            g.bytesPerDay = std::max(g.bytesPerDay, day);
            g.bytesPerWeek += day;
            siteDays[d] += day;
        }
        if (group.retentionDays) {
            const KeptDays kept = GroupKeptDays(group);
            g.bytes = U(group.nCount) * cameraFullest(week, kept);
            retained.Add(week, group.nCount, kept);
            bSomeRetention = true;
        } else {
            bEveryRetention = false;
        }
        site.cameras += U(group.nCount);
        site.bandwidthKbps += g.bandwidthKbps;
        site.bytesPerWeek += g.bytesPerWeek;
        site.groups.push_back(g);
    }
    site.bytesPerDay = *std::max_element(siteDays.begin(), siteDays.end());
    if (bSomeRetention || bEveryRetention) site.retainedBytes = retained.Fullest();
    if (bEveryRetention) site.bytes = site.retainedBytes;
    if (!plan.storage) return site;

    // The site at its fullest with the groups that share the capacity kept n days: those
    // without retention, or every group when all or none have one.
    const bool bShareRemainder = bSomeRetention && !bEveryRetention;
    PlanUInt128 sharingPerWeek = 0;
    for (std::size_t i = 0; i < plan.groups.size(); ++i)
        if (!bShareRemainder || !plan.groups[i].retentionDays)
            sharingPerWeek += site.groups[i].bytesPerWeek;
    // Kept n days, a group's windows hold n / 7 whole weeks and the last n % 7 days before each
    // moment; so the site at its fullest is n / 7 weeks of the sharing groups plus its fullest
    // with them kept n % 7 days, of which there are seven to find.
    std::array<std::optional<PlanUInt128>, kDaysPerWeek> restFullest;
    auto fullestAt = [&](PlanUInt128 days) {
        const auto nRest = static_cast<std::size_t>(days % kDaysPerWeek);
        if (!restFullest[nRest]) {
            CSiteWeek week = bShareRemainder ? retained : CSiteWeek{};
            for (std::size_t i = 0; i < plan.groups.size(); ++i)
                if (!bShareRemainder || !plan.groups[i].retentionDays)
                    week.Add(weeks[i], plan.groups[i].nCount, {U(nRest), U(nRest)});
            restFullest[nRest] = week.Fullest();
        }
        return days / kDaysPerWeek * sharingPerWeek + *restFullest[nRest];
    };
    // The site's fullest grows with the days: for each rest of days, the most whole weeks that
    // fit beside it, and the most days of those.
    const auto daysThatFit = [&](PlanUInt128 capacity) -> std::optional<PlanUInt128> {
        // A plan within the ranges records something every week; only an empty plan does not.
        if (sharingPerWeek == 0) return std::nullopt;
        PlanUInt128 most = 0;
        for (PlanUInt128 rest = 0; rest < kDaysPerWeek; ++rest) {
            const PlanUInt128 fullest = fullestAt(rest);
            if (fullest <= capacity)
                most = std::max(most, (capacity - fullest) / sharingPerWeek * kDaysPerWeek + rest);
        }
        return most;  // 0 also when not even no days fit
    };
    site.layouts = ComputeLayouts(*plan.storage, site);
    if (site.layouts.empty()) return site;
    // Installed arrays are one layout.
    if (bInstalled)
        for (StorageFigures& layout : site.layouts) layout.days = daysThatFit(layout.capacityBytes);
    site.storage = site.layouts.front();
    StorageFigures& best = *site.storage;
    if (best.days && plan.storage->arrays && !bEveryRetention) {
        best.keptBytes = fullestAt(*best.days);
        for (std::size_t i = 0; i < plan.groups.size(); ++i)
            if (!plan.groups[i].retentionDays)
                site.groups[i].bytesKept =
                    U(plan.groups[i].nCount) * cameraFullest(weeks[i], {*best.days, *best.days});
    }
    return site;
}
