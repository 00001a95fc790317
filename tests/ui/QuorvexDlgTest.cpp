// What only the Qt backend has in the calculator window: the accessible names that the toolkit
// gives each list and the field from its label, and the minimised icon drawn in a client area of
// a size that MoveWindow sets. The calculator's behaviour on both backends is in
// BehaviourTable.cpp, and F1's road to the application in the framework's table.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "ModalRun.h"
#include "MultiLanguage.h"
#include "QtTestMain.h"
#include "QtWidget.h"
#include "QuorvexDlg.h"
#include "ResourceIds.h"
#include "TempDir.h"

namespace {

// The application object, which every program of the framework has.
CWinApp theTestApp;

// Gives the tests the dialog's protected parts without changing its behaviour.
class CProbeDlg : public CQuorvexDlg {
public:
    using CQuorvexDlg::m_hIcon;
};

// Runs dlg.DoModal(); drive runs inside the modal loop once the window is shown and active, and
// ends it (one that a failed check left open ends with -2).
INT_PTR RunModal(CProbeDlg& dlg, const std::function<void(CProbeDlg&)>& drive) {
    return AfxTestRunModal(
        dlg,
        [&] {
            QWidget* w = AfxTestWidget(dlg);
            if (!QTest::qWaitForWindowActive(w)) qWarning("window never became active");
            drive(dlg);
        },
        -2);
}

QComboBox* Combo(CWnd& dlg, int id) {
    return qobject_cast<QComboBox*>(AfxTestWidget(dlg, id));
}

}  // namespace

class QuorvexDlgTest : public QObject {
    Q_OBJECT

private:
    CTempDir m_noLanguage;  // holds no Config.ini and no language file
    CTempDir m_fixture;

private slots:
    void init() { CMultiLanguage::InitLanguage(m_noLanguage.Path().c_str()); }

    void everyListAndTheFieldIsNamedByItsOwnLabel() {
        CProbeDlg dlg;
        RunModal(dlg, [](CProbeDlg& d) {
            const std::pair<int, const char*> pairs[] = {
                {IDC_COMBO_YEAR, "Year"},   {IDC_COMBO_MONTH, "Month"},
                {IDC_COMBO_DAY, "Day"},     {IDC_COMBO_HOUR, "Hour"},
                {IDC_COMBO_MIN, "Min"},     {IDC_COMBO_VIDEOFORMAT, "VideoFormat"},
                {IDC_COMBO_VIDEO, "Video"}, {IDC_COMBO_RESOLUTION, "Resolution"},
                {IDC_COMBO_FPS, "FPS"},     {IDC_COMBO_QUALITY, "Quality"},
                {IDC_COMBO_IGAP, "IGap"},
            };
            for (const auto& [id, name] : pairs)
                QCOMPARE(Combo(d, id)->accessibleName(), QString::fromUtf8(name));
            QCOMPARE(qobject_cast<QLineEdit*>(AfxTestWidget(d, IDC_EDIT_SPACE))->accessibleName(),
                     QStringLiteral("Space1"));
            d.EndDialog(IDCANCEL);
        });
    }

    // Screen readers announce a list by its label's translated text, without the mnemonic mark.
    void translatedLabelNamesItsList() {
        m_fixture.Write("Config.ini", "[themes]\nSolution=Fixture\n");
        m_fixture.Write("Fixture.lang", "[String]\nQuorvex.Resolution=分辨率 &R\n");
        CMultiLanguage::InitLanguage(m_fixture.Path().c_str());
        CProbeDlg dlg;
        RunModal(dlg, [](CProbeDlg& d) {
            QCOMPARE(Combo(d, IDC_COMBO_RESOLUTION)->accessibleName(), QStringLiteral("分辨率 R"));
            QCOMPARE(Combo(d, IDC_COMBO_QUALITY)->accessibleName(), QStringLiteral("Quality"));
            d.EndDialog(IDCANCEL);
        });
    }

    void minimisedIconIsCentred_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("36 x 36") << 36 << 36 << 2 << 2;
        QTest::newRow("0 x 0") << 0 << 0 << -15 << -15;
        QTest::newRow("33 x 100") << 33 << 100 << 1 << 34;
    }
    void minimisedIconIsCentred() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, x);
        QFETCH(int, y);
        CProbeDlg dlg;
        std::vector<std::tuple<int, int, HICON>> drawn;
        RunModal(dlg, [&](CProbeDlg& d) {
            AfxSetDrawIconHook([&](int px, int py, HICON h) { drawn.emplace_back(px, py, h); });
            d.SendMessage(WM_PAINT);
            QVERIFY(drawn.empty());  // not minimised: the framework paints, no icon
            d.MoveWindow(0, 0, width, height);
            CRect client;
            d.GetClientRect(&client);
            QCOMPARE(client.Width(), width);
            QCOMPARE(client.Height(), height);
            d.ShowWindow(SW_MINIMIZE);
            QVERIFY(d.IsIconic());
            d.SendMessage(WM_PAINT);
            AfxSetDrawIconHook({});
            d.EndDialog(IDCANCEL);
        });
        QCOMPARE(drawn.size(), std::size_t{1});
        QCOMPARE(std::get<0>(drawn[0]), x);
        QCOMPARE(std::get<1>(drawn[0]), y);
        QCOMPARE(std::get<2>(drawn[0]), dlg.m_hIcon);
    }
};

QUORVEX_QTEST_MAIN(QuorvexDlgTest)
#include "QuorvexDlgTest.moc"
