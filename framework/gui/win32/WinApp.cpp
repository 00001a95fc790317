// The application's start on Windows: the common controls loaded, and the thread's message loop.
// The start sequence itself is shared (shared/WinApp.cpp).
#include "WindowImpl.h"
// After <windows.h>, which it needs.
#include <commctrl.h>

std::unique_ptr<CBackendSession> AfxStartBackend(const char* /*pszProgram*/) {
    // The version 6 controls that the manifest asks for come from comctl32, which must be
    // loaded before the first dialog is made. There is always a desktop to show windows on.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    return std::make_unique<CBackendSession>();
}

int AfxRunMessageLoop() {
    // The program's dialogs run their own modal loops; a program that returns TRUE from
    // InitInstance gets the plain message loop.
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
