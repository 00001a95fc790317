// Painting: device contexts over QPainter, drawing icons, and the program's icons from its
// resources.
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <map>
#include <memory>

#include "WindowImpl.h"

// Draws for the framework through QPainter and turns icon resources into shared handles. CPaintDC
// allocates the context and its destructor frees it; in between, DrawIcon and AfxEraseBackground
// paint through the context's painter pointer. LoadIcon decodes a resource on first use and keeps
// the handle in a cache that owns it, so callers must not delete it.
struct HDC__ {
    QImage image;  // the off-screen client area when not painting inside a paint event
    // Declared after image so that it is destroyed first: a QPainter has to end before the image
    // it paints on goes away.
    std::unique_ptr<QPainter> owned;
    // Either owned.get() or the painter borrowed from the window's paint event, so it is not
    // deleted through this pointer.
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
        // QPainter cannot start on a null image, so each side is at least 1 pixel: a 0 by 20
        // widget gets a 1 by 20 image.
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
    // Runs before the checks, so the hook hears of calls that then return FALSE.
    AfxCallDrawIconHook(x, y, hIcon);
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
    // Images that fail to decode are skipped; when none is left, nothing is cached and the next
    // call tries again.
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
