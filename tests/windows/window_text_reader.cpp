// Reads a running dialog from outside, as an accessibility tool would: finds the top-level
// window with the given caption and prints, as UTF-8 lines, its client size, its font and
// every child's class and text, and whether the font has a glyph for every character shown.
//   window_text_reader.exe CAPTION
// Exit status: 0 when found, 3 when no such window.
#include <windows.h>

#include <cstdio>
#include <string>

#include "WideText.h"

namespace {
struct Inspection {
    HDC hdc;
    int nMissingGlyphs = 0;
};

void CountMissing(Inspection& in, const std::wstring& text) {
    if (text.empty()) return;
    std::wstring indices(text.size(), L'\0');
    ::GetGlyphIndicesW(in.hdc, text.c_str(), static_cast<int>(text.size()),
                       reinterpret_cast<WORD*>(indices.data()), GGI_MARK_NONEXISTING_GLYPHS);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (static_cast<WORD>(indices[i]) == 0xFFFF && text[i] != L'&') ++in.nMissingGlyphs;
    }
}

std::wstring TextOf(HWND hWnd) {
    const int n = ::GetWindowTextLengthW(hWnd);
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(hWnd, text.data(), n + 1)));
    return text;
}

BOOL CALLBACK PrintChild(HWND hWnd, LPARAM lParam) {
    auto& in = *reinterpret_cast<Inspection*>(lParam);
    wchar_t szClass[64] = L"";
    ::GetClassNameW(hWnd, szClass, 64);
    // An icon's "text" is the number of its resource, not characters.
    const bool bIcon = (::GetWindowLongW(hWnd, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
                       ::lstrcmpiW(szClass, L"Static") == 0;
    const std::wstring text = bIcon ? std::wstring() : TextOf(hWnd);
    CountMissing(in, text);
    std::printf("child %d %s \"%s\"\n", ::GetDlgCtrlID(hWnd), WideToUtf8(szClass).c_str(),
                WideToUtf8(text).c_str());
    return TRUE;
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 2;
    HWND hWnd = ::FindWindowW(nullptr, argv[1]);
    if (hWnd == nullptr) return 3;
    RECT client{};
    ::GetClientRect(hWnd, &client);
    Inspection in{::GetDC(hWnd)};
    const auto hFont = reinterpret_cast<HFONT>(::SendMessageW(hWnd, WM_GETFONT, 0, 0));
    ::SelectObject(in.hdc, hFont);
    wchar_t szFace[LF_FACESIZE] = L"";
    ::GetTextFaceW(in.hdc, LF_FACESIZE, szFace);
    std::printf("client %ld %ld\n", client.right - client.left, client.bottom - client.top);
    std::printf("font \"%s\"\n", WideToUtf8(szFace).c_str());
    const std::wstring caption = TextOf(hWnd);
    CountMissing(in, caption);
    std::printf("caption \"%s\"\n", WideToUtf8(caption).c_str());
    ::EnumChildWindows(hWnd, &PrintChild, reinterpret_cast<LPARAM>(&in));
    std::printf("missing-glyphs %d\n", in.nMissingGlyphs);
    ::ReleaseDC(hWnd, in.hdc);
    return 0;
}
