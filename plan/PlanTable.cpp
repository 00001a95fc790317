// The text table: cells first (so that a page can show the same strings), then the layout.
#include <algorithm>

#include "PlanDocument.h"
#include "PlanText.h"
#include "Utf8Text.h"

namespace {

constexpr std::string_view kNull = "–";
// Terminal columns of the longest group name shown in full in the table; the JSON and CSV forms
// keep every name whole.
constexpr std::size_t kShownNameLength = 40;

constexpr PlanUInt128 kGB = 1'000'000'000;
constexpr PlanUInt128 kTB = 1'000'000'000'000;
constexpr PlanUInt128 kGiB = PlanUInt128{1} << 30;
constexpr PlanUInt128 kTiB = PlanUInt128{1} << 40;
constexpr PlanUInt128 kKbpsPerMbps = 1'000;

/// value / divisor with two decimals, a half in the last place going up.
std::string TwoDecimals(PlanUInt128 value, PlanUInt128 divisor) {
    const PlanUInt128 scaled = value * 100;
    PlanUInt128 hundredths = scaled / divisor;
    if ((scaled % divisor) * 2 >= divisor) ++hundredths;
    std::string text = FormatPlanInteger(hundredths / 100);
    const int nCents = static_cast<int>(hundredths % 100);
    text += '.';
    text += static_cast<char>('0' + nCents / 10);
    text += static_cast<char>('0' + nCents % 10);
    return text;
}

struct SizeUnits {
    PlanUInt128 day, total;
    const char* pszDay;
    const char* pszTotal;
};

SizeUnits Units(bool bBinary) {
    if (bBinary) return {kGiB, kTiB, "GiB", "TiB"};
    return {kGB, kTB, "GB", "TB"};
}

std::string OrNull(const std::optional<PlanUInt128>& value, PlanUInt128 divisor) {
    return value ? TwoDecimals(*value, divisor) : std::string(kNull);
}

std::vector<PlanTableLine> StorageLines(const StorageFigures& s, bool bInstalled,
                                        const SizeUnits& u) {
    const std::string unit = std::string(" ") + u.pszTotal;
    std::vector<PlanTableLine> lines;
    lines.push_back({"Usable per array", TwoDecimals(s.usableBytesPerArray, u.total) + unit});
    if (bInstalled) {
        lines.push_back({"Arrays", FormatPlanInteger(s.arrays)});
        lines.push_back({"Disks", FormatPlanInteger(s.disks)});
        lines.push_back({"Capacity", TwoDecimals(s.capacityBytes, u.total) + unit});
        lines.push_back(
            {"Days that fit", s.days ? FormatPlanInteger(*s.days) : std::string(kNull)});
        lines.push_back({"Fits", s.fits ? (*s.fits ? "yes" : "no") : std::string(kNull)});
    } else {
        lines.push_back({"Arrays needed", FormatPlanInteger(s.arrays)});
        lines.push_back({"Disks needed", FormatPlanInteger(s.disks)});
        lines.push_back({"Capacity", TwoDecimals(s.capacityBytes, u.total) + unit});
    }
    return lines;
}

void AppendPadded(std::string& out, std::string_view cell, std::size_t nWidth, bool bLeft) {
    const std::size_t nPad = nWidth - std::min(nWidth, TerminalColumns(cell));
    if (!bLeft) out.append(nPad, ' ');
    out += cell;
    if (bLeft) out.append(nPad, ' ');
}

std::array<std::string_view, 7> Cells(const PlanTableRow& row) {
    return {row.strName,   row.strCameras,       row.strStreamKbps, row.strMbps,
            row.strPerDay, row.strRetentionDays, row.strTotal};
}

}  // namespace

PlanTable MakePlanTable(const SitePlan& plan, const PlanFigures& figures, bool bBinary) {
    const SizeUnits u = Units(bBinary);
    PlanTable table;
    table.headers = {"Group", "Cameras", "kbit/s", "Mbit/s", std::string(u.pszDay) + "/day",
                     "Days",  u.pszTotal};
    table.rows.reserve(figures.groups.size());
    for (std::size_t i = 0; i < figures.groups.size(); ++i) {
        const CameraGroup& g = plan.groups[i];
        const GroupFigures& f = figures.groups[i];
        PlanTableRow row;
        row.strName = g.name ? ShownText(*g.name, kShownNameLength) : std::string(kNull);
        row.strCameras = std::to_string(g.nCount);
        row.strStreamKbps = std::to_string(f.nStreamKbps);
        row.strMbps = TwoDecimals(f.bandwidthKbps, kKbpsPerMbps);
        row.strPerDay = TwoDecimals(f.bytesPerDay, u.day);
        row.strRetentionDays =
            g.retentionDays ? std::to_string(*g.retentionDays) : std::string(kNull);
        row.strTotal = OrNull(f.bytes, u.total);
        table.rows.push_back(std::move(row));
    }
    PlanTableRow& total = table.total;
    total.strName = "Total";
    total.strCameras = FormatPlanInteger(figures.cameras);
    total.strStreamKbps = kNull;
    total.strMbps = TwoDecimals(figures.bandwidthKbps, kKbpsPerMbps);
    total.strPerDay = TwoDecimals(figures.bytesPerDay, u.day);
    total.strRetentionDays = kNull;
    total.strTotal = OrNull(figures.bytes, u.total);
    if (figures.storage)
        table.storage = StorageLines(*figures.storage, plan.storage && plan.storage->arrays, u);
    return table;
}

std::string WritePlanTable(const PlanTable& table) {
    std::array<std::size_t, 7> widths{};
    auto widen = [&widths](const std::array<std::string_view, 7>& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c)
            widths[c] = std::max(widths[c], TerminalColumns(cells[c]));
    };
    std::array<std::string_view, 7> header;
    for (std::size_t c = 0; c < header.size(); ++c) header[c] = table.headers[c];
    widen(header);
    for (const PlanTableRow& row : table.rows) widen(Cells(row));
    widen(Cells(table.total));

    std::string out;
    auto line = [&](const std::array<std::string_view, 7>& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c > 0) out += "  ";
            AppendPadded(out, cells[c], widths[c], c == 0);
        }
        out += '\n';
    };
    line(header);
    for (const PlanTableRow& row : table.rows) line(Cells(row));
    line(Cells(table.total));

    if (!table.storage.empty()) {
        std::size_t nLabel = 0;
        for (const PlanTableLine& l : table.storage) nLabel = std::max(nLabel, l.strLabel.size());
        out += '\n';
        for (const PlanTableLine& l : table.storage) {
            out += l.strLabel;
            out += ':';
            out.append(nLabel - l.strLabel.size() + 2, ' ');
            out += l.strValue;
            out += '\n';
        }
    }
    return out;
}

std::string WritePlanText(const SitePlan& plan, const PlanFigures& figures, bool bBinary) {
    return WritePlanTable(MakePlanTable(plan, figures, bBinary));
}
