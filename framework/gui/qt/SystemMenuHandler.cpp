// The system-menu handler that the application registers, and the hooks that tests set.
#include <functional>

#include "WindowImpl.h"

namespace {

AFX_SYSMENU_HANDLER g_sysMenuHandler = nullptr;
std::function<void(CDialog*)>& ModalShownHook() {
    static std::function<void(CDialog*)> hook;
    return hook;
}
std::function<void(int, int, HICON)>& DrawIconHook() {
    static std::function<void(int, int, HICON)> hook;
    return hook;
}
}  // namespace

void AfxSetSystemMenuHandler(AFX_SYSMENU_HANDLER pfnHandler) {
    g_sysMenuHandler = pfnHandler;
}
AFX_SYSMENU_HANDLER AfxGetSystemMenuHandler() {
    return g_sysMenuHandler;
}
void AfxSetModalShownHook(std::function<void(CDialog*)> hook) {
    ModalShownHook() = std::move(hook);
}
const std::function<void(CDialog*)>& AfxGetModalShownHook() {
    return ModalShownHook();
}
void AfxSetDrawIconHook(std::function<void(int, int, HICON)> hook) {
    DrawIconHook() = std::move(hook);
}
void AfxCallDrawIconHook(int x, int y, HICON hIcon) {
    if (DrawIconHook()) DrawIconHook()(x, y, hIcon);
}
