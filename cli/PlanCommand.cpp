// `plan`: a whole site's storage from a JSON plan file; the reading and the output forms are the
// plan library's, this file only fetches the text and writes the result.

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "BoundedRead.h"
#include "CliOutput.h"
#include "Commands.h"
#include "InstalledFiles.h"
#include "PlanDocument.h"
#include "PlanFields.h"
#include "Platform.h"
#include "TextHelpers.h"
#include "Utf8Text.h"

namespace {

/// The values of one `plan` invocation, filled by the parser before the command runs.
struct PlanOptions {
    std::string strFile;
    bool bJson = false;
    bool bCsv = false;
    bool bBinary = false;
    bool bExample = false;
};

/// A plan larger than this is refused rather than read: real plans are a few kilobytes.
constexpr std::size_t kMaxPlanBytes = std::size_t{64} << 20;

void Refuse(CliContext& context, const std::string& strReason) {
    RefuseUsage(context, strReason);
}

std::string TooLarge(const std::string& what) {
    return what + " is larger than " + std::to_string(kMaxPlanBytes >> 20) + " MiB";
}

// Standard input may be a pipe, of no known length: room for the whole limit is set aside.
bool ReadStandardInput(CliContext& context, std::string& text) {
    errno = 0;
    const bool bRead = ReadUpToLimit(text, kMaxPlanBytes, kMaxPlanBytes, context.readInput);
    if (!bRead) {
        ReportInputFailure(context, errno);
        return false;
    }
    if (text.size() > kMaxPlanBytes) {
        Refuse(context, TooLarge("standard input"));
        return false;
    }
    return true;
}

bool ReadPlanFile(CliContext& context, const std::string& path, std::string& text) {
    // Only a regular file is opened: naming a FIFO refuses it instead of waiting for a writer.
    const platform::PathKind kind = platform::GetPathKind(path.c_str());
    if (kind != platform::PathKind::Missing && kind != platform::PathKind::RegularFile) {
        Refuse(context, QuotedText(path) + " is not a regular file");
        return false;
    }
    const BoundedFileRead read = ReadFileUpToLimit(path.c_str(), kMaxPlanBytes, text);
    switch (read.result) {
        case BoundedFileRead::Result::Read:
            return true;
        case BoundedFileRead::Result::TooLarge:
            Refuse(context, TooLarge(QuotedText(path)));
            return false;
        case BoundedFileRead::Result::Unopened:
            Refuse(context, "cannot open " + QuotedText(path) + ": " +
                                platform::WhyUnreadable(path.c_str()));
            return false;
        case BoundedFileRead::Result::Failed:
            break;
    }
    Refuse(context, "cannot read " + QuotedText(path) + ": " + std::strerror(read.nErrno));
    return false;
}

// The help's words for the guide: its path, or where it is installed when the program cannot
// find its own folder (then a path would only name the working folder's files).
std::string GuideInHelp() {
    const std::string guide = SitePlanGuidePath();
    if (guide.empty())
        return "the guide site-plans.md, installed with the program's documentation,";
    return "the guide " + ShowTerminalControls(guide);
}

// Writes a result as its writer hands it over, and checks that it reached its destination: a
// full disk or a closed descriptor is a failure (status 1), not a silent success. A writer stops
// at the first piece that could not be written.
template <typename Write>
void WriteResult(CliContext& context, Write write) {
    const PlanSink sink = [&context](std::string_view piece) {
        return WriteOutput(context, piece);
    };
    if (write(sink)) FlushOutput(context);
}

// "six" for the number of keys in a family the help names at once.
std::string CountWord(std::size_t n) {
    constexpr std::array<std::string_view, 13> kWords{"no",   "one",    "two",   "three", "four",
                                                      "five", "six",    "seven", "eight", "nine",
                                                      "ten",  "eleven", "twelve"};
    return n < kWords.size() ? std::string(kWords[n]) : std::to_string(n);
}

// "A camera group takes name, resolution, ... igap (or bitrate_kbps instead of those six), count,
// ... and retention_days.": the object's keys in the table's order, a family's required keys
// first, and a key that stands instead of a family after it.
std::string KeysSentence(PlanObject object, std::string_view subject) {
    std::vector<std::string> items;
    std::vector<PlanFamily> named;
    for (const PlanField& field : kPlanFields) {
        if (field.object != object || field.excludes != PlanFamily::None) continue;
        if (field.family == PlanFamily::None) {
            items.push_back(std::string(field.key) +
                            (field.note.empty() ? "" : " (" + std::string(field.note) + ")"));
            continue;
        }
        if (std::find(named.begin(), named.end(), field.family) != named.end()) continue;
        named.push_back(field.family);
        std::size_t nFamily = 0;
        for (const bool bRequired : {true, false})
            for (const PlanField& member : kPlanFields)
                if (member.object == object && member.family == field.family &&
                    (member.presence == PlanPresence::Required) == bRequired) {
                    items.emplace_back(member.key);
                    ++nFamily;
                }
        std::vector<std::string> instead;
        for (const PlanField& other : kPlanFields)
            if (other.object == object && other.excludes == field.family)
                instead.emplace_back(other.key);
        if (!instead.empty())
            items.back() += " (or " + SeriesText(instead, "or") + " instead of those " +
                            CountWord(nFamily) + ")";
    }
    return std::string(subject) + " takes " + SeriesText(items, "and") + ".";
}

// "disk_tb, raid and disks_per_array": the keys that may be lists of values to compare.
std::string ListKeys() {
    std::vector<std::string> keys;
    for (const PlanField& field : kPlanFields)
        if (field.nMaxItems > 1) keys.emplace_back(field.key);
    return SeriesText(keys, "and");
}

void RunPlan(CliContext& context, const PlanOptions& options) {
    if (options.bExample) {
        if (WriteOutput(context, ExamplePlanJson())) FlushOutput(context);
        return;
    }
    if (options.strFile.empty()) {
        Refuse(context,
               "plan needs a plan file (- for standard input); --example prints one to start from");
        return;
    }
    std::string text;
    const bool bRead = options.strFile == "-" ? ReadStandardInput(context, text)
                                              : ReadPlanFile(context, options.strFile, text);
    if (!bRead) return;
    const PlanReadResult read = ReadPlanJson(text);
    // The plan holds all it needs: the text (up to 64 MiB) goes before the output is made.
    std::string().swap(text);
    if (!read.plan) {
        Refuse(context, read.strError);
        return;
    }
    const PlanFigures figures = ComputePlan(*read.plan);
    const SitePlan& plan = *read.plan;
    // The output, tens of megabytes for the largest plans, is written as it is made.
    WriteResult(context, [&](const PlanSink& sink) {
        if (options.bJson) return WritePlanFiguresJson(plan, figures, sink);
        if (options.bCsv) return WritePlanFiguresCsv(plan, figures, sink);
        return WritePlanText(plan, figures, options.bBinary, sink);
    });
}

}  // namespace

void AddPlanCommand(CLI::App& app, CliContext& context) {
    auto options = std::make_shared<PlanOptions>();
    CLI::App* command = app.add_subcommand(
        "plan", "Storage for a whole site from a JSON plan: camera groups, retention, disks, RAID");
    command->footer(
        "The plan is a JSON file; --example prints one to start from, and " + GuideInHelp() +
        " describes every key. A plan holds at most " + std::to_string(kMaxPlanGroups) +
        " camera groups and " + std::to_string(kMaxPlanBytes >> 20) + " MiB.\n\n" +
        KeysSentence(PlanObject::Group, "A camera group") + " " +
        KeysSentence(PlanObject::Segment, "A segment of a schedule (a weekly timetable of 1 to " +
                                              std::to_string(kMaxScheduleSegments) + " segments)") +
        " Its days are all, a day, a range such as mon-fri or sat-mon, or a list of them; its "
        "times HH:MM from 00:00 to 24:00; record is continuous or events, which takes "
        "event_percent.\n\n" +
        KeysSentence(PlanObject::Storage, "The storage") + " " + ListKeys() +
        " may each be a list, such as \"disk_tb\": [8, 12, 16]: every combination is compared "
        "and the layout with the fewest disks, then the least raw space, is the answer.\n"
        "\n"
        "Sizes are decimal bytes from the exact bit rate (a kbit is 1,000 bits, a GB 10^9 bytes, "
        "a TB 10^12 bytes), so they are not the estimate's figures, which drop the remainder of "
        "kbit/s / 8 and count KB of 1,024 bytes: about 5 % less.\n"
        "\n"
        "Exit status: 0 figures written, 1 output not written, 2 plan or arguments refused.");
    CLI::Option* file =
        command->add_option("FILE", options->strFile, "The plan file, or - for standard input")
            ->type_name("FILE|-");
    CLI::Option* json =
        command->add_flag("--json", options->bJson, "Write the figures as one JSON object");
    CLI::Option* csv = command->add_flag(
        "--csv", options->bCsv,
        "Write the figures as CSV: a row per group and a total, then a row per layout");
    CLI::Option* binary = command->add_flag(
        "--binary", options->bBinary, "Show the table's sizes in GiB and TiB instead of GB and TB");
    CLI::Option* example =
        command->add_flag("--example", options->bExample, "Print an example plan to start from");
    json->excludes(csv);
    binary->excludes(json);
    binary->excludes(csv);
    for (CLI::Option* option : {file, json, csv, binary}) example->excludes(option);
    command->callback([&context, options] { RunPlan(context, *options); });
}
