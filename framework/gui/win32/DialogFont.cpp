// The dialog font on Windows: the installed font family of a name (the system's list of families,
// asked for that one name), and dialog units turned into pixels by the dialog manager. The face
// a language chose is kept in shared/DialogFont.cpp.
#include "WindowImpl.h"

namespace {
struct FamilySearch {
    std::wstring face;
    std::wstring found;
};

int CALLBACK OnFamily(const LOGFONTW* pFont, const TEXTMETRICW*, DWORD, LPARAM lParam) {
    auto* pSearch = reinterpret_cast<FamilySearch*>(lParam);
    // The list answers with the family's own name, in its own letter case; a face that the
    // system would map to another (a font substitute) is not that family.
    if (::lstrcmpiW(pFont->lfFaceName, pSearch->face.c_str()) == 0) {
        pSearch->found = pFont->lfFaceName;
        return 0;
    }
    return 1;
}
}  // namespace

CString AfxFindFontFamily(LPCTSTR lpszFace) {
    if (lpszFace == nullptr || *lpszFace == '\0') return CString();
    FamilySearch search{Utf8ToWide(lpszFace), {}};
    if (search.face.size() >= LF_FACESIZE) return CString();
    LOGFONTW font{};
    font.lfCharSet = DEFAULT_CHARSET;
    search.face.copy(font.lfFaceName, search.face.size());
    HDC hdc = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(hdc, &font, &OnFamily, reinterpret_cast<LPARAM>(&search), 0);
    ::ReleaseDC(nullptr, hdc);
    return search.found.empty() ? CString() : CString(WideToUtf8(search.found).c_str());
}

void CDialog::MapDialogRect(LPRECT lpRect) const {
    if (m_hWnd != nullptr && lpRect != nullptr) ::MapDialogRect(m_hWnd, lpRect);
}
