#pragma once
// Menus: the wrapper CMenu and the item flags; a dialog's system menu comes from
// CWnd::GetSystemMenu. No toolkit type appears here.

#include "CString.h"
#include "CmdTarget.h"

#ifndef _WIN32
using UINT_PTR = std::uintptr_t;

inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
#endif

/// A menu of text items with command ids and separators; the menu owns its one wrapper, so the
/// pointer that FromHandle or CWnd::GetSystemMenu gives lasts as long as the menu (for a system
/// menu, as long as its window).
class CMenu : public CObject {
    DECLARE_DYNAMIC(CMenu)
public:
    CMenu() = default;
    ~CMenu() override = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }  // NOLINT: implicit, as callers expect

    /// The wrapper of a menu, or null for a null handle.
    static CMenu* FromHandle(HMENU hMenu);

    /// Appends an enabled (or, with MF_GRAYED / MF_DISABLED, disabled) text item with a command
    /// id, or a separator with MF_SEPARATOR. FALSE when there is no menu or no text for an item.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);

    /// Number of items, separators included; -1 without a menu.
    int GetMenuItemCount() const;
    /// Command id of the item at nPos: 0 for a separator, 0xFFFFFFFF when there is none.
    UINT GetMenuItemID(int nPos) const;
    /// Text of an item found by command id (MF_BYCOMMAND) or position (MF_BYPOSITION);
    /// returns its length in bytes, 0 and an empty text when there is no such item.
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    /// MF_SEPARATOR / MF_GRAYED / MF_DISABLED bits of an item, 0xFFFFFFFF when there is none.
    UINT GetMenuState(UINT nID, UINT nFlags) const;
};
