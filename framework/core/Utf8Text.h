#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The UTF-8 helpers every part shares: decoding and encoding one character, cutting a text
// without splitting a character, and showing the characters that would steer a terminal instead
// of letting them act.

/// A character decoded from the start of a UTF-8 text; nLength is 0 when it is not one.
struct Utf8Char {
    char32_t ch;
    std::size_t nLength;
};

/// The character at the start of text and its length in bytes; length 0 when the text is empty
/// or does not start with valid UTF-8 (a stray continuation byte, a cut sequence, an overlong
/// form, a surrogate or a value beyond U+10FFFF).
Utf8Char DecodeUtf8(std::string_view text);

/// The length of the longest start of a well-formed UTF-8 sequence at the start of text, at least
/// one byte (0 for an empty text): for text that DecodeUtf8 refuses, the bytes that a decoder
/// replaces with one U+FFFD, as the WHATWG decoder of browsers does ("\xE2\x82A" gives 2).
std::size_t Utf8BrokenLength(std::string_view text);

/// Appends the UTF-8 form of a code point up to U+10FFFF.
void AppendUtf8(std::string& out, char32_t ch);

/// The characters of a valid UTF-8 text: the bytes that start one.
std::size_t Utf8CharacterCount(std::string_view text);

/// Where to cut a text that is longer than n bytes so that no UTF-8 character is split: n, or
/// less when a character starts before byte n and ends after it. Only the first n bytes at p are
/// read; bytes that are not valid UTF-8 count one by one.
std::size_t Utf8SafeCut(const char* p, std::size_t n);

/// True for a character that a terminal takes as a command or that reorders what follows it:
/// the C0 controls and DEL, the C1 controls U+0080 to U+009F, and Unicode's bidirectional
/// controls (its Bidi_Control set): U+061C, U+200E, U+200F, U+202A to U+202E and U+2066 to
/// U+2069.
bool IsTerminalControl(char32_t ch);

/// The text with each terminal control written as "<U+XXXX>" (four hex digits or more) and
/// each byte that is not part of valid UTF-8 as U+FFFD, so that what reaches a terminal is
/// valid UTF-8 that only prints: "a\x1b]0;x\x07" gives "a<U+001B>]0;x<U+0007>".
std::string ShowTerminalControls(std::string_view text);

/// ShowTerminalControls of as many whole characters of the text as fit in nMaxColumns terminal
/// columns once shown (a control shown as "<U+XXXX>" takes 8); *pbCut (when given) tells
/// whether characters were left out. A combining mark stays with the character before it.
std::string ShowTerminalControls(std::string_view text, std::size_t nMaxColumns, bool* pbCut);

/// Columns a terminal gives a character, from the Unicode data: none for a combining or
/// enclosing mark or a format character, two for an East Asian wide or full-width one, else
/// one. Terminal controls are not asked for: they are shown by ShowTerminalControls first.
std::size_t TerminalColumns(char32_t ch);

/// Columns of a text shown by ShowTerminalControls, for lining up columns of a table; a byte
/// that is not UTF-8 takes one, as the U+FFFD shown for it.
std::size_t TerminalColumns(std::string_view text);
