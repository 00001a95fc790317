// The application object: registration, the start-up steps a program overrides, and the help
// command. The backend supplies the process entry and icon loading.
#include "WinAppInternal.h"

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
