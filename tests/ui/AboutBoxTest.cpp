// The calculator's system menu, its About entry and the About box, driven through the real
// dialogs on the offscreen platform.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <vector>

#include "AboutDlg.h"
#include "Menu.h"
#include "ModalRun.h"
#include "QuorvexDlg.h"
#include "ResourceIds.h"
#include "WindowImpl.h"

namespace {

CWinApp g_app;

bool IsOpen(const CWnd& wnd) {
    QWidget* w = AfxWidgetFromHandle(wnd.m_hWnd);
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

QWidget* Widget(const CWnd& wnd) {
    return AfxWidgetFromHandle(wnd.m_hWnd);
}

// The ways a user can end the About box, and the end code each must give.
enum class EndWay { OkButton, Enter, Escape, CloseBox };

void EndAboutBox(CAboutDlg& about, EndWay way) {
    QWidget* w = Widget(about);
    QVERIFY(w != nullptr);
    switch (way) {
        case EndWay::OkButton: {
            auto* ok = static_cast<QPushButton*>(Widget(*about.GetDlgItem(IDOK)));
            QTest::mouseClick(ok, Qt::LeftButton);
            break;
        }
        case EndWay::Enter:
            QTest::keyClick(w, Qt::Key_Return);
            break;
        case EndWay::Escape:
            QTest::keyClick(w, Qt::Key_Escape);
            break;
        case EndWay::CloseBox:
            w->close();
            break;
    }
}

void AddEndWays() {
    QTest::addColumn<EndWay>("way");
    QTest::addColumn<int>("code");
    QTest::newRow("OK button") << EndWay::OkButton << IDOK;
    QTest::newRow("Enter") << EndWay::Enter << IDOK;
    QTest::newRow("Escape") << EndWay::Escape << IDCANCEL;
    QTest::newRow("close box") << EndWay::CloseBox << IDCANCEL;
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

// The state that the About box must leave alone: every list's selection, the figure and the
// unit.
QStringList CalculatorState(CQuorvexDlg& dlg) {
    QStringList state;
    for (int id : {IDC_COMBO_RESOLUTION, IDC_COMBO_QUALITY, IDC_COMBO_FPS, IDC_COMBO_VIDEOFORMAT,
                   IDC_COMBO_YEAR, IDC_COMBO_MONTH, IDC_COMBO_DAY, IDC_COMBO_HOUR, IDC_COMBO_MIN,
                   IDC_COMBO_IGAP, IDC_COMBO_VIDEO}) {
        auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(id));
        state << QString::number(combo->GetCurSel()) + "/" + QString::number(combo->GetCount());
    }
    for (int id : {IDC_EDIT_SPACE, IDC_STATIC_UNIT}) {
        CString text;
        dlg.GetDlgItem(id)->GetWindowText(text);
        state << QString::fromUtf8(text.GetString());
    }
    return state;
}

}  // namespace

class AboutBoxTest : public QObject {
    Q_OBJECT

private slots:
    void systemMenuEndsWithAboutEntry();
    void systemMenuLookupsAndRevert();
    void noAboutEntryWithoutString101_data();
    void noAboutEntryWithoutString101();
    void systemCommandIds_data();
    void systemCommandIds();
    void menuOpensAtPointerAndKeyboardCorner_data();
    void menuOpensAtPointerAndKeyboardCorner();
    void closeEndsCalculator_data();
    void closeEndsCalculator();
    void aboutBoxShowsItsTextsAndIcon();
    void aboutBoxIsOwnedAndCentred_data();
    void aboutBoxIsOwnedAndCentred();
    void aboutBoxEndCodes_data();
    void aboutBoxEndCodes();
    void closingAboutKeepsCalculator_data();
    void closingAboutKeepsCalculator();
    void closeRequestIgnoredWhileAboutOpen();
};

void AboutBoxTest::systemMenuEndsWithAboutEntry() {
    std::vector<MenuEntry> entries;
    bool bGrayed = true;
    RunCalculator([&](CQuorvexDlg& dlg) {
        CMenu* pMenu = dlg.GetSystemMenu(FALSE);
        QVERIFY(pMenu != nullptr);
        entries = Entries(pMenu);
        bGrayed =
            (pMenu->GetMenuState(IDM_ABOUTBOX, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) != 0;
    });
    // The system's entries (Close last among them), a separator, then the program's own.
    QCOMPARE(entries.size(), std::size_t{5});
    QCOMPARE(entries[0].nID, SC_MINIMIZE);
    QCOMPARE(entries[1].nID, 0u);
    QCOMPARE(entries[2].nID, SC_CLOSE);
    QCOMPARE(entries[3], (MenuEntry{0, ""}));
    QCOMPARE(entries[4], (MenuEntry{IDM_ABOUTBOX, "About the software"}));
    QVERIFY(!bGrayed);
}

void AboutBoxTest::systemMenuLookupsAndRevert() {
    RunCalculator([](CQuorvexDlg& dlg) {
        CMenu* pMenu = dlg.GetSystemMenu(FALSE);
        QVERIFY(pMenu != nullptr);
        QCOMPARE(dlg.GetSystemMenu(FALSE), pMenu);  // the window's one menu, not a copy
        QCOMPARE(CMenu::FromHandle(pMenu->m_hMenu), pMenu);
        const int count = pMenu->GetMenuItemCount();
        QVERIFY(!pMenu->AppendMenu(MF_STRING, 40, nullptr));
        QVERIFY(pMenu->AppendMenu(MF_STRING | MF_GRAYED, 48, "Extra"));
        QCOMPARE(pMenu->GetMenuItemCount(), count + 1);

        struct Lookup {
            UINT nIDItem, nFlags, nState;
            const char* pszText;
        };
        const Lookup lookups[] = {
            {48, MF_BYCOMMAND, MF_GRAYED, "Extra"},
            {static_cast<UINT>(count), MF_BYPOSITION, MF_GRAYED, "Extra"},
            {static_cast<UINT>(count - 2), MF_BYPOSITION, MF_SEPARATOR, ""},
            {IDM_ABOUTBOX, MF_BYCOMMAND, MF_STRING, "About the software"},
            {0, MF_BYCOMMAND, 0xFFFFFFFF, ""},  // a separator has no command
            {49, MF_BYCOMMAND, 0xFFFFFFFF, ""},
            {static_cast<UINT>(count + 1), MF_BYPOSITION, 0xFFFFFFFF, ""},
        };
        for (const Lookup& l : lookups) {
            CString text("stale");
            pMenu->GetMenuString(l.nIDItem, text, l.nFlags);
            QCOMPARE(QString::fromUtf8(text.GetString()), QString::fromUtf8(l.pszText));
            QCOMPARE(pMenu->GetMenuState(l.nIDItem, l.nFlags), l.nState);
        }
        QCOMPARE(pMenu->GetMenuItemID(-1), 0xFFFFFFFFu);
        QCOMPARE(pMenu->GetMenuItemID(count + 1), 0xFFFFFFFFu);

        // Reverting drops what the program appended; the next request gives the system's own.
        QVERIFY(dlg.GetSystemMenu(TRUE) == nullptr);
        const std::vector<MenuEntry> fresh = Entries(dlg.GetSystemMenu(FALSE));
        QVERIFY(!fresh.empty());
        QCOMPARE(fresh.back().nID, SC_CLOSE);
    });
}

void AboutBoxTest::noAboutEntryWithoutString101_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("present");
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("empty") << QByteArray("", 1) << true;
}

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

void AboutBoxTest::systemCommandIds_data() {
    QTest::addColumn<quint64>("id");
    QTest::addColumn<bool>("opensAbout");
    QTest::newRow("16") << quint64{16} << true;
    QTest::newRow("17") << quint64{17} << true;
    QTest::newRow("31") << quint64{31} << true;
    QTest::newRow("0x00010010") << quint64{0x00010010} << true;
    QTest::newRow("0xFFFF001F") << quint64{0xFFFF001F} << true;
    QTest::newRow("0x7A5C0013") << quint64{0x7A5C0013} << true;
    QTest::newRow("15") << quint64{15} << false;
    QTest::newRow("32") << quint64{32} << false;
    QTest::newRow("0") << quint64{0} << false;
    QTest::newRow("0x00010020") << quint64{0x00010020} << false;
    QTest::newRow("0x00110000") << quint64{0x00110000} << false;
    QTest::newRow("SC_RESTORE") << quint64{SC_RESTORE} << false;
}

void AboutBoxTest::systemCommandIds() {
    QFETCH(quint64, id);
    QFETCH(bool, opensAbout);
    int nAbout = 0;
    bool bStillOpen = false;
    const INT_PTR result = RunCalculator(
        [&](CQuorvexDlg& dlg) {
            dlg.SendMessage(WM_SYSCOMMAND, static_cast<WPARAM>(id), 0);
            bStillOpen = IsOpen(dlg) && !dlg.IsIconic();
        },
        [&](CAboutDlg&) { ++nAbout; });
    QCOMPARE(nAbout, opensAbout ? 1 : 0);
    // An id that the system does not know changes nothing.
    QVERIFY(bStillOpen);
    QCOMPARE(result, INT_PTR{IDOK});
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
            QWidget* w = Widget(dlg);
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

void AboutBoxTest::closeEndsCalculator_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("SC_CLOSE") << 0;
    QTest::newRow("SC_CLOSE with low bits") << 1;
    QTest::newRow("Close in the menu") << 2;
}

void AboutBoxTest::closeEndsCalculator() {
    QFETCH(int, how);
    int nAbout = 0;
    bool bEndedAtOnce = false;
    PopupSeen seen;
    const INT_PTR result = RunCalculator(
        [&](CQuorvexDlg& dlg) {
            if (how == 2) {
                ChooseInNextPopup(SC_CLOSE, seen);
                QTest::keyClick(Widget(dlg), Qt::Key_Space, Qt::AltModifier);
            } else {
                dlg.SendMessage(WM_SYSCOMMAND, how == 0 ? SC_CLOSE : SC_CLOSE | 0x3, 0);
            }
            bEndedAtOnce = !IsOpen(dlg);
        },
        [&](CAboutDlg&) { ++nAbout; });
    QVERIFY(bEndedAtOnce);
    QCOMPARE(result, INT_PTR{IDCANCEL});
    QCOMPARE(nAbout, 0);
}

void AboutBoxTest::aboutBoxShowsItsTextsAndIcon() {
    QString caption;
    QStringList texts;
    QImage shown;
    RunCalculator([&](CQuorvexDlg& dlg) { dlg.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0); },
                  [&](CAboutDlg& about) {
                      CString text;
                      about.GetWindowText(text);
                      caption = QString::fromUtf8(text.GetString());
                      for (CWnd* p = about.GetWindow(GW_CHILD); p; p = p->GetWindow(GW_HWNDNEXT)) {
                          p->GetWindowText(text);
                          texts << QString::fromUtf8(text.GetString());
                          if (auto* label = qobject_cast<QLabel*>(Widget(*p));
                              label && !label->pixmap().isNull())
                              shown = label->pixmap().toImage();
                      }
                  });
    QCOMPARE(caption, QString("关于 Quorvex"));
    QCOMPARE(texts.size(), 4);
    QCOMPARE(texts[1], QString("Quorvex 1.0 版"));
    QVERIFY(!texts[2].isEmpty());
    QCOMPARE(texts[3], QString("确定"));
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

void AboutBoxTest::aboutBoxIsOwnedAndCentred_data() {
    QTest::addColumn<bool>("minimised");
    QTest::newRow("over the calculator") << false;
    QTest::newRow("calculator minimised") << true;
}

void AboutBoxTest::aboutBoxIsOwnedAndCentred() {
    QFETCH(bool, minimised);
    QRect calculator, box, work;
    bool bCalculatorEnabledDuring = true, bCalculatorEnabledAfter = false;
    RunCalculator(
        [&](CQuorvexDlg& dlg) {
            if (minimised) {
                dlg.ShowWindow(SW_MINIMIZE);
                QTRY_VERIFY(dlg.IsIconic());
            }
            calculator = Widget(dlg)->frameGeometry();
            work = Widget(dlg)->screen()->availableGeometry();
            dlg.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
            bCalculatorEnabledAfter = dlg.IsWindowEnabled() != FALSE;
        },
        [&](CAboutDlg& about) {
            box = Widget(about)->frameGeometry();
            bCalculatorEnabledDuring = AfxGetMainWnd()->IsWindowEnabled() != FALSE;
            QVERIFY(Widget(about)->isEnabled());
        });
    QVERIFY(!bCalculatorEnabledDuring);
    QVERIFY(bCalculatorEnabledAfter);
    const QPoint centre = minimised ? work.center() : calculator.center();
    // Within the rounding of two halvings on each axis.
    const QPoint offset = box.center() - centre;
    QVERIFY2(std::abs(offset.x()) <= 2 && std::abs(offset.y()) <= 2,
             qPrintable(QString("box centre %1,%2, expected %3,%4")
                            .arg(box.center().x())
                            .arg(box.center().y())
                            .arg(centre.x())
                            .arg(centre.y())));
    QVERIFY(work.contains(box));
}

void AboutBoxTest::aboutBoxEndCodes_data() {
    AddEndWays();
}

void AboutBoxTest::aboutBoxEndCodes() {
    QFETCH(EndWay, way);
    QFETCH(int, code);
    CAboutDlg about;
    const INT_PTR result = AfxTestRunModal(
        about, [&] { EndAboutBox(about, way); }, -2);
    QCOMPARE(result, INT_PTR{code});
}

void AboutBoxTest::closingAboutKeepsCalculator_data() {
    AddEndWays();
}

void AboutBoxTest::closingAboutKeepsCalculator() {
    QFETCH(EndWay, way);
    QStringList before, after;
    bool bEnded = false;
    RunCalculator(
        [&](CQuorvexDlg& dlg) {
            // Away from the first entries, then a figure to keep.
            const std::pair<int, int> choices[] = {
                {IDC_COMBO_YEAR, 1},    {IDC_COMBO_DAY, 3},  {IDC_COMBO_RESOLUTION, 5},
                {IDC_COMBO_QUALITY, 4}, {IDC_COMBO_FPS, 24}, {IDC_COMBO_VIDEO, 1}};
            for (auto [id, index] : choices)
                static_cast<CComboBox*>(dlg.GetDlgItem(id))->SetCurSel(index);
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BUTTON_CALCULATE, BN_CLICKED), 0);
            before = CalculatorState(dlg);
            dlg.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
            after = CalculatorState(dlg);
            bEnded = !IsOpen(dlg);
        },
        [&](CAboutDlg& about) { EndAboutBox(about, way); });
    QVERIFY(!bEnded);
    QVERIFY(!before.isEmpty());
    QVERIFY2(!before[11].isEmpty(), "Calculate gave no figure");
    QCOMPARE(after, before);
}

// The window manager's close request reaches the calculator as a close event; disabled under its
// About box, the calculator ignores it, and afterwards takes it again.
void AboutBoxTest::closeRequestIgnoredWhileAboutOpen() {
    bool bCalculatorOpenDuring = false, bAboutOpenDuring = false, bEndedAfter = false;
    const INT_PTR result = RunCalculator(
        [&](CQuorvexDlg& dlg) {
            dlg.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
            Widget(dlg)->close();
            bEndedAfter = !IsOpen(dlg);
        },
        [&](CAboutDlg& about) {
            Widget(*AfxGetMainWnd())->close();
            QCoreApplication::processEvents();
            bCalculatorOpenDuring = IsOpen(*AfxGetMainWnd());
            bAboutOpenDuring = IsOpen(about);
        });
    QVERIFY(bCalculatorOpenDuring);
    QVERIFY(bAboutOpenDuring);
    QVERIFY(bEndedAfter);
    QCOMPARE(result, INT_PTR{IDCANCEL});
}

QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
