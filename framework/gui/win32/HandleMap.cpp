// Window handles on Windows: the system's own, live while ::IsWindow says so, and the idle moment
// of this backend, the end of the outermost message in hand, which frees the temporary wrappers.
// The maps of wrappers themselves are shared (shared/HandleMap.cpp).
#include "WindowImpl.h"

namespace {
int g_nDepth = 0;
}  // namespace

CMessageDepth::CMessageDepth() {
    ++g_nDepth;
}
CMessageDepth::~CMessageDepth() {
    if (--g_nDepth == 0) AfxDropTemporaryWrappers();
}

BOOL AfxIsWindow(HWND hWnd) {
    return hWnd != nullptr && ::IsWindow(hWnd);
}

void AfxScheduleTemporaryDrop() {
    // The end of the outermost message frees them. Outside any message (a test, or start-up
    // code) nothing does until a message is handled.
}
