/*
 * Cuts input that arrives in pieces into lines and turns them into requests. Next drives it: Fill
 * brings a piece, Take folds the part up to the line end into a running summary (byte count, last
 * byte, whether all before it is blank) and the first bytes, and FinishLine judges the line from
 * these and resets them. A refusal, a failed read or the end sets m_bStopped, after which Next
 * gives only End.
 */
#include "BatchReader.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "EstimateText.h"

namespace {

bool IsBlankByte(char ch) {
    return ch == ' ' || ch == '\t';
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// A line within the limit, with the "\r" that may end it.
constexpr std::size_t kKeptBytes = kMaxIndexListLength + 1;

}  // namespace

CBatchReader::CBatchReader(InputReader read, std::size_t nReadSize)
    : m_read(std::move(read)),
      m_nReadSize(std::max<std::size_t>(nReadSize, 1)),
      m_buffer(new char[m_nReadSize]) {
    m_kept.reserve(kKeptBytes);
}

void CBatchReader::Fill() {
    // Cleared so that a failing read that sets no errno reports 0 rather than an older error.
    errno = 0;
    const long nRead = m_read(m_buffer.get(), m_nReadSize);
    if (nRead > 0) {
        // A view into m_buffer, which the next read overwrites, so Fill may run only once m_data
        // is empty.
        m_data = std::string_view(m_buffer.get(),
                                  std::min(static_cast<std::size_t>(nRead), m_nReadSize));
        return;
    }
    m_bInputEnded = true;
    if (nRead < 0) {
        m_bReadFailed = true;
        m_nReadErrno = errno;
    }
}

void CBatchReader::Take(std::string_view piece) {
    if (piece.empty()) return;
    // The former last byte now has one after it, so it must be blank too. With pieces "x" and
    // "\r", the "x" clears the flag here.
    if (m_nBytes > 0) m_bBlankBeforeLast = m_bBlankBeforeLast && IsBlankByte(m_chLast);
    m_bBlankBeforeLast = m_bBlankBeforeLast && IsBlank(piece.substr(0, piece.size() - 1));
    m_chLast = piece.back();
    m_nBytes += piece.size();
    if (m_kept.size() < kKeptBytes)
        m_kept.append(piece.substr(0, std::min(piece.size(), kKeptBytes - m_kept.size())));
}

// A byte other than a blank before the last one, and more bytes than a line within the limit
// and its "\r" take: the line is refused however it ends.
bool CBatchReader::SurelyTooLong() const {
    // At kMaxIndexListLength + 2 bytes, dropping a "\r" still leaves one too many. A line blank so
    // far may yet be skipped, so it is read on.
    return m_nBytes > kKeptBytes && !m_bBlankBeforeLast;
}

std::string CBatchReader::TooLong() const {
    return "line " + std::to_string(m_nLine) + ": longer than " +
           std::to_string(kMaxIndexListLength) + " bytes";
}

CBatchReader::LineEnd CBatchReader::FinishLine(EstimateRequest& request, std::string& strRefusal) {
    ++m_nLine;
    const bool bCr = m_nBytes > 0 && m_chLast == '\r';
    const bool bBlank =
        m_nBytes == 0 || (m_bBlankBeforeLast && (IsBlankByte(m_chLast) || m_chLast == '\r'));
    const std::size_t nLength = m_nBytes - (bCr ? 1 : 0);
    std::string_view line(m_kept);
    // Cuts off a kept "\r": "1,2\r" has 4 bytes and nLength 3, which leaves "1,2".
    line = line.substr(0, std::min(line.size(), nLength));

    LineEnd end = LineEnd::Skipped;
    if (bBlank) {
        end = LineEnd::Skipped;
    } else if (nLength > kMaxIndexListLength) {
        strRefusal = TooLong();
        end = LineEnd::Refused;
    } else {
        std::string strReason;
        if (ParseIndexList(line, request, strReason) && CheckIndices(request, strReason)) {
            end = LineEnd::Request;
        } else {
            strRefusal = "line " + std::to_string(m_nLine) + ": " + strReason;
            end = LineEnd::Refused;
        }
    }
    m_kept.clear();
    m_nBytes = 0;
    m_bBlankBeforeLast = true;
    m_chLast = '\0';
    return end;
}

CBatchReader::Item CBatchReader::Next(EstimateRequest& request, std::string& strRefusal) {
    while (!m_bStopped) {
        if (m_data.empty()) {
            if (!m_bInputEnded) {
                // Announced once before each read, which may wait.
                if (!m_bReadAnnounced) {
                    m_bReadAnnounced = true;
                    return Item::WillRead;
                }
                m_bReadAnnounced = false;
                Fill();
                continue;
            }
            // Tested before the unfinished line is looked at, so a line cut short by a failed read
            // is never parsed as a whole one.
            if (m_bReadFailed) {
                m_bStopped = true;
                return Item::ReadError;
            }
            // FinishLine sets the count to zero, so after an unterminated last line the next pass
            // ends here.
            if (m_nBytes == 0) {
                m_bStopped = true;
                return Item::End;
            }
            // The last line, without a line end, is finished below.
        } else {
            const std::size_t nEnd = m_data.find('\n');
            const bool bLineEnds = nEnd != std::string_view::npos;
            Take(m_data.substr(0, nEnd));
            m_data.remove_prefix(bLineEnds ? nEnd + 1 : m_data.size());
            if (!bLineEnds) {
                if (!SurelyTooLong()) continue;
                // Refused now rather than at its end, which may never come.
                ++m_nLine;
                strRefusal = TooLong();
                m_bStopped = true;
                return Item::Refusal;
            }
        }
        switch (FinishLine(request, strRefusal)) {
            case LineEnd::Skipped:
                continue;
            case LineEnd::Request:
                return Item::Request;
            case LineEnd::Refused:
                m_bStopped = true;
                return Item::Refusal;
        }
    }
    return Item::End;
}
