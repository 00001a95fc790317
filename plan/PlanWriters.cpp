// The plan's JSON and CSV forms, written by hand so that every integer keeps all its digits.
#include <nlohmann/json.hpp>

#include "PlanDocument.h"
#include "SelectionNames.h"

namespace {

// A JSON string literal; bytes that are not UTF-8 (possible only in a plan built in code)
// become U+FFFD rather than an exception.
void AppendJsonString(std::string& out, std::string_view text) {
    out += nlohmann::json(std::string(text))
               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AppendJsonInteger(std::string& out, const std::optional<PlanUInt128>& value) {
    if (value)
        AppendPlanInteger(out, *value);
    else
        out += "null";
}

void AppendInt(std::string& out, std::int64_t n) {
    out += std::to_string(n);
}

// The shortest decimal text of thousandths: 8000 -> "8", 8100 -> "8.1", 8123 -> "8.123".
std::string MilliText(std::int64_t llMilli) {
    std::string text = std::to_string(llMilli / 1000);
    std::int64_t llFraction = llMilli % 1000;
    if (llFraction != 0) {
        std::string digits = std::to_string(1000 + llFraction).substr(1);
        while (digits.back() == '0') digits.pop_back();
        text += "." + digits;
    }
    return text;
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
        lines.Key("disk_tb") += MilliText(s.llDiskMilliTB);
        AppendJsonString(lines.Key("raid"), RaidName(s.raid));
        AppendInt(lines.Key("disks_per_array"), s.nDisksPerArray);
        AppendInt(lines.Key("hot_spares"), s.nHotSpares);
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
    std::string out = "{\n  \"cameras\": [";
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
        const StorageFigures& s = *figures.storage;
        out += "{\"usable_bytes_per_array\": ";
        AppendPlanInteger(out, s.usableBytesPerArray);
        out += ", \"arrays\": ";
        AppendPlanInteger(out, s.arrays);
        out += ", \"disks\": ";
        AppendPlanInteger(out, s.disks);
        out += ", \"capacity_bytes\": ";
        AppendPlanInteger(out, s.capacityBytes);
        out += ", \"days\": ";
        AppendJsonInteger(out, s.days);
        out += ", \"fits\": ";
        out += s.fits ? (*s.fits ? "true" : "false") : "null";
        out += "}";
    } else {
        out += "null";
    }
    out += "\n}\n";
    return out;
}

std::string WritePlanFiguresCsv(const SitePlan& plan, const PlanFigures& figures) {
    std::string out =
        "name,count,kbps,stream_kbps,bandwidth_kbps,bytes_per_day,retention_days,bytes\r\n";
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
    return out;
}
