#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "TextHelpers.h"

/// A writer of compact JSON text into a string, for the engine's answers: strings, null and
/// booleans only, since every figure leaves as decimal text. Written by hand rather than through
/// a JSON library's value tree, which costs the WebAssembly module a good part of its size; the
/// strings are the shared AppendJsonString's.
class CJsonText {
public:
    /// A writer that keeps no text, only its length: writing an answer to it first lets the
    /// answer's own writer take its exact size at once, rather than doubling its buffer as it
    /// grows (and holding the old and the new one meanwhile).
    static CJsonText Counter() {
        CJsonText out;
        out.m_bCounting = true;
        return out;
    }
    /// The length of the text written so far.
    std::size_t Size() const { return m_nCounted + m_text.size(); }
    void Reserve(std::size_t nSize) { m_text.reserve(nSize); }

    CJsonText& BeginObject() { return Open('{'); }
    CJsonText& EndObject() { return Close('}'); }
    CJsonText& BeginArray() { return Open('['); }
    CJsonText& EndArray() { return Close(']'); }

    /// The next member's name; its value follows.
    CJsonText& Key(std::string_view key) {
        Separate();
        AppendString(key);
        m_text += ':';
        m_bFirst = true;  // the value needs no comma
        return *this;
    }
    CJsonText& String(std::string_view value) {
        Separate();
        AppendString(value);
        return *this;
    }
    CJsonText& Null() { return Raw("null"); }
    CJsonText& Bool(bool b) { return Raw(b ? "true" : "false"); }
    /// A member with a text value, the most common case.
    CJsonText& Member(std::string_view key, std::string_view value) {
        return Key(key).String(value);
    }

    /// The text, taken out of the writer without a copy.
    std::string Take() && { return std::move(m_text); }

private:
    CJsonText& Open(char ch) {
        Separate();
        m_text += ch;
        m_bFirst = true;
        return *this;
    }
    CJsonText& Close(char ch) {
        m_text += ch;
        m_bFirst = false;
        return *this;
    }
    CJsonText& Raw(std::string_view text) {
        Separate();
        m_text += text;
        return *this;
    }
    void Separate() {
        Spill();
        if (!m_bFirst) m_text += ',';
        m_bFirst = false;
    }
    void Spill() {
        if (m_bCounting && m_text.size() >= kSlice) {
            m_nCounted += m_text.size();
            m_text.clear();
        }
    }
    // A long text, such as a large plan's canonical form of forty megabytes, goes a slice at a
    // time: the shared helper holds two copies of what it escapes. Each slice ends before the
    // first byte of a character, so the slices come out as the whole text would.
    void AppendString(std::string_view s) {
        if (s.size() <= kSlice) {
            AppendJsonString(m_text, s);
            return;
        }
        m_text += '"';
        while (!s.empty()) {
            std::size_t n = std::min(kSlice, s.size());
            while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
            const std::size_t nAt = m_text.size();
            AppendJsonString(m_text, s.substr(0, n));
            m_text.pop_back();     // the slice's closing quote
            m_text.erase(nAt, 1);  // and its opening one
            s.remove_prefix(n);
            Spill();
        }
        m_text += '"';
    }

    static constexpr std::size_t kSlice = 1 << 16;

    std::string m_text;
    bool m_bFirst = true;        // no comma before the next value
    bool m_bCounting = false;    // the text is only counted, its written part dropped as it grows
    std::size_t m_nCounted = 0;  // the length of the text dropped
};
