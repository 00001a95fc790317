// The walk over a window's caption and its direct children's texts.
#include <cstring>

#include "MultiLanguage.h"
#include "ProfileReadingScope.h"
#include "afxwin.h"

void CMultiLanguage::TranslateWindow(CWnd* pWnd) {
    // All of a window's texts come from one reading of the language file.
    const CProfileReadingScope reading(s_strLanguageFile);
    CString strCaption;
    pWnd->GetWindowText(strCaption);
    if (strCaption.GetLength() > 0) pWnd->SetWindowText(Translate(strCaption));

    // GetWindow gives the wrapper of the window's handle through CWnd::FromHandle: the permanent
    // one where data exchange attached it, otherwise a temporary plain CWnd.
    for (CWnd* pChild = pWnd->GetWindow(GW_CHILD); pChild != nullptr;
         pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        // Whether a child keeps its text depends on the wrapper bound to it, not on the kind of
        // control: a bound edit-field or IP-address wrapper keeps it, anything else is walked.
        const char* pszClass = pChild->GetRuntimeClass()->m_lpszClassName;
        if (std::strcmp(pszClass, "CEdit") != 0 && std::strcmp(pszClass, "CIPAddressCtrl") != 0) {
            CString strText;
            pChild->GetWindowText(strText);
            pChild->SetWindowText(Translate(strText));
        }
    }
}
