// The user on Windows: keyboard and mouse messages posted to the focused control and handled by
// the dialog manager's own loop (IsDialogMessage), so Tab, Enter, Escape and the lists' keys
// take their native paths; F1, which only the system's input processing turns into the help
// message, is typed through that (SendInput).
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "UserDriver.h"
#include "WideText.h"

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

// A key pressed and released in the focused window; bExtended marks the keys of the keypad's
// and the arrows' own block (the keypad's Enter is VK_RETURN with this bit).
void Key(HWND hDlg, UINT vk, bool bExtended = false) {
    HWND hTarget = ::GetFocus() ? ::GetFocus() : hDlg;
    const LPARAM scan = (static_cast<LPARAM>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16) |
                        (bExtended ? LPARAM{1} << 24 : 0);
    ::PostMessageW(hTarget, WM_KEYDOWN, vk, 1 | scan);
    Pump(hDlg);
    hTarget = ::GetFocus() ? ::GetFocus() : hDlg;
    ::PostMessageW(hTarget, WM_KEYUP, vk, 1 | scan | (1LL << 30) | (1LL << 31));
    Pump(hDlg);
}

// Shift held down while vk is pressed: posted keys leave the keyboard state alone, and the
// dialog manager reads Shift from that state.
void ShiftKey(HWND hDlg, UINT vk) {
    BYTE state[256] = {};
    ::GetKeyboardState(state);
    const BYTE before = state[VK_SHIFT];
    state[VK_SHIFT] = 0x80;
    ::SetKeyboardState(state);
    Key(hDlg, vk);
    ::GetKeyboardState(state);
    state[VK_SHIFT] = before;
    ::SetKeyboardState(state);
}

// Alt+Space as the keyboard gives it: a system key with the Alt flag, which the dialog manager
// passes on and the window's default processing turns into the system menu.
void AltSpace(HWND hDlg) {
    HWND hTarget = ::GetFocus() ? ::GetFocus() : hDlg;
    const LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyW(VK_SPACE, MAPVK_VK_TO_VSC)) << 16;
    const LPARAM alt = 1LL << 29;
    ::PostMessageW(hTarget, WM_SYSKEYDOWN, VK_SPACE, 1 | scan | alt);
    ::PostMessageW(hTarget, WM_SYSKEYUP, VK_SPACE, 1 | scan | alt | (1LL << 30) | (1LL << 31));
}

// A key as the keyboard gives it, Shift held down around it when bShift: through the system's
// input processing, which alone turns F1 into the help message (WM_HELP) for the focused control;
// a posted key would skip it.
void TypedKey(HWND hDlg, WORD vk, bool bShift) {
    std::vector<INPUT> inputs;
    auto add = [&](WORD key, DWORD dwFlags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = dwFlags;
        inputs.push_back(input);
    };
    if (bShift) add(VK_SHIFT, 0);
    add(vk, 0);
    add(vk, KEYEVENTF_KEYUP);
    if (bShift) add(VK_SHIFT, KEYEVENTF_KEYUP);
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Pump(hDlg);
}

std::vector<UINT> g_menuKeys;
HWND g_hMenuOwner = nullptr;

// Called at the timer's first tick, inside the open menu's loop: posts the keys that move to the
// entry and choose it.
void CALLBACK TypeIntoMenu(HWND, UINT, UINT_PTR idEvent, DWORD) {
    ::KillTimer(nullptr, idEvent);
    for (const UINT vk : g_menuKeys) {
        const LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
        ::PostMessageW(g_hMenuOwner, WM_KEYDOWN, vk, 1 | scan);
        ::PostMessageW(g_hMenuOwner, WM_KEYUP, vk, 1 | scan | (1LL << 30) | (1LL << 31));
    }
}

class CWin32UserDriver : public CUserDriver {
public:
    void WaitUntilActive(CDialog& dlg) override { Pump(dlg.m_hWnd); }
    void Pause(CDialog& dlg) override { Pump(dlg.m_hWnd); }
    void Press(CDialog& dlg, UserKey key) override {
        switch (key) {
            case UserKey::Enter:
                return Key(dlg.m_hWnd, VK_RETURN);
            case UserKey::KeypadEnter:
                return Key(dlg.m_hWnd, VK_RETURN, true);
            case UserKey::Escape:
                return Key(dlg.m_hWnd, VK_ESCAPE);
            case UserKey::Tab:
                return Key(dlg.m_hWnd, VK_TAB);
            case UserKey::ShiftTab:
                return ShiftKey(dlg.m_hWnd, VK_TAB);
            case UserKey::Space:
                return Key(dlg.m_hWnd, VK_SPACE);
            case UserKey::Up:
                return Key(dlg.m_hWnd, VK_UP, true);
            case UserKey::F1:
                return TypedKey(dlg.m_hWnd, VK_F1, false);
            case UserKey::ShiftF1:
                return TypedKey(dlg.m_hWnd, VK_F1, true);
        }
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
    void PickShownEntry(CDialog& dlg, int nID, bool bWithMouse) override {
        FocusByTab(dlg, nID);
        Key(dlg.m_hWnd, VK_F4);  // opens the list, the shown entry highlighted
        if (!bWithMouse) {
            Key(dlg.m_hWnd, VK_RETURN);  // picks it and closes the list
            return;
        }
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        ::GetComboBoxInfo(::GetDlgItem(dlg.m_hWnd, nID), &info);
        const auto nShown = ::SendMessageW(info.hwndList, LB_GETCURSEL, 0, 0);
        RECT rc{};
        ::SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(nShown),
                       reinterpret_cast<LPARAM>(&rc));
        const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        ::PostMessageW(info.hwndList, WM_MOUSEMOVE, 0, at);
        ::PostMessageW(info.hwndList, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::PostMessageW(info.hwndList, WM_LBUTTONUP, 0, at);
        Pump(dlg.m_hWnd);
    }
    void DismissList(CDialog& dlg, int nID) override {
        FocusByTab(dlg, nID);
        Key(dlg.m_hWnd, VK_F4);  // opens the list
        Key(dlg.m_hWnd, VK_ESCAPE);
    }
    void TypeText(CDialog& dlg, int nID, const char* pszText) override {
        FocusByTab(dlg, nID);
        Key(dlg.m_hWnd, VK_END, true);  // Tab selected all that the field holds
        for (const char* p = pszText; *p != '\0'; ++p)
            ::PostMessageW(::GetFocus(), WM_CHAR, static_cast<WPARAM>(*p), 1);
        Pump(dlg.m_hWnd);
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
    void ChooseSystemMenuEntry(CDialog& dlg, const char* pszText) override {
        const std::wstring wanted = Utf8ToWide(pszText);
        ChooseInSystemMenu(dlg, [&](HMENU hMenu, UINT nPos) {
            wchar_t text[256] = {};
            ::GetMenuStringW(hMenu, nPos, text, 256, MF_BYPOSITION);
            return wanted == text;
        });
    }
    void ChooseSystemMenuCommand(CDialog& dlg, UINT nID) override {
        ChooseInSystemMenu(dlg, [&](HMENU hMenu, UINT nPos) {
            return ::GetMenuItemID(hMenu, static_cast<int>(nPos)) == nID;
        });
    }
    RECT WorkArea(CDialog& dlg) override {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        ::GetMonitorInfoW(::MonitorFromWindow(dlg.m_hWnd, MONITOR_DEFAULTTONEAREST), &info);
        return info.rcWork;
    }

private:
    // Opens the system menu with Alt+Space and chooses, with the arrow keys and Enter, the last
    // entry for which isWanted holds.
    static void ChooseInSystemMenu(CDialog& dlg, const std::function<bool(HMENU, UINT)>& isWanted) {
        // The entry's place from the end of the menu: Wine adds entries of its own ("About Wine")
        // and Windows versions differ in theirs, while the program's own come last.
        HMENU hMenu = ::GetSystemMenu(dlg.m_hWnd, FALSE);
        int nFromEnd = -1;
        for (int i = ::GetMenuItemCount(hMenu) - 1; i >= 0; --i) {
            if (::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) continue;
            ++nFromEnd;
            if (isWanted(hMenu, static_cast<UINT>(i))) break;
        }
        g_menuKeys = {VK_END};
        for (int i = 0; i < nFromEnd; ++i) g_menuKeys.push_back(VK_UP);
        g_menuKeys.push_back(VK_RETURN);
        g_hMenuOwner = dlg.m_hWnd;
        // The menu runs a loop of its own once open; a timer's first tick comes when that loop
        // waits, and types the keys into it.
        ::SetTimer(nullptr, 0, 10, &TypeIntoMenu);
        AltSpace(dlg.m_hWnd);
        Pump(dlg.m_hWnd);
    }
};
}  // namespace

CUserDriver& AfxTestUserDriver() {
    static CWin32UserDriver driver;
    return driver;
}
