// The dialog font on Windows: whether a font family is installed (the system's list of families,
// asked for that one name), and dialog units turned into pixels by the dialog manager. The face
// a language chose is kept in shared/DialogFont.cpp.
#include "WindowImpl.h"

namespace {
struct FamilySearch {
    std::wstring face;
    bool bFound = false;
};

int CALLBACK OnFamily(const LOGFONTW* pFont, const TEXTMETRICW*, DWORD, LPARAM lParam) {
    auto* pSearch = reinterpret_cast<FamilySearch*>(lParam);
    // The list answers with the family's own name; a face that the system would map to another
    // (a font substitute) is not that family.
    if (::lstrcmpiW(pFont->lfFaceName, pSearch->face.c_str()) == 0) {
        pSearch->bFound = true;
        return 0;
    }
    return 1;
}
}  // namespace

BOOL AfxIsFontFamilyInstalled(LPCTSTR lpszFace) {
    if (lpszFace == nullptr || *lpszFace == '\0') return FALSE;
    FamilySearch search{Utf8ToWide(lpszFace)};
    if (search.face.size() >= LF_FACESIZE) return FALSE;
    LOGFONTW font{};
    font.lfCharSet = DEFAULT_CHARSET;
    search.face.copy(font.lfFaceName, search.face.size());
    HDC hdc = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(hdc, &font, &OnFamily, reinterpret_cast<LPARAM>(&search), 0);
    ::ReleaseDC(nullptr, hdc);
    return search.bFound;
}

void CDialog::MapDialogRect(LPRECT lpRect) const {
    if (m_hWnd != nullptr && lpRect != nullptr) ::MapDialogRect(m_hWnd, lpRect);
}
