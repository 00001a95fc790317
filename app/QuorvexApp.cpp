#include "QuorvexApp.h"

#include "ModulePath.h"
#include "MultiLanguage.h"
#include "QuorvexDlg.h"

BEGIN_MESSAGE_MAP(CQuorvexApp, CWinApp)
ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CQuorvexApp::CQuorvexApp() = default;
CQuorvexApp::~CQuorvexApp() = default;

BOOL CQuorvexApp::InitInstance() {
    AfxEnableControlContainer();

    char szPath[kMaxModulePath];
    GetModuleFileNameA(AfxGetInstanceHandle(), szPath, kMaxModulePath);
    const SplitPathParts parts = SplitPath(szPath);

    CString strModuleDir = parts.strDrive + parts.strDir;
    // The separator here is "/"; a directory that already ends in one gets nothing appended.
    if (strModuleDir.IsEmpty() || strModuleDir.Right(1) != "/") strModuleDir += '/';

    CMultiLanguage::InitLanguage(strModuleDir);

    CQuorvexDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();

    return FALSE;
}
