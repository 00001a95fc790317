// Data exchange on Qt: finding the control that a dialog item id names.
#include "WindowImpl.h"

HWND CDataExchange::PrepareCtrl(int nIDC) {
    if (m_pDlgWnd == nullptr || !AfxIsLiveWindow(m_pDlgWnd->m_hWnd)) return nullptr;
    for (HWND child : m_pDlgWnd->m_hWnd->children)
        if (child->nID == nIDC) return child;
    return nullptr;
}
