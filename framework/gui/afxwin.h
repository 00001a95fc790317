#pragma once
// The windowing half of our dialog framework: application object, window wrappers, dialogs built
// from numbered templates, message maps, data exchange and painting. Two backends do the work
// underneath: the Win32 API on Windows (gui/win32/: real windows, the real dialog manager and
// system menu; handles and constants come from <windows.h>) and Qt 6 Widgets elsewhere (gui/qt/;
// no Qt type appears here: handles are opaque pointers). What does not depend on either (run-time
// classes, message maps and their routing, the wrapper maps, the dialog's construction, owner and
// commands, data exchange, the application's start sequence, the hooks) is written once in
// gui/shared/, behind the platform calls that shared/Backend.h declares. This header includes
// the headers of every area; each is named as the sources of its area are.
//
// Where we differ from the original framework
// -------------------------------------------
// * Only what this program uses: modal dialogs from templates, combo boxes, edit fields, static
//   texts, push buttons, the system menu; one module, no document/view, no property sheets.
// * Texts are UTF-8 CStrings everywhere (the original's TCHAR/ANSI code page is gone); each call of
//   a W function converts with CP_UTF8. CString does not share buffers (copy-on-write).
// * Dialog templates are C++ data (resources/dialogs), registered by number; on Windows they are
//   turned into an in-memory DLGTEMPLATEEX. Lists get CBS_NOINTEGRALHEIGHT, so that the template's
//   height is the dropped-down height.
// * Every dialog opens centred over its owner when the owner is shown and not minimised, else in
//   the work area, and inside the work area either way (the original's CenterWindow after
//   WM_INITDIALOG), whatever position its template gives.
// * Temporary wrappers made by FromHandle are freed when the outermost message in hand is done
//   (Win32) or when the event loop is next idle (Qt), not in the idle processing of a message loop;
//   one whose window is destroyed lets go of the handle at once (m_hWnd null).
// * On Linux: the system menu also opens on a right click on the dialog; icons are drawn at 32
//   pixels; the dialog keyboard and the dialog units are reproduced, not the system's own.
// * Tests may hook into every modal loop (AfxSetModalShownHook) and every DrawIcon.
// * A language may choose the dialogs' face (AfxSetDialogFont): every dialog but those that keep
//   their template's font (CDialog::m_bLanguageFont FALSE) is then made in the first of its faces
//   that is installed, matched by family name in any letter case (AfxFindFontFamily), and dialog
//   units follow that face's metrics. Without such a choice each dialog has its template's font, as
//   in the original.
//
// How messages flow
// -----------------
// * Everything a window receives goes through CWnd::SendMessage(msg, wParam, lParam), which calls
//   the virtual WindowProc of the window's permanent wrapper. WindowProc remembers the message
//   (for Default()), offers it to OnWndMsg and, when nothing handled it, to DefWindowProc.
// * OnWndMsg searches the wrapper's static message map, then each base class's map up the chain
//   (DECLARE_MESSAGE_MAP / BEGIN_MESSAGE_MAP ... END_MESSAGE_MAP). WM_COMMAND goes to OnCommand,
//   which calls OnCmdMsg(id, code): the window's maps first; a dialog then offers commands (code
//   0, ids below 0xF000) to the application object's command map (CWinApp::OnCmdMsg).
// * DefWindowProc is the system's default processing: WM_SYSCOMMAND SC_CLOSE becomes WM_CLOSE,
//   which a dialog turns into the IDCANCEL command; SC_MINIMIZE / SC_RESTORE change the window
//   state; SC_KEYMENU opens the system menu; WM_SETICON stores the window icons.
// * The toolkit's events arrive as messages: a list choice made by the user is WM_COMMAND with
//   CBN_SELCHANGE, a button click WM_COMMAND with BN_CLICKED (both sent to the parent dialog),
//   painting WM_PAINT, the close box and the window manager's close request WM_SYSCOMMAND
//   SC_CLOSE. The dialog keyboard sends WM_COMMAND IDOK for Enter (a focused push button is
//   clicked instead), IDCANCEL for Escape, WM_HELP for F1 (as Windows does), and WM_SYSCOMMAND
//   SC_KEYMENU for Alt+Space. A right click on a dialog's background opens the system menu too.
// * WM_HELP that no map takes: with F1 alone, CWnd::OnHelpInfo sends WM_COMMAND ID_HELP to the
//   main window, whence the dialog's maps pass it to the application object (CWinApp::OnHelp).
// * The system menu itself is supplied by whoever registers AfxSetSystemMenuHandler; it shows the
//   menu and sends the chosen command back as WM_SYSCOMMAND through SendMessage.

// clang-format off: in the order of the areas, each needing only those above it.
#include "CString.h"
#include "CmdTarget.h"     // run-time classes, message maps
#include "Controls.h"      // lists, edit fields
#include "DataExchange.h"  // data exchange
#include "Dialog.h"        // dialogs
#include "DialogFont.h"    // the language's dialog face
#include "DialogTemplate.h"
#include "Hooks.h"  // the system-menu handler, the hooks that tests set
#include "Menu.h"   // menus, the system menu
#include "ModulePath.h"
#include "Paint.h"  // painting, icons
#include "Resource.h"
#include "WinApp.h"      // the application, the process entry
#include "WindowDefs.h"  // handles, messages, constants, rectangles
#include "Wnd.h"         // the window wrapper
// clang-format on
