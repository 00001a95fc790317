// The calculator's and the About box's behaviour, written once against our framework's API and
// a user driver (UserDriver.h): each case opens the real dialog, acts as a user does while it
// is shown, and reads texts, selections and the focus back through CWnd and CComboBox.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AboutDlg.h"
#include "ModalRun.h"
#include "MultiLanguage.h"
#include "QuorvexDlg.h"
#include "ResourceIds.h"
#include "StorageEstimate.h"
#include "TempDir.h"
#include "UserDriver.h"
#include "VideoCatalogues.h"

namespace {

// The application object, whose main-window reference start-up sets.
CWinApp theTestApp;

CComboBox& List(CDialog& dlg, int nID) {
    CWnd* pWnd = dlg.GetDlgItem(nID);
    EXPECT_NE(pWnd, nullptr) << nID;
    EXPECT_TRUE(pWnd->IsKindOf(RUNTIME_CLASS(CComboBox))) << nID;
    return *static_cast<CComboBox*>(pWnd);
}

std::string Text(CWnd& wnd) {
    CString s;
    wnd.GetWindowText(s);
    return s.str();
}

std::string ItemText(CDialog& dlg, int nID) {
    CWnd* pWnd = dlg.GetDlgItem(nID);
    return pWnd ? Text(*pWnd) : "<none>";
}

// Runs the calculator modally; `steps` acts and looks while it is shown. Returns the end code:
// the user's, or kLeftOpen when the steps left the dialog running. A dialog that never shows
// fails the case.
INT_PTR RunCalculator(const std::function<void(CQuorvexDlg&)>& steps) {
    CQuorvexDlg dlg;
    return AfxTestRunModal(dlg, [&] {
        AfxTestUserDriver().WaitUntilActive(dlg);
        steps(dlg);
    });
}

// A dialog that ends itself while it initialises, before it could show.
class CEndsAtOnceDlg : public CDialog {
public:
    CEndsAtOnceDlg() : CDialog(IDD_ABOUTBOX) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        EndDialog(IDOK);
        return TRUE;
    }
};

// The language of every case: English.lang as shipped, or a file of the case's own.
class BehaviourTable : public ::testing::Test {
protected:
    void UseLanguage(const std::string& strLang) {
        m_dir.Write("Config.ini", "[themes]\nSolution=Case\n");
        m_dir.Write("Case.lang", strLang);
        CMultiLanguage::InitLanguage(m_dir.Path().c_str());
    }
    void SetUp() override {
        UseLanguage(
            "[String]\nQuorvex.Title=Quorvex Storage Calculator\n"
            "Quorvex.Resolution=Resolution\nQuorvax.Space2=KB\n"
            "Quorvax.Calculate=Calculate\n");
    }
    void TearDown() override { CMultiLanguage::s_strLanguageFile.Empty(); }
    CTempDir m_dir;
};

TEST_F(BehaviourTable, OpensWithEveryListAtItsFirstEntryAndTheFocusOnTheFirstList) {
    RunCalculator([](CQuorvexDlg& dlg) {
        EXPECT_EQ(Text(dlg), "Quorvex Storage Calculator");
        for (const int nID : {IDC_COMBO_RESOLUTION, IDC_COMBO_QUALITY, IDC_COMBO_FPS,
                              IDC_COMBO_VIDEOFORMAT, IDC_COMBO_YEAR, IDC_COMBO_MONTH, IDC_COMBO_DAY,
                              IDC_COMBO_HOUR, IDC_COMBO_MIN, IDC_COMBO_IGAP, IDC_COMBO_VIDEO})
            EXPECT_EQ(List(dlg, nID).GetCurSel(), 0) << nID;
        EXPECT_EQ(List(dlg, IDC_COMBO_RESOLUTION).GetCount(), 32);
        EXPECT_EQ(List(dlg, IDC_COMBO_FPS).GetCount(), 25);
        EXPECT_EQ(ItemText(dlg, IDC_EDIT_SPACE), "");
        EXPECT_EQ(ItemText(dlg, IDC_STATIC_UNIT), "KB");
        // The dialog manager's rule: the first control in template order that takes Tab.
        ASSERT_NE(CWnd::GetFocus(), nullptr);
        EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), IDC_COMBO_RESOLUTION);
    });
}

// Each list, given an entry by the user, feeds its own field of the estimate and no other.
TEST_F(BehaviourTable, EachListFeedsItsOwnFieldOfTheEstimate) {
    struct Row {
        int nID;
        int nIndex;
        std::int32_t EstimateRequest::*field;
    };
    const Row rows[] = {
        {IDC_COMBO_RESOLUTION, 7, &EstimateRequest::nResolution},
        {IDC_COMBO_QUALITY, 4, &EstimateRequest::nQuality},
        {IDC_COMBO_FPS, 11, &EstimateRequest::nFps},
        {IDC_COMBO_VIDEO, 1, &EstimateRequest::nVideoCodec},
        {IDC_COMBO_IGAP, 6, &EstimateRequest::nIGap},
        {IDC_COMBO_YEAR, 2, &EstimateRequest::nYear},
        {IDC_COMBO_MONTH, 12, &EstimateRequest::nMonth},
        {IDC_COMBO_HOUR, 24, &EstimateRequest::nHour},
        {IDC_COMBO_MIN, 60, &EstimateRequest::nMinute},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nID);
        EstimateRequest request;
        request.nDay = 3;  // a duration, so that every field shows in the figure
        request.*row.field = row.nIndex;
        const StorageEstimate expected = CalculateStorage(request);
        RunCalculator([&](CQuorvexDlg& dlg) {
            CUserDriver& user = AfxTestUserDriver();
            user.PickEntry(dlg, IDC_COMBO_DAY, 3);
            user.PickEntry(dlg, row.nID, row.nIndex);
            EXPECT_EQ(List(dlg, row.nID).GetCurSel(), row.nIndex);
            user.Click(dlg, IDC_BUTTON_CALCULATE);
            EXPECT_EQ(ItemText(dlg, IDC_EDIT_SPACE), expected.strSpace.str());
            EXPECT_EQ(ItemText(dlg, IDC_STATIC_UNIT), expected.strUnit.str());
        });
    }
}

TEST_F(BehaviourTable, VideoStandardRefillsResolutionAndFrameRateAtTheirFirstEntries) {
    RunCalculator([](CQuorvexDlg& dlg) {
        CUserDriver& user = AfxTestUserDriver();
        user.PickEntry(dlg, IDC_COMBO_RESOLUTION, 3);
        user.PickEntry(dlg, IDC_COMBO_FPS, 10);
        user.PickEntry(dlg, IDC_COMBO_VIDEOFORMAT, 1);
        CString first;
        List(dlg, IDC_COMBO_RESOLUTION).GetLBText(0, first);
        EXPECT_EQ(first, kNtscResolutions[0]);
        EXPECT_EQ(List(dlg, IDC_COMBO_RESOLUTION).GetCurSel(), 0);
        EXPECT_EQ(List(dlg, IDC_COMBO_FPS).GetCount(), 30);
        EXPECT_EQ(List(dlg, IDC_COMBO_FPS).GetCurSel(), 0);

        user.PickEntry(dlg, IDC_COMBO_FPS, 29);
        user.PickEntry(dlg, IDC_COMBO_VIDEOFORMAT, 0);
        List(dlg, IDC_COMBO_RESOLUTION).GetLBText(0, first);
        EXPECT_EQ(first, kPalResolutions[0]);
        EXPECT_EQ(List(dlg, IDC_COMBO_FPS).GetCount(), 25);
        EXPECT_EQ(List(dlg, IDC_COMBO_FPS).GetCurSel(), 0);
    });
}

// Picking, in the open list, the entry that it already shows: Enter on it, the highlight not
// moved, sends no CBN_SELCHANGE and the chosen resolution and frame rate stay; a click of the
// mouse on it sends CBN_SELCHANGE, as the system's list does (seen under Wine; the documentation
// says only that the notification comes when the user changes the selection, by clicking or with
// the arrow keys), and the refill sets both lists back to their first entries.
TEST_F(BehaviourTable, PickingTheShownVideoStandardAgainRefillsOnlyWhenClicked) {
    RunCalculator([](CQuorvexDlg& dlg) {
        CUserDriver& user = AfxTestUserDriver();
        user.PickEntry(dlg, IDC_COMBO_RESOLUTION, 3);
        user.PickEntry(dlg, IDC_COMBO_FPS, 10);
        user.PickShownEntry(dlg, IDC_COMBO_VIDEOFORMAT, false);
        EXPECT_EQ(List(dlg, IDC_COMBO_VIDEOFORMAT).GetCurSel(), 0);
        EXPECT_EQ(List(dlg, IDC_COMBO_RESOLUTION).GetCurSel(), 3);
        EXPECT_EQ(List(dlg, IDC_COMBO_FPS).GetCurSel(), 10);

        user.PickShownEntry(dlg, IDC_COMBO_VIDEOFORMAT, true);
        EXPECT_EQ(List(dlg, IDC_COMBO_VIDEOFORMAT).GetCurSel(), 0);
        EXPECT_EQ(List(dlg, IDC_COMBO_RESOLUTION).GetCurSel(), 0);
        EXPECT_EQ(List(dlg, IDC_COMBO_FPS).GetCurSel(), 0);
    });
}

// Enter, Escape and the close request wherever the focus is: a list, the figure field, the
// Calculate button.
TEST_F(BehaviourTable, EnterEscapeAndCloseEndTheCalculatorAsTheFrameworkDefines) {
    enum class Act { Enter, Escape, Close };
    struct Row {
        int nFocus;
        Act act;
        INT_PTR nExpected;
    };
    const Row rows[] = {
        {IDC_COMBO_YEAR, Act::Enter, IDOK},
        {IDC_COMBO_YEAR, Act::Escape, IDCANCEL},
        {IDC_COMBO_YEAR, Act::Close, IDCANCEL},
        {IDC_EDIT_SPACE, Act::Enter, IDOK},
        {IDC_EDIT_SPACE, Act::Escape, IDCANCEL},
        {IDC_BUTTON_CALCULATE, Act::Escape, IDCANCEL},
        {IDC_BUTTON_CALCULATE, Act::Close, IDCANCEL},
        // Enter on a push button clicks it: the figure shows and the window stays.
        {IDC_BUTTON_CALCULATE, Act::Enter, kLeftOpen},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.nFocus << " act " << static_cast<int>(row.act));
        const INT_PTR nResult = RunCalculator([&](CQuorvexDlg& dlg) {
            CUserDriver& user = AfxTestUserDriver();
            user.FocusByTab(dlg, row.nFocus);
            ASSERT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), row.nFocus);
            switch (row.act) {
                case Act::Enter:
                    user.Press(dlg, UserKey::Enter);
                    break;
                case Act::Escape:
                    user.Press(dlg, UserKey::Escape);
                    break;
                case Act::Close:
                    user.RequestClose(dlg);
                    break;
            }
            if (row.nExpected == kLeftOpen) {
                EXPECT_EQ(ItemText(dlg, IDC_EDIT_SPACE), "0");
            }
        });
        EXPECT_EQ(nResult, row.nExpected);
    }
}

// The system menu's entry opens the About box; every way of closing it leaves the calculator
// running as it was.
TEST_F(BehaviourTable, AboutBoxOpensFromTheSystemMenuAndClosesEveryWay) {
    enum class Close { Enter, Escape, CloseRequest, ClickOk };
    for (const Close how : {Close::Enter, Close::Escape, Close::CloseRequest, Close::ClickOk}) {
        SCOPED_TRACE(static_cast<int>(how));
        RunCalculator([&](CQuorvexDlg& dlg) {
            CUserDriver& user = AfxTestUserDriver();
            user.PickEntry(dlg, IDC_COMBO_QUALITY, 2);
            bool bShown = false;
            std::vector<std::string> texts;
            AfxSetModalShownHook([&](CDialog* pAbout) {
                if (!pAbout->IsKindOf(RUNTIME_CLASS(CDialog)) || pAbout == &dlg) return;
                bShown = true;
                texts.push_back(Text(*pAbout));
                for (CWnd* p = pAbout->GetWindow(GW_CHILD); p; p = p->GetWindow(GW_HWNDNEXT))
                    texts.push_back(Text(*p));
                switch (how) {
                    case Close::Enter:
                        user.Press(*pAbout, UserKey::Enter);
                        break;
                    case Close::Escape:
                        user.Press(*pAbout, UserKey::Escape);
                        break;
                    case Close::CloseRequest:
                        user.RequestClose(*pAbout);
                        break;
                    case Close::ClickOk:
                        user.Click(*pAbout, IDOK);
                        break;
                }
            });
            user.ChooseSystemMenuEntry(dlg, "About the software");
            AfxSetModalShownHook({});
            EXPECT_TRUE(bShown);
            for (const char* text : {"关于 Quorvex", "Quorvex 1.0 版", "版权所有 (C) 2026", "确定"})
                EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
            EXPECT_TRUE(dlg.IsWindowVisible());
            EXPECT_TRUE(dlg.IsWindowEnabled());
            EXPECT_EQ(List(dlg, IDC_COMBO_QUALITY).GetCurSel(), 2);
        });
    }
}

TEST_F(BehaviourTable, KeysWithoutTextShowTheirFallback) {
    UseLanguage("[String]\nQuorvex.Title=标题\nQuorvex.Worst=最低\n");
    RunCalculator([](CQuorvexDlg& dlg) {
        EXPECT_EQ(Text(dlg), "标题");
        CString grade;
        List(dlg, IDC_COMBO_QUALITY).GetLBText(0, grade);
        EXPECT_EQ(grade, CString("最低"));
        List(dlg, IDC_COMBO_QUALITY).GetLBText(5, grade);
        EXPECT_EQ(grade, CString("Excellent"));
        EXPECT_EQ(ItemText(dlg, IDC_BUTTON_CALCULATE), "Calculate");
        EXPECT_EQ(ItemText(dlg, IDC_STATIC_UNIT), "Space2");
    });
}

// Start-up makes the calculator the application's main window, and the object lives in
// start-up's frame: once its window is destroyed the application must not name it any more, since
// shutdown looks at the main window after start-up has returned. The About box that it owns
// leaves the reference alone.
TEST_F(BehaviourTable, TheMainWindowReferenceEndsWithTheCalculatorsWindow) {
    CUserDriver& user = AfxTestUserDriver();
    CQuorvexDlg dlg;
    theTestApp.m_pMainWnd = &dlg;
    CWnd* pWhileShown = nullptr;
    CWnd* pAfterAbout = nullptr;
    bool bAboutShown = false;
    const INT_PTR nResult = AfxTestRunModal(
        dlg,
        [&] {
            user.WaitUntilActive(dlg);
            pWhileShown = AfxGetMainWnd();
            user.ChooseSystemMenuEntry(dlg, "About the software");
            pAfterAbout = AfxGetMainWnd();
            user.Press(dlg, UserKey::Escape);
        },
        kLeftOpen,
        [&](CDialog& about) {
            bAboutShown = true;
            user.Press(about, UserKey::Escape);
        });
    CWnd* const pAfter = theTestApp.m_pMainWnd;
    theTestApp.m_pMainWnd = nullptr;
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_TRUE(bAboutShown);
    EXPECT_EQ(pWhileShown, &dlg);
    EXPECT_EQ(pAfterAbout, &dlg);
    EXPECT_EQ(pAfter, nullptr);
}

// A dialog's base units, as MapDialogRect gives them: the pixels of 4 by 8 dialog units.
std::pair<int, int> BaseUnits(CDialog& dlg) {
    RECT r{0, 0, 4, 8};
    dlg.MapDialogRect(&r);
    return {r.right - r.left, r.bottom - r.top};
}

// The face a language asks for: the first of its list that the system has is taken, and the
// calculator is made in it, in dialog units of that face; a list without an installed face
// leaves the template's font. The About box keeps its template's font either way.
TEST_F(BehaviourTable, ALanguageFaceIsTakenInOrderForTheCalculatorOnly) {
    CUserDriver& user = AfxTestUserDriver();
    auto measure = [&](std::pair<int, int>& calculator, std::pair<int, int>& about) {
        CQuorvexDlg dlg;
        AfxTestRunModal(
            dlg,
            [&] {
                user.WaitUntilActive(dlg);
                calculator = BaseUnits(dlg);
                user.ChooseSystemMenuEntry(dlg, "About the software");
            },
            kLeftOpen,
            [&](CDialog& box) {
                about = BaseUnits(box);
                user.Press(box, UserKey::Escape);
            });
    };
    AfxSetDialogFont({}, 0);
    std::pair<int, int> templateUnits, templateAbout;
    measure(templateUnits, templateAbout);
    ASSERT_GT(templateUnits.first, 0);

    struct Row {
        std::vector<CString> faces;
        const char* pszTaken;  // "": the template's font stays
    };
    const Row rows[] = {
        {{"No Such Face Anywhere", "DejaVu Sans"}, "DejaVu Sans"},
        {{"No Such Face Anywhere", ""}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszTaken);
        EXPECT_EQ(AfxSetDialogFont(row.faces, 9), CString(row.pszTaken));
        std::pair<int, int> calculator, about;
        measure(calculator, about);
        if (*row.pszTaken == '\0') {
            EXPECT_EQ(calculator, templateUnits);
        } else {
            EXPECT_NE(calculator, templateUnits);
        }
        EXPECT_EQ(about, templateAbout);
    }
    AfxSetDialogFont({}, 0);
}

// The runner that every case above relies on fails a case whose dialog never shows, whatever
// its steps would have checked.
TEST(ModalRunner, FailsTheTestWhenTheDialogNeverShows) {
    struct Row {
        const char* pszWhy;
        std::function<INT_PTR()> run;
    };
    bool bStepsRan = false;
    const Row rows[] = {
        {"no template of that number",
         [&] {
             CDialog dlg(4242);
             return AfxTestRunModal(dlg, [&] { bStepsRan = true; });
         }},
        {"ended while it initialises",
         [&] {
             CEndsAtOnceDlg dlg;
             return AfxTestRunModal(dlg, [&] { bStepsRan = true; });
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszWhy);
        EXPECT_NONFATAL_FAILURE(row.run(), "the dialog never showed");
        EXPECT_FALSE(bStepsRan);
    }
}

}  // namespace
