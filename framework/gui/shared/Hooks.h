#pragma once
// The backends' side of the hooks that tests and benchmarks set (AfxSetModalShownHook,
// AfxSetDrawIconHook, AfxSetPaintHook), and the system-menu handler registered.

#include "afxwin.h"

/// Whether a test has set a modal-shown hook, so that a backend posts the call only then.
bool AfxHasModalShownHook();
/// Calls the modal-shown hook, if any, for the dialog that its modal loop has just shown.
void AfxCallModalShownHook(CDialog* pDlg);
/// Calls the draw-icon hook, if any, for the painting code.
void AfxCallDrawIconHook(int x, int y, HICON hIcon);
/// Calls the paint hook, if any, for a dialog about to handle WM_PAINT.
void AfxCallPaintHook(CWnd* pWnd);
/// The system-menu handler registered, or null. On Windows the system shows its own system menu
/// and nothing asks for it.
AFX_SYSMENU_HANDLER AfxGetSystemMenuHandler();
