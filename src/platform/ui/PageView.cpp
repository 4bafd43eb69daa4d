/*
 * Lays the report's pages out one below another at an integer pixels-per-inch and paints only the
 * pages that intersect the viewport. pageTop and pageSize define content coordinates,
 * updateScrollBars derives the scroll ranges from them, and applyZoom recomputes m_ppi from the
 * zoom mode and viewport size while keeping the relative scroll position. Rendered pages live in
 * m_cache keyed by 0-based index, with m_cacheOrder as a least-recently-used list capped at
 * kKeptPages; a change of ppi or a new report empties it. notify emits pageChanged only when the
 * page or count differs from the last one sent.
 */
#include "platform/ui/PageView.h"

#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <cmath>

namespace {

constexpr int kGap = 12;        // around and between pages, pixels
constexpr int kKeptPages = 8;   // page images kept for scrolling back
// Limits on m_ppi for very small or very large views and zooms.
constexpr int kMinPpi = 4;
constexpr int kMaxPpi = 1200;

} // namespace

PageView::PageView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void PageView::setReport(const BandReport &report)
{
    // m_lastPage is -1 until notify has run, so the first report opens at page 1 and later ones
    // keep the current page.
    const int page = m_lastPage >= 1 ? currentPage() : 1;
    m_report = report;
    m_cache.clear();
    m_cacheOrder.clear();
    m_drawn = 0;
    // Zoom is applied before paging because the new paper size changes page heights.
    applyZoom();
    // A new report may have fewer pages than the one shown before.
    setCurrentPage(qMin(page, pageCount()));
    viewport()->update();
    notify();
}

void PageView::addPages(const BandReport &report)
{
    // Keeps the cache and scroll value: existing pages are taken as unchanged, and only the scroll
    // range grows.
    const int scroll = verticalScrollBar()->value();
    m_report = report;
    updateScrollBars();
    verticalScrollBar()->setValue(scroll);
    viewport()->update();
    notify();
}

void PageView::refresh()
{
    m_cache.clear();
    m_cacheOrder.clear();
    viewport()->update();
    notify();
}

QSize PageView::pageSize() const
{
    const QSizeF paper = m_report.setup().paperSize;
    // Paper size is in inches; for example, 8.5×11 at 96 ppi gives 816×1056 pixels.
    return QSize(qMax(1, int(std::lround(paper.width() * m_ppi))), qMax(1, int(std::lround(paper.height() * m_ppi))));
}

int PageView::pageTop(int index) const
{
    // With height 1056 and gap 12, page 0 starts at 12 and page 1 at 1080.
    return kGap + index * (pageSize().height() + kGap);
}

void PageView::updateScrollBars()
{
    const QSize page = pageSize();
    const QSize view = viewport()->size();
    // Room below the last page lets any page be scrolled to the top.
    const int height = pageTop(pageCount()) + qMax(0, view.height() - page.height() - 2 * kGap);
    const int width = page.width() + 2 * kGap;
    verticalScrollBar()->setRange(0, qMax(0, height - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    horizontalScrollBar()->setRange(0, qMax(0, width - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
}

void PageView::applyZoom()
{
    // Keep the point at the view's top where it is on its page.
    const int oldPageHeight = pageSize().height() + kGap;
    const int top = verticalScrollBar()->value();
    // Finds the page under the top edge and the fraction into its slot. For example, top 1080 with
    // slot 1068 gives index (1080+12)/1068 = 1 and fraction 0.
    const int index = qMax(0, top + kGap) / oldPageHeight;
    const double within = double(top - pageTop(index)) / oldPageHeight;

    const QSizeF paper = m_report.setup().paperSize;
    const QSize view = viewport()->size();
    double ppi = m_ppi;
    switch (m_zoom) {
    case Zoom::PageWidth:
        // For example, an 840-pixel-wide view leaves 816 pixels for 8.5 inches, which is 96 ppi.
        ppi = (view.width() - 2 * kGap) / qMax(0.1, paper.width());
        break;
    case Zoom::WholePage:
        ppi = qMin((view.width() - 2 * kGap) / qMax(0.1, paper.width()),
                   (view.height() - 2 * kGap) / qMax(0.1, paper.height()));
        break;
    case Zoom::Percent:
        // At 100 % one paper inch takes one logical inch of screen.
        ppi = logicalDpiX() * m_percent / 100.0;
        break;
    }
    // Cleared only when the whole-number ppi changes, so small resizes keep their images.
    const int newPpi = qBound(kMinPpi, int(std::floor(ppi)), kMaxPpi);
    if (newPpi != m_ppi) {
        m_ppi = newPpi;
        m_cache.clear();
        m_cacheOrder.clear();
    }
    updateScrollBars();
    const int newPageHeight = pageSize().height() + kGap;
    // Whole Page snaps to the top of its page; the other modes keep the fraction within the page.
    if (m_zoom == Zoom::WholePage)
        verticalScrollBar()->setValue(pageTop(index) - kGap);
    else
        verticalScrollBar()->setValue(pageTop(index) + int(std::lround(within * newPageHeight)));
    viewport()->update();
}

int PageView::currentPage() const
{
    const int pageHeight = pageSize().height();
    // The probe sits half a view down, but no further than the middle of the first page slot. With
    // an 800-pixel view and 1056-pixel pages it lies 400 pixels below the top.
    const int y = verticalScrollBar()->value() + qMin(viewport()->height() / 2, kGap + pageHeight / 2);
    const int index = qMax(0, y - kGap) / (pageHeight + kGap);
    return qBound(1, index + 1, pageCount());
}

void PageView::setCurrentPage(int page)
{
    page = qBound(1, page, pageCount());
    // pageTop minus kGap is the start of the page's slot, so its gap shows above it.
    verticalScrollBar()->setValue(pageTop(page - 1) - kGap);
    notify();
}

QString PageView::pageText() const
{
    return QStringLiteral("Page %1 of %2").arg(currentPage()).arg(pageCount());
}

void PageView::fitWholePage()
{
    m_zoom = Zoom::WholePage;
    applyZoom();
    notify();
}

void PageView::fitPageWidth()
{
    m_zoom = Zoom::PageWidth;
    applyZoom();
    notify();
}

void PageView::setZoomPercent(int percent)
{
    m_zoom = Zoom::Percent;
    m_percent = qBound(5, percent, 1000);
    applyZoom();
    notify();
}

const QImage &PageView::image(int index)
{
    auto it = m_cache.find(index);
    if (it != m_cache.end()) {
        // A hit moves the index to the end of the list as the most recently shown.
        m_cacheOrder.removeOne(index);
        m_cacheOrder.append(index);
        return *it;
    }
    // Drawn at the screen's own pixels: the report converts inches with the
    // image's resolution, so the image gets the resolution of those pixels.
    const double ratio = devicePixelRatioF();
    // For example, 96 ppi on a 2× screen gives a 192-dpi image, and a device pixel ratio of 2
    // paints it at 816 logical pixels wide.
    const int dpi = qMax(1, int(std::lround(m_ppi * ratio)));
    const QSizeF paper = m_report.setup().paperSize;
    QImage img(qMax(1, int(std::lround(paper.width() * dpi))), qMax(1, int(std::lround(paper.height() * dpi))),
               QImage::Format_RGB32);
    // Dots per metre are dpi / 0.0254; 192 dpi gives 7559.
    img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    img.fill(Qt::white);
    {
        QPainter painter(&img);
        m_report.paintPage(painter, index, true);
    }
    img.setDevicePixelRatio(ratio);
    ++m_drawn;
    // Evicts before inserting, so at most kKeptPages images are kept.
    while (m_cacheOrder.size() >= kKeptPages)
        m_cache.remove(m_cacheOrder.takeFirst());
    m_cacheOrder.append(index);
    // The reference stays valid only until the cache is changed again.
    return *m_cache.insert(index, img);
}

QImage PageView::pageImage(int page)
{
    // Out-of-range pages give a null image and draw nothing.
    if (page < 1 || page > pageCount())
        return {};
    return image(page - 1);
}

void PageView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
    const QSize page = pageSize();
    const QSize view = viewport()->size();
    // Centred when the page and its gaps fit, otherwise offset by the horizontal scroll.
    const int x = page.width() + 2 * kGap <= view.width() ? (view.width() - page.width()) / 2
                                                          : kGap - horizontalScrollBar()->value();
    const int scroll = verticalScrollBar()->value();
    const int pitch = page.height() + kGap;
    // The first slot that may be visible; for example, scroll 1100 with pitch 1068 gives 1.
    const int first = qMax(0, (scroll - kGap) / pitch);
    for (int i = first; i < pageCount(); ++i) {
        const int top = pageTop(i) - scroll;
        if (top >= view.height())
            break;
        const QRect r(x, top, page.width(), page.height());
        // A dark copy offset by 3 pixels shows as a shadow.
        painter.fillRect(r.translated(3, 3), QColor(0x40, 0x40, 0x40));
        painter.drawImage(r, image(i));
    }
}

void PageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    applyZoom();
    notify();
}

// The pages are painted from the scroll bar values, so the deltas are not needed.
void PageView::scrollContentsBy(int, int)
{
    viewport()->update();
    notify();
}

void PageView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: nextPage(); break;
    case Qt::Key_PageUp: priorPage(); break;
    case Qt::Key_Home: setCurrentPage(1); break;
    case Qt::Key_End: setCurrentPage(pageCount()); break;
    // Returns early so the base class decides on acceptance for all other keys.
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

void PageView::notify()
{
    const int page = currentPage();
    const int count = pageCount();
    if (page == m_lastPage && count == m_lastCount)
        return;
    m_lastPage = page;
    m_lastCount = count;
    Q_EMIT pageChanged(page, count);
}
