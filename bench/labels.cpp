// Sleeve labels for 3,000 records of a generated catalogue, a third of them
// with a sleeve picture of their own: the work table, the layout and a PDF
// of every sheet.
//   build/bin/bench_labels
#include "labels/LabelSheet.h"
#include "labels/LabelWork.h"
#include "records/SampleCatalogue.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRecords = 3000;

// One temporary folder holds the database, the sleeve images and the PDF, and lives until the
// program exits.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString sleeveFolder()
{
    // The trailing slash lets a bare file name be appended directly, as the image loop does.
    return folder().filePath(QStringLiteral("Sleeve Images")) + QLatin1Char('/');
}

QSqlDatabase catalogue()
{
    // The lambda runs once, on the first call, so the pictures are drawn and saved only once per
    // run.
    static QSqlDatabase db = [] {
        QSqlDatabase d = SampleCatalogue::createDatabase(
            QStringLiteral(STYLANO_BIN_DIR) + QStringLiteral("/Default Data/SL6Data.db"),
            folder().filePath(QStringLiteral("SL6Data.db")), QStringLiteral("bench"), kRecords);
        // Every third record has its own sleeve photo (a 600 x 600 JPEG).
        QDir().mkpath(sleeveFolder());
        QSqlQuery q(d);
        // Keys divisible by three, e.g. 3, 6 and 9, give about a third of the records.
        q.exec(QStringLiteral("SELECT RLOC FROM recs WHERE RLOC % 3 = 0"));
        QList<qint64> keys;
        while (q.next())
            keys << q.value(0).toLongLong();
        QSqlQuery set(d);
        // Prepared once and executed again for each key with fresh bind values.
        set.prepare(QStringLiteral("UPDATE recs SET SLVIMAGE1 = ? WHERE RLOC = ?"));
        for (qint64 key : keys) {
            QImage photo(600, 600, QImage::Format_RGB32);
            // The hue is key * 37 mod 360, e.g. key 3 gives 111, so neighbouring records get
            // different colours and the JPEGs differ.
            photo.fill(QColor::fromHsv(int(key * 37 % 360), 160, 200));
            QPainter(&photo).drawEllipse(100, 100, 400, 400);
            const QString name = QStringLiteral("sleeve%1.jpg").arg(key);
            photo.save(sleeveFolder() + name, "JPG", 85);
            // Only the file name is stored in SLVIMAGE1; the folder comes from sleeveFolder().
            set.addBindValue(name);
            set.addBindValue(key);
            set.exec();
        }
        return d;
    }();
    return db;
}

QList<qint64> everyRecord(QSqlDatabase db)
{
    return recordKeysInArtistOrder(db, false, 0, 0);
}

void BM_BuildSleeveLabels(benchmark::State &state)
{
    QSqlDatabase db = catalogue();
    // The keys are read once, outside the timed loop.
    const QList<qint64> keys = everyRecord(db);
    for (auto _ : state) {
        if (!buildSleeveLabels(db, 0, keys, false))
            state.SkipWithError("labels not built");
    }
}

// The whole print: work table, rows, layout, PDF file.
void BM_PrintSleeveLabelsToPdf(benchmark::State &state)
{
    QSqlDatabase db = catalogue();
    const QList<qint64> keys = everyRecord(db);
    SleeveLabelSetting setting;
    setting.PrintSleeveImage = true;
    setting.PrintDetail1 = true;
    setting.Det1A = 1;
    setting.Det1B = 8;
    for (auto _ : state) {
        // The work table is rebuilt on every pass, so the report reads rows built in the same
        // pass.
        buildSleeveLabels(db, 0, keys, false);
        SleeveLabelContent content;
        content.pictures = SleevePictures(sleeveFolder());
        const BandReport report = sleeveLabelReport(setting, readSleeveLabels(db), content);
        if (!report.writePdf(folder().filePath(QStringLiteral("labels.pdf"))))
            state.SkipWithError("PDF not written");
        state.counters["pages"] = report.pageCount();
    }
}

} // namespace

BENCHMARK(BM_BuildSleeveLabels)->Unit(benchmark::kMillisecond);
// A fixed three passes, because each one lays out and writes the whole PDF.
BENCHMARK(BM_PrintSleeveLabelsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // The offscreen platform is forced here even when one is set, and QGuiApplication is enough
    // since only QImage and QPainter draw.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
