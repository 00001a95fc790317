// `site`: the site planner's page that is installed with the programs, opened in the default web
// browser, or its path printed for a machine without one.

#include <memory>
#include <string>

#include "CliOutput.h"
#include "Commands.h"
#include "InstalledFiles.h"
#include "Platform.h"
#include "Utf8Text.h"

namespace {

// Each failure writes its message to the error stream, sets kCliOutputError and returns. On
// success no status is set here, so the one already in the context stands unless writing changes
// it.
void RunSite(CliContext& context, bool bPathOnly) {
    const std::string page = SitePagePath();
    // Must come before the file test, which would otherwise report a missing page with no path to
    // name.
    if (page.empty()) {
        PrintCliMessage(context.err,
                        "site: the program's own folder cannot be found, and the page is "
                        "installed there");
        context.nStatus = kCliOutputError;
        return;
    }
    // Made before the choice between printing and opening, so --path also fails when the page is
    // missing or is a folder.
    if (platform::GetPathKind(page.c_str()) != platform::PathKind::RegularFile) {
        PrintCliMessage(context.err, "site: the planner's page is not installed: no " + page);
        context.nStatus = kCliOutputError;
        return;
    }
    if (bPathOnly) {
        if (WriteOutput(context, ShowTerminalControls(page) + "\n")) FlushOutput(context);
        return;
    }
    // An empty reason means the page was handed over; otherwise the first message names the file
    // that the second asks the user to open.
    if (const std::string why = platform::OpenWithDefaultProgram(page.c_str()); !why.empty()) {
        PrintCliMessage(context.err, "site: cannot open " + page + ": " + why);
        PrintCliMessage(context.err, "site: open that file in a web browser by hand");
        context.nStatus = kCliOutputError;
    }
}

}  // namespace

void AddSiteCommand(CLI::App& app, CliContext& context) {
    // The flag is bound by reference and read after this function returns, so the callback shares
    // its ownership. It stays false unless --path is given.
    auto bPathOnly = std::make_shared<bool>(false);
    CLI::App* command =
        app.add_subcommand("site", "Open the site planner's page in the default web browser");
    command->footer(
        "The page is a file installed with the programs; it works from there with no server "
        "and no connection.\n"
        "\n"
        "Exit status: 0 page opened or its path written, 1 page missing (or the program's own "
        "folder not found), browser not started or output not written, 2 arguments refused.");
    command->add_flag("--path", *bPathOnly, "Write the page's path instead of opening it");
    command->callback([&context, bPathOnly] { RunSite(context, *bPathOnly); });
}
