#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "SelectionNames.h"  // EditDistance

// The argument parser's refusals, told in quorvex-cli's own words: which option or word was
// wrong, in which command, and the nearest option or command when a name is misspelt.

/// A refusal of the command line in our words: the message, without the program's name, and
/// the command whose help tells what it takes.
struct CommandLineRefusal {
    std::string strMessage;  // such as "estimate has no option "--dayz"; did you mean --days?"
    const CLI::App* command;
};

/// What the parser's refusal means; app is the application that was parsed.
CommandLineRefusal DescribeParseError(const CLI::App& app, const CLI::ParseError& error);

/// The refusal of a command line that names no command.
CommandLineRefusal DescribeMissingCommand(const CLI::App& app);

/// The line after a refusal that points to the help of the command concerned.
std::string HelpHint(const CLI::App& command);

/// The candidates nearest to word by edit distance (letter case, leading dashes and a value
/// after "=" ignored), all of them on a tie; or the one candidate that starts with the word.
/// Empty when none is near enough to be what was meant.
std::vector<std::string> NearestNames(std::string_view word,
                                      const std::vector<std::string>& candidates);
