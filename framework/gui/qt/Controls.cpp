// Qt only: on Windows the dialog manager makes the controls from the DLGTEMPLATEEX.
// Static texts, edit fields and push buttons made from template items on Qt, and a click turned
// into BN_CLICKED.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "WindowImpl.h"

QLabel* AfxCreateStatic(QWidget* dlg, const DlgItemTemplate& item, const QRect& r) {
    auto* label = new QLabel(dlg);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Static texts wrap at word boundaries within their rectangle.
    label->setWordWrap(true);
    if ((item.dwStyle & 0x1F) == SS_ICON) {
        const int cx = GetSystemMetrics(SM_CXICON);
        if (HICON icon = LoadIcon(AfxGetResourceHandle(), item.nIconID))
            label->setPixmap(icon->icon.pixmap(QSize(cx, cx)));
        label->setGeometry(QRect(r.topLeft(), QSize(cx, cx)));
    } else {
        label->setText(AfxToQt(item.pszText));
        label->setGeometry(r);
    }
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

QLineEdit* AfxCreateEdit(QWidget* dlg, const DlgItemTemplate& item, const QRect& r) {
    auto* edit = new QLineEdit(dlg);
    edit->setText(AfxToQt(item.pszText));
    edit->setReadOnly((item.dwStyle & ES_READONLY) != 0);
    edit->setFrame((item.dwStyle & WS_BORDER) != 0);
    edit->setGeometry(r);
    return edit;
}

QPushButton* AfxCreateButton(QWidget* dlg, const DlgItemTemplate& item, const QRect& r) {
    auto* button = new QPushButton(AfxToQt(item.pszText), dlg);
    button->setAutoDefault(false);
    button->setGeometry(r);
    return button;
}

void AfxNotifyClicked(QPushButton* button, HWND hDlg, HWND hCtrl) {
    QObject::connect(button, &QPushButton::clicked, button, [hDlg, hCtrl] {
        if (AfxIsWindow(hCtrl))
            AfxSendToHandle(hDlg, WM_COMMAND, MAKEWPARAM(hCtrl->nID, BN_CLICKED),
                            reinterpret_cast<LPARAM>(hCtrl));
    });
}
