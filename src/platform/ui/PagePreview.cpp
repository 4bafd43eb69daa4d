/*
 * Wraps a QPrintPreviewWidget that renders through a private high-resolution QPrinter, and draws
 * the stored report whenever the preview asks to paint. It finds the preview's internal
 * QGraphicsView and filters its events, so it can turn the wheel into vertical scrolling and keep
 * the scene point at the top left in place across zoom changes, redraws and resizes. Resizes are
 * handled in two steps: eventFilter records the anchor on the Resize event, and viewResized
 * restores it after the preview has refitted. Page numbers are clamped to 1..pageCount, and
 * changes are reported through pageChanged.
 */
#include "platform/ui/PagePreview.h"

#include <QEvent>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

PagePreview::PagePreview(QWidget *parent)
    : QWidget(parent), m_printer(new QPrinter(QPrinter::HighResolution))
{
    // Full-page mode puts the painter's origin at the paper's corner rather than at the printable
    // area, so report coordinates are measured from the paper's edge.
    m_printer->setFullPage(true);
    // The preview keeps a pointer to m_printer, which is why the destructor deletes the preview
    // before the printer.
    m_preview = new QPrintPreviewWidget(m_printer, this);
    m_preview->setObjectName(QStringLiteral("StripPreview"));
    m_preview->setViewMode(QPrintPreviewWidget::SinglePageView);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview);

    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &PagePreview::paintRequested);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this,
            [this] { Q_EMIT pageChanged(currentPage(), pageCount()); });
    // Must follow the creation of m_preview; fitPageWidth then matches the default m_zoom.
    attachToView();
    fitPageWidth();
}

PagePreview::~PagePreview()
{
    // The preview widget refers to the printer; let it go first.
    delete m_preview;
    m_preview = nullptr;
    delete m_printer;
}

void PagePreview::attachToView()
{
    // If the preview contains no QGraphicsView, m_view stays null, and the anchor, wheel and
    // scroll handling all do nothing.
    m_view = m_preview->findChild<QGraphicsView *>();
    if (m_view) {
        // Resize arrives at the view and wheel and mouse events at its viewport, so both are
        // filtered. If the view has no resized() signal, the string-based connect returns false
        // and the vertical bar's rangeChanged triggers viewResized instead.
        m_view->installEventFilter(this);
        m_view->viewport()->installEventFilter(this);
        // The preview widget refits its view from the view's own resized()
        // signal; put the top left corner back after that.
        if (!connect(m_view, SIGNAL(resized()), this, SLOT(viewResized())))
            connect(m_view->verticalScrollBar(), &QScrollBar::rangeChanged, this, &PagePreview::viewResized);
        // With tracking on, MouseMove arrives without a button held, so plain hovering emits
        // mouseEntered.
        m_view->viewport()->setMouseTracking(true);
        // Scrolling onto another page does not emit previewChanged, so the scroll bar value also
        // reports the page.
        connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this] { Q_EMIT pageChanged(currentPage(), pageCount()); });
    }
}

QPointF PagePreview::topLeftPoint() const
{
    return m_view ? m_view->mapToScene(QPoint(0, 0)) : QPointF();
}

void PagePreview::scrollToTopLeft(const QPointF &point)
{
    if (!m_view)
        return;
    // mapFromScene gives the anchor's current viewport position, and adding it to each bar moves
    // the anchor back to (0,0). For example, an anchor now at (0,40) raises the vertical bar by
    // 40.
    const QPoint at = m_view->mapFromScene(point);
    QScrollBar *h = m_view->horizontalScrollBar();
    QScrollBar *v = m_view->verticalScrollBar();
    h->setValue(h->value() + at.x());
    v->setValue(v->value() + at.y());
}

void PagePreview::viewResized()
{
    // Only a resize recorded by eventFilter arms this, so range changes from other causes are
    // ignored.
    if (!m_resizing)
        return;
    m_resizing = false;
    // A whole page is fitted by the preview widget itself.
    if (m_zoom != Zoom::WholePage)
        scrollToTopLeft(m_resizeAnchor);
}

bool PagePreview::eventFilter(QObject *watched, QEvent *event)
{
    // The !m_resizing test keeps the first anchor when several resizes arrive before the refit.
    if (m_view && watched == m_view && event->type() == QEvent::Resize && !m_resizing) {
        // Seen before the view handles its new size.
        m_resizeAnchor = topLeftPoint();
        m_resizing = true;
    }
    if (m_view && watched == m_view->viewport()) {
        if (event->type() == QEvent::Wheel) {
            auto *wheel = static_cast<QWheelEvent *>(event);
            QScrollBar *bar = m_view->verticalScrollBar();
            // One wheel notch is 120 units, so it scrolls 24 pixels. Returning true stops the view
            // from scrolling a second time itself.
            bar->setValue(bar->value() - wheel->angleDelta().y() / 5);
            return true;
        }
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
            Q_EMIT mouseEntered();
    }
    return QWidget::eventFilter(watched, event);
}

void PagePreview::paintRequested(QPrinter *printer)
{
    m_report.print(printer, true);
}

void PagePreview::setReport(const BandReport &report)
{
    // The report is stored as a copy, so later changes made through the caller's object need
    // refresh().
    m_report = report;
    refresh();
}

void PagePreview::refresh()
{
    // Taken before updatePreview, which may rebuild the scene and move the scroll bars.
    const QPointF anchor = topLeftPoint();
    m_preview->updatePreview();
    // A new report may have fewer pages than the one shown before.
    if (currentPage() > pageCount())
        setCurrentPage(pageCount());
    switch (m_zoom) {
    case Zoom::WholePage: fitWholePage(); break;
    case Zoom::PageWidth: fitPageWidth(); break;
    case Zoom::Percent: setZoomPercent(m_percent); break;
    }
    if (m_zoom != Zoom::WholePage)
        scrollToTopLeft(anchor);
    Q_EMIT pageChanged(currentPage(), pageCount());
}

int PagePreview::pageCount() const
{
    // A report with no pages still counts as one, so every qBound range stays valid (1..1).
    return qMax(1, m_preview->pageCount());
}

int PagePreview::currentPage() const
{
    return qBound(1, m_preview->currentPage(), pageCount());
}

void PagePreview::setCurrentPage(int page)
{
    // Out-of-range pages are clamped: nextPage on the last page stays there but still emits
    // pageChanged.
    m_preview->setCurrentPage(qBound(1, page, pageCount()));
    Q_EMIT pageChanged(currentPage(), pageCount());
}

void PagePreview::nextPage()
{
    setCurrentPage(currentPage() + 1);
}

void PagePreview::priorPage()
{
    setCurrentPage(currentPage() - 1);
}

QString PagePreview::pageText() const
{
    return QStringLiteral("Page %1 of %2").arg(currentPage()).arg(pageCount());
}

void PagePreview::fitWholePage()
{
    m_zoom = Zoom::WholePage;
    m_preview->fitInView();
}

void PagePreview::fitPageWidth()
{
    m_zoom = Zoom::PageWidth;
    m_preview->fitToWidth();
}

void PagePreview::setZoomPercent(int percent)
{
    const QPointF anchor = topLeftPoint();
    m_zoom = Zoom::Percent;
    m_percent = percent;
    // The zoom factor is percent / 100; for example, 150 becomes 1.5. The value is not
    // range-checked here.
    m_preview->setZoomFactor(percent / 100.0);
    scrollToTopLeft(anchor);
}
