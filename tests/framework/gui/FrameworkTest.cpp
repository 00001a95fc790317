// The dialog framework on its own: dialog units, the window built from the calculator's template,
// wrappers and run-time class names, list semantics, message routing, and the window-text walk.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>

#include "ModalRun.h"
#include "MultiLanguage.h"
#include "ResourceIds.h"
#include "TempDir.h"
#include "WindowImpl.h"
#include "afxwin.h"

namespace {

// Runs dialogs made from the calculator's template in their modal loop and checks what the
// framework does with them. A test sets up a fixture dialog, gives it a binding function that data
// exchange calls, and passes RunModal a lambda that sends messages or simulated keys and clicks
// while the window is shown. The fixture logs the handlers that ran, and the application object
// below records a command the dialog leaves unhandled. The dialog font, the chosen language, the
// application's main window and its command list outlive a single dialog, so tests that change
// them set them up or put them back themselves.
class CTestApp : public CWinApp {
public:
    std::vector<UINT> m_commands;
    // Records the literal 42, not the id of the message, so the number has to stay the same as the
    // one in the map entry below.
    afx_msg void OnAppCommand() { m_commands.push_back(42); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
ON_COMMAND(42, &CTestApp::OnAppCommand)
END_MESSAGE_MAP()
CTestApp theTestApp;

// A dialog on the calculator's template whose bindings and handlers each test chooses.
class CFixtureDlg : public CDialog {
    DECLARE_DYNAMIC(CFixtureDlg)
public:
    // Every fixture uses the real template, so control ids, order, texts and sizes checked in the
    // tests are those of the calculator's window.
    CFixtureDlg() : CDialog(IDD_QUORVEX_DIALOG) {}
    // Left empty, no control is bound and the dialog's children keep their temporary wrappers.
    std::function<void(CDataExchange*)> m_bind;
    std::function<void(CFixtureDlg&)> m_drive;
    // Handler names in call order. Tests compare the whole list, so an extra or doubled
    // notification fails them as well as a lost one.
    std::vector<std::string> m_log;
    using CDialog::OnWndMsg;

protected:
    // Runs for loading and for saving alike; pDX carries the direction. The bound function
    // therefore has to work both ways, as the DDX calls do.
    void DoDataExchange(CDataExchange* pDX) override {
        if (m_bind) m_bind(pDX);
    }
    // Logs before the base class runs, because the base call saves the fields and ends the dialog.
    void OnOK() override {
        m_log.push_back("OnOK");
        CDialog::OnOK();
    }
    afx_msg void OnCalculate() { m_log.push_back("Calculate"); }
    afx_msg void OnListChange() { m_log.push_back("SelChange"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNAMIC(CFixtureDlg, CDialog)
BEGIN_MESSAGE_MAP(CFixtureDlg, CDialog)
ON_BN_CLICKED(IDC_BUTTON_CALCULATE, &CFixtureDlg::OnCalculate)
ON_CBN_SELCHANGE(IDC_COMBO_RESOLUTION, &CFixtureDlg::OnListChange)
END_MESSAGE_MAP()

// Edit-field wrapper of our own that reports its own class name.
class CMyEdit : public CEdit {
    // Gives the class a run-time name of its own. Without it GetRuntimeClass would report the
    // inherited "CEdit", and the window-text walk would leave the bound field untranslated.
    DECLARE_DYNAMIC(CMyEdit)
};
IMPLEMENT_DYNAMIC(CMyEdit, CEdit)

// drive runs inside the modal loop once the window is shown; a dialog it leaves open ends with -2.
INT_PTR RunModal(CFixtureDlg& dlg, const std::function<void(CFixtureDlg&)>& drive) {
    // A failed QVERIFY or QCOMPARE inside drive returns from that lambda alone, before its
    // EndDialog. The -2 then closes the window, so a failing test does not hang in the modal loop.
    return AfxTestRunModal(
        dlg, [&] { drive(dlg); }, -2);
}

// Goes from control id to wrapper to handle to Qt widget, so a test can act on the widget as a
// user would. Gives null when the dialog has no control with that id.
QWidget* Widget(CWnd& dlg, int id) {
    CWnd* item = dlg.GetDlgItem(id);
    return item ? AfxWidgetFromHandle(item->m_hWnd) : nullptr;
}

// Reads through the wrapper, not the widget, so the framework's own text access is tested too.
// pWnd must not be null.
CString Text(CWnd* pWnd) {
    CString s;
    pWnd->GetWindowText(s);
    return s;
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data
// supplies the rows for the test of the same name, which then runs once per row.
class FrameworkTest : public QObject {
    Q_OBJECT

private:
    // One folder for the whole run. Tests here hand it to InitLanguage as a folder without
    // Config.ini, so nothing may be written into it.
    CTempDir m_dir;

private slots:
    void mulDivRoundsHalvesAwayFromZero_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("expected");
        QTest::newRow("exact") << 8 << 6 << 4 << 12;
        QTest::newRow("half up") << 3 << 6 << 4 << 5;
        // -3 * 6 / 4 is -4.5 and must give -5; adding a half and rounding down would give -4.
        QTest::newRow("half away from zero") << -3 << 6 << 4 << -5;
        QTest::newRow("below half") << 7 << 7 << 4 << 12;
        // The template's width: 321 * 6 / 4 is 481.5, so the half has to round up to 482. Plain
        // integer division would make the window one pixel too narrow.
        QTest::newRow("321 du at 6 px") << 321 << 6 << 4 << 482;
        QTest::newRow("200 du at 12 px") << 200 << 12 << 8 << 300;
        // The sign of the divisor counts like that of the other factors: 18 / -4 is -4.5, which
        // again goes to -5.
        QTest::newRow("negative divisor") << 3 << 6 << -4 << -5;
        // -1 is the error value, so a caller cannot tell it from a true result of -1.
        QTest::newRow("zero divisor") << 3 << 6 << 0 << -1;
    }
    void mulDivRoundsHalvesAwayFromZero() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(int, expected);
        QCOMPARE(MulDiv(a, b, c), expected);
    }

    // The face a language asks for: the first of its list that is installed, by exact family
    // name (a face the font configuration would substitute does not count), at its size, with
    // the window in dialog units of that face; otherwise the template's font. A dialog that
    // keeps its template's font keeps it whatever the language asks.
    void languageFaceReplacesTheTemplateFont_data() {
        QTest::addColumn<QStringList>("faces");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("taken");  // empty: the template's font stays
        QTest::newRow("first face installed")
            << QStringList{"DejaVu Sans", "AR PL UMing CN"} << 12 << "DejaVu Sans";
        QTest::newRow("first face missing, next one taken")
            << QStringList{"No Such Face Here", "AR PL UMing CN"} << 10 << "AR PL UMing CN";
        // 0 points means that only the face changes; the expected font below then takes its size
        // from the template.
        QTest::newRow("size left to the template")
            << QStringList{"DejaVu Sans"} << 0 << "DejaVu Sans";
        // Font matching would quietly answer a request for Tahoma with another face. Taking that
        // as a hit would stop the search at a face that is not there.
        QTest::newRow("substituted face is not installed")
            << QStringList{"Tahoma", "No Such Face Here"} << 9 << "";
        QTest::newRow("empty list") << QStringList{} << 9 << "";
    }
    void languageFaceReplacesTheTemplateFont() {
        QFETCH(QStringList, faces);
        QFETCH(int, points);
        QFETCH(QString, taken);
        std::vector<CString> list;
        for (const QString& face : faces) list.emplace_back(face.toStdString());
        // The call returns the family it took, or an empty string when it stays with the
        // template's font. The choice then applies to dialogs opened afterwards.
        QCOMPARE(QString::fromUtf8(AfxSetDialogFont(list, points).GetString()), taken);
        const DlgTemplate* t = AfxFindDialogTemplate(IDD_QUORVEX_DIALOG);
        const QFont expected =
            taken.isEmpty()
                ? AfxDialogFont(t->pszFaceName, t->nPointSize, t->nWeight, t->bItalic)
                : AfxDialogFont(taken.toUtf8().constData(), points ? points : t->nPointSize,
                                t->nWeight, t->bItalic);
        const QFont templateFont =
            AfxDialogFont(t->pszFaceName, t->nPointSize, t->nWeight, t->bItalic);
        // The same language font is in force for both passes; only the dialog's flag differs. With
        // false the template's font must appear even where a face was taken.
        for (const bool bLanguageFont : {true, false}) {
            QFont shown;
            QSize client;
            CFixtureDlg dlg;
            dlg.m_bLanguageFont = bLanguageFont;
            // Values are copied out while the window exists and compared after the loop. There a
            // failed check leaves the test itself, not just the lambda.
            RunModal(dlg, [&](CFixtureDlg& d) {
                QWidget* w = AfxWidgetFromHandle(d.m_hWnd);
                shown = w->font();
                client = w->size();
                d.EndDialog(IDCANCEL);
            });
            const QFont want = bLanguageFont ? expected : templateFont;
            // The units come from the font that is wanted, not from the one shown, so a window
            // laid out with another face's metrics fails the size check.
            const DialogBaseUnits du = AfxDialogBaseUnits(want);
            QCOMPARE(QFontInfo(shown).family(), QFontInfo(want).family());
            QCOMPARE(shown.pixelSize(), want.pixelSize());
            QCOMPARE(client, QSize(MulDiv(t->cx, du.cx, 4), MulDiv(t->cy, du.cy, 8)));
        }
        // The chosen font outlives the dialogs. The empty list brings the template's font back,
        // which the next test relies on for its 9 points.
        AfxSetDialogFont({}, 0);
    }

    void templateBecomesAFixedWindowInDialogUnitsOfItsFont() {
        CFixtureDlg dlg;
        RunModal(dlg, [](CFixtureDlg& d) {
            QWidget* w = AfxWidgetFromHandle(d.m_hWnd);
            const QFont font = w->font();
            // "宋体" is not installed here: one font covers Latin and Chinese instead.
            const QFontMetrics fm(font);
            QVERIFY(fm.inFontUcs4(U'A'));
            QVERIFY(fm.inFontUcs4(U'分'));
            QVERIFY(fm.inFontUcs4(U'计'));
            QVERIFY(QFontInfo(font).family().contains(QStringLiteral("CJK")));
            const int dpi = qRound(w->screen()->logicalDotsPerInchY());
            // Points to pixels, rounded by adding half of 72: at 96 dpi, (864 + 36) / 72 gives 12.
            QCOMPARE(font.pixelSize(), (9 * dpi + 36) / 72);

            int letters = 0;
            for (char ch = 'A'; ch <= 'Z'; ++ch) letters += fm.horizontalAdvance(QChar(ch));
            for (char ch = 'a'; ch <= 'z'; ++ch) letters += fm.horizontalAdvance(QChar(ch));
            // The average width of the 52 letters, rounded to the nearest pixel: a sum of 320
            // gives 320 / 26 = 12, then 13 / 2 = 6.
            const int cx = (letters / 26 + 1) / 2;
            const int cy = fm.ascent() + fm.descent();
            // Does the rounding without MulDiv, so a fault there cannot hide itself. 321 units at
            // 6 px: (321 * 6 * 2 + 4) / 8 = 482. Halves go up, which holds for the non-negative
            // values used here.
            const auto px = [](int du, int unit, int div) {
                return (du * unit * 2 + div) / (2 * div);
            };
            QCOMPARE(w->size(), QSize(px(321, cx, 4), px(200, cy, 8)));
            // Equal limits are what make the window fixed in size.
            QCOMPARE(w->minimumSize(), w->maximumSize());
            RECT r{108, 125, 108 + 50, 125 + 14};
            // Converts the edges in place, and the button's size is the difference of the rounded
            // edges. At 15 px per 8 units, 125 and 139 become 234 and 261, a height of 27, while
            // 14 units alone would round to 26.
            d.MapDialogRect(&r);
            QCOMPARE(r.left, px(108, cx, 4));
            QCOMPARE(r.bottom, px(139, cy, 8));
            QCOMPARE(Widget(d, IDC_BUTTON_CALCULATE)->geometry(),
                     QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
            // A list's template height includes its drop-down: closed, it has the style's height.
            auto* list = qobject_cast<QComboBox*>(Widget(d, IDC_COMBO_RESOLUTION));
            QCOMPARE(list->pos(), QPoint(px(72, cx, 4), px(67, cy, 8)));
            QCOMPARE(list->height(), list->sizeHint().height());
            QVERIFY(list->maxVisibleItems() > 5);

            const Qt::WindowFlags flags = w->windowFlags();
            QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
            QVERIFY(flags & Qt::WindowMinimizeButtonHint);
            QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
            QVERIFY(flags & Qt::WindowCloseButtonHint);
            const QPoint centre = w->screen()->availableGeometry().center();
            // Centred in the work area; the frame, which the window manager adds around the
            // client area later, may shift it by its own size at most.
            const int frame =
                w->frameGeometry().width() - w->width() + w->frameGeometry().height() - w->height();
            // The 2 allows for centres that fall between pixels, one for each axis.
            QVERIFY2((w->frameGeometry().center() - centre).manhattanLength() <= frame + 2,
                     qPrintable(QStringLiteral("window at %1,%2, work area centre %3,%4")
                                    .arg(w->x())
                                    .arg(w->y())
                                    .arg(centre.x())
                                    .arg(centre.y())));
            d.EndDialog(IDCANCEL);
        });
    }

    void childrenComeInTemplateOrderWithTheirWrappersClassNames() {
        CFixtureDlg dlg;
        CComboBox list;
        // A wrapper becomes permanent through DDX_Control, which runs when the dialog first loads
        // its fields. It is declared outside the lambda so that it can still be inspected after
        // the window is gone.
        dlg.m_bind = [&](CDataExchange* pDX) { DDX_Control(pDX, IDC_COMBO_RESOLUTION, list); };
        RunModal(dlg, [&](CFixtureDlg& d) {
            // clang-format off
            const int ids[] = {
                -1, IDC_COMBO_RESOLUTION, -1, IDC_COMBO_QUALITY, -1, IDC_COMBO_FPS,
                -1, IDC_COMBO_VIDEOFORMAT, IDC_EDIT_SPACE, IDC_STATIC_UNIT,
                IDC_COMBO_YEAR, -1, IDC_COMBO_MONTH, -1, IDC_COMBO_DAY, -1,
                IDC_COMBO_HOUR, -1, IDC_COMBO_MIN, -1, -1, -1, -1,
                IDC_COMBO_IGAP, IDC_BUTTON_CALCULATE, IDC_COMBO_VIDEO, -1};
            // clang-format on
            std::vector<int> seen;
            std::vector<std::string> classes;
            // Follows the sibling chain, so the result shows the order of the windows. Items with
            // id -1 cannot be told apart by id and are checked by position.
            for (CWnd* c = d.GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
                seen.push_back(c->GetDlgCtrlID());
                classes.emplace_back(c->GetRuntimeClass()->m_lpszClassName);
            }
            QCOMPARE(seen, std::vector<int>(std::begin(ids), std::end(ids)));
            QCOMPARE(classes[1], std::string("CComboBox"));  // bound by data exchange
            QCOMPARE(classes[3], std::string("CWnd"));       // a list nobody bound
            QCOMPARE(classes[8], std::string("CWnd"));       // the field, not bound as a control
            // A bound handle leads back to the caller's own object, not to a second wrapper for
            // the same window.
            QVERIFY(CWnd::FromHandle(list.m_hWnd) == &list);
            QVERIFY(CWnd::FromHandle(nullptr) == nullptr);
            QCOMPARE(d.GetRuntimeClass()->m_lpszClassName, "CFixtureDlg");
            QVERIFY(d.IsKindOf(RUNTIME_CLASS(CDialog)));
            // A temporary wrapper is the same object throughout one message.
            QVERIFY(d.GetDlgItem(IDC_STATIC_UNIT) == d.GetDlgItem(IDC_STATIC_UNIT));
            // The temporary wrapper must not enter the permanent map; FromHandlePermanent finds
            // bound objects only and creates none.
            QVERIFY(CWnd::FromHandlePermanent(d.GetDlgItem(IDC_STATIC_UNIT)->m_hWnd) == nullptr);
            d.EndDialog(IDCANCEL);
        });
        // The window's end detaches the permanent wrapper.
        QVERIFY(list.m_hWnd == nullptr);
        QVERIFY(dlg.m_hWnd == nullptr);
    }

    void listsSelectOnlyWhenTold() {
        CFixtureDlg dlg;
        CComboBox list;
        dlg.m_bind = [&](CDataExchange* pDX) { DDX_Control(pDX, IDC_COMBO_QUALITY, list); };
        RunModal(dlg, [&](CFixtureDlg& d) {
            QCOMPARE(list.GetCurSel(), CB_ERR);
            QCOMPARE(list.AddString("a"), 0);
            QCOMPARE(list.AddString("b"), 1);
            // A QComboBox selects the first entry added to an empty list by itself. The wrapper
            // has to prevent that, or a list would look chosen before anyone chose.
            QCOMPARE(list.GetCurSel(), CB_ERR);
            QCOMPARE(list.SetCurSel(1), 1);
            QCOMPARE(list.GetCurSel(), 1);
            QCOMPARE(Text(&list), CString("b"));
            QCOMPARE(list.AddString("c"), 2);
            QCOMPARE(list.GetCurSel(), 1);  // unsorted, selection kept
            // Three entries have indexes 0 to 2, so 3 is out of range. The call fails and also
            // clears the selection that was at 1.
            QCOMPARE(list.SetCurSel(3), CB_ERR);
            QCOMPARE(list.GetCurSel(), CB_ERR);
            // -1 is the regular way to clear the selection, yet the return value is CB_ERR here
            // too. It cannot serve as a sign of failure.
            QCOMPARE(list.SetCurSel(-1), CB_ERR);
            list.ResetContent();
            QCOMPARE(list.GetCount(), 0);
            QCOMPARE(list.GetCurSel(), CB_ERR);
            d.EndDialog(IDCANCEL);
        });
    }

    void dataExchangeMovesTheFieldTextBothWays() {
        CFixtureDlg dlg;
        CString value("first");
        dlg.m_bind = [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_EDIT_SPACE, value); };
        RunModal(dlg, [&](CFixtureDlg& d) {
            auto* edit = qobject_cast<QLineEdit*>(Widget(d, IDC_EDIT_SPACE));
            QCOMPARE(edit->text(), QStringLiteral("first"));  // loaded by OnInitDialog
            edit->setText(QStringLiteral("typed"));
            // TRUE copies from the controls to the variables, FALSE the other way. Swapped, the
            // typed text would be overwritten by the old value.
            QVERIFY(d.UpdateData(TRUE));
            QCOMPARE(value, CString("typed"));
            value = "loaded";
            d.UpdateData(FALSE);
            QCOMPARE(edit->text(), QStringLiteral("loaded"));
            edit->setText(QStringLiteral("on OK"));
            // The low word is the control id, the high word the notification code, as if the OK
            // button had been clicked. The route ends in OnOK, which saves the fields.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
        });
        // OK saved the field before it ended the dialog.
        QCOMPARE(value, CString("on OK"));
    }

    void messagesRouteThroughTheMapsToTheApplication() {
        CFixtureDlg dlg;
        // The application object is shared by the whole run, so records from earlier commands
        // would spoil the comparison at the end.
        theTestApp.m_commands.clear();
        const INT_PTR result = RunModal(dlg, [&](CFixtureDlg& d) {
            QTest::mouseClick(Widget(d, IDC_BUTTON_CALCULATE), Qt::LeftButton);
            auto* list = qobject_cast<QComboBox*>(Widget(d, IDC_COMBO_RESOLUTION));
            list->addItem(QStringLiteral("x"));
            list->addItem(QStringLiteral("y"));
            list->setCurrentIndex(1);  // from code: no notification
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Up);             // the user's change: one notification
            // The dialog's map has no entry for 42, so the search goes on to the application's map
            // and OnAppCommand records it.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(42, 0));  // nobody in the dialog handles 42
            d.SendMessage(WM_COMMAND, MAKEWPARAM(42, CBN_SELCHANGE));  // notifications stay
            // No map knows 43. The message must pass without effect: no record, no log entry, and
            // the dialog stays open.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(43, 0));
            QCOMPARE(d.m_log, (std::vector<std::string>{"Calculate", "SelChange"}));
            QVERIFY(d.IsWindowVisible());
            // The close command, its low bits set by the system, ends up as Cancel.
            d.SendMessage(WM_SYSCOMMAND, SC_CLOSE | 0x3);
            QVERIFY(!d.IsWindowVisible());
        });
        // A single 42 shows that the plain command arrived and that the one with a notification
        // code did not.
        QCOMPARE(theTestApp.m_commands, std::vector<UINT>{42});
        QCOMPARE(result, INT_PTR{IDCANCEL});
        QVERIFY(dlg.m_log == std::vector<std::string>({"Calculate", "SelChange"}));
    }

    void pickingTheEntryAlreadyShownIsNoChange() {
        CFixtureDlg dlg;
        CComboBox list;
        dlg.m_bind = [&](CDataExchange* pDX) { DDX_Control(pDX, IDC_COMBO_RESOLUTION, list); };
        RunModal(dlg, [&](CFixtureDlg& d) {
            list.AddString("a");
            list.AddString("b");
            list.SetCurSel(1);
            auto* combo = qobject_cast<QComboBox*>(Widget(d, IDC_COMBO_RESOLUTION));
            // The user opens the list and takes the highlighted entry, the one already shown.
            combo->showPopup();
            QTest::keyClick(combo->view(), Qt::Key_Return);
            // The popup may close a little after the key event, so the check repeats while events
            // are processed.
            QTRY_VERIFY(!combo->view()->isVisible());
            QVERIFY(d.m_log.empty());
            combo->showPopup();
            QTest::keyClick(combo->view(), Qt::Key_Up);
            QTest::keyClick(combo->view(), Qt::Key_Return);
            QTRY_VERIFY(!combo->view()->isVisible());
            // The highlight moved from 1 to 0 before Return. Moving it alone reports nothing; the
            // one notification belongs to the accepted change.
            QCOMPARE(d.m_log, std::vector<std::string>{"SelChange"});
            QCOMPARE(list.GetCurSel(), 0);
            d.EndDialog(IDCANCEL);
        });
    }

    void defaultProcessingOfSystemCommands() {
        CFixtureDlg dlg;
        RunModal(dlg, [&](CFixtureDlg& d) {
            d.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
            QVERIFY(d.IsIconic());
            d.SendMessage(WM_SYSCOMMAND, SC_RESTORE);
            QVERIFY(!d.IsIconic());
            d.SendMessage(WM_SYSCOMMAND, 0x0010);  // a command the system does not know
            QVERIFY(d.IsWindowVisible());
            QVERIFY(d.m_log.empty());
            // Ends the dialog by default processing, so this lambda needs no EndDialog.
            d.SendMessage(WM_CLOSE);
            QVERIFY(!d.IsWindowVisible());
        });
    }

    void enterClicksAFocusedButtonElseSendsOK() {
        CFixtureDlg dlg;
        const INT_PTR result = RunModal(dlg, [&](CFixtureDlg& d) {
            Widget(d, IDC_BUTTON_CALCULATE)->setFocus();
            // The focused button takes Return as its own click. No "OnOK" may appear in the log,
            // and the dialog must stay open for the steps below.
            QTest::keyClick(Widget(d, IDC_BUTTON_CALCULATE), Qt::Key_Return);
            QCOMPARE(d.m_log, std::vector<std::string>{"Calculate"});
            QTest::keyClick(Widget(d, IDC_BUTTON_CALCULATE), Qt::Key_Space);
            QCOMPARE(d.m_log.size(), std::size_t{2});
            Widget(d, IDC_EDIT_SPACE)->setFocus();
            // A text field does not use Return for itself, so the key becomes OK. That closes the
            // dialog with IDOK, and nothing may touch its controls afterwards.
            QTest::keyClick(Widget(d, IDC_EDIT_SPACE), Qt::Key_Return);
        });
        QCOMPARE(dlg.m_log, (std::vector<std::string>{"Calculate", "Calculate", "OnOK"}));
        QCOMPARE(result, INT_PTR{IDOK});
    }

    void labelMnemonicMovesFocusToTheNextTabStop() {
        CFixtureDlg dlg;
        RunModal(dlg, [&](CFixtureDlg& d) {
            // The first child is a label with id -1, so it is reached through the child chain and
            // not by GetDlgItem. Its buddy is the list that follows it in the template.
            auto* label = qobject_cast<QLabel*>(AfxWidgetFromHandle(d.GetWindow(GW_CHILD)->m_hWnd));
            QCOMPARE(label->buddy(), Widget(d, IDC_COMBO_RESOLUTION));
            d.EndDialog(IDCANCEL);
        });
    }

    // The walk keeps a child's text exactly when the wrapper bound to it is named "CEdit" or
    // "CIPAddressCtrl"; every other child, bound or not, is translated.
    void walkSkipsByTheBoundWrappersClassName_data() {
        QTest::addColumn<QString>("wrapper");
        QTest::addColumn<QString>("fieldAfter");
        QTest::addColumn<QString>("unitAfter");
        QTest::newRow("no wrapper") << ""
                                    << "Title"
                                    << "Space2";
        QTest::newRow("CEdit on the field") << "CEdit"
                                            << "Quorvex.Title"
                                            << "Space2";
        QTest::newRow("CIPAddressCtrl on the label") << "CIPAddressCtrl"
                                                     << "Title"
                                                     << "Quorvax.Space2";
        // "@1013" is a tag of this table that puts the CEdit wrapper on the label. The label keeps
        // its text, which shows that the wrapper's name decides and not the kind of control.
        QTest::newRow("CEdit on the label") << "CEdit@1013"
                                            << "Title"
                                            << "Quorvax.Space2";
        // Deriving from CEdit is not enough: the name is compared, not the ancestry, so
        // "Quorvex.Title" becomes "Title".
        QTest::newRow("derived edit with its own name") << "CMyEdit"
                                                        << "Title"
                                                        << "Space2";
        QTest::newRow("CComboBox on the field") << "CComboBox"
                                                << "Title"
                                                << "Space2";
    }
    void walkSkipsByTheBoundWrappersClassName() {
        QFETCH(QString, wrapper);
        QFETCH(QString, fieldAfter);
        QFETCH(QString, unitAfter);
        CMultiLanguage::InitLanguage(m_dir.Path().c_str());  // no Config.ini: fallbacks only
        CEdit edit;
        CIPAddressCtrl address;
        CMyEdit myEdit;
        CComboBox combo;
        CFixtureDlg dlg;
        // Binds at most one wrapper, and none for the empty row. The objects are declared before
        // the dialog, so they outlive its window.
        dlg.m_bind = [&](CDataExchange* pDX) {
            if (wrapper == "CEdit") DDX_Control(pDX, IDC_EDIT_SPACE, edit);
            if (wrapper == "CEdit@1013") DDX_Control(pDX, IDC_STATIC_UNIT, edit);
            if (wrapper == "CIPAddressCtrl") DDX_Control(pDX, IDC_STATIC_UNIT, address);
            if (wrapper == "CMyEdit") DDX_Control(pDX, IDC_EDIT_SPACE, myEdit);
            if (wrapper == "CComboBox") DDX_Control(pDX, IDC_EDIT_SPACE, combo);
        };
        RunModal(dlg, [&](CFixtureDlg& d) {
            // Set after the dialog has loaded, so that the field holds a translatable key. With no
            // language file, the fallback is the part after the dot.
            d.GetDlgItem(IDC_EDIT_SPACE)->SetWindowText("Quorvex.Title");
            CMultiLanguage::TranslateWindow(&d);
            QCOMPARE(Text(d.GetDlgItem(IDC_EDIT_SPACE)), CString(fieldAfter.toStdString()));
            QCOMPARE(Text(d.GetDlgItem(IDC_STATIC_UNIT)), CString(unitAfter.toStdString()));
            QCOMPARE(Text(&d), CString("Title"));
            QCOMPARE(Text(d.GetDlgItem(IDC_BUTTON_CALCULATE)), CString("Calculate"));
            d.EndDialog(IDCANCEL);
        });
    }

    void walkLooksUpEmptyChildTextsButNotAnEmptyCaption() {
        CTempDir dir;
        dir.Write("Config.ini", "[themes]\nSolution=Walk\n");
        // The entry without a name supplies the text for an empty key. The other entry gives a
        // text that itself contains a dot, which the later walks need.
        dir.Write("Walk.lang", "[String]\n=from the empty key\nQuorvex.Title=Calc.Main\n");
        CMultiLanguage::InitLanguage(dir.Path().c_str());
        CFixtureDlg dlg;
        RunModal(dlg, [&](CFixtureDlg& d) {
            d.SetWindowText("");
            CMultiLanguage::TranslateWindow(&d);
            // The caption stays empty although the file has a text for the empty key; the walk
            // skips the lookup for it but not for the child below.
            QCOMPARE(Text(&d), CString(""));
            QCOMPARE(Text(d.GetDlgItem(IDC_EDIT_SPACE)), CString("from the empty key"));
            // A second walk takes the first walk's texts as keys.
            d.SetWindowText("Quorvex.Title");
            CMultiLanguage::TranslateWindow(&d);
            QCOMPARE(Text(&d), CString("Calc.Main"));
            // "Calc.Main" has no entry of its own, so the fallback cuts it to "Main". Translating
            // a window twice is therefore not harmless.
            CMultiLanguage::TranslateWindow(&d);
            QCOMPARE(Text(&d), CString("Main"));
            d.EndDialog(IDCANCEL);
        });
        // The loaded language is static state. Going back to the folder without Config.ini keeps
        // the texts of Walk.lang out of later tests.
        CMultiLanguage::InitLanguage(m_dir.Path().c_str());
    }

    void dialogWithoutParentIsOwnedByTheMainWindow() {
        CFixtureDlg owner;
        // An application-wide pointer to a local object: it has to be cleared before this test
        // returns.
        theTestApp.m_pMainWnd = &owner;
        bool ownerDisabled = false;
        bool ownerBack = false;
        QWidget* ownedParent = nullptr;
        INT_PTR ownedResult = 0;
        RunModal(owner, [&](CFixtureDlg& o) {
            QWidget* ow = AfxWidgetFromHandle(o.m_hWnd);
            // The owner must be active before the second dialog opens, or its getting the
            // activation back would prove nothing.
            QVERIFY(QTest::qWaitForWindowActive(ow));
            CFixtureDlg owned;
            // The hook is called with the dialog that was shown; the comparison keeps it from
            // acting on another one. It has to be set before DoModal, which does not return until
            // the hook has ended the dialog.
            AfxSetModalShownHook([&](CDialog* p) {
                if (p != &owned) return;
                ownerDisabled = !o.IsWindowEnabled();
                ownedParent = AfxWidgetFromHandle(owned.m_hWnd)->parentWidget();
                owned.EndDialog(7);
            });
            ownedResult = owned.DoModal();
            // The owner is enabled again and takes the activation back.
            ownerBack = o.IsWindowEnabled() && QTest::qWaitForWindowActive(ow);
            o.EndDialog(IDCANCEL);
        });
        theTestApp.m_pMainWnd = nullptr;
        // The results were gathered in locals inside the nested loops and are checked here, after
        // both dialogs have closed and the main window pointer is cleared.
        QCOMPARE(ownedResult, INT_PTR{7});
        QVERIFY(ownerDisabled);
        QVERIFY(ownedParent != nullptr);
        QVERIFY(ownerBack);
    }

    void missingTemplateGivesMinusOne() {
        CDialog dlg(4242);
        // No template has this id, so DoModal fails at once instead of opening a window. -1 is
        // distinct from IDOK and IDCANCEL.
        QCOMPARE(dlg.DoModal(), INT_PTR{-1});
    }
};

// Supplies main, which creates the QApplication that the widgets need and runs the slots. The
// generated moc code is included below because the Q_OBJECT class is defined in a source file, not
// in a header.
QTEST_MAIN(FrameworkTest)
#include "FrameworkTest.moc"
