/*
 * Walks the bytes once, one character or line end at a time, marking the current line bad and
 * recording its number when it ends.
 */
#include "LinesNotUtf8.h"

#include "Utf8Text.h"

LinesNotUtf8 FindLinesNotUtf8(std::string_view bytes, std::size_t nMostListed) {
    LinesNotUtf8 found;
    std::string_view rest(bytes);
    if (rest.starts_with("\xFF\xFE") || rest.starts_with("\xFE\xFF")) return found;
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    std::size_t nLine = 1;
    bool bLineBad = false;
    auto endLine = [&] {
        if (bLineBad) {
            if (found.lines.size() < nMostListed) {
                found.lines.push_back(nLine);
            } else {
                ++found.nNotListed;
            }
        }
        bLineBad = false;
        ++nLine;
    };
    while (!rest.empty()) {
        if (rest[0] == '\n' || rest[0] == '\r') {
            const bool bCrLf = rest.starts_with("\r\n");
            rest.remove_prefix(bCrLf ? 2 : 1);
            endLine();
            continue;
        }
        // A length of 0 marks an invalid sequence; stepping over one byte keeps the loop moving
        // and resumes decoding at the next.
        const std::size_t n = DecodeUtf8(rest).nLength;
        if (n == 0) bLineBad = true;
        rest.remove_prefix(n == 0 ? 1 : n);
    }
    // A bad last line without a line end is recorded here.
    if (bLineBad) endLine();
    return found;
}
