// Data exchange between a dialog's controls and its members: the same on every backend, which
// only says which control an id names (AfxGetDlgItem).
#include "Backend.h"

HWND CDataExchange::PrepareCtrl(int nIDC) {
    return m_pDlgWnd ? AfxGetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.m_hWnd != nullptr) return;
    if (HWND hCtrl = pDX->PrepareCtrl(nIDC)) rControl.Attach(hCtrl);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND hCtrl = pDX->PrepareCtrl(nIDC);
    CWnd* pCtrl = CWnd::FromHandle(hCtrl);
    if (pCtrl == nullptr) return;
    if (pDX->m_bSaveAndValidate)
        pCtrl->GetWindowText(value);
    else
        pCtrl->SetWindowText(value);
}
