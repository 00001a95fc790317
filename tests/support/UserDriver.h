#pragma once
// A user at the keyboard and mouse of a running dialog, as each backend lets a test act: keys go
// through the dialog manager (or the toolkit's key events), lists are opened and an entry is
// picked, buttons are clicked. Nothing here sends WM_COMMAND itself. The behaviour table is
// written against this interface and our framework's own API only.

#include "afxwin.h"

enum class UserKey {
    Enter,
    KeypadEnter,  // the Enter of the numeric keypad
    Escape,
    Tab,
    ShiftTab,
    Space,
    Up,  // the arrow key
    F1,
    ShiftF1,  // F1 with Shift held down
};

class CUserDriver {
public:
    virtual ~CUserDriver() = default;
    /// Waits until the shown dialog is the active window, as it is for a user once it appears.
    virtual void WaitUntilActive(CDialog& dlg) = 0;
    /// Waits a moment, doing nothing: the dialog handles what is queued for it (on Windows the
    /// dialog manager answers a close request with a Cancel that it posts, not sends).
    virtual void Pause(CDialog& dlg) = 0;
    /// A key pressed and released in the window that has the focus.
    virtual void Press(CDialog& dlg, UserKey key) = 0;
    /// Moves the focus with Tab, as a user does, until control nID has it.
    virtual void FocusByTab(CDialog& dlg, int nID) = 0;
    /// Opens list nID, moves to entry nIndex and picks it.
    virtual void PickEntry(CDialog& dlg, int nID, int nIndex) = 0;
    /// Opens list nID and picks the entry that it shows: with Enter, the highlight not moved, or
    /// with a click of the mouse on that entry.
    virtual void PickShownEntry(CDialog& dlg, int nID, bool bWithMouse) = 0;
    /// Opens list nID and closes it again with Escape, nothing picked.
    virtual void DismissList(CDialog& dlg, int nID) = 0;
    /// Moves the focus to edit field nID and types text (ASCII) at the end of what it holds.
    virtual void TypeText(CDialog& dlg, int nID, const char* pszText) = 0;
    /// Clicks button nID with the mouse.
    virtual void Click(CDialog& dlg, int nID) = 0;
    /// What the close box (or Alt+F4) asks: the system command SC_CLOSE.
    virtual void RequestClose(CDialog& dlg) = 0;
    /// Opens the window's system menu from the keyboard (Alt+Space), moves to the entry with
    /// this text with the arrow keys and chooses it with Enter.
    virtual void ChooseSystemMenuEntry(CDialog& dlg, const char* pszText) = 0;
    /// The same for the entry of command nID, whatever its text.
    virtual void ChooseSystemMenuCommand(CDialog& dlg, UINT nID) = 0;
    /// The work area of the screen that dlg is on, as the system reports it: the screen without
    /// the task bar and the panels, in screen pixels.
    virtual RECT WorkArea(CDialog& dlg) = 0;
};

/// The driver of the backend this test is built for.
CUserDriver& AfxTestUserDriver();
