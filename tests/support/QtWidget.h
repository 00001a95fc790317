#pragma once
// The toolkit's widget behind one of our windows, for the Qt-only suites and the Qt user driver:
// what only Qt has (a widget's font, geometry, accessible name, pixmap) is read from it.

#include <QWidget>

#include "afxwin.h"

/// The widget of window wnd; nullptr when it has none.
QWidget* AfxTestWidget(const CWnd& wnd);
/// The widget of control nID of dialog dlg; nullptr when the dialog has no such control.
QWidget* AfxTestWidget(CWnd& dlg, int nID);
