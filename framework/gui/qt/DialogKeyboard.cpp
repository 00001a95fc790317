// Qt only: on Windows the system's dialog manager handles the keyboard.
// Where the Qt backend handles a dialog's Enter, Escape, F1 (the help message) and Alt+Space.
#include "DialogKeyboard.h"

#include <QKeyEvent>
#include <QPushButton>

bool DialogKeyboard::Handle(HWND hDlg, QKeyEvent* e) {
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (mods != Qt::NoModifier) return false;
            // The dialog's own focus, which it keeps even while another window is active.
            if (auto* button =
                    qobject_cast<QPushButton*>(AfxWidgetFromHandle(hDlg)->focusWidget())) {
                button->click();
            } else {
                AfxSendToHandle(hDlg, WM_COMMAND, MAKEWPARAM(DefaultCommand(hDlg), BN_CLICKED), 0);
            }
            return true;
        case Qt::Key_Escape:
            if (mods != Qt::NoModifier) return false;
            AfxSendToHandle(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return true;
        case Qt::Key_F1:
            // As the system does, whatever else is held: the dialog decides (CWnd::OnHelpInfo).
            AfxSendToHandle(hDlg, WM_HELP, 0, 0);
            return true;
        case Qt::Key_Space:
            if (mods != Qt::AltModifier) return false;
            AfxSendToHandle(hDlg, WM_SYSCOMMAND, SC_KEYMENU, ' ');
            return true;
        default:
            return false;
    }
}
