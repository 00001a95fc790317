#pragma once
// Data exchange between a dialog's controls and its members: CDataExchange and the DDX_
// functions (shared/DataExchange.cpp).

#include "CString.h"
#include "Wnd.h"

/// Context of one data exchange between a dialog's controls and its members.
class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    /// The control with this id in the dialog, or null.
    HWND PrepareCtrl(int nIDC);
};

/// Attaches rControl to control nIDC the first time; afterwards does nothing.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
/// Copies control nIDC's text into value when saving, value into the control when loading.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
