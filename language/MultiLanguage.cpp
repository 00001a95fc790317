#include "MultiLanguage.h"

#include <cstring>

#include "ModulePath.h"
#include "ProfileString.h"

CString CMultiLanguage::s_strLanguageFile;

namespace {

// The byte length of the UTF-8 character that starts at p (end - p > 0), or 1 when the bytes
// there are not a whole, valid character: a broken sequence is stepped over byte by byte.
int CharLength(const unsigned char* p, const unsigned char* end) {
    int n = 1;
    if (*p >= 0xC2 && *p <= 0xDF) {
        n = 2;
    } else if (*p >= 0xE0 && *p <= 0xEF) {
        n = 3;
    } else if (*p >= 0xF0 && *p <= 0xF4) {
        n = 4;
    }
    if (end - p < n) return 1;
    for (int i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 1;
    }
    return n;
}

// The first "." of the text, found character by character so that no byte inside a multibyte
// character is taken for it; -1 when there is none.
int FindFirstDot(const CString& str) {
    const auto* const begin = reinterpret_cast<const unsigned char*>(str.str().data());
    const auto* const end = begin + str.GetLength();
    for (const unsigned char* p = begin; p < end; p += CharLength(p, end)) {
        if (*p == '.') return static_cast<int>(p - begin);
    }
    return -1;
}

}  // namespace

void CMultiLanguage::InitLanguage(LPCTSTR lpszDirectory) {
    const CString strDirectory(lpszDirectory);
    char szName[64];
    std::memset(szName, 0, sizeof szName);
    const CString strSettings = strDirectory + "Config.ini";
    AfxGetPrivateProfileString("themes", "Solution", "", szName, sizeof szName, strSettings);
    CString strName(szName);
    if (strName.IsEmpty()) strName = "English";
    // Config.ini written where file names ignore letter case may name English.lang "english";
    // the file's name is taken as the folder spells it. Config.ini's own name stays exact.
    s_strLanguageFile = FindFileIgnoringCase(strDirectory, strName + ".lang");
}

CString CMultiLanguage::Translate(CString strKey) {
    if (!s_strLanguageFile.IsEmpty()) {
        char szText[300];
        std::memset(szText, 0, sizeof szText);
        AfxGetPrivateProfileString("String", strKey, "", szText, sizeof szText, s_strLanguageFile);
        if (std::strlen(szText) > 0) return CString(szText);
    }
    const int nDot = FindFirstDot(strKey);
    return nDot < 0 ? strKey : strKey.Mid(nDot + 1);
}
