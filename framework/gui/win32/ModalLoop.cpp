// The modal loop of a dialog on Windows: the real dialog manager makes the dialog from our
// template and runs it, with its keyboard (Tab, Enter, Escape, mnemonics), its default button
// and its loop; the dialog procedure attaches the wrapper, after which our message maps get the
// messages, and places the dialog once it has initialised. Which template and owner is shared
// (shared/Dialog.cpp).
#include "DialogFromTemplate.h"
#include "WindowImpl.h"

namespace {
// Posted from WM_INITDIALOG: arrives once the modal loop runs and the dialog is shown.
constexpr UINT kMsgModalShown = WM_APP + 0x3F01;

// Moves a top-level dialog where the framework opens a dialog (AfxCentredDialogPosition): over
// its owner when that is shown and not minimised, else in the work area of the owner's monitor
// (for a minimised owner, the one it was on) or of the dialog's own. The dialog manager shows
// the dialog after WM_INITDIALOG, so it appears there at once.
void PlaceDialog(HWND hDlg) {
    if (::GetWindowLongPtrW(hDlg, GWL_STYLE) & WS_CHILD) return;
    HWND hOwner = ::GetWindow(hDlg, GW_OWNER);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!::GetMonitorInfoW(::MonitorFromWindow(hOwner ? hOwner : hDlg, MONITOR_DEFAULTTONEAREST),
                           &monitor))
        return;
    RECT frame{};
    ::GetWindowRect(hDlg, &frame);
    RECT owner{};
    const bool bOverOwner = hOwner != nullptr && ::IsWindowVisible(hOwner) && !::IsIconic(hOwner) &&
                            ::GetWindowRect(hOwner, &owner);
    const POINT at = AfxCentredDialogPosition(frame.right - frame.left, frame.bottom - frame.top,
                                              bOverOwner ? &owner : nullptr, monitor.rcWork);
    ::SetWindowPos(hDlg, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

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
    const INT_PTR focusFirst = AfxWindowAccess::Dispatch(pDlg, WM_INITDIALOG, wParam, lParam);
    PlaceDialog(hWnd);
    return focusFirst;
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
