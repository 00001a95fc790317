// Window handles and the wrappers attached to them: the permanent map (one wrapper attached by
// its owner) and the temporary one (wrappers made on demand, freed when the event loop is idle).
#include <QCoreApplication>
#include <QTimer>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "WindowImpl.h"
#include "shared/WinAppInternal.h"

namespace {
std::unordered_set<HWND>& LiveHandles() {
    static std::unordered_set<HWND> handles;
    return handles;
}
// Temporary wrappers for windows that have no permanent one, freed when the event loop next
// becomes idle, as the callers of FromHandle expect them to last through the current message.
std::unordered_map<HWND, std::unique_ptr<CWnd>>& TemporaryWrappers() {
    static std::unordered_map<HWND, std::unique_ptr<CWnd>> wrappers;
    return wrappers;
}
bool g_cleanupPosted = false;

void DropTemporaryWrappers() {
    g_cleanupPosted = false;
    for (auto& [hWnd, pWnd] : TemporaryWrappers()) pWnd->m_hWnd = nullptr;
    TemporaryWrappers().clear();
}
}  // namespace

bool AfxIsLiveWindow(HWND hWnd) {
    return hWnd != nullptr && LiveHandles().count(hWnd) != 0;
}

QWidget* AfxWidgetFromHandle(HWND hWnd) {
    return AfxIsLiveWindow(hWnd) ? hWnd->widget.data() : nullptr;
}

HWND AfxHandleOfWidget(const QWidget* widget) {
    for (HWND h : LiveHandles())
        if (h->widget == widget) return h;
    return nullptr;
}

HWND AfxCreateHandle(QWidget* widget, WindowKind kind, int nID, DWORD dwStyle, HWND parent) {
    auto* h = new HWND__;
    h->widget = widget;
    h->kind = kind;
    h->nID = nID;
    h->dwStyle = dwStyle;
    h->parent = parent;
    if (parent) parent->children.push_back(h);
    LiveHandles().insert(h);
    return h;
}

void AfxDestroyHandle(HWND hWnd) {
    if (!AfxIsLiveWindow(hWnd)) return;
    for (HWND child : hWnd->children) {
        child->parent = nullptr;
        AfxDestroyHandle(child);
    }
    if (hWnd->parent) std::erase(hWnd->parent->children, hWnd);
    if (hWnd->permanent) {
        AfxNoteWindowDestroyed(hWnd->permanent);
        hWnd->permanent->m_hWnd = nullptr;
    }
    if (auto it = TemporaryWrappers().find(hWnd); it != TemporaryWrappers().end()) {
        it->second->m_hWnd = nullptr;
        TemporaryWrappers().erase(it);
    }
    LiveHandles().erase(hWnd);
    delete hWnd;
}

LRESULT AfxSendToHandle(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    return pWnd ? AfxWindowAccess::Dispatch(pWnd, message, wParam, lParam) : 0;
}

CWnd::CWnd() = default;

CWnd::~CWnd() {
    if (AfxIsLiveWindow(m_hWnd) && m_hWnd->permanent == this) m_hWnd->permanent = nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    return AfxIsLiveWindow(hWnd) ? hWnd->permanent : nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    if (!AfxIsLiveWindow(hWnd)) return nullptr;
    if (hWnd->permanent) return hWnd->permanent;
    auto& temps = TemporaryWrappers();
    auto it = temps.find(hWnd);
    if (it != temps.end()) return it->second.get();
    auto pWnd = std::make_unique<CWnd>();
    pWnd->m_hWnd = hWnd;
    CWnd* result = pWnd.get();
    temps.emplace(hWnd, std::move(pWnd));
    if (!g_cleanupPosted && QCoreApplication::instance()) {
        g_cleanupPosted = true;
        QTimer::singleShot(0, QCoreApplication::instance(), &DropTemporaryWrappers);
    }
    return result;
}

BOOL CWnd::Attach(HWND hWnd) {
    if (!AfxIsLiveWindow(hWnd) || hWnd->permanent != nullptr || m_hWnd != nullptr) return FALSE;
    if (auto it = TemporaryWrappers().find(hWnd); it != TemporaryWrappers().end()) {
        // Someone may still hold the temporary; it keeps working until the idle clean-up.
        it->second->m_hWnd = hWnd;
    }
    hWnd->permanent = this;
    m_hWnd = hWnd;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    if (AfxIsLiveWindow(hWnd) && hWnd->permanent == this) hWnd->permanent = nullptr;
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    if (pParent == nullptr || !AfxIsLiveWindow(pParent->m_hWnd)) return FALSE;
    for (HWND child : pParent->m_hWnd->children)
        if (child->nID == static_cast<int>(nID)) return Attach(child);
    return FALSE;
}
