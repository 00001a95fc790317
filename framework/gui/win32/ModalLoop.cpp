// The modal loop of a dialog on Windows: the real dialog manager makes the dialog from our
// template and runs it, with its keyboard (Tab, Enter, Escape, mnemonics), its default button
// and its loop; the dialog procedure attaches the wrapper, after which our message maps get the
// messages. Which template and owner is shared (shared/Dialog.cpp).
#include "DialogFromTemplate.h"
#include "WindowImpl.h"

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

INT_PTR AfxRunModalDialog(CDialog* pDlg, const DlgTemplate& tmpl, HWND hOwner) {
    const std::vector<DWORD> bytes = AfxBuildDialogTemplateEx(tmpl);
    // The dialog manager disables the owner while the dialog runs and enables it again before
    // the dialog's window goes.
    return ::DialogBoxIndirectParamW(static_cast<HINSTANCE>(AfxGetResourceHandle()),
                                     reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), hOwner,
                                     &AfxDlgProc, reinterpret_cast<LPARAM>(pDlg));
}

void CDialog::EndDialog(int nResult) {
    if (m_hWnd != nullptr) ::EndDialog(m_hWnd, nResult);
}
