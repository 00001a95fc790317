#pragma once
// Modal dialogs built from numbered templates: CDialog. Construction, owner, placement, commands
// and data exchange in shared/Dialog.cpp; the window and its modal loop in each backend's
// ModalLoop.cpp.

#include "DataExchange.h"
#include "Wnd.h"

/// A modal dialog built from a numbered template.
class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // ---- Called by the program ----------------------------------------------------------------

    /// Builds the window from the template, owned by the parent given at construction or else
    /// the application's main window, runs OnInitDialog, places the window (centred over an owner
    /// that is shown and not minimised, else in the work area, and inside the work area either
    /// way), shows it and runs its own modal loop until EndDialog; the owner is disabled
    /// meanwhile. Returns the end code, or -1 when the window cannot be made.
    virtual INT_PTR DoModal();
    /// Ends the modal loop, which then returns nResult from DoModal; nothing for a dialog that is
    /// not running. The window is hidden at once on both backends. On Windows the system's
    /// EndDialog also enables the owner and hands it the activation at once, and the dialog
    /// manager's loop ends and destroys the window before it takes the next message; on Qt the
    /// loop ends once the handler in hand returns, and the owner is enabled and activated, and
    /// the window destroyed, only then.
    void EndDialog(int nResult);
    /// Moves the bound values by running DoDataExchange: TRUE saves the controls' values into
    /// the members, FALSE loads the members into the controls. TRUE when the exchange succeeded,
    /// as every binding here does.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    /// Dialog units to pixels, from the dialog font's average character width and height.
    void MapDialogRect(LPRECT lpRect) const;

    /// FALSE keeps the template's font whatever face the language asks for (AfxSetDialogFont):
    /// for a dialog whose texts are the same in every language. Set before DoModal.
    BOOL m_bLanguageFont = TRUE;

    // ---- Overridden by a dialog ---------------------------------------------------------------

    /// Called when the dialog's window and controls exist, before it is placed and shown
    /// (WM_INITDIALOG): loads the bound values; TRUE to give the focus to the first tab stop.
    virtual BOOL OnInitDialog();

    // ---- The framework's routing, not meant to be overridden ----------------------------------

    /// Called when a command reaches the dialog: its maps first, then a plain command (code 0,
    /// id below 0xF000) goes on to the application object.
    BOOL OnCmdMsg(UINT nID, int nCode) override;

protected:
    // ---- Overridden by a dialog ---------------------------------------------------------------

    /// Called when the bound values are loaded into the controls or saved from them
    /// (UpdateData): the DDX_ calls of the dialog.
    virtual void DoDataExchange(CDataExchange* pDX);
    /// Called when the OK button or Enter key is pressed (IDOK): saves the bound values and ends
    /// the dialog with IDOK.
    virtual void OnOK();
    /// Called when the Cancel button, Escape or the close box is pressed (IDCANCEL): ends the
    /// dialog with IDCANCEL.
    virtual void OnCancel();

    // ---- The framework's routing, not meant to be overridden ----------------------------------

    /// Called when a message is offered to the dialog's maps: WM_INITDIALOG runs OnInitDialog.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    /// The template that DoModal builds, and the parent given at construction (null: the
    /// application's main window owns the dialog).
    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

    DECLARE_MESSAGE_MAP()
};
