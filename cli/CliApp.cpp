#include "CliApp.h"

#include <iostream>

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
    AddPlanCommand(app, context);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version are successes; every other refusal is a usage error, whatever code
        // the parser gives it.
        const int nCode = app.exit(e, out, err);
        return nCode == 0 ? 0 : kCliUsageError;
    }
    // Checked here rather than by the parser, which would report a missing subcommand before
    // an unknown word and so never name the word.
    if (app.get_subcommands().empty()) {
        err << "A subcommand is required\n"
            << "Run with --help for more information.\n";
        return kCliUsageError;
    }
    out.flush();
    return context.nStatus;
}
