#include "PlanText.h"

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
        const unsigned char u = static_cast<unsigned char>(ch);
        shown += u < 0x20 || u == 0x7f ? '?' : ch;
    }
    return shown;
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
