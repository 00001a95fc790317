/*
 * Keeps the entry's counter reading and a once-only flag in globals, so that only the first paint
 * can append a line.
 */
#include "StartupReport.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {
LARGE_INTEGER g_entry{};
bool g_bReported = false;
}  // namespace

void NoteProcessEntry() {
    ::QueryPerformanceCounter(&g_entry);
}

void NoteDialogPaint() {
    if (g_bReported) return;
    // Set before the checks below, so a first paint without a path or a noted entry also uses up
    // the report.
    g_bReported = true;
    const wchar_t* pszPath = ::_wgetenv(L"QUORVEX_STARTUP_REPORT");
    if (pszPath == nullptr || g_entry.QuadPart == 0) return;
    LARGE_INTEGER now{}, frequency{};
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    const long long us = (now.QuadPart - g_entry.QuadPart) * 1000000 / frequency.QuadPart;
    if (FILE* f = ::_wfopen(pszPath, L"a")) {
        std::fprintf(f, "paint_us %lld\n", us);
        std::fclose(f);
    }
}
