#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>
#include <vector>

// JSON text handed to the JSON library's parser one character at a time, each token's length
// checked on the way. The library holds a whole string or number in a buffer that grows by
// doubling, and everything read since the last one (blanks, brackets, literals) in another, so
// a token of tens of megabytes costs several times its size, and the time to copy it, before the
// reader sees it. This input ends the text as soon as a token is longer than any value the
// reader takes, and tells which and where; the library then meets the end of its input. A run of
// blanks reaches the library as its first blank: JSON gives blanks no other meaning than to
// part tokens. Nothing is copied: the text stays where it is.
//
//     CBoundedJsonInput input(text, bounds);
//     nlohmann::json::sax_parse(input.begin(), input.end(), &sax);
//     if (input.Cut() != CBoundedJsonInput::CutToken::None) ... input.CutStart() ...

/// The longest of each kind of token, in bytes as written.
struct JsonTokenBounds {
    std::size_t nKeyBytes;     // an object's key, between its quotes
    std::size_t nTextBytes;    // a string that is not a key, between its quotes
    std::size_t nNumberBytes;  // a number
    /// Brackets, braces, commas, colons and the letters of literals in a row, blanks not
    /// counted, without a string or a number among them.
    std::size_t nBareBytes;
};

class CBoundedJsonInput {
public:
    enum class CutToken { None, Key, Text, Number, Bare };

    /// What the library's parser reads through: all iterators share the one position of their
    /// input, and an iterator equals end() once the text has ended or been cut.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = char;
        using difference_type = std::ptrdiff_t;
        using pointer = const char*;
        using reference = char;

        Iterator() = default;
        explicit Iterator(CBoundedJsonInput* pInput) : m_pInput(pInput) {}
        char operator*() const { return m_pInput->m_text[m_pInput->m_nAt]; }
        Iterator& operator++() {
            m_pInput->Advance();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return AtEnd() == other.AtEnd(); }

    private:
        bool AtEnd() const { return m_pInput == nullptr || m_pInput->AtEnd(); }
        CBoundedJsonInput* m_pInput = nullptr;
    };

    CBoundedJsonInput(std::string_view text, const JsonTokenBounds& bounds);

    Iterator begin() { return Iterator(this); }
    Iterator end() { return Iterator(); }

    /// The kind of token that was longer than its bound, or None.
    CutToken Cut() const { return m_cut; }
    /// Where the token that was cut starts in the text: its opening quote, its first character.
    std::size_t CutStart() const { return m_nTokenStart; }
    /// Where the last number that was read starts in the text.
    std::size_t LastNumberStart() const { return m_nNumberStart; }
    /// The offset in the text of the nRead-th character the parser read (counted from 1, as
    /// the parser gives the place of a fault): one of the last two it read, or the place after
    /// the last when nRead counts the end of the input.
    std::size_t OffsetOfRead(std::size_t nRead) const;

private:
    enum class State { Between, Number, String, Escape };

    bool AtEnd() const { return m_cut != CutToken::None || m_nAt >= m_text.size(); }
    void Advance();
    void Between(char c);
    void Refuse(CutToken token) { m_cut = token; }

    std::string_view m_text;
    JsonTokenBounds m_bounds;
    std::size_t m_nAt = 0;  // the next character the parser reads
    State m_state = State::Between;
    CutToken m_cut = CutToken::None;
    bool m_bKey = false;               // the string being read is an object's key
    bool m_bKeyNext = false;           // a string now would be a key
    std::vector<bool> m_inObject;      // per open bracket: true for an object, false for a list
    std::size_t m_nTokenStart = 0;     // where the string or number being read starts
    std::size_t m_nTokenBytes = 0;     // its bytes so far
    std::size_t m_nBareStart = 0;      // where the run of brackets and literals being read starts
    std::size_t m_nBareBytes = 0;      // its bytes so far
    std::size_t m_nNumberStart = 0;    // where the last number starts
    std::size_t m_nRead = 0;           // characters handed to the parser
    std::size_t m_recent[2] = {0, 0};  // the offsets of the last two, by m_nRead's parity
};
