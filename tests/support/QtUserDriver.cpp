// The user on Linux: the toolkit's own key and mouse events, sent to the focused widget, so the
// framework's dialog keyboard and the lists' keys take their usual paths.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "QtWidget.h"
#include "UserDriver.h"

namespace {
// The widget that gets the user's keys in this dialog: its focused control, else the dialog (the
// offscreen platform activates no window, so the application's focus may lie elsewhere).
QWidget* Focused(CDialog& dlg) {
    QWidget* pDialog = AfxTestWidget(dlg);
    QWidget* w = QApplication::focusWidget();
    if (w == nullptr || pDialog == nullptr || !pDialog->isAncestorOf(w)) {
        w = pDialog ? pDialog->focusWidget() : nullptr;
    }
    return w ? w : pDialog;
}

// Opens the system menu with Alt+Space and chooses, with the arrow keys and Enter, the last
// entry for which isWanted holds.
void ChooseInSystemMenu(CDialog& dlg, const std::function<bool(const QAction&)>& isWanted) {
    // The menu runs a loop of its own once open: the keys are typed from inside it.
    QTimer::singleShot(0, [isWanted] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        // The entry's place from the end, counting what the arrow keys stop at: with nothing
        // highlighted yet, the first Up goes to the last entry.
        int nFromEnd = -1;
        const QList<QAction*> actions = menu->actions();
        for (auto it = actions.crbegin(); it != actions.crend(); ++it) {
            if ((*it)->isSeparator()) continue;
            ++nFromEnd;
            if (isWanted(**it)) break;
        }
        for (int i = 0; i <= nFromEnd; ++i) QTest::keyClick(menu, Qt::Key_Up);
        QTest::keyClick(menu, Qt::Key_Return);
        // A menu that missed its entry would wait for a user forever.
        if (menu->isVisible()) menu->close();
    });
    // Alt+Space, the dialog keyboard's way to open the system menu here as on Windows.
    QTest::keyClick(Focused(dlg), Qt::Key_Space, Qt::AltModifier);
    QApplication::processEvents();
}

// Moves the focus to list nID and opens it: the list's view, or nullptr when nID is no list.
QAbstractItemView* OpenList(CUserDriver& user, CDialog& dlg, int nID) {
    user.FocusByTab(dlg, nID);
    auto* combo = qobject_cast<QComboBox*>(Focused(dlg));
    if (combo == nullptr) return nullptr;
    QTest::keyClick(combo, Qt::Key_F4);  // opens the list, the shown entry highlighted
    QApplication::processEvents();
    return combo->view();
}

class CQtUserDriver : public CUserDriver {
public:
    void WaitUntilActive(CDialog& dlg) override {
        // The offscreen platform has no window manager to activate the window it shows.
        if (QWidget* w = AfxTestWidget(dlg)) {
            QApplication::setActiveWindow(w);
            (void)QTest::qWaitForWindowActive(w, 1000);
        }
        QApplication::processEvents();
    }
    void Pause(CDialog&) override { QApplication::processEvents(); }
    void Press(CDialog& dlg, UserKey key) override {
        Qt::Key qtKey = Qt::Key_Return;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        switch (key) {
            case UserKey::Enter:
                break;
            case UserKey::KeypadEnter:
                qtKey = Qt::Key_Enter;
                modifiers = Qt::KeypadModifier;
                break;
            case UserKey::Escape:
                qtKey = Qt::Key_Escape;
                break;
            case UserKey::Tab:
                qtKey = Qt::Key_Tab;
                break;
            case UserKey::ShiftTab:
                qtKey = Qt::Key_Backtab;
                modifiers = Qt::ShiftModifier;
                break;
            case UserKey::Space:
                qtKey = Qt::Key_Space;
                break;
            case UserKey::Up:
                qtKey = Qt::Key_Up;
                break;
            case UserKey::F1:
                qtKey = Qt::Key_F1;
                break;
            case UserKey::ShiftF1:
                qtKey = Qt::Key_F1;
                modifiers = Qt::ShiftModifier;
                break;
        }
        QTest::keyClick(Focused(dlg), qtKey, modifiers);
        QApplication::processEvents();
    }
    void FocusByTab(CDialog& dlg, int nID) override {
        for (int n = 0; n < 40; ++n) {
            const CWnd* pFocus = CWnd::GetFocus();
            if (pFocus != nullptr && pFocus->GetDlgCtrlID() == nID) return;
            Press(dlg, UserKey::Tab);
        }
    }
    void PickEntry(CDialog& dlg, int nID, int nIndex) override {
        QAbstractItemView* view = OpenList(*this, dlg, nID);
        if (view == nullptr) return;
        QTest::keyClick(view, Qt::Key_Home);
        for (int i = 0; i < nIndex; ++i) QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);  // picks the entry and closes the list
        QApplication::processEvents();
    }
    void PickShownEntry(CDialog& dlg, int nID, bool bWithMouse) override {
        QAbstractItemView* view = OpenList(*this, dlg, nID);
        if (view == nullptr) return;
        if (bWithMouse) {
            const QPoint at = view->visualRect(view->currentIndex()).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        } else {
            QTest::keyClick(view, Qt::Key_Return);  // picks it and closes the list
        }
        QApplication::processEvents();
    }
    void DismissList(CDialog& dlg, int nID) override {
        QAbstractItemView* view = OpenList(*this, dlg, nID);
        if (view == nullptr) return;
        QTest::keyClick(view, Qt::Key_Escape);
        QApplication::processEvents();
    }
    void TypeText(CDialog& dlg, int nID, const char* pszText) override {
        FocusByTab(dlg, nID);
        QWidget* w = Focused(dlg);
        QTest::keyClick(w, Qt::Key_End);
        QTest::keyClicks(w, QString::fromLatin1(pszText));
        QApplication::processEvents();
    }
    void Click(CDialog& dlg, int nID) override {
        if (QWidget* w = AfxTestWidget(dlg, nID)) QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    }
    void RequestClose(CDialog& dlg) override {
        // What the close box and the window manager's close request give the window.
        if (QWidget* w = AfxTestWidget(dlg)) w->close();
        QApplication::processEvents();
    }
    void ChooseSystemMenuEntry(CDialog& dlg, const char* pszText) override {
        const QString wanted = QString::fromUtf8(pszText);
        ChooseInSystemMenu(dlg, [wanted](const QAction& a) { return a.text() == wanted; });
    }
    void ChooseSystemMenuCommand(CDialog& dlg, UINT nID) override {
        ChooseInSystemMenu(dlg, [nID](const QAction& a) { return a.data().toUInt() == nID; });
    }
    RECT WorkArea(CDialog& dlg) override {
        QWidget* w = AfxTestWidget(dlg);
        const QScreen* screen = w ? w->screen() : QGuiApplication::primaryScreen();
        const QRect r = screen ? screen->availableGeometry() : QRect();
        return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }
};
}  // namespace

CUserDriver& AfxTestUserDriver() {
    static CQtUserDriver driver;
    return driver;
}
