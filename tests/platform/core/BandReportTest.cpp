/*
 * Tests the band report in three parts. layoutBands and the page setup's row count place
 * fixed-size strips in columns across pages. The text helpers work out where a line starts and how
 * far it may be condensed. paintPage and writePdf draw the bands onto an image or into a PDF.
 * Painting tests draw onto white images sized from the paper in inches and read pixels back at
 * inch positions times the dots per inch. PDF tests check page count, failure handling that keeps
 * an earlier file intact, and matching words between plain and shaped text.
 */
#include "platform/BandReport.h"

#include "FailingDevice.h"
#include "FileSizeLimit.h"
#include "HostileFiles.h"
#include "PdfWords.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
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
    // Ten strips take 0.5 + 10 × 1.0 + 9 × 0.01 = 10.59 in, which stays within the 11 in paper.
    s.bandsPerColumn = 10;
    return s;
}

QImage whitePage(const BandPageSetup &setup, int dpi)
{
    // Pixel size is the paper's inches times dpi, truncated: letter paper at 50 dpi gives a 425 ×
    // 550 image.
    QImage img(int(setup.paperSize.width() * dpi), int(setup.paperSize.height() * dpi),
               QImage::Format_RGB32);
    // Dots per metre is dpi / 0.0254, e.g. 50 dpi gives 1969. Anything reading the image's
    // resolution then sees the same dots per inch the tests use for pixel positions.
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
        // Bands fill column 0 downward, then column 1, then a new page. For example, band 23 lands
        // on page 1, column 0, row 3.
        EXPECT_EQ(p.page, i < 20 ? 0 : 1);
        EXPECT_EQ(p.column, (i % 20) / 10);
        EXPECT_EQ(p.row, i % 10);
    }
    EXPECT_EQ(bandPageCount(stripSheet(), 25), 2);
    EXPECT_EQ(bandPageCount(stripSheet(), 20), 1);
    // No bands at all still counts as one page.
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
    // The last row of the second column lines up with the first column's, at 9.59 in.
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
        // The asked count is capped by what fits, and 0 asks for as many as fit. A strip taller
        // than the paper still gets one row.
        EXPECT_EQ(s.rowsPerColumn(), c.expected) << c.height << " " << c.asked;
    }
}

TEST(BandLayout, MaxPagesDropsTheRest)
{
    BandPageSetup s = stripSheet();
    s.maxPages = 1;
    // With one page allowed, only its 2 × 10 = 20 places are filled, and the other 30 bands are
    // dropped.
    EXPECT_EQ(layoutBands(s, 50).size(), 20);
    EXPECT_EQ(bandPageCount(s, 50), 1);
}

TEST(BandLayout, AcrossThenDownFillsRowsFirst)
{
    BandPageSetup s = stripSheet();
    s.order = BandPageSetup::Order::AcrossThenDown;
    const auto placed = layoutBands(s, 3);
    // Across-then-down puts band 1 beside band 0 and wraps band 2 to the next row of column 0.
    EXPECT_EQ(placed.at(1).column, 1);
    EXPECT_EQ(placed.at(1).row, 0);
    EXPECT_EQ(placed.at(2).column, 0);
    EXPECT_EQ(placed.at(2).row, 1);
}

TEST(BandLayout, TextRunsPastItsSpanByAlignment)
{
    // Span 1.0 .. 3.0 (width 2.0); a text 3.0 in wide.
    EXPECT_DOUBLE_EQ(textLineLeft(1.0, 2.0, 3.0, Qt::AlignLeft), 1.0);   // runs right
    // For right alignment the left edge is span left + span width − text width, so 1.0 + 2.0 − 3.0
    // = 0.0. Centring splits the overflow: 1.0 + (2.0 − 3.0) / 2 = 0.5.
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
    // 2.75 in across and 1.0 in down is the middle of the first strip, which is pixels 137 and 50
    // at 50 dpi.
    const QPoint inside(int((1.25 + 1.5) * dpi), int((0.5 + 0.5) * dpi));
    for (bool preview : {true, false}) {
        QImage img = whitePage(s, dpi);
        QPainter painter(&img);
        report.paintPage(painter, 0, preview);
        painter.end();
        // The black box should show only when paintPage is called with the preview flag set.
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
    // The 2 in page at 50 dpi is 100 pixels square. Pixel (50, 50) falls in the red square, which
    // covers star pixels 3 to 6 (30 to 70 on the page). Pixel (10, 90) falls on the star's white
    // background, where the blue band must show through.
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
    // The [^s] counts page objects but not the /Pages node; 25 strips at 20 a page need two
    // sheets.
    EXPECT_EQ(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 2);
}

TEST(BandReportPaint, UnwritablePdfIsReported)
{
    BandReport report(stripSheet(), 1, {});
    QString error;
    EXPECT_FALSE(report.writePdf(QStringLiteral("/nonexistent-folder/x.pdf"), &error));
    // A failed write returns false and must also leave a message in error.
    EXPECT_FALSE(error.isEmpty());
}

TEST(BandLayout, LinesWiderThanTheirRoomAreCondensedDownToTheLimit)
{
    // A 3.0 in strip; spans and natural widths in inches.
    struct Case {
        double left, width; Qt::Alignment align; double natural; double stretch; bool fits;
    };
    // Stretch is room / natural width, capped at 1 and floored at the 0.7 limit. A left-aligned
    // 3.0 in line starting at 0.5 has 2.5 in to the right edge, so its stretch is 2.5 / 3.0. A
    // right-aligned 2.5 in line ending at 2.0 has 2.0 in to the left edge, giving 0.8. A 5.0 in
    // line would need 0.6, so it is held at 0.7 and no longer fits.
    const Case cases[] = {
        {0.0, 3.0, Qt::AlignHCenter, 2.5, 1.0, true},           // fits as it is
        {0.0, 3.0, Qt::AlignHCenter, 3.3, 3.0 / 3.3, true},     // condensed to the strip
        {0.0, 3.0, Qt::AlignLeft, 4.0, 0.75, true},
        {0.5, 2.0, Qt::AlignLeft, 3.0, 2.5 / 3.0, true},        // room to the right edge only
        {0.0, 2.96, Qt::AlignRight, 2.9, 1.0, true},            // inside its span
        {1.0, 1.0, Qt::AlignRight, 1.8, 1.0, true},             // runs left past its span, still on the strip
        {1.0, 1.0, Qt::AlignRight, 2.5, 0.8, true},             // 2.0 in of room to the left edge
        {0.0, 3.0, Qt::AlignHCenter, 5.0, 0.7, false},          // 70 % is the limit: runs past
        {1.0, 1.0, Qt::AlignHCenter, 2.0, 1.0, true},           // centred at 1.5: 3.0 in of room
    };
    QFont font;
    for (const Case &c : cases) {
        BandElement e = BandElement::textLine(c.left, 0.1, c.width, QStringLiteral("x"), font, c.align)
                            .condensedWithin(0.0, 3.0, 0.7);
        SCOPED_TRACE(c.natural);
        EXPECT_NEAR(textLineStretch(e, c.natural), c.stretch, 1e-9);
        EXPECT_EQ(textLineFits(e, c.natural), c.fits);
    }
    // Without a room a line is never condensed.
    const BandElement plain = BandElement::textLine(0, 0, 3.0, QStringLiteral("x"), font);
    EXPECT_EQ(textLineStretch(plain, 9.0), 1.0);
}

TEST(BandReportPaint, ACondensedLineStaysOnItsBand)
{
    // Two bands side by side; a long line in the first one, left aligned.
    BandPageSetup s;
    s.paperSize = {6.0, 1.0};
    s.columnLefts = {0.0, 3.0};
    s.columnWidth = 3.0;
    s.bandHeight = 1.0;
    s.bandsPerColumn = 1;
    const QFont font(QStringLiteral("Liberation Serif"), 14, QFont::Bold);
    const QString text = QStringLiteral("A VERY LONG SONG TITLE THAT RUNS");
    const double natural = BandReport::textWidth(text, font);
    // These asserts make the case meaningful: the text overflows the 3 in band, yet 70 % of it
    // fits, so condensing alone must keep it on the band.
    ASSERT_GT(natural, 3.0);
    ASSERT_LT(natural * 0.7, 3.0);
    auto inkBeyondTheBand = [&](bool condensed) {
        BandReport report(s, 1, [&](int, QList<BandElement> &out) {
            BandElement e = BandElement::textLine(0.0, 0.2, 3.0, text, font, Qt::AlignLeft);
            if (condensed)
                e.condensedWithin(0.0, 3.0, 0.7);
            out << e;
        });
        QImage img = whitePage(s, 100);
        QPainter painter(&img);
        report.paintPage(painter, 0, false);
        painter.end();
        int ink = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 302; x < img.width(); ++x)
                ink += qGray(img.pixel(x, y)) < 128;
        return ink;
    };
    EXPECT_GT(inkBeyondTheBand(false), 0);
    EXPECT_EQ(inkBeyondTheBand(true), 0);
}

TEST(BandReportPaint, AFailedWriteIsReportedAndLeavesNoFile)
{
    QFont font(QStringLiteral("Liberation Sans"), 10);
    BandReport report(stripSheet(), 300, [&](int i, QList<BandElement> &out) {
        out << BandElement::textLine(0, 0.1, 3.0, QStringLiteral("Strip %1").arg(i), font, Qt::AlignHCenter);
    });

    // A device that fills up part way, and the system's full device.
    FailingDevice full(4 * 1024);
    // The device refuses writes past 4 KiB, which is less than the full report needs, as the
    // successful write at the end shows.
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    EXPECT_FALSE(report.writePdf(&full));
    QFile devFull(QStringLiteral("/dev/full"));
    // /dev/full exists only on some systems, so that check runs only where it opens.
    if (devFull.open(QIODevice::WriteOnly)) {
        EXPECT_FALSE(report.writePdf(&devFull));
    }

    // A file: the PDF that was there stays as it was, no temporary file is
    // left beside it.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("strips.pdf"));
    // These are known bytes already in the file, for comparison after the failed write.
    const QByteArray before = "%PDF-1.4 the strips printed last week";
    ASSERT_TRUE(HostileFiles::write(file, before));
    QString error;
    {
        // The size limit holds only inside this block, so the later write runs without it.
        FileSizeLimit limit(4 * 1024);
        EXPECT_FALSE(report.writePdf(file, &error));
    }
    EXPECT_TRUE(error.contains(QStringLiteral("strips.pdf"))) << error.toStdString();
    EXPECT_EQ(HostileFiles::contents(file), before) << HostileFiles::contents(file).size();
    // Only the original file remains in the folder, so nothing written along the way was left
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("strips.pdf")}));

    // Room enough: the file is replaced whole.
    ASSERT_TRUE(report.writePdf(file, &error)) << error.toStdString();
    ASSERT_GT(HostileFiles::contents(file).size(), 4 * 1024);
    EXPECT_TRUE(HostileFiles::contents(file).startsWith("%PDF-"));
    // A whole PDF starts with %PDF- and ends with %%EOF, which rules out a file cut short.
    EXPECT_TRUE(HostileFiles::contents(file).trimmed().endsWith("%%EOF"));
}

// Lines drawn straight from the font's glyphs print the same words in the
// same places as shaped text: left, centred and right aligned, condensed,
// with accents, dashes and currency signs; text outside the plain range
// (Greek here) is shaped as always and prints too.
TEST(BandReportPaint, PlainTextPrintsTheSameWordsInTheSamePlaces)
{
    BandPageSetup s;
    s.paperSize = {8.5, 11.0};
    s.topMargin = 0.5;
    s.columnLefts = {0.5};
    s.columnWidth = 7.5;
    s.bandHeight = 0.3;
    const QFont font(QStringLiteral("Liberation Sans"), 9);
    const QFont bold(QStringLiteral("Liberation Sans"), 11, QFont::Bold);
    const QStringList texts = {QStringLiteral("Bobby Cash Heart Blue Baby"), QStringLiteral("Ça plaît à l’été – Øresund"),
                               QStringLiteral("$1,234.50"), QStringLiteral("(€12.00)"), QStringLiteral("Ωμέγα Café"),
                               QStringLiteral("A VERY LONG SONG TITLE THAT RUNS PAST ITS SPAN")};
    auto makeReport = [&](bool plain) {
        // Twelve bands cycle through the six texts twice: the first six bands use the 9 pt face
        // and the rest 11 pt bold. Each text is drawn left, centred and right with condensing. The
        // list's 25 words can therefore give up to 150 words, above the floor of 100.
        BandReport r(s, 12, [&](int band, QList<BandElement> &out) {
            const QString &t = texts[band % texts.size()];
            const QFont &f = band < 6 ? font : bold;
            out << BandElement::textLine(0.1, 0.05, 2.0, t, f, Qt::AlignLeft);
            out << BandElement::textLine(2.5, 0.05, 2.0, t, f, Qt::AlignHCenter);
            out << BandElement::textLine(5.0, 0.05, 2.4, t, f, Qt::AlignRight).condensedWithin(5.0, 7.4, 0.7);
        });
        // Both reports get the same elements and differ only in this switch, so any difference in
        // words or positions comes from it.
        r.setPlainText(plain);
        return r;
    };
    QTemporaryDir dir;
    const QString shaped = dir.filePath(QStringLiteral("shaped.pdf"));
    const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
    ASSERT_TRUE(makeReport(false).writePdf(shaped));
    ASSERT_TRUE(makeReport(true).writePdf(plain));
    bool available = false;
    const QList<PdfWord> a = pdfWords(shaped, &available, 1);
    // Word positions come from pdftotext, so without it the test is skipped rather than failed.
    if (!available)
        GTEST_SKIP() << "pdftotext is not installed";
    const QList<PdfWord> b = pdfWords(plain, &available, 1);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), 100);
    for (qsizetype i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i].text.toStdString());
        EXPECT_EQ(a[i].text, b[i].text);
        // Kerning pairs may move a word by a fraction of a point.
        EXPECT_NEAR(a[i].box.left(), b[i].box.left(), 1.0);
        EXPECT_NEAR(a[i].box.right(), b[i].box.right(), 1.0);
        EXPECT_NEAR(a[i].box.top(), b[i].box.top(), 0.5);
    }
    QStringList words;
    for (const PdfWord &w : b)
        words << w.text;
    // The Greek word, the accented name and the euro amount must each print in the plain report as
    // one word.
    EXPECT_TRUE(words.contains(QStringLiteral("Ωμέγα")));
    EXPECT_TRUE(words.contains(QStringLiteral("Øresund")));
    EXPECT_TRUE(words.contains(QStringLiteral("(€12.00)")));
}
