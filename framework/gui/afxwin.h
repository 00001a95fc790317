#pragma once
// The windowing half of our dialog framework: application object, window wrappers, dialogs built
// from numbered templates, message maps, data exchange and painting. Two backends do the work
// underneath: the Win32 API on Windows (gui/win32/: real windows, the real dialog manager and
// system menu; handles and constants come from <windows.h>) and Qt 6 Widgets elsewhere (gui/qt/;
// no Qt type appears here: handles are opaque pointers). What does not depend on either (run-time
// classes, message maps and their routing, data exchange, dialog commands, the application
// object) is written once in gui/shared/.
//
// Where we differ from the original framework
// -------------------------------------------
// * Only what this program uses: modal dialogs from templates, combo boxes, edit fields, static
//   texts, push buttons, the system menu; one module, no document/view, no property sheets.
// * Texts are UTF-8 CStrings everywhere (the original's TCHAR/ANSI code page is gone); each call of
//   a W function converts with CP_UTF8. CString does not share buffers (copy-on-write).
// * Dialog templates are C++ data (resources/dialogs), registered by number; on Windows they are
//   turned into an in-memory DLGTEMPLATEEX. Lists get CBS_NOINTEGRALHEIGHT, so that the template's
//   height is the dropped-down height; top-level dialogs are centred (DS_CENTER).
// * Temporary wrappers made by FromHandle are freed when the outermost message in hand is done
//   (Win32) or when the event loop is next idle (Qt), not in the idle processing of a message loop.
// * On Linux: the system menu also opens on a right click on the dialog; icons are drawn at 32
//   pixels; the dialog keyboard and the dialog units are reproduced, not the system's own.
// * Tests may hook into every modal loop (AfxSetModalShownHook) and every DrawIcon.
// * A language may choose the dialogs' face (AfxSetDialogFont): every dialog but those that keep
//   their template's font (CDialog::m_bLanguageFont FALSE) is then made in the first of its faces
//   that is installed, matched by exact family name, and dialog units follow that face's
//   metrics. Without such a choice each dialog has its template's font, as in the original.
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
//   clicked instead), IDCANCEL for Escape, ID_HELP to the main window for F1, and WM_SYSCOMMAND
//   SC_KEYMENU for Alt+Space. A right click on a dialog's background opens the system menu too.
// * The system menu itself is supplied by whoever registers AfxSetSystemMenuHandler; it shows the
//   menu and sends the chosen command back as WM_SYSCOMMAND through SendMessage.

#include <functional>
#include <memory>
#include <vector>

#include "CString.h"
#include "DialogTemplate.h"
#include "ModulePath.h"
#include "Resource.h"
#include "wintypes.h"

#ifndef _WIN32
// Handles, messages, commands and notifications with the values Windows gives them; on Windows
// they are the system's own.
struct HWND__;
using HWND = HWND__*;
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;
struct HMENU__;
using HMENU = HMENU__*;
struct HDC__;
using HDC = HDC__*;
using INT_PTR = std::intptr_t;
using WORD = std::uint16_t;

// Messages.
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_ICONERASEBKGND = 0x0027;
inline constexpr UINT WM_QUERYDRAGICON = 0x0037;
inline constexpr UINT WM_GETICON = 0x007F;
inline constexpr UINT WM_SETICON = 0x0080;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_SYSCOMMAND = 0x0112;

// System commands; the system keeps the low four bits for itself.
inline constexpr UINT SC_MOVE = 0xF010;
inline constexpr UINT SC_MINIMIZE = 0xF020;
inline constexpr UINT SC_CLOSE = 0xF060;
inline constexpr UINT SC_KEYMENU = 0xF100;
inline constexpr UINT SC_RESTORE = 0xF120;

// Commands and notifications.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr UINT BN_CLICKED = 0;
inline constexpr UINT CBN_SELCHANGE = 1;
inline constexpr int CB_ERR = -1;

inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_CHILD = 5;

inline constexpr WPARAM ICON_SMALL = 0;
inline constexpr WPARAM ICON_BIG = 1;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;

inline constexpr WORD LOWORD(WPARAM w) {
    return static_cast<WORD>(w & 0xFFFF);
}
inline constexpr WORD HIWORD(WPARAM w) {
    return static_cast<WORD>((w >> 16) & 0xFFFF);
}
inline constexpr WPARAM MAKEWPARAM(unsigned lo, unsigned hi) {
    return static_cast<WPARAM>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16));
}

struct RECT {
    int left, top, right, bottom;
};
using LPRECT = RECT*;
struct POINT {
    int x, y;
};

/// The multiply-then-divide of the platform: rounds halves away from zero; -1 for c == 0.
int MulDiv(int a, int b, int c);
#endif

#define afx_msg

// The framework's help command (the system has none).
inline constexpr UINT ID_HELP = 0xE146;  // 57670

/// A rectangle with the size helpers that painting code uses.
class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    operator LPRECT() { return this; }  // NOLINT: implicit, as callers expect
};

class CObject;
class CCmdTarget;
class CWnd;
class CDialog;
class CMenu;
class CDataExchange;

/// Names a wrapper's framework class at run time, as DECLARE_DYNAMIC declares it.
struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)
#define DECLARE_DYNAMIC(class_name)               \
public:                                           \
    static const CRuntimeClass class##class_name; \
    const CRuntimeClass* GetRuntimeClass() const override;
#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                    \
    const CRuntimeClass class_name::class##class_name = {#class_name,                     \
                                                         RUNTIME_CLASS(base_class_name)}; \
    const CRuntimeClass* class_name::GetRuntimeClass() const {                            \
        return RUNTIME_CLASS(class_name);                                                 \
    }

/// Root of the wrappers: only the run-time class name.
class CObject {
public:
    static const CRuntimeClass classCObject;
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;
};

// ---- Message maps ---------------------------------------------------------------------------

enum AfxSig : int {
    AfxSig_end = 0,
    AfxSig_vv,   // void ()
    AfxSig_vwl,  // void (UINT, LPARAM)
    AfxSig_hv,   // HCURSOR ()
};

/// The handler of one map entry; the signature says which member is set.
union AfxHandler {
    void (CCmdTarget::*pfn_vv)();
    void (CWnd::*pfnw_vv)();
    void (CWnd::*pfnw_vwl)(UINT, LPARAM);
    HCURSOR (CWnd::*pfnw_hv)();
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    AfxSig nSig;
    AfxHandler pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                         \
protected:                                            \
    static const AFX_MSGMAP* GetThisMessageMap();     \
    const AFX_MSGMAP* GetMessageMap() const override; \
                                                      \
private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)          \
    const AFX_MSGMAP* theClass::GetMessageMap() const { \
        return GetThisMessageMap();                     \
    }                                                   \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {   \
        using ThisClass [[maybe_unused]] = theClass;    \
        using TheBaseClass = baseClass;                 \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                                         \
    {                                                                                             \
        0, 0, 0, 0, AfxSig_end, {                                                                 \
            .pfn_vv = nullptr                                                                     \
        }                                                                                         \
    }                                                                                             \
    }                                                                                             \
    ;                                                                                             \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                           \
    }

#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND,                  \
     0,                           \
     static_cast<UINT>(id),       \
     static_cast<UINT>(id),       \
     AfxSig_vv,                   \
     {.pfn_vv = static_cast<void (CCmdTarget::*)()>(memberFxn)}},
#define ON_BN_CLICKED(id, memberFxn) \
    {WM_COMMAND,                     \
     BN_CLICKED,                     \
     static_cast<UINT>(id),          \
     static_cast<UINT>(id),          \
     AfxSig_vv,                      \
     {.pfn_vv = static_cast<void (CCmdTarget::*)()>(memberFxn)}},
#define ON_CBN_SELCHANGE(id, memberFxn) \
    {WM_COMMAND,                        \
     CBN_SELCHANGE,                     \
     static_cast<UINT>(id),             \
     static_cast<UINT>(id),             \
     AfxSig_vv,                         \
     {.pfn_vv = static_cast<void (CCmdTarget::*)()>(memberFxn)}},
#define ON_WM_PAINT() \
    {WM_PAINT, 0, 0, 0, AfxSig_vv, {.pfnw_vv = static_cast<void (CWnd::*)()>(&ThisClass::OnPaint)}},
#define ON_WM_SYSCOMMAND() \
    {WM_SYSCOMMAND,        \
     0,                    \
     0,                    \
     0,                    \
     AfxSig_vwl,           \
     {.pfnw_vwl = static_cast<void (CWnd::*)(UINT, LPARAM)>(&ThisClass::OnSysCommand)}},
#define ON_WM_QUERYDRAGICON() \
    {WM_QUERYDRAGICON,        \
     0,                       \
     0,                       \
     0,                       \
     AfxSig_hv,               \
     {.pfnw_hv = static_cast<HCURSOR (CWnd::*)()>(&ThisClass::OnQueryDragIcon)}},

/// Anything that handles commands through a message map.
class CCmdTarget : public CObject {
public:
    static const CRuntimeClass classCCmdTarget;
    const CRuntimeClass* GetRuntimeClass() const override;

    /// Offers a command (WM_COMMAND id and notification code) to this object's map chain;
    /// TRUE when a handler ran.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    /// The first entry of the chain that matches, or null.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;
};

// ---- Windows --------------------------------------------------------------------------------

/// A wrapper around one window; permanent while attached to a window, or a temporary made by
/// FromHandle for a window that has no wrapper of its own.
class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }  // NOLINT: implicit, as callers expect

    /// The permanent wrapper attached to hWnd, else a temporary plain CWnd that lives until the
    /// event loop next becomes idle; null for a null or destroyed handle.
    static CWnd* FromHandle(HWND hWnd);
    /// The permanent wrapper attached to hWnd, or null.
    static CWnd* FromHandlePermanent(HWND hWnd);
    /// Makes this the permanent wrapper of hWnd. FALSE when hWnd already has one.
    BOOL Attach(HWND hWnd);
    HWND Detach();
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

    void SetWindowText(LPCTSTR lpszString);
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetParent() const;

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    BOOL IsIconic() const;
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL ShowWindow(int nCmdShow);
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;
    /// Moves and sizes the window; for a top-level window the size is that of the client area
    /// and stays fixed for the user.
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    CWnd* SetFocus();
    static CWnd* GetFocus();
    void Invalidate(BOOL bErase = TRUE);
    /// Stops (FALSE) or resumes (TRUE) the window's drawing of its changes, so that a list being
    /// filled entry by entry is not brought up to date after every entry.
    void SetRedraw(BOOL bRedraw = TRUE);
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;
    virtual BOOL DestroyWindow();

    /// The window's own changeable system menu, or null when it has none (provided together
    /// with CMenu).
    CMenu* GetSystemMenu(BOOL bRevert) const;

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    /// Default processing of the message being handled, with its parameters unchanged.
    LRESULT Default();
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    afx_msg void OnPaint();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg HCURSOR OnQueryDragIcon();

    DECLARE_MESSAGE_MAP()

    friend struct AfxWindowAccess;
};

/// A drop-down list; the entries live in the control.
class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    void ResetContent();
    /// Appends a copy of the text; returns the new entry's index.
    int AddString(LPCTSTR lpszString);
    /// Selects entry nSelect (CB_ERR and no selection for an index outside the list).
    int SetCurSel(int nSelect);
    int GetCurSel() const;
    int GetCount() const;
    void GetLBText(int nIndex, CString& rString) const;
};

/// An edit field.
class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
};

/// An IP-address field; only its class name matters to this program.
class CIPAddressCtrl : public CWnd {
    DECLARE_DYNAMIC(CIPAddressCtrl)
};

// ---- Painting -------------------------------------------------------------------------------

/// A drawing surface.
class CDC {
public:
    HDC m_hDC = nullptr;
    virtual ~CDC() = default;
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }  // NOLINT
    BOOL DrawIcon(int x, int y, HICON hIcon);
    BOOL DrawIcon(POINT point, HICON hIcon) { return DrawIcon(point.x, point.y, hIcon); }
};

/// Painting of one window between construction and destruction. Inside the toolkit's paint
/// event it draws on the window; otherwise (a WM_PAINT sent by code, or a minimised window,
/// which the toolkit never paints) it draws on an off-screen copy of the client area.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

#ifdef _WIN32
    PAINTSTRUCT m_ps{};  // what BeginPaint filled in
#endif

protected:
    HWND m_hWnd;
};

#ifndef _WIN32
int GetSystemMetrics(int nIndex);
#endif
/// Icon resource nID of the program; shared, never destroyed; null when there is none.
HICON LoadIcon(HINSTANCE hInstance, UINT nID);

// ---- Dialogs --------------------------------------------------------------------------------

/// Context of one data exchange between a dialog's controls and its members.
class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    /// The control with this id in the dialog, or null.
    HWND PrepareCtrl(int nIDC);
};

/// Attaches rControl to control nIDC the first time; afterwards does nothing.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
/// Copies control nIDC's text into value when saving, value into the control when loading.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);

/// A modal dialog built from a numbered template.
class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    /// Builds the window from the template, runs OnInitDialog, shows the window and runs its own
    /// modal loop until EndDialog; returns the end code, or -1 when the window cannot be made.
    virtual INT_PTR DoModal();
    virtual BOOL OnInitDialog();
    void EndDialog(int nResult);
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    /// Dialog units to pixels, from the dialog font's average character width and height.
    void MapDialogRect(LPRECT lpRect) const;

    BOOL OnCmdMsg(UINT nID, int nCode) override;

    UINT m_nIDHelp = 0;
    /// FALSE keeps the template's font whatever face the language asks for (AfxSetDialogFont):
    /// for a dialog whose texts are the same in every language.
    BOOL m_bLanguageFont = TRUE;

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

    DECLARE_MESSAGE_MAP()
};

// ---- Application ----------------------------------------------------------------------------

/// The one application object of the process; constructing it registers it.
class CWinApp : public CCmdTarget {
public:
    static const CRuntimeClass classCWinApp;
    const CRuntimeClass* GetRuntimeClass() const override;

    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitApplication();
    virtual BOOL InitInstance();
    virtual int Run();
    virtual int ExitInstance();
    HICON LoadIcon(UINT nIDResource) const;

    CWnd* m_pMainWnd = nullptr;
    LPCTSTR m_pszAppName = nullptr;

    /// The standard help handler: this program has no help content, so it shows nothing.
    afx_msg void OnHelp();

protected:
    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
/// Accepted for the callers' sake: dialogs here hold only standard controls.
inline void AfxEnableControlContainer() {}

/// The framework's process entry: finds the registered application object, opens the display
/// (one plain line on stderr and 1 when there is none), runs InitInstance and ends when it
/// returns FALSE. The toolkit sees only the program name, never the command line.
int AfxWinMain(int argc, char** argv);

// ---- The language's dialog face -------------------------------------------------------------

/// Whether a font family of exactly this name is installed (the system's list of families; a
/// face that the font configuration would substitute does not count).
BOOL AfxIsFontFamilyInstalled(LPCTSTR lpszFace);
/// Makes the dialogs opened from now on (but those with m_bLanguageFont FALSE) use the first of
/// faces that is installed, at nPointSize points (0: the template's size), instead of their
/// template's font. Returns the face taken; empty when none is installed, and then, as after an
/// empty list, every dialog keeps its template's font.
CString AfxSetDialogFont(const std::vector<CString>& faces, int nPointSize);
/// The template that dlg is made from: tmpl itself, or a copy in the face that AfxSetDialogFont
/// chose.
DlgTemplate AfxDialogTemplateFor(const CDialog& dlg, const DlgTemplate& tmpl);

// ---- Hooks ----------------------------------------------------------------------------------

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
