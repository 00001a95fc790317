#pragma once
// Where code outside the framework hooks into it: the system-menu handler, and the hooks that
// tests and benchmarks set (shared/Hooks.cpp).

#include <functional>

#include "WindowDefs.h"

class CDialog;
class CWnd;

/// Shows pWnd's system menu at a screen position (top-left corner of the window when the
/// keyboard asked for it); the chosen command must come back as WM_SYSCOMMAND.
using AFX_SYSMENU_HANDLER = void (*)(CWnd* pWnd, int xScreen, int yScreen);
void AfxSetSystemMenuHandler(AFX_SYSMENU_HANDLER pfnHandler);

/// Called from inside each modal loop, once the dialog is shown: automated tests drive the
/// real dialog from here. Empty function to remove.
void AfxSetModalShownHook(std::function<void(CDialog*)> hook);
/// Called for each DrawIcon with the position drawn at, so that tests can see where a
/// minimised window puts its icon. Empty function to remove.
void AfxSetDrawIconHook(std::function<void(int x, int y, HICON hIcon)> hook);
/// Called for each WM_PAINT of a dialog, before the dialog handles it: the start-up benchmark
/// times the first one. Empty function to remove.
void AfxSetPaintHook(std::function<void(CWnd* pWnd)> hook);
