#pragma once

#include "afxwin.h"

/// The About box: the program icon, the version line and the rights notice from template 100.
/// It adds no behaviour of its own, so OK, Enter, Escape and the close box take the base
/// dialog's handling.
class CAboutDlg : public CDialog {
public:
    enum { IDD = 100 };

    CAboutDlg();
    ~CAboutDlg() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
