#pragma once

#include <string>

#include "PlanDocument.h"

// How the writers hand their text to a PlanSink: they append to Text() and call Pass() after
// each group, so that no more than a piece (and one group) is held, however long the output.

class CPlanPieces {
public:
    explicit CPlanPieces(const PlanSink& sink) : m_sink(sink) { m_text.reserve(kPlanPieceBytes); }

    /// Where the writer appends.
    std::string& Text() { return m_text; }

    /// Hands the text over once a piece is full; false once the sink has refused a piece.
    bool Pass() { return m_text.size() < kPlanPieceBytes ? !m_bRefused : Hand(); }

    /// Hands over what is left; false when the sink refused it or an earlier piece.
    bool Finish() { return Hand(); }

private:
    bool Hand() {
        if (m_bRefused) return false;
        if (!m_text.empty()) m_bRefused = !m_sink(m_text);
        m_text.clear();
        return !m_bRefused;
    }

    const PlanSink& m_sink;
    std::string m_text;
    bool m_bRefused = false;
};

/// The whole text of a writer given its sink form, for the forms that return a string.
template <typename Write>
std::string JoinPlanPieces(Write write) {
    std::string text;
    write(PlanSink([&text](std::string_view piece) {
        text += piece;
        return true;
    }));
    return text;
}
