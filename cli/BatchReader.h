#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "StorageEstimate.h"

// The input of `estimate --batch`: one index list per line, read in pieces of a fixed size.
// A line ends at "\n", one "\r" before it is dropped, and a line of only spaces and tabs is
// skipped whatever its length. A line longer than kMaxIndexListLength is refused without being
// kept, so memory stays bounded by the read size. What is read never depends on where the reads
// end: a reading of the whole input at once gives the same requests and the same refusal.
//
//     CBatchReader reader(std::cin, 1 << 16);
//     EstimateRequest request;
//     std::string strRefusal;
//     while (reader.Next(request, strRefusal) == CBatchReader::Item::Request) use(request);
class CBatchReader {
public:
    enum class Item {
        Request,    // a line's request, checked as the window would
        Refusal,    // a line refused, "line N: why"; nothing more is read
        End,        // the input ended
        ReadError,  // the input failed (ReadErrno()); an unfinished line is dropped
    };

    CBatchReader(std::istream& in, std::size_t nReadSize);

    Item Next(EstimateRequest& request, std::string& strRefusal);

    /// What errno said when the read failed, or 0.
    int ReadErrno() const { return m_nReadErrno; }

private:
    enum class LineEnd { Skipped, Request, Refused };

    bool Fill();
    void Take(std::string_view piece);
    LineEnd FinishLine(EstimateRequest& request, std::string& strRefusal);
    bool SurelyTooLong() const;
    std::string TooLong() const;

    std::istream& m_in;
    std::size_t m_nReadSize;
    std::unique_ptr<char[]> m_buffer;
    std::string_view m_data;  // read but not yet taken
    bool m_bInputEnded = false;
    bool m_bStopped = false;
    int m_nReadErrno = 0;
    long long m_nLine = 0;
    // The line being read: its first bytes, enough to parse a line within the limit.
    std::string m_kept;
    std::size_t m_nBytes = 0;
    bool m_bBlankBeforeLast = true;  // every byte but the last one is a space or a tab
    char m_chLast = '\0';
};
