// The modal loop of a dialog on Qt: the window made from the template, the owner disabled while
// it runs, the dialog placed, shown and focused, and ended by EndDialog. Which template and owner
// is shared (shared/Dialog.cpp).
#include <QApplication>
#include <QEventLoop>
#include <QScreen>
#include <QWindow>
#include <unordered_map>

#include "DialogWidget.h"

namespace {

// The state of one running modal loop; on Windows the dialog manager's loop keeps its own.
struct ModalState {
    QEventLoop* loop = nullptr;
    bool ended = false;
    int result = -1;
};

// The dialogs whose modal loops are running, each with its loop's state.
std::unordered_map<const CDialog*, ModalState*>& RunningDialogs() {
    static std::unordered_map<const CDialog*, ModalState*> running;
    return running;
}

RECT ToRect(const QRect& r) {
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Moves the dialog's frame where the framework opens a dialog (AfxCentredDialogPosition): over
// its owner when that is shown and not minimised, else in the work area of the owner's screen or
// the primary one. The platform knows the frame's margins once the window exists; a window
// manager that adds its frame later shifts the window by that frame's size at most.
void PlaceDialog(QWidget* w, QWidget* ownerWidget) {
    QScreen* screen = ownerWidget ? ownerWidget->screen() : QGuiApplication::primaryScreen();
    const RECT work = ToRect(screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768));
    (void)w->winId();
    const QMargins margins = w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins();
    const QSize frame = w->size().grownBy(margins);
    RECT owner{};
    const bool bOverOwner = ownerWidget && ownerWidget->isVisible() && !ownerWidget->isMinimized();
    if (bOverOwner) owner = ToRect(ownerWidget->frameGeometry());
    const POINT at = AfxCentredDialogPosition(frame.width(), frame.height(),
                                              bOverOwner ? &owner : nullptr, work);
    // A window's position is its frame's.
    w->move(at.x, at.y);
}

}  // namespace

void CDialog::EndDialog(int nResult) {
    const auto it = RunningDialogs().find(this);
    if (it == RunningDialogs().end()) return;
    ModalState& state = *it->second;
    state.result = nResult;
    state.ended = true;
    // Hidden at once, destroyed when the modal loop has returned.
    if (QWidget* w = AfxWidgetFromHandle(m_hWnd)) w->hide();
    if (state.loop) state.loop->exit(0);
}

INT_PTR AfxRunModalDialog(CDialog* pDlg, const DlgTemplate& tmpl, HWND hOwner) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return -1;
    const DlgTemplate* t = &tmpl;
    QWidget* ownerWidget = hOwner ? AfxWidgetFromHandle(hOwner)->window() : nullptr;

    HWND hDlg = AfxCreateDialogWindow(*t, ownerWidget);
    auto* w = static_cast<DialogWidget*>(hDlg->widget.data());
    pDlg->Attach(hDlg);
    ModalState state;
    RunningDialogs()[pDlg] = &state;

    const bool ownerWasEnabled = ownerWidget && ownerWidget->isEnabled();
    if (ownerWidget) {
        ownerWidget->setEnabled(false);
        // Disabling a widget disables the windows it owns too; this one must stay usable.
        w->setEnabled(true);
    }

    const LRESULT focusFirst = pDlg->SendMessage(WM_INITDIALOG, 0, 0);
    if (!state.ended && AfxIsWindow(hDlg)) {
        PlaceDialog(w, ownerWidget);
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
                w, [pDlg] { AfxCallModalShownHook(pDlg); }, Qt::QueuedConnection);
        QEventLoop loop;
        state.loop = &loop;
        if (!state.ended) loop.exec(QEventLoop::DialogExec);
        state.loop = nullptr;
    }

    // The owner comes back before this window goes, so that it can take the activation.
    if (ownerWidget && ownerWasEnabled) ownerWidget->setEnabled(true);
    if (ownerWidget && ownerWidget->isVisible()) ownerWidget->activateWindow();
    const int result = state.result;
    RunningDialogs().erase(pDlg);
    if (AfxIsWindow(hDlg)) {
        w->hide();
        AfxDestroyHandle(hDlg);
        delete w;
    }
    pDlg->m_hWnd = nullptr;
    return result;
}
