// The modal loop of a dialog on Qt: the owner disabled while it runs, the dialog placed, shown
// and focused, and ended by EndDialog.
#include <QApplication>
#include <QEventLoop>
#include <QScreen>
#include <algorithm>

#include "DialogWidget.h"

struct CDialog::ModalState {
    QEventLoop* loop = nullptr;
    bool ended = false;
    int result = -1;
};

CDialog::CDialog() = default;
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}
CDialog::~CDialog() {
    if (AfxIsLiveWindow(m_hWnd)) DestroyWindow();
}

void CDialog::EndDialog(int nResult) {
    if (!m_pModal) return;
    m_pModal->result = nResult;
    m_pModal->ended = true;
    // Hidden at once, destroyed when the modal loop has returned.
    if (QWidget* w = AfxWidgetFromHandle(m_hWnd)) w->hide();
    if (m_pModal->loop) m_pModal->loop->exit(0);
}

namespace {

QRect WorkAreaFor(QWidget* ownerWidget) {
    QScreen* screen = ownerWidget ? ownerWidget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

INT_PTR CDialog::DoModal() {
    if (AfxIsLiveWindow(m_hWnd) ||
        qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return -1;
    const DlgTemplate* pTemplate = AfxFindDialogTemplate(m_nIDTemplate);
    if (pTemplate == nullptr) return -1;
    const DlgTemplate chosen = AfxDialogTemplateFor(*this, *pTemplate);
    const DlgTemplate* t = &chosen;

    // Without a parent the dialog is owned by the application's main window (unless it is that
    // window); the owner is disabled while the dialog runs.
    CWnd* pOwner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    if (pOwner == this || (pOwner && !AfxIsLiveWindow(pOwner->m_hWnd))) pOwner = nullptr;
    QWidget* ownerWidget = pOwner ? AfxWidgetFromHandle(pOwner->m_hWnd)->window() : nullptr;

    HWND hDlg = AfxCreateDialogWindow(*t, ownerWidget);
    auto* w = static_cast<DialogWidget*>(hDlg->widget.data());
    Attach(hDlg);
    m_pModal = std::make_unique<ModalState>();

    const bool ownerWasEnabled = ownerWidget && ownerWidget->isEnabled();
    if (ownerWidget) {
        ownerWidget->setEnabled(false);
        // Disabling a widget disables the windows it owns too; this one must stay usable.
        w->setEnabled(true);
    }

    const LRESULT focusFirst = SendMessage(WM_INITDIALOG, 0, 0);
    if (!m_pModal->ended && AfxIsLiveWindow(hDlg)) {
        // Centred over a visible owner (kept inside the work area), else in the work area.
        const QRect work = WorkAreaFor(ownerWidget);
        QRect area = work;
        if (ownerWidget && ownerWidget->isVisible() && !ownerWidget->isMinimized())
            area = ownerWidget->frameGeometry();
        QRect frame(QPoint(0, 0), w->size());
        frame.moveCenter(area.center());
        frame.moveLeft(std::clamp(frame.left(), work.left(),
                                  std::max(work.left(), work.right() - frame.width())));
        frame.moveTop(std::clamp(frame.top(), work.top(),
                                 std::max(work.top(), work.bottom() - frame.height())));
        w->move(frame.topLeft());
        if (focusFirst) {
            for (HWND child : hDlg->children) {
                if (child->kind != WindowKind::Static && (child->dwStyle & WS_TABSTOP) &&
                    child->widget->isEnabled() && !child->widget->isHidden()) {
                    child->widget->setFocus(Qt::TabFocusReason);
                    break;
                }
            }
        }
        AfxSetFrameHints(w, t->dwStyle);
        w->show();
        w->raise();
        w->activateWindow();
        if (AfxHasModalShownHook())
            QMetaObject::invokeMethod(
                w, [this] { AfxCallModalShownHook(this); }, Qt::QueuedConnection);
        QEventLoop loop;
        m_pModal->loop = &loop;
        if (!m_pModal->ended) loop.exec(QEventLoop::DialogExec);
        m_pModal->loop = nullptr;
    }

    // The owner comes back before this window goes, so that it can take the activation.
    if (ownerWidget && ownerWasEnabled) ownerWidget->setEnabled(true);
    if (ownerWidget && ownerWidget->isVisible()) ownerWidget->activateWindow();
    const int result = m_pModal->result;
    m_pModal.reset();
    if (AfxIsLiveWindow(hDlg)) {
        w->hide();
        AfxDestroyHandle(hDlg);
        delete w;
    }
    m_hWnd = nullptr;
    return result;
}
