// What only the Qt backend has: the dialog's font matched by Qt's font database, the template made
// a fixed window in dialog units of that font with the toolkit's window flags, and the labels'
// buddies. The framework's contract on both backends is FrameworkBehaviourTable.cpp.
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <functional>

#include "ModalRun.h"
#include "QtTestMain.h"
#include "QtWidget.h"
#include "ResourceIds.h"
#include "WindowImpl.h"
#include "afxwin.h"

namespace {

CWinApp theTestApp;

// A dialog on the calculator's template, bound to nothing.
class CFixtureDlg : public CDialog {
public:
    CFixtureDlg() : CDialog(IDD_QUORVEX_DIALOG) {}
};

// drive runs inside the modal loop once the window is shown; a dialog it leaves open ends with -2.
INT_PTR RunModal(CFixtureDlg& dlg, const std::function<void(CFixtureDlg&)>& drive) {
    return AfxTestRunModal(
        dlg, [&] { drive(dlg); }, -2);
}

}  // namespace

class FrameworkTest : public QObject {
    Q_OBJECT

private slots:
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
        QTest::newRow("size left to the template")
            << QStringList{"DejaVu Sans"} << 0 << "DejaVu Sans";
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
        QCOMPARE(QString::fromUtf8(AfxSetDialogFont(list, points).GetString()), taken);
        const DlgTemplate* t = AfxFindDialogTemplate(IDD_QUORVEX_DIALOG);
        const QFont expected =
            taken.isEmpty()
                ? AfxDialogFont(t->pszFaceName, t->nPointSize, t->nWeight, t->bItalic)
                : AfxDialogFont(taken.toUtf8().constData(), points ? points : t->nPointSize,
                                t->nWeight, t->bItalic);
        const QFont templateFont =
            AfxDialogFont(t->pszFaceName, t->nPointSize, t->nWeight, t->bItalic);
        for (const bool bLanguageFont : {true, false}) {
            QFont shown;
            QSize client;
            CFixtureDlg dlg;
            dlg.m_bLanguageFont = bLanguageFont;
            RunModal(dlg, [&](CFixtureDlg& d) {
                QWidget* w = AfxTestWidget(d);
                shown = w->font();
                client = w->size();
                d.EndDialog(IDCANCEL);
            });
            const QFont want = bLanguageFont ? expected : templateFont;
            const DialogBaseUnits du = AfxDialogBaseUnits(want);
            QCOMPARE(QFontInfo(shown).family(), QFontInfo(want).family());
            QCOMPARE(shown.pixelSize(), want.pixelSize());
            QCOMPARE(client, QSize(MulDiv(t->cx, du.cx, 4), MulDiv(t->cy, du.cy, 8)));
        }
        AfxSetDialogFont({}, 0);
    }

    void templateBecomesAFixedWindowInDialogUnitsOfItsFont() {
        CFixtureDlg dlg;
        RunModal(dlg, [](CFixtureDlg& d) {
            QWidget* w = AfxTestWidget(d);
            const QFont font = w->font();
            // "宋体" is not installed here: one font covers Latin and Chinese instead.
            const QFontMetrics fm(font);
            QVERIFY(fm.inFontUcs4(U'A'));
            QVERIFY(fm.inFontUcs4(U'分'));
            QVERIFY(fm.inFontUcs4(U'计'));
            QVERIFY(QFontInfo(font).family().contains(QStringLiteral("CJK")));
            const int dpi = qRound(w->screen()->logicalDotsPerInchY());
            QCOMPARE(font.pixelSize(), (9 * dpi + 36) / 72);

            int letters = 0;
            for (char ch = 'A'; ch <= 'Z'; ++ch) letters += fm.horizontalAdvance(QChar(ch));
            for (char ch = 'a'; ch <= 'z'; ++ch) letters += fm.horizontalAdvance(QChar(ch));
            const int cx = (letters / 26 + 1) / 2;
            const int cy = fm.ascent() + fm.descent();
            const auto px = [](int du, int unit, int div) {
                return (du * unit * 2 + div) / (2 * div);
            };
            QCOMPARE(w->size(), QSize(px(321, cx, 4), px(200, cy, 8)));
            QCOMPARE(w->minimumSize(), w->maximumSize());
            RECT r{108, 125, 108 + 50, 125 + 14};
            d.MapDialogRect(&r);
            QCOMPARE(r.left, px(108, cx, 4));
            QCOMPARE(r.bottom, px(139, cy, 8));
            QCOMPARE(AfxTestWidget(d, IDC_BUTTON_CALCULATE)->geometry(),
                     QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
            // A list's template height includes its drop-down: closed, it has the style's height.
            auto* list = qobject_cast<QComboBox*>(AfxTestWidget(d, IDC_COMBO_RESOLUTION));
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
            QVERIFY2((w->frameGeometry().center() - centre).manhattanLength() <= frame + 2,
                     qPrintable(QStringLiteral("window at %1,%2, work area centre %3,%4")
                                    .arg(w->x())
                                    .arg(w->y())
                                    .arg(centre.x())
                                    .arg(centre.y())));
            d.EndDialog(IDCANCEL);
        });
    }

    // An index past the end clears the selection, as the system's list does by its
    // documentation; Wine's keeps it, so this is checked here only.
    void listSelectionIsClearedByAnIndexPastTheEnd() {
        CFixtureDlg dlg;
        RunModal(dlg, [&](CFixtureDlg& d) {
            CComboBox list;
            QVERIFY(list.SubclassDlgItem(IDC_COMBO_QUALITY, &d));
            list.AddString("a");
            list.AddString("b");
            QCOMPARE(list.SetCurSel(1), 1);
            QCOMPARE(list.SetCurSel(2), CB_ERR);
            QCOMPARE(list.GetCurSel(), CB_ERR);
            d.EndDialog(IDCANCEL);
        });
    }

    void labelMnemonicMovesFocusToTheNextTabStop() {
        CFixtureDlg dlg;
        RunModal(dlg, [&](CFixtureDlg& d) {
            auto* label = qobject_cast<QLabel*>(AfxTestWidget(*d.GetWindow(GW_CHILD)));
            QCOMPARE(label->buddy(), AfxTestWidget(d, IDC_COMBO_RESOLUTION));
            d.EndDialog(IDCANCEL);
        });
    }
};

QUORVEX_QTEST_MAIN(FrameworkTest)
#include "FrameworkTest.moc"
