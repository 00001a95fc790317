// The window wrapper on Windows: texts, the window tree, messages, visibility, geometry, focus
// and the keyboard's modifiers, each the system's own call.
#include "WindowImpl.h"

CString AfxGetWindowText(HWND hWnd) {
    const int nLength = ::GetWindowTextLengthW(hWnd);
    if (nLength <= 0) return CString();
    std::wstring text(static_cast<std::size_t>(nLength) + 1, L'\0');
    const int n = ::GetWindowTextW(hWnd, text.data(), nLength + 1);
    text.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    return CString(WideToUtf8(text));
}

HWND AfxGetDlgItem(HWND hDlg, int nID) {
    return hDlg ? ::GetDlgItem(hDlg, nID) : nullptr;
}

void CWnd::SetWindowText(LPCTSTR lpszString) {
    if (m_hWnd == nullptr) return;
    if (::GetWindowLongPtrW(m_hWnd, GWL_STYLE) & WS_CHILD) {
        wchar_t szClass[16] = L"";
        ::GetClassNameW(m_hWnd, szClass, 16);
        // A pick-only list shows its selected entry; a text that names an entry selects it,
        // any other text changes nothing.
        if (::lstrcmpiW(szClass, L"ComboBox") == 0) {
            const std::wstring text = Utf8ToWide(lpszString ? lpszString : "");
            const LRESULT index =
                ::SendMessageW(m_hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(text.c_str()));
            if (index != CB_ERR) ::SendMessageW(m_hWnd, CB_SETCURSEL, index, 0);
            return;
        }
    }
    ::SetWindowTextW(m_hWnd, Utf8ToWide(lpszString ? lpszString : "").c_str());
}

bool AfxIsShiftCtrlOrAltDown() {
    // The keyboard's state as this thread's messages have brought it so far: that of the key in
    // hand.
    return ::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_CONTROL) < 0 ||
           ::GetKeyState(VK_MENU) < 0;
}

void CWnd::GetWindowText(CString& rString) const {
    rString = m_hWnd ? AfxGetWindowText(m_hWnd) : CString();
}

int CWnd::GetDlgCtrlID() const {
    return m_hWnd ? ::GetDlgCtrlID(m_hWnd) : 0;
}

CWnd* CWnd::GetWindow(UINT nCmd) const {
    return m_hWnd ? FromHandle(::GetWindow(m_hWnd, nCmd)) : nullptr;
}

CWnd* CWnd::GetParent() const {
    return m_hWnd ? FromHandle(::GetParent(m_hWnd)) : nullptr;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return m_hWnd ? ::SendMessageW(m_hWnd, message, wParam, lParam) : 0;
}

BOOL CWnd::IsIconic() const {
    return m_hWnd && ::IsIconic(m_hWnd);
}
BOOL CWnd::IsWindowVisible() const {
    return m_hWnd && ::IsWindowVisible(m_hWnd);
}
BOOL CWnd::IsWindowEnabled() const {
    return m_hWnd && ::IsWindowEnabled(m_hWnd);
}
BOOL CWnd::EnableWindow(BOOL bEnable) {
    return m_hWnd && ::EnableWindow(m_hWnd, bEnable);
}
BOOL CWnd::ShowWindow(int nCmdShow) {
    return m_hWnd && ::ShowWindow(m_hWnd, nCmdShow);
}
void CWnd::GetClientRect(LPRECT lpRect) const {
    if (m_hWnd) ::GetClientRect(m_hWnd, lpRect);
}
void CWnd::GetWindowRect(LPRECT lpRect) const {
    if (m_hWnd) ::GetWindowRect(m_hWnd, lpRect);
}
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    if (m_hWnd == nullptr) return;
    if (::GetWindowLongPtrW(m_hWnd, GWL_STYLE) & WS_CHILD) {
        ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
        return;
    }
    // A top-level window is given its client area's size, as on the other backend.
    RECT frame{0, 0, nWidth, nHeight};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)));
    ::MoveWindow(m_hWnd, x, y, frame.right - frame.left, frame.bottom - frame.top, bRepaint);
}
CWnd* CWnd::SetFocus() {
    return m_hWnd ? FromHandle(::SetFocus(m_hWnd)) : nullptr;
}
CWnd* CWnd::GetFocus() {
    return FromHandle(::GetFocus());
}
void CWnd::Invalidate(BOOL bErase) {
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, bErase);
}
void CWnd::SetRedraw(BOOL bRedraw) {
    if (m_hWnd) ::SendMessageW(m_hWnd, WM_SETREDRAW, bRedraw, 0);
}
BOOL CWnd::DestroyWindow() {
    return m_hWnd && ::DestroyWindow(m_hWnd);
}
