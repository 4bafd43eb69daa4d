// CSV import and record export on 100,000 records:
//   build/bin/bench_csv
// The import reads a generated file of 100,000 data lines (artists, titles,
// labels; some values quoted with commas and quotes inside) through the
// staging, append, completion and artist list steps the wizard runs; the
// export writes the 100,000-record catalogue that import left.
#include "app/Session.h"
#include "app/Settings.h"
#include "io/CsvReader.h"
#include "io/ImportFields.h"
#include "io/ImportStaging.h"
#include "io/RecordExport.h"
#include "io/RecordImport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

constexpr int kLines = 100000;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString generatedCsv()
{
    static const QString path = [] {
        const QString p = folder().filePath(QStringLiteral("catalogue.csv"));
        static const char *first[] = {"Buddy", "Peggy", "Ricky", "Connie", "Bobby", "Patsy", "Roy", "Dinah",
                                      "Frankie", "Brenda", "Sam", "Wanda", "Jerry", "Ruth", "Chuck", "Etta"};
        static const char *last[] = {"Holloway", "Marsh", "Dalton", "Fairbanks", "Greer", "Kimball", "Lowell",
                                     "Mercer", "Prescott", "Rowan", "Stanton", "Tolliver", "Vance", "Whitlock"};
        static const char *words[] = {"Blue", "Moon", "Heart", "Rain", "Tonight", "Baby", "Lonely", "Street",
                                      "Dancing", "River", "Summer", "Kiss", "Golden", "Train", "Yesterday", "Rose"};
        static const char *labels[] = {"Capitol", "Decca", "RCA Victor", "Columbia", "Sun", "Chess", "Atlantic",
                                       "Dot", "Mercury", "Imperial"};
        QRandomGenerator rng(45);
        auto pick = [&rng](const auto &list) { return QString::fromLatin1(list[rng.bounded(int(std::size(list)))]); };
        auto title = [&] { return pick(words) + QLatin1Char(' ') + pick(words) + QLatin1Char(' ') + pick(words); };
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        QByteArray out("Artist A,Artist B,Title A,Title B,Label,Catalog,Year,Speed\r\n");
        for (int i = 0; i < kLines; ++i) {
            const QString a = pick(first) + QLatin1Char(' ') + pick(last);
            const QString b = i % 5 == 0 ? pick(first) + QLatin1Char(' ') + pick(last) : a;
            QStringList values{a, b, title(), title(), pick(labels),
                               QString::number(1000 + rng.bounded(90000)),
                               QString::number(1950 + rng.bounded(30)), i % 7 == 0 ? "78" : "45"};
            if (i % 10 == 0)
                values[0] = a + QStringLiteral(", Jr. & The \"Five\" Stars");
            if (i % 13 == 0)
                values[2] = QStringLiteral("Oh, ") + values[2];
            out += Csv::joinValues(values, ',').toUtf8() + "\r\n";
        }
        f.write(out);
        return p;
    }();
    return path;
}

QSqlDatabase catalogue()
{
    static QSqlDatabase db = [] {
        const QString target = folder().filePath(QStringLiteral("SL6Data.db"));
        QFile::copy(QStringLiteral(STYLANO_BIN_DIR) + QStringLiteral("/Default Data/SL6Data.db"), target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        d.setDatabaseName(target);
        d.open();
        QSqlQuery(d).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        return d;
    }();
    return db;
}

long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

void BM_ImportCsv100k(benchmark::State &state)
{
    const QString file = generatedCsv();
    QSqlDatabase db = catalogue();
    ImportFields::Assignment a;
    a.column[ImportFields::ArtistA] = 1;
    a.column[ImportFields::ArtistB] = 2;
    a.column[ImportFields::TitleA1] = 3;
    a.column[ImportFields::TitleB1] = 4;
    a.column[ImportFields::Label] = 5;
    a.column[ImportFields::MfgId] = 6;
    a.column[ImportFields::ReleaseA] = 7;
    a.column[ImportFields::Rpm] = 8;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const ImportStaging::Result staged = ImportStaging::stageCsvFile(db, file, ',', a, false);
        state.counters["stage_ms"] = double(t.restart());
        RecordImport::Choices choices;
        choices.replaceExisting = true;
        const RecordImport::Result r = RecordImport::importStaged(db, choices, settings());
        state.counters["import_ms"] = double(t.elapsed());
        session().dataReplaced = false;
        if (!staged.ok || !r.ok || r.imported != kLines)
            state.SkipWithError("import failed");
    }
    state.counters["peak_MB"] = double(peakMegabytes());
}

void BM_ExportCsv100k(benchmark::State &state)
{
    QSqlDatabase db = catalogue();
    for (auto _ : state) {
        const RecordExport::Result r = RecordExport::exportRecords(db, folder().filePath(QStringLiteral("Exports")),
                                                                   QStringLiteral("catalogue"), ',', true);
        if (!r.ok || r.records != kLines)
            state.SkipWithError("export failed");
    }
    state.counters["peak_MB"] = double(peakMegabytes());
}

} // namespace

BENCHMARK(BM_ImportCsv100k)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportCsv100k)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
