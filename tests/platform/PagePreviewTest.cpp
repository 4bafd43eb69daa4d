#include "platform/ui/PagePreview.h"

#include <QApplication>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

BandReport stripsReport(int count)
{
    BandPageSetup s;
    s.paperSize = {8.5, 11.0};
    s.topMargin = 0.5;
    s.columnLefts = {1.25, 4.26};
    s.columnWidth = 3.0;
    s.bandHeight = 1.0;
    s.bandGap = 0.01;
    s.bandsPerColumn = 10;
    return BandReport(s, count, [](int, QList<BandElement> &out) {
        out << BandElement::dottedOutline(QRectF(0, 0, 3.0, 1.0));
    });
}

} // namespace

TEST(PagePreview, PagesAndPageText)
{
    PagePreview preview;
    preview.resize(600, 500);
    preview.show();
    preview.setReport(stripsReport(25));
    EXPECT_EQ(preview.pageCount(), 2);
    EXPECT_EQ(preview.pageText(), QStringLiteral("Page 1 of 2"));
    EXPECT_FALSE(preview.canGoPrior());
    preview.nextPage();
    EXPECT_EQ(preview.pageText(), QStringLiteral("Page 2 of 2"));
    EXPECT_FALSE(preview.canGoNext());
    preview.nextPage(); // stays on the last page
    EXPECT_EQ(preview.currentPage(), 2);

    // A shorter report brings the page back into range.
    preview.setReport(stripsReport(3));
    EXPECT_EQ(preview.pageText(), QStringLiteral("Page 1 of 1"));
}

TEST(PagePreview, ZoomChoicesAreRemembered)
{
    PagePreview preview;
    preview.resize(600, 500);
    preview.setReport(stripsReport(5));
    EXPECT_EQ(preview.zoom(), PagePreview::Zoom::PageWidth);
    preview.setZoomPercent(150);
    EXPECT_EQ(preview.zoom(), PagePreview::Zoom::Percent);
    EXPECT_EQ(preview.zoomPercent(), 150);
    preview.refresh();
    EXPECT_EQ(preview.zoomPercent(), 150);
    preview.fitWholePage();
    EXPECT_EQ(preview.zoom(), PagePreview::Zoom::WholePage);
}

TEST(PagePreview, WheelScrollsByAFifthOfTheDelta)
{
    PagePreview preview;
    preview.resize(400, 300);
    preview.show();
    preview.setReport(stripsReport(25));
    preview.setZoomPercent(200);
    auto *view = preview.previewWidget()->findChild<QGraphicsView *>();
    ASSERT_NE(view, nullptr);
    QScrollBar *bar = view->verticalScrollBar();
    bar->setValue(0);
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_EQ(bar->value(), 24);
}

TEST(PagePreview, ZoomAndResizeKeepTheTopOfThePageInView)
{
    // Strips start near the page's top left corner: zooming in or resizing
    // must not jump to the middle of the page.
    PagePreview preview;
    preview.resize(500, 400);
    preview.show();
    preview.setReport(stripsReport(20));
    auto *view = preview.previewWidget()->findChild<QGraphicsView *>();
    ASSERT_NE(view, nullptr);
    QScrollBar *v = view->verticalScrollBar();
    QScrollBar *h = view->horizontalScrollBar();
    QApplication::processEvents();
    auto topLeft = [&] { return view->mapToScene(QPoint(0, 0)); };

    // From the page width at the top of the page: 200 % shows the page's
    // top left corner, where the first strips are.
    ASSERT_EQ(v->value(), v->minimum());
    preview.setZoomPercent(200);
    QApplication::processEvents();
    ASSERT_GT(v->maximum(), v->minimum());
    ASSERT_GT(h->maximum(), h->minimum());
    EXPECT_NEAR(v->value(), v->minimum(), 4);
    EXPECT_NEAR(h->value(), h->minimum(), 4);

    // Scrolled down and right a little: a resize and a redraw keep that place.
    v->setValue(v->value() + 300);
    h->setValue(h->value() + 100);
    const QPointF scrolled = topLeft();
    preview.resize(650, 520);
    QApplication::processEvents();
    EXPECT_NEAR(topLeft().x(), scrolled.x(), 2.0);
    EXPECT_NEAR(topLeft().y(), scrolled.y(), 2.0);
    preview.refresh();
    EXPECT_NEAR(topLeft().x(), scrolled.x(), 2.0);
    EXPECT_NEAR(topLeft().y(), scrolled.y(), 2.0);

    // At page width a resize keeps the top of the page in view too.
    preview.fitPageWidth();
    QApplication::processEvents();
    v->setValue(v->minimum());
    preview.resize(420, 520);
    QApplication::processEvents();
    EXPECT_NEAR(v->value(), v->minimum(), 4);
}
