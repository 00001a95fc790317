#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "SitePlan.h"

// What a group holds over a week. A camera records at a steady number of bytes a minute between
// the times its timetable names, so the bytes a retention window holds change linearly between a
// few minutes of the week: where a segment starts or ends, and those minutes moved on by the
// window's length. The most held at once is then found by adding up changes, never by going
// through the recording minute by minute, and a window of years costs no more than one of a day.
// Monday 00:00 is minute 0 of the week.

/// Signed 128-bit integer, for the changes of the site's windows from one minute to the next.
__extension__ typedef __int128 PlanInt128;

/// Minutes [nStart, nEnd) of the week in which a camera records llRate bytes a minute.
struct WeekInterval {
    std::int32_t nStart = 0, nEnd = 0;
    std::int64_t llRate = 0;
};

/// One camera of a group over the week: continuous video and events apart, as they may be kept
/// for different times.
struct CameraWeek {
    std::vector<WeekInterval> continuous, events;
    std::int64_t llContinuousPerWeek = 0, llEventsPerWeek = 0;
    std::array<std::int64_t, kDaysPerWeek> dayBytes{};  // both kinds, Monday first
    /// Every day alike from midnight (a group without a timetable): a window of whole days then
    /// holds the same at every moment.
    bool bSameEveryDay = false;
};

/// A camera's week from its group's timetable, or from its hours a day at its share, from
/// midnight, without one. Continuous minutes hold stream kbit/s * 7,500 bytes, events minutes
/// stream kbit/s * 75 * their share in percent.
CameraWeek MakeCameraWeek(const CameraGroup& group, std::int32_t nStreamKbps);

/// How long a group keeps each kind of recording, in days.
struct KeptDays {
    PlanUInt128 continuous = 0, events = 0;
};

/// The group's own retentions: continuous video its retention_days, events its
/// event_retention_days when it gives them. The group must have a retention.
KeptDays GroupKeptDays(const CameraGroup& group);

/// The most one camera holds at once: the largest, over every minute boundary of the week, of
/// its continuous bytes in the kept.continuous days before it plus its events in the
/// kept.events days before it (a window longer than a week goes round it). One object serves
/// every camera of a plan, keeping the week's changes of slope between them.
class CCameraFullest {
public:
    PlanUInt128 operator()(const CameraWeek& week, const KeptDays& kept);

private:
    std::vector<std::int64_t> m_changes;  // by minute of the week; all 0 between calls
};

/// The site's windows added up at every minute boundary of the week; the most at once is found
/// once every group is added.
class CSiteWeek {
public:
    void Add(const CameraWeek& week, std::int32_t nCount, const KeptDays& kept);
    /// The largest, over every minute boundary, of the sum of the groups' windows.
    PlanUInt128 Fullest() const;

private:
    PlanUInt128 m_weeks = 0;                 // whole weeks of the windows, the same at every moment
    PlanInt128 m_start = 0;                  // the rest of the windows at minute 0
    PlanInt128 m_slope = 0;                  // its change from minute 0 to minute 1
    std::vector<PlanInt128> m_slopeChanges;  // by minute; empty until a change
};
