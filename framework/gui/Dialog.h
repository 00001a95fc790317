#pragma once
// Modal dialogs built from numbered templates: CDialog. Construction, owner, commands and data
// exchange in shared/Dialog.cpp; the window and its modal loop in each backend's ModalLoop.cpp.

#include "DataExchange.h"
#include "Wnd.h"

/// A modal dialog built from a numbered template.
class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    /// Builds the window from the template, runs OnInitDialog, shows the window and runs its own
    /// modal loop until EndDialog; returns the end code, or -1 when the window cannot be made.
    virtual INT_PTR DoModal();
    /// Called when the dialog's window and controls exist, before it is shown (WM_INITDIALOG):
    /// loads the bound values; TRUE to give the focus to the first tab stop.
    virtual BOOL OnInitDialog();
    void EndDialog(int nResult);
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    /// Dialog units to pixels, from the dialog font's average character width and height.
    void MapDialogRect(LPRECT lpRect) const;

    /// Called when a command reaches the dialog: its maps first, then a plain command (code 0,
    /// id below 0xF000) goes on to the application object.
    BOOL OnCmdMsg(UINT nID, int nCode) override;

    UINT m_nIDHelp = 0;
    /// FALSE keeps the template's font whatever face the language asks for (AfxSetDialogFont):
    /// for a dialog whose texts are the same in every language.
    BOOL m_bLanguageFont = TRUE;

protected:
    /// Called when the bound values are loaded into the controls or saved from them
    /// (UpdateData): the DDX_ calls of the dialog.
    virtual void DoDataExchange(CDataExchange* pDX);
    /// Called when the OK button or Enter key is pressed (IDOK): saves the bound values and ends
    /// the dialog with IDOK.
    virtual void OnOK();
    /// Called when the Cancel button, Escape or the close box is pressed (IDCANCEL): ends the
    /// dialog with IDCANCEL.
    virtual void OnCancel();
    /// Called when a message is offered to the dialog's maps: WM_INITDIALOG runs OnInitDialog.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

    DECLARE_MESSAGE_MAP()
};
