// What only the Qt backend has around the About box: the system menu as a popup of the toolkit
// (where it opens, and the right-click that opens it), the string table that a test can change,
// the icon's pixmap, and the window manager's close request to a disabled window. The About box's
// behaviour on both backends, its place on the screen among it, is in BehaviourTable.cpp.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <vector>

#include "AboutDlg.h"
#include "Menu.h"
#include "ModalRun.h"
#include "QtTestMain.h"
#include "QtWidget.h"
#include "QuorvexDlg.h"
#include "ResourceIds.h"
#include "WindowImpl.h"

namespace {

CWinApp g_app;

bool IsOpen(const CWnd& wnd) {
    QWidget* w = AfxTestWidget(wnd);
    return w != nullptr && w->isVisible();
}

// Runs the calculator modally, as start-up does (the main window): whileOpen once it shows,
// onAbout for each About box that opens meanwhile. The calculator is ended with IDOK afterwards
// if still open; returns its end code.
INT_PTR RunCalculator(const std::function<void(CQuorvexDlg&)>& whileOpen,
                      const std::function<void(CAboutDlg&)>& onAbout = {}) {
    CQuorvexDlg dlg;
    g_app.m_pMainWnd = &dlg;
    const INT_PTR result = AfxTestRunModal(
        dlg, [&] { whileOpen(dlg); }, IDOK,
        [&](CDialog& other) {
            if (auto* about = dynamic_cast<CAboutDlg*>(&other); about && onAbout) onAbout(*about);
        });
    g_app.m_pMainWnd = nullptr;
    return result;
}

struct MenuEntry {
    UINT nID;
    QString text;
    bool operator==(const MenuEntry&) const = default;
};

std::vector<MenuEntry> Entries(CMenu* pMenu) {
    std::vector<MenuEntry> entries;
    for (int i = 0; pMenu && i < pMenu->GetMenuItemCount(); ++i) {
        CString text;
        pMenu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        entries.push_back({pMenu->GetMenuItemID(i), QString::fromUtf8(text.GetString())});
    }
    return entries;
}

// What a popup menu showed, and where.
struct PopupSeen {
    bool bShown = false;
    QPoint pos;
    QStringList texts;  // separators as ""
};

// Waits for the next popup menu, records it, and chooses the entry with command id nChoose
// (or dismisses the menu when there is none) with the keyboard, as a user would.
void ChooseInNextPopup(UINT nChoose, PopupSeen& seen, int attempts = 200) {
    QTimer::singleShot(10, [&seen, nChoose, attempts] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            if (attempts > 0) ChooseInNextPopup(nChoose, seen, attempts - 1);
            return;
        }
        seen.bShown = true;
        seen.pos = menu->pos();
        QAction* target = nullptr;
        for (QAction* a : menu->actions()) {
            seen.texts << (a->isSeparator() ? QString() : a->text());
            if (!a->isSeparator() && a->data().toUInt() == nChoose) target = a;
        }
        if (target) {
            menu->setActiveAction(target);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
}

}  // namespace

class AboutBoxTest : public QObject {
    Q_OBJECT

private slots:
    void noAboutEntryWithoutString101_data();
    void noAboutEntryWithoutString101();
    void menuOpensAtPointerAndKeyboardCorner_data();
    void menuOpensAtPointerAndKeyboardCorner();
    void aboutBoxShowsItsIcon();
    void closeRequestIgnoredWhileAboutOpen();
};

void AboutBoxTest::noAboutEntryWithoutString101_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("present");
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("empty") << QByteArray("", 1) << true;
}

// Here the string table is the program's registry, which a test can change; on Windows the strings
// are the executable's own resources.
void AboutBoxTest::noAboutEntryWithoutString101() {
    QFETCH(QByteArray, text);
    QFETCH(bool, present);
    const auto original = CResourceTable::Find(ResourceKind::String, IDS_ABOUTBOX);
    QVERIFY(!original.empty());
    CResourceTable::Register(ResourceKind::String, IDS_ABOUTBOX,
                             present ? text.constData() : nullptr,
                             static_cast<std::size_t>(text.size()));
    std::vector<MenuEntry> entries;
    int nAbout = 0;
    RunCalculator(
        [&](CQuorvexDlg& dlg) {
            entries = Entries(dlg.GetSystemMenu(FALSE));
            dlg.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);  // the handler still knows the id
        },
        [&](CAboutDlg&) { ++nAbout; });
    CResourceTable::Register(ResourceKind::String, IDS_ABOUTBOX, original.data(), original.size());
    QVERIFY(!entries.empty());
    QCOMPARE(entries.back().nID, SC_CLOSE);
    QCOMPARE(entries.size(), std::size_t{3});
    QCOMPARE(nAbout, 1);
}

void AboutBoxTest::menuOpensAtPointerAndKeyboardCorner_data() {
    QTest::addColumn<bool>("keyboard");
    QTest::newRow("right-click on the background") << false;
    QTest::newRow("Alt+Space") << true;
}

void AboutBoxTest::menuOpensAtPointerAndKeyboardCorner() {
    QFETCH(bool, keyboard);
    PopupSeen seen;
    QPoint expected;
    int nAbout = 0;
    RunCalculator(
        [&](CQuorvexDlg& dlg) {
            QWidget* w = AfxTestWidget(dlg);
            ChooseInNextPopup(IDM_ABOUTBOX, seen);
            if (keyboard) {
                expected = w->mapToGlobal(QPoint(0, 0));
                QTest::keyClick(w, Qt::Key_Space, Qt::AltModifier);
            } else {
                // Left of the first list, below the duration row: no control there.
                const QPoint local(6, w->height() - 6);
                QVERIFY(w->childAt(local) == nullptr);
                expected = w->mapToGlobal(local);
                QContextMenuEvent event(QContextMenuEvent::Mouse, local, expected);
                QApplication::sendEvent(w, &event);
            }
        },
        [&](CAboutDlg&) { ++nAbout; });
    QVERIFY(seen.bShown);
    QCOMPARE(seen.pos, expected);
    QVERIFY(seen.texts.size() >= 3);
    QCOMPARE(seen.texts.last(), QString("About the software"));
    QCOMPARE(seen.texts[seen.texts.size() - 2], QString());
    QCOMPARE(nAbout, 1);
}

void AboutBoxTest::aboutBoxShowsItsIcon() {
    QImage shown;
    RunCalculator([&](CQuorvexDlg& dlg) { dlg.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0); },
                  [&](CAboutDlg& about) {
                      for (CWnd* p = about.GetWindow(GW_CHILD); p; p = p->GetWindow(GW_HWNDNEXT)) {
                          if (auto* label = qobject_cast<QLabel*>(AfxTestWidget(*p));
                              label && !label->pixmap().isNull())
                              shown = label->pixmap().toImage();
                      }
                  });
    // The icon is icon IDI_ABOUT at the system's icon size.
    HICON hIcon = LoadIcon(AfxGetResourceHandle(), IDI_ABOUT);
    QVERIFY(hIcon != nullptr);
    const int cx = GetSystemMetrics(SM_CXICON);
    const QImage expected = hIcon->icon.pixmap(QSize(cx, cx)).toImage();
    QCOMPARE(shown.size(), QSize(cx, cx));
    QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32),
             expected.convertToFormat(QImage::Format_ARGB32));
    QVERIFY(hIcon != LoadIcon(AfxGetResourceHandle(), IDR_MAINFRAME));
}

// The window manager's close request reaches the calculator as a close event; disabled under its
// About box, the calculator ignores it, and afterwards takes it again. On Windows the system
// asks a disabled window nothing (its close box takes no click, Alt+F4 goes to the About box).
void AboutBoxTest::closeRequestIgnoredWhileAboutOpen() {
    bool bCalculatorOpenDuring = false, bAboutOpenDuring = false, bEndedAfter = false;
    const INT_PTR result = RunCalculator(
        [&](CQuorvexDlg& dlg) {
            dlg.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
            AfxTestWidget(dlg)->close();
            bEndedAfter = !IsOpen(dlg);
        },
        [&](CAboutDlg& about) {
            AfxTestWidget(*AfxGetMainWnd())->close();
            QCoreApplication::processEvents();
            bCalculatorOpenDuring = IsOpen(*AfxGetMainWnd());
            bAboutOpenDuring = IsOpen(about);
        });
    QVERIFY(bCalculatorOpenDuring);
    QVERIFY(bAboutOpenDuring);
    QVERIFY(bEndedAfter);
    QCOMPARE(result, INT_PTR{IDCANCEL});
}

QUORVEX_QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
