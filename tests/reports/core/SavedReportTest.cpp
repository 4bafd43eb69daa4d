#include "reports/GridReportPrint.h"
#include "reports/SavedReport.h"

#include "TempHome.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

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
    QImage image(425, 550, QImage::Format_RGB32); // 50 dpi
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
            if (qAbs(sa - sb) / (n * n) > 40)
                ++differ;
        }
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
    ASSERT_TRUE(SavedReport::write(file, SavedReport::record(original), &error)) << error.toStdString();

    // What the records would print now is different; the saved pages are not.
    const BandReport changed = GridReportPrint::makeReport(content("CHANGED "), settings, QDate(2026, 12, 14));
    SavedReport::Document doc;
    ASSERT_TRUE(SavedReport::read(file, &doc, &error)) << error.toStdString();
    const BandReport loaded = SavedReport::toReport(doc);
    EXPECT_EQ(loaded.pageCount(), original.pageCount());
    EXPECT_EQ(loaded.setup().paperSize, QSizeF(8.5, 11.0));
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
    EXPECT_GT(difference(render(changed, 0), render(original, 0)), 0.0005) << "the check can see a change";
}

TEST(SavedReport, AFileThatIsNotOursIsRefusedClearly)
{
    TempHome home;
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    QByteArray truncated;
    {
        QDataStream out(&truncated, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << SavedReport::Magic << SavedReport::Version << 8.5 << 11.0 << qint32(96) << quint32(3);
    }
    QByteArray newer;
    {
        QDataStream out(&newer, QIODevice::WriteOnly);
        out << SavedReport::Magic << quint16(SavedReport::Version + 1);
    }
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
    EXPECT_EQ(SavedReport::fileNameFor(home.path(), "Rock: 50s/60s"), home.file("Rock_ 50s_60s.rps"));
    for (const char *f : {"b.rps", "A.rps", "c.txt"})
        QFile(home.file(f)).open(QIODevice::WriteOnly);
    EXPECT_EQ(SavedReport::savedReports(home.path()), QStringList({"A.rps", "b.rps"}));
}
