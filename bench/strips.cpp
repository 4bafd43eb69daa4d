// Title strips for 1,000 marked records of a generated catalogue: the print
// list, the layout and a PDF of every sheet.
//   build/bin/bench_strips
#include "records/SampleCatalogue.h"
#include "strips/PrintQueue.h"
#include "strips/StripLayout.h"

#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRecords = 5000;
constexpr int kMarked = 1000;

QSqlDatabase catalogue()
{
    static QTemporaryDir dir;
    static QSqlDatabase db = [] {
        QSqlDatabase d = SampleCatalogue::createDatabase(
            QStringLiteral(STYLANO_BIN_DIR) + QStringLiteral("/Default Data/SL6Data.db"),
            dir.filePath(QStringLiteral("SL6Data.db")), QStringLiteral("bench"), kRecords);
        // The first 1,000 45s are marked, with a mix of backgrounds and
        // stars; every third record prints stars.
        QSqlQuery q(d);
        q.exec(QStringLiteral("UPDATE recs SET PRINT = 0"));
        q.prepare(QStringLiteral(
            "UPDATE recs SET PRINT = 1, PNUM = 1, "
            "BIMAGE = CASE RLOC % 4 WHEN 0 THEN 'Red 1.BMP' WHEN 1 THEN 'Blue 1.BMP' "
            "WHEN 2 THEN 'Green 1.BMP' ELSE 'Missing.BMP' END, "
            "STARPRINT = (RLOC % 3 = 0), SIMAGE = 'GoldStar.GIF', STARTOP = 0.42, STARLEFT = 0.6, STARRIGHT = 2.23 "
            "WHERE RLOC IN (SELECT RLOC FROM recs WHERE PB = '45' ORDER BY RLOC LIMIT :n)"));
        q.bindValue(QStringLiteral(":n"), kMarked);
        q.exec();
        return d;
    }();
    return db;
}

StripPictures pictures()
{
    const QString bin = QStringLiteral(STYLANO_BIN_DIR);
    return StripPictures({bin + QStringLiteral("/45 Strips/"), bin + QStringLiteral("/78 Strips/"),
                          bin + QStringLiteral("/Stars/")});
}

// The 45 strips of the marked records, without a message.
PrintQueueOptions printAllMarked45()
{
    PrintQueueOptions options;
    options.recordType = QStringLiteral("45");
    options.noStripsMessage = false;
    return options;
}

void BM_BuildPrintQueue(benchmark::State &state)
{
    QSqlDatabase db = catalogue();
    for (auto _ : state) {
        const PrintQueueResult r = buildPrintList(printAllMarked45(), db);
        if (r.strips != kMarked)
            state.SkipWithError("wrong number of strips");
    }
}

// The whole print: list, rows, layout, PDF file.
void BM_PrintThousandStripsToPdf(benchmark::State &state)
{
    QSqlDatabase db = catalogue();
    QTemporaryDir dir;
    const StripSettings settings = StripSettings::defaults(QStringLiteral("45"));
    for (auto _ : state) {
        buildPrintList(printAllMarked45(), db);
        QList<StripRow> rows = readPrintList(db);
        const BandReport report = stripReport(settings, std::move(rows), pictures());
        if (!report.writePdf(dir.filePath(QStringLiteral("strips.pdf"))))
            state.SkipWithError("PDF not written");
        state.counters["pages"] = report.pageCount();
    }
}

} // namespace

BENCHMARK(BM_BuildPrintQueue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintThousandStripsToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
