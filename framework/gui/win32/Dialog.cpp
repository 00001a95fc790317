// Modal dialogs made by the real dialog manager from our templates: its keyboard (Tab, Enter,
// Escape, mnemonics), its default button and its modal loop; our message maps get the messages.
#include "DialogTemplateEx.h"
#include "Win32Internal.h"

namespace {
// Posted from WM_INITDIALOG: arrives once the modal loop runs and the dialog is shown.
constexpr UINT kMsgModalShown = WM_APP + 0x3F01;

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kMsgModalShown) {
        // Reached through the default processing of our window procedure.
        if (auto* pDlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd)))
            AfxCallModalShownHook(pDlg);
        return TRUE;
    }
    if (message != WM_INITDIALOG) return FALSE;
    // The dialog manager's own procedure stays underneath ours: it does the default processing
    // of every message, and asks this function, which leaves everything else to it.
    const CMessageDepth depth;
    auto* pDlg = reinterpret_cast<CDialog*>(lParam);
    pDlg->Attach(hWnd);
    AfxSubclassWindow(hWnd);
    ::PostMessageW(hWnd, kMsgModalShown, 0, 0);
    return AfxWindowAccess::Dispatch(pDlg, WM_INITDIALOG, wParam, lParam);
}
}  // namespace

HWND CDataExchange::PrepareCtrl(int nIDC) {
    if (m_pDlgWnd == nullptr || m_pDlgWnd->m_hWnd == nullptr) return nullptr;
    return ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
}

CDialog::CDialog() = default;
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}
CDialog::~CDialog() {
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) DestroyWindow();
}

INT_PTR CDialog::DoModal() {
    const DlgTemplate* pTemplate = AfxFindDialogTemplate(m_nIDTemplate);
    if (pTemplate == nullptr) return -1;
    const std::vector<DWORD> bytes =
        AfxBuildDialogTemplateEx(AfxDialogTemplateFor(*this, *pTemplate));

    // Without a parent, the application's main window owns the dialog (and is disabled while
    // it runs) unless this dialog is the main window.
    CWnd* pOwner = m_pParentWnd;
    if (pOwner == nullptr && AfxGetMainWnd() != this) pOwner = AfxGetMainWnd();
    HWND hOwner = pOwner ? pOwner->m_hWnd : nullptr;

    return ::DialogBoxIndirectParamW(static_cast<HINSTANCE>(AfxGetResourceHandle()),
                                     reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), hOwner,
                                     &AfxDlgProc, reinterpret_cast<LPARAM>(this));
}

void CDialog::EndDialog(int nResult) {
    if (m_hWnd != nullptr) ::EndDialog(m_hWnd, nResult);
}

void CDialog::MapDialogRect(LPRECT lpRect) const {
    if (m_hWnd != nullptr && lpRect != nullptr) ::MapDialogRect(m_hWnd, lpRect);
}
