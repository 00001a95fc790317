#pragma once
// The INI dialect's grammar, for ReadProfile: lines, section headers and entries, reported to a
// CProfileVisitor. Internal to framework/core.

#include <cstddef>

#include "ProfileReader.h"

/// Space and tab: the blanks the profile service drops around names and values.
inline bool IsProfileBlank(unsigned char c) {
    return c == ' ' || c == '\t';
}

// Splits UTF-8 text into lines and lines into sections and entries, byte by byte as the chunks
// arrive, so that neither a chunk border nor a line of any length needs more memory.
class CProfileLineParser {
public:
    explicit CProfileLineParser(CProfileVisitor& visitor) : m_visitor(visitor) {}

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
