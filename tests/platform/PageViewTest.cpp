#include "platform/ui/PageView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Letter pages of strips; each band a black box, counted as it is filled.
BandReport boxesReport(int count, int *filled = nullptr)
{
    BandPageSetup s;
    s.paperSize = {8.5, 11.0};
    s.topMargin = 0.5;
    s.columnLefts = {1.25, 4.26};
    s.columnWidth = 3.0;
    s.bandHeight = 1.0;
    s.bandGap = 0.01;
    s.bandsPerColumn = 10;
    return BandReport(s, count, [filled](int, QList<BandElement> &out) {
        if (filled)
            ++*filled;
        out << BandElement::rectangle(QRectF(0.1, 0.1, 2.8, 0.8), Qt::black, Qt::black);
    });
}

} // namespace

TEST(PageView, PagingZoomAndPageText)
{
    PageView view;
    view.resize(600, 500);
    view.show();
    QApplication::processEvents();
    QSignalSpy changed(&view, &PageView::pageChanged);
    view.setReport(boxesReport(45)); // 3 pages
    EXPECT_EQ(view.pageCount(), 3);
    EXPECT_EQ(view.pageText(), QStringLiteral("Page 1 of 3"));
    EXPECT_FALSE(view.canGoPrior());
    view.nextPage();
    EXPECT_EQ(view.pageText(), QStringLiteral("Page 2 of 3"));
    view.setCurrentPage(99);
    EXPECT_EQ(view.currentPage(), 3);
    EXPECT_FALSE(view.canGoNext());
    EXPECT_FALSE(changed.isEmpty());

    // Page width: the paper's width fills the view; whole page: all of it shows.
    view.fitPageWidth();
    const int width = view.pixelsPerInch();
    // (within the margin of 12 pixels each side, to a whole pixel an inch)
    EXPECT_LE(width * 8.5, view.viewport()->width() - 24);
    EXPECT_GT((width + 1) * 8.5, view.viewport()->width() - 24);
    view.fitWholePage();
    EXPECT_LE(view.pixelsPerInch() * 11.0, view.viewport()->height());
    EXPECT_LT(view.pixelsPerInch(), width);
    EXPECT_EQ(view.currentPage(), 3) << "zooming keeps the page";
    view.setZoomPercent(50);
    EXPECT_EQ(view.zoom(), PageView::Zoom::Percent);
    EXPECT_EQ(view.pixelsPerInch(), view.logicalDpiX() / 2);

    // Keys page through.
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QApplication::sendEvent(&view, &home);
    EXPECT_EQ(view.currentPage(), 1);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(&view, &down);
    EXPECT_EQ(view.currentPage(), 2);

    // A shorter report keeps a page that exists.
    view.setReport(boxesReport(5));
    EXPECT_EQ(view.pageCount(), 1);
    EXPECT_EQ(view.currentPage(), 1);
}

// Only the pages in view are drawn, and a report that grows keeps the pages
// already drawn and the place in view.
TEST(PageView, DrawsThePagesInViewOnlyAndKeepsThemWhenPagesAreAdded)
{
    int filled = 0;
    PageView view;
    view.resize(700, 600);
    view.show();
    QApplication::processEvents();
    view.setReport(boxesReport(20 * 500, &filled)); // 500 pages
    view.fitPageWidth();
    view.viewport()->repaint();
    EXPECT_GE(view.pagesDrawn(), 1);
    EXPECT_LE(view.pagesDrawn(), 2);
    EXPECT_LE(filled, 40);
    const QImage page = view.pageImage(1);
    ASSERT_FALSE(page.isNull());
    // The first box (1.35 in, 0.6 in from the corner) is black on white paper.
    const double dpi = page.width() / 8.5;
    EXPECT_EQ(qGray(page.pixel(int(1.5 * dpi), int(0.8 * dpi))), 0);
    EXPECT_EQ(qGray(page.pixel(int(0.5 * dpi), int(0.5 * dpi))), 255);

    view.setCurrentPage(250);
    const int scroll = view.verticalScrollBar()->value();
    view.viewport()->repaint();
    const int drawn = view.pagesDrawn();
    EXPECT_LE(drawn, 4);
    view.addPages(boxesReport(20 * 600, &filled));
    EXPECT_EQ(view.pageCount(), 600);
    EXPECT_EQ(view.verticalScrollBar()->value(), scroll);
    EXPECT_EQ(view.currentPage(), 250);
    view.viewport()->repaint();
    EXPECT_EQ(view.pagesDrawn(), drawn) << "pages already drawn are kept";
}
