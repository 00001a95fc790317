#pragma once
// What the Win32 backend's files share: the idle moment of the handle map, the window procedure
// that routes a real window's messages into our message maps, and the text of a window.
// Framework-internal (uses <windows.h>).

#include "Menu.h"
#include "WideText.h"
#include "afxwin.h"
#include "shared/Backend.h"

/// Counts the messages being handled; when the outermost one is done, the temporary wrappers
/// made during it are freed (the idle moment of this backend; HandleMap.cpp).
class CMessageDepth {
public:
    CMessageDepth();
    ~CMessageDepth();
    CMessageDepth(const CMessageDepth&) = delete;
    CMessageDepth& operator=(const CMessageDepth&) = delete;
};

/// Routes a window's messages through its permanent wrapper (WndProc.cpp); the window's previous
/// procedure (for a dialog, the dialog manager's) does the default processing.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
/// Makes AfxWndProc the window procedure of hWnd, remembering the previous one.
void AfxSubclassWindow(HWND hWnd);
/// The procedure that AfxSubclassWindow replaced, or null.
WNDPROC AfxSuperWndProc(HWND hWnd);

/// The text of a window, in UTF-8 (Wnd.cpp).
CString AfxGetWindowText(HWND hWnd);
