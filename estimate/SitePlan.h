#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "VideoCatalogues.h"

// A site plan: groups of cameras, each recorded for some hours a day and kept for some days,
// on disks arranged in RAID arrays. Every figure is an exact integer: bytes are decimal
// (a kbit is 1,000 bits, a TB 10^12 bytes) and come from the exact bit rate, so they are not
// the calculator's figures, which drop the remainder of kbit/s / 8 and count KB of 1,024 bytes.

/// Unsigned 128-bit integer: one group at every maximum already passes 2^64 bytes.
__extension__ typedef unsigned __int128 PlanUInt128;

/// a / b rounded up; b is not 0.
template <class Integer>
constexpr Integer CeilQuotient(Integer a, Integer b) {
    return a / b + (a % b != 0 ? 1 : 0);
}

/// Plain decimal digits of a 128-bit value, such as "340282366920938463463374607431768211455".
std::string FormatPlanInteger(PlanUInt128 value);
void AppendPlanInteger(std::string& out, PlanUInt128 value);

// The ranges that a plan's values must keep; every plan within them computes without overflow.
inline constexpr std::int32_t kMinCameraCount = 1, kMaxCameraCount = 100'000;
inline constexpr std::int32_t kMinBitrateKbps = 1, kMaxBitrateKbps = 100'000;
inline constexpr std::int32_t kMinHoursPerDay = 1, kMaxHoursPerDay = 24;
inline constexpr std::int32_t kMinEventPercent = 1, kMaxEventPercent = 100;
inline constexpr std::int32_t kMinAudioKbps = 0, kMaxAudioKbps = 1'024;
inline constexpr std::int32_t kMinRetentionDays = 1, kMaxRetentionDays = 3'650;
/// A weekly timetable has at least one segment and at most 64; times are whole minutes of a day.
inline constexpr std::size_t kMinScheduleSegments = 1, kMaxScheduleSegments = 64;
inline constexpr std::int32_t kMinutesPerDay = 1'440, kDaysPerWeek = 7;
inline constexpr std::int32_t kMinutesPerWeek = kMinutesPerDay * kDaysPerWeek;
/// Disk sizes are counted in thousandths of a decimal TB (10^9 bytes): more than 0, at most 1,000
/// TB.
inline constexpr std::int64_t kMinDiskMilliTB = 1, kMaxDiskMilliTB = 1'000'000;
/// The least is that of no RAID; each level has its own (LeastDisksPerArray).
inline constexpr std::int32_t kMinDisksPerArray = 1, kMaxDisksPerArray = 64;
inline constexpr std::int32_t kMinHotSpares = 0, kMaxHotSpares = 16;
inline constexpr std::int32_t kMinFillPercent = 50, kMaxFillPercent = 100;
inline constexpr std::int32_t kMinArrays = 1, kMaxArrays = 10'000;
inline constexpr std::int32_t kMinGlobalSpares = 0, kMaxGlobalSpares = 64;
/// Layouts compared in one plan: up to 16 disk sizes, 16 widths and every level.
inline constexpr std::size_t kMaxDiskSizes = 16, kMaxWidths = 16, kMaxRaidLevels = 6;

inline constexpr std::int32_t kDefaultCameraCount = 1;
inline constexpr std::int32_t kDefaultHoursPerDay = 24;
inline constexpr std::int32_t kDefaultEventPercent = 100;
inline constexpr std::int32_t kDefaultAudioKbps = 0;
inline constexpr std::int32_t kDefaultFillPercent = 90;
inline constexpr std::int32_t kDefaultIFrameInterval = 2;
/// A month: the retention a new group on the page starts with; a plan must still give its own.
inline constexpr std::int32_t kSuggestedRetentionDays = 30;

/// The six selections from which the estimate takes a bit rate; real values, not list indices.
struct CameraSelections {
    VideoStandard standard = VideoStandard::PAL;
    VideoCodec codec = VideoCodec::H264;
    std::int32_t nResolution = 0;  // index into the standard's resolution catalogue
    QualityGrade quality = QualityGrade::Worst;
    std::int32_t nFps = 1;                        // 1 to the standard's highest frame rate
    std::int32_t nIGap = kDefaultIFrameInterval;  // I-frame interval, 2 to 12

    bool operator==(const CameraSelections&) const = default;
};

/// How a segment of a timetable records: all the time, or only on motion.
enum class RecordKind : std::int32_t { Continuous = 0, Events };
inline constexpr int kRecordKindCount = 2;
/// "continuous" or "events".
std::string_view RecordKindName(RecordKind kind);

/// Days of the week in week order, Monday 0 to Sunday 6; a range from a later day to an earlier
/// one goes round the weekend ("sat-mon"), and one from a day to itself is that day.
struct DayRange {
    std::int32_t nFirst = 0, nLast = 0;
    bool operator==(const DayRange&) const = default;
};

/// "mon" to "sun": the names a plan uses for the days.
std::string_view DayName(std::int32_t nDay);
/// "mon", "sat-mon": a day or a range as a plan writes it.
std::string DayRangeText(const DayRange& range);

/// One segment of a group's weekly timetable: on some days, from a time to a later one of the
/// same day, recording continuously or on motion for a share of the time.
struct ScheduleSegment {
    std::vector<DayRange> on;                                  // empty: every day ("all")
    bool bOnList = false;                                      // written as a list
    std::int32_t nFromMinute = 0, nToMinute = kMinutesPerDay;  // [from, to)
    RecordKind record = RecordKind::Continuous;
    std::optional<std::int32_t> eventPercent;  // with events only

    bool operator==(const ScheduleSegment&) const = default;
};

/// The days a segment records on: bit d for day d.
std::uint32_t SegmentDays(const ScheduleSegment& segment);

/// One group of identical cameras on the same schedule; the bit rate comes from the selections
/// when they are given, else from nBitrateKbps (the rate the camera is set to).
struct CameraGroup {
    std::optional<std::string> name;
    std::optional<CameraSelections> selections;
    std::int32_t nBitrateKbps = 0;  // used only without selections
    std::int32_t nCount = kDefaultCameraCount;
    std::int32_t nHoursPerDay = kDefaultHoursPerDay;
    std::int32_t nEventPercent = kDefaultEventPercent;
    std::int32_t nAudioKbps = kDefaultAudioKbps;
    std::optional<std::int32_t> retentionDays;  // may be absent only when the arrays are given
    /// A weekly timetable instead of hours_per_day and event_percent; empty: none.
    std::vector<ScheduleSegment> schedule;
    /// Events kept this long, continuous video retentionDays; absent: both alike.
    std::optional<std::int32_t> eventRetentionDays;

    bool operator==(const CameraGroup&) const = default;
};

enum class RaidLevel : std::int32_t { None = 0, Raid0, Raid1, Raid5, Raid6, Raid10 };
inline constexpr int kRaidLevelCount = 6;
inline constexpr RaidLevel kDefaultRaidLevel = RaidLevel::None;

/// "none", "raid0", "raid1", "raid5", "raid6" or "raid10": the names a plan uses.
std::string_view RaidName(RaidLevel level);
/// The level of a name in any letter case ("RAID6", "raid6").
std::optional<RaidLevel> FindRaidLevel(std::string_view name);
/// "RAID 6", "RAID 10", "no RAID": the level as a table or a sentence shows it.
std::string_view RaidDisplayName(RaidLevel level);
/// The fewest disks an array of the level holds: 1, 2, 2, 3, 4, 4.
std::int32_t LeastDisksPerArray(RaidLevel level);
/// Whether an array of n disks is allowed for the level (at least the least, at most 64, and an
/// even number for RAID 10).
bool IsValidDiskCount(RaidLevel level, std::int32_t nDisks);
/// Disks that hold data: n for none and RAID 0, 1 for RAID 1, n - 1 for RAID 5, n - 2 for
/// RAID 6, n / 2 for RAID 10.
std::int32_t DataDisks(RaidLevel level, std::int32_t nDisks);

/// The recorder's disks: their size, their arrangement and how full they may be planned. The
/// size, the level and the width may each be several, to be compared: every combination whose
/// width suits its level is a candidate layout.
struct PlanStorage {
    std::vector<std::int64_t> diskMilliTB;  // thousandths of a TB each; bytes = this * 10^9
    std::vector<RaidLevel> raids{kDefaultRaidLevel};
    std::vector<std::int32_t> disksPerArray;                        // empty: each level's least
    bool bDiskList = false, bRaidList = false, bWidthList = false;  // written as lists
    std::int32_t nHotSpares = 0;                                    // per array
    std::int32_t nGlobalSpares = 0;  // shared by every array, counted once
    std::int32_t nFillPercent = kDefaultFillPercent;
    std::optional<std::int32_t> arrays;  // the arrays installed; absent: the plan says how many

    bool HasLists() const { return bDiskList || bRaidList || bWidthList; }
    bool operator==(const PlanStorage&) const = default;
};

/// A whole site: at least one camera group, and the storage when one is planned.
struct SitePlan {
    std::vector<CameraGroup> groups;
    std::optional<PlanStorage> storage;

    bool operator==(const SitePlan&) const = default;
};

/// The figures of one group.
struct GroupFigures {
    std::int32_t nKbps = 0;         // video bit rate of one camera
    std::int32_t nStreamKbps = 0;   // video and audio of one camera
    PlanUInt128 bandwidthKbps = 0;  // count * stream
    PlanUInt128 bytesPerDay = 0;    // its busiest calendar day
    PlanUInt128 bytesPerWeek = 0;
    /// The most it holds at once; absent when the group has no retention.
    std::optional<PlanUInt128> bytes;
    /// On installed arrays, a group without retention kept the days that fit: the most it holds.
    std::optional<PlanUInt128> bytesKept;
};

/// One layout's figures: with arrays installed, days and fits; else the arrays needed.
struct StorageFigures {
    RaidLevel raid = RaidLevel::None;
    std::int64_t llDiskMilliTB = 0;
    PlanUInt128 diskBytes = 0;
    std::int32_t nDisksPerArray = 1;
    bool bLeastWidth = false;  // the width was left out: the level's least
    std::int32_t nDataDisks = 1;
    std::int32_t nHotSpares = 0;
    std::int32_t nGlobalSpares = 0;
    std::int32_t nFillPercent = kDefaultFillPercent;
    PlanUInt128 usableBytesPerArray = 0;
    PlanUInt128 arrays = 0;    // installed, or needed
    PlanUInt128 disks = 0;     // arrays * (width + hot spares) + global spares
    PlanUInt128 rawBytes = 0;  // disks * disk bytes
    PlanUInt128 capacityBytes = 0;
    /// The bytes of the groups with their own retention (the site's when every group has one);
    /// absent when no group has one.
    std::optional<PlanUInt128> neededBytes;
    std::optional<PlanUInt128> arraysNeeded;  // needed / usable per array, rounded up
    /// Installed arrays only: the whole days that fit. When every group has its own retention,
    /// or none has, every group kept equally long: capacity / the site's bytes per day. When
    /// only some have one, those take their space first and the others share what remains,
    /// kept equally long: (capacity - needed, 0 when short) / their bytes per day.
    std::optional<PlanUInt128> days;
    bool bDaysShareRemainder = false;  // days are the groups' without retention, as above
    /// Installed arrays, some group without retention: the site at its fullest with those
    /// groups kept the days that fit.
    std::optional<PlanUInt128> keptBytes;
    std::optional<bool> fits;  // needed within the capacity
};

/// Every figure of a plan: per group, the site's totals and the storage's.
struct PlanFigures {
    std::vector<GroupFigures> groups;
    PlanUInt128 cameras = 0;
    PlanUInt128 bandwidthKbps = 0;
    PlanUInt128 bytesPerDay = 0;  // the site's busiest calendar day
    PlanUInt128 bytesPerWeek = 0;
    /// The most the site holds at once; absent when some group has no retention.
    std::optional<PlanUInt128> bytes;
    /// The most the groups with retention hold at once; absent when none has.
    std::optional<PlanUInt128> retainedBytes;
    std::optional<StorageFigures> storage;  // the best layout
    /// Every candidate layout, best first: the fewest disks, then the least raw bytes, then the
    /// plan's order (levels, then sizes, then widths, as listed). storage is the first.
    std::vector<StorageFigures> layouts;
};

/// The video bit rate of one camera of the group: the estimate's for the selections, exactly as
/// CalculateStorage computes it, or the camera's own.
std::int32_t GroupKbps(const CameraGroup& group);

/// Computes a plan whose values keep the ranges above (the plan reader checks them). Exact:
/// even a plan of millions of groups at every maximum stays far below 2^128.
PlanFigures ComputePlan(const SitePlan& plan);
