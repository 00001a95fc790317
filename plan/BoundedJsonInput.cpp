#include "BoundedJsonInput.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A character of a number as JSON writes one: the library ends the number at the first other.
bool IsNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

}  // namespace

CBoundedJsonInput::CBoundedJsonInput(std::string_view text, const JsonTokenBounds& bounds)
    : m_text(text), m_bounds(bounds) {}

std::size_t CBoundedJsonInput::OffsetOfRead(std::size_t nRead) const {
    if (nRead == 0) return 0;
    const std::size_t nIndex = nRead - 1;
    if (nIndex >= m_nRead) return m_nAt;  // the end of the input, real or cut
    if (nIndex + 2 >= m_nRead) return m_recent[nIndex % 2];
    return m_recent[(m_nRead - 1) % 2];  // not asked for by the parser: the last one read
}

// Called once the parser has read the character at m_nAt.
void CBoundedJsonInput::Advance() {
    const char c = m_text[m_nAt];
    m_recent[m_nRead % 2] = m_nAt;
    ++m_nRead;
    ++m_nAt;
    switch (m_state) {
        case State::Between:
            Between(c);
            return;
        case State::Number:
            if (!IsNumberCharacter(c)) {
                m_state = State::Between;
                Between(c);
            } else if (++m_nTokenBytes > m_bounds.nNumberBytes) {
                Refuse(CutToken::Number);
            }
            return;
        case State::String:
            if (c == '"') {
                m_state = State::Between;
                return;
            }
            if (c == '\\') m_state = State::Escape;
            break;
        case State::Escape:  // whatever follows a backslash, a quote too, is within the string
            m_state = State::String;
            break;
    }
    if (++m_nTokenBytes > (m_bKey ? m_bounds.nKeyBytes : m_bounds.nTextBytes))
        Refuse(m_bKey ? CutToken::Key : CutToken::Text);
}

void CBoundedJsonInput::Between(char c) {
    switch (c) {
        case ' ':
        case '\t':
        case '\n':
        case '\r':
            while (m_nAt < m_text.size() && IsBlank(m_text[m_nAt])) ++m_nAt;
            return;
        case '"':
            m_state = State::String;
            m_bKey = m_bKeyNext;
            m_nTokenStart = m_nAt - 1;
            m_nTokenBytes = 0;
            m_nBareBytes = 0;
            return;
        case '{':
            m_inObject.push_back(true);
            m_bKeyNext = true;
            break;
        case '[':
            m_inObject.push_back(false);
            m_bKeyNext = false;
            break;
        case '}':
        case ']':
            if (!m_inObject.empty()) m_inObject.pop_back();
            m_bKeyNext = false;
            break;
        case ',':
            m_bKeyNext = !m_inObject.empty() && m_inObject.back();
            break;
        case ':':
            m_bKeyNext = false;
            break;
        default:
            if (c == '-' || (c >= '0' && c <= '9')) {
                m_state = State::Number;
                m_nTokenStart = m_nNumberStart = m_nAt - 1;
                m_nTokenBytes = 1;
                m_nBareBytes = 0;
                return;
            }
            break;  // a literal's letter, or a character the parser refuses
    }
    // The run is placed at its first bracket or literal, not at the colon or comma before it.
    const bool bSeparatorFirst =
        m_nBareBytes == 1 && (m_text[m_nBareStart] == ':' || m_text[m_nBareStart] == ',');
    if (m_nBareBytes++ == 0 || bSeparatorFirst) m_nBareStart = m_nAt - 1;
    if (m_nBareBytes > m_bounds.nBareBytes) {
        m_nTokenStart = m_nBareStart;
        Refuse(CutToken::Bare);
    }
}
