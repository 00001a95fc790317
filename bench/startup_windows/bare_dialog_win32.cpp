// The calculator's template (IDD_QUORVEX_DIALOG) shown by the dialog manager with nothing of our
// layer: no wrappers, no message maps, no language lookup, no lists filled. The yardstick for the
// framework's start-up cost. Escape (IDCANCEL) ends it with status 2.
#include <windows.h>
// After <windows.h>, which it needs.
#include <commctrl.h>

#include <vector>

#include "DialogFromTemplate.h"
#include "DialogTemplate.h"
#include "ResourceIds.h"
#include "StartupReport.h"

namespace {
INT_PTR CALLBACK BareDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_PAINT:
            NoteDialogPaint();
            return FALSE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                ::EndDialog(hWnd, LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}
}  // namespace

extern "C" int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, PWSTR, int) {
    NoteProcessEntry();
    // As every program that asks for the version 6 controls must: this also makes comctl32 a
    // load-time import, as it is for quorvex.exe, so neither side counts its loading.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    const DlgTemplate* pTemplate = AfxFindDialogTemplate(IDD_QUORVEX_DIALOG);
    if (pTemplate == nullptr) return 1;
    const std::vector<DWORD> bytes = AfxBuildDialogTemplateEx(*pTemplate);
    return static_cast<int>(::DialogBoxIndirectParamW(
        hInstance, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr, &BareDlgProc, 0));
}
