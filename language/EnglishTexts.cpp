/*
 * Scans the language text built into the program once, line by line, and returns a view into that
 * text, or an empty one when no entry matches.
 */
#include "EnglishTexts.h"

#include "EnglishLanguageFile.h"
#include "ProfileReader.h"
#include "TextHelpers.h"

std::string_view ShippedEnglishText(std::string_view key) {
    std::string_view text(kEnglishLanguageFile, sizeof kEnglishLanguageFile - 1);
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    bool bInSection = false;
    while (!text.empty()) {
        const std::size_t nEnd = text.find('\n');
        std::string_view line = text.substr(0, nEnd);
        // A last line without a line feed gives npos, and npos + 1 would wrap to 0, remove nothing
        // and loop forever, so the rest is dropped whole.
        text.remove_prefix(nEnd == std::string_view::npos ? text.size() : nEnd + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        line = TrimProfileBlanks(line);
        if (line.starts_with('[')) {
            // Only the first [String] block is read; a later one is never searched.
            if (bInSection) return {};
            const std::size_t nClose = line.find(']');
            bInSection =
                nClose != std::string_view::npos &&
                EqualsIgnoringAsciiCase(TrimProfileBlanks(line.substr(1, nClose - 1)), "String");
            continue;
        }
        const std::size_t nEquals = line.find('=');
        if (!bInSection || nEquals == std::string_view::npos) continue;
        if (!EqualsIgnoringAsciiCase(TrimProfileBlanks(line.substr(0, nEquals)), key)) continue;
        std::string_view value = TrimProfileBlanks(line.substr(nEquals + 1));
        // The size test keeps a value of one lone quote, whose front and back are the same
        // character, from passing as a quoted text.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        return value;
    }
    return {};
}
