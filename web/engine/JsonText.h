#pragma once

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
        if (!m_bFirst) m_text += ',';
        m_bFirst = false;
    }
    void AppendString(std::string_view s) { AppendJsonString(m_text, s); }

    std::string m_text;
    bool m_bFirst = true;  // no comma before the next value
};
