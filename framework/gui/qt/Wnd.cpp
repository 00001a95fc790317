// Window wrappers, handles, message dispatch and the system's default processing.
#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "WindowImpl.h"

// ---- The platform's arithmetic --------------------------------------------------------------

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    long long p = static_cast<long long>(a) * b;
    const bool negative = (p < 0) != (c < 0);
    if (p < 0) p = -p;
    const long long d = c < 0 ? -static_cast<long long>(c) : c;
    const long long q = (p + d / 2) / d;
    return static_cast<int>(negative ? -q : q);
}

// ---- Handles --------------------------------------------------------------------------------

namespace {
std::unordered_set<HWND>& LiveHandles() {
    static std::unordered_set<HWND> handles;
    return handles;
}
// Temporary wrappers for windows that have no permanent one, freed when the event loop next
// becomes idle, as the callers of FromHandle expect them to last through the current message.
std::unordered_map<HWND, std::unique_ptr<CWnd>>& TemporaryWrappers() {
    static std::unordered_map<HWND, std::unique_ptr<CWnd>> wrappers;
    return wrappers;
}
bool g_cleanupPosted = false;

void DropTemporaryWrappers() {
    g_cleanupPosted = false;
    for (auto& [hWnd, pWnd] : TemporaryWrappers()) pWnd->m_hWnd = nullptr;
    TemporaryWrappers().clear();
}

AFX_SYSMENU_HANDLER g_sysMenuHandler = nullptr;
std::function<void(CDialog*)>& ModalShownHook() {
    static std::function<void(CDialog*)> hook;
    return hook;
}
std::function<void(int, int, HICON)>& DrawIconHook() {
    static std::function<void(int, int, HICON)> hook;
    return hook;
}

QString ToQt(LPCTSTR psz) {
    return QString::fromUtf8(psz ? psz : "");
}
CString FromQt(const QString& s) {
    return CString(s.toUtf8().toStdString());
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

bool AfxIsLiveWindow(HWND hWnd) {
    return hWnd != nullptr && LiveHandles().count(hWnd) != 0;
}

QWidget* AfxWidgetFromHandle(HWND hWnd) {
    return AfxIsLiveWindow(hWnd) ? hWnd->widget.data() : nullptr;
}

HWND AfxCreateHandle(QWidget* widget, WindowKind kind, int nID, DWORD dwStyle, HWND parent) {
    auto* h = new HWND__;
    h->widget = widget;
    h->kind = kind;
    h->nID = nID;
    h->dwStyle = dwStyle;
    h->parent = parent;
    if (parent) parent->children.push_back(h);
    LiveHandles().insert(h);
    return h;
}

void AfxDestroyHandle(HWND hWnd) {
    if (!AfxIsLiveWindow(hWnd)) return;
    for (HWND child : hWnd->children) {
        child->parent = nullptr;
        AfxDestroyHandle(child);
    }
    if (hWnd->parent) std::erase(hWnd->parent->children, hWnd);
    if (hWnd->permanent) hWnd->permanent->m_hWnd = nullptr;
    if (auto it = TemporaryWrappers().find(hWnd); it != TemporaryWrappers().end()) {
        it->second->m_hWnd = nullptr;
        TemporaryWrappers().erase(it);
    }
    LiveHandles().erase(hWnd);
    delete hWnd;
}

LRESULT AfxSendToHandle(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    return pWnd ? AfxWindowAccess::Dispatch(pWnd, message, wParam, lParam) : 0;
}

void AfxSetSystemMenuHandler(AFX_SYSMENU_HANDLER pfnHandler) {
    g_sysMenuHandler = pfnHandler;
}
AFX_SYSMENU_HANDLER AfxGetSystemMenuHandler() {
    return g_sysMenuHandler;
}
void AfxSetModalShownHook(std::function<void(CDialog*)> hook) {
    ModalShownHook() = std::move(hook);
}
const std::function<void(CDialog*)>& AfxGetModalShownHook() {
    return ModalShownHook();
}
void AfxSetDrawIconHook(std::function<void(int, int, HICON)> hook) {
    DrawIconHook() = std::move(hook);
}

// ---- CWnd -----------------------------------------------------------------------------------

CWnd::CWnd() = default;

CWnd::~CWnd() {
    if (AfxIsLiveWindow(m_hWnd) && m_hWnd->permanent == this) m_hWnd->permanent = nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    return AfxIsLiveWindow(hWnd) ? hWnd->permanent : nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    if (!AfxIsLiveWindow(hWnd)) return nullptr;
    if (hWnd->permanent) return hWnd->permanent;
    auto& temps = TemporaryWrappers();
    auto it = temps.find(hWnd);
    if (it != temps.end()) return it->second.get();
    auto pWnd = std::make_unique<CWnd>();
    pWnd->m_hWnd = hWnd;
    CWnd* result = pWnd.get();
    temps.emplace(hWnd, std::move(pWnd));
    if (!g_cleanupPosted && QCoreApplication::instance()) {
        g_cleanupPosted = true;
        QTimer::singleShot(0, QCoreApplication::instance(), &DropTemporaryWrappers);
    }
    return result;
}

BOOL CWnd::Attach(HWND hWnd) {
    if (!AfxIsLiveWindow(hWnd) || hWnd->permanent != nullptr || m_hWnd != nullptr) return FALSE;
    if (auto it = TemporaryWrappers().find(hWnd); it != TemporaryWrappers().end()) {
        // Someone may still hold the temporary; it keeps working until the idle clean-up.
        it->second->m_hWnd = hWnd;
    }
    hWnd->permanent = this;
    m_hWnd = hWnd;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    if (AfxIsLiveWindow(hWnd) && hWnd->permanent == this) hWnd->permanent = nullptr;
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    if (pParent == nullptr || !AfxIsLiveWindow(pParent->m_hWnd)) return FALSE;
    for (HWND child : pParent->m_hWnd->children)
        if (child->nID == static_cast<int>(nID)) return Attach(child);
    return FALSE;
}

void CWnd::SetWindowText(LPCTSTR lpszString) {
    QWidget* w = AfxWidgetFromHandle(m_hWnd);
    if (w == nullptr) return;
    const CString text(lpszString);
    const QString qtext = ToQt(lpszString);
    switch (m_hWnd->kind) {
        case WindowKind::Dialog:
            m_hWnd->text = text;
            // "[*]" in a Qt title is the modified-document mark; doubled it stands for itself.
            w->setWindowTitle(
                QString(qtext).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
            break;
        case WindowKind::Static:
            m_hWnd->text = text;
            if (auto* label = qobject_cast<QLabel*>(w)) label->setText(qtext);
            for (HWND list : m_hWnd->named)
                if (QWidget* lw = AfxWidgetFromHandle(list))
                    lw->setAccessibleName(AfxStripMnemonic(qtext));
            break;
        case WindowKind::Button:
            m_hWnd->text = text;
            if (auto* button = qobject_cast<QPushButton*>(w)) button->setText(qtext);
            break;
        case WindowKind::Edit:
            if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->setText(qtext);
            break;
        case WindowKind::ComboBox:
            // A pick-only list shows its selected entry; a text that names an entry selects it,
            // any other text changes nothing.
            if (auto* combo = qobject_cast<QComboBox*>(w)) {
                const int index = combo->findText(qtext, Qt::MatchExactly | Qt::MatchCaseSensitive);
                if (index >= 0) combo->setCurrentIndex(index);
                m_hWnd->selectionSeen = combo->currentIndex();
            }
            break;
    }
}

void CWnd::GetWindowText(CString& rString) const {
    QWidget* w = AfxWidgetFromHandle(m_hWnd);
    if (w == nullptr) {
        rString.Empty();
        return;
    }
    switch (m_hWnd->kind) {
        case WindowKind::Dialog:
        case WindowKind::Static:
        case WindowKind::Button:
            rString = m_hWnd->text;
            return;
        case WindowKind::Edit:
            rString = FromQt(static_cast<QLineEdit*>(w)->text());
            return;
        case WindowKind::ComboBox:
            rString = FromQt(static_cast<QComboBox*>(w)->currentText());
            return;
    }
}

CWnd* CWnd::GetDlgItem(int nID) const {
    if (!AfxIsLiveWindow(m_hWnd)) return nullptr;
    for (HWND child : m_hWnd->children)
        if (child->nID == nID) return FromHandle(child);
    return nullptr;
}

int CWnd::GetDlgCtrlID() const {
    return AfxIsLiveWindow(m_hWnd) ? m_hWnd->nID : 0;
}

CWnd* CWnd::GetWindow(UINT nCmd) const {
    if (!AfxIsLiveWindow(m_hWnd)) return nullptr;
    if (nCmd == GW_CHILD)
        return m_hWnd->children.empty() ? nullptr : FromHandle(m_hWnd->children.front());
    HWND parent = m_hWnd->parent;
    if (parent == nullptr) return nullptr;
    const auto& siblings = parent->children;
    const auto it = std::find(siblings.begin(), siblings.end(), m_hWnd);
    const auto index = it - siblings.begin();
    switch (nCmd) {
        case GW_HWNDFIRST:
            return FromHandle(siblings.front());
        case GW_HWNDLAST:
            return FromHandle(siblings.back());
        case GW_HWNDNEXT:
            return index + 1 < static_cast<long>(siblings.size()) ? FromHandle(siblings[index + 1])
                                                                  : nullptr;
        case GW_HWNDPREV:
            return index > 0 ? FromHandle(siblings[index - 1]) : nullptr;
        default:
            return nullptr;
    }
}

CWnd* CWnd::GetParent() const {
    return AfxIsLiveWindow(m_hWnd) ? FromHandle(m_hWnd->parent) : nullptr;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!AfxIsLiveWindow(m_hWnd)) return 0;
    CWnd* target = m_hWnd->permanent ? m_hWnd->permanent : this;
    return target->WindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    QWidget* w = AfxWidgetFromHandle(m_hWnd);
    if (w == nullptr) return 0;
    switch (message) {
        case WM_SYSCOMMAND:
            switch (wParam & 0xFFF0) {
                case SC_CLOSE:
                    SendMessage(WM_CLOSE);
                    break;
                case SC_MINIMIZE:
                    ShowWindow(SW_MINIMIZE);
                    break;
                case SC_RESTORE:
                    ShowWindow(SW_RESTORE);
                    break;
                case SC_MOVE:
                    if (QWindow* window = w->windowHandle()) window->startSystemMove();
                    break;
                case SC_KEYMENU:
                    if (AFX_SYSMENU_HANDLER handler = AfxGetSystemMenuHandler()) {
                        const QPoint corner = w->mapToGlobal(QPoint(0, 0));
                        handler(this, corner.x(), corner.y());
                    }
                    break;
                default:
                    break;
            }
            return 0;
        case WM_CLOSE:
            if (m_hWnd->kind == WindowKind::Dialog)
                SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            else
                DestroyWindow();
            return 0;
        case WM_SETICON: {
            HICON& slot = wParam == ICON_BIG ? m_hWnd->iconBig : m_hWnd->iconSmall;
            HICON previous = slot;
            slot = reinterpret_cast<HICON>(lParam);
            QIcon icon;
            for (HICON h : {m_hWnd->iconBig, m_hWnd->iconSmall})
                if (h)
                    for (const QSize& size : h->icon.availableSizes())
                        icon.addPixmap(h->icon.pixmap(size));
            w->setWindowIcon(icon);
            return reinterpret_cast<LRESULT>(previous);
        }
        case WM_GETICON:
            return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? m_hWnd->iconBig
                                                                : m_hWnd->iconSmall);
        case WM_ICONERASEBKGND: {
            auto hdc = reinterpret_cast<HDC>(wParam);
            AfxEraseBackground(hdc, w);
            return 1;
        }
        default:
            return 0;
    }
}

BOOL CWnd::IsIconic() const {
    QWidget* w = AfxWidgetFromHandle(m_hWnd);
    return w && w->isMinimized() ? TRUE : FALSE;
}
BOOL CWnd::IsWindowVisible() const {
    QWidget* w = AfxWidgetFromHandle(m_hWnd);
    return w && w->isVisible() ? TRUE : FALSE;
}
BOOL CWnd::IsWindowEnabled() const {
    QWidget* w = AfxWidgetFromHandle(m_hWnd);
    return w && w->isEnabled() ? TRUE : FALSE;
}
BOOL CWnd::EnableWindow(BOOL bEnable) {
    QWidget* w = AfxWidgetFromHandle(m_hWnd);
    if (w == nullptr) return FALSE;
    const BOOL wasDisabled = w->isEnabled() ? FALSE : TRUE;
    w->setEnabled(bEnable != FALSE);
    return wasDisabled;
}
BOOL CWnd::ShowWindow(int nCmdShow) {
    QWidget* w = AfxWidgetFromHandle(m_hWnd);
    if (w == nullptr) return FALSE;
    const BOOL wasVisible = w->isVisible() ? TRUE : FALSE;
    switch (nCmdShow) {
        case SW_HIDE:
            w->hide();
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
            w->showMinimized();
            break;
        case SW_RESTORE:
        case SW_SHOWNORMAL:
            w->showNormal();
            break;
        default:
            w->show();
            break;
    }
    return wasVisible;
}
void CWnd::GetClientRect(LPRECT lpRect) const {
    QWidget* w = AfxWidgetFromHandle(m_hWnd);
    *lpRect = w ? RECT{0, 0, w->width(), w->height()} : RECT{0, 0, 0, 0};
}
void CWnd::GetWindowRect(LPRECT lpRect) const {
    QWidget* w = AfxWidgetFromHandle(m_hWnd);
    if (w == nullptr) {
        *lpRect = RECT{0, 0, 0, 0};
        return;
    }
    const QRect r =
        w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL /*bRepaint*/) {
    QWidget* w = AfxWidgetFromHandle(m_hWnd);
    if (w == nullptr) return;
    if (w->isWindow()) {
        w->setFixedSize(std::max(nWidth, 0), std::max(nHeight, 0));
        w->move(x, y);
    } else {
        w->setGeometry(x, y, nWidth, nHeight);
    }
}
CWnd* CWnd::SetFocus() {
    CWnd* previous = GetFocus();
    if (QWidget* w = AfxWidgetFromHandle(m_hWnd)) w->setFocus(Qt::OtherFocusReason);
    return previous;
}
CWnd* CWnd::GetFocus() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return nullptr;
    for (HWND h : LiveHandles())
        if (h->widget == focus) return FromHandle(h);
    return nullptr;
}
void CWnd::Invalidate(BOOL /*bErase*/) {
    if (QWidget* w = AfxWidgetFromHandle(m_hWnd)) w->update();
}
HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}
HICON CWnd::GetIcon(BOOL bBigIcon) const {
    if (!AfxIsLiveWindow(m_hWnd)) return nullptr;
    return bBigIcon ? m_hWnd->iconBig : m_hWnd->iconSmall;
}
BOOL CWnd::DestroyWindow() {
    if (!AfxIsLiveWindow(m_hWnd)) return FALSE;
    QWidget* w = m_hWnd->widget.data();
    AfxDestroyHandle(m_hWnd);
    delete w;
    return TRUE;
}

// ---- CComboBox ------------------------------------------------------------------------------

namespace {
QComboBox* ComboOf(HWND hWnd) {
    return qobject_cast<QComboBox*>(AfxWidgetFromHandle(hWnd));
}
}  // namespace

namespace {
// Remembers the selection that code left, so that only a user's change is notified.
void NoteSelection(HWND hWnd, QComboBox* c) {
    hWnd->selectionSeen = c->currentIndex();
}
}  // namespace

void CComboBox::ResetContent() {
    if (QComboBox* c = ComboOf(m_hWnd)) {
        c->clear();
        NoteSelection(m_hWnd, c);
    }
}
int CComboBox::AddString(LPCTSTR lpszString) {
    QComboBox* c = ComboOf(m_hWnd);
    if (c == nullptr) return CB_ERR;
    // Adding to an empty Qt list selects the new entry; the system's lists select nothing until
    // told to.
    const int before = c->currentIndex();
    c->addItem(ToQt(lpszString));
    if (before < 0) c->setCurrentIndex(-1);
    NoteSelection(m_hWnd, c);
    return c->count() - 1;
}
int CComboBox::SetCurSel(int nSelect) {
    QComboBox* c = ComboOf(m_hWnd);
    if (c == nullptr) return CB_ERR;
    if (nSelect < 0 || nSelect >= c->count()) {
        c->setCurrentIndex(-1);
        NoteSelection(m_hWnd, c);
        return CB_ERR;
    }
    c->setCurrentIndex(nSelect);
    NoteSelection(m_hWnd, c);
    return nSelect;
}
int CComboBox::GetCurSel() const {
    QComboBox* c = ComboOf(m_hWnd);
    return c ? c->currentIndex() : CB_ERR;
}
int CComboBox::GetCount() const {
    QComboBox* c = ComboOf(m_hWnd);
    return c ? c->count() : CB_ERR;
}
void CComboBox::GetLBText(int nIndex, CString& rString) const {
    QComboBox* c = ComboOf(m_hWnd);
    rString = c && nIndex >= 0 && nIndex < c->count() ? FromQt(c->itemText(nIndex)) : CString();
}

// ---- Painting and icons ---------------------------------------------------------------------

struct HDC__ {
    QImage image;  // the off-screen client area when not painting inside a paint event
    std::unique_ptr<QPainter> owned;
    QPainter* painter = nullptr;
    QWidget* widget = nullptr;
};

void AfxEraseBackground(HDC hdc, QWidget* w) {
    if (hdc == nullptr || hdc->painter == nullptr) return;
    hdc->painter->fillRect(QRect(QPoint(0, 0), w->size()), w->palette().window());
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
    QWidget* w = AfxWidgetFromHandle(m_hWnd);
    auto* dc = new HDC__;
    dc->widget = w;
    if (w && m_hWnd->paintEventPainter) {
        dc->painter = m_hWnd->paintEventPainter;
    } else {
        dc->image = QImage(w ? w->size().expandedTo(QSize(1, 1)) : QSize(1, 1),
                           QImage::Format_ARGB32_Premultiplied);
        dc->image.fill(Qt::transparent);
        dc->owned = std::make_unique<QPainter>(&dc->image);
        dc->painter = dc->owned.get();
    }
    m_hDC = dc;
}

CPaintDC::~CPaintDC() {
    delete m_hDC;
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
    if (DrawIconHook()) DrawIconHook()(x, y, hIcon);
    if (m_hDC == nullptr || m_hDC->painter == nullptr || hIcon == nullptr) return FALSE;
    const int cx = GetSystemMetrics(SM_CXICON);
    const int cy = GetSystemMetrics(SM_CYICON);
    m_hDC->painter->drawPixmap(x, y, hIcon->icon.pixmap(QSize(cx, cy)));
    return TRUE;
}

int GetSystemMetrics(int nIndex) {
    switch (nIndex) {
        case SM_CXICON:
        case SM_CYICON:
            return 32;
        default:
            return 0;
    }
}

namespace {
std::map<UINT, std::unique_ptr<HICON__>>& IconCache() {
    static std::map<UINT, std::unique_ptr<HICON__>> cache;
    return cache;
}
}  // namespace

HICON LoadIcon(HINSTANCE /*hInstance*/, UINT nID) {
    auto& cache = IconCache();
    if (auto it = cache.find(nID); it != cache.end()) return it->second.get();
    const auto bytes = CResourceTable::Find(ResourceKind::Icon, nID);
    if (bytes.empty() || QGuiApplication::instance() == nullptr) return nullptr;
    QByteArray data(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    auto icon = std::make_unique<HICON__>();
    do {
        const QImage image = reader.read();
        if (!image.isNull()) icon->icon.addPixmap(QPixmap::fromImage(image));
    } while (reader.jumpToNextImage());
    if (icon->icon.isNull()) return nullptr;
    if (cache.empty()) {
        // Icons hold pixmaps, which must go before the application object does.
        qAddPostRoutine([] { IconCache().clear(); });
    }
    HICON h = icon.get();
    cache.emplace(nID, std::move(icon));
    return h;
}
