#pragma once
// The seam between the code that every backend shares (gui/shared/) and the backend that is built
// (gui/qt/ or gui/win32/): the platform calls that the shared code makes, each defined by the
// backend in the file of the same area, and what the shared code offers the backends in return.
// Framework-internal; no toolkit or system type beyond the handles of afxwin.h.

#include <memory>

#include "afxwin.h"

/// Reaches the protected parts of the wrappers from the backend's window procedure: a message
/// delivered to a window goes to its permanent wrapper's WindowProc.
struct AfxWindowAccess {
    static LRESULT Dispatch(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam) {
        return pWnd->WindowProc(message, wParam, lParam);
    }
};

// ---- Hooks (Hooks.cpp): the backends' side of the hooks that tests and benchmarks set -------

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

// ---- Application (WinApp.cpp) -----------------------------------------------------------------

/// What the windowing system needs for as long as the program runs (on Qt the application
/// object; on Windows nothing beyond the common controls loaded).
class CBackendSession {
public:
    CBackendSession() = default;
    virtual ~CBackendSession() = default;
    CBackendSession(const CBackendSession&) = delete;
    CBackendSession& operator=(const CBackendSession&) = delete;
};

/// Starts the windowing system for the program started as pszProgram (may be null); null, once
/// one plain line on stderr has said why, when there is nothing to show windows on.
std::unique_ptr<CBackendSession> AfxStartBackend(const char* pszProgram);
/// Runs the message loop until the program quits; returns the exit code the quit asked for.
int AfxRunMessageLoop();
/// Called when the window of pWnd (its permanent wrapper) is destroyed: the application drops
/// its main-window reference when it named that wrapper.
void AfxNoteWindowDestroyed(const CWnd* pWnd);

// ---- Handle map (HandleMap.cpp) ---------------------------------------------------------------

/// True while hWnd names a live window (false for null).
BOOL AfxIsWindow(HWND hWnd);
/// Asks for AfxDropTemporaryWrappers at the backend's next idle moment: on Qt when the event loop
/// is next idle; on Windows the end of the outermost message in hand frees them anyway.
void AfxScheduleTemporaryDrop();
/// Frees the temporary wrappers that FromHandle made (shared; the backend calls it when idle).
void AfxDropTemporaryWrappers();
/// Called by the backend as a window is destroyed (shared): the application forgets it as its
/// main window, its permanent wrapper lets go of the handle, and so does its temporary one, which
/// itself lives on until the next idle moment for whoever still holds it.
void AfxWindowDestroyed(HWND hWnd);

// ---- Window (Wnd.cpp) -------------------------------------------------------------------------

/// The handle of the child of hDlg with control id nID, or null (also for a null or dead hDlg).
HWND AfxGetDlgItem(HWND hDlg, int nID);
/// Whether Shift, Ctrl or Alt is held down with the key being handled.
bool AfxIsShiftCtrlOrAltDown();

// ---- Modal loop (ModalLoop.cpp) ---------------------------------------------------------------

/// Makes pDlg's window from tmpl, owned by hOwner's top-level window (null: no owner, a live
/// window otherwise), attaches pDlg to it, and runs it modally until EndDialog; the owner is
/// disabled meanwhile. Once OnInitDialog has run, the window is placed where
/// AfxCentredDialogPosition says. Returns the end code, or -1 when the window cannot be made.
INT_PTR AfxRunModalDialog(CDialog* pDlg, const DlgTemplate& tmpl, HWND hOwner);

// ---- Dialog (shared/Dialog.cpp): what every backend's modal loop uses -------------------------

/// Where a top-level dialog whose frame is cx by cy pixels opens: the frame's top-left corner,
/// centred over pOwnerFrame (the owner's frame, when the owner is shown and not minimised) or,
/// when that is null, over the work area, then moved back inside the work area as far as it
/// fits, its left and top edges kept inside when it is larger.
POINT AfxCentredDialogPosition(int cx, int cy, const RECT* pOwnerFrame, const RECT& work);
