#include "CliApp.h"

#include <iostream>

#include "CliOutput.h"
#include "Commands.h"
#include "language_commands.h"
#include "quorvex_version.h"

int RunQuorvexCli(int argc, const char* const* argv, std::istream& in, std::ostream& out,
                  std::ostream& err) {
    CliContext context{in, out, err};
    CLI::App app{"Disk space that one video-surveillance camera's recording needs.", "quorvex-cli"};
    app.set_version_flag("--version", QUORVEX_VERSION_STRING);

    // Subcommands, one registration each.
    AddEstimateCommand(app, context);
    AddLanguageCommands(app, context);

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
        app.exit(e, out, err);
        return kCliUsageError;
    }
    // Checked here rather than by the parser, which would report a missing subcommand before
    // an unknown word and so never name the word.
    if (app.get_subcommands().empty()) {
        err << "A subcommand is required\n"
            << "Run with --help for more information.\n";
        return kCliUsageError;
    }
    // Commands that write to `out` directly are checked here, at the last flush.
    FlushOutput(context);
    return context.nStatus;
}
