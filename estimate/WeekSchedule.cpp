#include "WeekSchedule.h"

#include <algorithm>

namespace {

// A kbit/s recorded for a minute is 7,500 bytes; on motion, 75 bytes per percent of the time.
constexpr std::int64_t kBytesPerKbpsMinute = 7'500;
constexpr std::int64_t kBytesPerKbpsMinutePercent = 75;

PlanUInt128 U(std::int64_t n) {
    return static_cast<PlanUInt128>(n);
}

// One kind of recording kept for a window of some minutes: the whole weeks it holds, and the
// rest, which changes only where the recording starts or stops and where that rest's start
// passes such a minute.
struct Window {
    PlanUInt128 weeks = 0;   // whole weeks' bytes
    std::int32_t nRest = 0;  // minutes beyond the whole weeks, less than a week
};

Window WindowOf(PlanUInt128 days, std::int64_t llPerWeek) {
    const PlanUInt128 minutes = days * U(kMinutesPerDay);
    return {minutes / U(kMinutesPerWeek) * U(llPerWeek),
            static_cast<std::int32_t>(minutes % U(kMinutesPerWeek))};
}

// Bytes a minute at minute m of the week.
std::int64_t RateAt(const std::vector<WeekInterval>& intervals, std::int32_t m) {
    std::int64_t ll = 0;
    for (const WeekInterval& i : intervals)
        if (i.nStart <= m && m < i.nEnd) ll += i.llRate;
    return ll;
}

// Bytes recorded in the last nRest minutes of the week, which the window ending at minute 0
// holds.
std::int64_t LastMinutes(const std::vector<WeekInterval>& intervals, std::int32_t nRest) {
    const std::int32_t nFrom = kMinutesPerWeek - nRest;
    std::int64_t ll = 0;
    for (const WeekInterval& i : intervals) {
        const std::int32_t nStart = std::max(i.nStart, nFrom);
        if (nStart < i.nEnd) ll += static_cast<std::int64_t>(i.nEnd - nStart) * i.llRate;
    }
    return ll;
}

// The window's rest at minute t is W(t) = sum of r over [t - rest, t); from one minute to the
// next it changes by D(t) = r(t) - r(t - rest), and D itself changes at t by the change of r at
// t less its change at t - rest. Calls change(minute, delta) for each change of D, and returns
// W(0) and D(0).
template <typename Change>
std::pair<std::int64_t, std::int64_t> WindowChanges(const std::vector<WeekInterval>& intervals,
                                                    std::int32_t nRest, Change change) {
    if (nRest == 0) return {0, 0};
    for (const WeekInterval& i : intervals) {
        const std::int32_t nEnd = i.nEnd % kMinutesPerWeek;
        change(i.nStart, i.llRate);
        change(nEnd, -i.llRate);
        change((i.nStart + nRest) % kMinutesPerWeek, -i.llRate);
        change((nEnd + nRest) % kMinutesPerWeek, i.llRate);
    }
    return {LastMinutes(intervals, nRest),
            RateAt(intervals, 0) - RateAt(intervals, kMinutesPerWeek - nRest)};
}

void AddIntervals(CameraWeek& week, std::vector<WeekInterval>& into, std::int32_t nDay,
                  std::int32_t nFrom, std::int32_t nTo, std::int64_t llRate) {
    const std::int32_t nStart = nDay * kMinutesPerDay + nFrom;
    into.push_back({nStart, nStart + (nTo - nFrom), llRate});
    week.dayBytes[static_cast<std::size_t>(nDay)] +=
        static_cast<std::int64_t>(nTo - nFrom) * llRate;
}

}  // namespace

CameraWeek MakeCameraWeek(const CameraGroup& group, std::int32_t nStreamKbps) {
    CameraWeek week;
    if (group.schedule.empty()) {
        // Its hours from midnight at its share, every day: kept as one kind.
        week.bSameEveryDay = true;
        const std::int64_t llRate = nStreamKbps * kBytesPerKbpsMinutePercent * group.nEventPercent;
        for (std::int32_t d = 0; d < kDaysPerWeek; ++d)
            AddIntervals(week, week.continuous, d, 0, group.nHoursPerDay * 60, llRate);
    } else {
        for (const ScheduleSegment& segment : group.schedule) {
            const std::uint32_t days = SegmentDays(segment);
            const bool bEvents = segment.record == RecordKind::Events;
            const std::int64_t llRate = bEvents ? nStreamKbps * kBytesPerKbpsMinutePercent *
                                                      segment.eventPercent.value_or(0)
                                                : nStreamKbps * kBytesPerKbpsMinute;
            for (std::int32_t d = 0; d < kDaysPerWeek; ++d)
                if ((days >> d) & 1u)
                    AddIntervals(week, bEvents ? week.events : week.continuous, d,
                                 segment.nFromMinute, segment.nToMinute, llRate);
        }
    }
    for (const WeekInterval& i : week.continuous)
        week.llContinuousPerWeek += static_cast<std::int64_t>(i.nEnd - i.nStart) * i.llRate;
    for (const WeekInterval& i : week.events)
        week.llEventsPerWeek += static_cast<std::int64_t>(i.nEnd - i.nStart) * i.llRate;
    return week;
}

KeptDays GroupKeptDays(const CameraGroup& group) {
    const PlanUInt128 days = U(group.retentionDays.value_or(0));
    return {days, group.eventRetentionDays ? U(*group.eventRetentionDays) : days};
}

PlanUInt128 CCameraFullest::operator()(const CameraWeek& week, const KeptDays& kept) {
    const Window c = WindowOf(kept.continuous, week.llContinuousPerWeek);
    const Window e = WindowOf(kept.events, week.llEventsPerWeek);
    // A camera's windows stay below a week's bytes, far within 64 bits.
    std::int64_t llRest = 0, llSlope = 0;
    const bool bWholeDays = c.nRest % kMinutesPerDay == 0 && e.nRest % kMinutesPerDay == 0;
    if (week.bSameEveryDay && bWholeDays) {
        llRest = LastMinutes(week.continuous, c.nRest) + LastMinutes(week.events, e.nRest);
        return c.weeks + e.weeks + U(llRest);
    }
    std::vector<std::int64_t>& changes = m_changes;
    if (changes.empty()) changes.assign(kMinutesPerWeek, 0);
    auto change = [&](std::int32_t m, std::int64_t ll) {
        changes[static_cast<std::size_t>(m)] += ll;
    };
    for (const auto& [intervals, nRest] :
         {std::pair{&week.continuous, c.nRest}, std::pair{&week.events, e.nRest}}) {
        const auto [llStart, llStartSlope] = WindowChanges(*intervals, nRest, change);
        llRest += llStart;
        llSlope += llStartSlope;
    }
    std::int64_t llBest = llRest;
    for (std::size_t t = 1; t < static_cast<std::size_t>(kMinutesPerWeek); ++t) {
        llRest += llSlope;
        llSlope += changes[t];
        llBest = std::max(llBest, llRest);
    }
    std::fill(changes.begin(), changes.end(), 0);
    return c.weeks + e.weeks + U(llBest);
}

void CSiteWeek::Add(const CameraWeek& week, std::int32_t nCount, const KeptDays& kept) {
    const Window c = WindowOf(kept.continuous, week.llContinuousPerWeek);
    const Window e = WindowOf(kept.events, week.llEventsPerWeek);
    const PlanInt128 count = nCount;
    m_weeks += U(nCount) * (c.weeks + e.weeks);
    const bool bWholeDays = c.nRest % kMinutesPerDay == 0 && e.nRest % kMinutesPerDay == 0;
    if (week.bSameEveryDay && bWholeDays) {
        // The same at every moment: the changes would cancel.
        m_start +=
            count * (LastMinutes(week.continuous, c.nRest) + LastMinutes(week.events, e.nRest));
        return;
    }
    if (m_slopeChanges.empty()) m_slopeChanges.assign(kMinutesPerWeek, 0);
    auto change = [&](std::int32_t m, std::int64_t ll) {
        m_slopeChanges[static_cast<std::size_t>(m)] += count * ll;
    };
    for (const auto& [intervals, nRest] :
         {std::pair{&week.continuous, c.nRest}, std::pair{&week.events, e.nRest}}) {
        const auto [llStart, llStartSlope] = WindowChanges(*intervals, nRest, change);
        m_start += count * llStart;
        m_slope += count * llStartSlope;
    }
}

PlanUInt128 CSiteWeek::Fullest() const {
    PlanInt128 rest = m_start, best = m_start, slope = m_slope;
    if (!m_slopeChanges.empty())
        for (std::size_t t = 1; t < static_cast<std::size_t>(kMinutesPerWeek); ++t) {
            rest += slope;
            slope += m_slopeChanges[t];
            best = std::max(best, rest);
        }
    return m_weeks + static_cast<PlanUInt128>(best);
}
