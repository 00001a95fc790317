// The user on Linux: the toolkit's own key and mouse events, sent to the focused widget, so the
// framework's dialog keyboard and the lists' keys take their usual paths.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "UserDriver.h"
#include "WindowImpl.h"

namespace {
// The widget that gets the user's keys in this dialog: its focused control, else the dialog (the
// offscreen platform activates no window, so the application's focus may lie elsewhere).
QWidget* Focused(CDialog& dlg) {
    QWidget* pDialog = AfxWidgetFromHandle(dlg.m_hWnd);
    QWidget* w = QApplication::focusWidget();
    if (w == nullptr || pDialog == nullptr || !pDialog->isAncestorOf(w)) {
        w = pDialog ? pDialog->focusWidget() : nullptr;
    }
    return w ? w : pDialog;
}

class CQtUserDriver : public CUserDriver {
public:
    void WaitUntilActive(CDialog& dlg) override {
        // The offscreen platform has no window manager to activate the window it shows.
        if (QWidget* w = AfxWidgetFromHandle(dlg.m_hWnd)) {
            QApplication::setActiveWindow(w);
            (void)QTest::qWaitForWindowActive(w, 1000);
        }
        QApplication::processEvents();
    }
    void Press(CDialog& dlg, UserKey key) override {
        const Qt::Key qtKey = key == UserKey::Enter    ? Qt::Key_Return
                              : key == UserKey::Escape ? Qt::Key_Escape
                                                       : Qt::Key_Tab;
        QTest::keyClick(Focused(dlg), qtKey);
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
        FocusByTab(dlg, nID);
        auto* combo = qobject_cast<QComboBox*>(Focused(dlg));
        if (combo == nullptr) return;
        QTest::keyClick(combo, Qt::Key_F4);  // opens the list
        QApplication::processEvents();
        QWidget* view = combo->view();
        QTest::keyClick(view, Qt::Key_Home);
        for (int i = 0; i < nIndex; ++i) QTest::keyClick(view, Qt::Key_Down);
        QTest::keyClick(view, Qt::Key_Return);  // picks the entry and closes the list
        QApplication::processEvents();
    }
    void PickShownEntry(CDialog& dlg, int nID, bool bWithMouse) override {
        FocusByTab(dlg, nID);
        auto* combo = qobject_cast<QComboBox*>(Focused(dlg));
        if (combo == nullptr) return;
        QTest::keyClick(combo, Qt::Key_F4);  // opens the list, the shown entry highlighted
        QApplication::processEvents();
        QAbstractItemView* view = combo->view();
        if (bWithMouse) {
            const QPoint at = view->visualRect(view->currentIndex()).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        } else {
            QTest::keyClick(view, Qt::Key_Return);  // picks it and closes the list
        }
        QApplication::processEvents();
    }
    void Click(CDialog& dlg, int nID) override {
        CWnd* pButton = dlg.GetDlgItem(nID);
        if (QWidget* w = pButton ? AfxWidgetFromHandle(pButton->m_hWnd) : nullptr)
            QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    }
    void RequestClose(CDialog& dlg) override {
        // What the close box and the window manager's close request give the window.
        dlg.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
        QApplication::processEvents();
    }
    void ChooseSystemMenuEntry(CDialog& dlg, const char* pszText) override {
        // The menu runs a loop of its own once open: the keys are typed from inside it.
        const QString wanted = QString::fromUtf8(pszText);
        QTimer::singleShot(0, [wanted] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return;
            // The entry's place from the end, counting what the arrow keys stop at: with nothing
            // highlighted yet, the first Up goes to the last entry.
            int nFromEnd = -1;
            const QList<QAction*> actions = menu->actions();
            for (auto it = actions.crbegin(); it != actions.crend(); ++it) {
                if ((*it)->isSeparator()) continue;
                ++nFromEnd;
                if ((*it)->text() == wanted) break;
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
};
}  // namespace

CUserDriver& AfxTestUserDriver() {
    static CQtUserDriver driver;
    return driver;
}

// The toolkit's application lives as long as the cases run.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
