// The batch reader gives the same requests and the same refusal whatever its read size: each
// input is read with reads that end at every place around its long lines. Reads that bring what
// a pipe holds give out every line they complete before the next read, and a read that fails
// keeps the lines before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "BatchReader.h"

namespace {

// Standard input as a pipe hands it over: each read gets at most what one write put in (a
// piece), then the end of the input, or a failed read with nErrno when that is not 0.
class CPipeDouble {
public:
    CPipeDouble(std::vector<std::string> pieces, int nErrno)
        : m_pieces(std::move(pieces)), m_nErrno(nErrno) {}

    long Read(char* p, std::size_t n) {
        while (m_nPiece < m_pieces.size() && m_nAt == m_pieces[m_nPiece].size()) {
            ++m_nPiece;
            m_nAt = 0;
        }
        if (m_nPiece == m_pieces.size()) {
            if (m_nErrno == 0) return 0;
            errno = m_nErrno;
            return -1;
        }
        const std::string& piece = m_pieces[m_nPiece];
        const std::size_t nGive = std::min(n, piece.size() - m_nAt);
        std::memcpy(p, piece.data() + m_nAt, nGive);
        m_nAt += nGive;
        return static_cast<long>(nGive);
    }

private:
    std::vector<std::string> m_pieces;
    int m_nErrno;
    std::size_t m_nPiece = 0;
    std::size_t m_nAt = 0;
};

// What the reader gives, one entry per item; a request by its days and minutes, which tell the
// lines of the cases apart; "read" where it is about to read, when bWithReads.
std::vector<std::string> ReadAll(CPipeDouble& pipe, std::size_t nReadSize, bool bWithReads) {
    CBatchReader reader([&pipe](char* p, std::size_t n) { return pipe.Read(p, n); }, nReadSize);
    std::vector<std::string> items;
    EstimateRequest request;
    std::string strRefusal;
    while (true) {
        switch (reader.Next(request, strRefusal)) {
            case CBatchReader::Item::Request:
                items.push_back("days " + std::to_string(request.nDay) + ", minutes " +
                                std::to_string(request.nMinute));
                continue;
            case CBatchReader::Item::WillRead:
                if (bWithReads) items.push_back("read");
                continue;
            case CBatchReader::Item::Refusal:
                items.push_back(strRefusal);
                return items;
            case CBatchReader::Item::End:
                items.push_back("end");
                return items;
            case CBatchReader::Item::ReadError:
                items.push_back(std::string("read error: ") + std::strerror(reader.ReadErrno()));
                return items;
        }
    }
}

TEST(BatchReader, ItemsDoNotDependOnTheReadSize) {
    const std::string good = "0,0,0,0,0,0,0,0,1,0,0\n";
    const std::string longest = "0,0,0,0,0,0,0,0,2,0," + std::string(1004, '0');  // 1,024 bytes
    struct Case {
        const char* pszName;
        std::string input;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"the longest line, its CR and LF",
         good + longest + "\r\n" + good,
         {"days 1, minutes 0", "days 2, minutes 0", "days 1, minutes 0", "end"}},
        {"the longest line without a line end",
         good + longest,
         {"days 1, minutes 0", "days 2, minutes 0", "end"}},
        {"a line of blanks over the limit",
         good + std::string(1500, ' ') + "\t\r\n" + good,
         {"days 1, minutes 0", "days 1, minutes 0", "end"}},
        {"blanks over the limit at the end",
         good + std::string(1500, '\t'),
         {"days 1, minutes 0", "end"}},
        {"one byte over the limit",
         good + longest + "0\r\n" + good,
         {"days 1, minutes 0", "line 2: longer than 1024 bytes"}},
        {"blanks over the limit, then a letter",
         good + std::string(1500, ' ') + "x\n" + good,
         {"days 1, minutes 0", "line 2: longer than 1024 bytes"}},
        {"blanks over the limit, then a bad line",
         good + std::string(1500, ' ') + "\n0,x\n",
         {"days 1, minutes 0", "line 3: codec \"x\" is not a whole number"}},
        {"a CR inside a blank line is no blank",
         good + " \r \n" + good,
         {"days 1, minutes 0", "line 2: video standard \"<U+000D>\" is not a whole number"}},
    };
    for (const Case& c : cases) {
        for (std::size_t nReadSize = 1; nReadSize <= c.input.size() + 1; ++nReadSize) {
            // Every size near the lines' ends and a few in between.
            if (nReadSize > 40 && nReadSize % 97 != 0 && nReadSize < c.input.size() - 40) continue;
            CPipeDouble pipe({c.input}, 0);
            EXPECT_EQ(ReadAll(pipe, nReadSize, false), c.items)
                << c.pszName << ", reads of " << nReadSize;
        }
    }
}

// A program that writes a line and waits for its answer gets it: every line a read completes is
// given out before the next read, which may wait. A read that fails (an empty pipe left
// non-blocking, a device error) ends the input after the lines before it; only the unfinished
// line is dropped.
TEST(BatchReader, LinesAreGivenOutBeforeTheNextRead) {
    const std::string a = "0,0,0,0,0,0,0,0,1,0,0";
    const std::string b = "0,0,0,0,0,0,0,0,2,0,0";
    const std::string c = "0,0,0,0,0,0,0,0,3,0,0";
    const std::string dayA = "days 1, minutes 0", dayB = "days 2, minutes 0",
                      dayC = "days 3, minutes 0";
    struct Case {
        const char* pszName;
        std::vector<std::string> pieces;
        int nErrno;  // the read after the pieces fails with it; 0: the input ends
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"one line a write", {a + "\n", b + "\n"}, 0, {"read", dayA, "read", dayB, "read", "end"}},
        {"a line across two writes is given once it is complete",
         {a + "\n" + b.substr(0, 5), b.substr(5) + "\r\n" + c},
         0,
         {"read", dayA, "read", dayB, "read", dayC, "end"}},
        {"three lines, then an error",
         {a + "\n" + b + "\r\n", "\n" + c + "\n"},
         EIO,
         {"read", dayA, dayB, "read", dayC, "read", std::string("read error: ") + strerror(EIO)}},
        {"an empty non-blocking pipe after two lines and part of a third",
         {a + "\n" + b + "\n" + c.substr(0, 7)},
         EAGAIN,
         {"read", dayA, dayB, "read", std::string("read error: ") + strerror(EAGAIN)}},
        {"an empty non-blocking pipe at once",
         {},
         EAGAIN,
         {"read", std::string("read error: ") + strerror(EAGAIN)}},
        {"a bad line before the error is refused",
         {a + "\n0,x\n"},
         EIO,
         {"read", dayA, "line 2: codec \"x\" is not a whole number"}},
        {"an unfinished line already too long is refused, not dropped",
         {a + "\n" + std::string(1500, '7')},
         EIO,
         {"read", dayA, "line 2: longer than 1024 bytes"}},
    };
    for (const Case& tc : cases) {
        CPipeDouble pipe(tc.pieces, tc.nErrno);
        EXPECT_EQ(ReadAll(pipe, std::size_t{1} << 16, true), tc.items) << tc.pszName;
    }
}

}  // namespace
