// The process entry's work on Windows.
#include "Win32Internal.h"
// After <windows.h>, which it needs.
#include <commctrl.h>

int CWinApp::Run() {
    // The program's dialogs run their own modal loops; a program that returns TRUE from
    // InitInstance gets the plain message loop.
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    ExitInstance();
    return static_cast<int>(msg.wParam);
}

int AfxWinMain(int /*argc*/, char** /*argv*/) {
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr) return 1;
    // The version 6 controls that the manifest asks for come from comctl32, which must be
    // loaded before the first dialog is made.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);

    if (!pApp->InitApplication()) return pApp->ExitInstance();
    if (!pApp->InitInstance()) {
        if (pApp->m_pMainWnd && pApp->m_pMainWnd->m_hWnd) pApp->m_pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
    }
    return pApp->Run();
}

void AfxSetSystemMenuHandler(AFX_SYSMENU_HANDLER /*pfnHandler*/) {
    // The system shows its own system menu here; a handler has nothing to do.
}
