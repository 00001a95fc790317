/*
 * Finds the Qt widget behind a window or a dialog's control, nullptr without such control.
 */
#include "QtWidget.h"

#include "WindowImpl.h"

QWidget* AfxTestWidget(const CWnd& wnd) {
    return AfxWidgetFromHandle(wnd.m_hWnd);
}

QWidget* AfxTestWidget(CWnd& dlg, int nID) {
    CWnd* pItem = dlg.GetDlgItem(nID);
    return pItem ? AfxWidgetFromHandle(pItem->m_hWnd) : nullptr;
}
