#pragma once
// Qt only: on Windows the dialog manager's own window class stands here.
// The top-level window of a dialog on Qt. Framework-internal (uses Qt).

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include "DialogKeyboard.h"
#include "WindowImpl.h"

// The top-level window of a dialog: turns the toolkit's close, paint and menu events into the
// messages that the dialog's wrapper expects.
class DialogWidget : public QWidget {
public:
    DialogWidget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}
    HWND m_hDlg = nullptr;

    /// The native window, made now if need be. Unlike winId(), this leaves the controls without
    /// native windows of their own.
    WId NativeWindow() {
        if (internalWinId() == 0) create();
        return internalWinId();
    }

protected:
    void closeEvent(QCloseEvent* e) override {
        // The close box and the window manager's close request are the system's close command;
        // what happens next is the dialog's business (by default: Cancel). A disabled window,
        // such as the owner of a running modal dialog, ignores the request.
        e->ignore();
        if (isEnabled()) AfxSendToHandle(m_hDlg, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    void paintEvent(QPaintEvent*) override {
        if (!AfxIsWindow(m_hDlg)) return;
        if (CWnd* pWnd = CWnd::FromHandlePermanent(m_hDlg)) AfxCallPaintHook(pWnd);
        QPainter painter(this);
        m_hDlg->paintEventPainter = &painter;
        AfxSendToHandle(m_hDlg, WM_PAINT, 0, 0);
        if (AfxIsWindow(m_hDlg)) m_hDlg->paintEventPainter = nullptr;
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (!AfxIsWindow(m_hDlg) || !DialogKeyboard::Handle(m_hDlg, e)) QWidget::keyPressEvent(e);
    }
    void contextMenuEvent(QContextMenuEvent* e) override {
        // A right click on the dialog's own background or on a static text opens our system
        // menu, About entry and all: the title bar belongs to the window manager, whose own menu
        // has none of our entries. A right click on a list, field or button stays that control's.
        QWidget* child = childAt(e->pos());
        if (child != nullptr && qobject_cast<QLabel*>(child) == nullptr) return;
        AFX_SYSMENU_HANDLER handler = AfxGetSystemMenuHandler();
        CWnd* pWnd = CWnd::FromHandlePermanent(m_hDlg);
        if (handler && pWnd) handler(pWnd, e->globalPos().x(), e->globalPos().y());
    }
};

/// Sets the frame that an X11 window manager may offer on a dialog from its template's styles.
void AfxSetFrameHints(DialogWidget* w, DWORD dwStyle);
