#pragma once
// Qt only: on Windows the system's dialog manager handles the keyboard.
// The dialog manager's keyboard on Qt: Enter, Escape, F1 and Alt+Space for a dialog and its
// controls. Framework-internal (uses Qt).

#include <QKeyEvent>
#include <QObject>

#include "WindowImpl.h"

// The dialog manager's keyboard, on top of each control's own keys: filters every control of a
// dialog and the dialog itself.
class DialogKeyboard : public QObject {
public:
    explicit DialogKeyboard(HWND hDlg) : m_hDlg(hDlg) {}

    /// Called for each key pressed in a dialog; true when the dialog manager took the key.
    static bool Handle(HWND hDlg, QKeyEvent* e);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && AfxIsWindow(m_hDlg))
            return Handle(m_hDlg, static_cast<QKeyEvent*>(event));
        return QObject::eventFilter(watched, event);
    }

private:
    // Enter means the default push button's command, or IDOK when none is marked default.
    static int DefaultCommand(HWND hDlg) {
        for (HWND child : hDlg->children)
            if (child->kind == WindowKind::Button && (child->dwStyle & 0xF) == BS_DEFPUSHBUTTON)
                return child->nID;
        return IDOK;
    }
    HWND m_hDlg;
};
