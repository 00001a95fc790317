// The user on Windows: keyboard and mouse messages posted to the focused control and handled by
// the dialog manager's own loop (IsDialogMessage), so Tab, Enter, Escape and the lists' keys
// take their native paths.
#include <windows.h>

#include "UserDriver.h"

namespace {
// Handles everything waiting, as the dialog manager's modal loop does.
void Pump(HWND hDlg) {
    for (int nIdle = 0; nIdle < 3; ++nIdle) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            nIdle = 0;
            if (!::IsWindow(hDlg) || !::IsDialogMessageW(hDlg, &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        ::Sleep(5);
    }
}

void Key(HWND hDlg, UINT vk) {
    HWND hTarget = ::GetFocus() ? ::GetFocus() : hDlg;
    const LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
    ::PostMessageW(hTarget, WM_KEYDOWN, vk, 1 | scan);
    Pump(hDlg);
    hTarget = ::GetFocus() ? ::GetFocus() : hDlg;
    ::PostMessageW(hTarget, WM_KEYUP, vk, 1 | scan | (1LL << 30) | (1LL << 31));
    Pump(hDlg);
}

class CWin32UserDriver : public CUserDriver {
public:
    void WaitUntilActive(CDialog& dlg) override { Pump(dlg.m_hWnd); }
    void Press(CDialog& dlg, UserKey key) override {
        Key(dlg.m_hWnd, key == UserKey::Enter    ? VK_RETURN
                        : key == UserKey::Escape ? VK_ESCAPE
                                                 : VK_TAB);
    }
    void FocusByTab(CDialog& dlg, int nID) override {
        for (int n = 0; n < 40 && ::GetDlgCtrlID(::GetFocus()) != nID; ++n) Key(dlg.m_hWnd, VK_TAB);
    }
    void PickEntry(CDialog& dlg, int nID, int nIndex) override {
        FocusByTab(dlg, nID);
        Key(dlg.m_hWnd, VK_F4);  // opens the list
        Key(dlg.m_hWnd, VK_HOME);
        for (int i = 0; i < nIndex; ++i) Key(dlg.m_hWnd, VK_DOWN);
        Key(dlg.m_hWnd, VK_RETURN);  // picks the entry and closes the list
    }
    void Click(CDialog& dlg, int nID) override {
        HWND hButton = ::GetDlgItem(dlg.m_hWnd, nID);
        RECT rc{};
        ::GetClientRect(hButton, &rc);
        const LPARAM at = MAKELPARAM(rc.right / 2, rc.bottom / 2);
        ::PostMessageW(hButton, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::PostMessageW(hButton, WM_LBUTTONUP, 0, at);
        Pump(dlg.m_hWnd);
    }
    void RequestClose(CDialog& dlg) override {
        ::PostMessageW(dlg.m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        Pump(dlg.m_hWnd);
    }
    void ChooseSystemMenuEntry(CDialog& dlg, UINT nCmd) override {
        ::PostMessageW(dlg.m_hWnd, WM_SYSCOMMAND, nCmd, 0);
        Pump(dlg.m_hWnd);
    }
};
}  // namespace

CUserDriver& AfxTestUserDriver() {
    static CWin32UserDriver driver;
    return driver;
}
