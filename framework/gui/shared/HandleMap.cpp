// Window handles and the wrappers attached to them: the permanent map (one wrapper attached by
// its owner) and the temporary one (plain CWnds made on demand by FromHandle and freed at the
// backend's next idle moment). What a live handle is, and when that moment comes, is the
// backend's business (AfxIsWindow, AfxScheduleTemporaryDrop).
#include <memory>
#include <unordered_map>
#include <vector>

#include "Backend.h"

namespace {
std::unordered_map<HWND, CWnd*>& PermanentMap() {
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}
// Temporary wrappers for windows that have no permanent one; they last until the next idle
// moment, as the callers of FromHandle expect them to last through the message in hand.
std::unordered_map<HWND, std::unique_ptr<CWnd>>& TemporaryMap() {
    static std::unordered_map<HWND, std::unique_ptr<CWnd>> map;
    return map;
}
// Temporaries whose window went meanwhile: no longer found by their handle, which they let go
// of, but still there for whoever holds one until the next idle moment.
std::vector<std::unique_ptr<CWnd>>& ReleasedTemporaries() {
    static std::vector<std::unique_ptr<CWnd>> released;
    return released;
}
}  // namespace

void AfxDropTemporaryWrappers() {
    for (auto& [hWnd, pWnd] : TemporaryMap()) pWnd->m_hWnd = nullptr;
    TemporaryMap().clear();
    ReleasedTemporaries().clear();
}

void AfxWindowDestroyed(HWND hWnd) {
    if (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd)) {
        AfxNoteWindowDestroyed(pWnd);
        pWnd->Detach();
    }
    auto& temps = TemporaryMap();
    if (const auto it = temps.find(hWnd); it != temps.end()) {
        it->second->m_hWnd = nullptr;
        ReleasedTemporaries().push_back(std::move(it->second));
        temps.erase(it);
    }
}

CWnd::CWnd() = default;

CWnd::~CWnd() {
    if (m_hWnd != nullptr) Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    const auto it = PermanentMap().find(hWnd);
    return it == PermanentMap().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    if (!AfxIsWindow(hWnd)) return nullptr;
    if (CWnd* pWnd = FromHandlePermanent(hWnd)) return pWnd;
    auto& temps = TemporaryMap();
    if (const auto it = temps.find(hWnd); it != temps.end()) return it->second.get();
    auto pWnd = std::make_unique<CWnd>();
    pWnd->m_hWnd = hWnd;
    CWnd* result = pWnd.get();
    temps.emplace(hWnd, std::move(pWnd));
    AfxScheduleTemporaryDrop();
    return result;
}

BOOL CWnd::Attach(HWND hWnd) {
    if (!AfxIsWindow(hWnd) || m_hWnd != nullptr || FromHandlePermanent(hWnd) != nullptr)
        return FALSE;
    PermanentMap()[hWnd] = this;
    m_hWnd = hWnd;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    if (const auto it = PermanentMap().find(hWnd); it != PermanentMap().end() && it->second == this)
        PermanentMap().erase(it);
    m_hWnd = nullptr;
    return hWnd;
}
