#include "PlanText.h"

#include "Utf8Text.h"

namespace {

bool IsContinuationByte(char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
}

}  // namespace

std::string ShownText(std::string_view text, std::size_t nMaxChars) {
    std::string shown;
    std::size_t nChars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (!IsContinuationByte(ch) && nChars++ == nMaxChars) {
            shown += "...";
            break;
        }
        shown += ch;
    }
    return ShowTerminalControls(shown);
}

std::string QuotedText(std::string_view text, std::size_t nMaxChars) {
    std::string quoted = "\"";
    quoted += ShownText(text, nMaxChars);
    quoted += '"';
    return quoted;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t n = 0;
    for (char ch : text)
        if (!IsContinuationByte(ch)) ++n;
    return n;
}
