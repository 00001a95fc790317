#include "DialogFromTemplate.h"

#include <cstring>
#include <string>

#include "WideText.h"

namespace {
// Appends WORDs to a DWORD-aligned buffer.
class CTemplateWriter {
public:
    void Word(WORD w) { m_words.push_back(w); }
    void Dword(DWORD d) {
        Word(static_cast<WORD>(d & 0xFFFF));
        Word(static_cast<WORD>(d >> 16));
    }
    void Text(const char* pszUtf8) {
        for (const wchar_t c : Utf8ToWide(pszUtf8 ? pszUtf8 : "")) Word(static_cast<WORD>(c));
        Word(0);
    }
    void AlignDword() {
        if (m_words.size() % 2 != 0) Word(0);
    }
    std::vector<DWORD> Bytes() const {
        std::vector<DWORD> out((m_words.size() + 1) / 2, 0);
        std::memcpy(out.data(), m_words.data(), m_words.size() * sizeof(WORD));
        return out;
    }

private:
    std::vector<WORD> m_words;
};

// The predefined classes' ordinals.
WORD ClassAtom(DlgControlKind kind) {
    switch (kind) {
        case DlgControlKind::Button:
            return 0x0080;
        case DlgControlKind::Edit:
            return 0x0081;
        case DlgControlKind::Static:
            return 0x0082;
        case DlgControlKind::ComboBox:
            return 0x0085;
    }
    return 0x0082;
}
}  // namespace

std::vector<DWORD> AfxBuildDialogTemplateEx(const DlgTemplate& t) {
    CTemplateWriter w;
    // No DS_CENTER: it would centre every dialog in the work area, an owned one too; the modal
    // loop places the dialog itself, as on the other backend (ModalLoop.cpp).
    const DWORD dwStyle = t.dwStyle | DS_SETFONT;
    w.Word(1);       // dlgVer
    w.Word(0xFFFF);  // signature: the extended form
    w.Dword(0);      // helpID
    w.Dword(t.dwExStyle);
    w.Dword(dwStyle);
    w.Word(static_cast<WORD>(t.items.size()));
    w.Word(static_cast<WORD>(t.x));
    w.Word(static_cast<WORD>(t.y));
    w.Word(static_cast<WORD>(t.cx));
    w.Word(static_cast<WORD>(t.cy));
    w.Word(0);  // no menu
    w.Word(0);  // the dialog class
    w.Text(t.pszCaption);
    w.Word(static_cast<WORD>(t.nPointSize));
    w.Word(static_cast<WORD>(t.nWeight));
    // The default character set, as the templates ask: the face name alone chooses the font. Under
    // Wine 8 the Chinese texts in 宋体 draw the same as with GB2312_CHARSET, and a language's own
    // face (Tahoma, DejaVu Sans) is not traded for a GB2312 one.
    w.Word(static_cast<WORD>((t.bItalic ? 1 : 0) | (DEFAULT_CHARSET << 8)));
    w.Text(t.pszFaceName);

    for (const DlgItemTemplate& item : t.items) {
        w.AlignDword();
        DWORD dwItemStyle = item.dwStyle;
        if (item.kind == DlgControlKind::ComboBox) dwItemStyle |= CBS_NOINTEGRALHEIGHT;
        w.Dword(0);  // helpID
        w.Dword(0);  // exStyle
        w.Dword(dwItemStyle);
        w.Word(static_cast<WORD>(item.x));
        w.Word(static_cast<WORD>(item.y));
        w.Word(static_cast<WORD>(item.cx));
        w.Word(static_cast<WORD>(item.cy));
        w.Dword(static_cast<DWORD>(item.nID));
        w.Word(0xFFFF);
        w.Word(ClassAtom(item.kind));
        if (item.kind == DlgControlKind::Static && (item.dwStyle & 0x1F) == SS_ICON &&
            item.nIconID != 0) {
            // An icon static names its icon resource by number.
            w.Word(0xFFFF);
            w.Word(static_cast<WORD>(item.nIconID));
        } else {
            w.Text(item.pszText);
        }
        w.Word(0);  // no creation data
    }
    return w.Bytes();
}
