/*
 * Formats small pieces of text for names, messages and JSON. The message helpers build on each
 * other: QuotedText wraps ShownText, which leaves escaping and column counting to
 * ShowTerminalControls and adds the mark for a cut. The JSON writer works through its input from
 * the front, with the UTF-8 helpers deciding how many bytes each step takes. Nothing is kept
 * between calls.
 */
#include "TextHelpers.h"

#include "Utf8Text.h"

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = AsciiLower(c);
    return lower;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

std::string ShownText(std::string_view text, ShownLimit limit) {
    bool bCut = false;
    std::string shown;
    if (limit.unit == ShownLimit::Unit::Columns) {
        shown = ShowTerminalControls(text, limit.n, &bCut);
    } else {
        // The byte limit applies before escaping, so the shown text can be longer than the limit.
        // Utf8SafeCut reads up to limit.n bytes and so is called only when the text has more than
        // that. A limit of 3 on "a", E2 82 AC cuts at 1 and gives "a...".
        bCut = text.size() > limit.n;
        shown =
            ShowTerminalControls(bCut ? text.substr(0, Utf8SafeCut(text.data(), limit.n)) : text);
    }
    if (bCut) shown += "...";
    return shown;
}

std::string QuotedText(std::string_view text, ShownLimit limit) {
    std::string quoted = "\"";
    quoted += ShownText(text, limit);
    quoted += '"';
    return quoted;
}

std::string ThousandthsText(std::int64_t llThousandths) {
    // Unsigned, so that the most negative number has a magnitude too.
    const std::uint64_t ullMagnitude = llThousandths < 0
                                           ? 0 - static_cast<std::uint64_t>(llThousandths)
                                           : static_cast<std::uint64_t>(llThousandths);
    // The sign comes from the number itself, not from the quotient, which is 0 for -500; that
    // gives "-0.5".
    std::string text = llThousandths < 0 ? "-" : "";
    text += std::to_string(ullMagnitude / 1000);
    if (const std::uint64_t ullFraction = ullMagnitude % 1000; ullFraction != 0) {
        // Adding 1000 keeps the leading zeros: for 8050 the fraction 50 becomes "1050", then
        // "050", then "05", giving "8.05". The stripping loop ends because a fraction other than 0
        // has a digit other than 0.
        std::string digits = std::to_string(1000 + ullFraction).substr(1);
        while (digits.back() == '0') digits.pop_back();
        text += "." + digits;
    }
    return text;
}

std::string SeriesText(const std::vector<std::string>& items, std::string_view conjunction) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The conjunction replaces the comma before the last item, so two items get no comma. An
        // empty list gives an empty text.
        if (i > 0) text += i + 1 == items.size() ? " " + std::string(conjunction) + " " : ", ";
        text += items[i];
    }
    return text;
}

void AppendJsonString(std::string& out, std::string_view text) {
    // Written out, not through the JSON library's serializer, which would bring the library's
    // value tree and number formatting into the web engine only to escape texts. The output is
    // the serializer's, byte for byte (the tests compare them): its replacement of broken UTF-8
    // is the one JavaScript's decoder uses too, one U+FFFD for each longest broken start of a
    // character.
    out += '"';
    while (!text.empty()) {
        const auto ch = static_cast<unsigned char>(text.front());
        if (ch >= 0x80) {
            const std::size_t nLength = DecodeUtf8(text).nLength;
            // Utf8BrokenLength is at least 1 here, so the loop moves on. E2 82 followed by "A"
            // gives one U+FFFD, and "A" is then read on its own.
            if (nLength == 0) {
                out += "\xEF\xBF\xBD";  // U+FFFD
                text.remove_prefix(Utf8BrokenLength(text));
            } else {
                out.append(text.data(), nLength);
                text.remove_prefix(nLength);
            }
            continue;
        }
        text.remove_prefix(1);
        char chShort = '\0';
        switch (ch) {
            case '"':
            case '\\':
                chShort = static_cast<char>(ch);
                break;
            case '\b':
                chShort = 'b';
                break;
            case '\f':
                chShort = 'f';
                break;
            case '\n':
                chShort = 'n';
                break;
            case '\r':
                chShort = 'r';
                break;
            case '\t':
                chShort = 't';
                break;
            default:
                break;
        }
        if (chShort != '\0') {
            out += '\\';
            out += chShort;
        } else if (ch < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[ch >> 4];
            out += kHex[ch & 0xF];
        } else {
            out += static_cast<char>(ch);
        }
    }
    out += '"';
}
