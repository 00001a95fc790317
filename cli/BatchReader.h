#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "CliApp.h"
#include "StorageEstimate.h"

// The input of `estimate --batch`: one index list per line, read in pieces of at most a fixed
// size, each read taking what the input holds at that moment. A line ends at "\n", one "\r"
// before it is dropped, and a line of only spaces and tabs is skipped whatever its length. A
// line longer than kMaxIndexListLength bytes is refused without being kept, so memory stays
// bounded by the read size. What is read never depends on where the reads end: a reading of the
// whole input at once gives the same requests and the same refusal.
//
// Every complete line that a read brings is given out before the next read, which may wait for
// more input; Next says so first (Item::WillRead), so that the caller can write out the answers
// so far and a program that writes one line and waits for its answer gets it.
//
//     CBatchReader reader(read, 1 << 16);
//     EstimateRequest request;
//     std::string strRefusal;
//     for (auto item = reader.Next(request, strRefusal); item == Item::Request ||
//          item == Item::WillRead; item = reader.Next(request, strRefusal))
//         item == Item::Request ? answer(request) : writeOutTheAnswers();
class CBatchReader {
public:
    enum class Item {
        Request,    // a line's request, checked as the window would
        WillRead,   // every line read so far is given out; the next call reads, and may wait
        Refusal,    // a line refused, "line N: why"; nothing more is read
        End,        // the input ended
        ReadError,  // a read failed (ReadErrno()) after the lines before it were given out; an
                    // unfinished line is dropped
    };

    CBatchReader(InputReader read, std::size_t nReadSize);

    Item Next(EstimateRequest& request, std::string& strRefusal);

    /// What errno said when the read failed, or 0.
    int ReadErrno() const { return m_nReadErrno; }

private:
    enum class LineEnd { Skipped, Request, Refused };

    void Fill();
    void Take(std::string_view piece);
    LineEnd FinishLine(EstimateRequest& request, std::string& strRefusal);
    bool SurelyTooLong() const;
    std::string TooLong() const;

    InputReader m_read;
    std::size_t m_nReadSize;
    std::unique_ptr<char[]> m_buffer;
    std::string_view m_data;  // read but not yet taken
    bool m_bInputEnded = false;
    bool m_bReadFailed = false;
    bool m_bReadAnnounced = false;  // WillRead was given for the coming read
    bool m_bStopped = false;
    int m_nReadErrno = 0;
    long long m_nLine = 0;
    // The line being read: its first bytes, enough to parse a line within the limit.
    std::string m_kept;
    std::size_t m_nBytes = 0;
    bool m_bBlankBeforeLast = true;  // every byte but the last one is a space or a tab
    char m_chLast = '\0';
};
