#pragma once

#include <cstddef>

#include "CString.h"

class CWnd;

/// The buffers of the language lookups, in bytes with the terminating NUL: Config.ini's language
/// name is read into kLanguageNameBufferSize (a longer name is cut to 63 bytes), each text into
/// kLanguageTextBufferSize (a longer text is cut to 299). Every reader that must see what the
/// window sees (the language check, the web page) reads with the same sizes.
inline constexpr std::size_t kLanguageNameBufferSize = 64;
inline constexpr std::size_t kLanguageTextBufferSize = 300;

/// The language support: the language file that Config.ini chooses, and the text to show for a
/// language key, read afresh from that file at each lookup (only its path is kept).
class CMultiLanguage {
public:
    CMultiLanguage() = default;
    virtual ~CMultiLanguage() = default;

    /// Chooses the language file from Config.ini in lpszDirectory, which ends in a separator.
    static void InitLanguage(LPCTSTR lpszDirectory);
    /// The text to show for a language key: the language file's, or the fallback.
    static CString Translate(CString strKey);
    /// Replaces the language keys in a window's caption and its direct children's texts.
    static void TranslateWindow(CWnd* pWnd);

    /// Full path of the active language file; empty until InitLanguage has run.
    static CString s_strLanguageFile;
};
