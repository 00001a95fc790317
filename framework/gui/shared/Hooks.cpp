// The hooks that tests and benchmarks set, and the system-menu handler, kept alike for every
// backend.
#include "Backend.h"

#include <functional>
#include <utility>

namespace {
std::function<void(CDialog*)>& ModalShownHook() {
    static std::function<void(CDialog*)> hook;
    return hook;
}
std::function<void(int, int, HICON)>& DrawIconHook() {
    static std::function<void(int, int, HICON)> hook;
    return hook;
}
std::function<void(CWnd*)>& PaintHook() {
    static std::function<void(CWnd*)> hook;
    return hook;
}
// Constant-initialised: a handler may be registered by a static initialiser of another file.
AFX_SYSMENU_HANDLER g_pfnSysMenuHandler = nullptr;
}  // namespace

void AfxSetSystemMenuHandler(AFX_SYSMENU_HANDLER pfnHandler) {
    g_pfnSysMenuHandler = pfnHandler;
}
AFX_SYSMENU_HANDLER AfxGetSystemMenuHandler() {
    return g_pfnSysMenuHandler;
}

void AfxSetModalShownHook(std::function<void(CDialog*)> hook) {
    ModalShownHook() = std::move(hook);
}
bool AfxHasModalShownHook() {
    return static_cast<bool>(ModalShownHook());
}
void AfxCallModalShownHook(CDialog* pDlg) {
    // A copy: the hook may replace itself while it runs.
    const std::function<void(CDialog*)> hook = ModalShownHook();
    if (hook) hook(pDlg);
}
void AfxSetDrawIconHook(std::function<void(int, int, HICON)> hook) {
    DrawIconHook() = std::move(hook);
}
void AfxCallDrawIconHook(int x, int y, HICON hIcon) {
    if (DrawIconHook()) DrawIconHook()(x, y, hIcon);
}
void AfxSetPaintHook(std::function<void(CWnd*)> hook) {
    PaintHook() = std::move(hook);
}
void AfxCallPaintHook(CWnd* pWnd) {
    if (PaintHook()) PaintHook()(pWnd);
}
