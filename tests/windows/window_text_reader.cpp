// Reads a running dialog from outside, as an accessibility tool would, and checks it against the
// face it must be shown in:
//   window_text_reader.exe CAPTION TEMPLATE [FACE POINTS]
// finds the top-level window with that caption, made from the dialog template TEMPLATE
// (IDD_QUORVEX_DIALOG or IDD_ABOUTBOX; its size in dialog units is taken from the template
// itself), to be in FACE at POINTS (default: the template's font). It prints, as UTF-8 lines:
//   client W H                      the window's client area in pixels
//   face "F" P installed yes|no     whether the system lists a family of exactly that name
//   made-as "F2"                    the face that the font made of it resolves to
//   base-units X Y                  that font's dialog base units
//   template CX CY pixels W H       the template's size mapped with them, as the dialog manager
//                                   maps it: it equals the client area only when the dialog was
//                                   made in a face of those metrics at that size
//   caption "..." missing-glyphs N
//                                   characters of the caption that the system's caption font,
//                                   with the fonts linked to it, draws as a box (-1: cannot tell)
//   child ID CLASS "TEXT"[ drawn-in-face yes|no]    every child window; for a text label,
//                                   whether the screen shows it as its text drawn in that font
//   missing-glyphs N                characters of the children's texts without a glyph in FACE
//   labels N drawn-in-face K        how many of the N labels show as drawn in that font
// Exit status: 0 when found, 2 on bad arguments or an unknown template, 3 when no such window.
//
// The reader makes the font itself rather than asking the dialog for it: the handle that
// WM_GETFONT returns belongs to the dialog's process and means nothing in this one (GetObject
// fails on it, and selected into our DC it leaves our own default font), so a check against it
// would have measured the reader's default font. What ties the dialog to the face is the
// dialog itself: the dialog manager sizes the client area from the metrics of the font it made,
// and each label's pixels on the screen are those of its text in that font; the second tells
// apart faces of the same base units, which the first cannot.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "DialogTemplate.h"
#include "ResourceIds.h"
#include "WideText.h"

namespace {
const DlgTemplate* TemplateNamed(const std::wstring& name) {
    struct Named {
        const wchar_t* pszName;
        UINT nID;
    };
    static const Named kTemplates[] = {{L"IDD_QUORVEX_DIALOG", IDD_QUORVEX_DIALOG},
                                       {L"IDD_ABOUTBOX", IDD_ABOUTBOX}};
    for (const Named& t : kTemplates) {
        if (name == t.pszName) return AfxFindDialogTemplate(t.nID);
    }
    return nullptr;
}

struct Inspection {
    HDC hdcScreen;
    HDC hdc;  // a memory DC with the font made of the face selected
    int nMissingGlyphs = 0;
    int nLabels = 0;
    int nLabelsAsDrawn = 0;
};

// A top-down 32-bit bitmap selected into a memory DC, for reading its pixels.
class CPixels {
public:
    CPixels(HDC hdcLike, int cx, int cy) : m_hdc(::CreateCompatibleDC(hdcLike)) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = cx;
        info.bmiHeader.biHeight = -cy;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* pBits = nullptr;
        m_hBitmap = ::CreateDIBSection(m_hdc, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_hOld = ::SelectObject(m_hdc, m_hBitmap);
        m_pBits = static_cast<const DWORD*>(pBits);
        m_nCount = static_cast<std::size_t>(cx) * static_cast<std::size_t>(cy);
    }
    ~CPixels() {
        ::SelectObject(m_hdc, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hdc);
    }
    CPixels(const CPixels&) = delete;
    CPixels& operator=(const CPixels&) = delete;
    HDC Dc() const { return m_hdc; }
    bool operator==(const CPixels& other) const {
        ::GdiFlush();
        return m_pBits != nullptr && other.m_pBits != nullptr && m_nCount == other.m_nCount &&
               std::equal(m_pBits, m_pBits + m_nCount, other.m_pBits);
    }

private:
    HDC m_hdc;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
    const DWORD* m_pBits = nullptr;
    std::size_t m_nCount = 0;
};

// One character drawn in a font, black on white, as the system draws text (ExtTextOut, which
// takes a character the font lacks from the fonts linked to it).
void DrawCharacter(CPixels& pixels, HFONT hFont, wchar_t c, int nSize) {
    const RECT all{0, 0, nSize, nSize};
    const HGDIOBJ hOldFont = ::SelectObject(pixels.Dc(), hFont);
    ::SetTextColor(pixels.Dc(), RGB(0, 0, 0));
    ::SetBkColor(pixels.Dc(), RGB(255, 255, 255));
    ::ExtTextOutW(pixels.Dc(), 0, 0, ETO_OPAQUE, &all, &c, 1, nullptr);
    ::SelectObject(pixels.Dc(), hOldFont);
}

// The characters of a caption that the system's caption font, with the fonts linked to it, has
// no glyph for: each draws as the same box as U+FFFF, a code point that no font has; -1 when
// U+FFFF draws as nothing, so that missing glyphs cannot be told.
int CountCaptionBoxes(HDC hdcScreen, const std::wstring& caption) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return -1;
    const HFONT hFont = ::CreateFontIndirectW(&metrics.lfCaptionFont);
    constexpr int kSize = 64;
    CPixels blank(hdcScreen, kSize, kSize);
    DrawCharacter(blank, hFont, L' ', kSize);
    CPixels box(hdcScreen, kSize, kSize);
    DrawCharacter(box, hFont, 0xFFFF, kSize);
    int nBoxes = box == blank ? -1 : 0;
    for (const wchar_t c : caption) {
        if (nBoxes < 0) break;
        CPixels drawn(hdcScreen, kSize, kSize);
        DrawCharacter(drawn, hFont, c, kSize);
        if (drawn == box) ++nBoxes;
    }
    ::DeleteObject(hFont);
    return nBoxes;
}

// Whether a static label shows on the screen exactly as its text drawn here in the font of hdc,
// the way a static control draws it (the dialog's default colours, its text format). Faces of
// the same dialog base units still draw their letters differently.
bool LabelIsDrawnIn(const Inspection& in, HWND hLabel, const std::wstring& text, DWORD dwStyle) {
    RECT rc{};
    ::GetClientRect(hLabel, &rc);
    if (rc.right <= 0 || rc.bottom <= 0) return false;
    POINT origin{0, 0};
    ::ClientToScreen(hLabel, &origin);
    CPixels shown(in.hdcScreen, rc.right, rc.bottom);
    ::BitBlt(shown.Dc(), 0, 0, rc.right, rc.bottom, in.hdcScreen, origin.x, origin.y, SRCCOPY);

    CPixels drawn(in.hdcScreen, rc.right, rc.bottom);
    const HGDIOBJ hOldFont = ::SelectObject(drawn.Dc(), ::GetCurrentObject(in.hdc, OBJ_FONT));
    ::FillRect(drawn.Dc(), &rc, ::GetSysColorBrush(COLOR_3DFACE));
    ::SetTextColor(drawn.Dc(), ::GetSysColor(COLOR_WINDOWTEXT));
    ::SetBkColor(drawn.Dc(), ::GetSysColor(COLOR_3DFACE));
    UINT nFormat = DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK;
    if (dwStyle & SS_NOPREFIX) nFormat |= DT_NOPREFIX;
    ::DrawTextW(drawn.Dc(), text.c_str(), static_cast<int>(text.size()), &rc, nFormat);
    ::SelectObject(drawn.Dc(), hOldFont);
    // Where a sibling overlaps the label (some labels reach into the list beside them), the
    // screen shows whichever painted last: those parts are left out of the comparison.
    for (HWND hOther = ::GetWindow(hLabel, GW_HWNDFIRST); hOther != nullptr;
         hOther = ::GetWindow(hOther, GW_HWNDNEXT)) {
        if (hOther == hLabel || !::IsWindowVisible(hOther)) continue;
        RECT other{};
        ::GetWindowRect(hOther, &other);
        ::OffsetRect(&other, -origin.x, -origin.y);
        ::FillRect(shown.Dc(), &other, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        ::FillRect(drawn.Dc(), &other, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    }
    return shown == drawn;
}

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
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_STYLE));
    const char* pszDrawn = "";
    if (!bIcon && !text.empty() && ::lstrcmpiW(szClass, L"Static") == 0 &&
        (dwStyle & SS_TYPEMASK) == SS_LEFT) {
        ++in.nLabels;
        const bool bDrawn = LabelIsDrawnIn(in, hWnd, text, dwStyle);
        if (bDrawn) ++in.nLabelsAsDrawn;
        pszDrawn = bDrawn ? " drawn-in-face yes" : " drawn-in-face no";
    }
    std::printf("child %d %s \"%s\"%s\n", ::GetDlgCtrlID(hWnd), WideToUtf8(szClass).c_str(),
                WideToUtf8(text).c_str(), pszDrawn);
    return TRUE;
}

int CALLBACK OnFamily(const LOGFONTW* pFont, const TEXTMETRICW*, DWORD, LPARAM lParam) {
    auto* pFace = reinterpret_cast<const std::wstring*>(lParam);
    return ::lstrcmpiW(pFont->lfFaceName, pFace->c_str()) == 0 ? 0 : 1;
}

// Whether the system lists a font family of exactly this name (a face it would only substitute
// does not count); EnumFontFamiliesExW answers 0 when the callback stopped at a match.
bool IsFamilyInstalled(HDC hdc, const std::wstring& face) {
    LOGFONTW font{};
    font.lfCharSet = DEFAULT_CHARSET;
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    return ::EnumFontFamiliesExW(hdc, &font, &OnFamily, reinterpret_cast<LPARAM>(&face), 0) == 0;
}

// The font as the dialog manager makes it from a template with DS_SETFONT.
HFONT MakeDialogFont(HDC hdcScreen, const std::wstring& face, int nPoints, const DlgTemplate& t) {
    const int nPixels = ::MulDiv(nPoints, ::GetDeviceCaps(hdcScreen, LOGPIXELSY), 72);
    return ::CreateFontW(-nPixels, 0, 0, 0, t.nWeight, t.bItalic, FALSE, FALSE, DEFAULT_CHARSET, 0,
                         0, PROOF_QUALITY, FF_DONTCARE, face.c_str());
}

// Dialog base units of the font selected into hdc, as the dialog manager computes them: the
// average width of the 52 letters A-Z a-z, rounded, and the font's height.
SIZE BaseUnits(HDC hdc) {
    static const wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE letters{};
    ::GetTextExtentPoint32W(hdc, kLetters, 52, &letters);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(hdc, &tm);
    return {(letters.cx / 26 + 1) / 2, tm.tmHeight};
}
}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3 && argc != 5) return 2;
    const DlgTemplate* pTemplate = TemplateNamed(argv[2]);
    if (pTemplate == nullptr) return 2;
    const std::wstring face = argc == 5 ? argv[3] : Utf8ToWide(pTemplate->pszFaceName);
    const int nPoints = argc == 5 ? std::wcstol(argv[4], nullptr, 10) : pTemplate->nPointSize;
    if (face.empty() || face.size() >= LF_FACESIZE || nPoints <= 0) return 2;
    HWND hWnd = ::FindWindowW(nullptr, argv[1]);
    if (hWnd == nullptr) return 3;

    HDC hdcScreen = ::GetDC(nullptr);
    Inspection in{hdcScreen, ::CreateCompatibleDC(hdcScreen)};
    HFONT hFont = MakeDialogFont(hdcScreen, face, nPoints, *pTemplate);
    const HGDIOBJ hOldFont = ::SelectObject(in.hdc, hFont);
    wchar_t szMadeAs[LF_FACESIZE] = L"";
    ::GetTextFaceW(in.hdc, LF_FACESIZE, szMadeAs);
    const SIZE base = BaseUnits(in.hdc);

    RECT client{};
    ::GetClientRect(hWnd, &client);
    std::printf("client %ld %ld\n", client.right - client.left, client.bottom - client.top);
    std::printf("face \"%s\" %d installed %s\n", WideToUtf8(face).c_str(), nPoints,
                IsFamilyInstalled(hdcScreen, face) ? "yes" : "no");
    std::printf("made-as \"%s\"\n", WideToUtf8(szMadeAs).c_str());
    std::printf("base-units %ld %ld\n", base.cx, base.cy);
    std::printf("template %d %d pixels %d %d\n", pTemplate->cx, pTemplate->cy,
                ::MulDiv(pTemplate->cx, base.cx, 4), ::MulDiv(pTemplate->cy, base.cy, 8));
    // The caption is drawn by the system in its own caption font, which links in other fonts for
    // the characters it lacks; it is not in the dialog's face, so it is checked against that font.
    const std::wstring caption = TextOf(hWnd);
    std::printf("caption \"%s\" missing-glyphs %d\n", WideToUtf8(caption).c_str(),
                CountCaptionBoxes(hdcScreen, caption));
    ::EnumChildWindows(hWnd, &PrintChild, reinterpret_cast<LPARAM>(&in));
    std::printf("missing-glyphs %d\n", in.nMissingGlyphs);
    std::printf("labels %d drawn-in-face %d\n", in.nLabels, in.nLabelsAsDrawn);

    ::SelectObject(in.hdc, hOldFont);
    ::DeleteObject(hFont);
    ::DeleteDC(in.hdc);
    ::ReleaseDC(nullptr, hdcScreen);
    return 0;
}
