// The dialog framework's contract, written once against its own API and a user driver
// (UserDriver.h) and run on both backends: a dialog on the calculator's template whose bindings
// and handlers each case chooses, shown modally, acted on as a user does, and read back through
// CWnd, CComboBox and CDialog. What only one toolkit has stays in that toolkit's suite.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ModalRun.h"
#include "MultiLanguage.h"
#include "ResourceIds.h"
#include "TempDir.h"
#include "UserDriver.h"
#include "afxwin.h"

namespace {

// The application object, the last stop of a command that no dialog handles.
class CTestApp : public CWinApp {
public:
    std::vector<UINT> m_commands;
    afx_msg void OnAppCommand() { m_commands.push_back(42); }
    afx_msg void OnAppHelp() {
        m_commands.push_back(ID_HELP);
        CWinApp::OnHelp();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
ON_COMMAND(42, &CTestApp::OnAppCommand)
ON_COMMAND(ID_HELP, &CTestApp::OnAppHelp)
END_MESSAGE_MAP()
CTestApp theTestApp;

// A dialog on the calculator's template whose bindings each case chooses; it logs what its
// handlers get.
class CFixtureDlg : public CDialog {
    DECLARE_DYNAMIC(CFixtureDlg)
public:
    CFixtureDlg() : CDialog(IDD_QUORVEX_DIALOG) {}
    std::function<void(CDataExchange*)> m_bind;
    std::vector<std::string> m_log;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        if (m_bind) m_bind(pDX);
    }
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
    DECLARE_DYNAMIC(CMyEdit)
};
IMPLEMENT_DYNAMIC(CMyEdit, CEdit)

std::string Text(CWnd* pWnd) {
    if (pWnd == nullptr) return "<none>";
    CString s;
    pWnd->GetWindowText(s);
    return s.str();
}

// Runs dlg modally; steps act and look once it is shown and active. A dialog the steps leave
// open ends with kLeftOpen; one that never shows fails the case.
INT_PTR RunFixture(CFixtureDlg& dlg, const std::function<void(CFixtureDlg&)>& steps) {
    return AfxTestRunModal(dlg, [&] {
        AfxTestUserDriver().WaitUntilActive(dlg);
        steps(dlg);
    });
}

TEST(FrameworkBehaviour, MulDivRoundsHalvesAwayFromZero) {
    struct Row {
        const char* pszWhat;
        int a, b, c, expected;
    };
    const Row rows[] = {
        {"exact", 8, 6, 4, 12},
        {"half up", 3, 6, 4, 5},
        {"half away from zero", -3, 6, 4, -5},
        {"below half", 7, 7, 4, 12},
        {"321 du at 6 px", 321, 6, 4, 482},
        {"200 du at 12 px", 200, 12, 8, 300},
        {"negative divisor", 3, 6, -4, -5},
        {"zero divisor", 3, 6, 0, -1},
    };
    for (const Row& row : rows) EXPECT_EQ(MulDiv(row.a, row.b, row.c), row.expected) << row.pszWhat;
}

TEST(FrameworkBehaviour, ChildrenComeInTemplateOrderWithTheirWrappersClassNames) {
    CFixtureDlg dlg;
    CComboBox list;
    dlg.m_bind = [&](CDataExchange* pDX) { DDX_Control(pDX, IDC_COMBO_RESOLUTION, list); };
    RunFixture(dlg, [&](CFixtureDlg& d) {
        // clang-format off
        const std::vector<int> ids = {
            -1, IDC_COMBO_RESOLUTION, -1, IDC_COMBO_QUALITY, -1, IDC_COMBO_FPS,
            -1, IDC_COMBO_VIDEOFORMAT, IDC_EDIT_SPACE, IDC_STATIC_UNIT,
            IDC_COMBO_YEAR, -1, IDC_COMBO_MONTH, -1, IDC_COMBO_DAY, -1,
            IDC_COMBO_HOUR, -1, IDC_COMBO_MIN, -1, -1, -1, -1,
            IDC_COMBO_IGAP, IDC_BUTTON_CALCULATE, IDC_COMBO_VIDEO, -1};
        // clang-format on
        std::vector<int> seen;
        std::vector<std::string> classes;
        for (CWnd* c = d.GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
            seen.push_back(c->GetDlgCtrlID());
            classes.emplace_back(c->GetRuntimeClass()->m_lpszClassName);
        }
        EXPECT_EQ(seen, ids);
        ASSERT_EQ(classes.size(), ids.size());
        EXPECT_EQ(classes[1], "CComboBox");  // bound by data exchange
        EXPECT_EQ(classes[3], "CWnd");       // a list nobody bound
        EXPECT_EQ(classes[8], "CWnd");       // the field, not bound as a control
        EXPECT_EQ(CWnd::FromHandle(list.m_hWnd), &list);
        EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
        EXPECT_STREQ(d.GetRuntimeClass()->m_lpszClassName, "CFixtureDlg");
        EXPECT_TRUE(d.IsKindOf(RUNTIME_CLASS(CDialog)));
        // A temporary wrapper is the same object throughout one message.
        EXPECT_EQ(d.GetDlgItem(IDC_STATIC_UNIT), d.GetDlgItem(IDC_STATIC_UNIT));
        EXPECT_EQ(CWnd::FromHandlePermanent(d.GetDlgItem(IDC_STATIC_UNIT)->m_hWnd), nullptr);
        d.EndDialog(IDCANCEL);
    });
    // The window's end detaches the permanent wrappers.
    EXPECT_EQ(list.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST(FrameworkBehaviour, ListsSelectOnlyWhenTold) {
    CFixtureDlg dlg;
    CComboBox list;
    dlg.m_bind = [&](CDataExchange* pDX) { DDX_Control(pDX, IDC_COMBO_QUALITY, list); };
    RunFixture(dlg, [&](CFixtureDlg&) {
        EXPECT_EQ(list.GetCurSel(), CB_ERR);
        EXPECT_EQ(list.AddString("a"), 0);
        EXPECT_EQ(list.AddString("b"), 1);
        EXPECT_EQ(list.GetCurSel(), CB_ERR);
        EXPECT_EQ(list.SetCurSel(1), 1);
        EXPECT_EQ(list.GetCurSel(), 1);
        EXPECT_EQ(Text(&list), "b");
        EXPECT_EQ(list.AddString("c"), 2);
        EXPECT_EQ(list.GetCurSel(), 1);  // unsorted, selection kept
        // An index past the end is refused (Windows clears the selection then, as its
        // documentation says and as Qt's suite checks; Wine keeps it), -1 clears it.
        EXPECT_EQ(list.SetCurSel(3), CB_ERR);
        EXPECT_EQ(list.SetCurSel(-1), CB_ERR);
        EXPECT_EQ(list.GetCurSel(), CB_ERR);
        list.ResetContent();
        EXPECT_EQ(list.GetCount(), 0);
        EXPECT_EQ(list.GetCurSel(), CB_ERR);
    });
}

// A pick-only list has no text of its own: setting its text selects the first entry of that
// text, whatever the letter case of either, and shows the entry as the list holds it; a text that
// is no entry's changes nothing.
TEST(FrameworkBehaviour, SettingAListsTextSelectsTheEntryOfThatTextInAnyCase) {
    struct Row {
        const char* pszText;
        int nSelected;  // the selection afterwards; it is 1 before
        const char* pszShown;
    };
    const Row rows[] = {
        {"Best", 2, "Best"},  {"BEST", 2, "Best"}, {"bEsT", 2, "Best"},
        {"good", 0, "Good"},  // the first of two entries that differ only in case
        {"GOOD", 0, "Good"},  {"Bes", 1, "good"},  // a beginning is no match
        {"Best ", 1, "good"}, {"", 1, "good"},     {"Worst", 1, "good"},
    };
    CFixtureDlg dlg;
    CComboBox list;
    dlg.m_bind = [&](CDataExchange* pDX) { DDX_Control(pDX, IDC_COMBO_QUALITY, list); };
    RunFixture(dlg, [&](CFixtureDlg& d) {
        for (const char* pszEntry : {"Good", "good", "Best"}) list.AddString(pszEntry);
        for (const Row& row : rows) {
            SCOPED_TRACE(row.pszText);
            list.SetCurSel(1);
            list.SetWindowText(row.pszText);
            EXPECT_EQ(list.GetCurSel(), row.nSelected);
            EXPECT_EQ(Text(&list), row.pszShown);
        }
        // From code, as every selection change made by the program: no notification.
        EXPECT_TRUE(d.m_log.empty());
    });
}

TEST(FrameworkBehaviour, DataExchangeMovesTheFieldTextBothWays) {
    CFixtureDlg dlg;
    CString value("first");
    dlg.m_bind = [&](CDataExchange* pDX) { DDX_Text(pDX, IDC_EDIT_SPACE, value); };
    CUserDriver& user = AfxTestUserDriver();
    const INT_PTR nResult = RunFixture(dlg, [&](CFixtureDlg& d) {
        EXPECT_EQ(Text(d.GetDlgItem(IDC_EDIT_SPACE)), "first");  // loaded by OnInitDialog
        user.TypeText(d, IDC_EDIT_SPACE, " typed");
        EXPECT_TRUE(d.UpdateData(TRUE));
        EXPECT_EQ(value, CString("first typed"));
        value = "loaded";
        d.UpdateData(FALSE);
        EXPECT_EQ(Text(d.GetDlgItem(IDC_EDIT_SPACE)), "loaded");
        user.TypeText(d, IDC_EDIT_SPACE, " on OK");
        user.Press(d, UserKey::Enter);
    });
    // OK saved the field before it ended the dialog.
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(value, CString("loaded on OK"));
}

TEST(FrameworkBehaviour, MessagesRouteThroughTheMapsToTheApplication) {
    CFixtureDlg dlg;
    CComboBox list;
    dlg.m_bind = [&](CDataExchange* pDX) { DDX_Control(pDX, IDC_COMBO_RESOLUTION, list); };
    theTestApp.m_commands.clear();
    CUserDriver& user = AfxTestUserDriver();
    const INT_PTR nResult = RunFixture(dlg, [&](CFixtureDlg& d) {
        user.Click(d, IDC_BUTTON_CALCULATE);
        list.AddString("x");
        list.AddString("y");
        list.SetCurSel(1);  // from code: no notification
        user.FocusByTab(d, IDC_COMBO_RESOLUTION);
        user.Press(d, UserKey::Up);  // the user's change: one notification
        EXPECT_EQ(list.GetCurSel(), 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(42, 0));              // nobody in the dialog has 42
        d.SendMessage(WM_COMMAND, MAKEWPARAM(42, CBN_SELCHANGE));  // notifications stay
        d.SendMessage(WM_COMMAND, MAKEWPARAM(43, 0));
        EXPECT_EQ(d.m_log, (std::vector<std::string>{"Calculate", "SelChange"}));
        EXPECT_TRUE(d.IsWindowVisible());
        // The close command, its low bits set by the system, ends up as Cancel.
        d.SendMessage(WM_SYSCOMMAND, SC_CLOSE | 0x3);
        user.Pause(d);
        EXPECT_FALSE(d.IsWindowVisible());
    });
    EXPECT_EQ(theTestApp.m_commands, std::vector<UINT>{42});
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(dlg.m_log, (std::vector<std::string>{"Calculate", "SelChange"}));
}

// F1 alone, wherever the focus is, asks for help: the framework's Help command goes to the main
// window and on to the application object, whose handler shows what help there is (here none).
// With Shift it is no request for help.
TEST(FrameworkBehaviour, F1SendsTheHelpCommandThroughTheMainWindowToTheApplication) {
    struct Row {
        int nFocus;
        UserKey key;
        std::vector<UINT> commands;
    };
    const Row rows[] = {
        {IDC_COMBO_RESOLUTION, UserKey::F1, {ID_HELP}},
        {IDC_EDIT_SPACE, UserKey::F1, {ID_HELP}},
        {IDC_BUTTON_CALCULATE, UserKey::F1, {ID_HELP}},
        {IDC_COMBO_RESOLUTION, UserKey::ShiftF1, {}},
    };
    CUserDriver& user = AfxTestUserDriver();
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.nFocus << " key " << static_cast<int>(row.key));
        CFixtureDlg dlg;
        theTestApp.m_pMainWnd = &dlg;
        theTestApp.m_commands.clear();
        const INT_PTR nResult = RunFixture(dlg, [&](CFixtureDlg& d) {
            user.FocusByTab(d, row.nFocus);
            user.Press(d, row.key);
            EXPECT_TRUE(d.IsWindowVisible());
        });
        theTestApp.m_pMainWnd = nullptr;
        EXPECT_EQ(theTestApp.m_commands, row.commands);
        EXPECT_TRUE(dlg.m_log.empty());
        EXPECT_EQ(nResult, kLeftOpen);
    }
}

TEST(FrameworkBehaviour, PickingTheEntryAlreadyShownWithEnterIsNoChange) {
    CFixtureDlg dlg;
    CComboBox list;
    dlg.m_bind = [&](CDataExchange* pDX) { DDX_Control(pDX, IDC_COMBO_RESOLUTION, list); };
    CUserDriver& user = AfxTestUserDriver();
    RunFixture(dlg, [&](CFixtureDlg& d) {
        list.AddString("a");
        list.AddString("b");
        list.SetCurSel(1);
        // The user opens the list and takes the highlighted entry, the one already shown.
        user.PickShownEntry(d, IDC_COMBO_RESOLUTION, false);
        EXPECT_TRUE(d.m_log.empty());
        EXPECT_EQ(list.GetCurSel(), 1);
        user.PickEntry(d, IDC_COMBO_RESOLUTION, 0);
        EXPECT_EQ(d.m_log, std::vector<std::string>{"SelChange"});
        EXPECT_EQ(list.GetCurSel(), 0);
    });
}

TEST(FrameworkBehaviour, DefaultProcessingOfSystemCommands) {
    CFixtureDlg dlg;
    const INT_PTR nResult = RunFixture(dlg, [&](CFixtureDlg& d) {
        d.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
        EXPECT_TRUE(d.IsIconic());
        d.SendMessage(WM_SYSCOMMAND, SC_RESTORE);
        EXPECT_FALSE(d.IsIconic());
        d.SendMessage(WM_SYSCOMMAND, 0x0010);  // a command the system does not know
        EXPECT_TRUE(d.IsWindowVisible());
        EXPECT_TRUE(d.m_log.empty());
        d.SendMessage(WM_CLOSE);
        AfxTestUserDriver().Pause(d);
        EXPECT_FALSE(d.IsWindowVisible());
    });
    EXPECT_EQ(nResult, IDCANCEL);
}

TEST(FrameworkBehaviour, EnterAndSpaceClickAFocusedButtonElseEnterSendsOK) {
    CFixtureDlg dlg;
    CUserDriver& user = AfxTestUserDriver();
    const INT_PTR nResult = RunFixture(dlg, [&](CFixtureDlg& d) {
        user.FocusByTab(d, IDC_BUTTON_CALCULATE);
        user.Press(d, UserKey::Enter);
        EXPECT_EQ(d.m_log, std::vector<std::string>{"Calculate"});
        user.Press(d, UserKey::Space);
        EXPECT_EQ(d.m_log.size(), std::size_t{2});
        user.FocusByTab(d, IDC_EDIT_SPACE);
        user.Press(d, UserKey::Enter);
    });
    EXPECT_EQ(dlg.m_log, (std::vector<std::string>{"Calculate", "Calculate", "OnOK"}));
    EXPECT_EQ(nResult, IDOK);
}

// The window-text walk of the language layer over a live dialog.
class WindowTextWalk : public ::testing::Test {
protected:
    void TearDown() override { CMultiLanguage::s_strLanguageFile.Empty(); }
    CTempDir m_dir;
};

// The walk keeps a child's text exactly when the wrapper bound to it is named "CEdit" or
// "CIPAddressCtrl"; every other child, bound or not, is translated.
TEST_F(WindowTextWalk, SkipsByTheBoundWrappersClassName) {
    struct Row {
        const char* pszWrapper;
        const char* pszFieldAfter;
        const char* pszUnitAfter;
    };
    const Row rows[] = {
        {"", "Title", "Space2"},
        {"CEdit", "Quorvex.Title", "Space2"},
        {"CIPAddressCtrl", "Title", "Quorvax.Space2"},
        {"CEdit@1013", "Title", "Quorvax.Space2"},  // CEdit on the label
        {"CMyEdit", "Title", "Space2"},             // a derived edit with its own name
        {"CComboBox", "Title", "Space2"},
    };
    CMultiLanguage::InitLanguage(m_dir.Path().c_str());  // no Config.ini: fallbacks only
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszWrapper);
        const std::string wrapper = row.pszWrapper;
        CEdit edit;
        CIPAddressCtrl address;
        CMyEdit myEdit;
        CComboBox combo;
        CFixtureDlg dlg;
        dlg.m_bind = [&](CDataExchange* pDX) {
            if (wrapper == "CEdit") DDX_Control(pDX, IDC_EDIT_SPACE, edit);
            if (wrapper == "CEdit@1013") DDX_Control(pDX, IDC_STATIC_UNIT, edit);
            if (wrapper == "CIPAddressCtrl") DDX_Control(pDX, IDC_STATIC_UNIT, address);
            if (wrapper == "CMyEdit") DDX_Control(pDX, IDC_EDIT_SPACE, myEdit);
            if (wrapper == "CComboBox") DDX_Control(pDX, IDC_EDIT_SPACE, combo);
        };
        RunFixture(dlg, [&](CFixtureDlg& d) {
            d.GetDlgItem(IDC_EDIT_SPACE)->SetWindowText("Quorvex.Title");
            CMultiLanguage::TranslateWindow(&d);
            EXPECT_EQ(Text(d.GetDlgItem(IDC_EDIT_SPACE)), row.pszFieldAfter);
            EXPECT_EQ(Text(d.GetDlgItem(IDC_STATIC_UNIT)), row.pszUnitAfter);
            EXPECT_EQ(Text(&d), "Title");
            EXPECT_EQ(Text(d.GetDlgItem(IDC_BUTTON_CALCULATE)), "Calculate");
        });
    }
}

TEST_F(WindowTextWalk, LooksUpEmptyChildTextsButNotAnEmptyCaption) {
    m_dir.Write("Config.ini", "[themes]\nSolution=Walk\n");
    m_dir.Write("Walk.lang", "[String]\n=from the empty key\nQuorvex.Title=Calc.Main\n");
    CMultiLanguage::InitLanguage(m_dir.Path().c_str());
    CFixtureDlg dlg;
    RunFixture(dlg, [&](CFixtureDlg& d) {
        d.SetWindowText("");
        CMultiLanguage::TranslateWindow(&d);
        EXPECT_EQ(Text(&d), "");
        EXPECT_EQ(Text(d.GetDlgItem(IDC_EDIT_SPACE)), "from the empty key");
        // A second walk takes the first walk's texts as keys.
        d.SetWindowText("Quorvex.Title");
        CMultiLanguage::TranslateWindow(&d);
        EXPECT_EQ(Text(&d), "Calc.Main");
        CMultiLanguage::TranslateWindow(&d);
        EXPECT_EQ(Text(&d), "Main");
    });
}

// A modal dialog without a parent is owned by the application's main window, which is disabled
// while it runs, and enabled and given the focus back afterwards.
TEST(FrameworkBehaviour, DialogWithoutParentIsOwnedByTheMainWindow) {
    CUserDriver& user = AfxTestUserDriver();
    CFixtureDlg owner;
    theTestApp.m_pMainWnd = &owner;
    bool bOwnerDisabled = false;
    CWnd* pOwnedParent = nullptr;
    INT_PTR nOwnedResult = 0;
    bool bOwnerEnabledAfter = false;
    CWnd* pFocusParentAfter = nullptr;
    CFixtureDlg owned;
    AfxTestRunModal(
        owner,
        [&] {
            user.WaitUntilActive(owner);
            nOwnedResult = owned.DoModal();
            bOwnerEnabledAfter = owner.IsWindowEnabled() != FALSE;
            user.WaitUntilActive(owner);
            if (CWnd* pFocus = CWnd::GetFocus()) pFocusParentAfter = pFocus->GetParent();
        },
        kLeftOpen,
        [&](CDialog& other) {
            bOwnerDisabled = !owner.IsWindowEnabled();
            pOwnedParent = other.GetParent();
            other.EndDialog(7);
        });
    theTestApp.m_pMainWnd = nullptr;
    EXPECT_EQ(nOwnedResult, 7);
    EXPECT_TRUE(bOwnerDisabled);
    EXPECT_EQ(pOwnedParent, &owner);
    EXPECT_TRUE(bOwnerEnabledAfter);
    EXPECT_EQ(pFocusParentAfter, &owner);
}

TEST(FrameworkBehaviour, MissingTemplateGivesMinusOne) {
    CDialog dlg(4242);
    EXPECT_EQ(dlg.DoModal(), -1);
}

}  // namespace
