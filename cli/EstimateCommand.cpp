/*
 * Registers the `estimate` command and runs it in one of three modes: one request from named
 * options, one request from an index list, or a run of index lists read from the input. The parser
 * fills a shared options object, and the command's callback then picks the mode. In each mode text
 * becomes an EstimateRequest, CalculateStorage answers it, and the answer is appended as text or
 * JSON to a string that leaves through WriteOutput. Refusals and failures leave their status in
 * the context, and the closing flush is left to RunQuorvexCli.
 */
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "BatchReader.h"
#include "CliOutput.h"
#include "Commands.h"
#include "EstimateText.h"
#include "QualityGradeWords.h"

namespace {

/// The values of one `estimate` invocation, filled by the parser before the command runs.
struct EstimateOptions {
    NamedSelections names;
    std::string strIndices;
    // Set by the command's callback, not by the parser, which stores only the text of the list.
    bool bIndices = false;
    bool bBatch = false;
    bool bJson = false;
};

constexpr std::size_t kOutputFlushSize = 1 << 16;
constexpr std::size_t kInputChunkSize = 1 << 16;

// Both forms finish with a line end, so the collected output consists of whole lines wherever it
// is cut into writes.
void AppendResult(std::string& out, const StorageEstimate& estimate, bool bJson) {
    if (bJson)
        AppendResultJson(out, estimate);
    else
        AppendResultText(out, estimate);
}

/// Reads requests line by line. The answers are collected and written out before each read of
/// the input, which may wait: a program that writes a line and waits for its answer gets it,
/// while a large batch still leaves in large pieces. They are written out too before a refusal
/// or a read error, so that the answers of the lines before it are not lost. The first write
/// that fails ends the run: the input is not read further.
void RunBatch(CliContext& context, bool bJson) {
    std::string output;
    // An answer is appended only while fewer than 65,536 bytes are held, so twice that leaves room
    // for the answer that crosses the limit without a new allocation.
    output.reserve(kOutputFlushSize * 2);
    CBatchReader reader(context.readInput, kInputChunkSize);
    EstimateRequest request;
    std::string strRefusal;
    while (true) {
        switch (reader.Next(request, strRefusal)) {
            case CBatchReader::Item::Request:
                AppendResult(output, CalculateStorage(request), bJson);
                if (output.size() >= kOutputFlushSize) {
                    if (!WriteOutput(context, output)) return;
                    output.clear();
                }
                continue;
            case CBatchReader::Item::WillRead:
                // Both calls are needed: WriteOutput may leave the text in the stream's buffer,
                // and a program that waits for its answer before sending the next line would then
                // wait for ever.
                if (!WriteOutput(context, output) || !FlushOutput(context)) return;
                output.clear();
                continue;
            case CBatchReader::Item::Refusal:
                // Flushing first puts the earlier answers ahead of the message. If the output
                // fails here the refusal is skipped, because RefuseUsage would replace
                // kCliOutputError with kCliUsageError.
                if (WriteOutput(context, output) && FlushOutput(context))
                    RefuseUsage(context, strRefusal);
                return;
            // The error number is asked of the reader because WriteOutput and FlushOutput reset
            // errno before the report is made.
            case CBatchReader::Item::ReadError:
                // A read error is not the end of the input: the results so far go out, then
                // the error.
                if (WriteOutput(context, output) && FlushOutput(context))
                    ReportInputFailure(context, reader.ReadErrno());
                return;
            case CBatchReader::Item::End:
                // RunQuorvexCli flushes after the command returns. The result can be ignored, as a
                // failed write has already been reported and has set the status.
                WriteOutput(context, output);
                return;
        }
    }
}

// The parser refuses combinations of the modes, so the order of these tests only finds the one
// that was given.
void RunEstimate(CliContext& context, const EstimateOptions& options) {
    if (options.bBatch) {
        RunBatch(context, options.bJson);
        return;
    }
    EstimateRequest request;
    std::string strReason;
    if (options.bIndices) {
        // CheckIndices runs only on a list that was read completely. Neither function names the
        // option in its reason, hence the prefix; the reasons of ResolveNamedSelections carry the
        // option's name already.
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
    // Shared ownership keeps the values alive after this function returns: the parser writes into
    // them through references, and the callback's copy of the pointer holds them until the command
    // runs.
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
        "--indices, --batch and the named options exclude one another. In --indices and "
        "--batch the standard and the codec may be any whole number, as the estimate has a "
        "rule for each: a standard other than 0 is NTSC; codec 2 counts as H264 and 3 as H265, "
        "and any other codec outside 0 and 1 gives 0 KB.\n"
        "\n"
        "Exit status: 0 on success, 1 when the input cannot be read or the output cannot be "
        "written, 2 for a refused option or input line.");

    NamedSelections& n = options->names;
    // Collected in one list so that the loop below can exclude each of them against --indices and
    // --batch.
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
        "Read one such list per line of standard input, at most 1,024 bytes a line, and write "
        "one result per line as soon as the line is read; a bad line ends the run");
    // Left out of the exclusions below, since it combines with all three modes.
    command->add_flag("--json", options->bJson,
                      "Write each result as one JSON object, with the steps of the estimate");

    indices->excludes(batch);
    for (CLI::Option* option : named) {
        option->excludes(indices);
        option->excludes(batch);
    }
    // The context is held by reference and must outlive the parse that runs this callback.
    command->callback([&context, options, indices] {
        // Counting occurrences, not looking at the text, means that a list which cannot be read is
        // refused as a list and does not fall back to the named options.
        options->bIndices = indices->count() > 0;
        RunEstimate(context, *options);
    });
}
