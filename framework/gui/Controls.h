#pragma once
// The wrappers of a dialog's controls: the drop-down list CComboBox (ComboBox.cpp in each
// backend), the edit field and the IP-address field.

#include "Wnd.h"

/// A drop-down list; the entries live in the control.
class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    void ResetContent();
    /// Appends a copy of the text; returns the new entry's index.
    int AddString(LPCTSTR lpszString);
    /// Selects entry nSelect (CB_ERR and no selection for an index outside the list).
    int SetCurSel(int nSelect);
    int GetCurSel() const;
    int GetCount() const;
    void GetLBText(int nIndex, CString& rString) const;
};

/// An edit field.
class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
};

/// An IP-address field; only its class name matters to this program.
class CIPAddressCtrl : public CWnd {
    DECLARE_DYNAMIC(CIPAddressCtrl)
};
