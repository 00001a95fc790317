// The process entry of a Windows program built on the framework. The command line is ignored.
#include <windows.h>

#include "afxwin.h"

extern "C" int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return AfxWinMain(0, nullptr);
}
