// The calculator window driven through its real modal loop on the offscreen platform: what it
// shows when it opens, in which language, what Calculate and a change of standard do, and how
// the keyboard and the close request end it.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "ModalRun.h"
#include "MultiLanguage.h"
#include "QuorvexDlg.h"
#include "ResourceIds.h"
#include "StorageEstimate.h"
#include "TempDir.h"
#include "VideoCatalogues.h"
#include "WindowImpl.h"

namespace {

// The application object the framework routes unhandled commands to; it counts the Help
// commands that reach its map.
class CTestApp : public CWinApp {
public:
    int m_nHelpCommands = 0;
    afx_msg void OnTestHelp() { ++m_nHelpCommands; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
ON_COMMAND(ID_HELP, &CTestApp::OnTestHelp)
END_MESSAGE_MAP()
CTestApp theTestApp;

// Gives the tests the dialog's protected parts without changing its behaviour.
class CProbeDlg : public CQuorvexDlg {
public:
    using CQuorvexDlg::m_hIcon;
    using CQuorvexDlg::m_strSpace;
};

// Runs dlg.DoModal(); drive runs inside the modal loop once the window is shown and active, and
// ends it (one that a failed check left open ends with -2).
INT_PTR RunModal(CProbeDlg& dlg, const std::function<void(CProbeDlg&)>& drive) {
    return AfxTestRunModal(
        dlg,
        [&] {
            QWidget* w = AfxWidgetFromHandle(dlg.m_hWnd);
            if (!QTest::qWaitForWindowActive(w)) qWarning("window never became active");
            drive(dlg);
        },
        -2);
}

QWidget* Widget(CWnd& dlg, int id) {
    CWnd* item = dlg.GetDlgItem(id);
    return item ? AfxWidgetFromHandle(item->m_hWnd) : nullptr;
}
QComboBox* Combo(CWnd& dlg, int id) {
    return qobject_cast<QComboBox*>(Widget(dlg, id));
}
QLineEdit* Edit(CWnd& dlg) {
    return qobject_cast<QLineEdit*>(Widget(dlg, IDC_EDIT_SPACE));
}
QString UnitText(CWnd& dlg) {
    return qobject_cast<QLabel*>(Widget(dlg, IDC_STATIC_UNIT))->text();
}
QStringList Entries(QComboBox* combo) {
    QStringList list;
    for (int i = 0; i < combo->count(); ++i) list << combo->itemText(i);
    return list;
}
QStringList Numbers(int first, int last) {
    QStringList list;
    for (int n = first; n <= last; ++n) list << QString::number(n);
    return list;
}
QStringList Catalogue(const ResolutionCatalogue& catalogue) {
    QStringList list;
    for (const CString& name : catalogue) list << QString::fromUtf8(name.GetString());
    return list;
}
// The texts of the dialog's static controls in template order, the caption first.
QStringList Texts(CWnd& dlg) {
    QStringList texts{AfxWidgetFromHandle(dlg.m_hWnd)->windowTitle()};
    for (CWnd* child = dlg.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        if (auto* label = qobject_cast<QLabel*>(AfxWidgetFromHandle(child->m_hWnd)))
            texts << label->text();
        if (auto* button = qobject_cast<QPushButton*>(AfxWidgetFromHandle(child->m_hWnd)))
            texts << button->text();
    }
    return texts;
}
// Chooses entry index of a list as a user does: focus and arrow keys on the closed list.
void UserSelect(QComboBox* combo, int index) {
    combo->setFocus();
    while (combo->currentIndex() < index) QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index) QTest::keyClick(combo, Qt::Key_Up);
}
const QString kSeparator = QString(77, u'-');

}  // namespace

class QuorvexDlgTest : public QObject {
    Q_OBJECT

private:
    CTempDir m_noLanguage;  // holds no Config.ini and no language file
    CTempDir m_fixture;

private slots:
    void init() { CMultiLanguage::InitLanguage(m_noLanguage.Path().c_str()); }

    void stateJustAfterOpening() {
        CProbeDlg dlg;
        const INT_PTR result = RunModal(dlg, [](CProbeDlg& d) {
            struct ListCase {
                int id;
                QStringList entries;
            };
            const ListCase lists[] = {
                {IDC_COMBO_YEAR, Numbers(0, 5)},
                {IDC_COMBO_MONTH, Numbers(0, 12)},
                {IDC_COMBO_DAY, Numbers(0, 31)},
                {IDC_COMBO_HOUR, Numbers(0, 24)},
                {IDC_COMBO_MIN, Numbers(0, 60)},
                {IDC_COMBO_VIDEOFORMAT, {"PAL", "NTSC"}},
                {IDC_COMBO_VIDEO, {"H264", "H265"}},
                {IDC_COMBO_RESOLUTION, Catalogue(kPalResolutions)},
                {IDC_COMBO_FPS, Numbers(1, 25)},
                {IDC_COMBO_QUALITY, {"Worst", "Worse", "General", "Good", "Better", "Excellent"}},
                {IDC_COMBO_IGAP, Numbers(2, 12)},
            };
            for (const ListCase& c : lists) {
                QComboBox* combo = Combo(d, c.id);
                QVERIFY2(combo, qPrintable(QString::number(c.id)));
                QCOMPARE(Entries(combo), c.entries);
                QCOMPARE(combo->currentIndex(), 0);
            }
            QCOMPARE(Combo(d, IDC_COMBO_RESOLUTION)->currentText(), QStringLiteral("D1(704x576)"));
            QCOMPARE(Edit(d)->text(), QString());
            QCOMPARE(d.m_strSpace, CString(""));
            QCOMPARE(UnitText(d), QStringLiteral("Space2"));
            QCOMPARE(AfxWidgetFromHandle(d.m_hWnd)->focusWidget(), Combo(d, IDC_COMBO_RESOLUTION));
            // The window icon is icon resource IDR_MAINFRAME, both sizes.
            QVERIFY(d.m_hIcon != nullptr);
            QCOMPARE(d.GetIcon(TRUE), d.m_hIcon);
            QCOMPARE(d.GetIcon(FALSE), d.m_hIcon);
            d.EndDialog(IDCANCEL);
        });
        QCOMPARE(result, INT_PTR{IDCANCEL});
    }

    void fallbackTextsWithoutLanguageFile() {
        CProbeDlg dlg;
        RunModal(dlg, [](CProbeDlg& d) {
            const QStringList expected{"Title",       "Resolution", "Quality",   "FPS",
                                       "VideoFormat", "Space2",     "Year",      "Month",
                                       "Day",         "Hour",       "Min",       kSeparator,
                                       "Space1",      "IGap",       "Calculate", "Video"};
            QCOMPARE(Texts(d), expected);
            d.EndDialog(IDCANCEL);
        });
    }

    void translatedTextsFromLanguageFile() {
        m_fixture.Write("Config.ini", "[themes]\nSolution=Fixture\n");
        m_fixture.Write("Fixture.lang",
                        "[String]\nQuorvex.Title=标题 T\nQuorvex.Resolution=分辨率 &R\n"
                        "Quorvex.Worst=最低\nQuorvex.Excellent=Top\nQuorvax.Calculate=计算 &C\n"
                        "Quorvax.Space2=单位\n");
        CMultiLanguage::InitLanguage(m_fixture.Path().c_str());
        CProbeDlg dlg;
        RunModal(dlg, [](CProbeDlg& d) {
            const QStringList texts = Texts(d);
            QCOMPARE(texts.value(0), QStringLiteral("标题 T"));
            QCOMPARE(texts.value(1), QStringLiteral("分辨率 &R"));
            QCOMPARE(texts.value(2), QStringLiteral("Quality"));  // not in the file: fallback
            QCOMPARE(texts.value(5), QStringLiteral("单位"));
            QCOMPARE(texts.value(14), QStringLiteral("计算 &C"));
            QCOMPARE(Entries(Combo(d, IDC_COMBO_QUALITY)),
                     (QStringList{"最低", "Worse", "General", "Good", "Better", "Top"}));
            // Screen readers announce a list by its label's translated text, without the mark.
            QCOMPARE(Combo(d, IDC_COMBO_RESOLUTION)->accessibleName(), QStringLiteral("分辨率 R"));
            QCOMPARE(Combo(d, IDC_COMBO_QUALITY)->accessibleName(), QStringLiteral("Quality"));
            d.EndDialog(IDCANCEL);
        });
    }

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
            QCOMPARE(Edit(d)->accessibleName(), QStringLiteral("Space1"));
            d.EndDialog(IDCANCEL);
        });
    }

    void calculateAfterChoosingOneDay() {
        CProbeDlg dlg;
        RunModal(dlg, [](CProbeDlg& d) {
            UserSelect(Combo(d, IDC_COMBO_DAY), 1);
            QTest::mouseClick(Widget(d, IDC_BUTTON_CALCULATE), Qt::LeftButton);
            QCOMPARE(Edit(d)->text(), QStringLiteral("950400"));
            QCOMPARE(UnitText(d), QStringLiteral("KB"));
            QCOMPARE(d.m_strSpace, CString("950400"));
            // Every duration back at 0 gives 0 KB, whatever else is chosen.
            UserSelect(Combo(d, IDC_COMBO_DAY), 0);
            UserSelect(Combo(d, IDC_COMBO_RESOLUTION), 14);
            QTest::mouseClick(Widget(d, IDC_BUTTON_CALCULATE), Qt::LeftButton);
            QCOMPARE(Edit(d)->text(), QStringLiteral("0"));
            QCOMPARE(UnitText(d), QStringLiteral("KB"));
            // The lists keep their selections.
            QCOMPARE(Combo(d, IDC_COMBO_RESOLUTION)->currentIndex(), 14);
            d.EndDialog(IDCANCEL);
        });
    }

    void everyListFeedsItsOwnFieldOfTheEstimate() {
        CProbeDlg dlg;
        RunModal(dlg, [](CProbeDlg& d) {
            // Distinct positions, so that a list read into another field changes the figure;
            // the greatest durations go through as they are, without carrying.
            EstimateRequest request;
            request.nVideoStandard = 1;
            request.nVideoCodec = 1;
            request.nResolution = 14;
            request.nQuality = 3;
            request.nFps = 20;
            request.nIGap = 7;
            request.nYear = 5;
            request.nMonth = 12;
            request.nDay = 31;
            request.nHour = 24;
            request.nMinute = 60;
            const std::pair<int, int> choices[] = {
                {IDC_COMBO_VIDEOFORMAT, request.nVideoStandard},
                {IDC_COMBO_VIDEO, request.nVideoCodec},
                {IDC_COMBO_RESOLUTION, request.nResolution},
                {IDC_COMBO_QUALITY, request.nQuality},
                {IDC_COMBO_FPS, request.nFps},
                {IDC_COMBO_IGAP, request.nIGap},
                {IDC_COMBO_YEAR, request.nYear},
                {IDC_COMBO_MONTH, request.nMonth},
                {IDC_COMBO_DAY, request.nDay},
                {IDC_COMBO_HOUR, request.nHour},
                {IDC_COMBO_MIN, request.nMinute},
            };
            for (const auto& [id, index] : choices) UserSelect(Combo(d, id), index);
            QTest::mouseClick(Widget(d, IDC_BUTTON_CALCULATE), Qt::LeftButton);
            const StorageEstimate expected = CalculateStorage(request);
            QCOMPARE(Edit(d)->text(), QString::fromUtf8(expected.strSpace.GetString()));
            QCOMPARE(UnitText(d), QString::fromUtf8(expected.strUnit.GetString()));
            // Swapping two lists gives another figure, so the comparison above can fail.
            EstimateRequest shifted = request;
            shifted.nIGap = request.nFps;
            shifted.nFps = request.nIGap;
            QVERIFY(CalculateStorage(shifted).strSpace != expected.strSpace);
            d.EndDialog(IDCANCEL);
        });
    }

    void changingTheStandardRefillsResolutionAndFrameRate() {
        CProbeDlg dlg;
        RunModal(dlg, [](CProbeDlg& d) {
            UserSelect(Combo(d, IDC_COMBO_YEAR), 2);
            UserSelect(Combo(d, IDC_COMBO_VIDEO), 1);
            QTest::mouseClick(Widget(d, IDC_BUTTON_CALCULATE), Qt::LeftButton);
            const QString figure = Edit(d)->text();
            const QString unit = UnitText(d);
            QVERIFY(!figure.isEmpty());

            UserSelect(Combo(d, IDC_COMBO_VIDEOFORMAT), 1);
            QCOMPARE(Entries(Combo(d, IDC_COMBO_RESOLUTION)), Catalogue(kNtscResolutions));
            QCOMPARE(Combo(d, IDC_COMBO_RESOLUTION)->currentText(), QStringLiteral("D1(704x480)"));
            QCOMPARE(Entries(Combo(d, IDC_COMBO_FPS)), Numbers(1, 30));
            QCOMPARE(Combo(d, IDC_COMBO_FPS)->currentIndex(), 0);
            QCOMPARE(Combo(d, IDC_COMBO_YEAR)->currentIndex(), 2);
            QCOMPARE(Combo(d, IDC_COMBO_VIDEO)->currentIndex(), 1);
            QCOMPARE(Edit(d)->text(), figure);
            QCOMPARE(UnitText(d), unit);

            // Back to PAL from 30 frames and another resolution: both lists start over.
            UserSelect(Combo(d, IDC_COMBO_FPS), 29);
            UserSelect(Combo(d, IDC_COMBO_RESOLUTION), 7);
            UserSelect(Combo(d, IDC_COMBO_VIDEOFORMAT), 0);
            QCOMPARE(Entries(Combo(d, IDC_COMBO_FPS)), Numbers(1, 25));
            QCOMPARE(Combo(d, IDC_COMBO_FPS)->currentText(), QStringLiteral("1"));
            QCOMPARE(Entries(Combo(d, IDC_COMBO_RESOLUTION)), Catalogue(kPalResolutions));
            QCOMPARE(Combo(d, IDC_COMBO_RESOLUTION)->currentIndex(), 0);
            d.EndDialog(IDCANCEL);
        });
    }

    void selectionFromCodeSendsNoNotification() {
        CProbeDlg dlg;
        RunModal(dlg, [](CProbeDlg& d) {
            UserSelect(Combo(d, IDC_COMBO_RESOLUTION), 3);
            CComboBox* format = static_cast<CComboBox*>(d.GetDlgItem(IDC_COMBO_VIDEOFORMAT));
            QCOMPARE(format->GetRuntimeClass()->m_lpszClassName, "CComboBox");
            format->SetCurSel(1);
            // No refill: the resolution list still holds the PAL names at the user's choice.
            QCOMPARE(Combo(d, IDC_COMBO_RESOLUTION)->currentIndex(), 3);
            QCOMPARE(Entries(Combo(d, IDC_COMBO_RESOLUTION)), Catalogue(kPalResolutions));
            d.EndDialog(IDCANCEL);
        });
    }

    void typedFigureSurvivesAChangeOfStandard() {
        CProbeDlg dlg;
        RunModal(dlg, [](CProbeDlg& d) {
            QLineEdit* edit = Edit(d);
            edit->setFocus();
            QTest::keyClicks(edit, "12 GB?");
            UserSelect(Combo(d, IDC_COMBO_VIDEOFORMAT), 1);
            QCOMPARE(edit->text(), QStringLiteral("12 GB?"));
            UserSelect(Combo(d, IDC_COMBO_DAY), 1);
            QTest::mouseClick(Widget(d, IDC_BUTTON_CALCULATE), Qt::LeftButton);
            EstimateRequest ntscOneDay;
            ntscOneDay.nVideoStandard = 1;
            ntscOneDay.nDay = 1;
            QCOMPARE(edit->text(),
                     QString::fromUtf8(CalculateStorage(ntscOneDay).strSpace.GetString()));
            d.EndDialog(IDCANCEL);
        });
    }

    void keyboardAndCloseRequest_data() {
        QTest::addColumn<int>("focusId");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("figure");
        QTest::newRow("Enter on a list")
            << IDC_COMBO_RESOLUTION << int(Qt::Key_Return) << IDOK << "";
        QTest::newRow("keypad Enter on a list")
            << IDC_COMBO_YEAR << int(Qt::Key_Enter) << IDOK << "";
        QTest::newRow("Enter in the field") << IDC_EDIT_SPACE << int(Qt::Key_Return) << IDOK << "";
        QTest::newRow("Escape on a list") << IDC_COMBO_DAY << int(Qt::Key_Escape) << IDCANCEL << "";
        QTest::newRow("Escape on the button")
            << IDC_BUTTON_CALCULATE << int(Qt::Key_Escape) << IDCANCEL << "";
        // Enter on the button clicks it; the window stays until Escape.
        QTest::newRow("Enter on the button")
            << IDC_BUTTON_CALCULATE << int(Qt::Key_Return) << IDCANCEL << "0";
        QTest::newRow("close request") << IDC_COMBO_RESOLUTION << 0 << IDCANCEL << "";
    }
    void keyboardAndCloseRequest() {
        QFETCH(int, focusId);
        QFETCH(int, key);
        QFETCH(int, expected);
        QFETCH(QString, figure);
        CProbeDlg dlg;
        QString shown = QStringLiteral("(not seen)");
        const INT_PTR result = RunModal(dlg, [&](CProbeDlg& d) {
            QWidget* target = Widget(d, focusId);
            target->setFocus();
            if (key == 0) {
                // What the window manager's close request and the close box arrive as.
                QVERIFY(!AfxWidgetFromHandle(d.m_hWnd)->close());
            } else {
                QTest::keyClick(target, Qt::Key(key));
            }
            if (d.IsWindowVisible()) {
                shown = Edit(d)->text();
                QTest::keyClick(target, Qt::Key_Escape);
            }
        });
        QCOMPARE(result, INT_PTR{expected});
        if (!figure.isEmpty()) QCOMPARE(shown, figure);
    }

    void enterOrEscapeOnAnOpenListOnlyClosesIt_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void enterOrEscapeOnAnOpenListOnlyClosesIt() {
        QFETCH(int, key);
        CProbeDlg dlg;
        bool stillOpen = false;
        const INT_PTR result = RunModal(dlg, [&](CProbeDlg& d) {
            QComboBox* combo = Combo(d, IDC_COMBO_HOUR);
            combo->setFocus();
            combo->showPopup();
            QVERIFY(QTest::qWaitForWindowExposed(combo->view()->window()));
            QTest::keyClick(combo->view(), Qt::Key(key));
            QTRY_VERIFY(!combo->view()->isVisible());
            stillOpen = d.IsWindowVisible();
            d.EndDialog(IDCANCEL);
        });
        QVERIFY(stillOpen);
        QCOMPARE(result, INT_PTR{IDCANCEL});
    }

    void tabVisitsTheTabStopsInTemplateOrder() {
        CProbeDlg dlg;
        RunModal(dlg, [](CProbeDlg& d) {
            const int order[] = {IDC_COMBO_RESOLUTION,  IDC_COMBO_QUALITY,   IDC_COMBO_FPS,
                                 IDC_COMBO_VIDEOFORMAT, IDC_EDIT_SPACE,      IDC_COMBO_YEAR,
                                 IDC_COMBO_MONTH,       IDC_COMBO_DAY,       IDC_COMBO_HOUR,
                                 IDC_COMBO_MIN,         IDC_COMBO_IGAP,      IDC_BUTTON_CALCULATE,
                                 IDC_COMBO_VIDEO,       IDC_COMBO_RESOLUTION};
            QWidget* window = AfxWidgetFromHandle(d.m_hWnd);
            const int n = static_cast<int>(std::size(order));
            for (int i = 0; i < n; ++i) {
                QCOMPARE(window->focusWidget(), Widget(d, order[i]));
                if (i + 1 < n) QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
            }
            for (int i = n - 1; i >= 0; --i) {
                QCOMPARE(window->focusWidget(), Widget(d, order[i]));
                if (i > 0)
                    QTest::keyClick(window->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            }
            d.EndDialog(IDCANCEL);
        });
    }

    void helpKeyReachesTheApplication() {
        CProbeDlg dlg;
        theTestApp.m_pMainWnd = &dlg;
        const int before = theTestApp.m_nHelpCommands;
        const INT_PTR result = RunModal(dlg, [](CProbeDlg& d) {
            QTest::keyClick(Widget(d, IDC_COMBO_MIN), Qt::Key_F1);
            QTest::keyClick(Widget(d, IDC_COMBO_MIN), Qt::Key_F1, Qt::ShiftModifier);
            QVERIFY(d.IsWindowVisible());
            d.EndDialog(IDCANCEL);
        });
        QCOMPARE(theTestApp.m_nHelpCommands - before, 1);
        QCOMPARE(result, INT_PTR{IDCANCEL});
        // The window's end clears the application's reference to it.
        QVERIFY(theTestApp.m_pMainWnd == nullptr);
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

    void dragIconIsTheWindowIcon() {
        CProbeDlg dlg;
        RunModal(dlg, [](CProbeDlg& d) {
            QCOMPARE(reinterpret_cast<HCURSOR>(d.SendMessage(WM_QUERYDRAGICON)), d.m_hIcon);
            d.EndDialog(IDCANCEL);
        });
    }
};

QTEST_MAIN(QuorvexDlgTest)
#include "QuorvexDlgTest.moc"
