/*
 * Checks that a report saved with SavedReport comes back unchanged and that bad files are refused
 * with a clear message. Saving records each page of a BandReport, writes it, reads it back and
 * rebuilds a report; the rebuilt pages must paint almost exactly like the original, even after the
 * records would print differently. Hand-built files, each with one field out of bounds or one page
 * damaged, must make read fail with an error that names the file and the value. The helpers build
 * a 90-row grid, paint a page at 50 dpi and measure how many 5 x 5 blocks differ.
 */
#include "reports/GridReportPrint.h"
#include "reports/SavedReport.h"

#include "TempHome.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Ninety rows push the grid past one page (the first test asserts at least two); only the cell
// prefix differs between the original and the "changed" report.
GridReportPrint::Content content(const QString &cell)
{
    GridReportPrint::Content c;
    c.title = "Saved";
    c.columns = {{"Artist", 200, false}, {"Value", 100, true}};
    for (int i = 0; i < 90; ++i)
        c.lines << GridReportPrint::Line{GridReportPrint::Line::Kind::Row, 0, {}, {cell + QString::number(i), "$2.00"}};
    return c;
}

QImage render(const BandReport &report, int page)
{
    // 425 x 550 pixels at 50 dpi is 8.5 x 11 inches, the paper size the loaded setup is expected
    // to report.
    QImage image(425, 550, QImage::Format_RGB32); // 50 dpi
    // 50 / 0.0254 is about 1968.5, rounded to 1969 dots per metre, so the image itself records 50
    // dpi.
    image.setDotsPerMeterX(qRound(50 / 0.0254));
    image.setDotsPerMeterY(qRound(50 / 0.0254));
    image.fill(Qt::white);
    QPainter p(&image);
    report.paintPage(p, page, false);
    return image;
}

// The share of 5 x 5 pixel blocks whose average grey differs clearly
// between two pictures (blocks, so that text drawn straight onto the
// page and text drawn from a finer recording compare alike).
double difference(const QImage &a, const QImage &b)
{
    const int n = 5;
    int blocks = 0;
    int differ = 0;
    for (int by = 0; by + n <= a.height(); by += n)
        for (int bx = 0; bx + n <= a.width(); bx += n) {
            int sa = 0;
            int sb = 0;
            for (int y = by; y < by + n; ++y)
                for (int x = bx; x < bx + n; ++x) {
                    sa += qGray(a.pixel(x, y));
                    sb += qGray(b.pixel(x, y));
                }
            ++blocks;
            // Each sum covers 25 pixels, so dividing the gap by 25 gives the average grey gap,
            // truncated; e.g. sums 6375 and 5000 give 1375 / 25 = 55, which is over 40 and counts.
            if (qAbs(sa - sb) / (n * n) > 40)
                ++differ;
        }
    // A 425 x 550 page has 85 x 110 = 9350 whole blocks, so the 0.002 limit below allows at most
    // 18 differing blocks, and 0.0005 needs more than 4.
    return double(differ) / blocks;
}

} // namespace

TEST(SavedReport, ReloadsTheSamePagesWhateverChangedSince)
{
    TempHome home;
    GridReportPrint::PrintSettings settings;
    const BandReport original = GridReportPrint::makeReport(content("ARTIST "), settings, QDate(2026, 12, 13));
    ASSERT_GE(original.pageCount(), 2);
    const QString file = home.file("Saved.rps");
    QString error;
    // record turns the report into a Document of page recordings; write stores it and fills error
    // on failure, which the assertion then prints.
    ASSERT_TRUE(SavedReport::write(file, SavedReport::record(original), &error)) << error.toStdString();

    // What the records would print now is different; the saved pages are not.
    const BandReport changed = GridReportPrint::makeReport(content("CHANGED "), settings, QDate(2026, 12, 14));
    // The file is read only after the changed report exists, so what it holds cannot depend on
    // what the records print now.
    SavedReport::Document doc;
    ASSERT_TRUE(SavedReport::read(file, &doc, &error)) << error.toStdString();
    const BandReport loaded = SavedReport::toReport(doc);
    EXPECT_EQ(loaded.pageCount(), original.pageCount());
    EXPECT_EQ(loaded.setup().paperSize, QSizeF(8.5, 11.0));
    // The first page of each report is saved as a PNG only when the grab-directory variable is
    // set; this never affects the result.
    if (qEnvironmentVariableIsSet("STYLANO_GRAB_DIR")) {
        render(loaded, 0).save(qEnvironmentVariable("STYLANO_GRAB_DIR") + "/saved-loaded.png");
        render(original, 0).save(qEnvironmentVariable("STYLANO_GRAB_DIR") + "/saved-original.png");
    }
    for (int page = 0; page < original.pageCount(); ++page) {
        EXPECT_LT(difference(render(loaded, page), render(original, page)), 0.002) << "page " << page;
        // The recordings come back byte for byte.
        const SavedReport::Document again = SavedReport::record(original);
        EXPECT_EQ(QByteArray(doc.pages[page].data(), doc.pages[page].size()),
                  QByteArray(again.pages[page].data(), again.pages[page].size()));
    }
    // Without this check, a difference measure too coarse to notice anything would pass the loop
    // above.
    EXPECT_GT(difference(render(changed, 0), render(original, 0)), 0.0005) << "the check can see a change";
}

TEST(SavedReport, AFileThatIsNotOursIsRefusedClearly)
{
    TempHome home;
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // A header that promises 3 pages but carries none, so reading runs out of data partway.
    QByteArray truncated;
    {
        QDataStream out(&truncated, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        // Fields go in the same order and stream version that savedReportBytes uses: mark,
        // version, width, height, resolution, page count.
        out << SavedReport::Magic << SavedReport::Version << 8.5 << 11.0 << qint32(96) << quint32(3);
    }
    QByteArray newer;
    {
        QDataStream out(&newer, QIODevice::WriteOnly);
        // Only the mark and the next version number; read is expected to blame the version rather
        // than give the generic refusal.
        out << SavedReport::Magic << quint16(SavedReport::Version + 1);
    }
    // The empty, plain-text and truncated files must all get the same refusal message.
    const Case cases[] = {
        {"empty.rps", QByteArray()},
        {"text.rps", QByteArray("[Reports]\nMarginBar=0\n")},
        {"truncated.rps", truncated},
    };
    for (const Case &c : cases) {
        QFile f(home.file(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        SavedReport::Document doc;
        QString error;
        EXPECT_FALSE(SavedReport::read(f.fileName(), &doc, &error)) << c.name;
        EXPECT_TRUE(error.contains("is not a saved report of Stylano 6")) << c.name << error.toStdString();
    }
    QFile f(home.file("newer.rps"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(newer);
    f.close();
    SavedReport::Document doc;
    QString error;
    EXPECT_FALSE(SavedReport::read(f.fileName(), &doc, &error));
    EXPECT_TRUE(error.contains("newer version"));
}

TEST(SavedReport, FileNamesAndTheList)
{
    TempHome home;
    // The colon and slash become underscores, and the name gains the .rps ending.
    EXPECT_EQ(SavedReport::fileNameFor(home.path(), "Rock: 50s/60s"), home.file("Rock_ 50s_60s.rps"));
    // The files are left empty; the list keeps only .rps names and returns them in the order
    // A.rps, b.rps.
    for (const char *f : {"b.rps", "A.rps", "c.txt"})
        QFile(home.file(f)).open(QIODevice::WriteOnly);
    EXPECT_EQ(SavedReport::savedReports(home.path()), QStringList({"A.rps", "b.rps"}));
}

namespace {

// A saved report file written field by field, so that each field can be
// made wrong on its own.
QByteArray savedReportBytes(double width, double height, qint32 dpi, const QList<QByteArray> &pages,
                            quint32 count)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    // The page count is written apart from the pages, so a header can claim more pages than
    // follow.
    out << SavedReport::Magic << SavedReport::Version << width << height << dpi << count;
    for (const QByteArray &page : pages)
        out << page;
    return bytes;
}

// Returns up to count page recordings as raw bytes, taken from a real report so the pages
// themselves are sound.
QList<QByteArray> recordedPages(int count)
{
    GridReportPrint::PrintSettings settings;
    const SavedReport::Document doc = SavedReport::record(
        GridReportPrint::makeReport(content("ARTIST "), settings, QDate(2026, 12, 13)));
    QList<QByteArray> pages;
    for (int i = 0; i < count && i < doc.pages.size(); ++i)
        pages << QByteArray(doc.pages[i].data(), doc.pages[i].size());
    return pages;
}

} // namespace

TEST(SavedReport, OutOfBoundsPaperResolutionAndPageCountsAreRefusedNamingFileAndValue)
{
    TempHome home;
    const QList<QByteArray> pages = recordedPages(2);
    ASSERT_EQ(pages.size(), 2);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *says;
    };
    // Every file is otherwise well formed; the one bad field must show up in the error spelled as
    // written, nan and inf included, next to the file name.
    const Case cases[] = {
        {"huge.rps", savedReportBytes(100, 100, 72, pages, 2), "paper size of 100 x 100 inches"},
        {"nan.rps", savedReportBytes(nan, 11, 72, pages, 2), "paper size of nan x 11 inches"},
        {"infinite.rps", savedReportBytes(8.5, std::numeric_limits<double>::infinity(), 72, pages, 2),
         "paper size of 8.5 x inf inches"},
        {"tiny.rps", savedReportBytes(0.001, 11, 72, pages, 2), "paper size of 0.001 x 11 inches"},
        {"dpi.rps", savedReportBytes(8.5, 11, 2000000000, pages, 2), "resolution of 2000000000 dots"},
        {"pages.rps", savedReportBytes(8.5, 11, 72, pages, 4000000000u), "claims 4000000000 pages"},
    };
    for (const Case &c : cases) {
        QFile f(home.file(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        SavedReport::Document doc;
        QString error;
        EXPECT_FALSE(SavedReport::read(f.fileName(), &doc, &error)) << c.name;
        EXPECT_TRUE(error.contains(QLatin1String(c.says))) << c.name << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.name))) << c.name << ": " << error.toStdString();
    }
    // The largest paper allowed still gives a page the preview can hold.
    SavedReport::Document big;
    big.paper = QSizeF(SavedReport::MaxPaperInches, SavedReport::MaxPaperInches);
    big.dpi = 72;
    big.pages << QPicture();
    // Even an empty page yields one image element, whose longer side must stay within 4400 pixels.
    const QList<BandElement> shown = SavedReport::toReport(big).elements(0);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_LE(qMax(shown[0].image.width(), shown[0].image.height()), 4400);
}

TEST(SavedReport, ADamagedPageIsNamedInsteadOfShowingBlank)
{
    TempHome home;
    QList<QByteArray> pages = recordedPages(2);
    ASSERT_EQ(pages.size(), 2);
    // The second page keeps its "QPIC" mark but its drawing is spoilt.
    QByteArray &spoilt = pages[1];
    // Every seventh byte from offset 20 is flipped with 0x5A, leaving the first 20 bytes,
    // including the four-byte "QPIC" mark, untouched, so only reading the drawing can find the
    // damage.
    for (qsizetype i = 20; i < spoilt.size(); i += 7)
        spoilt[i] = char(spoilt[i] ^ 0x5A);
    ASSERT_TRUE(spoilt.startsWith("QPIC"));
    QFile f(home.file("Spoilt.rps"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(savedReportBytes(8.5, 11, 72, pages, 2));
    f.close();
    SavedReport::Document doc;
    QString error;
    EXPECT_FALSE(SavedReport::read(f.fileName(), &doc, &error));
    EXPECT_TRUE(error.contains(QLatin1String("Spoilt.rps"))) << error.toStdString();
    // Pages are counted from 1 in the message, so the second of two pages is "page 2 of its 2
    // pages".
    EXPECT_TRUE(error.contains(QLatin1String("page 2 of its 2 pages cannot be read"))) << error.toStdString();

    // The same file with sound pages opens.
    pages = recordedPages(2);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(savedReportBytes(8.5, 11, 72, pages, 2));
    f.close();
    EXPECT_TRUE(SavedReport::read(f.fileName(), &doc, &error)) << error.toStdString();
    EXPECT_EQ(doc.pages.size(), 2);
}
