// The window wrapper on Qt: texts, the window tree, messages, visibility, geometry, focus and the
// keyboard's modifiers.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "TextHelpers.h"
#include "WindowImpl.h"

// Carries out the window wrapper's calls on the Qt widget behind its handle. Nearly every method
// first asks AfxWidgetFromHandle or AfxIsWindow whether the window is still live, and returns a
// neutral result such as null, FALSE or an empty rectangle when it is not. The handle's record
// holds what Qt does not keep in the same form: the text as set, the children in template order
// and a list's last seen selection. SetWindowText and GetWindowText have to agree, for each kind
// of window, on whether the text lives in the record or in the widget.
void CWnd::SetWindowText(LPCTSTR lpszString) {
    QWidget* w = AfxWidgetFromHandle(m_hWnd);
    if (w == nullptr) return;
    const CString text(lpszString);
    const QString qtext = AfxToQt(lpszString);
    switch (m_hWnd->kind) {
        case WindowKind::Dialog:
            m_hWnd->text = text;
            // "[*]" in a Qt title is the modified-document mark; doubled it stands for itself.
            w->setWindowTitle(
                QString(qtext).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
            break;
        case WindowKind::Static:
            m_hWnd->text = text;
            if (auto* label = qobject_cast<QLabel*>(w)) label->setText(qtext);
            // A screen reader should not speak the mnemonic mark, so a label set to "&Size" names
            // its lists "Size".
            for (HWND list : m_hWnd->named)
                if (QWidget* lw = AfxWidgetFromHandle(list))
                    lw->setAccessibleName(AfxStripMnemonic(qtext));
            break;
        case WindowKind::Button:
            m_hWnd->text = text;
            if (auto* button = qobject_cast<QPushButton*>(w)) button->setText(qtext);
            break;
        case WindowKind::Edit:
            if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setText(qtext);
            break;
        case WindowKind::ComboBox:
            // A pick-only list shows its selected entry; a text that names an entry selects the
            // first entry of that text in any letter case, as the system's list finds it
            // (CB_FINDSTRINGEXACT); any other text changes nothing.
            if (auto* combo = qobject_cast<QComboBox*>(w)) {
                // Stops at the first match, so with duplicate entries the lowest index is
                // selected.
                for (int i = 0; i < combo->count(); ++i) {
                    if (EqualsIgnoringAsciiCase(combo->itemText(i).toStdString(), text.str())) {
                        combo->setCurrentIndex(i);
                        break;
                    }
                }
                // Brings the record up to date with a selection made by code; left alone, it would
                // still hold the entry from before this call.
                m_hWnd->selectionSeen = combo->currentIndex();
            }
            break;
    }
}

// Dialogs, static texts and buttons answer from the stored text, because the widget may hold a
// changed form: a title set as "a[*]" is "a[*][*]" in Qt but must read back as "a[*]". Edit fields
// and lists answer from the widget, since the user can change them.
void CWnd::GetWindowText(CString& rString) const {
    QWidget* w = AfxWidgetFromHandle(m_hWnd);
    if (w == nullptr) {
        rString.Empty();
        return;
    }
    switch (m_hWnd->kind) {
        case WindowKind::Dialog:
        case WindowKind::Static:
        case WindowKind::Button:
            rString = m_hWnd->text;
            return;
        case WindowKind::Edit:
            rString = AfxFromQt(static_cast<QLineEdit*>(w)->text());
            return;
        case WindowKind::ComboBox:
            rString = AfxFromQt(static_cast<QComboBox*>(w)->currentText());
            return;
    }
}

bool AfxIsShiftCtrlOrAltDown() {
    // The modifiers of the key event in hand: the application takes them from each key event
    // that it delivers.
    return (QGuiApplication::keyboardModifiers() &
            (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
}

// Looks at direct children only, and the first in template order wins when several share an id.
HWND AfxGetDlgItem(HWND hDlg, int nID) {
    if (!AfxIsWindow(hDlg)) return nullptr;
    for (HWND child : hDlg->children)
        if (child->nID == nID) return child;
    return nullptr;
}

int CWnd::GetDlgCtrlID() const {
    return AfxIsWindow(m_hWnd) ? m_hWnd->nID : 0;
}

CWnd* CWnd::GetWindow(UINT nCmd) const {
    if (!AfxIsWindow(m_hWnd)) return nullptr;
    // Handled before the parent check, so that a top-level dialog, which has no parent handle, can
    // still list its controls.
    if (nCmd == GW_CHILD)
        return m_hWnd->children.empty() ? nullptr : FromHandle(m_hWnd->children.front());
    HWND parent = m_hWnd->parent;
    if (parent == nullptr) return nullptr;
    const auto& siblings = parent->children;
    // Position in the parent's template order, which is the order that the next and previous steps
    // follow.
    const auto it = std::find(siblings.begin(), siblings.end(), m_hWnd);
    const auto index = it - siblings.begin();
    switch (nCmd) {
        case GW_HWNDFIRST:
            return FromHandle(siblings.front());
        case GW_HWNDLAST:
            return FromHandle(siblings.back());
        case GW_HWNDNEXT:
            // With three siblings, index 1 gives the third, while index 2 fails the test (3 < 3)
            // and ends the walk with null.
            return index + 1 < static_cast<long>(siblings.size()) ? FromHandle(siblings[index + 1])
                                                                  : nullptr;
        case GW_HWNDPREV:
            return index > 0 ? FromHandle(siblings[index - 1]) : nullptr;
        default:
            return nullptr;
    }
}

CWnd* CWnd::GetParent() const {
    if (!AfxIsWindow(m_hWnd)) return nullptr;
    if (m_hWnd->parent != nullptr) return FromHandle(m_hWnd->parent);
    // A dialog's parent is the window that owns it, as on Windows.
    const QWidget* owner = m_hWnd->widget ? m_hWnd->widget->parentWidget() : nullptr;
    return owner ? FromHandle(AfxHandleOfWidget(owner)) : nullptr;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!AfxIsWindow(m_hWnd)) return 0;
    // A temporary wrapper lacks the message map of the class attached to the window, so the
    // permanent wrapper takes the message whenever there is one.
    CWnd* pPermanent = FromHandlePermanent(m_hWnd);
    CWnd* target = pPermanent ? pPermanent : this;
    return target->WindowProc(message, wParam, lParam);
}

BOOL CWnd::IsIconic() const {
    QWidget* w = AfxWidgetFromHandle(m_hWnd);
    return w && w->isMinimized() ? TRUE : FALSE;
}
BOOL CWnd::IsWindowVisible() const {
    QWidget* w = AfxWidgetFromHandle(m_hWnd);
    return w && w->isVisible() ? TRUE : FALSE;
}
BOOL CWnd::IsWindowEnabled() const {
    QWidget* w = AfxWidgetFromHandle(m_hWnd);
    return w && w->isEnabled() ? TRUE : FALSE;
}
BOOL CWnd::EnableWindow(BOOL bEnable) {
    QWidget* w = AfxWidgetFromHandle(m_hWnd);
    if (w == nullptr) return FALSE;
    // Read before the change, because the result reports the earlier state: TRUE when the window
    // was disabled. Qt also counts a control as disabled while its parent is.
    const BOOL wasDisabled = w->isEnabled() ? FALSE : TRUE;
    w->setEnabled(bEnable != FALSE);
    return wasDisabled;
}
BOOL CWnd::ShowWindow(int nCmdShow) {
    QWidget* w = AfxWidgetFromHandle(m_hWnd);
    if (w == nullptr) return FALSE;
    // The result is the visibility before this call, not whether the call succeeded.
    const BOOL wasVisible = w->isVisible() ? TRUE : FALSE;
    switch (nCmdShow) {
        case SW_HIDE:
            w->hide();
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
            w->showMinimized();
            break;
        case SW_RESTORE:
        case SW_SHOWNORMAL:
            w->showNormal();
            break;
        default:
            w->show();
            break;
    }
    return wasVisible;
}
void CWnd::GetClientRect(LPRECT lpRect) const {
    QWidget* w = AfxWidgetFromHandle(m_hWnd);
    *lpRect = w ? RECT{0, 0, w->width(), w->height()} : RECT{0, 0, 0, 0};
}
void CWnd::GetWindowRect(LPRECT lpRect) const {
    QWidget* w = AfxWidgetFromHandle(m_hWnd);
    if (w == nullptr) {
        *lpRect = RECT{0, 0, 0, 0};
        return;
    }
    // A top-level window is measured with its frame, in screen coordinates already; a control's
    // position is relative to its parent and has to be mapped to the screen. The right and bottom
    // edges below are computed as left plus width and top plus height, because QRect::right() is
    // one pixel less: left 10 and width 100 give 110, not 109.
    const QRect r =
        w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL /*bRepaint*/) {
    QWidget* w = AfxWidgetFromHandle(m_hWnd);
    if (w == nullptr) return;
    if (w->isWindow()) {
        // A fixed size sets the minimum and maximum together, so the user cannot resize the window
        // afterwards. Negative sizes become 0.
        w->setFixedSize(std::max(nWidth, 0), std::max(nHeight, 0));
        w->move(x, y);
    } else {
        w->setGeometry(x, y, nWidth, nHeight);
    }
}
CWnd* CWnd::SetFocus() {
    // Taken before the focus moves; afterwards it would name the new window.
    CWnd* previous = GetFocus();
    if (QWidget* w = AfxWidgetFromHandle(m_hWnd)) w->setFocus(Qt::OtherFocusReason);
    return previous;
}
CWnd* CWnd::GetFocus() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return nullptr;
    // The focused widget may have no handle of its own, in which case the result is null.
    HWND h = AfxHandleOfWidget(focus);
    return h ? FromHandle(h) : nullptr;
}
void CWnd::Invalidate(BOOL /*bErase*/) {
    if (QWidget* w = AfxWidgetFromHandle(m_hWnd)) w->update();
}
void CWnd::SetRedraw(BOOL bRedraw) {
    // Qt schedules a repaint itself when updates are enabled again, so changes made meanwhile show
    // up without a call to Invalidate.
    if (QWidget* w = AfxWidgetFromHandle(m_hWnd)) w->setUpdatesEnabled(bRedraw != FALSE);
}
BOOL CWnd::DestroyWindow() {
    if (!AfxIsWindow(m_hWnd)) return FALSE;
    // The widget is fetched first because the handle is gone after the next call. AfxDestroyHandle
    // leaves the widgets alone, so deleting this one, which takes its child widgets with it, is
    // left to this method.
    QWidget* w = m_hWnd->widget.data();
    AfxDestroyHandle(m_hWnd);
    delete w;
    return TRUE;
}
