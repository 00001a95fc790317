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

std::string MilliTBText(std::int64_t llMilliTB) {
    std::string text = std::to_string(llMilliTB / 1000);
    const std::int64_t llFraction = llMilliTB % 1000;
    if (llFraction != 0) {
        std::string digits = std::to_string(1000 + llFraction).substr(1);
        while (digits.back() == '0') digits.pop_back();
        text += "." + digits;
    }
    return text;
}
