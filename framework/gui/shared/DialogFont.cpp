// The face a language chose for the dialogs, kept for the dialogs made afterwards; the backend
// says which families are installed and builds the dialogs from the template this gives.
#include "afxwin.h"

namespace {
CString g_strFace;
int g_nPointSize = 0;
}  // namespace

BOOL AfxIsFontFamilyInstalled(LPCTSTR lpszFace) {
    return AfxFindFontFamily(lpszFace).IsEmpty() ? FALSE : TRUE;
}

CString AfxSetDialogFont(const std::vector<CString>& faces, int nPointSize) {
    g_strFace.Empty();
    g_nPointSize = nPointSize > 0 ? nPointSize : 0;
    for (const CString& face : faces) {
        g_strFace = AfxFindFontFamily(face);
        if (!g_strFace.IsEmpty()) break;
    }
    return g_strFace;
}

DlgTemplate AfxDialogTemplateFor(const CDialog& dlg, const DlgTemplate& tmpl) {
    DlgTemplate chosen = tmpl;
    if (dlg.m_bLanguageFont && !g_strFace.IsEmpty()) {
        chosen.pszFaceName = g_strFace.GetString();
        if (g_nPointSize > 0) chosen.nPointSize = static_cast<short>(g_nPointSize);
    }
    return chosen;
}
