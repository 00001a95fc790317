// The application object: registration, the start-up steps a program overrides, and the help
// command. The backend supplies the process entry and icon loading.
#include "afxwin.h"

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
