#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/// Turns UTF-16 text, arriving in chunks of any size, into UTF-8; unpaired surrogates become
/// U+FFFD and an odd last byte is dropped, so broken files still give text.
class CUtf16Decoder {
public:
    explicit CUtf16Decoder(bool bBigEndian) : m_bBigEndian(bBigEndian) {}

    /// Appends the UTF-8 of the next n bytes to out; a unit split between calls is kept.
    void Decode(const unsigned char* p, std::size_t n, std::string& out);
    /// The end of the text: a high surrogate still waiting for its pair becomes U+FFFD.
    void Finish(std::string& out);

private:
    void Unit(std::uint32_t unit, std::string& out);

    bool m_bBigEndian;
    int m_nOdd = -1;            // the first byte of a unit, or -1
    std::uint32_t m_nHigh = 0;  // a high surrogate waiting for its low one, or 0
};
