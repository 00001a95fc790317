// `plan`: a whole site's storage from a JSON plan file; the reading and the output forms are the
// plan library's, this file only fetches the text and writes the result.

#include <cerrno>
#include <cstring>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "CliOutput.h"
#include "Commands.h"
#include "InstalledFiles.h"
#include "PlanDocument.h"
#include "Platform.h"
#include "TextHelpers.h"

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
constexpr std::size_t kReadChunk = std::size_t{1} << 16;

void Refuse(CliContext& context, const std::string& strReason) {
    RefuseUsage(context, strReason);
}

std::string TooLarge(const std::string& what) {
    return what + " is larger than " + std::to_string(kMaxPlanBytes >> 20) + " MiB";
}

// Reads standard input up to one byte past the limit.
bool ReadStandardInput(CliContext& context, std::string& text) {
    std::unique_ptr<char[]> chunk(new char[kReadChunk]);
    while (text.size() <= kMaxPlanBytes) {
        context.in.read(chunk.get(), static_cast<std::streamsize>(kReadChunk));
        const std::streamsize nRead = context.in.gcount();
        if (nRead <= 0) break;
        text.append(chunk.get(), static_cast<std::size_t>(nRead));
    }
    if (context.in.bad()) {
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
    platform::CReadFile file;
    if (!file.Open(path.c_str())) {
        Refuse(context,
               "cannot open " + QuotedText(path) + ": " + platform::WhyUnreadable(path.c_str()));
        return false;
    }
    // A file too large is refused by its size, before any of it is read; the size may still
    // change while we read, and the limit below holds whatever the file does.
    if (file.SizeAtOpen() > kMaxPlanBytes) {
        Refuse(context, TooLarge(QuotedText(path)));
        return false;
    }
    text.reserve(static_cast<std::size_t>(file.SizeAtOpen()) + 1);
    std::size_t nHave = 0;
    while (true) {
        if (nHave == text.size())
            text.resize(std::min(text.size() + kReadChunk, kMaxPlanBytes + 1));
        if (nHave == text.size()) break;  // one byte past the limit
        const long nRead = file.Read(text.data() + nHave, text.size() - nHave);
        if (nRead < 0) {
            Refuse(context, "cannot read " + QuotedText(path) + ": " + std::strerror(errno));
            return false;
        }
        if (nRead == 0) break;
        nHave += static_cast<std::size_t>(nRead);
    }
    text.resize(nHave);
    if (text.size() > kMaxPlanBytes) {
        Refuse(context, TooLarge(QuotedText(path)));
        return false;
    }
    return true;
}

// Writes the whole result and checks that it reached its destination: a full disk or a closed
// descriptor is a failure (status 1), not a silent success.
void WriteResult(CliContext& context, const std::string& text) {
    if (WriteOutput(context, text)) FlushOutput(context);
}

void RunPlan(CliContext& context, const PlanOptions& options) {
    if (options.bExample) {
        WriteResult(context, std::string(ExamplePlanJson()));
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
    if (options.bJson)
        WriteResult(context, WritePlanFiguresJson(*read.plan, figures));
    else if (options.bCsv)
        WriteResult(context, WritePlanFiguresCsv(*read.plan, figures));
    else
        WriteResult(context, WritePlanText(*read.plan, figures, options.bBinary));
}

}  // namespace

void AddPlanCommand(CLI::App& app, CliContext& context) {
    auto options = std::make_shared<PlanOptions>();
    CLI::App* command = app.add_subcommand(
        "plan", "Storage for a whole site from a JSON plan: camera groups, retention, disks, RAID");
    command->footer(
        "The plan is a JSON file; --example prints one to start from, and the guide " +
        SitePlanGuidePath() + " describes every key. A plan holds at most " +
        std::to_string(kMaxPlanGroups) + " camera groups and " +
        std::to_string(kMaxPlanBytes >> 20) +
        " MiB.\n"
        "\n"
        "A camera group takes name, resolution, quality, fps, standard, codec, igap (or "
        "bitrate_kbps instead of those six), count, hours_per_day, event_percent, audio_kbps and "
        "retention_days.\n"
        "\n"
        "The storage takes disk_tb, raid, disks_per_array, hot_spares (per array), global_spares "
        "(shared by the whole site), fill_percent and arrays (installed). disk_tb, raid and "
        "disks_per_array may each be a list, such as \"disk_tb\": [8, 12, 16]: every "
        "combination is compared and the layout with the fewest disks, then the least raw "
        "space, is the answer.\n"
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
