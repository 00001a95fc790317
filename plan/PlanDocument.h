#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "SitePlan.h"

// A site plan as a document: read from JSON text, written back as canonical JSON, and its
// figures written as a text table, JSON or CSV. Only texts in and texts out: no files, no
// streams, no argument parsing, so that the command line and a web page refuse and print
// exactly alike.
//
// Typical use:
//     PlanReadResult read = ReadPlanJson(text);
//     if (!read.plan) show(read.strError);                 // the command line adds "quorvex-cli: "
//     PlanFigures figures = ComputePlan(*read.plan);
//     std::string table = WritePlanText(*read.plan, figures, /*bBinary=*/false);
//     std::string json = WritePlanFiguresJson(*read.plan, figures);
//     std::string csv = WritePlanFiguresCsv(*read.plan, figures);
//     std::string saved = WritePlanJson(*read.plan);       // the plan itself, canonical
//
// The figures' writers also hand their text over piece by piece, so that an output of tens of
// megabytes is never held whole: WritePlanFiguresJson(*read.plan, figures, sink).

/// The most camera groups a plan may have: no site has more, and the figures of this many stay
/// within the memory of a web page.
inline constexpr std::size_t kMaxPlanGroups = 100'000;

/// The most characters a camera group's name may have.
inline constexpr std::size_t kMaxGroupNameLength = 200;

/// A plan read from JSON text, or the reason it was refused.
struct PlanReadResult {
    std::optional<SitePlan> plan;
    /// Empty when the plan was read; else one line without a line end that names the place:
    ///   malformed JSON at line 3, column 14: syntax error while parsing object - ...
    ///   cameras[3] "Gate": fps 31 is above 25 for PAL
    ///   cameras[0]: unknown key "retension_days"
    ///   storage: disks_per_array 3 is below 4 for raid6
    ///   number out of range at line 1, column 68: 4294967297 (a plan's numbers have at most ...
    std::string strError;
};

/// Reads a plan: a JSON object with a "cameras" list of 1 to kMaxPlanGroups groups and an
/// optional "storage" object (or null); a group's "name" may be null, as if left out. The keys,
/// ranges and defaults are the rows of kPlanFields (PlanFields.h), which docs/site-plans.md
/// lists. The whole text is the plan: a NUL byte
/// anywhere, or anything but blanks after it, is refused. Unknown and repeated keys, wrong types,
/// integers with a fraction or an exponent, values out of range and missing fields are refused;
/// numbers are never read through a double (disk_tb comes from its decimal text), so no value wraps
/// or rounds. One fault is reported, in the first object at fault (a missing retention_days is
/// looked for last, once the storage is known). An unknown key is named with the nearest known
/// one; the storage's disk_tb, raid and disks_per_array may be lists of layouts to compare.
/// A key, text or number longer than any the plan takes, a number beyond a double's range, and
/// brackets or literals nested or repeated far beyond any plan are refused by their line and
/// column as they are met, never held whole, so that reading costs little more memory than the
/// text itself, whatever it holds.
PlanReadResult ReadPlanJson(std::string_view text);

/// The plan itself as canonical JSON: every field written out with its value (defaults
/// included), selections by their catalogue names ("1080P", "Good", "H265", "PAL"), disk_tb as
/// the shortest decimal text of its exact value ("8.1" for 8.100), one key per line,
/// a line end at the end. Reading it gives the same plan, and writing that the same text.
std::string WritePlanJson(const SitePlan& plan);

/// One row of the text table: the cells exactly as the command line prints them. Sizes have
/// two decimals rounded half up from the exact integers; a value that does not apply is "–".
struct PlanTableRow {
    std::string strName;           // the group's name, "–" without one; "Total" on the total row
    std::string strCameras;        // cameras in the group
    std::string strStreamKbps;     // video and audio of one camera, kbit/s ("–" on the total row)
    std::string strMbps;           // the group's (the site's) peak bandwidth, Mbit/s
    std::string strPerDay;         // GB (GiB) per day
    std::string strRetentionDays;  // days kept: the group's own ("14 / 90" for continuous
                                   // video and events), or on installed arrays the days that
                                   // fit ("–" when neither, and on the total row)
    std::string strTotal;          // TB (TiB) for the days kept, "–" when they are absent
};

/// The words of a text of the table, for a page that shows it in its own language: the language
/// key of the words and the figures and names they go with, in order. "0 per array" is
/// {"QuorvexWeb.PerArray", {"0"}}; a name that is a word itself is an argument with a key of its
/// own ("no RAID" in "1 (the least for no RAID), 1 holding data"). A text with no words (a
/// figure, a unit, "RAID 6") has no key and is shown as it is: strText.
struct PlanWords {
    std::string_view key;
    std::string strText;
    std::vector<PlanWords> args;
};

/// One storage line below the table, such as {"Arrays needed", "3"} or {"Capacity", "129.60 TB"},
/// with the language key of its label and the words of its value (none when it is a figure).
struct PlanTableLine {
    std::string strLabel;
    std::string strValue;
    std::string_view labelKey;  // "QuorvexWeb.LineArraysNeeded"
    PlanWords valueWords;       // {"QuorvexWeb.MoreArrays", {"3", "1"}} for "3 (1 more)"
};

/// One candidate layout as the comparison table shows it.
struct PlanLayoutRow {
    std::string strMark;           // "*" on the best, else empty
    std::string strRaid;           // "RAID 6"
    std::string strDisk;           // "16 TB" (as given), or "14.55 TiB"
    std::string strDisksPerArray;  // "8"
    std::string strArrays;
    std::string strDisks;
    std::string strRaw;       // TB (TiB) of every disk, spares included
    std::string strCapacity;  // TB (TiB) usable in all
    PlanWords raidWords;      // the level's words: "no RAID" has them, "RAID 6" none
};

/// The text table as cells: the header, one row per group, the total row and the storage
/// lines (none without storage). With bBinary the sizes are GiB and TiB instead of GB and TB.
/// When several layouts were compared: the best and up to ten after it, and how many more.
struct PlanTable {
    std::array<std::string, 7> headers;  // "Group", "Cameras", "kbit/s", "Mbit/s", "GB/day", ...
    /// The headers' words, for a page: "QuorvexWeb.Group"; none for a unit ("kbit/s").
    std::array<PlanWords, 7> headerWords;
    std::vector<PlanTableRow> rows;
    PlanTableRow total;
    std::string_view totalKey;  // the language key of the total row's name
    /// "Total: the site at its fullest, 0.42 TB less than the rows added" when the groups are
    /// fullest at different moments of the week; else empty.
    std::string strTotalNote;
    /// The groups that record by a weekly timetable: for each, a line of what it records a week
    /// and how long it keeps it, then a line per segment. Empty when none does.
    std::vector<std::string> schedules;
    std::vector<PlanTableLine> storage;
    PlanLayoutRow layoutHeaders;
    /// The comparison's headers' words: {"QuorvexWeb.ColRaw", {"TB"}} for "Raw TB".
    std::array<PlanWords, 8> layoutHeaderWords;
    std::vector<PlanLayoutRow> layouts;  // empty when the plan has one layout
    std::size_t nMoreLayouts = 0;        // candidates not shown
};

PlanTable MakePlanTable(const SitePlan& plan, const PlanFigures& figures, bool bBinary);

/// Takes a writer's text in pieces, in order: the pieces joined are the text that the writer's
/// form returning a string gives. Returning false stops the writer (the output failed): it hands
/// over nothing more and returns false.
using PlanSink = std::function<bool(std::string_view piece)>;

/// Bytes a writer gathers before it hands them to its sink. A piece ends between groups (rows),
/// so it is longer when one group's text is.
inline constexpr std::size_t kPlanPieceBytes = std::size_t{64} << 10;

/// The table laid out in aligned columns and the total's note, then a blank line and the storage
/// lines, the layouts compared, and the timetables.
std::string WritePlanTable(const PlanTable& table);
bool WritePlanTable(const PlanTable& table, const PlanSink& sink);
/// WritePlanTable(MakePlanTable(plan, figures, bBinary)).
std::string WritePlanText(const SitePlan& plan, const PlanFigures& figures, bool bBinary);
bool WritePlanText(const SitePlan& plan, const PlanFigures& figures, bool bBinary,
                   const PlanSink& sink);

/// {"cameras": [...], "total": {...}, "storage": {...} or null, "layouts": [...]} with exact
/// integers; a value that does not apply is null. Keys per group: name, count, kbps,
/// stream_kbps, bytes_per_day, retention_days, bytes; total: count, bandwidth_kbps,
/// bytes_per_day, bytes; storage (the best layout): raid, disk_bytes, disks_per_array,
/// data_disks, hot_spares, global_spares, fill_percent, usable_bytes_per_array, arrays, disks,
/// raw_bytes, capacity_bytes, needed_bytes, arrays_needed, days, fits; layouts (only with
/// storage, every candidate best first): raid, disk_bytes, disks_per_array, arrays, disks,
/// raw_bytes, capacity_bytes. When some group records by a weekly timetable, each group has
/// bytes_per_week after bytes_per_day and event_retention_days after retention_days, and the
/// total bytes_per_week; a plan without one has neither.
std::string WritePlanFiguresJson(const SitePlan& plan, const PlanFigures& figures);
bool WritePlanFiguresJson(const SitePlan& plan, const PlanFigures& figures, const PlanSink& sink);

/// RFC 4180 CSV, lines ending in CRLF: the header "name,count,kbps,stream_kbps,bandwidth_kbps,
/// bytes_per_day,retention_days,bytes", one row per group, then a total row named "Total" with
/// empty kbps, stream_kbps and retention_days. A value that does not apply is an empty field.
/// With storage, one empty line and a second table follow: a header and one row per layout,
/// best first, with the storage's figures as JSON names them (fits as 1 or 0). The columns of
/// a timetable, as in JSON, come after bytes_per_day and retention_days.
std::string WritePlanFiguresCsv(const SitePlan& plan, const PlanFigures& figures);
bool WritePlanFiguresCsv(const SitePlan& plan, const PlanFigures& figures, const PlanSink& sink);

/// An example plan that ReadPlanJson accepts, to start from: 16 entrance and 40 indoor
/// cameras on 8 TB disks in RAID 6 arrays of 8. It is in canonical form.
std::string_view ExamplePlanJson();
