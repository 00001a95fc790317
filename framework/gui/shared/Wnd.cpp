// The window wrapper's shared part: how a window's messages reach its handlers (WindowProc, the
// message map, commands, the default processing of the message in hand), and the services that
// are messages or lookups on every backend (icons, dialog items). The backend supplies
// DefWindowProc and the calls on the window itself (Wnd.cpp there).
#include <vector>

#include "Backend.h"

namespace {
struct CurrentMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// The messages being handled, innermost last, so that Default() knows what to pass on.
std::vector<CurrentMessage>& MessageStack() {
    static std::vector<CurrentMessage> stack;
    return stack;
}
}  // namespace

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CIPAddressCtrl, CWnd)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    MessageStack().push_back({message, wParam, lParam});
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    MessageStack().pop_back();
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND) {
        *pResult = 0;
        return OnCommand(wParam, lParam);
    }
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message, 0, 0);
    if (e == nullptr && message == WM_HELP) {
        *pResult = OnHelpInfo();
        return TRUE;
    }
    if (e == nullptr) return FALSE;
    switch (e->nSig) {
        case AfxSig_vv:
            (this->*e->pfn.pfnw_vv)();
            *pResult = 0;
            return TRUE;
        case AfxSig_vwl:
            (this->*e->pfn.pfnw_vwl)(static_cast<UINT>(wParam), lParam);
            *pResult = 0;
            return TRUE;
        case AfxSig_hv:
            *pResult = reinterpret_cast<LRESULT>((this->*e->pfn.pfnw_hv)());
            return TRUE;
        case AfxSig_end:
            break;
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM /*lParam*/) {
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
}

LRESULT CWnd::Default() {
    if (MessageStack().empty()) return 0;
    const CurrentMessage m = MessageStack().back();
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

void CWnd::OnPaint() {
    Default();
}
void CWnd::OnSysCommand(UINT, LPARAM) {
    Default();
}
HCURSOR CWnd::OnQueryDragIcon() {
    return reinterpret_cast<HCURSOR>(Default());
}
BOOL CWnd::OnHelpInfo() {
    // The system sends the help message for F1 whatever else is held; F1 alone asks for help.
    if (AfxIsShiftCtrlOrAltDown()) return static_cast<BOOL>(Default());
    CWnd* pMain = AfxGetMainWnd();
    CWnd* pTarget = pMain != nullptr && AfxIsWindow(pMain->m_hWnd) ? pMain : this;
    pTarget->SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
    return TRUE;
}

int CWnd::GetWindowTextLength() const {
    CString s;
    GetWindowText(s);
    return s.GetLength();
}

CWnd* CWnd::GetDlgItem(int nID) const {
    return FromHandle(AfxGetDlgItem(m_hWnd, nID));
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    if (pParent == nullptr) return FALSE;
    HWND hCtrl = AfxGetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return hCtrl != nullptr && Attach(hCtrl);
}

// The icons are the window's own, set and read through its messages, so that the default
// processing (the system's on Windows) keeps them and a window's map may answer for them.
HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}
HICON CWnd::GetIcon(BOOL bBigIcon) const {
    // Asking does not change the window: SendMessage is not const only because handlers may.
    return reinterpret_cast<HICON>(
        const_cast<CWnd*>(this)->SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
}
