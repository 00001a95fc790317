// Qt only: on Windows the system draws the frame that the template's styles ask for.
// What an X11 window manager offers on a dialog's frame (the Motif hints).
#include <xcb/xcb.h>
#include <QApplication>
#include <cstdint>
#include <cstdlib>

#include "DialogWidget.h"

// What an X11 window manager may offer on a dialog's frame, from its template's styles, as Motif
// hints. The toolkit's own hints always allow resizing, and a window manager then offers maximise
// on a fixed-size window too. Set before the window is first shown: some window managers read
// the hints only when they take a window on.
void AfxSetFrameHints(DialogWidget* w, DWORD dwStyle) {
    // Other platforms (the offscreen one among them) may answer for X11 without being it.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || x11 == nullptr ||
        x11->connection() == nullptr)
        return;
    enum : uint32_t { kFunctions = 1, kDecorations = 2 };
    enum : uint32_t {
        kFuncResize = 2,
        kFuncMove = 4,
        kFuncMinimize = 8,
        kFuncMaximize = 16,
        kFuncClose = 32
    };
    enum : uint32_t {
        kDecorBorder = 2,
        kDecorResizeH = 4,
        kDecorTitle = 8,
        kDecorMenu = 16,
        kDecorMinimize = 32,
        kDecorMaximize = 64
    };
    uint32_t functions = kFuncMove;
    uint32_t decorations = kDecorBorder;
    if ((dwStyle & WS_CAPTION) == WS_CAPTION) decorations |= kDecorTitle;
    if (dwStyle & WS_SYSMENU) {
        functions |= kFuncClose;
        decorations |= kDecorMenu;
    }
    if (dwStyle & WS_THICKFRAME) {
        functions |= kFuncResize;
        decorations |= kDecorResizeH;
    }
    if (dwStyle & WS_MINIMIZEBOX) {
        functions |= kFuncMinimize;
        decorations |= kDecorMinimize;
    }
    if (dwStyle & WS_MAXIMIZEBOX) {
        functions |= kFuncMaximize;
        decorations |= kDecorMaximize;
    }
    const uint32_t hints[5] = {kFunctions | kDecorations, functions, decorations, 0, 0};
    xcb_connection_t* c = x11->connection();
    static constexpr char kName[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr);
    if (atom == nullptr) return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(w->NativeWindow()),
                        atom->atom, atom->atom, 32, 5, hints);
    std::free(atom);
}
