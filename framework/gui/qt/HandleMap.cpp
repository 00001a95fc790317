// Window handles on Qt: the live handles (each our own HWND__ around a widget), made and
// destroyed with their windows, and the idle moment that frees the temporary wrappers. The maps
// of wrappers themselves are shared (shared/HandleMap.cpp).
#include <QCoreApplication>
#include <QTimer>
#include <unordered_set>

#include "WindowImpl.h"

namespace {
std::unordered_set<HWND>& LiveHandles() {
    static std::unordered_set<HWND> handles;
    return handles;
}
bool g_dropPosted = false;
}  // namespace

BOOL AfxIsWindow(HWND hWnd) {
    return hWnd != nullptr && LiveHandles().count(hWnd) != 0;
}

void AfxScheduleTemporaryDrop() {
    // Once per idle moment, and only with an event loop to post to.
    if (g_dropPosted || QCoreApplication::instance() == nullptr) return;
    g_dropPosted = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        g_dropPosted = false;
        AfxDropTemporaryWrappers();
    });
}

QWidget* AfxWidgetFromHandle(HWND hWnd) {
    return AfxIsWindow(hWnd) ? hWnd->widget.data() : nullptr;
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
    if (!AfxIsWindow(hWnd)) return;
    for (HWND child : hWnd->children) {
        child->parent = nullptr;
        AfxDestroyHandle(child);
    }
    if (hWnd->parent) std::erase(hWnd->parent->children, hWnd);
    AfxWindowDestroyed(hWnd);
    LiveHandles().erase(hWnd);
    delete hWnd;
}
