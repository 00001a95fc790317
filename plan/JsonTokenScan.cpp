#include "JsonTokenScan.h"

#include <vector>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

JsonTokenCut Cut(JsonTokenCut::Kind kind, std::size_t nStart, std::size_t nParseUpTo) {
    return {kind, nStart, nParseUpTo};
}

}  // namespace

bool IsJsonNumberCharacter(char c) {
    return IsDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

JsonTokenCut FindTokenBeyondBounds(std::string_view text, const JsonTokenBounds& bounds) {
    const std::size_t n = text.size();
    std::vector<bool> inObject;  // per open bracket: true for an object, false for a list
    bool bKeyNext = false;       // a string now would be a key
    std::size_t nTokens = 0;
    std::size_t i = 0;
    while (i < n) {
        const char c = text[i];
        // A key or a value starts: a string, an object, a list, a number, or a literal (a run of
        // letters, counted once).
        const bool bToken = c == '"' || c == '{' || c == '[' || IsDigit(c) || c == '-' ||
                            (IsLetter(c) && (i == 0 || !IsLetter(text[i - 1])));
        if (bToken && ++nTokens > bounds.nTokens) return Cut(JsonTokenCut::Kind::Count, i, i + 1);
        if (c == '"') {
            const bool bKey = bKeyNext;
            const std::size_t nBound = bKey ? bounds.nKeyBytes : bounds.nTextBytes;
            const std::size_t nStart = i++;
            // Up to the closing quote; whatever follows a backslash is within the string.
            while (i < n && text[i] != '"') {
                if (i - nStart > nBound)
                    return Cut(bKey ? JsonTokenCut::Kind::Key : JsonTokenCut::Kind::Text, nStart,
                               i + 1);
                i += text[i] == '\\' ? 2 : 1;
            }
            ++i;
            continue;
        }
        if (IsDigit(c) || c == '-') {
            const std::size_t nStart = i;
            while (i < n && IsJsonNumberCharacter(text[i])) ++i;
            if (i - nStart > bounds.nNumberBytes)
                return Cut(JsonTokenCut::Kind::Number, nStart, nStart);
            continue;
        }
        if ((c == '{' || c == '[') && inObject.size() == bounds.nDepth)
            return Cut(JsonTokenCut::Kind::Depth, i, i + 1);
        switch (c) {
            case '{':
                inObject.push_back(true);
                bKeyNext = true;
                break;
            case '[':
                inObject.push_back(false);
                bKeyNext = false;
                break;
            case '}':
            case ']':
                if (!inObject.empty()) inObject.pop_back();
                bKeyNext = false;
                break;
            case ',':
                bKeyNext = !inObject.empty() && inObject.back();
                break;
            case ':':
                bKeyNext = false;
                break;
            default:
                break;  // a blank, a literal's letter, or a character the parser refuses
        }
        ++i;
    }
    return Cut(JsonTokenCut::Kind::None, 0, n);
}
