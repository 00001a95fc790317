#include "QuorvexApp.h"

#include "LanguageFont.h"
#include "ModulePath.h"
#include "MultiLanguage.h"
#include "Platform.h"
#include "QuorvexDlg.h"

BEGIN_MESSAGE_MAP(CQuorvexApp, CWinApp)
ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CQuorvexApp::CQuorvexApp() = default;
CQuorvexApp::~CQuorvexApp() = default;

BOOL CQuorvexApp::InitInstance() {
    AfxEnableControlContainer();

    // The path of any length, in UTF-8 on every platform.
    const SplitPathParts parts = SplitPath(AfxGetModuleFileName());

    CString strModuleDir = parts.strDrive + parts.strDir;
    // The platform's separator ("\" on Windows, "/" elsewhere); a directory that already ends in
    // one gets nothing appended.
    const CString strSeparator(platform::kPathSeparator);
    if (strModuleDir.IsEmpty() || strModuleDir.Right(1) != strSeparator) {
        strModuleDir += strSeparator;
    }

    CMultiLanguage::InitLanguage(strModuleDir);
    // The face the language file asks for, if any, before the first dialog is made.
    const LanguageFont font = ReadLanguageFont(CMultiLanguage::s_strLanguageFile);
    std::vector<CString> faces(font.faces.begin(), font.faces.end());
    AfxSetDialogFont(faces, font.nPointSize);

    CQuorvexDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();

    return FALSE;
}
