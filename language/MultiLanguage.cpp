#include "MultiLanguage.h"

#include <cstring>

#include "ModulePath.h"
#include "ProfileString.h"

CString CMultiLanguage::s_strLanguageFile;

void CMultiLanguage::InitLanguage(LPCTSTR lpszDirectory) {
    const CString strDirectory(lpszDirectory);
    char szName[kLanguageNameBufferSize];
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
        char szText[kLanguageTextBufferSize];
        std::memset(szText, 0, sizeof szText);
        AfxGetPrivateProfileString("String", strKey, "", szText, sizeof szText, s_strLanguageFile);
        if (std::strlen(szText) > 0) return CString(szText);
    }
    // No byte of a UTF-8 multibyte character is a ".", so a byte search finds the first dot
    // character, whatever the bytes around it.
    const int nDot = strKey.Find('.');
    return nDot < 0 ? strKey : strKey.Mid(nDot + 1);
}
