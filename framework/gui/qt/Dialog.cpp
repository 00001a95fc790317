// Dialogs built from templates, their modal loop, data exchange and the dialog keyboard.
#include <xcb/xcb.h>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <array>
#include <cstdlib>
#include <cstring>

#include "WindowImpl.h"

namespace {

QString ToQt(LPCTSTR psz) {
    return QString::fromUtf8(psz ? psz : "");
}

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

// The dialog manager's keyboard, on top of each control's own keys: filters every control of a
// dialog and the dialog itself.
class DialogKeyboard : public QObject {
public:
    explicit DialogKeyboard(HWND hDlg) : m_hDlg(hDlg) {}

    static bool Handle(HWND hDlg, QKeyEvent* e) {
        const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
        switch (e->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (mods != Qt::NoModifier) return false;
                // The dialog's own focus, which it keeps even while another window is active.
                if (auto* button =
                        qobject_cast<QPushButton*>(AfxWidgetFromHandle(hDlg)->focusWidget())) {
                    button->click();
                } else {
                    AfxSendToHandle(hDlg, WM_COMMAND, MAKEWPARAM(DefaultCommand(hDlg), BN_CLICKED),
                                    0);
                }
                return true;
            case Qt::Key_Escape:
                if (mods != Qt::NoModifier) return false;
                AfxSendToHandle(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                return true;
            case Qt::Key_F1: {
                if (mods != Qt::NoModifier) return false;
                CWnd* pMain = AfxGetMainWnd();
                HWND target = pMain && AfxIsLiveWindow(pMain->m_hWnd) ? pMain->m_hWnd : hDlg;
                AfxSendToHandle(target, WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
                return true;
            }
            case Qt::Key_Space:
                if (mods != Qt::AltModifier) return false;
                AfxSendToHandle(hDlg, WM_SYSCOMMAND, SC_KEYMENU, ' ');
                return true;
            default:
                return false;
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && AfxIsLiveWindow(m_hDlg))
            return Handle(m_hDlg, static_cast<QKeyEvent*>(event));
        return QObject::eventFilter(watched, event);
    }

private:
    // Enter means the default push button's command, or IDOK when none is marked default.
    static int DefaultCommand(HWND hDlg) {
        for (HWND child : hDlg->children)
            if (child->kind == WindowKind::Button && (child->dwStyle & 0xF) == BS_DEFPUSHBUTTON)
                return child->nID;
        return IDOK;
    }
    HWND m_hDlg;
};

// The top-level window of a dialog: turns the toolkit's close, paint and menu events into the
// messages that the dialog's wrapper expects.
class DialogWidget : public QWidget {
public:
    DialogWidget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}
    HWND m_hDlg = nullptr;

    /// The native window, made now if need be. Unlike winId(), this leaves the controls without
    /// native windows of their own.
    WId NativeWindow() {
        if (internalWinId() == 0) create();
        return internalWinId();
    }

protected:
    void closeEvent(QCloseEvent* e) override {
        // The close box and the window manager's close request are the system's close command;
        // what happens next is the dialog's business (by default: Cancel). A disabled window,
        // such as the owner of a running modal dialog, ignores the request.
        e->ignore();
        if (isEnabled()) AfxSendToHandle(m_hDlg, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    void paintEvent(QPaintEvent*) override {
        if (!AfxIsLiveWindow(m_hDlg)) return;
        QPainter painter(this);
        m_hDlg->paintEventPainter = &painter;
        AfxSendToHandle(m_hDlg, WM_PAINT, 0, 0);
        if (AfxIsLiveWindow(m_hDlg)) m_hDlg->paintEventPainter = nullptr;
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (!AfxIsLiveWindow(m_hDlg) || !DialogKeyboard::Handle(m_hDlg, e))
            QWidget::keyPressEvent(e);
    }
    void contextMenuEvent(QContextMenuEvent* e) override {
        // Only the dialog's own background and its static texts open the system menu, as the
        // caption does on the system the program was first written for.
        QWidget* child = childAt(e->pos());
        if (child != nullptr && qobject_cast<QLabel*>(child) == nullptr) return;
        AFX_SYSMENU_HANDLER handler = AfxGetSystemMenuHandler();
        CWnd* pWnd = CWnd::FromHandlePermanent(m_hDlg);
        if (handler && pWnd) handler(pWnd, e->globalPos().x(), e->globalPos().y());
    }
};

// Drop-down lists open below the closed list as far as their template height says, instead of
// the popup over the whole screen that some styles (Fusion among them) prefer.
class DropDownListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    // Made the application's style once, before the first control exists: a style set on each
    // list after it is made polishes that list, and its popup, all over again.
    static void Install() {
        if (dynamic_cast<DropDownListStyle*>(QApplication::style()) == nullptr)
            QApplication::setStyle(new DropDownListStyle);
    }
};

// What an X11 window manager may offer on a dialog's frame, from its template's styles, as Motif
// hints. The toolkit's own hints always allow resizing, and a window manager then offers maximise
// on a fixed-size window too. Set before the window is first shown: some window managers read
// the hints only when they take a window on.
void SetFrameHints(DialogWidget* w, DWORD dwStyle) {
    // Other platforms (the offscreen one among them) may answer for X11 without being it.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || x11 == nullptr ||
        x11->connection() == nullptr)
        return;
    enum : uint32_t { kFunctions = 1, kDecorations = 2 };
    enum : uint32_t {
        kFuncResize = 2,
        kFuncMove = 4,
        kFuncMinimize = 8,
        kFuncMaximize = 16,
        kFuncClose = 32
    };
    enum : uint32_t {
        kDecorBorder = 2,
        kDecorResizeH = 4,
        kDecorTitle = 8,
        kDecorMenu = 16,
        kDecorMinimize = 32,
        kDecorMaximize = 64
    };
    uint32_t functions = kFuncMove;
    uint32_t decorations = kDecorBorder;
    if ((dwStyle & WS_CAPTION) == WS_CAPTION) decorations |= kDecorTitle;
    if (dwStyle & WS_SYSMENU) {
        functions |= kFuncClose;
        decorations |= kDecorMenu;
    }
    if (dwStyle & WS_THICKFRAME) {
        functions |= kFuncResize;
        decorations |= kDecorResizeH;
    }
    if (dwStyle & WS_MINIMIZEBOX) {
        functions |= kFuncMinimize;
        decorations |= kDecorMinimize;
    }
    if (dwStyle & WS_MAXIMIZEBOX) {
        functions |= kFuncMaximize;
        decorations |= kDecorMaximize;
    }
    const uint32_t hints[5] = {kFunctions | kDecorations, functions, decorations, 0, 0};
    xcb_connection_t* c = x11->connection();
    static constexpr char kName[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr);
    if (atom == nullptr) return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(w->NativeWindow()),
                        atom->atom, atom->atom, 32, 5, hints);
    std::free(atom);
}

QRect DialogUnitsToPixels(const DialogBaseUnits& du, int x, int y, int cx, int cy) {
    const int left = MulDiv(x, du.cx, 4);
    const int top = MulDiv(y, du.cy, 8);
    const int right = MulDiv(x + cx, du.cx, 4);
    const int bottom = MulDiv(y + cy, du.cy, 8);
    return QRect(left, top, right - left, bottom - top);
}

bool SameRow(const QRect& a, const QRect& b) {
    return a.top() < b.bottom() && b.top() < a.bottom();
}

}  // namespace

QFont AfxDialogFont(const char* pszFaceName, int nPointSize, int nWeight, bool bItalic) {
    QString family = ToQt(pszFaceName);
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

DialogBaseUnits AfxDialogBaseUnits(const QFont& font) {
    const QFontMetrics fm(font);
    const int w = fm.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(w / 26 + 1) / 2, fm.ascent() + fm.descent()};
}

// ---- Data exchange --------------------------------------------------------------------------

HWND CDataExchange::PrepareCtrl(int nIDC) {
    if (m_pDlgWnd == nullptr || !AfxIsLiveWindow(m_pDlgWnd->m_hWnd)) return nullptr;
    for (HWND child : m_pDlgWnd->m_hWnd->children)
        if (child->nID == nIDC) return child;
    return nullptr;
}

// ---- CDialog --------------------------------------------------------------------------------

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

void CDialog::MapDialogRect(LPRECT lpRect) const {
    QWidget* w = AfxWidgetFromHandle(m_hWnd);
    if (w == nullptr || lpRect == nullptr) return;
    const DialogBaseUnits du = AfxDialogBaseUnits(w->font());
    lpRect->left = MulDiv(lpRect->left, du.cx, 4);
    lpRect->right = MulDiv(lpRect->right, du.cx, 4);
    lpRect->top = MulDiv(lpRect->top, du.cy, 8);
    lpRect->bottom = MulDiv(lpRect->bottom, du.cy, 8);
}

namespace {

// Builds the window and controls of a template; returns the dialog's handle.
HWND CreateDialogWindow(const DlgTemplate& t, QWidget* ownerWidget) {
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
    DropDownListStyle::Install();
    auto* w = new DialogWidget(ownerWidget, flags);
    if (bOwnFont) w->setFont(font);
    const DialogBaseUnits du = AfxDialogBaseUnits(font);
    const QRect client = DialogUnitsToPixels(du, 0, 0, t.cx, t.cy);
    // The template gives the client area; the frame goes around it, and the user cannot resize.
    w->setFixedSize(client.size());

    HWND hDlg = AfxCreateHandle(w, WindowKind::Dialog, 0, t.dwStyle, nullptr);
    w->m_hDlg = hDlg;
    hDlg->text = t.pszCaption ? t.pszCaption : "";
    w->setWindowTitle(ToQt(t.pszCaption).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));

    auto* keyboard = new DialogKeyboard(hDlg);
    keyboard->setParent(w);

    std::vector<QWidget*> tabStops;
    for (const DlgItemTemplate& item : t.items) {
        const QRect r = DialogUnitsToPixels(du, item.x, item.y, item.cx, item.cy);
        QWidget* control = nullptr;
        WindowKind kind = WindowKind::Static;
        switch (item.kind) {
            case DlgControlKind::Static: {
                auto* label = new QLabel(w);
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
                    label->setText(ToQt(item.pszText));
                    label->setGeometry(r);
                }
                label->setFocusPolicy(Qt::NoFocus);
                control = label;
                kind = WindowKind::Static;
                break;
            }
            case DlgControlKind::ComboBox: {
                auto* combo = new QComboBox(w);
                combo->setEditable(false);
                if (bOwnFont) combo->view()->setFont(font);
                // The template height includes the opened drop-down; the closed list takes the
                // style's own height, and the rest decides how many entries show when it opens.
                const int closedHeight = combo->sizeHint().height();
                combo->setGeometry(r.x(), r.y(), r.width(), closedHeight);
                combo->addItem(QStringLiteral("0"));
                const int rowHeight = std::max(1, combo->view()->sizeHintForRow(0));
                combo->clear();
                combo->setMaxVisibleItems(std::max(1, (r.height() - closedHeight) / rowHeight));
                control = combo;
                kind = WindowKind::ComboBox;
                break;
            }
            case DlgControlKind::Edit: {
                auto* edit = new QLineEdit(w);
                edit->setText(ToQt(item.pszText));
                edit->setReadOnly((item.dwStyle & ES_READONLY) != 0);
                edit->setFrame((item.dwStyle & WS_BORDER) != 0);
                edit->setGeometry(r);
                control = edit;
                kind = WindowKind::Edit;
                break;
            }
            case DlgControlKind::Button: {
                auto* button = new QPushButton(ToQt(item.pszText), w);
                button->setAutoDefault(false);
                button->setGeometry(r);
                control = button;
                kind = WindowKind::Button;
                break;
            }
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

        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // Only a choice the user makes is a notification, and only when it changes the
            // selection (picking the entry already shown changes nothing); changes made from
            // code are not notified.
            QObject::connect(combo, &QComboBox::activated, combo, [hDlg, hCtrl](int index) {
                if (!AfxIsLiveWindow(hCtrl) || index == hCtrl->selectionSeen) return;
                hCtrl->selectionSeen = index;
                AfxSendToHandle(hDlg, WM_COMMAND, MAKEWPARAM(hCtrl->nID, CBN_SELCHANGE),
                                reinterpret_cast<LPARAM>(hCtrl));
            });
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            QObject::connect(button, &QPushButton::clicked, button, [hDlg, hCtrl] {
                if (AfxIsLiveWindow(hCtrl))
                    AfxSendToHandle(hDlg, WM_COMMAND, MAKEWPARAM(hCtrl->nID, BN_CLICKED),
                                    reinterpret_cast<LPARAM>(hCtrl));
            });
        }
    }
    for (std::size_t i = 1; i < tabStops.size(); ++i)
        QWidget::setTabOrder(tabStops[i - 1], tabStops[i]);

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
            list->widget->setAccessibleName(AfxStripMnemonic(ToQt(label->text)));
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
            edit->widget->setAccessibleName(AfxStripMnemonic(ToQt(best->text)));
        }
    }
    return hDlg;
}

QRect WorkAreaFor(QWidget* ownerWidget) {
    QScreen* screen = ownerWidget ? ownerWidget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

INT_PTR CDialog::DoModal() {
    if (AfxIsLiveWindow(m_hWnd) ||
        qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return -1;
    const DlgTemplate* t = AfxFindDialogTemplate(m_nIDTemplate);
    if (t == nullptr) return -1;

    // Without a parent the dialog is owned by the application's main window (unless it is that
    // window); the owner is disabled while the dialog runs.
    CWnd* pOwner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    if (pOwner == this || (pOwner && !AfxIsLiveWindow(pOwner->m_hWnd))) pOwner = nullptr;
    QWidget* ownerWidget = pOwner ? AfxWidgetFromHandle(pOwner->m_hWnd)->window() : nullptr;

    HWND hDlg = CreateDialogWindow(*t, ownerWidget);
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
        SetFrameHints(w, t->dwStyle);
        w->show();
        w->raise();
        w->activateWindow();
        if (AfxGetModalShownHook()) {
            QMetaObject::invokeMethod(
                w,
                [this] {
                    // A copy: the hook may install another while it runs.
                    if (const auto hook = AfxGetModalShownHook()) hook(this);
                },
                Qt::QueuedConnection);
        }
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
    if (CWinApp* pApp = AfxGetApp(); pApp && pApp->m_pMainWnd == this) pApp->m_pMainWnd = nullptr;
    if (AfxIsLiveWindow(hDlg)) {
        w->hide();
        AfxDestroyHandle(hDlg);
        delete w;
    }
    m_hWnd = nullptr;
    return result;
}
