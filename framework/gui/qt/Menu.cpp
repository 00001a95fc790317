// Menus, and the system menu that a dialog offers on right-click and Alt+Space.
#include "Menu.h"

#include <QLocale>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

#include "WindowImpl.h"

/// What a menu handle stands for: the items in order and the menu's own wrapper.
struct HMENU__ {
    struct Item {
        UINT nFlags;
        UINT nID;
        CString text;
    };
    std::vector<Item> items;
    CMenu wrapper;
};

namespace {

// Keeps a window's system menu with the window's widget, so that the menu, and any entries
// the program appended to it, end with that window and never reach a later one.
class SystemMenuHolder : public QObject {
public:
    explicit SystemMenuHolder(QWidget* owner) : QObject(owner) {
        setObjectName(QStringLiteral("afx-system-menu"));
        menu.wrapper.m_hMenu = &menu;
    }
    HMENU__ menu;
};

SystemMenuHolder* FindHolder(QWidget* w) {
    return w->findChild<SystemMenuHolder*>(QStringLiteral("afx-system-menu"),
                                           Qt::FindDirectChildrenOnly);
}

// The entries of the system's own that our windows support, named as the desktop's language
// would name them there (moving and sizing belong to the window manager here).
void AddSystemEntries(HMENU__& menu, DWORD dwStyle) {
    const bool chinese = QLocale::system().language() == QLocale::Chinese;
    if (dwStyle & WS_MINIMIZEBOX) {
        menu.items.push_back({MF_STRING, SC_MINIMIZE, chinese ? "最小化(&N)" : "Mi&nimize"});
        menu.items.push_back({MF_SEPARATOR, 0, ""});
    }
    menu.items.push_back({MF_STRING, SC_CLOSE, chinese ? "关闭(&C)\tAlt+F4" : "&Close\tAlt+F4"});
}

const HMENU__::Item* FindItem(HMENU hMenu, UINT nIDItem, UINT nFlags) {
    if (hMenu == nullptr) return nullptr;
    if (nFlags & MF_BYPOSITION)
        return nIDItem < hMenu->items.size() ? &hMenu->items[nIDItem] : nullptr;
    for (const auto& item : hMenu->items)
        if (!(item.nFlags & MF_SEPARATOR) && item.nID == nIDItem) return &item;
    return nullptr;
}

// Shows the system menu at a screen position and sends the chosen entry's command to the
// window; nothing is sent when the menu is dismissed or the window went away meanwhile.
void ShowSystemMenu(CWnd* pWnd, int xScreen, int yScreen) {
    const HWND hWnd = pWnd ? pWnd->m_hWnd : nullptr;
    QWidget* w = AfxWidgetFromHandle(hWnd);
    CMenu* pMenu = pWnd ? pWnd->GetSystemMenu(FALSE) : nullptr;
    if (w == nullptr || pMenu == nullptr) return;
    QMenu popup(w);
    popup.setObjectName(QStringLiteral("afx-system-menu-popup"));
    for (const auto& item : pMenu->m_hMenu->items) {
        if (item.nFlags & MF_SEPARATOR) {
            popup.addSeparator();
            continue;
        }
        QAction* action = popup.addAction(QString::fromUtf8(item.text.GetString()));
        action->setData(item.nID);
        action->setEnabled(!(item.nFlags & (MF_GRAYED | MF_DISABLED)));
    }
    QPointer<QAction> chosen = popup.exec(QPoint(xScreen, yScreen));
    if (chosen == nullptr || !AfxIsWindow(hWnd)) return;
    AfxSendToHandle(hWnd, WM_SYSCOMMAND, chosen->data().toUInt(), 0);
}

const bool kSystemMenuHandlerRegistered = (AfxSetSystemMenuHandler(&ShowSystemMenu), true);

}  // namespace

IMPLEMENT_DYNAMIC(CMenu, CObject)

CMenu* CMenu::FromHandle(HMENU hMenu) {
    return hMenu ? &hMenu->wrapper : nullptr;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    if (m_hMenu == nullptr) return FALSE;
    if (nFlags & MF_SEPARATOR) {
        m_hMenu->items.push_back({MF_SEPARATOR, 0, ""});
        return TRUE;
    }
    if (lpszNewItem == nullptr) return FALSE;
    m_hMenu->items.push_back(
        {nFlags & (MF_GRAYED | MF_DISABLED), static_cast<UINT>(nIDNewItem), CString(lpszNewItem)});
    return TRUE;
}

int CMenu::GetMenuItemCount() const {
    return m_hMenu ? static_cast<int>(m_hMenu->items.size()) : -1;
}

UINT CMenu::GetMenuItemID(int nPos) const {
    if (m_hMenu == nullptr || nPos < 0 || static_cast<std::size_t>(nPos) >= m_hMenu->items.size())
        return 0xFFFFFFFF;
    const auto& item = m_hMenu->items[static_cast<std::size_t>(nPos)];
    return (item.nFlags & MF_SEPARATOR) ? 0 : item.nID;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    const HMENU__::Item* item = FindItem(m_hMenu, nIDItem, nFlags);
    rString = item ? item->text : CString();
    return rString.GetLength();
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
    const HMENU__::Item* item = FindItem(m_hMenu, nID, nFlags);
    return item ? item->nFlags : 0xFFFFFFFF;
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const {
    (void)kSystemMenuHandlerRegistered;
    QWidget* w = AfxWidgetFromHandle(m_hWnd);
    if (w == nullptr || !(m_hWnd->dwStyle & WS_SYSMENU)) return nullptr;
    SystemMenuHolder* holder = FindHolder(w);
    if (bRevert) {
        delete holder;  // the next request builds the system's own entries afresh
        return nullptr;
    }
    if (holder == nullptr) {
        holder = new SystemMenuHolder(w);
        AddSystemEntries(holder->menu, m_hWnd->dwStyle);
    }
    return &holder->menu.wrapper;
}
