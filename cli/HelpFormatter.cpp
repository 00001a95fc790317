/*
 * Lays out the help text for the parser, which calls the overridden make_ functions for each part
 * of a page. They all pass their text through WrapText, apart from the option's value name, using
 * the full width for descriptions and footers and the narrower right-hand column for options and
 * commands.
 */
#include "HelpFormatter.h"

#include <sstream>

namespace {

constexpr std::size_t kHelpWidth = 80;
// Descriptions in the right-hand column get 80 - 24 = 56 bytes per line.
constexpr std::size_t kOptionColumn = 24;

}  // namespace

std::string WrapText(std::string_view text, std::size_t nWidth) {
    std::string out;
    while (true) {
        const std::size_t nEnd = text.find('\n');
        std::string_view line = text.substr(0, nEnd);
        std::size_t nColumn = 0;
        while (!line.empty()) {
            const std::size_t nSpace = line.find(' ');
            const std::string_view word = line.substr(0, nSpace);
            // The 1 is the space before the word. At width 56 and column 50, a word of 5 bytes
            // still fits and one of 6 starts a new line. A word longer than the width stays whole.
            if (nColumn > 0 && nColumn + 1 + word.size() > nWidth) {
                out += '\n';
                nColumn = 0;
            } else if (nColumn > 0) {
                out += ' ';
                ++nColumn;
            }
            out += word;
            nColumn += word.size();
            line.remove_prefix(nSpace == std::string_view::npos ? line.size() : nSpace + 1);
        }
        if (nEnd == std::string_view::npos) break;
        out += '\n';
        text.remove_prefix(nEnd + 1);
    }
    return out;
}

CHelpFormatter::CHelpFormatter() {
    column_width(kOptionColumn);
    label("SUBCOMMAND", "COMMAND");
}

std::string CHelpFormatter::make_option_opts(const CLI::Option* option) const {
    // The exclusions are said once, in the command's footer, rather than on every line.
    std::string opts;
    // Flags take no value and have type size 0, so no value name is shown.
    if (option->get_type_size() != 0 && !option->get_type_name().empty())
        opts += " " + option->get_type_name();
    if (option->get_expected_max() == CLI::detail::expected_max_vector_size) opts += " ...";
    return opts;
}

std::string CHelpFormatter::make_option_desc(const CLI::Option* option) const {
    std::string description = option->get_description();
    // Added before wrapping, so that it counts towards the width.
    if (option->get_required()) description += " (required)";
    return WrapText(description, kHelpWidth - kOptionColumn);
}

std::string CHelpFormatter::make_description(const CLI::App* app) const {
    const std::string& description = app->get_description();
    return description.empty() ? std::string() : WrapText(description, kHelpWidth) + "\n";
}

std::string CHelpFormatter::make_footer(const CLI::App* app) const {
    const std::string& footer = app->get_footer();
    return footer.empty() ? std::string() : WrapText(footer, kHelpWidth) + "\n";
}

std::string CHelpFormatter::make_subcommand(const CLI::App* command) const {
    std::stringstream out;
    // The column given here must be the one subtracted from the width, or wrapped lines would run
    // past 80.
    CLI::detail::format_help(out, command->get_display_name(true),
                             WrapText(command->get_description(), kHelpWidth - kOptionColumn),
                             kOptionColumn);
    return out.str();
}
