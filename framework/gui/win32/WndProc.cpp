// The window procedure on Windows: a real window's messages routed through its permanent wrapper
// into our message maps, the window's previous procedure (for a dialog, the dialog manager's)
// kept underneath for the default processing.
#include <unordered_map>

#include "WindowImpl.h"

namespace {
std::unordered_map<HWND, WNDPROC>& SuperProcs() {
    static std::unordered_map<HWND, WNDPROC> map;
    return map;
}
}  // namespace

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
    if (message == WM_NCDESTROY) {
        // The window is gone: its wrappers let go of the handle, and the handle of its procedure.
        if (WNDPROC super = AfxSuperWndProc(hWnd)) {
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(super));
        }
        SuperProcs().erase(hWnd);
        AfxWindowDestroyed(hWnd);
    }
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_hWnd == nullptr) return 0;
    if (WNDPROC super = AfxSuperWndProc(m_hWnd))
        return ::CallWindowProcW(super, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}
