#include "CliApp.h"

#include <iostream>
#include <memory>
#include <utility>

#include "CliOutput.h"
#include "Commands.h"
#include "HelpFormatter.h"
#include "UsageMessages.h"
#include "quorvex_version.h"

namespace {

// A refusal of the command line: one line in our words, then where to find the help.
int RefuseCommandLine(CliContext& context, const CommandLineRefusal& refusal) {
    PrintCliMessage(context.err, refusal.strMessage);
    context.err << HelpHint(*refusal.command) << '\n';
    context.err.flush();
    return kCliUsageError;
}

// Reads a stream as InputReader says: what its buffer holds, or else one byte, waited for.
InputReader StreamInputReader(std::istream& in) {
    return [&in](char* p, std::size_t n) -> long {
        if (n == 0) return 0;
        std::streamsize nRead = in.readsome(p, static_cast<std::streamsize>(n));
        if (nRead == 0 && in.good()) {
            in.read(p, 1);
            nRead = in.gcount();
        }
        if (nRead > 0) return static_cast<long>(nRead);
        return in.bad() ? -1L : 0L;
    };
}

}  // namespace

int RunQuorvexCli(int argc, const char* const* argv, std::istream& in, std::ostream& out,
                  std::ostream& err) {
    return RunQuorvexCli(argc, argv, StreamInputReader(in), out, err);
}

int RunQuorvexCli(int argc, const char* const* argv, InputReader readInput, std::ostream& out,
                  std::ostream& err) {
    CliContext context{std::move(readInput), out, err};
    CLI::App app{"Disk space that one video-surveillance camera's recording needs.", "quorvex-cli"};
    // Set before the subcommands exist, which take these from the application.
    app.formatter(std::make_shared<CHelpFormatter>());
    app.set_help_flag("-h,--help", "Show this help");
    app.option_defaults()->disable_flag_override();
    app.set_version_flag("--version", QUORVEX_VERSION_STRING, "Show the version");

    // Subcommands, one registration each.
    AddEstimateCommand(app, context);
    AddLanguageCommands(app, context);
    AddPlanCommand(app, context);
    AddSiteCommand(app, context);

    // After the subcommands, which would otherwise take the footer over.
    for (CLI::App* command : app.get_subcommands({})) command->group("Commands");
    app.footer("Run \"quorvex-cli COMMAND --help\" for the options of a command.");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // The help of the command named last on the line, written like any other output.
        if (WriteOutput(context, app.help())) FlushOutput(context);
        return context.nStatus;
    } catch (const CLI::CallForVersion& e) {
        if (WriteOutput(context, std::string(e.what()) + "\n")) FlushOutput(context);
        return context.nStatus;
    } catch (const CLI::ParseError& e) {
        // Every other refusal is a usage error, whatever code the parser gives it.
        return RefuseCommandLine(context, DescribeParseError(app, e));
    }
    // Checked here rather than by the parser, which would report a missing subcommand before
    // an unknown word and so never name the word.
    if (app.get_subcommands().empty())
        return RefuseCommandLine(context, DescribeMissingCommand(app));
    // Commands that write to `out` directly are checked here, at the last flush.
    FlushOutput(context);
    return context.nStatus;
}
