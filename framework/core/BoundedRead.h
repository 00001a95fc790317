#pragma once
// Reading a whole file or stream into memory with a limit on its size: a file larger than the
// limit is refused by its size before any of it is read, and one that grows while it is read
// stops one byte past the limit, so that no input costs more memory than the limit, whatever
// it does.

#include <algorithm>
#include <cstddef>
#include <string>

/// Reads into text, up to one byte past nLimit, with `read` (bytes read, 0 at the end, -1 on an
/// error that leaves errno). Room for nExpected bytes and the one that shows the end is set aside
/// at the start, and for the limit if more comes: never grown by doubling, which for a moment
/// holds the old and the new block, twice the input. Room not yet read into costs address space
/// only. False on a read error; text.size() > nLimit tells that the input is too large.
template <typename Read>
bool ReadUpToLimit(std::string& text, std::size_t nExpected, std::size_t nLimit, Read read) {
    constexpr std::size_t kReadChunk = std::size_t{1} << 16;
    text.reserve(std::min(nExpected, nLimit) + 1);
    std::size_t nHave = 0;
    while (true) {
        if (nHave == text.size()) {
            if (nHave > nLimit) break;
            if (nHave == text.capacity()) text.reserve(nLimit + 1);
            text.resize(std::min({nHave + kReadChunk, text.capacity(), nLimit + 1}));
        }
        const long nRead = read(text.data() + nHave, text.size() - nHave);
        if (nRead < 0) return false;
        if (nRead == 0) break;
        nHave += static_cast<std::size_t>(nRead);
    }
    text.resize(nHave);
    return true;
}

/// What ReadFileUpToLimit found.
struct BoundedFileRead {
    enum class Result {
        Read,      // the whole file is in the text
        TooLarge,  // larger than the limit, by its size or while it was read; the text is empty
        Unopened,  // not a regular file that can be opened (missing, a folder, a device)
        Failed     // a read failed part way: nErrno tells why
    };
    Result result = Result::Unopened;
    int nErrno = 0;
};

/// Reads the regular file at pszPath whole into text when it holds at most nLimit bytes.
BoundedFileRead ReadFileUpToLimit(const char* pszPath, std::size_t nLimit, std::string& text);
