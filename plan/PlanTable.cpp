// The text table: cells first (so that a page can show the same strings), then the layout.
#include <algorithm>
#include <bit>

#include "PlanDocument.h"
#include "PlanFields.h"
#include "PlanPieces.h"
#include "TextHelpers.h"
#include "Utf8Text.h"

namespace {

// Turns a site plan and its computed figures into a text report in two stages. MakePlanTable first
// formats every figure into string cells and lines, pairing many of them with word keys so that a
// page can show the same strings; WritePlanTable then only measures, pads and joins those strings,
// handing the text to a sink. One SizeUnits value, chosen once from bBinary, passes through all
// the helpers, so that divisors and unit names agree across the report. A figure that isn't known
// becomes the dash below rather than a zero. The cell helpers return views into the table, which
// must therefore stay alive and unchanged while it is written.
constexpr std::string_view kNull = "–";
// Terminal columns of the longest group name shown in full in the table; the JSON and CSV forms
// keep every name whole.
constexpr ShownLimit kShownNameLength = ShownLimit::Columns(40);

// Decimal units are powers of ten, binary ones powers of two, so the same bytes give a smaller
// figure in binary: 1 TB is shown as 0.91 TiB.
constexpr PlanUInt128 kGB = 1'000'000'000;
constexpr PlanUInt128 kTB = 1'000'000'000'000;
constexpr PlanUInt128 kGiB = PlanUInt128{1} << 30;
// The one is widened before the shift; a plain int has too few bits to be shifted by 40.
constexpr PlanUInt128 kTiB = PlanUInt128{1} << 40;
constexpr PlanUInt128 kKbpsPerMbps = 1'000;

/// value / divisor with two decimals, a half in the last place going up.
std::string TwoDecimals(PlanUInt128 value, PlanUInt128 divisor) {
    // Scaling first keeps the arithmetic in integers, so nothing is lost to floating point. The
    // divisor must not be zero, and value * 100 must still fit in the type.
    const PlanUInt128 scaled = value * 100;
    PlanUInt128 hundredths = scaled / divisor;
    // Rounds on the remainder: 1005 / 1000 scales to 100500, which gives 100 with 500 left over;
    // twice 500 reaches the divisor, so the result is 1.01. Rounding before the split into whole
    // and cents lets a carry through: 1999 / 1000 becomes 200 hundredths and so 2.00.
    if ((scaled % divisor) * 2 >= divisor) ++hundredths;
    std::string text = FormatPlanInteger(hundredths / 100);
    const int nCents = static_cast<int>(hundredths % 100);
    text += '.';
    // Both digits are written one by one so that a leading zero stays: 5 cents give "05", not "5".
    text += static_cast<char>('0' + nCents / 10);
    text += static_cast<char>('0' + nCents % 10);
    return text;
}

// A divisor and its name travel together; changing one without the other would label figures with
// the wrong unit. The day pair serves the amounts per day, the total pair all other sizes.
struct SizeUnits {
    PlanUInt128 day, total;
    const char* pszDay;
    const char* pszTotal;
};

SizeUnits Units(bool bBinary) {
    if (bBinary) return {kGiB, kTiB, "GiB", "TiB"};
    return {kGB, kTB, "GB", "TB"};
}

// Gives the figure without its unit, so a caller can leave the unit off where the dash stands.
std::string OrNull(const std::optional<PlanUInt128>& value, PlanUInt128 divisor) {
    return value ? TwoDecimals(*value, divisor) : std::string(kNull);
}

// Words for a page to show in its own language (PlanWords): a text as it is, a word by its key,
// and words with the figures and names they go with. Out of line: each is called from many
// places.
[[gnu::noinline]] PlanWords Shown(std::string text) {
    // An empty key marks text that reads the same in every language, such as a figure or a name.
    return {{}, std::move(text), {}};
}
[[gnu::noinline]] PlanWords Word(std::string_view key, std::string text) {
    return {key, std::move(text), {}};
}
[[gnu::noinline]] PlanWords Words(std::string_view key, std::string text,
                                  std::vector<PlanWords> args) {
    // The text is the whole phrase already put together, while args holds its variable parts in
    // the order that the key's wording expects. Changing the order of args changes what a
    // translated phrase says.
    return {key, std::move(text), std::move(args)};
}

// "RAID 6" is a name in every language; "no RAID" is words.
[[gnu::noinline]] PlanWords RaidWords(RaidLevel raid) {
    const std::string text(RaidDisplayName(raid));
    return raid == RaidLevel::None ? Word("QuorvexWeb.NoRaid", text) : Shown(text);
}

// Out of line, as the helpers above: each of the many lines costs a call rather than its own
// copy of the construction and destruction of a line and its words (the page's engine is
// smaller by a kilobyte for it).
[[gnu::noinline]] void AddLine(std::vector<PlanTableLine>& lines, const char* pszLabel,
                               std::string value, std::string_view key) {
    // Empty words mean that the value has no wording of its own beyond the label's key: it is a
    // figure, a unit or the dash.
    lines.push_back({pszLabel, std::move(value), key, {}});
}
[[gnu::noinline]] void AddLine(std::vector<PlanTableLine>& lines, const char* pszLabel,
                               std::string value, std::string_view key, PlanWords words) {
    lines.push_back({pszLabel, std::move(value), key, std::move(words)});
}

// The binary form is worked out from the bytes, so a disk sold as 4 TB reads "3.64 TiB". The
// decimal form goes by the thousandths of a TB instead, which two decimals could round away.
std::string DiskSize(const StorageFigures& s, const SizeUnits& u, bool bBinary) {
    if (bBinary) return TwoDecimals(s.diskBytes, u.total) + " " + u.pszTotal;
    return ThousandthsText(s.llDiskMilliTB) + " TB";  // as sold, every digit given
}

// The layout the figures assume: every choice stated, so that it can be quoted.
void AppendLayoutLines(std::vector<PlanTableLine>& lines, const StorageFigures& s,
                       const SizeUnits& u, bool bBinary) {
    const std::string unit = std::string(" ") + u.pszTotal;
    const PlanWords raid = RaidWords(s.raid);
    // A RAID name without a key is already complete in the value, so the words are left empty;
    // only "no RAID" brings a key with it.
    AddLine(lines, "RAID level", raid.strText, "QuorvexWeb.LineRaid",
            raid.key.empty() ? PlanWords{} : raid);
    const std::string disks = std::to_string(s.nDisksPerArray);
    const std::string dataDisks = std::to_string(s.nDataDisks);
    std::string width = disks;
    // Builds for example "4 (the least for RAID 6), 2 holding data", or "8, 6 holding data" when
    // the width is not the least one.
    if (s.bLeastWidth) width += " (the least for " + raid.strText + ")";
    width += ", " + dataDisks + " holding data";
    // Each key has its own list of arguments: the data disks come third after the RAID name in the
    // first, but second in the other. The text is the same string as the line's value, so both
    // showings agree.
    PlanWords widthWords =
        s.bLeastWidth ? Words("QuorvexWeb.LeastFor", width, {Shown(disks), raid, Shown(dataDisks)})
                      : Words("QuorvexWeb.HoldingData", width, {Shown(disks), Shown(dataDisks)});
    AddLine(lines, "Disks per array", width, "QuorvexWeb.LineDisksPerArray", std::move(widthWords));
    AddLine(lines, "Disk size", DiskSize(s, u, bBinary), "QuorvexWeb.LineDiskSize");
    const std::string hotSpares = std::to_string(s.nHotSpares);
    AddLine(lines, "Hot spares", hotSpares + " per array", "QuorvexWeb.LineHotSpares",
            Words("QuorvexWeb.PerArray", hotSpares + " per array", {Shown(hotSpares)}));
    AddLine(lines, "Global spares", std::to_string(s.nGlobalSpares), "QuorvexWeb.LineGlobalSpares");
    AddLine(lines, "Fill", std::to_string(s.nFillPercent) + " %", "QuorvexWeb.LineFill");
    AddLine(lines, "Usable per array", TwoDecimals(s.usableBytesPerArray, u.total) + unit,
            "QuorvexWeb.LineUsable");
}

// The space the retentions need against the capacity: the share used, and what remains or
// by how much the capacity falls short.
void AppendUseLines(std::vector<PlanTableLine>& lines, const StorageFigures& s,
                    const SizeUnits& u) {
    const std::string unit = std::string(" ") + u.pszTotal;
    // Without a need there is nothing to compare, and a capacity of zero would be a division by
    // zero in the share below. Both lines still appear, with the dash.
    if (!s.neededBytes || s.capacityBytes == 0) {
        AddLine(lines, "Used", std::string(kNull), "QuorvexWeb.LineUsed");
        AddLine(lines, "Remaining", std::string(kNull), "QuorvexWeb.LineRemaining");
        return;
    }
    const PlanUInt128 needed = *s.neededBytes;
    // The factor of 100 makes a percentage, which then gets two decimals: 45 TB needed of 60 TB
    // gives "75.00 %". It may go above 100, as with 66 TB of 60 TB, "110.00 %".
    AddLine(lines, "Used", TwoDecimals(needed * 100, s.capacityBytes) + " %",
            "QuorvexWeb.LineUsed");
    // The larger amount comes first in either branch, so the difference can't drop below zero. An
    // exact fit counts as fitting, with 0.00 remaining; 66 TB against 60 TB is short by 6.00.
    if (needed <= s.capacityBytes)
        AddLine(lines, "Remaining", TwoDecimals(s.capacityBytes - needed, u.total) + unit,
                "QuorvexWeb.LineRemaining");
    else
        AddLine(lines, "Short by", TwoDecimals(needed - s.capacityBytes, u.total) + unit,
                "QuorvexWeb.LineShortBy");
}

// Starts with the layout, then takes one of two forms. With installed arrays, the arrays and
// capacity are given and the lines tell how the need compares, which days fit and whether the plan
// does. Otherwise the same array and disk counts are labelled as what is needed.
std::vector<PlanTableLine> StorageLines(const StorageFigures& s, bool bInstalled,
                                        const SizeUnits& u, bool bBinary) {
    const std::string unit = std::string(" ") + u.pszTotal;
    std::vector<PlanTableLine> lines;
    AppendLayoutLines(lines, s, u, bBinary);
    const std::string needed = OrNull(s.neededBytes, u.total);
    if (bInstalled) {
        AddLine(lines, "Arrays", FormatPlanInteger(s.arrays), "QuorvexWeb.LineArrays");
        AddLine(lines, "Disks", FormatPlanInteger(s.disks), "QuorvexWeb.LineDisks");
        AddLine(lines, "Raw space", TwoDecimals(s.rawBytes, u.total) + unit, "QuorvexWeb.LineRaw");
        AddLine(lines, "Capacity", TwoDecimals(s.capacityBytes, u.total) + unit,
                "QuorvexWeb.LineCapacity");
        // The unit follows only a real figure; the dash stands alone.
        AddLine(lines, "Needed", s.neededBytes ? needed + unit : needed, "QuorvexWeb.LineNeeded");
        // Starts as the dash with empty words and is replaced only when the count is known.
        std::string arraysNeeded = std::string(kNull);
        PlanWords arraysNeededWords;
        if (s.arraysNeeded) {
            arraysNeeded = FormatPlanInteger(*s.arraysNeeded);
            // Only a shortfall gets the addition: 5 needed with 3 installed reads "5 (2 more)".
            // The test also keeps the subtraction from going below zero.
            if (*s.arraysNeeded > s.arrays) {
                const std::string more = FormatPlanInteger(*s.arraysNeeded - s.arrays);
                arraysNeededWords =
                    Words("QuorvexWeb.MoreArrays", arraysNeeded + " (" + more + " more)",
                          {Shown(arraysNeeded), Shown(more)});
                // The value is taken from the words before they are moved into the line, so the
                // plain and the translated form hold the same phrase.
                arraysNeeded = arraysNeededWords.strText;
            }
        }
        AddLine(lines, "Arrays needed", arraysNeeded, "QuorvexWeb.LineArraysNeeded",
                std::move(arraysNeededWords));
        AppendUseLines(lines, s, u);
        std::string days = s.days ? FormatPlanInteger(*s.days) : std::string(kNull);
        PlanWords daysWords;
        // The groups without retention get what the others leave: say when that is nothing,
        // so that their 0 days are not taken for a plan too small for a single day.
        if (s.bDaysShareRemainder && s.neededBytes && *s.neededBytes >= s.capacityBytes) {
            // The bare number is copied into the arguments here, before days is overwritten with
            // the whole phrase. A need equal to the capacity counts too, since nothing is left
            // then either.
            daysWords =
                Words("QuorvexWeb.NothingRemains", days + " (nothing remains)", {Shown(days)});
            days = daysWords.strText;
        }
        AddLine(lines, "Days that fit", days, "QuorvexWeb.LineDaysThatFit", std::move(daysWords));
        PlanWords fits;
        // An unknown answer leaves the words empty and shows the dash, which keeps it apart from a
        // "no".
        if (s.fits) fits = *s.fits ? Word("QuorvexWeb.Yes", "yes") : Word("QuorvexWeb.No", "no");
        // Copies the text out first, because the next line moves fits away.
        std::string fitsText = s.fits ? fits.strText : std::string(kNull);
        AddLine(lines, "Fits", std::move(fitsText), "QuorvexWeb.LineFits", std::move(fits));
    } else {
        AddLine(lines, "Needed", needed + unit, "QuorvexWeb.LineNeeded");
        AddLine(lines, "Arrays needed", FormatPlanInteger(s.arrays), "QuorvexWeb.LineArraysNeeded");
        AddLine(lines, "Disks needed", FormatPlanInteger(s.disks), "QuorvexWeb.LineDisksNeeded");
        AddLine(lines, "Raw space", TwoDecimals(s.rawBytes, u.total) + unit, "QuorvexWeb.LineRaw");
        AddLine(lines, "Capacity", TwoDecimals(s.capacityBytes, u.total) + unit,
                "QuorvexWeb.LineCapacity");
        AppendUseLines(lines, s, u);
    }
    return lines;
}

// Candidates shown after the best; the rest are counted.
constexpr std::size_t kShownNextLayouts = 10;

// The initializers follow the order of the row's fields, as the headings in MakePlanTable do. The
// raw space and capacity carry no unit because their headings name it; the disk size carries its
// own.
PlanLayoutRow LayoutRow(const StorageFigures& s, const SizeUnits& u, bool bBinary, bool bBest) {
    return {bBest ? "*" : "",
            std::string(RaidDisplayName(s.raid)),
            DiskSize(s, u, bBinary),
            std::to_string(s.nDisksPerArray),
            FormatPlanInteger(s.arrays),
            FormatPlanInteger(s.disks),
            TwoDecimals(s.rawBytes, u.total),
            TwoDecimals(s.capacityBytes, u.total),
            RaidWords(s.raid)};
}

void AppendPadded(std::string& out, std::string_view cell, std::size_t nWidth, bool bLeft) {
    // Counts terminal columns and not bytes: the dash takes three bytes in UTF-8 but one column.
    // The min makes a cell wider than nWidth come out whole with no padding, where the unsigned
    // subtraction would otherwise wrap to a huge count.
    const std::size_t nPad = nWidth - std::min(nWidth, TerminalColumns(cell));
    if (!bLeft) out.append(nPad, ' ');
    out += cell;
    if (bLeft) out.append(nPad, ' ');
}

// The views borrow the row's strings, so never pass a temporary row and keep the views beyond the
// call. The order must match the alignment flags that WritePlanTable gives to AppendColumns.
std::array<std::string_view, 8> LayoutCells(const PlanLayoutRow& row) {
    return {row.strMark,   row.strRaid,  row.strDisk, row.strDisksPerArray,
            row.strArrays, row.strDisks, row.strRaw,  row.strCapacity};
}

// Lays out rows of cells in columns two spaces apart; the columns in bLeft are aligned left,
// the others (figures) right.
template <std::size_t N>
void AppendColumns(std::string& out, const std::vector<std::array<std::string_view, N>>& rows,
                   const std::array<bool, N>& bLeft) {
    // All rows are measured before the first is written, since a wide cell in the last row moves
    // the columns of every row above it. With no rows nothing is written.
    std::array<std::size_t, N> widths{};
    for (const auto& cells : rows)
        for (std::size_t c = 0; c < N; ++c)
            widths[c] = std::max(widths[c], TerminalColumns(cells[c]));
    for (const auto& cells : rows) {
        // Each row is built apart from out, so that trimming its trailing spaces can't eat into
        // text written earlier.
        std::string line;
        for (std::size_t c = 0; c < N; ++c) {
            if (c > 0) line += "  ";
            AppendPadded(line, cells[c], widths[c], bLeft[c]);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line;
        out += '\n';
    }
}

// "60 h", "37 h 30 min": minutes of the week as hours.
void AppendHours(std::string& out, std::int64_t llMinutes) {
    // Less than an hour keeps its zero: 45 minutes read "0 h 45 min", and 2250 minutes give 37 h
    // with 30 left over.
    out += std::to_string(llMinutes / 60);
    out += " h";
    if (llMinutes % 60 == 0) return;
    out += ' ';
    out += std::to_string(llMinutes % 60);
    out += " min";
}

// "mon-fri", "sat-sun, wed", "all": a segment's days as the plan writes them.
void AppendDays(std::string& out, const ScheduleSegment& segment) {
    // A segment that lists no days holds for the whole week, so the empty list is spelled out and
    // the loop then adds nothing.
    if (segment.on.empty()) out += "all";
    for (std::size_t i = 0; i < segment.on.size(); ++i) {
        if (i > 0) out += ", ";
        out += DayRangeText(segment.on[i]);
    }
}

// " continuous 60 h a week, kept 10 days": what one kind of recording covers and how long it is
// kept.
void AppendKind(std::string& out, std::string_view kind, std::int64_t llMinutes,
                std::string_view kept) {
    // Opens with a space because the text follows the colon or semicolon that the caller wrote.
    out += ' ';
    out += kind;
    out += ' ';
    AppendHours(out, llMinutes);
    out += " a week, kept ";
    out += kept;
    // The singular is chosen by comparing text, as kept may also be the dash; "0" and the dash
    // take the plural.
    out += kept == "1" ? " day" : " days";
}

// A group's timetable: what it records a week, for how long, and its segments.
void AppendScheduleLines(std::vector<std::string>& lines, std::size_t nIndex, const CameraGroup& g,
                         const std::optional<PlanUInt128>& daysThatFit) {
    std::int64_t llContinuous = 0, llEvents = 0;
    for (const ScheduleSegment& segment : g.schedule) {
        // SegmentDays gives one bit for each day, so counting the bits gives the days: mon-fri
        // from minute 480 to 1200 is 5 * 720 = 3600 minutes, shown as 60 h.
        const int nDays = std::popcount(SegmentDays(segment));
        const std::int64_t llMinutes =
            static_cast<std::int64_t>(nDays) * (segment.nToMinute - segment.nFromMinute);
        (segment.record == RecordKind::Events ? llEvents : llContinuous) += llMinutes;
    }
    // The group's own retention comes first, then the days that fit the installed arrays, and the
    // dash if neither is known.
    std::string kept = std::string(kNull);
    if (g.retentionDays)
        kept = std::to_string(*g.retentionDays);
    else if (daysThatFit)
        kept = FormatPlanInteger(*daysThatFit);
    // Events without a retention of their own are kept as long as the rest, whichever of the three
    // sources that came from.
    const std::string eventsKept =
        g.eventRetentionDays ? std::to_string(*g.eventRetentionDays) : kept;
    std::string line = "cameras[";
    // The index is the group's place in the plan, counted from zero, so a group without a name can
    // still be found.
    line += std::to_string(nIndex);
    line += ']';
    if (g.name) {
        line += ' ';
        line += QuotedText(*g.name, kShownNameLength);
    }
    line += ':';
    if (llContinuous > 0) AppendKind(line, "continuous", llContinuous, kept);
    // The semicolon appears only between two kinds, as in "cameras[0]: continuous 60 h a week,
    // kept 10 days; events 20 h a week, kept 30 days".
    if (llContinuous > 0 && llEvents > 0) line += ';';
    if (llEvents > 0) AppendKind(line, "events", llEvents, eventsKept);
    lines.push_back(std::move(line));
    for (const ScheduleSegment& segment : g.schedule) {
        // Segments are indented under their group's line and keep the plan's order.
        std::string text = "  ";
        AppendDays(text, segment);
        text += "  ";
        text += TimeOfDayText(segment.nFromMinute);
        text += '-';
        text += TimeOfDayText(segment.nToMinute);
        text += "  ";
        text += RecordKindName(segment.record);
        if (segment.eventPercent) {
            text += ' ';
            text += std::to_string(*segment.eventPercent);
            text += " %";
        }
        lines.push_back(std::move(text));
    }
}

// Must keep the order of the headers in MakePlanTable, as WritePlanTable matches cells to headings
// by position alone. The views borrow from the row.
std::array<std::string_view, 7> Cells(const PlanTableRow& row) {
    return {row.strName,   row.strCameras,       row.strStreamKbps, row.strMbps,
            row.strPerDay, row.strRetentionDays, row.strTotal};
}

}  // namespace

// Plan and figures must belong together: group i of the figures is read beside group i of the
// plan, so the figures must not hold more groups than the plan. The result holds finished text,
// and the writer does no arithmetic on amounts.
PlanTable MakePlanTable(const SitePlan& plan, const PlanFigures& figures, bool bBinary) {
    const SizeUnits u = Units(bBinary);
    PlanTable table;
    table.headers = {"Group", "Cameras", "kbit/s", "Mbit/s", std::string(u.pszDay) + "/day",
                     "Days",  u.pszTotal};
    for (std::size_t c = 0; c < table.headers.size(); ++c)
        table.headerWords[c] = Shown(table.headers[c]);
    // Replaces the plain text set by the loop for the three headings that are words; the rest are
    // unit names and stay as they are. The positions are fixed, so moving a column means changing
    // them here too.
    table.headerWords[0] = Word("QuorvexWeb.Group", table.headers[0]);
    table.headerWords[1] = Word("QuorvexWeb.Cameras", table.headers[1]);
    table.headerWords[5] = Word("QuorvexWeb.ColDays", table.headers[5]);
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
        // Two retentions share one cell: 10 days with events kept 30 reads "10 / 30".
        row.strRetentionDays =
            g.retentionDays ? std::to_string(*g.retentionDays) : std::string(kNull);
        if (g.retentionDays && g.eventRetentionDays)
            row.strRetentionDays += " / " + std::to_string(*g.eventRetentionDays);
        row.strTotal = OrNull(f.bytes, u.total);
        // On installed arrays a group without its own retention is kept the days that fit.
        if (!g.retentionDays && figures.storage && figures.storage->days) {
            // Both cells change together, so that the total shown is the amount for the days shown
            // beside it.
            row.strRetentionDays = FormatPlanInteger(*figures.storage->days);
            row.strTotal = OrNull(f.bytesKept, u.total);
        }
        table.rows.push_back(std::move(row));
    }
    PlanTableRow& total = table.total;
    total.strName = "Total";
    table.totalKey = "QuorvexWeb.Total";
    total.strCameras = FormatPlanInteger(figures.cameras);
    // Stream rates and days don't add up to anything useful over the groups, so these two cells
    // hold the dash.
    total.strStreamKbps = kNull;
    total.strMbps = TwoDecimals(figures.bandwidthKbps, kKbpsPerMbps);
    total.strPerDay = TwoDecimals(figures.bytesPerDay, u.day);
    total.strRetentionDays = kNull;
    total.strTotal = OrNull(figures.bytes, u.total);
    // With the groups without retention kept the days that fit, the rows add up to a total.
    std::optional<PlanUInt128> totalBytes = figures.bytes;
    // The figure for the stated retentions wins; the amount kept on installed arrays steps in only
    // when that one is missing.
    if (!figures.bytes && figures.storage && figures.storage->keptBytes)
        totalBytes = figures.storage->keptBytes;
    if (totalBytes) total.strTotal = TwoDecimals(*totalBytes, u.total);
    // Groups fullest at different moments of the week never hold their most all at once.
    PlanUInt128 rows = 0;
    // Takes for each group the same amount its row can show, and counts a group with neither
    // figure as zero.
    for (const GroupFigures& f : figures.groups) rows += f.bytes.value_or(f.bytesKept.value_or(0));
    // The note appears only when the total is truly below the sum, which also keeps the
    // subtraction valid. Rows of 50 and 40 TB with a total of 80 TB give "10.00 TB less than the
    // rows added".
    if (totalBytes && *totalBytes < rows)
        table.strTotalNote = "Total: the site at its fullest, " +
                             TwoDecimals(rows - *totalBytes, u.total) + " " + u.pszTotal +
                             " less than the rows added";
    const std::optional<PlanUInt128> daysThatFit =
        figures.storage ? figures.storage->days : std::nullopt;
    // Walks the plan and passes the original index on, so skipping groups without a timetable
    // doesn't renumber the others.
    for (std::size_t i = 0; i < plan.groups.size(); ++i)
        if (!plan.groups[i].schedule.empty())
            AppendScheduleLines(table.schedules, i, plan.groups[i], daysThatFit);
    if (figures.storage)
        table.storage =
            StorageLines(*figures.storage, plan.storage && plan.storage->arrays, u, bBinary);
    // A single layout has nothing to be compared with; the list then stays empty and the writer
    // leaves the section out.
    if (figures.layouts.size() > 1) {
        // The headings are a row of the same type as the layouts, so that they can be measured and
        // aligned along with them.
        table.layoutHeaders = {"",
                               "RAID",
                               "Disk",
                               "Per array",
                               "Arrays",
                               "Disks",
                               std::string("Raw ") + u.pszTotal,
                               std::string("Capacity ") + u.pszTotal,
                               {}};
        // "Arrays", "Disks" and "Capacity" are storage lines too, which some languages word
        // otherwise than a short heading: the headings have keys of their own.
        const PlanWords unitWords = Shown(u.pszTotal);
        table.layoutHeaderWords = {
            Shown(""),
            Word("QuorvexWeb.ColRaid", "RAID"),
            Word("QuorvexWeb.ColDisk", "Disk"),
            Word("QuorvexWeb.ColPerArray", "Per array"),
            Word("QuorvexWeb.ColArrays", "Arrays"),
            Word("QuorvexWeb.ColDisks", "Disks"),
            Words("QuorvexWeb.ColRaw", table.layoutHeaders.strRaw, {unitWords}),
            Words("QuorvexWeb.ColCapacity", table.layoutHeaders.strCapacity, {unitWords})};
        // The best layout comes on top of the ten that follow it: of 15 layouts, 11 are shown and
        // 4 are counted as more.
        const std::size_t nShown = std::min(figures.layouts.size(), 1 + kShownNextLayouts);
        for (std::size_t i = 0; i < nShown; ++i)
            table.layouts.push_back(LayoutRow(figures.layouts[i], u, bBinary, i == 0));
        // nShown never exceeds the number of layouts, so this can't wrap below zero.
        table.nMoreLayouts = figures.layouts.size() - nShown;
    }
    return table;
}

// Runs the sink form below and joins its pieces, so the string and the streamed text come from the
// same code.
std::string WritePlanTable(const PlanTable& table) {
    return JoinPlanPieces([&](const PlanSink& sink) { return WritePlanTable(table, sink); });
}

// Finds the column widths from the headings, all rows and the total before writing anything,
// because text already passed to the sink can't be realigned. Sections without content are left
// out along with their headings.
bool WritePlanTable(const PlanTable& table, const PlanSink& sink) {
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

    CPlanPieces pieces(sink);
    // A reference to the text held by pieces: whatever is appended to out is what pieces passes
    // on.
    std::string& out = pieces.Text();
    auto line = [&](const std::array<std::string_view, 7>& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c > 0) out += "  ";
            // Only the group name is aligned left. The last column is aligned right, so no line
            // ends in padding.
            AppendPadded(out, cells[c], widths[c], c == 0);
        }
        out += '\n';
    };
    line(header);
    for (const PlanTableRow& row : table.rows) {
        line(Cells(row));
        // Checked after every row, so that a long table stops early once a piece can't be passed
        // on; the total and later sections are then not written.
        if (!pieces.Pass()) return false;
    }
    line(Cells(table.total));
    if (!table.strTotalNote.empty()) out += table.strTotalNote + "\n";

    if (!table.storage.empty()) {
        std::size_t nLabel = 0;
        // Bytes serve as columns here because the labels are plain ASCII; a label with other
        // characters would need TerminalColumns.
        for (const PlanTableLine& l : table.storage) nLabel = std::max(nLabel, l.strLabel.size());
        out += '\n';
        for (const PlanTableLine& l : table.storage) {
            out += l.strLabel;
            out += ':';
            // The padding comes after the colon, so the values line up two spaces past the longest
            // label: with "Usable per array" at 16, "Fill" gets 16 - 4 + 2 = 14 spaces.
            out.append(nLabel - l.strLabel.size() + 2, ' ');
            out += l.strValue;
            out += '\n';
        }
    }
    if (!table.layouts.empty()) {
        out +=
            "\nLayouts compared, the best (*) first: the fewest disks, then the least raw "
            "space\n";
        // The headings go in as the first row, so a heading wider than its figures widens the
        // column.
        std::vector<std::array<std::string_view, 8>> rows{LayoutCells(table.layoutHeaders)};
        for (const PlanLayoutRow& row : table.layouts) rows.push_back(LayoutCells(row));
        // The mark and the RAID name are aligned left, the six columns after them right.
        AppendColumns(out, rows, {true, true, false, false, false, false, false, false});
        if (table.nMoreLayouts > 0) out += "and " + std::to_string(table.nMoreLayouts) + " more\n";
    }
    if (!table.schedules.empty()) {
        out += "\nWeekly timetables\n";
        for (const std::string& l : table.schedules) out += l + "\n";
    }
    // The outcome of the last piece decides the result, so a caller must not take the text as
    // complete before this returns true.
    return pieces.Finish();
}

std::string WritePlanText(const SitePlan& plan, const PlanFigures& figures, bool bBinary) {
    return WritePlanTable(MakePlanTable(plan, figures, bBinary));
}

bool WritePlanText(const SitePlan& plan, const PlanFigures& figures, bool bBinary,
                   const PlanSink& sink) {
    // The temporary table lives until the whole call has returned, so the views that the writer
    // takes into it stay valid.
    return WritePlanTable(MakePlanTable(plan, figures, bBinary), sink);
}
