#include "UsageMessages.h"

#include <algorithm>

#include "CliOutput.h"
#include "TextHelpers.h"

namespace {

// The part of an option or command name that spelling is judged on: no leading dashes, no
// value after "=", lower case.
std::string NameCore(std::string_view name) {
    while (name.starts_with('-')) name.remove_prefix(1);
    name = name.substr(0, name.find('='));
    return AsciiLower(name);
}

// The command named last on the line, or the application itself when none was named.
const CLI::App& ActiveCommand(const CLI::App& app) {
    const CLI::App* command = &app;
    while (!command->get_subcommands().empty()) command = command->get_subcommands().back();
    return *command;
}

bool IsTop(const CLI::App& command) {
    return command.get_parent() == nullptr;
}

std::vector<std::string> OptionNames(const CLI::App& command) {
    std::vector<std::string> names;
    for (const CLI::Option* option : command.get_options())
        for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    return names;
}

std::vector<std::string> CommandNames(const CLI::App& app) {
    std::vector<std::string> names;
    for (const CLI::App* command : app.get_subcommands({})) names.push_back(command->get_name());
    return names;
}

std::string Suggestion(std::string_view word, const std::vector<std::string>& candidates) {
    const std::vector<std::string> nearest = NearestNames(word, candidates);
    return nearest.empty() ? std::string() : "; did you mean " + SeriesText(nearest, "or") + "?";
}

// The option of the command (or of a command around it) that a parser message starts with.
const CLI::Option* OptionOfMessage(const CLI::App& command, std::string_view message) {
    for (const CLI::App* app = &command; app != nullptr; app = app->get_parent()) {
        for (const CLI::Option* option : app->get_options()) {
            const std::string name = option->get_name();
            if (!name.empty() && message.starts_with(name) && message.size() > name.size() &&
                (message[name.size()] == ':' || message[name.size()] == ' '))
                return option;
        }
    }
    return nullptr;
}

// Words the parser could not place: an unknown option, or a word where none is taken. Only the
// first option is named (a value after it is stray because of it), else the first word.
std::string DescribeExtrasOf(const CLI::App& command) {
    const std::vector<std::string> extras = command.remaining();
    if (extras.empty()) return "unexpected arguments";
    auto option = std::find_if(extras.begin(), extras.end(), [](const std::string& word) {
        return word.size() > 1 && word.front() == '-';
    });
    if (option != extras.end()) {
        const std::string name = option->substr(0, option->find('='));
        const std::string where =
            IsTop(command) ? "there is no option " : command.get_name() + " has no option ";
        return where + QuotedText(name, kShownInput) + Suggestion(name, OptionNames(command));
    }
    const std::string& word = extras.front();
    if (IsTop(command)) {
        const std::vector<std::string> commands = CommandNames(command);
        const std::string suggestion = Suggestion(word, commands);
        return "there is no command " + QuotedText(word, kShownInput) +
               (suggestion.empty() ? "; the commands are " + SeriesText(commands, "and")
                                   : suggestion);
    }
    return command.get_name() + " takes no argument " + QuotedText(word, kShownInput) +
           Suggestion(word, OptionNames(command));
}

// The extras are kept by the command where the parser met them: the last one named, or one
// around it for words before it.
CommandLineRefusal DescribeExtras(const CLI::App& app) {
    // "--days --hours 1": the parser takes "--hours" as the value of --days, and so "1" is left
    // over; the fault is the missing value.
    for (const CLI::App* command = &ActiveCommand(app); command != nullptr;
         command = command->get_parent()) {
        const std::vector<std::string> names = OptionNames(*command);
        for (const CLI::Option* option : command->get_options()) {
            if (option->get_positional() || option->get_type_size() == 0) continue;
            for (const std::string& value : option->results()) {
                if (!value.starts_with("--")) continue;
                const std::string taken = value.substr(0, value.find('='));
                if (std::find(names.begin(), names.end(), taken) == names.end()) continue;
                return {option->get_name() + " needs a value (" + option->get_name() + " " +
                            option->get_type_name() + ")",
                        command};
            }
        }
    }
    const CLI::App* command = &ActiveCommand(app);
    while (command->remaining().empty() && command->get_parent() != nullptr)
        command = command->get_parent();
    return {DescribeExtrasOf(*command), command};
}

std::string DescribeRequired(const CLI::App& command, const std::string& what) {
    const std::size_t nEnd = what.rfind(" is required");
    if (nEnd == std::string::npos) return {};
    const CLI::Option* option = command.get_option_no_throw(what.substr(0, nEnd));
    if (option == nullptr) return {};
    const std::string who = IsTop(command) ? "quorvex-cli" : command.get_name();
    if (option->get_positional()) {
        const bool bMany = option->get_expected_max() > 1;
        return who + " needs " + (bMany ? "at least one " : "") + option->get_type_name();
    }
    return who + " needs " + option->get_name() + " " + option->get_type_name();
}

}  // namespace

// The parser names most faults only in its message text; the forms recognised below are those
// of CLI11 2.1. A text of any other form is passed on with our prefix, and the end-to-end tests
// show at once when a newer parser words a fault differently.
CommandLineRefusal DescribeParseError(const CLI::App& app, const CLI::ParseError& error) {
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) return DescribeExtras(app);
    const CLI::App& command = ActiveCommand(app);
    const std::string what = error.what();
    std::string message;
    if (dynamic_cast<const CLI::ExcludesError*>(&error)) {
        constexpr std::string_view kExcludes = " excludes ";
        const std::size_t n = what.find(kExcludes);
        if (n != std::string::npos)
            message =
                what.substr(0, n) + " cannot be combined with " + what.substr(n + kExcludes.size());
    } else if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
        // "json was given a disallowed flag override", for --json=...
        constexpr std::string_view kOverride = " was given a disallowed flag override";
        if (what.ends_with(kOverride)) {
            const std::string name = what.substr(0, what.size() - kOverride.size());
            if (const CLI::Option* option = command.get_option_no_throw("--" + name))
                message = option->get_name() + " takes no value";
        } else if (const CLI::Option* option = OptionOfMessage(command, what)) {
            const std::string name = option->get_name();
            if (what.find("At Most") != std::string::npos)
                message = name + " may be given only once";
            else if (what.ends_with(" missing") || what.find("received 0") != std::string::npos)
                message = name + " needs a value (" + name + " " + option->get_type_name() + ")";
        }
    } else if (dynamic_cast<const CLI::RequiredError*>(&error)) {
        message = DescribeRequired(command, what);
    }
    if (message.empty()) {
        // A refusal without words of our own: the parser's text, as a sentence of ours.
        message = what;
        if (!message.empty()) message.front() = AsciiLower(message.front());
    }
    return {message, &command};
}

CommandLineRefusal DescribeMissingCommand(const CLI::App& app) {
    return {"no command given; the commands are " + SeriesText(CommandNames(app), "and"), &app};
}

std::string HelpHint(const CLI::App& command) {
    if (IsTop(command)) return "Run \"quorvex-cli --help\" for the commands.";
    return "Run \"quorvex-cli " + command.get_name() + " --help\" for its options.";
}

std::vector<std::string> NearestNames(std::string_view word,
                                      const std::vector<std::string>& candidates) {
    const std::string core = NameCore(word);
    if (core.empty()) return {};
    // At most two edits, and no more than half the word: "--x" is not a misspelt "--fps".
    const std::size_t nAllowed = std::min<std::size_t>(2, core.size() / 2);
    std::size_t nBest = nAllowed;
    std::vector<std::string> nearest;
    for (const std::string& candidate : candidates) {
        const std::size_t nDistance = EditDistance(core, NameCore(candidate));
        if (nDistance > nAllowed || nDistance > nBest) continue;
        if (nDistance < nBest) nearest.clear();
        nBest = nDistance;
        if (std::find(nearest.begin(), nearest.end(), candidate) == nearest.end())
            nearest.push_back(candidate);
    }
    if (!nearest.empty() || core.size() < 2) return nearest;
    // A shortened name: "--res" for "--resolution", when only one name starts so.
    for (const std::string& candidate : candidates)
        if (NameCore(candidate).starts_with(core)) nearest.push_back(candidate);
    if (nearest.size() > 1) nearest.clear();
    return nearest;
}
