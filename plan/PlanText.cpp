/*
 * Cuts text to a column limit and marks the cut; the marks come on top of the limit, so at 10
 * columns a cut text takes up to 13, or 15 in quotes.
 */
#include "PlanText.h"

#include "Utf8Text.h"

std::string ShownText(std::string_view text, std::size_t nMaxColumns) {
    bool bCut = false;
    std::string shown = ShowTerminalControls(text, nMaxColumns, &bCut);
    if (bCut) shown += "...";
    return shown;
}

std::string QuotedText(std::string_view text, std::size_t nMaxColumns) {
    std::string quoted = "\"";
    quoted += ShownText(text, nMaxColumns);
    quoted += '"';
    return quoted;
}
