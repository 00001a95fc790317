// Dialog units and the dialog font: the template's face and point size, the stand-ins for faces
// this system lacks, the base units, and dialog units turned into pixels.
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <array>
#include <cstring>

#include "TextHelpers.h"
#include "WindowImpl.h"

namespace {

struct FontSubstitute {
    const char* face;
    std::array<const char*, 4> candidates;
};

// Template faces that this system does not have, and what stands in for them. "宋体" (SimSun)
// is a Song face covering Latin and Chinese; the Song-style Noto Serif CJK comes first so that
// both scripts come from one font of the same kind, then other CJK faces that also cover Latin.
constexpr std::array<FontSubstitute, 2> kFontSubstitutes{{
    {"宋体", {"Noto Serif CJK SC", "Noto Sans CJK SC", "AR PL UMing CN", "WenQuanYi Zen Hei"}},
    {"SimSun", {"Noto Serif CJK SC", "Noto Sans CJK SC", "AR PL UMing CN", "WenQuanYi Zen Hei"}},
}};

}  // namespace

QFont AfxDialogFont(const char* pszFaceName, int nPointSize, int nWeight, bool bItalic) {
    QString family = AfxToQt(pszFaceName);
    const QStringList families = QFontDatabase::families();
    if (!families.contains(family)) {
        for (const FontSubstitute& s : kFontSubstitutes) {
            if (std::strcmp(s.face, pszFaceName ? pszFaceName : "") != 0) continue;
            for (const char* candidate : s.candidates) {
                if (families.contains(QString::fromUtf8(candidate))) {
                    family = QString::fromUtf8(candidate);
                    break;
                }
            }
        }
    }
    QFont font(family);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
    font.setPixelSize(MulDiv(nPointSize > 0 ? nPointSize : 8, dpi, 72));
    font.setWeight(nWeight >= 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(bItalic);
    return font;
}

CString AfxFindFontFamily(LPCTSTR lpszFace) {
    if (lpszFace == nullptr || *lpszFace == '\0') return CString();
    // The font database lists the families that are there; asking for a QFont of any name would
    // give whatever the font configuration substitutes for it. The name as written wins over
    // another family that differs from it only in letter case.
    const QStringList families = QFontDatabase::families();
    const QString face = QString::fromUtf8(lpszFace);
    if (families.contains(face)) return CString(lpszFace);
    for (const QString& family : families) {
        const std::string name = family.toStdString();
        if (EqualsIgnoringAsciiCase(name, lpszFace)) return CString(name.c_str());
    }
    return CString();
}

DialogBaseUnits AfxDialogBaseUnits(const QFont& font) {
    const QFontMetrics fm(font);
    const int w = fm.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(w / 26 + 1) / 2, fm.ascent() + fm.descent()};
}

QRect AfxDialogUnitsToPixels(const DialogBaseUnits& du, int x, int y, int cx, int cy) {
    const int left = MulDiv(x, du.cx, 4);
    const int top = MulDiv(y, du.cy, 8);
    const int right = MulDiv(x + cx, du.cx, 4);
    const int bottom = MulDiv(y + cy, du.cy, 8);
    return QRect(left, top, right - left, bottom - top);
}

void CDialog::MapDialogRect(LPRECT lpRect) const {
    QWidget* w = AfxWidgetFromHandle(m_hWnd);
    if (w == nullptr || lpRect == nullptr) return;
    const DialogBaseUnits du = AfxDialogBaseUnits(w->font());
    lpRect->left = MulDiv(lpRect->left, du.cx, 4);
    lpRect->right = MulDiv(lpRect->right, du.cx, 4);
    lpRect->top = MulDiv(lpRect->top, du.cy, 8);
    lpRect->bottom = MulDiv(lpRect->bottom, du.cy, 8);
}
