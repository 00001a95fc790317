#include <cerrno>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CliOutput.h"
#include "Commands.h"
#include "EstimateText.h"
#include "QualityGradeWords.h"

namespace {

/// The values of one `estimate` invocation, filled by the parser before the command runs.
struct EstimateOptions {
    NamedSelections names;
    std::string strIndices;
    bool bIndices = false;
    bool bBatch = false;
    bool bJson = false;
};

constexpr std::size_t kOutputFlushSize = 1 << 16;
constexpr std::size_t kInputChunkSize = 1 << 16;

void AppendResult(std::string& out, const StorageEstimate& estimate, bool bJson) {
    if (bJson)
        AppendResultJson(out, estimate);
    else
        AppendResultText(out, estimate);
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

/// Reads requests line by line; output is buffered and written before any refusal so that the
/// results of the lines before a bad one are not lost. The first write that fails ends the run:
/// the input is not read further.
void RunBatch(CliContext& context, bool bJson) {
    std::string output;
    output.reserve(kOutputFlushSize * 2);
    std::unique_ptr<char[]> chunk(new char[kInputChunkSize]);
    std::string pending;  // a line split across two chunks
    long long nLine = 0;
    std::string strReason;

    // Handles one line without its "\n"; false stops the run.
    auto handle = [&](std::string_view line) {
        ++nLine;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (IsBlank(line)) return true;
        EstimateRequest request;
        if (line.size() > kMaxIndexListLength) {
            strReason = "longer than " + std::to_string(kMaxIndexListLength) + " characters";
        } else if (ParseIndexList(line, request, strReason) && CheckIndices(request, strReason)) {
            AppendResult(output, CalculateStorage(request), bJson);
            if (output.size() < kOutputFlushSize) return true;
            const bool bWritten = WriteOutput(context, output);
            output.clear();
            return bWritten;
        }
        if (WriteOutput(context, output) && FlushOutput(context))
            RefuseUsage(context, "line " + std::to_string(nLine) + ": " + strReason);
        return false;
    };

    bool bGoOn = true;
    int nReadErrno = 0;
    while (bGoOn) {
        errno = 0;
        context.in.read(chunk.get(), kInputChunkSize);
        if (context.in.bad()) nReadErrno = errno;
        const std::size_t nRead = static_cast<std::size_t>(context.in.gcount());
        if (nRead == 0) break;
        std::string_view data(chunk.get(), nRead);
        std::size_t nEnd;
        while (bGoOn && (nEnd = data.find('\n')) != std::string_view::npos) {
            if (pending.empty()) {
                bGoOn = handle(data.substr(0, nEnd));
            } else {
                pending.append(data.substr(0, nEnd));
                bGoOn = handle(pending);
                pending.clear();
            }
            data.remove_prefix(nEnd + 1);
        }
        if (!bGoOn) return;
        // Keep at most one character past the limit: enough to refuse the line later.
        const std::size_t nRoom =
            kMaxIndexListLength + 1 - std::min(pending.size(), kMaxIndexListLength + 1);
        pending.append(data.substr(0, std::min(data.size(), nRoom)));
        if (pending.size() > kMaxIndexListLength) {
            bGoOn = handle(pending);
            return;
        }
    }
    // A read error is not the end of the input: the results so far go out, then the error.
    if (context.in.bad()) {
        if (WriteOutput(context, output) && FlushOutput(context))
            ReportInputFailure(context, nReadErrno);
        return;
    }
    if (!pending.empty() && !handle(pending)) return;
    WriteOutput(context, output);
}

void RunEstimate(CliContext& context, const EstimateOptions& options) {
    if (options.bBatch) {
        RunBatch(context, options.bJson);
        return;
    }
    EstimateRequest request;
    std::string strReason;
    if (options.bIndices) {
        if (!ParseIndexList(options.strIndices, request, strReason) ||
            !CheckIndices(request, strReason)) {
            RefuseUsage(context, "--indices: " + strReason);
            return;
        }
    } else if (!ResolveNamedSelections(options.names, request, strReason)) {
        RefuseUsage(context, strReason);
        return;
    }
    std::string output;
    AppendResult(output, CalculateStorage(request), options.bJson);
    WriteOutput(context, output);
}

}  // namespace

void AddEstimateCommand(CLI::App& app, CliContext& context) {
    auto options = std::make_shared<EstimateOptions>();
    CLI::App* command = app.add_subcommand(
        "estimate", "Disk space for one recording, or for one request per line of standard input");
    command->footer(
        "The result is the disk space that one camera stream needs for the whole duration: the "
        "stream's bit rate in kbit/s, divided by 8 with the remainder dropped, gives the "
        "kilobytes (KB) recorded per second, and times the duration in seconds the total in KB. "
        "Totals above 1,048,576 KB are shown in MB and totals above 1,073,741,824 KB in GB, "
        "where 1 MB is 1,024 KB and 1 GB is 1,024 MB.\n"
        "\n"
        "The durations add up as given: 12 months are 360 days, and 60 minutes are not carried "
        "into an hour. Every duration is 0 unless given, so give at least one.\n"
        "\n"
        "--indices, --batch and the named options exclude one another.\n"
        "\n"
        "Exit status: 0 on success, 1 when the output cannot be written, 2 for a refused option "
        "or input line.");

    NamedSelections& n = options->names;
    std::vector<CLI::Option*> named = {
        command->add_option("--standard", n.standard, "Video standard, PAL or NTSC (default PAL)")
            ->type_name("NAME"),
        command
            ->add_option("--codec", n.codec,
                         "H264 or H265, also written H.264 or H.265 (default H264)")
            ->type_name("NAME"),
        command
            ->add_option("--resolution", n.resolution,
                         "Resolution by name, such as 1080P or 1080P(1920x1080); PAL and NTSC "
                         "have their own lists (default D1)")
            ->type_name("NAME"),
        command
            ->add_option("--quality", n.quality,
                         "Quality grade, " + CQualityGradeWords::Shipped().List() +
                             ", in any letter case; in brackets the word the window shows "
                             "(default Worst)")
            ->type_name("NAME"),
        command
            ->add_option("--fps", n.fps,
                         "Frames per second, 1 to 25 under PAL or 1 to 30 under NTSC (default 1)")
            ->type_name("N"),
        command->add_option("--igap", n.igap, "I-frame interval, 2 to 12 (default 2)")
            ->type_name("N"),
        command->add_option("--years", n.years, "Years of 365 days, 0 to 5 (default 0)")
            ->type_name("N"),
        command->add_option("--months", n.months, "Months of 30 days, 0 to 12 (default 0)")
            ->type_name("N"),
        command->add_option("--days", n.days, "Days, 0 to 31 (default 0)")->type_name("N"),
        command->add_option("--hours", n.hours, "Hours, 0 to 24 (default 0)")->type_name("N"),
        command->add_option("--minutes", n.minutes, "Minutes, 0 to 60 (default 0)")->type_name("N"),
    };
    CLI::Option* indices =
        command
            ->add_option("--indices", options->strIndices,
                         "The window's eleven list positions, counted from 0, as "
                         "S,C,R,Q,F,G,Y,MO,D,H,MI: standard, codec, resolution, quality, frames "
                         "per second - 1, I-frame interval - 2, years, months, days, hours, "
                         "minutes")
            ->type_name("LIST");
    CLI::Option* batch = command->add_flag(
        "--batch", options->bBatch,
        "Read one such list per line of standard input and write one result per line; a bad "
        "line ends the run");
    command->add_flag("--json", options->bJson,
                      "Write each result as one JSON object, with the steps of the estimate");

    indices->excludes(batch);
    for (CLI::Option* option : named) {
        option->excludes(indices);
        option->excludes(batch);
    }
    command->callback([&context, options, indices] {
        options->bIndices = indices->count() > 0;
        RunEstimate(context, *options);
    });
}
