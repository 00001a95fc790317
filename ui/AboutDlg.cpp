#include "AboutDlg.h"

CAboutDlg::CAboutDlg() : CDialog(IDD) {
    // Its texts are Chinese in every language, so the face a language asks for is not for it.
    m_bLanguageFont = FALSE;
}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()
