// What every dialog does whatever draws it: its construction, the template and owner it is made
// with, where it opens, WM_INITDIALOG, OK and Cancel, data exchange, and commands passed on to the
// application object. The backend makes the window and runs the modal loop (ModalLoop.cpp there).
#include <algorithm>

#include "Backend.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

CDialog::CDialog() = default;
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}
CDialog::~CDialog() {
    if (AfxIsWindow(m_hWnd)) DestroyWindow();
}

namespace {
// Without a parent the application's main window owns the dialog, unless the dialog is that
// window; a wrapper whose window is gone owns nothing.
HWND DialogOwner(const CDialog* pDlg, CWnd* pParentWnd) {
    CWnd* pOwner = pParentWnd ? pParentWnd : AfxGetMainWnd();
    if (pOwner == pDlg || pOwner == nullptr || !AfxIsWindow(pOwner->m_hWnd)) return nullptr;
    return pOwner->m_hWnd;
}
}  // namespace

INT_PTR CDialog::DoModal() {
    // A dialog that is running already is not made a second time.
    if (AfxIsWindow(m_hWnd)) return -1;
    const DlgTemplate* pTemplate = AfxFindDialogTemplate(m_nIDTemplate);
    if (pTemplate == nullptr) return -1;
    return AfxRunModalDialog(this, AfxDialogTemplateFor(*this, *pTemplate),
                             DialogOwner(this, m_pParentWnd));
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_INITDIALOG) {
        *pResult = OnInitDialog();
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode) {
    if (CWnd::OnCmdMsg(nID, nCode)) return TRUE;
    // Commands nobody in the dialog handles go on to the application object; notifications and
    // system commands do not.
    if (nCode != 0 || nID >= 0xF000) return FALSE;
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->OnCmdMsg(nID, nCode) : FALSE;
}

POINT AfxCentredDialogPosition(int cx, int cy, const RECT* pOwnerFrame, const RECT& work) {
    const RECT& over = pOwnerFrame != nullptr ? *pOwnerFrame : work;
    // Past the right or bottom edge first, so that a dialog larger than the work area keeps its
    // caption and its left edge on the screen.
    const int x = std::max(work.left, std::min((over.left + over.right - cx) / 2, work.right - cx));
    const int y = std::max(work.top, std::min((over.top + over.bottom - cy) / 2, work.bottom - cy));
    return POINT{x, y};
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}
