// The plan's JSON and CSV forms, written by hand so that every integer keeps all its digits.
#include <algorithm>

#include "PlanDocument.h"
#include "PlanFields.h"
#include "PlanPieces.h"
#include "TextHelpers.h"

namespace {

/// Writes `"key": value` lines of one object at a given indentation, commas between them.
class ObjectLines {
public:
    ObjectLines(std::string& out, std::string_view indent) : m_out(out), m_indent(indent) {}
    std::string& Key(std::string_view key) {
        m_out += m_bFirst ? "\n" : ",\n";
        m_bFirst = false;
        m_out += m_indent;
        AppendJsonString(m_out, key);
        m_out += ": ";
        return m_out;
    }

private:
    std::string& m_out;
    std::string_view m_indent;
    bool m_bFirst = true;
};

// One value as itself, or a list of them (any but one value) as a JSON list on one line.
template <typename T, typename Append>
void AppendListOrOne(std::string& out, const std::vector<T>& values, bool bList, Append append) {
    // A plan built in code may leave a list empty; it is written as one, never read past.
    if (!bList && values.size() == 1) {
        append(out, values.front());
        return;
    }
    out += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ", ";
        append(out, values[i]);
    }
    out += ']';
}

bool NeedsCsvQuotes(std::string_view text) {
    return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

// A spreadsheet runs a field that starts like a formula, so such a text gets an apostrophe in
// front, which the spreadsheet shows as text. Numbers never start so: only names change.
bool StartsLikeFormula(std::string_view text) {
    return !text.empty() &&
           std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

void AppendCsvText(std::string& out, std::string_view original) {
    std::string guarded;
    std::string_view text = original;
    if (StartsLikeFormula(original)) {
        guarded = "'";
        guarded += original;
        text = guarded;
    }
    if (!NeedsCsvQuotes(text)) {
        out += text;
        return;
    }
    out += '"';
    for (char ch : text) {
        if (ch == '"') out += '"';
        out += ch;
    }
    out += '"';
}

// One figure of a column: a whole number, a text, yes or no, or nothing (null in JSON, an empty
// field in CSV).
struct Cell {
    enum class Kind { Null, Integer, Text, Boolean } kind = Kind::Null;
    PlanUInt128 n = 0;
    std::string_view text;
    bool b = false;
};

Cell Integer(PlanUInt128 n) {
    return {Cell::Kind::Integer, n, {}, false};
}
Cell Integer(const std::optional<PlanUInt128>& n) {
    return n ? Integer(*n) : Cell{};
}
Cell Integer(const std::optional<std::int32_t>& n) {
    return n ? Integer(static_cast<PlanUInt128>(*n)) : Cell{};
}
Cell Integer(std::int32_t n) {
    return Integer(static_cast<PlanUInt128>(n));
}
Cell Text(std::string_view text) {
    return {Cell::Kind::Text, 0, text, false};
}
Cell Text(const std::optional<std::string>& text) {
    return text ? Text(std::string_view(*text)) : Cell{};
}
Cell Boolean(const std::optional<bool>& b) {
    return b ? Cell{Cell::Kind::Boolean, 0, {}, *b} : Cell{};
}

void AppendJsonCell(std::string& out, const Cell& cell) {
    switch (cell.kind) {
        case Cell::Kind::Null:
            out += "null";
            break;
        case Cell::Kind::Integer:
            AppendPlanInteger(out, cell.n);
            break;
        case Cell::Kind::Text:
            AppendJsonString(out, cell.text);
            break;
        case Cell::Kind::Boolean:
            out += cell.b ? "true" : "false";
            break;
    }
}

void AppendCsvCell(std::string& out, const Cell& cell) {
    switch (cell.kind) {
        case Cell::Kind::Null:
            break;
        case Cell::Kind::Integer:
            AppendPlanInteger(out, cell.n);
            break;
        case Cell::Kind::Text:
            AppendCsvText(out, cell.text);
            break;
        case Cell::Kind::Boolean:
            out += cell.b ? '1' : '0';
            break;
    }
}

// Where a column appears: in each group's JSON object, in the JSON total, in the CSV (whose
// total row has every column, empty where the column has no total).
enum ColumnIn : unsigned { kInGroupJson = 1u << 0, kInTotalJson = 1u << 1, kInCsv = 1u << 2 };
constexpr unsigned kInAll = kInGroupJson | kInTotalJson | kInCsv;

// A column of the groups' table: its name, where it appears, its figure for a group and for the
// site (none: an empty field on the CSV's total row), and whether it appears only in a plan
// where some group records by a weekly timetable (a plan without one keeps its columns).
struct GroupColumn {
    std::string_view key;
    unsigned in;
    Cell (*group)(const CameraGroup& g, const GroupFigures& f);
    Cell (*total)(const PlanFigures& figures);
    bool bTimetables = false;
};

bool HasTimetables(const SitePlan& plan) {
    return std::any_of(plan.groups.begin(), plan.groups.end(),
                       [](const CameraGroup& g) { return !g.schedule.empty(); });
}

constexpr GroupColumn kGroupColumns[] = {
    {"name", kInGroupJson | kInCsv,
     [](const CameraGroup& g, const GroupFigures&) { return Text(g.name); },
     [](const PlanFigures&) { return Text(std::string_view("Total")); }},
    {"count", kInAll, [](const CameraGroup& g, const GroupFigures&) { return Integer(g.nCount); },
     [](const PlanFigures& p) { return Integer(p.cameras); }},
    {"kbps", kInGroupJson | kInCsv,
     [](const CameraGroup&, const GroupFigures& f) { return Integer(f.nKbps); }, nullptr},
    {"stream_kbps", kInGroupJson | kInCsv,
     [](const CameraGroup&, const GroupFigures& f) { return Integer(f.nStreamKbps); }, nullptr},
    {"bandwidth_kbps", kInTotalJson | kInCsv,
     [](const CameraGroup&, const GroupFigures& f) { return Integer(f.bandwidthKbps); },
     [](const PlanFigures& p) { return Integer(p.bandwidthKbps); }},
    {"bytes_per_day", kInAll,
     [](const CameraGroup&, const GroupFigures& f) { return Integer(f.bytesPerDay); },
     [](const PlanFigures& p) { return Integer(p.bytesPerDay); }},
    {"bytes_per_week", kInAll,
     [](const CameraGroup&, const GroupFigures& f) { return Integer(f.bytesPerWeek); },
     [](const PlanFigures& p) { return Integer(p.bytesPerWeek); }, true},
    {"retention_days", kInGroupJson | kInCsv,
     [](const CameraGroup& g, const GroupFigures&) { return Integer(g.retentionDays); }, nullptr},
    {"event_retention_days", kInGroupJson | kInCsv,
     [](const CameraGroup& g, const GroupFigures&) { return Integer(g.eventRetentionDays); },
     nullptr, true},
    {"bytes", kInAll, [](const CameraGroup&, const GroupFigures& f) { return Integer(f.bytes); },
     [](const PlanFigures& p) { return Integer(p.bytes); }},
};

// A column of the storage's figures: its name, whether the comparison of layouts shows it, and
// its figure for a layout. The storage's JSON and the CSV's layouts have every column.
struct StorageColumn {
    std::string_view key;
    bool bInLayouts;
    Cell (*value)(const StorageFigures& s);
};

constexpr StorageColumn kStorageColumns[] = {
    {"raid", true, [](const StorageFigures& s) { return Text(RaidName(s.raid)); }},
    {"disk_bytes", true, [](const StorageFigures& s) { return Integer(s.diskBytes); }},
    {"disks_per_array", true, [](const StorageFigures& s) { return Integer(s.nDisksPerArray); }},
    {"data_disks", false, [](const StorageFigures& s) { return Integer(s.nDataDisks); }},
    {"hot_spares", false, [](const StorageFigures& s) { return Integer(s.nHotSpares); }},
    {"global_spares", false, [](const StorageFigures& s) { return Integer(s.nGlobalSpares); }},
    {"fill_percent", false, [](const StorageFigures& s) { return Integer(s.nFillPercent); }},
    {"usable_bytes_per_array", false,
     [](const StorageFigures& s) { return Integer(s.usableBytesPerArray); }},
    {"arrays", true, [](const StorageFigures& s) { return Integer(s.arrays); }},
    {"disks", true, [](const StorageFigures& s) { return Integer(s.disks); }},
    {"raw_bytes", true, [](const StorageFigures& s) { return Integer(s.rawBytes); }},
    {"capacity_bytes", true, [](const StorageFigures& s) { return Integer(s.capacityBytes); }},
    {"needed_bytes", false, [](const StorageFigures& s) { return Integer(s.neededBytes); }},
    {"arrays_needed", false, [](const StorageFigures& s) { return Integer(s.arraysNeeded); }},
    {"days", false, [](const StorageFigures& s) { return Integer(s.days); }},
    {"fits", false, [](const StorageFigures& s) { return Boolean(s.fits); }},
};

// {"key": value, ...} of the columns chosen, on one line.
template <typename Columns, typename Chosen, typename Value>
void AppendJsonObject(std::string& out, const Columns& columns, Chosen chosen, Value value) {
    out += '{';
    bool bFirst = true;
    for (const auto& column : columns) {
        if (!chosen(column)) continue;
        if (!bFirst) out += ", ";
        bFirst = false;
        // The columns' own names, which hold nothing to escape.
        out += '"';
        out += column.key;
        out += "\": ";
        AppendJsonCell(out, value(column));
    }
    out += '}';
}

// One CSV line of every column: their names, or their values.
template <typename Columns, typename Field>
void AppendCsvLine(std::string& out, const Columns& columns, Field field) {
    bool bFirst = true;
    for (const auto& column : columns) {
        if (!bFirst) out += ',';
        bFirst = false;
        field(column);
    }
    out += "\r\n";
}

// The figures as JSON: one object per group, the total, the best layout and every layout.
class JsonFigures {
public:
    JsonFigures(std::string& out, const SitePlan& plan)
        : m_out(out), m_bTimetables(HasTimetables(plan)) {}

    void Begin() { m_out += "{\n  \"cameras\": ["; }
    void Group(std::size_t nIndex, const CameraGroup& g, const GroupFigures& f) {
        m_out += nIndex == 0 ? "\n    " : ",\n    ";
        AppendJsonObject(
            m_out, kGroupColumns, [&](const GroupColumn& c) { return Shown(c, kInGroupJson); },
            [&](const GroupColumn& c) { return c.group(g, f); });
    }
    void Total(const PlanFigures& figures) {
        m_out += "\n  ],\n  \"total\": ";
        AppendJsonObject(
            m_out, kGroupColumns, [&](const GroupColumn& c) { return Shown(c, kInTotalJson); },
            [&](const GroupColumn& c) { return c.total(figures); });
    }
    void Storage(const PlanFigures& figures) {
        m_out += ",\n  \"storage\": ";
        if (figures.storage) {
            AppendJsonObject(
                m_out, kStorageColumns, [](const StorageColumn&) { return true; },
                [&](const StorageColumn& c) { return c.value(*figures.storage); });
            m_out += ",\n  \"layouts\": [";
            for (std::size_t i = 0; i < figures.layouts.size(); ++i) {
                m_out += i == 0 ? "\n    " : ",\n    ";
                AppendJsonObject(
                    m_out, kStorageColumns, [](const StorageColumn& c) { return c.bInLayouts; },
                    [&](const StorageColumn& c) { return c.value(figures.layouts[i]); });
            }
            m_out += "\n  ]";
        } else {
            m_out += "null";
        }
        m_out += "\n}\n";
    }

private:
    bool Shown(const GroupColumn& c, unsigned in) const {
        return (c.in & in) != 0 && (m_bTimetables || !c.bTimetables);
    }

    std::string& m_out;
    bool m_bTimetables;
};

// The figures as CSV: a row per group and the total row; with storage, after an empty line, a
// row per layout, best first.
class CsvFigures {
public:
    CsvFigures(std::string& out, const SitePlan& plan) : m_out(out) {
        const bool bTimetables = HasTimetables(plan);
        for (const GroupColumn& c : kGroupColumns)
            if (bTimetables || !c.bTimetables) m_columns.push_back(c);
    }

    void Begin() {
        AppendCsvLine(m_out, m_columns, [&](const GroupColumn& c) { m_out += c.key; });
    }
    void Group(std::size_t, const CameraGroup& g, const GroupFigures& f) {
        AppendCsvLine(m_out, m_columns,
                      [&](const GroupColumn& c) { AppendCsvCell(m_out, c.group(g, f)); });
    }
    void Total(const PlanFigures& figures) {
        AppendCsvLine(m_out, m_columns, [&](const GroupColumn& c) {
            if (c.total) AppendCsvCell(m_out, c.total(figures));
        });
    }
    void Storage(const PlanFigures& figures) {
        if (figures.layouts.empty()) return;
        m_out += "\r\n";
        AppendCsvLine(m_out, kStorageColumns, [&](const StorageColumn& c) { m_out += c.key; });
        for (const StorageFigures& s : figures.layouts)
            AppendCsvLine(m_out, kStorageColumns,
                          [&](const StorageColumn& c) { AppendCsvCell(m_out, c.value(s)); });
    }

private:
    std::string& m_out;
    std::vector<GroupColumn> m_columns;  // those the plan shows
};

// The one walk of the figures that both forms take, handing the text over after each group.
template <typename Form>
bool WriteFigures(const SitePlan& plan, const PlanFigures& figures, const PlanSink& sink) {
    CPlanPieces pieces(sink);
    Form form(pieces.Text(), plan);
    form.Begin();
    for (std::size_t i = 0; i < figures.groups.size(); ++i) {
        form.Group(i, plan.groups[i], figures.groups[i]);
        if (!pieces.Pass()) return false;
    }
    form.Total(figures);
    form.Storage(figures);
    return pieces.Finish();
}

// ---- The plan itself ------------------------------------------------------------------------

// One value of a key as the plan writes it: a selection by its name, in quotes.
void AppendPlanValue(std::string& out, const PlanField& field, std::int64_t nValue,
                     int nDependency) {
    if (field.kind == PlanKind::Selection || field.kind == PlanKind::Time)
        AppendJsonString(out, PlanValueText(field, nValue, nDependency));
    else
        out += PlanValueText(field, nValue, nDependency);
}

template <typename Value>
constexpr bool kIsList = false;
template <typename Item>
constexpr bool kIsList<std::vector<Item>> = true;

// Whether a key that may be a list was written as one.
bool WrittenAsList(const PlanField& field, const PlanStorage& storage) {
    return field.listFlag != nullptr && storage.*field.listFlag;
}
template <typename Object>
bool WrittenAsList(const PlanField&, const Object&) {
    return false;
}

// Writes the key's line when its value lives in `object` and is there: an optional key left out
// is not written, a default is.
template <typename Object>
void WriteField(ObjectLines& lines, const PlanField& field, const Object& object);

// A day or a range as a plan writes it, in lower case: "mon", "sat-mon".
void AppendDayRange(std::string& out, const DayRange& range) {
    AppendJsonString(out, DayRangeText(range));
}

// A key of a segment, by the kind of its value: the segment's few keys are written directly,
// which the web engine carries in less code than a visit of every kind of member.
void WriteSegmentField(ObjectLines& lines, const PlanField& field, const ScheduleSegment& segment) {
    switch (field.kind) {
        case PlanKind::Days:
            if (segment.on.empty())
                AppendJsonString(lines.Key(field.key), PlanValueText(field, kAllDays));
            else
                AppendListOrOne(lines.Key(field.key), segment.on, segment.bOnList, AppendDayRange);
            return;
        case PlanKind::Time: {
            const bool bFrom = field.key == PlanFieldOf(PlanObject::Segment, "from").key;
            AppendPlanValue(lines.Key(field.key), field,
                            bFrom ? segment.nFromMinute : segment.nToMinute, 0);
            return;
        }
        case PlanKind::Selection:
            AppendPlanValue(lines.Key(field.key), field, static_cast<int>(segment.record), 0);
            return;
        case PlanKind::Integer:
            if (segment.eventPercent)
                AppendPlanValue(lines.Key(field.key), field, *segment.eventPercent, 0);
            return;
        case PlanKind::Text:
        case PlanKind::Thousandths:
        case PlanKind::Segments:
            return;
    }
}

// A timetable: a list of segments, each an object of its keys, one a line.
void AppendSegments(std::string& out, const std::vector<ScheduleSegment>& schedule) {
    out += '[';
    for (std::size_t i = 0; i < schedule.size(); ++i) {
        out += i == 0 ? "\n        {" : ",\n        {";
        ObjectLines lines(out, "          ");
        for (const PlanField& field : kPlanFields)
            if (field.object == PlanObject::Segment) WriteSegmentField(lines, field, schedule[i]);
        out += "\n        }";
    }
    out += "\n      ]";
}

template <typename Object>
void WriteField(ObjectLines& lines, const PlanField& field, const Object& object) {
    VisitPlanValue(field, object, [&](const auto& value) {
        using Value = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, std::vector<ScheduleSegment>>) {
            if (!value.empty()) AppendSegments(lines.Key(field.key), value);
        } else if constexpr (std::is_same_v<Value, std::optional<std::string>>) {
            if (value) AppendJsonString(lines.Key(field.key), *value);
        } else if constexpr (std::is_same_v<Value, std::optional<std::int32_t>>) {
            if (value) AppendPlanValue(lines.Key(field.key), field, *value, 0);
        } else if constexpr (kIsList<Value>) {
            // An optional list left empty is left out (the width: each level's least); a
            // required one is written even empty, as a plan built in code may leave it.
            if (value.empty() && field.presence != PlanPresence::Required) return;
            const int nDependency = PlanDependencyIndex(field, object);
            AppendListOrOne(lines.Key(field.key), value, WrittenAsList(field, object),
                            [&](std::string& out, const auto& item) {
                                AppendPlanValue(out, field, static_cast<std::int64_t>(item),
                                                nDependency);
                            });
        } else {
            AppendPlanValue(lines.Key(field.key), field, static_cast<std::int64_t>(value),
                            PlanDependencyIndex(field, object));
        }
    });
}

// Whether the group gives its bit rate, or its hours of recording, by a family of keys.
bool UsesFamily(const CameraGroup& group, PlanFamily family) {
    switch (family) {
        case PlanFamily::None:
            return false;
        case PlanFamily::Selections:
            return group.selections.has_value();
        case PlanFamily::Daily:
            return group.schedule.empty();
    }
    return false;
}

}  // namespace

std::string WritePlanJson(const SitePlan& plan) {
    std::string out = "{\n  \"cameras\": [";
    bool bFirstGroup = true;
    for (const CameraGroup& g : plan.groups) {
        out += bFirstGroup ? "\n    {" : ",\n    {";
        bFirstGroup = false;
        ObjectLines lines(out, "      ");
        for (const PlanField& field : kPlanFields) {
            if (field.object != PlanObject::Group || UsesFamily(g, field.excludes)) continue;
            if (field.family != PlanFamily::None && !UsesFamily(g, field.family)) continue;
            // A group's keys live in the group, or in its selections when it has them.
            WriteField(lines, field, g);
            if (g.selections) WriteField(lines, field, *g.selections);
        }
        out += "\n    }";
    }
    out += "\n  ],\n  \"storage\": ";
    if (plan.storage) {
        out += "{";
        ObjectLines lines(out, "    ");
        for (const PlanField& field : kPlanFields)
            if (field.object == PlanObject::Storage) WriteField(lines, field, *plan.storage);
        out += "\n  }";
    } else {
        out += "null";
    }
    out += "\n}\n";
    return out;
}

std::string WritePlanFiguresJson(const SitePlan& plan, const PlanFigures& figures) {
    return JoinPlanPieces(
        [&](const PlanSink& sink) { return WritePlanFiguresJson(plan, figures, sink); });
}

bool WritePlanFiguresJson(const SitePlan& plan, const PlanFigures& figures, const PlanSink& sink) {
    return WriteFigures<JsonFigures>(plan, figures, sink);
}

std::string WritePlanFiguresCsv(const SitePlan& plan, const PlanFigures& figures) {
    return JoinPlanPieces(
        [&](const PlanSink& sink) { return WritePlanFiguresCsv(plan, figures, sink); });
}

bool WritePlanFiguresCsv(const SitePlan& plan, const PlanFigures& figures, const PlanSink& sink) {
    return WriteFigures<CsvFigures>(plan, figures, sink);
}
