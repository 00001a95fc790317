// CWnd over real windows: the permanent and temporary wrapper maps, the window procedure that
// routes into the message maps, and the wrappers of the window services.
#include <memory>
#include <unordered_map>

#include "Win32Internal.h"
#include "shared/WinAppInternal.h"

namespace {
std::unordered_map<HWND, CWnd*>& PermanentMap() {
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}
// Temporary wrappers for windows that have no permanent one; they last until the outermost
// message being handled is done, as the callers of FromHandle expect.
std::unordered_map<HWND, std::unique_ptr<CWnd>>& TemporaryMap() {
    static std::unordered_map<HWND, std::unique_ptr<CWnd>> map;
    return map;
}
std::unordered_map<HWND, WNDPROC>& SuperProcs() {
    static std::unordered_map<HWND, WNDPROC> map;
    return map;
}
int g_nDepth = 0;

void DropTemporaryWrappers() {
    for (auto& [hWnd, pWnd] : TemporaryMap()) pWnd->m_hWnd = nullptr;
    TemporaryMap().clear();
}
}  // namespace

CMessageDepth::CMessageDepth() {
    ++g_nDepth;
}
CMessageDepth::~CMessageDepth() {
    if (--g_nDepth == 0) DropTemporaryWrappers();
}

void AfxSubclassWindow(HWND hWnd) {
    const auto previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    SuperProcs()[hWnd] = previous;
}

WNDPROC AfxSuperWndProc(HWND hWnd) {
    const auto it = SuperProcs().find(hWnd);
    return it == SuperProcs().end() ? nullptr : it->second;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const CMessageDepth depth;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (message == WM_PAINT && pWnd != nullptr) AfxCallPaintHook(pWnd);
    LRESULT result = 0;
    if (pWnd != nullptr) {
        result = AfxWindowAccess::Dispatch(pWnd, message, wParam, lParam);
    } else if (WNDPROC super = AfxSuperWndProc(hWnd)) {
        result = ::CallWindowProcW(super, hWnd, message, wParam, lParam);
    } else {
        result = ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
    if (message == WM_DESTROY) {
        // The controls go with their window: a wrapper attached to one without taking over its
        // procedure (DDX_Control) lets go of it now, as its window hears nothing from it.
        ::EnumChildWindows(
            hWnd,
            [](HWND hChild, LPARAM) -> BOOL {
                CWnd* pChild = CWnd::FromHandlePermanent(hChild);
                if (pChild != nullptr && AfxSuperWndProc(hChild) == nullptr) pChild->Detach();
                return TRUE;
            },
            0);
    }
    if (message == WM_NCDESTROY) {
        // The window is gone: its wrapper lets go of the handle, and the handle of its procedure.
        if (WNDPROC super = AfxSuperWndProc(hWnd)) {
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(super));
        }
        SuperProcs().erase(hWnd);
        if (pWnd != nullptr) {
            AfxNoteWindowDestroyed(pWnd);
            pWnd->Detach();
        }
    }
    return result;
}

CString AfxGetWindowText(HWND hWnd) {
    const int nLength = ::GetWindowTextLengthW(hWnd);
    if (nLength <= 0) return CString();
    std::wstring text(static_cast<std::size_t>(nLength) + 1, L'\0');
    const int n = ::GetWindowTextW(hWnd, text.data(), nLength + 1);
    text.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    return CString(WideToUtf8(text));
}

CWnd::CWnd() = default;

CWnd::~CWnd() {
    if (m_hWnd != nullptr) Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    const auto it = PermanentMap().find(hWnd);
    return it == PermanentMap().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    if (hWnd == nullptr || !::IsWindow(hWnd)) return nullptr;
    if (CWnd* pWnd = FromHandlePermanent(hWnd)) return pWnd;
    auto& temps = TemporaryMap();
    if (const auto it = temps.find(hWnd); it != temps.end()) return it->second.get();
    auto pWnd = std::make_unique<CWnd>();
    pWnd->m_hWnd = hWnd;
    CWnd* result = pWnd.get();
    temps.emplace(hWnd, std::move(pWnd));
    // Outside any message (a test, or start-up code) nothing frees it: a message soon will.
    return result;
}

BOOL CWnd::Attach(HWND hWnd) {
    if (hWnd == nullptr || m_hWnd != nullptr || FromHandlePermanent(hWnd) != nullptr) return FALSE;
    PermanentMap()[hWnd] = this;
    m_hWnd = hWnd;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    if (const auto it = PermanentMap().find(hWnd); it != PermanentMap().end() && it->second == this)
        PermanentMap().erase(it);
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    if (pParent == nullptr || pParent->m_hWnd == nullptr) return FALSE;
    HWND hCtrl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return hCtrl != nullptr && Attach(hCtrl);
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

void CWnd::GetWindowText(CString& rString) const {
    rString = m_hWnd ? AfxGetWindowText(m_hWnd) : CString();
}

CWnd* CWnd::GetDlgItem(int nID) const {
    return m_hWnd ? FromHandle(::GetDlgItem(m_hWnd, nID)) : nullptr;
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

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_hWnd == nullptr) return 0;
    if (WNDPROC super = AfxSuperWndProc(m_hWnd))
        return ::CallWindowProcW(super, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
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
HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}
HICON CWnd::GetIcon(BOOL bBigIcon) const {
    return m_hWnd ? reinterpret_cast<HICON>(
                        ::SendMessageW(m_hWnd, WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0))
                  : nullptr;
}
BOOL CWnd::DestroyWindow() {
    return m_hWnd && ::DestroyWindow(m_hWnd);
}
