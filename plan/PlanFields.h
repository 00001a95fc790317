#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "PlanDocument.h"
#include "SitePlan.h"

// Every key a plan takes, defined once: which object of the plan holds it, what kind of value it
// takes, its bounds and default (the planner's own constants), and the member of CameraGroup,
// CameraSelections or PlanStorage where its value goes. The reader's key sets and bounded reads,
// the canonical writer, `plan --help`, the fuzz dictionary and the web engine's `plan_fields`
// (what a page builds its forms from) are made from this table; the guide and the manual page
// are compared with it by the tests.
//
// A new key is a row here, a member for its value in estimate/SitePlan.h with its bounds beside
// the others, and its effect in the planner. What the table leaves to hand-written code is what
// is not a plain value: names looked up in a catalogue (the selections, the RAID levels),
// thousandths of a TB, lists, and rules that tie keys of different objects together.
//
// How the table grows: another object of the plan (a recorder beside the storage) is an entry of
// PlanObject and kPlanObjects and a member pointer type in PlanSlot; a list of objects within a
// group (a timetable's segments) is an object of its own, held by a key of the group; new kinds
// of value (times of day, day names) are entries of PlanKind with their reading by hand; keys
// that exclude each other are a PlanFamily.

/// An object of the plan that holds keys.
enum class PlanObject : std::uint8_t { Group, Storage, Segment };

struct PlanObjectInfo {
    PlanObject object;
    std::string_view key;  // the key that holds it in the plan: "cameras", "storage"
    bool bList;            // the key holds a list of such objects
};

inline constexpr std::array<PlanObjectInfo, 3> kPlanObjects{{
    {PlanObject::Group, "cameras", true},
    {PlanObject::Storage, "storage", false},
    {PlanObject::Segment, "schedule", true},  // within a group
}};

/// What a key's value is.
enum class PlanKind : std::uint8_t {
    Text,         // a text of up to nMost characters
    Selection,    // a name out of a catalogue (choices), in any letter case; written as listed
    Integer,      // a whole number from nLeast to nMost
    Thousandths,  // a decimal number of up to three decimals, kept as an integer of thousandths
    Time,         // "HH:MM", a whole minute of the day from nLeast to nMost, kept as minutes
    Days,         // "all", a day ("mon"), a range ("mon-fri") or a list of days and ranges
    Segments,     // a list of nLeast to nMost segments of a timetable (PlanObject::Segment)
};

/// What leaving a key out means.
enum class PlanPresence : std::uint8_t {
    Default,   // its default; the canonical plan writes the default out
    Optional,  // no value, which is a meaning of its own ("no name", "arrays not installed")
    Required,  // refused; within a family, only when the family is used
};

/// Keys that give one thing together, which another key gives in another way: the selections
/// give a camera's bit rate, and so does bitrate_kbps. A key that excludes a family is refused
/// beside any of its keys.
enum class PlanFamily : std::uint8_t { None, Selections, Daily };

struct PlanFamilyInfo {
    PlanFamily family;
    std::string_view name;  // for the page: "selections"
    std::string_view why;   // the message's reason when both are given
};

inline constexpr std::array<PlanFamilyInfo, 2> kPlanFamilies{{
    {PlanFamily::Selections, "selections",
     "the bit rate comes from the camera or from the selections, not both"},
    {PlanFamily::Daily, "daily",
     "a group records by its weekly timetable or by its hours a day, not both"},
}};

/// The catalogue a selection's names come from; a value is an index into it.
enum class PlanChoices : std::uint8_t {
    None,
    Standards,
    Codecs,
    Resolutions,
    Qualities,
    RaidLevels,
    RecordKinds
};

/// Where a key's value goes: a member of the object that holds it (a group's selections are an
/// object of their own within the group).
using PlanSlot =
    std::variant<std::optional<std::string> CameraGroup::*, std::int32_t CameraGroup::*,
                 std::optional<std::int32_t> CameraGroup::*, VideoStandard CameraSelections::*,
                 VideoCodec CameraSelections::*, QualityGrade CameraSelections::*,
                 std::int32_t CameraSelections::*, std::vector<std::int64_t> PlanStorage::*,
                 std::vector<RaidLevel> PlanStorage::*, std::vector<std::int32_t> PlanStorage::*,
                 std::int32_t PlanStorage::*, std::optional<std::int32_t> PlanStorage::*,
                 std::vector<ScheduleSegment> CameraGroup::*,
                 std::vector<DayRange> ScheduleSegment::*, std::int32_t ScheduleSegment::*,
                 RecordKind ScheduleSegment::*, std::optional<std::int32_t> ScheduleSegment::*>;

/// One key of a plan.
struct PlanField {
    PlanObject object;
    std::string_view key;
    PlanKind kind;
    PlanSlot slot;
    /// Integer and Thousandths: the least and the most value; Text: the most characters.
    std::int64_t nLeast = 0, nMost = 0;
    PlanPresence presence = PlanPresence::Default;
    /// With PlanPresence::Default: the value, or for a selection the index of its choice.
    std::int64_t nDefault = 0;
    /// With PlanPresence::Required, a value a new form may start with (0: none); a plan that
    /// leaves the key out is still refused.
    std::int64_t nSuggested = 0;
    PlanChoices choices = PlanChoices::None;
    /// More than 1: one value or a list of up to this many, to be compared; the member that
    /// tells which was written.
    std::size_t nMaxItems = 1;
    bool PlanStorage::*listFlag = nullptr;
    PlanFamily family = PlanFamily::None;
    PlanFamily excludes = PlanFamily::None;
    /// A selection of the same object that narrows the bounds (fps by the standard) or the
    /// choices (resolutions by the standard): the bounds then given for its choice.
    std::string_view dependsOn = {};
    std::int32_t (*leastFor)(int nChoice) = nullptr;
    std::int32_t (*mostFor)(int nChoice) = nullptr;
    /// A Required key that may be left out when this key of the plan is given.
    std::string_view unless = {};
    /// The web page's label, a language key.
    std::string_view label = {};
    /// A few words that `plan --help` gives after the key, such as "per array".
    std::string_view note = {};
};

/// Every day of the week as a Days value: bit d for day d.
inline constexpr std::int64_t kAllDays = (1 << kDaysPerWeek) - 1;

// clang-format off
/// Every key, in the order the canonical plan writes them and the reader names them in a hint.
inline constexpr PlanField kPlanFields[] = {
    {.object = PlanObject::Group, .key = "name", .kind = PlanKind::Text, .slot = &CameraGroup::name,
     .nMost = static_cast<std::int64_t>(kMaxGroupNameLength), .presence = PlanPresence::Optional,
     .label = "QuorvexWeb.Name"},
    {.object = PlanObject::Group, .key = "standard", .kind = PlanKind::Selection,
     .slot = &CameraSelections::standard,
     .nDefault = static_cast<std::int64_t>(CameraSelections{}.standard),
     .choices = PlanChoices::Standards, .family = PlanFamily::Selections,
     .label = "Quorvex.VideoFormat"},
    {.object = PlanObject::Group, .key = "codec", .kind = PlanKind::Selection,
     .slot = &CameraSelections::codec,
     .nDefault = static_cast<std::int64_t>(CameraSelections{}.codec),
     .choices = PlanChoices::Codecs, .family = PlanFamily::Selections, .label = "Quorvex.Video"},
    {.object = PlanObject::Group, .key = "resolution", .kind = PlanKind::Selection,
     .slot = &CameraSelections::nResolution, .presence = PlanPresence::Required,
     .choices = PlanChoices::Resolutions, .family = PlanFamily::Selections,
     .dependsOn = "standard", .label = "Quorvex.Resolution"},
    {.object = PlanObject::Group, .key = "quality", .kind = PlanKind::Selection,
     .slot = &CameraSelections::quality, .presence = PlanPresence::Required,
     .choices = PlanChoices::Qualities, .family = PlanFamily::Selections,
     .label = "Quorvex.Quality"},
    {.object = PlanObject::Group, .key = "fps", .kind = PlanKind::Integer,
     .slot = &CameraSelections::nFps, .nLeast = FrameRateAt(0),
     .nMost = std::max(HighestFrameRate(VideoStandard::PAL), HighestFrameRate(VideoStandard::NTSC)),
     .presence = PlanPresence::Required, .family = PlanFamily::Selections,
     .dependsOn = "standard",
     .mostFor = [](int nStandard) { return HighestFrameRate(kVideoStandards[nStandard]); },
     .label = "QuorvexWeb.FrameRate"},
    {.object = PlanObject::Group, .key = "igap", .kind = PlanKind::Integer,
     .slot = &CameraSelections::nIGap, .nLeast = kIFrameIntervals.front(),
     .nMost = kIFrameIntervals.back(), .nDefault = kDefaultIFrameInterval,
     .family = PlanFamily::Selections, .label = "QuorvexWeb.IFrameInterval"},
    {.object = PlanObject::Group, .key = "bitrate_kbps", .kind = PlanKind::Integer,
     .slot = &CameraGroup::nBitrateKbps, .nLeast = kMinBitrateKbps, .nMost = kMaxBitrateKbps,
     .presence = PlanPresence::Required, .excludes = PlanFamily::Selections,
     .label = "QuorvexWeb.BitrateKbps"},
    {.object = PlanObject::Group, .key = "count", .kind = PlanKind::Integer,
     .slot = &CameraGroup::nCount, .nLeast = kMinCameraCount, .nMost = kMaxCameraCount,
     .nDefault = kDefaultCameraCount, .label = "QuorvexWeb.Cameras"},
    {.object = PlanObject::Group, .key = "hours_per_day", .kind = PlanKind::Integer,
     .slot = &CameraGroup::nHoursPerDay, .nLeast = kMinHoursPerDay, .nMost = kMaxHoursPerDay,
     .nDefault = kDefaultHoursPerDay, .family = PlanFamily::Daily,
     .label = "QuorvexWeb.HoursPerDay"},
    {.object = PlanObject::Group, .key = "event_percent", .kind = PlanKind::Integer,
     .slot = &CameraGroup::nEventPercent, .nLeast = kMinEventPercent, .nMost = kMaxEventPercent,
     .nDefault = kDefaultEventPercent, .family = PlanFamily::Daily,
     .label = "QuorvexWeb.EventPercent"},
    // Its segments are the rows of PlanObject::Segment below.
    {.object = PlanObject::Group, .key = "schedule", .kind = PlanKind::Segments,
     .slot = &CameraGroup::schedule, .nLeast = static_cast<std::int64_t>(kMinScheduleSegments),
     .nMost = static_cast<std::int64_t>(kMaxScheduleSegments), .presence = PlanPresence::Optional,
     .excludes = PlanFamily::Daily, .label = "QuorvexWeb.Schedule", .note = "weekly timetable"},
    {.object = PlanObject::Group, .key = "audio_kbps", .kind = PlanKind::Integer,
     .slot = &CameraGroup::nAudioKbps, .nLeast = kMinAudioKbps, .nMost = kMaxAudioKbps,
     .nDefault = kDefaultAudioKbps, .label = "QuorvexWeb.AudioKbps"},
    {.object = PlanObject::Group, .key = "retention_days", .kind = PlanKind::Integer,
     .slot = &CameraGroup::retentionDays, .nLeast = kMinRetentionDays,
     .nMost = kMaxRetentionDays, .presence = PlanPresence::Required,
     .nSuggested = kSuggestedRetentionDays, .unless = "arrays", .label = "QuorvexWeb.RetentionDays"},
    // Only with a schedule that records both continuously and on events.
    {.object = PlanObject::Group, .key = "event_retention_days", .kind = PlanKind::Integer,
     .slot = &CameraGroup::eventRetentionDays, .nLeast = kMinRetentionDays,
     .nMost = kMaxRetentionDays, .presence = PlanPresence::Optional,
     .label = "QuorvexWeb.EventRetentionDays", .note = "events kept apart"},

    // Left out, every day.
    {.object = PlanObject::Segment, .key = "on", .kind = PlanKind::Days,
     .slot = &ScheduleSegment::on, .nLeast = 1, .nMost = kAllDays, .nDefault = kAllDays,
     .label = "QuorvexWeb.SegmentDays"},
    {.object = PlanObject::Segment, .key = "from", .kind = PlanKind::Time,
     .slot = &ScheduleSegment::nFromMinute, .nLeast = 0, .nMost = kMinutesPerDay - 1,
     .nDefault = 0, .label = "QuorvexWeb.From"},
    {.object = PlanObject::Segment, .key = "to", .kind = PlanKind::Time,
     .slot = &ScheduleSegment::nToMinute, .nLeast = 1, .nMost = kMinutesPerDay,
     .nDefault = kMinutesPerDay, .label = "QuorvexWeb.To"},
    {.object = PlanObject::Segment, .key = "record", .kind = PlanKind::Selection,
     .slot = &ScheduleSegment::record,
     .nDefault = static_cast<std::int64_t>(RecordKind::Continuous),
     .choices = PlanChoices::RecordKinds, .label = "QuorvexWeb.Record"},
    // Required with events, refused with continuous recording.
    {.object = PlanObject::Segment, .key = "event_percent", .kind = PlanKind::Integer,
     .slot = &ScheduleSegment::eventPercent, .nLeast = kMinEventPercent,
     .nMost = kMaxEventPercent, .presence = PlanPresence::Optional,
     .label = "QuorvexWeb.SegmentEventPercent"},

    {.object = PlanObject::Storage, .key = "disk_tb", .kind = PlanKind::Thousandths,
     .slot = &PlanStorage::diskMilliTB, .nLeast = kMinDiskMilliTB, .nMost = kMaxDiskMilliTB,
     .presence = PlanPresence::Required, .nMaxItems = kMaxDiskSizes,
     .listFlag = &PlanStorage::bDiskList, .label = "QuorvexWeb.DiskTb"},
    {.object = PlanObject::Storage, .key = "raid", .kind = PlanKind::Selection,
     .slot = &PlanStorage::raids, .nDefault = static_cast<std::int64_t>(kDefaultRaidLevel),
     .choices = PlanChoices::RaidLevels, .nMaxItems = kMaxRaidLevels,
     .listFlag = &PlanStorage::bRaidList, .label = "QuorvexWeb.Raid"},
    // Left out, each level's least.
    {.object = PlanObject::Storage, .key = "disks_per_array", .kind = PlanKind::Integer,
     .slot = &PlanStorage::disksPerArray, .nLeast = kMinDisksPerArray,
     .nMost = kMaxDisksPerArray, .presence = PlanPresence::Optional, .nMaxItems = kMaxWidths,
     .listFlag = &PlanStorage::bWidthList, .dependsOn = "raid",
     .leastFor = [](int nRaid) { return LeastDisksPerArray(static_cast<RaidLevel>(nRaid)); },
     .label = "QuorvexWeb.DisksPerArray"},
    {.object = PlanObject::Storage, .key = "hot_spares", .kind = PlanKind::Integer,
     .slot = &PlanStorage::nHotSpares, .nLeast = kMinHotSpares, .nMost = kMaxHotSpares,
     .nDefault = kMinHotSpares, .label = "QuorvexWeb.HotSpares", .note = "per array"},
    {.object = PlanObject::Storage, .key = "global_spares", .kind = PlanKind::Integer,
     .slot = &PlanStorage::nGlobalSpares, .nLeast = kMinGlobalSpares, .nMost = kMaxGlobalSpares,
     .nDefault = kMinGlobalSpares, .label = "QuorvexWeb.GlobalSpares",
     .note = "shared by the whole site"},
    {.object = PlanObject::Storage, .key = "fill_percent", .kind = PlanKind::Integer,
     .slot = &PlanStorage::nFillPercent, .nLeast = kMinFillPercent, .nMost = kMaxFillPercent,
     .nDefault = kDefaultFillPercent, .label = "QuorvexWeb.FillPercent"},
    {.object = PlanObject::Storage, .key = "arrays", .kind = PlanKind::Integer,
     .slot = &PlanStorage::arrays, .nLeast = kMinArrays, .nMost = kMaxArrays,
     .presence = PlanPresence::Optional, .label = "QuorvexWeb.Arrays", .note = "installed"},
};
// clang-format on

/// The row of a key; at compile time, a key that no row has does not compile.
consteval const PlanField& PlanFieldOf(PlanObject object, std::string_view key) {
    for (const PlanField& field : kPlanFields)
        if (field.object == object && field.key == key) return field;
    throw "no such plan key";
}

/// The row of a key, or none.
const PlanField* FindPlanField(PlanObject object, std::string_view key);

constexpr std::size_t PlanFieldCount(PlanObject object) {
    std::size_t n = 0;
    for (const PlanField& field : kPlanFields) n += field.object == object ? 1 : 0;
    return n;
}

/// The keys of an object, in the table's order.
template <PlanObject Object>
constexpr std::array<std::string_view, PlanFieldCount(Object)> PlanKeysOf() {
    std::array<std::string_view, PlanFieldCount(Object)> keys{};
    std::size_t n = 0;
    for (const PlanField& field : kPlanFields)
        if (field.object == Object) keys[n++] = field.key;
    return keys;
}

const PlanObjectInfo& PlanObjectOf(PlanObject object);
const PlanFamilyInfo& PlanFamilyOf(PlanFamily family);
/// "text", "selection", "integer", "thousandths", "time", "days", "segments".
std::string_view PlanKindName(PlanKind kind);
/// "default", "optional", "required".
std::string_view PlanPresenceName(PlanPresence presence);

/// The names of a catalogue, and the one of an index; nDependency is the index of the choice of
/// the selection the catalogue depends on (the standard, for resolutions).
int PlanChoiceCount(PlanChoices choices);
std::string_view PlanChoiceName(PlanChoices choices, int nIndex, int nDependency = 0);

/// A value of the table as a plan writes it: a whole number, thousandths as their shortest
/// decimal ("8.1"), a selection by its name, a time as "HH:MM", days (bit d for day d) as "all"
/// or the days' names ("mon, wed").
std::string PlanValueText(const PlanField& field, std::int64_t nValue, int nDependency = 0);

/// A minute of the day, 0 to 1,440, as "HH:MM" ("07:05", "24:00").
std::string TimeOfDayText(std::int32_t nMinute);

/// The row of the key a field depends on, or none.
const PlanField* PlanDependency(const PlanField& field);

// ---- The values in a plan -------------------------------------------------------------------

template <typename Member>
struct PlanMemberTraits;
template <typename Value, typename Owner>
struct PlanMemberTraits<Value Owner::*> {
    using ValueType = Value;
    using OwnerType = Owner;
};

/// Calls visit(value) with the field's value in `object` (a CameraGroup, CameraSelections or
/// PlanStorage, const or not) when the field's value lives in an object of that type; returns
/// whether it did.
template <typename Object, typename Visit>
bool VisitPlanValue(const PlanField& field, Object& object, Visit&& visit) {
    return std::visit(
        [&](auto member) {
            using Owner = typename PlanMemberTraits<decltype(member)>::OwnerType;
            if constexpr (std::is_same_v<Owner, std::remove_const_t<Object>>) {
                visit(object.*member);
                return true;
            } else {
                return false;
            }
        },
        field.slot);
}

/// A single value of the field in `object` as the table counts it (a selection by the index of
/// its choice); none when it is absent, a list, or lives elsewhere.
template <typename Object>
std::optional<std::int64_t> PlanScalarOf(const PlanField& field, const Object& object) {
    std::optional<std::int64_t> result;
    VisitPlanValue(field, object, [&](const auto& value) {
        using Value = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, std::optional<std::int32_t>>) {
            if (value) result = *value;
        } else if constexpr (std::is_integral_v<Value> || std::is_enum_v<Value>) {
            result = static_cast<std::int64_t>(value);
        }
    });
    return result;
}

/// The index of the choice of the selection `field` depends on, in the same object; 0 when it
/// depends on none.
template <typename Object>
int PlanDependencyIndex(const PlanField& field, const Object& object) {
    const PlanField* dependency = PlanDependency(field);
    if (dependency == nullptr) return 0;
    return static_cast<int>(PlanScalarOf(*dependency, object).value_or(0));
}
