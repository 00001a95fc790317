// Data exchange between a dialog's controls and its members. Which control an id names is the
// backend's business (CDataExchange::PrepareCtrl).
#include "afxwin.h"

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
