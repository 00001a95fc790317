#pragma once

#include "ResourceIds.h"
#include "afxwin.h"

/// The About box on template IDD_ABOUTBOX (icon, version line, rights notice), with no behaviour
/// of its own: OK, Enter, Escape and the close box take the base dialog's handling.
class CAboutDlg : public CDialog {
public:
    enum { IDD = IDD_ABOUTBOX };

    CAboutDlg();
    ~CAboutDlg() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
