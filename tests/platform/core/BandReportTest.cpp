#include "platform/BandReport.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Letter paper with two columns of 3.0 x 1.0 in strips, ten to a column.
BandPageSetup stripSheet()
{
    BandPageSetup s;
    s.paperSize = {8.5, 11.0};
    s.topMargin = 0.5;
    s.columnLefts = {1.25, 1.25 + 3.0 + 0.01};
    s.columnWidth = 3.0;
    s.bandHeight = 1.0;
    s.bandGap = 0.01;
    s.bandsPerColumn = 10;
    return s;
}

QImage whitePage(const BandPageSetup &setup, int dpi)
{
    QImage img(int(setup.paperSize.width() * dpi), int(setup.paperSize.height() * dpi),
               QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    return img;
}

} // namespace

TEST(BandLayout, TwentyFiveBandsFillTwoColumnsThenTheNextPage)
{
    const auto placed = layoutBands(stripSheet(), 25);
    ASSERT_EQ(placed.size(), 25);
    for (int i = 0; i < 25; ++i) {
        const BandPlacement &p = placed.at(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(p.page, i < 20 ? 0 : 1);
        EXPECT_EQ(p.column, (i % 20) / 10);
        EXPECT_EQ(p.row, i % 10);
    }
    EXPECT_EQ(bandPageCount(stripSheet(), 25), 2);
    EXPECT_EQ(bandPageCount(stripSheet(), 20), 1);
    EXPECT_EQ(bandPageCount(stripSheet(), 0), 1);
}

TEST(BandLayout, PositionsFollowMarginsColumnsAndGap)
{
    const auto placed = layoutBands(stripSheet(), 25);
    // Second column's left edge: 1.25 + 3.0 + 0.01.
    EXPECT_DOUBLE_EQ(placed.at(10).rect.left(), 4.26);
    EXPECT_DOUBLE_EQ(placed.at(0).rect.left(), 1.25);
    EXPECT_DOUBLE_EQ(placed.at(0).rect.top(), 0.5);
    // Row 9: top margin plus nine strips and nine gaps.
    EXPECT_NEAR(placed.at(9).rect.top(), 0.5 + 9 * 1.01, 1e-9);
    EXPECT_NEAR(placed.at(19).rect.top(), 0.5 + 9 * 1.01, 1e-9);
    // Page 2 starts at the top of column 1 again.
    EXPECT_DOUBLE_EQ(placed.at(20).rect.top(), 0.5);
    EXPECT_DOUBLE_EQ(placed.at(20).rect.left(), 1.25);
    EXPECT_DOUBLE_EQ(placed.at(3).rect.width(), 3.0);
    EXPECT_DOUBLE_EQ(placed.at(3).rect.height(), 1.0);
}

TEST(BandLayout, AColumnNeverRunsOffThePaper)
{
    struct Case { double height; double gap; int asked; int expected; };
    const Case cases[] = {
        {1.0, 0.01, 10, 10},  // 10.6 in of 11: fits
        {1.0, 0.01, 35, 10},  // asked for more than the paper holds
        {0.5, 0.01, 20, 20},  // 78 strips
        {1.0, 0.0, 0, 10},    // as many as fit: 0.5 + 10 x 1.0 <= 11
        {12.0, 0.0, 5, 1},    // taller than the paper: still one per column
    };
    for (const Case &c : cases) {
        BandPageSetup s = stripSheet();
        s.bandHeight = c.height;
        s.bandGap = c.gap;
        s.bandsPerColumn = c.asked;
        EXPECT_EQ(s.rowsPerColumn(), c.expected) << c.height << " " << c.asked;
    }
}

TEST(BandLayout, MaxPagesDropsTheRest)
{
    BandPageSetup s = stripSheet();
    s.maxPages = 1;
    EXPECT_EQ(layoutBands(s, 50).size(), 20);
    EXPECT_EQ(bandPageCount(s, 50), 1);
}

TEST(BandLayout, AcrossThenDownFillsRowsFirst)
{
    BandPageSetup s = stripSheet();
    s.order = BandPageSetup::Order::AcrossThenDown;
    const auto placed = layoutBands(s, 3);
    EXPECT_EQ(placed.at(1).column, 1);
    EXPECT_EQ(placed.at(1).row, 0);
    EXPECT_EQ(placed.at(2).column, 0);
    EXPECT_EQ(placed.at(2).row, 1);
}

TEST(BandLayout, TextRunsPastItsSpanByAlignment)
{
    // Span 1.0 .. 3.0 (width 2.0); a text 3.0 in wide.
    EXPECT_DOUBLE_EQ(textLineLeft(1.0, 2.0, 3.0, Qt::AlignLeft), 1.0);   // runs right
    EXPECT_DOUBLE_EQ(textLineLeft(1.0, 2.0, 3.0, Qt::AlignRight), 0.0);  // runs left
    EXPECT_DOUBLE_EQ(textLineLeft(1.0, 2.0, 3.0, Qt::AlignHCenter), 0.5); // both ways
    EXPECT_DOUBLE_EQ(textLineLeft(1.0, 2.0, 1.0, Qt::AlignHCenter), 1.5);
    EXPECT_DOUBLE_EQ(textLineLeft(1.0, 2.0, 1.0, Qt::AlignRight), 2.0);
}

TEST(BandReportPaint, PreviewOnlyElementsAreLeftOutWhenPrinting)
{
    BandPageSetup s = stripSheet();
    BandReport report(s, 1, [](int, QList<BandElement> &out) {
        out << BandElement::rectangle(QRectF(0, 0, 3.0, 1.0), Qt::black, Qt::black).onlyInPreview();
    });
    const int dpi = 50;
    const QPoint inside(int((1.25 + 1.5) * dpi), int((0.5 + 0.5) * dpi));
    for (bool preview : {true, false}) {
        QImage img = whitePage(s, dpi);
        QPainter painter(&img);
        report.paintPage(painter, 0, preview);
        painter.end();
        EXPECT_EQ(img.pixelColor(inside) == QColor(Qt::black), preview) << preview;
    }
}

TEST(BandReportPaint, TransparentPictureLetsTheBandShowThrough)
{
    BandPageSetup s;
    s.paperSize = {2.0, 2.0};
    s.columnWidth = 2.0;
    s.bandHeight = 2.0;
    QImage star(10, 10, QImage::Format_RGB32);
    star.fill(Qt::white);                 // background colour (bottom left pixel)
    for (int y = 3; y < 7; ++y)
        for (int x = 3; x < 7; ++x)
            star.setPixelColor(x, y, Qt::red);
    BandReport report(s, 1, [&](int, QList<BandElement> &out) {
        out << BandElement::rectangle(QRectF(0, 0, 2, 2), Qt::blue, Qt::blue);
        out << BandElement::transparentPicture(QRectF(0, 0, 2, 2), star);
    });
    QImage img = whitePage(s, 50);
    QPainter painter(&img);
    report.paintPage(painter, 0, false);
    painter.end();
    EXPECT_EQ(img.pixelColor(50, 50), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(10, 90), QColor(Qt::blue));
}

TEST(BandReportPaint, WritesOnePdfPagePerSheet)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.pdf"));
    QFont font(QStringLiteral("Liberation Sans"), 10);
    BandReport report(stripSheet(), 25, [&](int i, QList<BandElement> &out) {
        out << BandElement::textLine(0, 0.1, 3.0, QString::number(i), font, Qt::AlignHCenter);
    });
    QString error;
    ASSERT_TRUE(report.writePdf(file, &error)) << error.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString pdf = QString::fromLatin1(f.readAll());
    EXPECT_EQ(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 2);
}

TEST(BandReportPaint, UnwritablePdfIsReported)
{
    BandReport report(stripSheet(), 1, {});
    QString error;
    EXPECT_FALSE(report.writePdf(QStringLiteral("/nonexistent-folder/x.pdf"), &error));
    EXPECT_FALSE(error.isEmpty());
}
