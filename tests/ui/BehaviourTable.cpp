// The calculator's and the About box's behaviour, written once against our framework's API and
// a user driver (UserDriver.h): each case opens the real dialog, acts as a user does while it
// is shown, and reads texts, selections and the focus back through CWnd and CComboBox.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "AboutDlg.h"
#include "Menu.h"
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

std::vector<std::string> Entries(CComboBox& list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString entry;
        list.GetLBText(i, entry);
        entries.push_back(entry.str());
    }
    return entries;
}

std::vector<std::string> Numbers(int nFirst, int nLast) {
    std::vector<std::string> numbers;
    for (int n = nFirst; n <= nLast; ++n) numbers.push_back(std::to_string(n));
    return numbers;
}

std::vector<std::string> Catalogue(const ResolutionCatalogue& catalogue) {
    std::vector<std::string> names;
    for (const CString& name : catalogue) names.push_back(name.str());
    return names;
}

constexpr int kLists[] = {IDC_COMBO_RESOLUTION,  IDC_COMBO_QUALITY, IDC_COMBO_FPS,
                          IDC_COMBO_VIDEOFORMAT, IDC_COMBO_YEAR,    IDC_COMBO_MONTH,
                          IDC_COMBO_DAY,         IDC_COMBO_HOUR,    IDC_COMBO_MIN,
                          IDC_COMBO_IGAP,        IDC_COMBO_VIDEO};

// The caption, then the texts of the labels and the button in template order: every child but
// the lists and the figure's field.
std::vector<std::string> LabelTexts(CDialog& dlg) {
    std::vector<std::string> texts{Text(dlg)};
    for (CWnd* p = dlg.GetWindow(GW_CHILD); p; p = p->GetWindow(GW_HWNDNEXT)) {
        const int nID = p->GetDlgCtrlID();
        if (nID == IDC_EDIT_SPACE ||
            std::find(std::begin(kLists), std::end(kLists), nID) != std::end(kLists))
            continue;
        texts.push_back(Text(*p));
    }
    return texts;
}

// What the About box must leave alone: every list's selection and size, the figure and the unit.
std::vector<std::string> CalculatorState(CDialog& dlg) {
    std::vector<std::string> state;
    for (const int nID : kLists) {
        CComboBox& list = *static_cast<CComboBox*>(dlg.GetDlgItem(nID));
        state.push_back(std::to_string(list.GetCurSel()) + "/" + std::to_string(list.GetCount()));
    }
    state.push_back(ItemText(dlg, IDC_EDIT_SPACE));
    state.push_back(ItemText(dlg, IDC_STATIC_UNIT));
    return state;
}

// Gives the cases the calculator's protected parts without changing its behaviour.
class CProbeDlg : public CQuorvexDlg {
public:
    using CQuorvexDlg::m_hIcon;
    using CQuorvexDlg::m_strSpace;
};

// Runs the calculator modally; `steps` acts and looks while it is shown. Returns the end code:
// the user's, or kLeftOpen when the steps left the dialog running. A dialog that never shows
// fails the case. onOther gets each other dialog that shows meanwhile (the About box). The
// calculator is the application's main window, as start-up makes it.
INT_PTR RunCalculator(const std::function<void(CProbeDlg&)>& steps,
                      const std::function<void(CDialog&)>& onOther = {}) {
    CProbeDlg dlg;
    theTestApp.m_pMainWnd = &dlg;
    const INT_PTR nResult = AfxTestRunModal(
        dlg,
        [&] {
            AfxTestUserDriver().WaitUntilActive(dlg);
            steps(dlg);
        },
        kLeftOpen,
        [&](CDialog& other) {
            AfxTestUserDriver().WaitUntilActive(other);
            if (onOther) onOther(other);
        });
    theTestApp.m_pMainWnd = nullptr;
    return nResult;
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
    RunCalculator([](CProbeDlg& dlg) {
        EXPECT_EQ(Text(dlg), "Quorvex Storage Calculator");
        struct ListRow {
            int nID;
            std::vector<std::string> entries;
        };
        const ListRow lists[] = {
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
        for (const ListRow& row : lists) {
            EXPECT_EQ(Entries(List(dlg, row.nID)), row.entries) << row.nID;
            EXPECT_EQ(List(dlg, row.nID).GetCurSel(), 0) << row.nID;
        }
        EXPECT_EQ(ItemText(dlg, IDC_COMBO_RESOLUTION), "D1(704x576)");
        EXPECT_EQ(ItemText(dlg, IDC_EDIT_SPACE), "");
        EXPECT_EQ(dlg.m_strSpace, CString(""));
        EXPECT_EQ(ItemText(dlg, IDC_STATIC_UNIT), "KB");
        // The dialog manager's rule: the first control in template order that takes Tab.
        ASSERT_NE(CWnd::GetFocus(), nullptr);
        EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), IDC_COMBO_RESOLUTION);
        // The window's icon, both sizes and the one dragged while minimised, is icon resource
        // IDR_MAINFRAME.
        EXPECT_NE(dlg.m_hIcon, nullptr);
        EXPECT_EQ(dlg.GetIcon(TRUE), dlg.m_hIcon);
        EXPECT_EQ(dlg.GetIcon(FALSE), dlg.m_hIcon);
        EXPECT_EQ(reinterpret_cast<HCURSOR>(dlg.SendMessage(WM_QUERYDRAGICON)), dlg.m_hIcon);
    });
}

// The caption, the labels and the button take their texts from the language file, each text
// that it lacks shows its key's last part.
TEST_F(BehaviourTable, TextsComeFromTheLanguageFileElseFromTheirKeys) {
    const std::string separator(77, '-');
    struct Row {
        const char* pszWhat;
        const char* pszLang;  // nullptr: no language file at all
        std::vector<std::string> texts;
        std::vector<std::string> grades;
    };
    const Row rows[] = {
        {"no language file",
         nullptr,
         {"Title", "Resolution", "Quality", "FPS", "VideoFormat", "Space2", "Year", "Month", "Day",
          "Hour", "Min", separator, "Space1", "IGap", "Calculate", "Video"},
         {"Worst", "Worse", "General", "Good", "Better", "Excellent"}},
        {"some texts",
         "[String]\nQuorvex.Title=标题 T\nQuorvex.Resolution=分辨率 &R\nQuorvex.Worst=最低\n"
         "Quorvex.Excellent=Top\nQuorvax.Calculate=计算 &C\nQuorvax.Space2=单位\n",
         {"标题 T", "分辨率 &R", "Quality", "FPS", "VideoFormat", "单位", "Year", "Month", "Day",
          "Hour", "Min", separator, "Space1", "IGap", "计算 &C", "Video"},
         {"最低", "Worse", "General", "Good", "Better", "Top"}},
        {"caption and one grade",
         "[String]\nQuorvex.Title=标题\nQuorvex.Worst=最低\n",
         {"标题", "Resolution", "Quality", "FPS", "VideoFormat", "Space2", "Year", "Month", "Day",
          "Hour", "Min", separator, "Space1", "IGap", "Calculate", "Video"},
         {"最低", "Worse", "General", "Good", "Better", "Excellent"}},
    };
    CTempDir empty;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszWhat);
        if (row.pszLang != nullptr) {
            UseLanguage(row.pszLang);
        } else {
            CMultiLanguage::InitLanguage(empty.Path().c_str());
        }
        RunCalculator([&](CProbeDlg& dlg) {
            EXPECT_EQ(LabelTexts(dlg), row.texts);
            EXPECT_EQ(Entries(List(dlg, IDC_COMBO_QUALITY)), row.grades);
        });
    }
}

TEST_F(BehaviourTable, CalculateShowsTheFigureForTheChosenDuration) {
    RunCalculator([](CProbeDlg& dlg) {
        CUserDriver& user = AfxTestUserDriver();
        user.PickEntry(dlg, IDC_COMBO_DAY, 1);
        user.Click(dlg, IDC_BUTTON_CALCULATE);
        EXPECT_EQ(ItemText(dlg, IDC_EDIT_SPACE), "950400");
        EXPECT_EQ(ItemText(dlg, IDC_STATIC_UNIT), "KB");
        EXPECT_EQ(dlg.m_strSpace, CString("950400"));
        // Every duration back at 0 gives 0 KB, whatever else is chosen.
        user.PickEntry(dlg, IDC_COMBO_DAY, 0);
        user.PickEntry(dlg, IDC_COMBO_RESOLUTION, 14);
        user.Click(dlg, IDC_BUTTON_CALCULATE);
        EXPECT_EQ(ItemText(dlg, IDC_EDIT_SPACE), "0");
        EXPECT_EQ(ItemText(dlg, IDC_STATIC_UNIT), "KB");
        // The lists keep their selections.
        EXPECT_EQ(List(dlg, IDC_COMBO_RESOLUTION).GetCurSel(), 14);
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

// Every list at once, each at a position of its own, so that a list read into another field
// changes the figure; the greatest durations go through as they are, without carrying.
TEST_F(BehaviourTable, AllListsAtOnceFeedTheirOwnFields) {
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
    const StorageEstimate expected = CalculateStorage(request);
    // Swapping two lists gives another figure, so the comparison below can fail.
    EstimateRequest swapped = request;
    swapped.nIGap = request.nFps;
    swapped.nFps = request.nIGap;
    ASSERT_NE(CalculateStorage(swapped).strSpace, expected.strSpace);
    RunCalculator([&](CProbeDlg& dlg) {
        // The standard first: choosing it refills the resolution and frame-rate lists.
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
        CUserDriver& user = AfxTestUserDriver();
        for (const auto& [nID, nIndex] : choices) user.PickEntry(dlg, nID, nIndex);
        user.Click(dlg, IDC_BUTTON_CALCULATE);
        EXPECT_EQ(ItemText(dlg, IDC_EDIT_SPACE), expected.strSpace.str());
        EXPECT_EQ(ItemText(dlg, IDC_STATIC_UNIT), expected.strUnit.str());
    });
}

// The video standard refills the resolution and frame-rate lists at their first entries; the
// other lists, the figure and its unit stay as they were.
TEST_F(BehaviourTable, VideoStandardRefillsResolutionAndFrameRateAtTheirFirstEntries) {
    RunCalculator([](CProbeDlg& dlg) {
        CUserDriver& user = AfxTestUserDriver();
        user.PickEntry(dlg, IDC_COMBO_YEAR, 2);
        user.PickEntry(dlg, IDC_COMBO_VIDEO, 1);
        user.Click(dlg, IDC_BUTTON_CALCULATE);
        const std::string figure = ItemText(dlg, IDC_EDIT_SPACE);
        const std::string unit = ItemText(dlg, IDC_STATIC_UNIT);
        EXPECT_NE(figure, "");
        user.PickEntry(dlg, IDC_COMBO_RESOLUTION, 3);
        user.PickEntry(dlg, IDC_COMBO_FPS, 10);

        user.PickEntry(dlg, IDC_COMBO_VIDEOFORMAT, 1);
        EXPECT_EQ(Entries(List(dlg, IDC_COMBO_RESOLUTION)), Catalogue(kNtscResolutions));
        EXPECT_EQ(List(dlg, IDC_COMBO_RESOLUTION).GetCurSel(), 0);
        EXPECT_EQ(ItemText(dlg, IDC_COMBO_RESOLUTION), "D1(704x480)");
        EXPECT_EQ(Entries(List(dlg, IDC_COMBO_FPS)), Numbers(1, 30));
        EXPECT_EQ(List(dlg, IDC_COMBO_FPS).GetCurSel(), 0);
        EXPECT_EQ(List(dlg, IDC_COMBO_YEAR).GetCurSel(), 2);
        EXPECT_EQ(List(dlg, IDC_COMBO_VIDEO).GetCurSel(), 1);
        EXPECT_EQ(ItemText(dlg, IDC_EDIT_SPACE), figure);
        EXPECT_EQ(ItemText(dlg, IDC_STATIC_UNIT), unit);

        // Back to PAL from 30 frames and another resolution: both lists start over.
        user.PickEntry(dlg, IDC_COMBO_FPS, 29);
        user.PickEntry(dlg, IDC_COMBO_RESOLUTION, 7);
        user.PickEntry(dlg, IDC_COMBO_VIDEOFORMAT, 0);
        EXPECT_EQ(Entries(List(dlg, IDC_COMBO_RESOLUTION)), Catalogue(kPalResolutions));
        EXPECT_EQ(List(dlg, IDC_COMBO_RESOLUTION).GetCurSel(), 0);
        EXPECT_EQ(Entries(List(dlg, IDC_COMBO_FPS)), Numbers(1, 25));
        EXPECT_EQ(List(dlg, IDC_COMBO_FPS).GetCurSel(), 0);
        EXPECT_EQ(ItemText(dlg, IDC_COMBO_FPS), "1");
    });
}

// A selection made by the program is no user's choice: no notification, so no refill.
TEST_F(BehaviourTable, AStandardChosenFromCodeRefillsNothing) {
    RunCalculator([](CProbeDlg& dlg) {
        AfxTestUserDriver().PickEntry(dlg, IDC_COMBO_RESOLUTION, 3);
        CComboBox& format = List(dlg, IDC_COMBO_VIDEOFORMAT);
        EXPECT_STREQ(format.GetRuntimeClass()->m_lpszClassName, "CComboBox");
        format.SetCurSel(1);
        EXPECT_EQ(List(dlg, IDC_COMBO_RESOLUTION).GetCurSel(), 3);
        EXPECT_EQ(Entries(List(dlg, IDC_COMBO_RESOLUTION)), Catalogue(kPalResolutions));
    });
}

// What the user types into the figure's field stays until Calculate writes the figure.
TEST_F(BehaviourTable, ATypedFigureStaysUntilCalculate) {
    RunCalculator([](CProbeDlg& dlg) {
        CUserDriver& user = AfxTestUserDriver();
        user.TypeText(dlg, IDC_EDIT_SPACE, "12 GB?");
        user.PickEntry(dlg, IDC_COMBO_VIDEOFORMAT, 1);
        EXPECT_EQ(ItemText(dlg, IDC_EDIT_SPACE), "12 GB?");
        user.PickEntry(dlg, IDC_COMBO_DAY, 1);
        user.Click(dlg, IDC_BUTTON_CALCULATE);
        EstimateRequest ntscOneDay;
        ntscOneDay.nVideoStandard = 1;
        ntscOneDay.nDay = 1;
        EXPECT_EQ(ItemText(dlg, IDC_EDIT_SPACE), CalculateStorage(ntscOneDay).strSpace.str());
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
    enum class Act { Enter, KeypadEnter, Escape, Close };
    struct Row {
        int nFocus;
        Act act;
        INT_PTR nExpected;
    };
    const Row rows[] = {
        {IDC_COMBO_RESOLUTION, Act::Enter, IDOK},
        {IDC_COMBO_RESOLUTION, Act::Close, IDCANCEL},
        {IDC_COMBO_YEAR, Act::Enter, IDOK},
        {IDC_COMBO_YEAR, Act::KeypadEnter, IDOK},
        {IDC_COMBO_YEAR, Act::Escape, IDCANCEL},
        {IDC_COMBO_YEAR, Act::Close, IDCANCEL},
        {IDC_COMBO_DAY, Act::Escape, IDCANCEL},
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
                case Act::KeypadEnter:
                    user.Press(dlg, UserKey::KeypadEnter);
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

// Enter and Escape on an open list only close the list; the window stays.
TEST_F(BehaviourTable, EnterOrEscapeOnAnOpenListOnlyClosesIt) {
    for (const bool bEnter : {true, false}) {
        SCOPED_TRACE(bEnter ? "Enter" : "Escape");
        bool bStillShown = false;
        const INT_PTR nResult = RunCalculator([&](CProbeDlg& dlg) {
            CUserDriver& user = AfxTestUserDriver();
            if (bEnter) {
                user.PickShownEntry(dlg, IDC_COMBO_HOUR, false);
            } else {
                user.DismissList(dlg, IDC_COMBO_HOUR);
            }
            bStillShown = dlg.IsWindowVisible() != FALSE;
        });
        EXPECT_TRUE(bStillShown);
        EXPECT_EQ(nResult, kLeftOpen);
    }
}

TEST_F(BehaviourTable, TabAndShiftTabVisitTheTabStopsInTemplateOrder) {
    RunCalculator([](CProbeDlg& dlg) {
        const int order[] = {IDC_COMBO_RESOLUTION,  IDC_COMBO_QUALITY,   IDC_COMBO_FPS,
                             IDC_COMBO_VIDEOFORMAT, IDC_EDIT_SPACE,      IDC_COMBO_YEAR,
                             IDC_COMBO_MONTH,       IDC_COMBO_DAY,       IDC_COMBO_HOUR,
                             IDC_COMBO_MIN,         IDC_COMBO_IGAP,      IDC_BUTTON_CALCULATE,
                             IDC_COMBO_VIDEO,       IDC_COMBO_RESOLUTION};
        auto focused = [] {
            const CWnd* pFocus = CWnd::GetFocus();
            return pFocus ? pFocus->GetDlgCtrlID() : 0;
        };
        CUserDriver& user = AfxTestUserDriver();
        const int n = static_cast<int>(std::size(order));
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(focused(), order[i]) << "Tab " << i;
            if (i + 1 < n) user.Press(dlg, UserKey::Tab);
        }
        for (int i = n - 1; i >= 0; --i) {
            EXPECT_EQ(focused(), order[i]) << "Shift+Tab " << i;
            if (i > 0) user.Press(dlg, UserKey::ShiftTab);
        }
    });
}

struct MenuEntry {
    UINT nID;
    std::string text;
    bool operator==(const MenuEntry&) const = default;
};

std::vector<MenuEntry> MenuEntries(CMenu* pMenu) {
    std::vector<MenuEntry> entries;
    for (int i = 0; pMenu && i < pMenu->GetMenuItemCount(); ++i) {
        CString text;
        pMenu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        entries.push_back({pMenu->GetMenuItemID(i), text.str()});
    }
    return entries;
}

bool HasCommand(const std::vector<MenuEntry>& entries, UINT nID, std::size_t nBefore) {
    const auto end = entries.begin() + static_cast<std::ptrdiff_t>(nBefore);
    return std::find_if(entries.begin(), end, [&](const MenuEntry& e) { return e.nID == nID; }) !=
           end;
}

// The system's entries (Minimize and Close among them; Wine adds one of its own after Close), then
// a separator and the program's own entry.
TEST_F(BehaviourTable, TheSystemMenuEndsWithTheAboutEntry) {
    RunCalculator([](CProbeDlg& dlg) {
        CMenu* pMenu = dlg.GetSystemMenu(FALSE);
        ASSERT_NE(pMenu, nullptr);
        const std::vector<MenuEntry> entries = MenuEntries(pMenu);
        ASSERT_GE(entries.size(), std::size_t{4});
        const std::size_t n = entries.size();
        EXPECT_EQ(entries[n - 2], (MenuEntry{0, ""}));
        EXPECT_EQ(entries[n - 1], (MenuEntry{IDM_ABOUTBOX, "About the software"}));
        EXPECT_TRUE(HasCommand(entries, SC_MINIMIZE, n - 2));
        EXPECT_TRUE(HasCommand(entries, SC_CLOSE, n - 2));
        EXPECT_EQ(pMenu->GetMenuState(IDM_ABOUTBOX, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), 0u);
    });
}

TEST_F(BehaviourTable, TheSystemMenuAnswersLookupsAndReverts) {
    RunCalculator([](CProbeDlg& dlg) {
        CMenu* pMenu = dlg.GetSystemMenu(FALSE);
        ASSERT_NE(pMenu, nullptr);
        EXPECT_EQ(dlg.GetSystemMenu(FALSE), pMenu);  // the window's one menu, not a copy
        EXPECT_EQ(CMenu::FromHandle(pMenu->m_hMenu), pMenu);
        const int count = pMenu->GetMenuItemCount();
        EXPECT_FALSE(pMenu->AppendMenu(MF_STRING, 40, nullptr));
        EXPECT_TRUE(pMenu->AppendMenu(MF_STRING | MF_GRAYED, 48, "Extra"));
        EXPECT_EQ(pMenu->GetMenuItemCount(), count + 1);

        struct Lookup {
            UINT nIDItem, nFlags, nState;
            const char* pszText;
            UINT nStateMask = 0xFFFFFFFF;  // the bits of the state compared
        };
        const Lookup lookups[] = {
            {48, MF_BYCOMMAND, MF_GRAYED, "Extra"},
            {static_cast<UINT>(count), MF_BYPOSITION, MF_GRAYED, "Extra"},
            // Wine reports a separator grayed as well.
            {static_cast<UINT>(count - 2), MF_BYPOSITION, MF_SEPARATOR, "", MF_SEPARATOR},
            {IDM_ABOUTBOX, MF_BYCOMMAND, MF_STRING, "About the software"},
            // A separator's command is 0 (its GetMenuItemID): command 0 finds the first one.
            {0, MF_BYCOMMAND, MF_SEPARATOR, "", MF_SEPARATOR},
            {49, MF_BYCOMMAND, 0xFFFFFFFF, ""},
            {static_cast<UINT>(count + 1), MF_BYPOSITION, 0xFFFFFFFF, ""},
        };
        for (const Lookup& l : lookups) {
            SCOPED_TRACE(::testing::Message() << l.nIDItem << " flags " << l.nFlags);
            CString text("stale");
            pMenu->GetMenuString(l.nIDItem, text, l.nFlags);
            EXPECT_EQ(text.str(), l.pszText);
            EXPECT_EQ(pMenu->GetMenuState(l.nIDItem, l.nFlags) & l.nStateMask, l.nState);
        }
        EXPECT_EQ(pMenu->GetMenuItemID(-1), 0xFFFFFFFFu);
        EXPECT_EQ(pMenu->GetMenuItemID(count + 1), 0xFFFFFFFFu);

        // Reverting drops what the program appended; the next request gives the system's own.
        EXPECT_EQ(dlg.GetSystemMenu(TRUE), nullptr);
        const std::vector<MenuEntry> fresh = MenuEntries(dlg.GetSystemMenu(FALSE));
        EXPECT_TRUE(HasCommand(fresh, SC_CLOSE, fresh.size()));
        EXPECT_FALSE(HasCommand(fresh, IDM_ABOUTBOX, fresh.size()));
        EXPECT_FALSE(HasCommand(fresh, 48, fresh.size()));
    });
}

// The About command arrives with the system's low four bits in any state, and above the 16 bits
// of a command; other system commands the calculator leaves to the default processing, which
// knows none of these and changes nothing.
TEST_F(BehaviourTable, OnlyTheAboutCommandOpensTheAboutBox) {
    struct Row {
        WPARAM nID;
        bool bOpensAbout;
    };
    const Row rows[] = {
        {16, true},         {17, true},          {31, true},          {0x00010010, true},
        {0xFFFF001F, true}, {0x7A5C0013, true},  {15, false},         {32, false},
        {0, false},         {0x00010020, false}, {0x00110000, false}, {SC_RESTORE, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << std::hex << row.nID);
        int nAbout = 0;
        bool bStillOpen = false;
        const INT_PTR nResult = RunCalculator(
            [&](CProbeDlg& dlg) {
                dlg.SendMessage(WM_SYSCOMMAND, row.nID, 0);
                bStillOpen = dlg.IsWindowVisible() && !dlg.IsIconic();
            },
            [&](CDialog& other) {
                if (dynamic_cast<CAboutDlg*>(&other) != nullptr) ++nAbout;
                AfxTestUserDriver().Press(other, UserKey::Escape);
            });
        EXPECT_EQ(nAbout, row.bOpensAbout ? 1 : 0);
        EXPECT_TRUE(bStillOpen);
        EXPECT_EQ(nResult, kLeftOpen);
    }
}

// The close command, its low bits set or not, and Close chosen in the system menu end the
// calculator with Cancel, and open nothing.
TEST_F(BehaviourTable, TheCloseCommandEndsTheCalculatorWithCancel) {
    enum class How { Command, CommandWithLowBits, MenuEntry };
    for (const How how : {How::Command, How::CommandWithLowBits, How::MenuEntry}) {
        SCOPED_TRACE(static_cast<int>(how));
        int nOthers = 0;
        bool bEnded = false;
        const INT_PTR nResult = RunCalculator(
            [&](CProbeDlg& dlg) {
                switch (how) {
                    case How::Command:
                        dlg.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
                        break;
                    case How::CommandWithLowBits:
                        dlg.SendMessage(WM_SYSCOMMAND, SC_CLOSE | 0x3, 0);
                        break;
                    case How::MenuEntry:
                        AfxTestUserDriver().ChooseSystemMenuCommand(dlg, SC_CLOSE);
                        break;
                }
                AfxTestUserDriver().Pause(dlg);
                bEnded = !dlg.IsWindowVisible();
            },
            [&](CDialog& other) {
                ++nOthers;
                AfxTestUserDriver().Press(other, UserKey::Escape);
            });
        EXPECT_TRUE(bEnded);
        EXPECT_EQ(nResult, IDCANCEL);
        EXPECT_EQ(nOthers, 0);
    }
}

// The ways a user ends the About box, and the end code each gives.
enum class AboutEnd { Enter, Escape, CloseRequest, ClickOk };

void EndAboutBox(CDialog& about, AboutEnd how) {
    CUserDriver& user = AfxTestUserDriver();
    switch (how) {
        case AboutEnd::Enter:
            user.Press(about, UserKey::Enter);
            break;
        case AboutEnd::Escape:
            user.Press(about, UserKey::Escape);
            break;
        case AboutEnd::CloseRequest:
            user.RequestClose(about);
            break;
        case AboutEnd::ClickOk:
            user.Click(about, IDOK);
            break;
    }
}

TEST_F(BehaviourTable, TheAboutBoxEndsWithOkOrCancelAsTheUserEndsIt) {
    const std::pair<AboutEnd, INT_PTR> rows[] = {{AboutEnd::ClickOk, IDOK},
                                                 {AboutEnd::Enter, IDOK},
                                                 {AboutEnd::Escape, IDCANCEL},
                                                 {AboutEnd::CloseRequest, IDCANCEL}};
    for (const auto& [how, nExpected] : rows) {
        SCOPED_TRACE(static_cast<int>(how));
        CAboutDlg about;
        const INT_PTR nResult = AfxTestRunModal(about, [&] {
            AfxTestUserDriver().WaitUntilActive(about);
            EndAboutBox(about, how);
        });
        EXPECT_EQ(nResult, nExpected);
    }
}

// The system menu's entry opens the About box, with the calculator disabled under it; every way
// of closing it leaves the calculator running as it was.
TEST_F(BehaviourTable, AboutBoxOpensFromTheSystemMenuAndClosesEveryWay) {
    for (const AboutEnd how :
         {AboutEnd::Enter, AboutEnd::Escape, AboutEnd::CloseRequest, AboutEnd::ClickOk}) {
        SCOPED_TRACE(static_cast<int>(how));
        bool bShown = false;
        bool bCalculatorEnabledUnder = true;
        std::vector<std::string> texts;
        std::vector<std::string> before, after;
        RunCalculator(
            [&](CProbeDlg& dlg) {
                CUserDriver& user = AfxTestUserDriver();
                // Away from the first entries, then a figure to keep.
                const std::pair<int, int> choices[] = {
                    {IDC_COMBO_YEAR, 1},    {IDC_COMBO_DAY, 3},  {IDC_COMBO_RESOLUTION, 5},
                    {IDC_COMBO_QUALITY, 4}, {IDC_COMBO_FPS, 24}, {IDC_COMBO_VIDEO, 1}};
                for (const auto& [nID, nIndex] : choices) List(dlg, nID).SetCurSel(nIndex);
                user.Click(dlg, IDC_BUTTON_CALCULATE);
                before = CalculatorState(dlg);
                user.ChooseSystemMenuEntry(dlg, "About the software");
                after = CalculatorState(dlg);
                EXPECT_TRUE(dlg.IsWindowVisible());
                EXPECT_TRUE(dlg.IsWindowEnabled());
            },
            [&](CDialog& about) {
                bShown = true;
                bCalculatorEnabledUnder = AfxGetMainWnd()->IsWindowEnabled() != FALSE;
                texts.push_back(Text(about));
                for (CWnd* p = about.GetWindow(GW_CHILD); p; p = p->GetWindow(GW_HWNDNEXT))
                    texts.push_back(Text(*p));
                EndAboutBox(about, how);
            });
        EXPECT_TRUE(bShown);
        EXPECT_FALSE(bCalculatorEnabledUnder);
        // The caption, then the icon, the version line, the rights notice and the button.
        ASSERT_EQ(texts.size(), std::size_t{5});
        EXPECT_EQ(texts[0], "关于 Quorvex");
        EXPECT_EQ(texts[2], "Quorvex 1.0 版");
        EXPECT_EQ(texts[3], "版权所有 (C) 2026");
        EXPECT_EQ(texts[4], "确定");
        ASSERT_EQ(before.size(), std::size_t{13});
        EXPECT_NE(before[11], "") << "Calculate gave no figure";
        EXPECT_EQ(after, before);
    }
}

// Where a window stands on the screen, for the placement checks below.
struct Place {
    RECT r;
    int Width() const { return r.right - r.left; }
    int Height() const { return r.bottom - r.top; }
    // Twice the centre, so that it stays whole.
    int CentreX2() const { return r.left + r.right; }
    int CentreY2() const { return r.top + r.bottom; }
    bool Inside(const RECT& area) const {
        return r.left >= area.left && r.top >= area.top && r.right <= area.right &&
               r.bottom <= area.bottom;
    }
};

std::ostream& operator<<(std::ostream& os, const Place& p) {
    return os << "(" << p.r.left << "," << p.r.top << ")-(" << p.r.right << "," << p.r.bottom
              << ")";
}

Place WindowPlace(CWnd& wnd) {
    Place p{};
    wnd.GetWindowRect(&p.r);
    return p;
}

// Where a window of this width goes on one axis when it is centred on twice-centre nCentre2
// and then pushed inside [nFirst, nLast): its first pixel.
int CentredStart(int nCentre2, int nWidth, int nFirst, int nLast) {
    const int nStart = (nCentre2 - nWidth) / 2;
    return std::max(nFirst, std::min(nStart, nLast - nWidth));
}

// The calculator opens centred in the work area. The About box opens centred over it, pushed
// back inside the work area where the calculator reaches past it, or centred in the work area
// when the calculator is minimised. Within a pixel: each halving may round either way.
TEST_F(BehaviourTable, TheCalculatorOpensInTheWorkAreaAndTheAboutBoxOverIt) {
    enum class Move {
        None,
        NearTheCorner,
        PartlyPastRightAndBottom,
        PartlyPastLeftAndTop,
        Minimise
    };
    for (const Move move : {Move::None, Move::NearTheCorner, Move::PartlyPastRightAndBottom,
                            Move::PartlyPastLeftAndTop, Move::Minimise}) {
        SCOPED_TRACE(static_cast<int>(move));
        CUserDriver& user = AfxTestUserDriver();
        RECT work{};
        Place opened{}, calculator{}, about{};
        bool bMinimised = false;
        int nAbout = 0;
        RunCalculator(
            [&](CProbeDlg& dlg) {
                work = user.WorkArea(dlg);
                opened = WindowPlace(dlg);
                CRect client;
                dlg.GetClientRect(&client);
                const int w = opened.Width(), h = opened.Height();
                switch (move) {
                    case Move::None:
                        break;
                    case Move::NearTheCorner:
                        dlg.MoveWindow(work.left + 8, work.top + 8, client.Width(),
                                       client.Height());
                        break;
                    case Move::PartlyPastRightAndBottom:
                        dlg.MoveWindow(work.right - w / 3, work.bottom - h / 3, client.Width(),
                                       client.Height());
                        break;
                    case Move::PartlyPastLeftAndTop:
                        dlg.MoveWindow(work.left - 2 * w / 3, work.top - 2 * h / 3, client.Width(),
                                       client.Height());
                        break;
                    case Move::Minimise:
                        dlg.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
                        break;
                }
                user.Pause(dlg);
                bMinimised = dlg.IsIconic() != FALSE;
                calculator = WindowPlace(dlg);
                dlg.SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
            },
            [&](CDialog& box) {
                ++nAbout;
                about = WindowPlace(box);
                user.Press(box, UserKey::Escape);
            });
        ASSERT_EQ(nAbout, 1);
        ASSERT_EQ(bMinimised, move == Move::Minimise);
        const Place workArea{work};
        ASSERT_GT(workArea.Width(), 0);
        EXPECT_TRUE(opened.Inside(work)) << opened;
        EXPECT_NEAR(opened.CentreX2(), workArea.CentreX2(), 2) << opened;
        EXPECT_NEAR(opened.CentreY2(), workArea.CentreY2(), 2) << opened;
        if (move != Move::None && move != Move::Minimise) {
            EXPECT_NE(calculator.r.left, opened.r.left) << "the calculator did not move";
        }

        const Place& over = bMinimised ? workArea : calculator;
        EXPECT_TRUE(about.Inside(work)) << about;
        EXPECT_NEAR(about.r.left,
                    CentredStart(over.CentreX2(), about.Width(), work.left, work.right), 1)
            << about << " over " << over;
        EXPECT_NEAR(about.r.top,
                    CentredStart(over.CentreY2(), about.Height(), work.top, work.bottom), 1)
            << about << " over " << over;
    }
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

// The face a language asks for: the first of its list that the system has is taken, whatever its
// letter case, and the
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
        // A family is named in any letter case, and taken as the system spells it.
        {{"dejavu SANS"}, "DejaVu Sans"},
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
