#pragma once

#include "CString.h"

class CWnd;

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
