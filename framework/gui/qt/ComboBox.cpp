// Drop-down lists on Qt: the list made from a template item, its drop-down's height, the user's
// choice turned into CBN_SELCHANGE, and the list wrapper CComboBox.
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QListView>
#include <QProxyStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "WindowImpl.h"

namespace {

// Drop-down lists open below the closed list as far as their template height says, instead of
// the popup over the whole screen that some styles (Fusion among them) prefer.
class DropDownListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    // Made the application's style once, before the first control exists: a style set on each
    // list after it is made polishes that list, and its popup, all over again.
    static void Install() {
        if (dynamic_cast<DropDownListStyle*>(QApplication::style()) == nullptr)
            QApplication::setStyle(new DropDownListStyle);
    }
};

// Notes whether the open list's entry is being picked with the mouse (a release over the list)
// or the keyboard (any key in the list).
class MouseClickWatch : public QObject {
public:
    explicit MouseClickWatch(HWND hCtrl) : m_hCtrl(hCtrl) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (AfxIsWindow(m_hCtrl)) {
            if (event->type() == QEvent::MouseButtonRelease) m_hCtrl->clickedInList = true;
            if (event->type() == QEvent::KeyPress) m_hCtrl->clickedInList = false;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    HWND m_hCtrl;
};

}  // namespace

void AfxInstallDropDownListStyle() {
    DropDownListStyle::Install();
}

QComboBox* AfxCreateComboBox(QWidget* dlg, const QRect& r, const QFont& font, bool bOwnFont) {
    auto* combo = new QComboBox(dlg);
    combo->setEditable(false);
    if (bOwnFont) combo->view()->setFont(font);
    // The template height includes the opened drop-down; the closed list takes the style's own
    // height, and the rest decides how many entries show when it opens.
    const int closedHeight = combo->sizeHint().height();
    combo->setGeometry(r.x(), r.y(), r.width(), closedHeight);
    combo->addItem(QStringLiteral("0"));
    const int rowHeight = std::max(1, combo->view()->sizeHintForRow(0));
    combo->clear();
    combo->setMaxVisibleItems(std::max(1, (r.height() - closedHeight) / rowHeight));
    return combo;
}

void AfxNotifySelChange(QComboBox* combo, HWND hDlg, HWND hCtrl) {
    // Only a choice the user makes is a notification; changes made from code are not notified.
    // As the system's list does, a click on an entry of the open list notifies even when it is
    // the entry already shown, while Enter on that entry, the highlight not moved, does not.
    auto* clicks = new MouseClickWatch(hCtrl);
    clicks->setParent(combo);
    combo->view()->installEventFilter(clicks);
    combo->view()->viewport()->installEventFilter(clicks);
    QObject::connect(combo, &QComboBox::activated, combo, [hDlg, hCtrl](int index) {
        if (!AfxIsWindow(hCtrl)) return;
        const bool bClicked = hCtrl->clickedInList;
        hCtrl->clickedInList = false;
        if (index == hCtrl->selectionSeen && !bClicked) return;
        hCtrl->selectionSeen = index;
        AfxSendToHandle(hDlg, WM_COMMAND, MAKEWPARAM(hCtrl->nID, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(hCtrl));
    });
}

namespace {
QComboBox* ComboOf(HWND hWnd) {
    return qobject_cast<QComboBox*>(AfxWidgetFromHandle(hWnd));
}

// Remembers the selection that code left, so that only a user's change is notified.
void NoteSelection(HWND hWnd, QComboBox* c) {
    hWnd->selectionSeen = c->currentIndex();
}
}  // namespace

void CComboBox::ResetContent() {
    if (QComboBox* c = ComboOf(m_hWnd)) {
        c->clear();
        NoteSelection(m_hWnd, c);
    }
}
int CComboBox::AddString(LPCTSTR lpszString) {
    QComboBox* c = ComboOf(m_hWnd);
    if (c == nullptr) return CB_ERR;
    // Adding to an empty Qt list selects the new entry; the system's lists select nothing until
    // told to.
    const int before = c->currentIndex();
    c->addItem(AfxToQt(lpszString));
    if (before < 0) c->setCurrentIndex(-1);
    NoteSelection(m_hWnd, c);
    return c->count() - 1;
}
int CComboBox::SetCurSel(int nSelect) {
    QComboBox* c = ComboOf(m_hWnd);
    if (c == nullptr) return CB_ERR;
    if (nSelect < 0 || nSelect >= c->count()) {
        c->setCurrentIndex(-1);
        NoteSelection(m_hWnd, c);
        return CB_ERR;
    }
    c->setCurrentIndex(nSelect);
    NoteSelection(m_hWnd, c);
    return nSelect;
}
int CComboBox::GetCurSel() const {
    QComboBox* c = ComboOf(m_hWnd);
    return c ? c->currentIndex() : CB_ERR;
}
int CComboBox::GetCount() const {
    QComboBox* c = ComboOf(m_hWnd);
    return c ? c->count() : CB_ERR;
}
void CComboBox::GetLBText(int nIndex, CString& rString) const {
    QComboBox* c = ComboOf(m_hWnd);
    rString = c && nIndex >= 0 && nIndex < c->count() ? AfxFromQt(c->itemText(nIndex)) : CString();
}
