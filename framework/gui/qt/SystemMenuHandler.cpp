// The system-menu handler that the application registers.
#include "WindowImpl.h"

namespace {
AFX_SYSMENU_HANDLER g_sysMenuHandler = nullptr;
}  // namespace

void AfxSetSystemMenuHandler(AFX_SYSMENU_HANDLER pfnHandler) {
    g_sysMenuHandler = pfnHandler;
}
AFX_SYSMENU_HANDLER AfxGetSystemMenuHandler() {
    return g_sysMenuHandler;
}
