// The menu wrapper over real menus; a dialog's system menu is the system's own.
#include <memory>
#include <unordered_map>

#include "WindowImpl.h"

namespace {
// One wrapper per menu, kept as long as the program runs: a system menu lives as long as its
// window, and the pointers handed out must stay valid at least that long.
std::unordered_map<HMENU, std::unique_ptr<CMenu>>& MenuWrappers() {
    static std::unordered_map<HMENU, std::unique_ptr<CMenu>> map;
    return map;
}
}  // namespace

IMPLEMENT_DYNAMIC(CMenu, CObject)

CMenu* CMenu::FromHandle(HMENU hMenu) {
    if (hMenu == nullptr) return nullptr;
    auto& wrappers = MenuWrappers();
    auto it = wrappers.find(hMenu);
    if (it == wrappers.end()) {
        auto pMenu = std::make_unique<CMenu>();
        pMenu->m_hMenu = hMenu;
        it = wrappers.emplace(hMenu, std::move(pMenu)).first;
    }
    return it->second.get();
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    if (m_hMenu == nullptr) return FALSE;
    if (nFlags & MF_SEPARATOR) return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, nullptr);
    if (lpszNewItem == nullptr) return FALSE;
    return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, Utf8ToWide(lpszNewItem).c_str());
}

int CMenu::GetMenuItemCount() const {
    return m_hMenu ? ::GetMenuItemCount(m_hMenu) : -1;
}

UINT CMenu::GetMenuItemID(int nPos) const {
    return m_hMenu ? ::GetMenuItemID(m_hMenu, nPos) : 0xFFFFFFFF;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    rString.Empty();
    if (m_hMenu == nullptr) return 0;
    const int nLength = ::GetMenuStringW(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (nLength <= 0) return 0;
    std::wstring text(static_cast<std::size_t>(nLength) + 1, L'\0');
    const int n = ::GetMenuStringW(m_hMenu, nIDItem, text.data(), nLength + 1, nFlags);
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    rString = CString(WideToUtf8(text));
    return rString.GetLength();
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
    return m_hMenu ? ::GetMenuState(m_hMenu, nID, nFlags) : 0xFFFFFFFF;
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const {
    return m_hWnd ? CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)) : nullptr;
}
