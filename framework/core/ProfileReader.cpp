/*
 * Reads a profile in chunks, from a reading scope's bytes or from the file, and feeds it to the
 * line parser as UTF-8. ReadProfile first gathers up to three bytes to settle the encoding, then
 * passes each chunk through feed, which converts UTF-16 before parsing. The parser builds
 * CProfileField texts and calls the visitor, whose Stop comes back as false through feed and ends
 * the reading at once.
 */
#include "ProfileReader.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "Platform.h"
#include "ProfileLineParser.h"
#include "ProfileReadingScope.h"
#include "Utf16Decoder.h"

// Blanks count towards the length only once a non-blank follows. With a cap of 2, "ab " and then
// "c " give length 2, then 3 + 0 + 1 = 4: the inner blank counts, the last does not, and only "ab"
// is kept.
void CProfileField::Append(const char* p, std::size_t n) {
    if (n == 0) return;
    if (m_bytes.size() < m_nCap) {
        m_bytes.append(p, std::min(n, m_nCap - m_bytes.size()));
    }
    for (std::size_t k = n; k-- > 0;) {
        if (!IsProfileBlank(static_cast<unsigned char>(p[k]))) {
            m_nLength = m_nSeen + k + 1;
            m_chLast = static_cast<unsigned char>(p[k]);
            break;
        }
    }
    m_nSeen += n;
}

namespace {

// Where a reading's bytes come from: the bytes a reading scope holds for the path, or the file.
class CProfileSource {
public:
    bool Open(const char* pszPath) {
        m_pHeld = CProfileReadingScope::HeldBytes(pszPath);
        return m_pHeld != nullptr || m_file.Open(pszPath);
    }
    long Read(char* pBuffer, std::size_t n) {
        if (m_pHeld == nullptr) return m_file.Read(pBuffer, n);
        // At the end nTake is 0, which the reading loop takes for the end of a file.
        const std::size_t nTake = std::min(n, m_pHeld->size() - m_nOffset);
        std::memcpy(pBuffer, m_pHeld->data() + m_nOffset, nTake);
        m_nOffset += nTake;
        return static_cast<long>(nTake);
    }

private:
    platform::CReadFile m_file;
    // Borrowed from the scope, which must outlive this source.
    const std::string* m_pHeld = nullptr;
    std::size_t m_nOffset = 0;
};

}  // namespace

ProfileReadResult ReadProfile(const char* pszPath, CProfileVisitor& visitor, std::size_t nChunk) {
    ProfileReadResult result;
    CProfileSource file;
    if (!file.Open(pszPath)) return result;
    result.bOpened = true;

    enum class Encoding { Unknown, Utf8, Utf16Le, Utf16Be };
    Encoding encoding = Encoding::Unknown;
    std::string head;  // the first bytes, until the byte-order mark is known
    // Not a vector: every lookup reads its file anew, and filling the buffer with zeros (or, in a
    // size-optimised WebAssembly build, constructing it byte by byte) each time is wasted work.
    const std::size_t nChunkSize = std::max<std::size_t>(nChunk, 1);
    const std::unique_ptr<char[]> chunk(new char[nChunkSize]);
    std::string decoded;
    CUtf16Decoder decoderLe(false);
    CUtf16Decoder decoderBe(true);
    CProfileLineParser parser(visitor);

    auto feed = [&](const char* p, std::size_t n) -> bool {
        switch (encoding) {
            case Encoding::Utf16Le:
            case Encoding::Utf16Be:
                decoded.clear();
                (encoding == Encoding::Utf16Le ? decoderLe : decoderBe)
                    .Decode(reinterpret_cast<const unsigned char*>(p), n, decoded);
                return parser.Feed(decoded.data(), decoded.size());
            default:
                return parser.Feed(p, n);
        }
    };
    auto settleEncoding = [&]() -> bool {
        std::size_t skip = 0;
        if (head.compare(0, 3, "\xEF\xBB\xBF") == 0) {
            encoding = Encoding::Utf8;
            skip = 3;
        } else if (head.compare(0, 2, "\xFF\xFE") == 0) {
            encoding = Encoding::Utf16Le;
            skip = 2;
        } else if (head.compare(0, 2, "\xFE\xFF") == 0) {
            encoding = Encoding::Utf16Be;
            skip = 2;
        } else {
            encoding = Encoding::Utf8;
        }
        // With three bytes in head, a two-byte mark leaves one over, half a UTF-16 unit, which the
        // decoder gets ahead of the rest.
        const bool bGoOn = feed(head.data() + skip, head.size() - skip);
        head.clear();
        return bGoOn;
    };

    for (;;) {
        const long n = file.Read(chunk.get(), nChunkSize);
        if (n <= 0) break;  // the end, or a read error: what was read so far is all there is
        result.nBytesRead += static_cast<std::uint64_t>(n);
        const char* p = chunk.get();
        std::size_t len = static_cast<std::size_t>(n);
        if (encoding == Encoding::Unknown) {
            // With one-byte chunks head fills over three reads; with larger ones the bytes beyond
            // the third go to feed below.
            const std::size_t take = std::min<std::size_t>(3 - head.size(), len);
            head.append(p, take);
            p += take;
            len -= take;
            if (head.size() < 3) continue;
            if (!settleEncoding()) return result;
        }
        // After Stop the parser's Finish is left out, so the visitor hears nothing more.
        if (!feed(p, len)) return result;
    }
    // A file of fewer than three bytes ends with its encoding still open.
    if (encoding == Encoding::Unknown && !settleEncoding()) return result;
    if (encoding == Encoding::Utf16Le || encoding == Encoding::Utf16Be) {
        decoded.clear();
        (encoding == Encoding::Utf16Le ? decoderLe : decoderBe).Finish(decoded);
        if (!parser.Feed(decoded.data(), decoded.size())) return result;
    }
    parser.Finish();
    return result;
}

// The result points into the text behind s, which must outlive it.
std::string_view TrimProfileBlanks(std::string_view s) {
    while (!s.empty() && IsProfileBlank(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && IsProfileBlank(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}
