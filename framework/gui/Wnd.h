#pragma once
// The window wrapper CWnd: its handle maps (FromHandle, Attach), the window's services, and how a
// message reaches its handlers (WindowProc, OnWndMsg, OnCommand, DefWindowProc). Shared part in
// shared/Wnd.cpp and shared/HandleMap.cpp; the calls on the window in each backend's Wnd.cpp,
// HandleMap.cpp and WndProc.cpp.

#include "CString.h"
#include "CmdTarget.h"

/// A wrapper around one window; permanent while attached to a window, or a temporary made by
/// FromHandle for a window that has no wrapper of its own.
class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }  // NOLINT: implicit, as callers expect

    /// The permanent wrapper attached to hWnd, else a temporary plain CWnd; null for a null or
    /// destroyed handle. A temporary lives until the backend's idle moment: on Windows when the
    /// outermost message in hand is done, on Qt when the event loop next becomes idle. Keep it
    /// no longer than the message that made it.
    static CWnd* FromHandle(HWND hWnd);
    /// The permanent wrapper attached to hWnd, or null.
    static CWnd* FromHandlePermanent(HWND hWnd);
    /// Makes this the permanent wrapper of hWnd. FALSE when hWnd already has one.
    BOOL Attach(HWND hWnd);
    HWND Detach();
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

    void SetWindowText(LPCTSTR lpszString);
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetParent() const;

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    BOOL IsIconic() const;
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL ShowWindow(int nCmdShow);
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;
    /// Moves and sizes the window; for a top-level window the size is that of the client area
    /// and stays fixed for the user.
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    CWnd* SetFocus();
    static CWnd* GetFocus();
    void Invalidate(BOOL bErase = TRUE);
    /// Stops (FALSE) or resumes (TRUE) the window's drawing of its changes, so that a list being
    /// filled entry by entry is not brought up to date after every entry.
    void SetRedraw(BOOL bRedraw = TRUE);
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;
    virtual BOOL DestroyWindow();

    /// The window's own changeable system menu, or null when it has none (provided together
    /// with CMenu).
    CMenu* GetSystemMenu(BOOL bRevert) const;

protected:
    /// Called when the window receives a message: notes it for Default(), offers it to
    /// OnWndMsg and, when nothing handled it, to DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    /// Called when a message is offered to the message maps: WM_COMMAND goes to OnCommand, any
    /// other message to the first map entry for it; TRUE, with *pResult set, when one handled it.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    /// Called when WM_COMMAND arrives: offers its id and notification code to OnCmdMsg.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    /// Default processing of the message being handled, with its parameters unchanged.
    LRESULT Default();
    /// Called when no message map handled a message: the system's default processing.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    /// Called when the window is to be painted (WM_PAINT, mapped by ON_WM_PAINT).
    afx_msg void OnPaint();
    /// Called when a system command is chosen (WM_SYSCOMMAND, mapped by ON_WM_SYSCOMMAND).
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    /// Called when a minimised window's icon is about to be dragged (WM_QUERYDRAGICON): the
    /// cursor to show.
    afx_msg HCURSOR OnQueryDragIcon();
    /// Called when the user asks for help in the window (WM_HELP, which a dialog gets for F1 from
    /// the control that has the focus), unless a map entry takes the message: with F1 alone,
    /// sends the framework's Help command (ID_HELP) to the application's main window, or to this
    /// window when there is none, whence it goes on to the application object (CWinApp::OnHelp);
    /// with Shift, Ctrl or Alt held, default processing.
    afx_msg BOOL OnHelpInfo();

    DECLARE_MESSAGE_MAP()

    friend struct AfxWindowAccess;
};
