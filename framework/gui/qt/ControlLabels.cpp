// Qt only: on Windows the dialog manager and the system's accessibility do this.
// What a dialog's static texts do for the controls near them: the mnemonic that moves the focus
// to the next tab stop, and the name a screen reader announces for a list or an edit field.
#include <QLabel>

#include "WindowImpl.h"

namespace {
bool SameRow(const QRect& a, const QRect& b) {
    return a.top() < b.bottom() && b.top() < a.bottom();
}
}  // namespace

QString AfxStripMnemonic(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

void AfxLinkLabels(HWND hDlg) {
    const auto& children = hDlg->children;
    for (std::size_t i = 0; i < children.size(); ++i) {
        HWND h = children[i];
        if (h->kind != WindowKind::Static || (h->dwStyle & 0x1F) == SS_ICON) continue;
        auto* label = static_cast<QLabel*>(h->widget.data());
        // A static text's "&" marks the key that moves the focus to the next tab stop after it
        // in template order; with SS_NOPREFIX the "&" is shown as itself.
        if (!(h->dwStyle & SS_NOPREFIX)) {
            for (std::size_t k = 1; k < children.size(); ++k) {
                HWND next = children[(i + k) % children.size()];
                if (next->kind != WindowKind::Static && (next->dwStyle & WS_TABSTOP)) {
                    label->setBuddy(next->widget);
                    break;
                }
            }
        }
    }
    // A screen reader announces each list by its label: the static text right after it in
    // template order when that stands on the same row, else the one right before it on the same
    // row. The name follows every later change of the label's text.
    for (std::size_t i = 0; i < children.size(); ++i) {
        HWND list = children[i];
        if (list->kind != WindowKind::ComboBox) continue;
        const QRect listRect = list->widget->geometry();
        for (std::size_t j : {i + 1, i - 1}) {
            if (j >= children.size()) continue;
            HWND label = children[j];
            if (label->kind != WindowKind::Static || !SameRow(label->widget->geometry(), listRect))
                continue;
            label->named.push_back(list);
            list->widget->setAccessibleName(AfxStripMnemonic(AfxToQt(label->text)));
            break;
        }
    }
    // An edit field is announced by the nearest static text to its left on the same row (the
    // text to its right is typically a unit).
    for (HWND edit : children) {
        if (edit->kind != WindowKind::Edit) continue;
        const QRect editRect = edit->widget->geometry();
        HWND best = nullptr;
        for (HWND label : children) {
            const QRect r = label->widget->geometry();
            if (label->kind != WindowKind::Static || (label->dwStyle & 0x1F) == SS_ICON ||
                !SameRow(r, editRect) || r.left() >= editRect.left())
                continue;
            if (best == nullptr || r.right() > best->widget->geometry().right()) best = label;
        }
        if (best) {
            best->named.push_back(edit);
            edit->widget->setAccessibleName(AfxStripMnemonic(AfxToQt(best->text)));
        }
    }
}
