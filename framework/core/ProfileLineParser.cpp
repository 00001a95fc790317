/*
 * Cuts INI text into headers, keys and values with a state machine whose state and partly gathered
 * field outlive each chunk. Feed moves through the states and hands finished texts to EndSection,
 * EndKey and EndValue, which call the visitor and turn its answer into what is read next. All
 * texts share one m_field, so a visitor that needs one later must copy it during the call. Finish
 * comes after the last chunk, to report a value that no line end closed.
 */
#include "ProfileLineParser.h"

#include <cstring>

namespace {

bool IsEol(unsigned char c) {
    return c == '\n' || c == '\r';
}

}  // namespace

// Returns the first CR or LF from b on, or e if the chunk has none left. The LF found is reused
// while it is not behind b, so only the CR is searched anew: in "a\rb\n" the LF at offset 3 is
// found once and serves both lines. Calls within a chunk must therefore not move b backwards.
const char* CProfileLineParser::FindEol(const char* b, const char* e) {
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
const char* CProfileLineParser::FindEolOr(const char* b, const char* e, char ch) {
    const char* eol = FindEol(b, e);
    const auto* hit =
        static_cast<const char*>(std::memchr(b, ch, static_cast<std::size_t>(eol - b)));
    return hit ? hit : eol;
}

bool CProfileLineParser::Feed(const char* p, std::size_t n) {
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
                if (IsProfileBlank(c) || IsEol(c)) {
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
                    while (p != end && IsProfileBlank(static_cast<unsigned char>(*p))) ++p;
                    if (p == end) break;
                    m_bLeadBlanks = false;
                }
                const char* stop = FindEolOr(p, end, ']');
                m_field.Append(p, static_cast<std::size_t>(stop - p));
                p = stop;
                // The name goes on in the next chunk, so the state stays and the field keeps
                // growing.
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
                // Only the first "=" splits the line: "a=b=c" gives key a and value b=c.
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
                while (p != end && IsProfileBlank(static_cast<unsigned char>(*p))) ++p;
                // A line end also leads to Value, where nothing is appended and "key=" is reported
                // with an empty value.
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

void CProfileLineParser::Finish() {
    // A last line "key=" without a line end still has a value, though an empty one; an unfinished
    // header or key is dropped.
    if (m_state == State::ValueLead || m_state == State::Value) EndValue();
    m_state = State::LineStart;
}

bool CProfileLineParser::EndSection() {
    const Next next = m_visitor.OnSection(m_field);
    // Skip also closes a section taken before, so that the keys of the new one are passed over.
    m_bInTaken = next == Next::Take;
    return next != Next::Stop;
}

bool CProfileLineParser::EndKey() {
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

bool CProfileLineParser::EndValue() {
    m_state = State::LineStart;
    return m_visitor.OnValue(m_field) != Next::Stop;
}
