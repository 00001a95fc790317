// Numbers of the program's resources and of the calculator's controls, the one place they are
// written. Plain #define-s, because the resource compiler reads this header too (quorvex.rc).
#ifndef QUORVEX_RESOURCE_IDS_H
#define QUORVEX_RESOURCE_IDS_H

// The About entry of the system menu; a system command, so its low four bits stay clear.
#define IDM_ABOUTBOX 0x0010
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_QUORVEX_DIALOG 102
#define IDR_MAINFRAME 128
#define IDI_ABOUT 129

#define IDC_COMBO_RESOLUTION 1001
#define IDC_COMBO_QUALITY 1003
#define IDC_COMBO_FPS 1005
#define IDC_COMBO_VIDEOFORMAT 1006
#define IDC_EDIT_SPACE 1012
#define IDC_STATIC_UNIT 1013
#define IDC_COMBO_YEAR 1014
#define IDC_COMBO_MONTH 1015
#define IDC_COMBO_DAY 1016
#define IDC_COMBO_HOUR 1017
#define IDC_COMBO_MIN 1018
#define IDC_COMBO_IGAP 1019
#define IDC_BUTTON_CALCULATE 1020
#define IDC_COMBO_VIDEO 1021

#endif
