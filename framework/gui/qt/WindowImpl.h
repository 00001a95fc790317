#pragma once
// What a window handle stands for inside the framework: the Qt widget, its place among its
// siblings in template order and the wrapper attached to it. Framework-internal (uses Qt).

#include <QFont>
#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "afxwin.h"
#include "shared/Backend.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;

enum class WindowKind { Dialog, Static, ComboBox, Edit, Button };

struct HWND__ {
    QPointer<QWidget> widget;
    WindowKind kind = WindowKind::Static;
    int nID = 0;
    DWORD dwStyle = 0;
    HWND__* parent = nullptr;
    std::vector<HWND__*> children;          // template order
    CString text;                           // the text as set, for windows that show it decorated
    std::vector<HWND__*> named;             // lists whose accessible name follows this label's text
    QPainter* paintEventPainter = nullptr;  // set while the toolkit paints this window
    HICON iconBig = nullptr;
    HICON iconSmall = nullptr;
    int selectionSeen = -1;      // a list's selection as last set by code or notified
    bool clickedInList = false;  // the open list's last pick was a click of the mouse
};

struct HICON__ {
    QIcon icon;
};

/// A UTF-8 text of ours as Qt's.
inline QString AfxToQt(LPCTSTR psz) {
    return QString::fromUtf8(psz ? psz : "");
}
/// A Qt text as one of ours (UTF-8).
inline CString AfxFromQt(const QString& s) {
    return CString(s.toUtf8().toStdString());
}

/// The widget of a live window, or null.
QWidget* AfxWidgetFromHandle(HWND hWnd);
/// The live window whose widget this is, or null.
HWND AfxHandleOfWidget(const QWidget* widget);
/// Sends a message to the permanent wrapper of hWnd (nothing when it has none).
LRESULT AfxSendToHandle(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

/// Makes a handle for a widget; the handle lives until AfxDestroyHandle.
HWND AfxCreateHandle(QWidget* widget, WindowKind kind, int nID, DWORD dwStyle, HWND parent);
/// Destroys a window's handle and its children's (AfxWindowDestroyed for each). Does not delete
/// the widgets.
void AfxDestroyHandle(HWND hWnd);

/// The font that a template's face name stands for here, with its point size turned into an em
/// size at the screen's logical DPI.
QFont AfxDialogFont(const char* pszFaceName, int nPointSize, int nWeight, bool bItalic);
/// Horizontal and vertical dialog base units of a font, as the dialog manager computes them.
struct DialogBaseUnits {
    int cx;
    int cy;
};
DialogBaseUnits AfxDialogBaseUnits(const QFont& font);
/// A rectangle in dialog units, in pixels.
QRect AfxDialogUnitsToPixels(const DialogBaseUnits& du, int x, int y, int cx, int cy);

/// Builds the window and controls of a template; returns the dialog's handle.
HWND AfxCreateDialogWindow(const DlgTemplate& t, QWidget* ownerWidget);

/// Makes drop-down lists open below themselves; once, before the first list exists.
void AfxInstallDropDownListStyle();
/// A drop-down list for a template item's rectangle (its height includes the opened list).
QComboBox* AfxCreateComboBox(QWidget* dlg, const QRect& r, const QFont& font, bool bOwnFont);
/// Sends CBN_SELCHANGE to the dialog when the user picks an entry that changes the selection.
void AfxNotifySelChange(QComboBox* combo, HWND hDlg, HWND hCtrl);
/// A static text (or icon), an edit field and a push button for template items.
QLabel* AfxCreateStatic(QWidget* dlg, const DlgItemTemplate& item, const QRect& r);
QLineEdit* AfxCreateEdit(QWidget* dlg, const DlgItemTemplate& item, const QRect& r);
QPushButton* AfxCreateButton(QWidget* dlg, const DlgItemTemplate& item, const QRect& r);
/// Sends BN_CLICKED to the dialog when the button is clicked.
void AfxNotifyClicked(QPushButton* button, HWND hDlg, HWND hCtrl);
/// Gives each static text's mnemonic its tab stop and each list and field its spoken name.
void AfxLinkLabels(HWND hDlg);

/// What a screen reader reads for a label's text: the mnemonic marks removed ("&&" is one "&").
QString AfxStripMnemonic(const QString& text);

/// Fills the client area on hdc with the window's background.
void AfxEraseBackground(HDC hdc, QWidget* w);
