// A dialog's window and controls built from its template on Qt (on Windows the system builds
// them from the DLGTEMPLATEEX that our template becomes).
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "DialogWidget.h"

// Builds the window and controls of a template; returns the dialog's handle.
HWND AfxCreateDialogWindow(const DlgTemplate& t, QWidget* ownerWidget) {
    Qt::WindowFlags flags = (ownerWidget ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
    if ((t.dwStyle & WS_CAPTION) == WS_CAPTION) flags |= Qt::WindowTitleHint;
    if (t.dwStyle & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (t.dwStyle & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
    if (t.dwStyle & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
    const QFont font = AfxDialogFont(t.pszFaceName, t.nPointSize, t.nWeight, t.bItalic);
    // Controls take the application's font as they are made, and so does a list's drop-down, a
    // window of its own that takes no font from the list; a font set on each control after it
    // is made spreads through it all over again. So the first dialog's font becomes the
    // application's before any window exists; a later dialog in another face sets its own.
    if (QApplication::topLevelWidgets().isEmpty()) QApplication::setFont(font);
    const bool bOwnFont = QApplication::font() != font;
    AfxInstallDropDownListStyle();
    auto* w = new DialogWidget(ownerWidget, flags);
    if (bOwnFont) w->setFont(font);
    const DialogBaseUnits du = AfxDialogBaseUnits(font);
    const QRect client = AfxDialogUnitsToPixels(du, 0, 0, t.cx, t.cy);
    // The template gives the client area; the frame goes around it, and the user cannot resize.
    w->setFixedSize(client.size());

    HWND hDlg = AfxCreateHandle(w, WindowKind::Dialog, 0, t.dwStyle, nullptr);
    w->m_hDlg = hDlg;
    hDlg->text = t.pszCaption ? t.pszCaption : "";
    w->setWindowTitle(
        AfxToQt(t.pszCaption).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));

    auto* keyboard = new DialogKeyboard(hDlg);
    keyboard->setParent(w);

    std::vector<QWidget*> tabStops;
    for (const DlgItemTemplate& item : t.items) {
        const QRect r = AfxDialogUnitsToPixels(du, item.x, item.y, item.cx, item.cy);
        QWidget* control = nullptr;
        WindowKind kind = WindowKind::Static;
        switch (item.kind) {
            case DlgControlKind::Static:
                control = AfxCreateStatic(w, item, r);
                kind = WindowKind::Static;
                break;
            case DlgControlKind::ComboBox:
                control = AfxCreateComboBox(w, r, font, bOwnFont);
                kind = WindowKind::ComboBox;
                break;
            case DlgControlKind::Edit:
                control = AfxCreateEdit(w, item, r);
                kind = WindowKind::Edit;
                break;
            case DlgControlKind::Button:
                control = AfxCreateButton(w, item, r);
                kind = WindowKind::Button;
                break;
        }
        HWND hCtrl = AfxCreateHandle(control, kind, item.nID, item.dwStyle, hDlg);
        if (kind == WindowKind::Static || kind == WindowKind::Button)
            hCtrl->text = item.pszText ? item.pszText : "";
        control->installEventFilter(keyboard);
        if (kind != WindowKind::Static) {
            if (item.dwStyle & WS_TABSTOP) {
                control->setFocusPolicy(kind == WindowKind::ComboBox ? Qt::WheelFocus
                                                                     : Qt::StrongFocus);
                tabStops.push_back(control);
            } else {
                control->setFocusPolicy(Qt::ClickFocus);
            }
        }
        if (!(item.dwStyle & WS_VISIBLE)) control->hide();
        if (item.dwStyle & WS_DISABLED) control->setEnabled(false);

        if (auto* combo = qobject_cast<QComboBox*>(control))
            AfxNotifySelChange(combo, hDlg, hCtrl);
        else if (auto* button = qobject_cast<QPushButton*>(control))
            AfxNotifyClicked(button, hDlg, hCtrl);
    }
    for (std::size_t i = 1; i < tabStops.size(); ++i)
        QWidget::setTabOrder(tabStops[i - 1], tabStops[i]);

    AfxLinkLabels(hDlg);
    return hDlg;
}
