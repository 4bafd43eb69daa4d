#pragma once

#include "platform/BandReport.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QList>

// On-screen pages of a BandReport, one below the other, drawn only when they
// come into view: opening a report of thousands of pages costs the drawing
// of the one or two pages in the window, not of every page. Pages are drawn
// at the view's own resolution into images; the last few drawn are kept so
// scrolling back and forth does not draw them again.
//
//   auto *view = new PageView(this);
//   view->setReport(report);       // copies the report (a cheap handle)
//   view->fitPageWidth();
//   connect(view, &PageView::pageChanged, ...);
//
// The zoom choices are "Whole Page", "Page Width" and a percentage (100 %:
// the paper's size on the screen). Elements marked preview-only are drawn.
// A report that grows while it is shown (pages still being laid out) is
// passed again with addPages(): the pages already drawn stay as they are.
class PageView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class Zoom { WholePage, PageWidth, Percent };

    explicit PageView(QWidget *parent = nullptr);

    void setReport(const BandReport &report);
    // The same report with pages added at its end.
    void addPages(const BandReport &report);
    const BandReport &report() const { return m_report; }
    // Draws the pages again from the report (after its data changed).
    void refresh();

    int pageCount() const { return m_report.pageCount(); }
    int currentPage() const; // 1-based: the page at the view's middle
    void setCurrentPage(int page);
    void nextPage() { setCurrentPage(currentPage() + 1); }
    void priorPage() { setCurrentPage(currentPage() - 1); }
    bool canGoPrior() const { return currentPage() > 1; }
    bool canGoNext() const { return currentPage() < pageCount(); }
    // "Page " + current + " of " + count.
    QString pageText() const;

    void fitWholePage();
    void fitPageWidth();
    void setZoomPercent(int percent);
    Zoom zoom() const { return m_zoom; }
    int zoomPercent() const { return m_percent; }
    // Screen pixels per inch of paper at the present zoom.
    int pixelsPerInch() const { return m_ppi; }

    // Pages drawn since the report was set (each drawing of a page counts).
    int pagesDrawn() const { return m_drawn; }
    // The page as shown (1-based), drawn now if it is not kept.
    QImage pageImage(int page);

Q_SIGNALS:
    // After any change of the page in view or of the page count.
    void pageChanged(int page, int count);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QSize pageSize() const; // device-independent pixels
    int pageTop(int index) const; // 0-based page, in content pixels
    void applyZoom();
    void updateScrollBars();
    const QImage &image(int index);
    void notify();

    BandReport m_report;
    Zoom m_zoom = Zoom::PageWidth;
    int m_percent = 100;
    int m_ppi = 96;
    QHash<int, QImage> m_cache;
    QList<int> m_cacheOrder; // least recently shown first
    int m_drawn = 0;
    int m_lastPage = -1;
    int m_lastCount = -1;
};
