#pragma once

#include <CLI/CLI.hpp>

#include "CliApp.h"

/// `translate` and `lang-check`: the texts a folder's language files give, for translators and
/// integrators who check a language file before shipping it.
void AddLanguageCommands(CLI::App& app, CliContext& context);
