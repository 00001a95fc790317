// The application object: registration, the start sequence (the windowing system started,
// InitApplication, InitInstance, the message loop, ExitInstance), and the help command. The
// backend starts its windowing system and runs its message loop (WinApp.cpp there), and gives
// the process entry (AppMain.cpp there).
#include "Backend.h"

namespace {
CWinApp* g_pApp = nullptr;
}

const CRuntimeClass CWinApp::classCWinApp = {"CWinApp", &CCmdTarget::classCCmdTarget};
const CRuntimeClass* CWinApp::GetRuntimeClass() const {
    return &classCWinApp;
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_pszAppName(lpszAppName) {
    g_pApp = this;
}
CWinApp::~CWinApp() {
    if (g_pApp == this) g_pApp = nullptr;
}
BOOL CWinApp::InitApplication() {
    return TRUE;
}
BOOL CWinApp::InitInstance() {
    return TRUE;
}
int CWinApp::Run() {
    const int code = AfxRunMessageLoop();
    ExitInstance();
    return code;
}
int CWinApp::ExitInstance() {
    return 0;
}
HICON CWinApp::LoadIcon(UINT nIDResource) const {
    return ::LoadIcon(AfxGetResourceHandle(), nIDResource);
}
void CWinApp::OnHelp() {}

CWinApp* AfxGetApp() {
    return g_pApp;
}
CWnd* AfxGetMainWnd() {
    return g_pApp ? g_pApp->m_pMainWnd : nullptr;
}

void AfxNoteWindowDestroyed(const CWnd* pWnd) {
    // Start-up's main window is a local object of InitInstance: once its window is gone, nothing
    // may reach the object through the application any more (shutdown asks for the main window
    // after InitInstance has returned and the object with it).
    if (g_pApp != nullptr && pWnd != nullptr && g_pApp->m_pMainWnd == pWnd)
        g_pApp->m_pMainWnd = nullptr;
}

int AfxWinMain(int argc, char** argv) {
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr) return 1;
    // Lives until the process entry returns: the windowing system outlasts ExitInstance.
    const std::unique_ptr<CBackendSession> session =
        AfxStartBackend(argc > 0 && argv != nullptr ? argv[0] : nullptr);
    if (session == nullptr) return 1;
    if (!pApp->InitApplication()) return pApp->ExitInstance();
    if (!pApp->InitInstance()) {
        // A program whose dialog has ended returns FALSE: whatever window is left goes first.
        if (pApp->m_pMainWnd != nullptr && pApp->m_pMainWnd->m_hWnd != nullptr)
            pApp->m_pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
    }
    return pApp->Run();
}
