// The plan's JSON and CSV forms, written by hand so that every integer keeps all its digits.
#include "PlanDocument.h"
#include "PlanPieces.h"
#include "SelectionNames.h"
#include "TextHelpers.h"

namespace {

void AppendJsonInteger(std::string& out, const std::optional<PlanUInt128>& value) {
    if (value)
        AppendPlanInteger(out, *value);
    else
        out += "null";
}

void AppendInt(std::string& out, std::int64_t n) {
    out += std::to_string(n);
}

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

void AppendCsvInteger(std::string& out, const std::optional<PlanUInt128>& value) {
    if (value) AppendPlanInteger(out, *value);
}

// The figures of the storage's layout, in the order of StorageFigures.
void AppendStorageJson(std::string& out, const StorageFigures& s) {
    out += "{\"raid\": ";
    AppendJsonString(out, RaidName(s.raid));
    out += ", \"disk_bytes\": ";
    AppendPlanInteger(out, s.diskBytes);
    out += ", \"disks_per_array\": ";
    AppendInt(out, s.nDisksPerArray);
    out += ", \"data_disks\": ";
    AppendInt(out, s.nDataDisks);
    out += ", \"hot_spares\": ";
    AppendInt(out, s.nHotSpares);
    out += ", \"global_spares\": ";
    AppendInt(out, s.nGlobalSpares);
    out += ", \"fill_percent\": ";
    AppendInt(out, s.nFillPercent);
    out += ", \"usable_bytes_per_array\": ";
    AppendPlanInteger(out, s.usableBytesPerArray);
    out += ", \"arrays\": ";
    AppendPlanInteger(out, s.arrays);
    out += ", \"disks\": ";
    AppendPlanInteger(out, s.disks);
    out += ", \"raw_bytes\": ";
    AppendPlanInteger(out, s.rawBytes);
    out += ", \"capacity_bytes\": ";
    AppendPlanInteger(out, s.capacityBytes);
    out += ", \"needed_bytes\": ";
    AppendJsonInteger(out, s.neededBytes);
    out += ", \"arrays_needed\": ";
    AppendJsonInteger(out, s.arraysNeeded);
    out += ", \"days\": ";
    AppendJsonInteger(out, s.days);
    out += ", \"fits\": ";
    out += s.fits ? (*s.fits ? "true" : "false") : "null";
    out += "}";
}

// One candidate of the comparison: what sets it apart and what it costs.
void AppendLayoutJson(std::string& out, const StorageFigures& s) {
    out += "{\"raid\": ";
    AppendJsonString(out, RaidName(s.raid));
    out += ", \"disk_bytes\": ";
    AppendPlanInteger(out, s.diskBytes);
    out += ", \"disks_per_array\": ";
    AppendInt(out, s.nDisksPerArray);
    out += ", \"arrays\": ";
    AppendPlanInteger(out, s.arrays);
    out += ", \"disks\": ";
    AppendPlanInteger(out, s.disks);
    out += ", \"raw_bytes\": ";
    AppendPlanInteger(out, s.rawBytes);
    out += ", \"capacity_bytes\": ";
    AppendPlanInteger(out, s.capacityBytes);
    out += "}";
}

// The second CSV table: one row per layout, best first, every storage figure an integer (fits
// is 1 or 0), an empty field where a figure does not apply.
void AppendLayoutsCsv(std::string& out, const std::vector<StorageFigures>& layouts) {
    out +=
        "raid,disk_bytes,disks_per_array,data_disks,hot_spares,global_spares,fill_percent,"
        "usable_bytes_per_array,arrays,disks,raw_bytes,capacity_bytes,needed_bytes,"
        "arrays_needed,days,fits\r\n";
    for (const StorageFigures& s : layouts) {
        out += RaidName(s.raid);
        for (const PlanUInt128 n :
             {s.diskBytes, PlanUInt128(s.nDisksPerArray), PlanUInt128(s.nDataDisks),
              PlanUInt128(s.nHotSpares), PlanUInt128(s.nGlobalSpares), PlanUInt128(s.nFillPercent),
              s.usableBytesPerArray, s.arrays, s.disks, s.rawBytes, s.capacityBytes}) {
            out += ',';
            AppendPlanInteger(out, n);
        }
        for (const std::optional<PlanUInt128>& n : {s.neededBytes, s.arraysNeeded, s.days}) {
            out += ',';
            AppendCsvInteger(out, n);
        }
        out += ',';
        if (s.fits) out += *s.fits ? '1' : '0';
        out += "\r\n";
    }
}

}  // namespace

std::string WritePlanJson(const SitePlan& plan) {
    std::string out = "{\n  \"cameras\": [";
    bool bFirstGroup = true;
    for (const CameraGroup& g : plan.groups) {
        out += bFirstGroup ? "\n    {" : ",\n    {";
        bFirstGroup = false;
        ObjectLines lines(out, "      ");
        if (g.name) AppendJsonString(lines.Key("name"), *g.name);
        if (g.selections) {
            const CameraSelections& s = *g.selections;
            AppendJsonString(lines.Key("standard"), DisplayText(s.standard));
            AppendJsonString(lines.Key("codec"), DisplayText(s.codec));
            AppendJsonString(lines.Key("resolution"),
                             ResolutionShortName(s.standard, s.nResolution));
            AppendJsonString(lines.Key("quality"), QualityName(s.quality));
            AppendInt(lines.Key("fps"), s.nFps);
            AppendInt(lines.Key("igap"), s.nIGap);
        } else {
            AppendInt(lines.Key("bitrate_kbps"), g.nBitrateKbps);
        }
        AppendInt(lines.Key("count"), g.nCount);
        AppendInt(lines.Key("hours_per_day"), g.nHoursPerDay);
        AppendInt(lines.Key("event_percent"), g.nEventPercent);
        AppendInt(lines.Key("audio_kbps"), g.nAudioKbps);
        if (g.retentionDays) AppendInt(lines.Key("retention_days"), *g.retentionDays);
        out += "\n    }";
    }
    out += "\n  ],\n  \"storage\": ";
    if (plan.storage) {
        const PlanStorage& s = *plan.storage;
        out += "{";
        ObjectLines lines(out, "    ");
        AppendListOrOne(lines.Key("disk_tb"), s.diskMilliTB, s.bDiskList,
                        [](std::string& o, std::int64_t n) { o += ThousandthsText(n); });
        AppendListOrOne(lines.Key("raid"), s.raids, s.bRaidList,
                        [](std::string& o, RaidLevel r) { AppendJsonString(o, RaidName(r)); });
        // Left out, the width stays each level's least, which one number cannot say for a list
        // of levels.
        if (!s.disksPerArray.empty())
            AppendListOrOne(lines.Key("disks_per_array"), s.disksPerArray, s.bWidthList,
                            [](std::string& o, std::int32_t n) { AppendInt(o, n); });
        AppendInt(lines.Key("hot_spares"), s.nHotSpares);
        AppendInt(lines.Key("global_spares"), s.nGlobalSpares);
        AppendInt(lines.Key("fill_percent"), s.nFillPercent);
        if (s.arrays) AppendInt(lines.Key("arrays"), *s.arrays);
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
    CPlanPieces pieces(sink);
    std::string& out = pieces.Text();
    out += "{\n  \"cameras\": [";
    for (std::size_t i = 0; i < figures.groups.size(); ++i) {
        const CameraGroup& g = plan.groups[i];
        const GroupFigures& f = figures.groups[i];
        out += i == 0 ? "\n    {\"name\": " : ",\n    {\"name\": ";
        if (g.name)
            AppendJsonString(out, *g.name);
        else
            out += "null";
        out += ", \"count\": ";
        AppendInt(out, g.nCount);
        out += ", \"kbps\": ";
        AppendInt(out, f.nKbps);
        out += ", \"stream_kbps\": ";
        AppendInt(out, f.nStreamKbps);
        out += ", \"bytes_per_day\": ";
        AppendPlanInteger(out, f.bytesPerDay);
        out += ", \"retention_days\": ";
        if (g.retentionDays)
            AppendInt(out, *g.retentionDays);
        else
            out += "null";
        out += ", \"bytes\": ";
        AppendJsonInteger(out, f.bytes);
        out += "}";
        if (!pieces.Pass()) return false;
    }
    out += "\n  ],\n  \"total\": {\"count\": ";
    AppendPlanInteger(out, figures.cameras);
    out += ", \"bandwidth_kbps\": ";
    AppendPlanInteger(out, figures.bandwidthKbps);
    out += ", \"bytes_per_day\": ";
    AppendPlanInteger(out, figures.bytesPerDay);
    out += ", \"bytes\": ";
    AppendJsonInteger(out, figures.bytes);
    out += "},\n  \"storage\": ";
    if (figures.storage) {
        AppendStorageJson(out, *figures.storage);
        out += ",\n  \"layouts\": [";
        for (std::size_t i = 0; i < figures.layouts.size(); ++i) {
            out += i == 0 ? "\n    " : ",\n    ";
            AppendLayoutJson(out, figures.layouts[i]);
        }
        out += "\n  ]";
    } else {
        out += "null";
    }
    out += "\n}\n";
    return pieces.Finish();
}

std::string WritePlanFiguresCsv(const SitePlan& plan, const PlanFigures& figures) {
    return JoinPlanPieces(
        [&](const PlanSink& sink) { return WritePlanFiguresCsv(plan, figures, sink); });
}

bool WritePlanFiguresCsv(const SitePlan& plan, const PlanFigures& figures, const PlanSink& sink) {
    CPlanPieces pieces(sink);
    std::string& out = pieces.Text();
    out += "name,count,kbps,stream_kbps,bandwidth_kbps,bytes_per_day,retention_days,bytes\r\n";
    for (std::size_t i = 0; i < figures.groups.size(); ++i) {
        const CameraGroup& g = plan.groups[i];
        const GroupFigures& f = figures.groups[i];
        if (g.name) AppendCsvText(out, *g.name);
        out += ',';
        AppendInt(out, g.nCount);
        out += ',';
        AppendInt(out, f.nKbps);
        out += ',';
        AppendInt(out, f.nStreamKbps);
        out += ',';
        AppendPlanInteger(out, f.bandwidthKbps);
        out += ',';
        AppendPlanInteger(out, f.bytesPerDay);
        out += ',';
        if (g.retentionDays) AppendInt(out, *g.retentionDays);
        out += ',';
        AppendCsvInteger(out, f.bytes);
        out += "\r\n";
        if (!pieces.Pass()) return false;
    }
    out += "Total,";
    AppendPlanInteger(out, figures.cameras);
    out += ",,,";
    AppendPlanInteger(out, figures.bandwidthKbps);
    out += ',';
    AppendPlanInteger(out, figures.bytesPerDay);
    out += ",,";
    AppendCsvInteger(out, figures.bytes);
    out += "\r\n";
    if (!figures.layouts.empty()) {
        out += "\r\n";
        AppendLayoutsCsv(out, figures.layouts);
    }
    return pieces.Finish();
}
