// Template IDD_ABOUTBOX, the About box. Its texts are shown as stored, never translated;
// positions and sizes are in dialog units; the order is the tab order.
#include "DialogTemplate.h"
#include "ResourceIds.h"

namespace {
constexpr auto S = DlgControlKind::Static;
constexpr auto B = DlgControlKind::Button;

// clang-format off
constexpr DlgItemTemplate kItems[] = {
    {S, -1, WS_CHILD | WS_VISIBLE | SS_ICON,                          nullptr,
                                                                     11, 17,  20, 20, IDI_ABOUT},
    {S, -1, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT | SS_NOPREFIX, "Quorvex 1.0 版",
                                                                     40, 10, 119,  8},
    {S, -1, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT,               "版权所有 (C) 2026",
                                                                     40, 25, 119,  8},
    {B, 1,  WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, "确定",
                                                                    178,  7,  50, 14},
};
// clang-format on

// clang-format off
constexpr DlgTemplate kDialog100 = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    0, 0, 235, 55,
    "关于 Quorvex",
    9, "宋体", 400, false,
    kItems,
};
// clang-format on

const CDialogTemplateRegistration kRegister100(IDD_ABOUTBOX, kDialog100);
}  // namespace
