// The window procedure on Qt: a message sent to a handle reaches its permanent wrapper, and what
// no message map handled gets the system's default processing (system commands, the close
// request, the window's icons).
#include <QWindow>

#include "WindowImpl.h"

// Delivers messages to wrappers and supplies the default processing for those that nobody handled.
// DefWindowProc often answers one message by sending another: a close command becomes WM_CLOSE,
// which for a dialog becomes an IDCANCEL command. Each goes through SendMessage, so a message map
// can step in at every stage.
LRESULT AfxSendToHandle(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    return pWnd ? AfxWindowAccess::Dispatch(pWnd, message, wParam, lParam) : 0;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    QWidget* w = AfxWidgetFromHandle(m_hWnd);
    if (w == nullptr) return 0;
    switch (message) {
        case WM_SYSCOMMAND:
            // The low four bits of a system command are reserved for the system and must be masked
            // off before comparing: 0xF063 becomes 0xF060, which is SC_CLOSE.
            switch (wParam & 0xFFF0) {
                case SC_CLOSE:
                    SendMessage(WM_CLOSE);
                    break;
                case SC_MINIMIZE:
                    ShowWindow(SW_MINIMIZE);
                    break;
                case SC_RESTORE:
                    ShowWindow(SW_RESTORE);
                    break;
                case SC_MOVE:
                    // A widget has no QWindow until its native window is created, so the move is
                    // skipped before then.
                    if (QWindow* window = w->windowHandle()) window->startSystemMove();
                    break;
                case SC_KEYMENU:
                    if (AFX_SYSMENU_HANDLER handler = AfxGetSystemMenuHandler()) {
                        const QPoint corner = w->mapToGlobal(QPoint(0, 0));
                        handler(this, corner.x(), corner.y());
                    }
                    break;
                default:
                    break;
            }
            return 0;
        case WM_CLOSE:
            if (m_hWnd->kind == WindowKind::Dialog)
                SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            else
                DestroyWindow();
            return 0;
        case WM_SETICON: {
            // Anything other than ICON_BIG counts as the small icon, here and in WM_GETICON.
            HICON& slot = wParam == ICON_BIG ? m_hWnd->iconBig : m_hWnd->iconSmall;
            HICON previous = slot;
            slot = reinterpret_cast<HICON>(lParam);
            QIcon icon;
            // Qt keeps one icon per window, so it is rebuilt from both slots each time; using just
            // the new one would lose the other's sizes.
            for (HICON h : {m_hWnd->iconBig, m_hWnd->iconSmall})
                if (h)
                    for (const QSize& size : h->icon.availableSizes())
                        icon.addPixmap(h->icon.pixmap(size));
            w->setWindowIcon(icon);
            return reinterpret_cast<LRESULT>(previous);
        }
        case WM_GETICON:
            return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? m_hWnd->iconBig
                                                                : m_hWnd->iconSmall);
        case WM_ICONERASEBKGND: {
            auto hdc = reinterpret_cast<HDC>(wParam);
            AfxEraseBackground(hdc, w);
            // Nonzero tells the sender that the background has been erased.
            return 1;
        }
        default:
            return 0;
    }
}
