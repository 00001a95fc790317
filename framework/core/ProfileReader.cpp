#include "ProfileReader.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "Platform.h"

namespace {

bool IsBlank(unsigned char c) {
    return c == ' ' || c == '\t';
}
bool IsEol(unsigned char c) {
    return c == '\n' || c == '\r';
}

// Splits UTF-8 text into lines and lines into sections and entries, byte by byte as the chunks
// arrive, so that neither a chunk border nor a line of any length needs more memory.
class CLineParser {
public:
    explicit CLineParser(CProfileVisitor& visitor) : m_visitor(visitor) {}

    // Returns false once the visitor has said Stop.
    bool Feed(const char* p, std::size_t n);
    // The end of the file ends the last line too.
    void Finish();

private:
    enum class State { LineStart, SkipLine, SectionName, Key, ValueLead, Value };
    using Next = CProfileVisitor::Next;

    bool EndSection();
    bool EndKey();
    bool EndValue();
    const char* FindEol(const char* b, const char* e);
    const char* FindEolOr(const char* b, const char* e, char ch);

    CProfileVisitor& m_visitor;
    State m_state = State::LineStart;
    bool m_bLeadBlanks = false;     // still dropping the blanks that open a section name
    bool m_bInTaken = false;        // inside a section whose header the visitor took
    std::size_t m_nLinesEnded = 0;  // lines ended so far: CR LF, LF and a lone CR each end one
    bool m_bAfterCr = false;        // the last byte was a CR, whose LF would end no other line
    CProfileField m_field;
    // The next LF of the current chunk (or its end): kept, so that a file of lone-CR lines is
    // not searched to the chunk's end once per line.
    const char* m_pLf = nullptr;
};

const char* CLineParser::FindEol(const char* b, const char* e) {
    if (!m_pLf || m_pLf < b) {
        const auto* lf =
            static_cast<const char*>(std::memchr(b, '\n', static_cast<std::size_t>(e - b)));
        m_pLf = lf ? lf : e;
    }
    const auto* cr =
        static_cast<const char*>(std::memchr(b, '\r', static_cast<std::size_t>(m_pLf - b)));
    return cr ? cr : m_pLf;
}

// The first ch or line end; memchr rather than a byte loop, since lines can be megabytes long.
const char* CLineParser::FindEolOr(const char* b, const char* e, char ch) {
    const char* eol = FindEol(b, e);
    const auto* hit =
        static_cast<const char*>(std::memchr(b, ch, static_cast<std::size_t>(eol - b)));
    return hit ? hit : eol;
}

bool CLineParser::Feed(const char* p, std::size_t n) {
    const char* const end = p + n;
    m_pLf = nullptr;  // a new chunk
    while (p != end) {
        switch (m_state) {
            case State::LineStart: {
                // Every line end passes here: the other states stop in front of it.
                const auto c = static_cast<unsigned char>(*p);
                if (c == '\n' && m_bAfterCr) {
                    m_bAfterCr = false;
                    ++p;
                    continue;
                }
                m_bAfterCr = c == '\r';
                if (IsEol(c)) ++m_nLinesEnded;
                if (IsBlank(c) || IsEol(c)) {
                    ++p;
                } else if (c == ';') {
                    m_state = State::SkipLine;
                } else if (c == '[') {
                    ++p;
                    m_field.Reset(m_visitor.SectionCap());
                    m_field.SetLine(m_nLinesEnded + 1);
                    m_bLeadBlanks = true;
                    m_state = State::SectionName;
                } else if (m_bInTaken) {
                    m_field.Reset(m_visitor.KeyCap());
                    m_field.SetLine(m_nLinesEnded + 1);
                    m_state = State::Key;
                } else {
                    m_state = State::SkipLine;
                }
                break;
            }
            case State::SkipLine: {
                p = FindEol(p, end);
                if (p != end) m_state = State::LineStart;
                break;
            }
            case State::SectionName: {
                if (m_bLeadBlanks) {
                    while (p != end && IsBlank(static_cast<unsigned char>(*p))) ++p;
                    if (p == end) break;
                    m_bLeadBlanks = false;
                }
                const char* stop = FindEolOr(p, end, ']');
                m_field.Append(p, static_cast<std::size_t>(stop - p));
                p = stop;
                if (p == end) break;
                if (*p == ']') {
                    ++p;
                    if (!EndSection()) return false;
                    m_state = State::SkipLine;
                } else {
                    m_state = State::LineStart;  // no "]": not a header, and ignored
                }
                break;
            }
            case State::Key: {
                const char* stop = FindEolOr(p, end, '=');
                m_field.Append(p, static_cast<std::size_t>(stop - p));
                p = stop;
                if (p == end) break;
                if (*p == '=') {
                    ++p;
                    if (!EndKey()) return false;
                } else {
                    m_state = State::LineStart;  // no "=": not an entry
                }
                break;
            }
            case State::ValueLead: {
                while (p != end && IsBlank(static_cast<unsigned char>(*p))) ++p;
                if (p != end) m_state = State::Value;
                break;
            }
            case State::Value: {
                const char* stop = FindEol(p, end);
                m_field.Append(p, static_cast<std::size_t>(stop - p));
                p = stop;
                if (p == end) break;
                if (!EndValue()) return false;
                break;
            }
        }
    }
    return true;
}

void CLineParser::Finish() {
    if (m_state == State::ValueLead || m_state == State::Value) EndValue();
    m_state = State::LineStart;
}

bool CLineParser::EndSection() {
    const Next next = m_visitor.OnSection(m_field);
    m_bInTaken = next == Next::Take;
    return next != Next::Stop;
}

bool CLineParser::EndKey() {
    const Next next = m_visitor.OnKey(m_field);
    if (next == Next::Take) {
        const std::size_t nLine = m_field.Line();
        m_field.Reset(m_visitor.ValueCap());
        m_field.SetLine(nLine);
        m_state = State::ValueLead;
    } else {
        m_state = State::SkipLine;
    }
    return next != Next::Stop;
}

bool CLineParser::EndValue() {
    m_state = State::LineStart;
    return m_visitor.OnValue(m_field) != Next::Stop;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Turns UTF-16 text, arriving in chunks of any size, into UTF-8; unpaired surrogates become
// U+FFFD and an odd last byte is dropped, so broken files still give text.
class CUtf16Decoder {
public:
    explicit CUtf16Decoder(bool bBigEndian) : m_bBigEndian(bBigEndian) {}

    void Decode(const unsigned char* p, std::size_t n, std::string& out) {
        for (std::size_t i = 0; i < n; ++i) {
            if (m_nOdd < 0) {
                m_nOdd = p[i];
                continue;
            }
            const auto first = static_cast<std::uint32_t>(m_nOdd);
            const std::uint32_t unit = m_bBigEndian ? (first << 8) | p[i] : first | (p[i] << 8);
            m_nOdd = -1;
            Unit(unit, out);
        }
    }
    void Finish(std::string& out) {
        if (m_nHigh) AppendUtf8(out, 0xFFFD);
        m_nHigh = 0;
    }

private:
    void Unit(std::uint32_t unit, std::string& out) {
        if (unit >= 0xDC00 && unit <= 0xDFFF && m_nHigh) {
            AppendUtf8(out, 0x10000 + ((m_nHigh - 0xD800) << 10) + (unit - 0xDC00));
            m_nHigh = 0;
            return;
        }
        if (m_nHigh) AppendUtf8(out, 0xFFFD);
        m_nHigh = 0;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            m_nHigh = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, unit);
        }
    }

    bool m_bBigEndian;
    int m_nOdd = -1;
    std::uint32_t m_nHigh = 0;
};

}  // namespace

void CProfileField::Append(const char* p, std::size_t n) {
    if (n == 0) return;
    if (m_bytes.size() < m_nCap) {
        m_bytes.append(p, std::min(n, m_nCap - m_bytes.size()));
    }
    for (std::size_t k = n; k-- > 0;) {
        if (!IsBlank(static_cast<unsigned char>(p[k]))) {
            m_nLength = m_nSeen + k + 1;
            m_chLast = static_cast<unsigned char>(p[k]);
            break;
        }
    }
    m_nSeen += n;
}

namespace {
thread_local CProfileReadingScope* t_pInnermostScope = nullptr;

// Where a reading's bytes come from: the bytes a reading scope holds for the path, or the file.
class CProfileSource {
public:
    bool Open(const char* pszPath) {
        m_pHeld = CProfileReadingScope::HeldBytes(pszPath);
        return m_pHeld != nullptr || m_file.Open(pszPath);
    }
    long Read(char* pBuffer, std::size_t n) {
        if (m_pHeld == nullptr) return m_file.Read(pBuffer, n);
        const std::size_t nTake = std::min(n, m_pHeld->size() - m_nOffset);
        std::memcpy(pBuffer, m_pHeld->data() + m_nOffset, nTake);
        m_nOffset += nTake;
        return static_cast<long>(nTake);
    }

private:
    platform::CReadFile m_file;
    const std::string* m_pHeld = nullptr;
    std::size_t m_nOffset = 0;
};
}  // namespace

CProfileReadingScope::CProfileReadingScope(const char* pszPath)
    : m_path(pszPath ? pszPath : ""), m_pOuter(t_pInnermostScope) {
    t_pInnermostScope = this;
    platform::CReadFile file;
    if (!file.Open(m_path.c_str())) return;
    char chunk[16 * 1024];
    for (;;) {
        const long n = file.Read(chunk, sizeof chunk);
        if (n < 0) return;  // a read error: lookups read the file themselves
        if (n == 0) break;
        if (m_bytes.size() + static_cast<std::size_t>(n) > kMaxHeld) {
            m_bytes = std::string();
            return;
        }
        m_bytes.append(chunk, static_cast<std::size_t>(n));
    }
    m_bHeld = true;
}

CProfileReadingScope::~CProfileReadingScope() {
    t_pInnermostScope = m_pOuter;
}

const std::string* CProfileReadingScope::HeldBytes(const char* pszPath) {
    if (pszPath == nullptr) return nullptr;
    for (const CProfileReadingScope* p = t_pInnermostScope; p != nullptr; p = p->m_pOuter) {
        if (p->m_path == pszPath) return p->m_bHeld ? &p->m_bytes : nullptr;
    }
    return nullptr;
}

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
    CLineParser parser(visitor);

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
            const std::size_t take = std::min<std::size_t>(3 - head.size(), len);
            head.append(p, take);
            p += take;
            len -= take;
            if (head.size() < 3) continue;
            if (!settleEncoding()) return result;
        }
        if (!feed(p, len)) return result;
    }
    if (encoding == Encoding::Unknown && !settleEncoding()) return result;
    if (encoding == Encoding::Utf16Le || encoding == Encoding::Utf16Be) {
        decoded.clear();
        (encoding == Encoding::Utf16Le ? decoderLe : decoderBe).Finish(decoded);
        if (!parser.Feed(decoded.data(), decoded.size())) return result;
    }
    parser.Finish();
    return result;
}

std::string_view TrimProfileBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && IsBlank(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}
