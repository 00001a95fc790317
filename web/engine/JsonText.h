#pragma once

#include <cstdio>
#include <string>
#include <string_view>

/// A writer of compact JSON text into a string, for the engine's answers: strings, null and
/// booleans only, since every figure leaves as decimal text. Written by hand rather than through
/// a JSON library's value tree, which costs the WebAssembly module a good part of its size.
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

    const std::string& Text() const { return m_text; }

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
    // Quotes and escapes a text; bytes from 0x80 up pass as they are (the texts are UTF-8).
    void AppendString(std::string_view s) {
        m_text += '"';
        for (const char ch : s) {
            const auto u = static_cast<unsigned char>(ch);
            if (ch == '"' || ch == '\\') {
                m_text += '\\';
                m_text += ch;
            } else if (u < 0x20) {
                char szEscape[8];
                std::snprintf(szEscape, sizeof szEscape, "\\u%04x", u);
                m_text += szEscape;
            } else {
                m_text += ch;
            }
        }
        m_text += '"';
    }

    std::string m_text;
    bool m_bFirst = true;  // no comma before the next value
};
