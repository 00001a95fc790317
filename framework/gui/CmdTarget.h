/*
 * Gives classes a run-time identity and a table-driven way to turn messages into member calls. The
 * declaring macros go in a class body and the implementing ones in one source file, where they
 * define constant records linked to the base class's record. A search starts at the record of the
 * most derived class, supplied by a virtual getter, and follows those links upwards. Commands
 * enter through OnCmdMsg, and the entry found carries the handler with a code for its signature.
 */
#pragma once
// Run-time classes (CRuntimeClass, CObject), message maps (DECLARE_MESSAGE_MAP, BEGIN_MESSAGE_MAP,
// ON_COMMAND...) and the command target that searches them (CCmdTarget). Written once for every
// backend (shared/CmdTarget.cpp).

#include "WindowDefs.h"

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

// Pastes the name, so RUNTIME_CLASS(CDialog) becomes &CDialog::classCDialog; a qualified name
// would not paste into a valid member.
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)
// Leaves the access at public for whatever follows it. The override requires a base that already
// has GetRuntimeClass, so CObject declares its members by hand.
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
    // Serves two union members: WM_COMMAND entries set pfn_vv, ON_WM_PAINT sets pfnw_vv. The
    // caller must also look at nMessage to pick the one that was set.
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
    // A function rather than a table address, because each table is a static local to its
    // GetThisMessageMap and can be reached only by calling it.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Leaves the access at private, so members declared after it need their own access label.
#define DECLARE_MESSAGE_MAP()                         \
protected:                                            \
    static const AFX_MSGMAP* GetThisMessageMap();     \
    const AFX_MSGMAP* GetMessageMap() const override; \
                                                      \
private:

// Opens a function and an array that END_MESSAGE_MAP closes, so only entry macros may stand
// between the two. Being inside a member function lets entries name protected and private
// handlers.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)          \
    const AFX_MSGMAP* theClass::GetMessageMap() const { \
        return GetThisMessageMap();                     \
    }                                                   \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {   \
        using ThisClass [[maybe_unused]] = theClass;    \
        using TheBaseClass = baseClass;                 \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {
// The table stores no length, so this AfxSig_end entry is what stops a search; it also keeps a map
// without handlers from being an empty array.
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

// Stores a CCmdTarget member pointer because handlers need not belong to a window:
// ON_COMMAND(ID_HELP, &CWinApp::OnHelp) yields message 0x0111, code 0 and 0xE146 as both first and
// last id. The cast rejects a handler with parameters or a result at compile time.
#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND,                  \
     0,                           \
     static_cast<UINT>(id),       \
     static_cast<UINT>(id),       \
     AfxSig_vv,                   \
     {.pfn_vv = static_cast<void (CCmdTarget::*)()>(memberFxn)}},
// BN_CLICKED is 0, so this makes the same entry as ON_COMMAND; if a chain has both for one id, the
// first found wins.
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

    /// Called when a command (WM_COMMAND id and notification code) is offered to this object:
    /// runs the first handler of its map chain; TRUE when one ran.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    // Virtual, so a search begun in this class starts at the object's own map; the static
    // GetThisMessageMap names one class's map, which lets the chain step to a base without
    // returning to the derived map.
    virtual const AFX_MSGMAP* GetMessageMap() const;
    /// The first entry of the chain that matches, or null.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;
};
