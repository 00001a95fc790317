/*
 * Declares two subcommands and runs them. The parser fills one shared Options object, and the
 * callback of the command named on the line passes its values to RunTranslate or RunLangCheck.
 * Both write their result through WriteOutput, then FlushOutput if no write failed, and leave the
 * exit status in the context. RunTranslate has to initialise CMultiLanguage with the folder before
 * it looks up a key, while RunLangCheck gets everything from CheckLanguageFolder.
 */
#include "Commands.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CliOutput.h"
#include "LanguageCheck.h"
#include "LanguageCheckReport.h"
#include "ModulePath.h"
#include "MultiLanguage.h"
#include "Platform.h"
#include "Utf8Text.h"

namespace {

void RunTranslate(CliContext& context, const std::string& strDirectory,
                  const std::vector<std::string>& keys) {
    // Fallbacks from a folder that is not there would look like an answer.
    if (const std::string why = platform::WhyFolderUnreadable(strDirectory.c_str()); !why.empty()) {
        PrintCliMessage(context.err,
                        "translate: cannot read the folder " + strDirectory + ": " + why);
        context.nStatus = kCliUsageError;
        return;
    }
    CMultiLanguage::InitLanguage(WithTrailingSeparator(strDirectory).c_str());
    // Set before the first write: setting it after the loop could cover a status left by a failed
    // write.
    context.nStatus = 0;
    // Line by line through the checked writer: a write that fails is reported with its reason at
    // once, before the lookups of the next keys leave errno to something else.
    for (const std::string& key : keys) {
        // The line break is added after ShowTerminalControls has handled the text, so it stays a
        // real one and each key ends its own line. A false result skips the remaining keys and the
        // flush.
        if (!WriteOutput(
                context,
                ShowTerminalControls(CMultiLanguage::Translate(CString(key)).str()) + '\n'))
            return;
    }
    FlushOutput(context);
}

void RunLangCheck(CliContext& context, const std::string& strDirectory) {
    const LanguageFileCheck check = CheckLanguageFolder(strDirectory);
    // PrintLanguageCheck needs a stream and WriteOutput takes text, so the whole report is
    // gathered in memory first.
    std::ostringstream report;
    PrintLanguageCheck(report, check);
    // Taken from the check before anything is written, so it cannot replace a status that a failed
    // write sets.
    context.nStatus = check.Status();
    if (WriteOutput(context, report.str())) FlushOutput(context);
}

}  // namespace

void AddLanguageCommands(CLI::App& app, CliContext& context) {
    struct Options {
        std::string strDirectory;
        std::vector<std::string> keys;
    };
    // The options bind to these fields by reference and parsing happens after this function
    // returns; the copies of the pointer held by the callbacks keep the fields alive. The context
    // is captured by reference and must outlive the app.
    auto options = std::make_shared<Options>();

    CLI::App* translate =
        app.add_subcommand("translate", "Texts the calculator would show for language keys");
    translate->footer(
        "Prints one line per key, using the language that Config.ini in DIR chooses. Put -- "
        "before keys that start with -. Exit status 2 when DIR cannot be read.");
    translate
        ->add_option("--dir", options->strDirectory, "Folder of Config.ini and the language files")
        ->required()
        ->type_name("DIR");
    // A name without dashes makes this a positional argument, and the vector takes several words;
    // being required, it gives RunTranslate at least one key.
    translate->add_option("keys", options->keys, "Language keys, such as Quorvex.Title")
        ->required()
        ->type_name("KEY");
    translate->callback(
        [&context, options] { RunTranslate(context, options->strDirectory, options->keys); });

    CLI::App* check = app.add_subcommand(
        "lang-check", "Check the language file that Config.ini in DIR chooses for missing texts");
    check->footer(
        "A language file larger than " + std::to_string(kMaxLanguageFileBytes >> 20) +
        " MiB is not checked.\n"
        "\n"
        "Exit status: 0 when every key the calculator asks for has a text, 1 when one is missing "
        "or empty or the file has a fault that shows in the window (text that is not UTF-8, an "
        "entry with an empty name, a faulty [Font] section), 2 when the file cannot be read or is "
        "too large, or the command is misused.");
    check->add_option("--dir", options->strDirectory, "Folder of Config.ini and the language files")
        ->required()
        ->type_name("DIR");
    check->callback([&context, options] { RunLangCheck(context, options->strDirectory); });
}
