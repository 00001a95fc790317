// Painting with the system's device contexts, and the program's icons from its resources.
#include "WindowImpl.h"

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
    AfxCallDrawIconHook(x, y, hIcon);
    return m_hDC != nullptr && ::DrawIcon(m_hDC, x, y, hIcon);
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
    if (m_hWnd) m_hDC = ::BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC() {
    if (m_hWnd) ::EndPaint(m_hWnd, &m_ps);
}

HICON LoadIcon(HINSTANCE hInstance, UINT nID) {
    // Shared icons from the executable's resources: the system keeps them, nobody destroys them.
    return static_cast<HICON>(::LoadImageW(hInstance, MAKEINTRESOURCEW(nID), IMAGE_ICON, 0, 0,
                                           LR_DEFAULTSIZE | LR_SHARED));
}
