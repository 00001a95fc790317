// Template IDD_QUORVEX_DIALOG, the calculator window. Texts are language keys, translated when
// the window opens; positions and sizes are in dialog units; the order is the tab order. The keys
// are also listed in language/LanguageKeys.h; three are spelt "Quorvax." on purpose, as the
// language files rely on it.
#include "DialogTemplate.h"
#include "ResourceIds.h"

namespace {
// Without WS_TABSTOP the Tab key passes labels by. SS_LEFT wraps a text too wide for its item, and
// at a height of 8 units the second line is not seen, so a long translation needs a wider item.
// With no SS_NOPREFIX here, a single ampersand in a text is taken as a mnemonic mark and not
// shown.
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
// The user can pick an entry but not type one. An item's height counts the opened list too: the
// resolution box at y 67 with height 268 reaches 335 in a window 200 high, which is fine, as the
// list drops over the window's edge. Cutting the height to that of the closed box can leave the
// list no room.
constexpr DWORD kList = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// ES_AUTOHSCROLL lets typing go on past the box's width. There is no ES_NUMBER, so the box itself
// accepts more than digits.
constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr auto S = DlgControlKind::Static;
// A drop-down list, not a label; labels are S.
constexpr auto L = DlgControlKind::ComboBox;
constexpr auto E = DlgControlKind::Edit;
constexpr auto B = DlgControlKind::Button;

// clang-format off
constexpr DlgItemTemplate kItems[] = {
    {S, -1,                    kLabel,  "Quorvex.Resolution",  22,  72,  44,   8},
    {L, IDC_COMBO_RESOLUTION,  kList,   "",                    72,  67,  76, 268},
    {S, -1,                    kLabel,  "Quorvex.Quality",     22,  99,  42,   8},
    {L, IDC_COMBO_QUALITY,     kList,   "",                    72,  96,  76, 250},
    {S, -1,                    kLabel,  "Quorvex.FPS",        154,  71,  38,   8},
    {L, IDC_COMBO_FPS,         kList,   "",                   194,  66,  46, 271},
    {S, -1,                    kLabel,  "Quorvex.VideoFormat", 22,  47,  52,   8},
    {L, IDC_COMBO_VIDEOFORMAT, kList,   "",                    72,  43,  75, 320},
    {E, IDC_EDIT_SPACE,        kEdit,   "",                   102, 154,  63,  14},
    {S, IDC_STATIC_UNIT,       kLabel,  "Quorvax.Space2",     168, 156,  51,   8},
    {L, IDC_COMBO_YEAR,        kList,   "",                    23,  15,  41, 307},
    {S, -1,                    kLabel,  "Quorvex.Year",        65,  17,  18,   8},
    {L, IDC_COMBO_MONTH,       kList,   "",                    86,  15,  29, 313},
    {S, -1,                    kLabel,  "Quorvex.Month",      115,  18,  25,   8},
    {L, IDC_COMBO_DAY,         kList,   "",                   143,  15,  31, 315},
    {S, -1,                    kLabel,  "Quorvex.Day",        176,  17,  20,   8},
    {L, IDC_COMBO_HOUR,        kList,   "",                   196,  15,  31, 318},
    {S, -1,                    kLabel,  "Quorvex.Hour",       228,  18,  23,   8},
    {L, IDC_COMBO_MIN,         kList,   "",                   250,  15,  31, 319},
    {S, -1,                    kLabel,  "Quorvex.Min",        284,  17,  14,   8},
    {S, -1,                    kLabel,  "-----------------------------------------------------------------------------",
                                                                7,  31, 307,   8},
    {S, -1,                    kLabel,  "Quorvax.Space1",      32, 157,  62,   8},
    {S, -1,                    kLabel,  "Quorvex.IGap",       153,  99,  38,   8},
    {L, IDC_COMBO_IGAP,        kList,   "",                   194,  96,  45, 243},
    {B, IDC_BUTTON_CALCULATE,  kButton, "Quorvax.Calculate",  108, 125,  50,  14},
    {L, IDC_COMBO_VIDEO,       kList,   "",                   194,  43,  48,  93},
    {S, -1,                    kLabel,  "Quorvex.Video",      154,  45,  37,   8},
};
// clang-format on

constexpr DlgTemplate kDialog102 = {
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_SETFONT,
    WS_EX_APPWINDOW,
    0,
    0,
    321,
    200,
    "Quorvex.Title",
    9,
    "宋体",
    400,
    false,
    kItems,
};

// Nothing refers to this object by name; its constructor is what receives the ID and the template.
// Both tables are constexpr, so they are ready before any constructor runs at start-up, whatever
// the order of the source files.
const CDialogTemplateRegistration kRegister102(IDD_QUORVEX_DIALOG, kDialog102);
}  // namespace
