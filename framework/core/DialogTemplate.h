#pragma once
// Dialog templates as plain data: the controls of a dialog with their ids, styles, texts and
// positions in dialog units, registered by number so that a dialog finds its template by id.

#include <span>

#include "Resource.h"
#include "wintypes.h"

#ifndef _WIN32
// Window styles, with the values the templates were written in (on Windows, the system's).
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_EX_APPWINDOW = 0x00040000;

inline constexpr DWORD DS_SETFONT = 0x40;
inline constexpr DWORD DS_MODALFRAME = 0x80;
inline constexpr DWORD DS_CENTER = 0x0800;

inline constexpr DWORD SS_LEFT = 0x0;
inline constexpr DWORD SS_ICON = 0x3;
inline constexpr DWORD SS_NOPREFIX = 0x80;
inline constexpr DWORD CBS_DROPDOWNLIST = 0x3;
inline constexpr DWORD ES_AUTOHSCROLL = 0x80;
inline constexpr DWORD ES_READONLY = 0x800;
inline constexpr DWORD BS_PUSHBUTTON = 0x0;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
#endif

enum class DlgControlKind { Static, ComboBox, Edit, Button };

/// One control of a template. A static icon (SS_ICON) names its icon resource in nIconID.
struct DlgItemTemplate {
    DlgControlKind kind;
    int nID;
    DWORD dwStyle;
    const char* pszText;
    short x, y, cx, cy;
    UINT nIconID = 0;
};

/// A whole dialog: frame, caption, font and the controls in template order (the tab order).
struct DlgTemplate {
    DWORD dwStyle;
    DWORD dwExStyle;
    short x, y, cx, cy;
    const char* pszCaption;
    short nPointSize;
    const char* pszFaceName;
    int nWeight;  // 0 or 400 normal, 700 bold
    bool bItalic;
    std::span<const DlgItemTemplate> items;
};

/// The registered template with this number, or null.
inline const DlgTemplate* AfxFindDialogTemplate(UINT nIDTemplate) {
    const auto bytes = CResourceTable::Find(ResourceKind::Dialog, nIDTemplate);
    if (bytes.size() != sizeof(DlgTemplate)) return nullptr;
    return reinterpret_cast<const DlgTemplate*>(bytes.data());
}

/// Registers a template under its number; resource parts define one per template with static
/// storage duration.
struct CDialogTemplateRegistration : CResourceRegistration {
    CDialogTemplateRegistration(UINT nID, const DlgTemplate& tmpl)
        : CResourceRegistration(ResourceKind::Dialog, nID, &tmpl, sizeof tmpl) {}
};
