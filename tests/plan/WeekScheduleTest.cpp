// Weekly timetables against a simulation: the cameras record minute by minute over as many weeks
// as the longest window needs, each window's bytes are kept as a running sum (the minute that
// enters added, the one that leaves taken away), and the most held is looked for at every minute
// boundary of a whole week once the windows are full. Nothing of the planner's arithmetic (whole
// weeks, rests, changes of slope) is used.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SitePlan.h"
#include "WeekSchedule.h"

namespace {

// Minute 0 of this cycle is Monday 00:00, since the days below count from Mon = 0 and a day index
// is the minute divided by 1440. All the per-minute tables are indexed modulo this length.
constexpr int kWeek = 7 * 1440;

// Figures are compared as decimal text, so a mismatch shows both numbers and an absent figure
// reads "null" instead of being dereferenced.
std::string Digits(const std::optional<PlanUInt128>& value) {
    return value ? FormatPlanInteger(*value) : "null";
}

// ---- Building plans -----------------------------------------------------------------------

enum Day { Mon, Tue, Wed, Thu, Fri, Sat, Sun };

// Hour 24 is valid as an end: Minute(24) is 1440, one past the last minute of the day.
int Minute(int nHour, int nMinute = 0) {
    return nHour * 60 + nMinute;
}

// The end minute is exclusive, so segments that meet at 07:00 share no minute.
ScheduleSegment Continuous(std::vector<DayRange> on, int nFrom, int nTo) {
    ScheduleSegment s;
    s.on = std::move(on);
    s.nFromMinute = nFrom;
    s.nToMinute = nTo;
    return s;
}

// The percentage must be set on events segments, because the simulation dereferences it without a
// check.
ScheduleSegment Events(std::vector<DayRange> on, int nFrom, int nTo, int nPercent) {
    ScheduleSegment s = Continuous(std::move(on), nFrom, nTo);
    s.record = RecordKind::Events;
    s.eventPercent = nPercent;
    return s;
}

// Without an event retention the simulation keeps events as long as the continuous video. Without
// a retention it uses the number of days its caller passes.
CameraGroup Group(int nKbps, int nCount, std::optional<int> retention,
                  std::vector<ScheduleSegment> schedule, std::optional<int> eventRetention = {}) {
    CameraGroup g;
    g.nBitrateKbps = nKbps;
    g.nCount = nCount;
    g.retentionDays = retention;
    g.schedule = std::move(schedule);
    g.eventRetentionDays = eventRetention;
    return g;
}

// The empty schedule is what selects the hours-per-day and percentage fields in the simulation;
// with any segment present they are not read.
CameraGroup Daily(int nKbps, int nCount, std::optional<int> retention, int nHours, int nPercent) {
    CameraGroup g = Group(nKbps, nCount, retention, {});
    g.nHoursPerDay = nHours;
    g.nEventPercent = nPercent;
    return g;
}

// The office: weekdays continuous from 07:00 to 19:00, nights and weekends on motion at 20 %.
std::vector<ScheduleSegment> Office() {
    // These four segments cover each minute of the week exactly once. That matters because
    // overlapping segments add up in the simulation.
    return {Continuous({{Mon, Fri}}, Minute(7), Minute(19)), Events({{Mon, Fri}}, 0, Minute(7), 20),
            Events({{Mon, Fri}}, Minute(19), Minute(24), 20),
            Events({{Sat, Sun}}, 0, Minute(24), 20)};
}

// ---- The simulation -------------------------------------------------------------------------

bool OnDay(const ScheduleSegment& s, int nDay) {
    // A segment with no day list applies to the whole week.
    if (s.on.empty()) return true;
    for (const DayRange& r : s.on) {
        // A range whose first day is later than its last wraps round Sunday: Sat to Mon is 5 to 0,
        // which accepts days 5, 6 and 0.
        const bool bIn = r.nFirst <= r.nLast ? r.nFirst <= nDay && nDay <= r.nLast
                                             : nDay >= r.nFirst || nDay <= r.nLast;
        if (bIn) return true;
    }
    return false;
}

// One camera's bytes in each minute of the week, continuous [0] and events [1].
std::array<std::vector<std::int64_t>, 2> MinuteBytes(const CameraGroup& g) {
    std::array<std::vector<std::int64_t>, 2> bytes{std::vector<std::int64_t>(kWeek, 0),
                                                   std::vector<std::int64_t>(kWeek, 0)};
    for (int m = 0; m < kWeek; ++m) {
        const int nDay = m / 1440, nOfDay = m % 1440;
        // Daily recording starts at midnight and is booked as continuous even when a percentage
        // reduces it, so the continuous retention governs it.
        if (g.schedule.empty()) {
            if (nOfDay < g.nHoursPerDay * 60)
                bytes[0][m] = std::int64_t{g.nBitrateKbps} * 75 * g.nEventPercent;
            continue;
        }
        // Each matching segment adds its share, so a minute covered twice counts twice.
        for (const ScheduleSegment& s : g.schedule) {
            if (!OnDay(s, nDay) || nOfDay < s.nFromMinute || nOfDay >= s.nToMinute) continue;
            // One kbit/s is 125 bytes a second, or 7500 a minute, and 75 times the percentage is
            // that share without a division. At 4000 kbit/s a minute is 30,000,000 bytes, and
            // 6,000,000 at 20 %, so nothing is rounded.
            if (s.record == RecordKind::Continuous)
                bytes[0][m] += std::int64_t{g.nBitrateKbps} * 7500;
            else
                bytes[1][m] += std::int64_t{g.nBitrateKbps} * 75 * *s.eventPercent;
        }
    }
    return bytes;
}

// The vectors run parallel to the groups passed in, and their totals already include the camera
// count.
struct Simulated {
    std::vector<PlanUInt128> groupFullest;  // count times one camera's most
    // The most held at one shared moment, which can be less than the sum of the groups' own peaks.
    PlanUInt128 siteFullest = 0;
    std::vector<PlanUInt128> groupBusiestDay, groupWeek;
    PlanUInt128 siteBusiestDay = 0, siteWeek = 0;
};

// Each group kept its own days, or `unretained` days when it has none (and every group that
// many when bAllAlike).
Simulated Simulate(const std::vector<CameraGroup>& groups, std::int64_t unretained = 0,
                   bool bAllAlike = false) {
    const std::size_t n = groups.size();
    std::vector<std::array<std::vector<std::int64_t>, 2>> bytes;
    std::vector<std::array<std::int64_t, 2>> windowMinutes;
    std::int64_t llLongest = 0;
    for (const CameraGroup& g : groups) {
        bytes.push_back(MinuteBytes(g));
        // A group without a retention takes the passed days for both kinds of video, even if it
        // has an event retention.
        std::int64_t c = unretained, e = unretained;
        if (g.retentionDays && !bAllAlike) {
            c = *g.retentionDays;
            e = g.eventRetentionDays.value_or(c);
        }
        windowMinutes.push_back({c * 1440, e * 1440});
        // All groups run to the longest window, so that none is measured while another is still
        // filling.
        llLongest = std::max({llLongest, c * 1440, e * 1440});
    }
    Simulated sim;
    sim.groupFullest.assign(n, 0);
    // These sums are for one camera; the count is applied when a boundary is measured.
    std::vector<std::array<PlanUInt128, 2>> held(n, {0, 0});
    for (std::int64_t m = 0; m < llLongest + kWeek; ++m) {
        for (std::size_t i = 0; i < n; ++i)
            for (int k = 0; k < 2; ++k) {
                // Adding before subtracting keeps the unsigned sum from going below zero. With a
                // window of 0 days the same minute enters and leaves in one step, leaving 0.
                held[i][k] += static_cast<PlanUInt128>(bytes[i][k][m % kWeek]);
                const std::int64_t left = m - windowMinutes[i][k];
                if (left >= 0) held[i][k] -= static_cast<PlanUInt128>(bytes[i][k][left % kWeek]);
            }
        // Both the tables and full windows repeat weekly, so one week of boundaries from here on
        // shows every state there is.
        if (m + 1 < llLongest) continue;  // the boundary after minute m, windows full
        PlanUInt128 site = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const PlanUInt128 group =
                static_cast<PlanUInt128>(groups[i].nCount) * (held[i][0] + held[i][1]);
            sim.groupFullest[i] = std::max(sim.groupFullest[i], group);
            // Groups are summed at the same boundary before the maximum is taken; adding up
            // finished maxima would overstate the site.
            site += group;
        }
        sim.siteFullest = std::max(sim.siteFullest, site);
    }
    // Weekday totals are gathered across groups first, because the site's busiest day need not be
    // the busiest day of any one group.
    std::array<PlanUInt128, 7> siteDays{};
    for (std::size_t i = 0; i < n; ++i) {
        PlanUInt128 busiest = 0, week = 0;
        // Days here are calendar days from midnight to midnight, unlike the sliding windows above,
        // and retention plays no part in them.
        for (int d = 0; d < 7; ++d) {
            PlanUInt128 day = 0;
            for (int m = d * 1440; m < (d + 1) * 1440; ++m)
                day += static_cast<PlanUInt128>(bytes[i][0][m] + bytes[i][1][m]);
            day *= static_cast<PlanUInt128>(groups[i].nCount);
            busiest = std::max(busiest, day);
            week += day;
            siteDays[d] += day;
        }
        sim.groupBusiestDay.push_back(busiest);
        sim.groupWeek.push_back(week);
        sim.siteWeek += week;
    }
    sim.siteBusiestDay = *std::max_element(siteDays.begin(), siteDays.end());
    return sim;
}

// ---- The table ------------------------------------------------------------------------------

struct ScheduleCase {
    std::string strWhat;
    std::vector<CameraGroup> groups;
};

std::vector<ScheduleCase> Cases() {
    std::vector<ScheduleCase> cases;
    // The heaviest day moves through the week, so that the fullest window ends on each weekday
    // in turn: 3 days kept, one day of 10 hours and the others of 1 to 6.
    for (int nHeavy = Mon; nHeavy <= Sun; ++nHeavy) {
        std::vector<ScheduleSegment> schedule;
        // Apart from the heavy day, the formula gives Monday to Sunday 1, 6, 5, 4, 3, 2 and 1
        // hours.
        for (int d = Mon; d <= Sun; ++d)
            schedule.push_back(
                Continuous({{d, d}}, Minute(8), Minute(8 + (d == nHeavy ? 10 : 1 + (d * 5) % 6))));
        cases.push_back({"the fullest window ends on " + std::string(DayName(nHeavy)),
                         {Group(1000, 2, 3, schedule)}});
    }
    cases.push_back({"one hour on wednesdays, kept a day",
                     {Group(512, 1, 1, {Continuous({{Wed, Wed}}, Minute(10), Minute(11))})}});
    // Both wrapping ranges cross from Sunday to Monday, and the last segment names two separate
    // days for 37 minutes each.
    cases.push_back(
        {"ranges round the weekend and a list",
         {Group(800, 3, 2,
                {Continuous({{Sat, Mon}}, Minute(22), Minute(24)),
                 Events({{Fri, Tue}}, 0, Minute(6), 35),
                 Continuous({{Wed, Wed}, {Sun, Sun}}, Minute(12, 30), Minute(13, 7))})}});
    // This is minute 10079, the last before the index wraps to 0.
    cases.push_back({"a segment of one minute at the end of sunday",
                     {Group(100, 1, 1, {Continuous({{Sun, Sun}}, Minute(23, 59), Minute(24))})}});
    // Sunday's first minute leaves exactly as Monday's first enters, so the most held is two
    // minutes, 1,500,000 bytes, and never three.
    cases.push_back(
        {"a window leaving sunday as monday begins",
         {Group(100, 1, 1, {Continuous({{Sun, Sun}}, 0, 1), Continuous({{Mon, Mon}}, 0, 2)})}});
    cases.push_back({"windows longer than a week", {Group(2000, 4, 9, Office())}});
    // Three whole weeks and two days over, so only the two days change with the moment chosen.
    cases.push_back({"a window of 23 days", {Group(300, 1, 23, Office())}});
    // Any 14 days hold each minute of the week twice, so the amount held is the same at every
    // boundary.
    cases.push_back({"a whole number of weeks", {Group(300, 1, 14, Office())}});
    cases.push_back(
        {"the office: continuous 10 days, events 30", {Group(4000, 5, 10, Office(), 30)}});
    cases.push_back({"events kept shorter than continuous", {Group(4000, 5, 12, Office(), 3)}});
    // No event retention is given, so the events must fall back to the 4 days of the group.
    cases.push_back({"only events, kept the group's days",
                     {Group(1500, 2, 4,
                            {Events({{Mon, Wed}}, Minute(18), Minute(23), 60),
                             Events({{Sat, Sat}}, Minute(1), Minute(2), 1)})}});
    // The Monday and Thursday cameras each peak at 10.8 GB when the other holds nothing, while the
    // daily group stays level. The site's peak is therefore 10.8 GB below the sum of the rows.
    cases.push_back(
        {"fullest at different moments: site below the rows",
         {Group(1000, 1, 1, {Continuous({{Mon, Mon}}, 0, Minute(24))}),
          Group(1000, 1, 1, {Continuous({{Thu, Thu}}, 0, Minute(24))}), Daily(700, 2, 5, 6, 40)}});
    // The 365 days make this the longest run, 372 simulated days of minutes.
    cases.push_back({"without timetables: today's figures",
                     {Daily(4096, 10, 7, 12, 50), Daily(2662, 8, 365, 24, 100)}});
    return cases;
}

TEST(WeekSchedule, FiguresAgainstASimulation) {
    for (const ScheduleCase& c : Cases()) {
        SCOPED_TRACE(c.strWhat);
        SitePlan plan;
        plan.groups = c.groups;
        const PlanFigures f = ComputePlan(plan);
        const Simulated sim = Simulate(c.groups);
        PlanUInt128 rows = 0;
        for (std::size_t i = 0; i < c.groups.size(); ++i) {
            SCOPED_TRACE("group " + std::to_string(i));
            EXPECT_EQ(Digits(f.groups[i].bytes), Digits(sim.groupFullest[i]));
            EXPECT_EQ(Digits(f.groups[i].bytesPerDay), Digits(sim.groupBusiestDay[i]));
            EXPECT_EQ(Digits(f.groups[i].bytesPerWeek), Digits(sim.groupWeek[i]));
            rows += sim.groupFullest[i];
        }
        EXPECT_EQ(Digits(f.bytes), Digits(sim.siteFullest));
        // Every group in the table has a retention, so the retained total must equal the whole
        // site's.
        EXPECT_EQ(Digits(f.retainedBytes), Digits(sim.siteFullest));
        EXPECT_EQ(Digits(f.bytesPerDay), Digits(sim.siteBusiestDay));
        EXPECT_EQ(Digits(f.bytesPerWeek), Digits(sim.siteWeek));
        // The check is tied to the start of the case's name, so renaming the case needs the same
        // change here.
        if (c.strWhat.starts_with("fullest at different")) {
            EXPECT_LT(sim.siteFullest, rows);
        }
    }
}

// The guide's office, worked by hand there: 10 cameras of 4,000 kbit/s hold at most 3,369.6 GB,
// from Wednesday 19:00 to Saturday 07:00, where the weekly average gives 3,209.14 GB.
TEST(WeekSchedule, TheGuidesOfficeAgainstTheSimulation) {
    const CameraGroup office = Group(4000, 10, 10, Office(), 30);
    SitePlan plan;
    plan.groups = {office};
    EXPECT_EQ(Digits(ComputePlan(plan).groups[0].bytes), "3369600000000");

    // One camera's bytes; the ten cameras come in as a factor at each boundary.
    const auto bytes = MinuteBytes(office);
    const std::int64_t llContinuous = 10 * 1440, llEvents = 30 * 1440;
    std::array<PlanUInt128, 2> held{};
    std::vector<PlanUInt128> atBoundary(kWeek);
    for (std::int64_t m = 0; m < llEvents + kWeek; ++m) {
        held[0] += static_cast<PlanUInt128>(bytes[0][m % kWeek]);
        held[1] += static_cast<PlanUInt128>(bytes[1][m % kWeek]);
        if (m >= llContinuous)
            held[0] -= static_cast<PlanUInt128>(bytes[0][(m - llContinuous) % kWeek]);
        if (m >= llEvents) held[1] -= static_cast<PlanUInt128>(bytes[1][(m - llEvents) % kWeek]);
        // Index t is the moment just before minute t of the week. After 30 days the first one
        // filled is Wednesday 00:00, and the loop then goes once round the week.
        if (m + 1 >= llEvents) atBoundary[(m + 1) % kWeek] = 10 * (held[0] + held[1]);
    }
    const PlanUInt128 most = *std::max_element(atBoundary.begin(), atBoundary.end());
    // Per camera, 96 continuous hours at 1.8 GB and 456 event hours at 0.36 GB make 336.96 GB.
    EXPECT_EQ(Digits(most), "3369600000000");
    // Both ends belong to the plateau. Between them what enters equals what leaves, and the loop
    // below also proves that no other minute reaches the peak.
    const int nFirst = Wed * 1440 + Minute(19), nLast = Sat * 1440 + Minute(7);
    for (int t = 0; t < kWeek; ++t)
        EXPECT_EQ(atBoundary[t] == most, t >= nFirst && t <= nLast) << "minute " << t;
    // The weekly average, 10 days of a week's continuous video and 30 of its events, a seventh
    // each, is 4.8 % short.
    PlanUInt128 week[2] = {0, 0};
    for (int m = 0; m < kWeek; ++m)
        for (int k = 0; k < 2; ++k) week[k] += static_cast<PlanUInt128>(bytes[k][m]);
    // The division comes last, so only the final result is truncated.
    const PlanUInt128 average = 10 * (10 * week[0] + 30 * week[1]) / 7;
    EXPECT_EQ(Digits(average), "3209142857142");
    // In thousandths, 47.6 cut down to 47 by integer division.
    EXPECT_EQ(Digits((most - average) * 1000 / most), "47");
}

// The most days that fit, by the simulation: n from 0 up until the site no longer fits.
std::int64_t SimulatedDaysThatFit(const std::vector<CameraGroup>& groups, PlanUInt128 capacity,
                                  bool bAllAlike) {
    // Groups with their own retention can overfill the disk before the others keep anything; that
    // too counts as 0 days.
    if (Simulate(groups, 0, bAllAlike).siteFullest > capacity) return 0;
    // Stepping up by one relies on the fullest amount not shrinking as days are added. It ends
    // only if some recording group follows n, so when all have a retention the caller must pass
    // bAllAlike.
    std::int64_t n = 0;
    while (Simulate(groups, n + 1, bAllAlike).siteFullest <= capacity) ++n;
    return n;
}

struct InstalledCase {
    const char* pszWhat;
    std::vector<CameraGroup> groups;
    std::int64_t llDiskMilliTB;  // one disk, all of it used
};

TEST(WeekSchedule, DaysThatFitOnInstalledArraysAgainstASimulation) {
    // In the first case 18 days need two weeks and four weekdays, 1,468.8 + 518.4 = 1,987.2 GB,
    // and fit in 2,000 GB; 19 days would need 2,116.8 GB.
    const InstalledCase cases[] = {
        {"no group has a retention", {Group(4000, 5, std::nullopt, Office())}, 2'000},
        {"beside groups kept their own days",
         {Group(4000, 5, 10, Office(), 30), Group(1000, 1, std::nullopt, Office()),
          Daily(500, 2, std::nullopt, 24, 100)},
         1'400},
        {"every group has its own: all kept alike",
         {Group(4000, 5, 10, Office(), 30),
          Group(1000, 1, 1, {Continuous({{Thu, Thu}}, 0, Minute(24))})},
         1'300},
        {"not even no days fit",
         {Group(4000, 5, 10, Office(), 30), Daily(10, 1, std::nullopt, 1, 1)},
         500},
    };
    for (const InstalledCase& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        SitePlan plan;
        plan.groups = c.groups;
        PlanStorage storage;
        storage.diskMilliTB = {c.llDiskMilliTB};
        // Full use of a single disk makes the capacity equal to the disk's size, so the simulation
        // needs no array arithmetic.
        storage.nFillPercent = 100;
        storage.arrays = 1;
        plan.storage = storage;
        const PlanFigures f = ComputePlan(plan);
        // Stops here if either level is absent, since both are dereferenced below.
        ASSERT_TRUE(f.storage && f.storage->days);
        // When every group has a retention, the question becomes how many days all could be kept
        // alike, with their own settings set aside.
        bool bEvery = true;
        for (const CameraGroup& g : c.groups) bEvery = bEvery && g.retentionDays.has_value();
        // A thousandth of a terabyte is 10^9 bytes; the cast comes first so that the product is
        // formed in 128 bits.
        const PlanUInt128 capacity = static_cast<PlanUInt128>(c.llDiskMilliTB) * 1'000'000'000;
        const std::int64_t llDays = SimulatedDaysThatFit(c.groups, capacity, bEvery);
        EXPECT_EQ(Digits(f.storage->days), std::to_string(llDays));
        if (!bEvery) {
            // The groups' own retentions apply again here, and only the groups without one take
            // the days found.
            const Simulated kept = Simulate(c.groups, llDays);
            EXPECT_EQ(Digits(f.storage->keptBytes), Digits(kept.siteFullest));
            for (std::size_t i = 0; i < c.groups.size(); ++i)
                if (!c.groups[i].retentionDays) {
                    EXPECT_EQ(Digits(f.groups[i].bytesKept), Digits(kept.groupFullest[i]));
                }
        }
    }
}

}  // namespace
