#pragma once

#include <CLI/CLI.hpp>

#include "CliApp.h"

// Each subcommand registers itself on the application through one of these; the command's
// callback runs it and leaves the exit status in the context. A new subcommand gets its own
// source file with an Add...Command function declared here and called from RunQuorvexCli;
// commands that read the same input alike may share one file and one function, as `translate`
// and `lang-check` do.
// Commands write their results with WriteOutput and refuse bad input with RefuseUsage
// (CliOutput.h), so that a failed write and a refusal read the same in every command.

/// `estimate`: one request by names or indices, or many from standard input.
void AddEstimateCommand(CLI::App& app, CliContext& context);

/// `plan`: a whole site's storage from a JSON plan file or standard input.
void AddPlanCommand(CLI::App& app, CliContext& context);

/// `site`: the installed site planner's page, opened in the default browser or its path shown.
void AddSiteCommand(CLI::App& app, CliContext& context);

/// `translate` and `lang-check`: the texts a folder's language files give, for translators and
/// integrators who check a language file before shipping it. Both read the folder alike, so they
/// share LanguageCommands.cpp.
void AddLanguageCommands(CLI::App& app, CliContext& context);
