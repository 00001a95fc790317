// quorvex.exe with the start-up report: the same application object on the framework's own start,
// with the process entry noted here and the first WM_PAINT of the dialog through the framework's
// paint hook, so that the program that ships carries no measuring code.
#include <windows.h>

#include "StartupReport.h"
#include "afxwin.h"

extern "C" int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    NoteProcessEntry();
    AfxSetPaintHook([](CWnd*) { NoteDialogPaint(); });
    return AfxWinMain(0, nullptr);
}
