#pragma once

#include <CLI/CLI.hpp>
#include <cstddef>
#include <string>
#include <string_view>

/// The layout of quorvex-cli's help: each option with the name of its value but without the
/// parser's lists of exclusions, and every description and footer wrapped to 80 columns.
class CHelpFormatter : public CLI::Formatter {
public:
    CHelpFormatter();

    std::string make_option_opts(const CLI::Option* option) const override;
    std::string make_option_desc(const CLI::Option* option) const override;
    std::string make_description(const CLI::App* app) const override;
    std::string make_footer(const CLI::App* app) const override;
    std::string make_subcommand(const CLI::App* command) const override;
};

/// Breaks each line of text at spaces so that no line is longer than nWidth bytes, where a word
/// allows; the line breaks already in the text stay.
std::string WrapText(std::string_view text, std::size_t nWidth);
