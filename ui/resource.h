/*
 * Gives the integer ids by which dialog templates, strings, icons and controls are looked up at
 * run time, so a control's number here must match its template's.
 */
#pragma once
// Numbers of the program's resources and of the calculator's controls.

inline constexpr int IDM_ABOUTBOX = 0x0010;
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDD_QUORVEX_DIALOG = 102;
inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int IDI_ABOUT = 129;

inline constexpr int IDC_COMBO_RESOLUTION = 1001;
inline constexpr int IDC_COMBO_QUALITY = 1003;
inline constexpr int IDC_COMBO_FPS = 1005;
// A selection change in this list refills the resolution and frame-rate lists, which resets both
// to index 0.
inline constexpr int IDC_COMBO_VIDEOFORMAT = 1006;
inline constexpr int IDC_EDIT_SPACE = 1012;
// Calculate finds this label by its id to write the estimate's unit.
inline constexpr int IDC_STATIC_UNIT = 1013;
inline constexpr int IDC_COMBO_YEAR = 1014;
inline constexpr int IDC_COMBO_MONTH = 1015;
inline constexpr int IDC_COMBO_DAY = 1016;
inline constexpr int IDC_COMBO_HOUR = 1017;
inline constexpr int IDC_COMBO_MIN = 1018;
inline constexpr int IDC_COMBO_IGAP = 1019;
inline constexpr int IDC_BUTTON_CALCULATE = 1020;
inline constexpr int IDC_COMBO_VIDEO = 1021;
