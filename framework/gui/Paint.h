#pragma once
// Painting: device contexts (CDC, CPaintDC), drawing icons, and the program's icons from its
// resources (Paint.cpp in each backend).

#include "WindowDefs.h"

class CWnd;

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
