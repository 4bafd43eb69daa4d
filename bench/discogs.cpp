// Discogs collection import of 5,000 releases:
//   build/bin/bench_discogs
// The file is generated in the shape of the service's collection export
// (quoted formats such as "Vinyl, 7"", 45 RPM, Single", artists with the
// service's "(n)" number, notes over two lines) and goes through the
// staging into DISCOGS and the import into recs that the wizard runs.
#include "app/Session.h"
#include "app/Settings.h"
#include "io/CsvReader.h"
#include "io/DiscogsImport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Releases written to the file; the staged row count and the imported count must both equal it.
constexpr int kReleases = 5000;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Written on the first call; later calls return the same path without writing the file again.
QString generatedExport()
{
    static const QString path = [] {
        const QString p = folder().filePath(QStringLiteral("collection.csv"));
        static const char *first[] = {"Buddy", "Peggy", "Ricky", "Connie", "Bobby", "Patsy", "Roy", "Dinah"};
        static const char *last[] = {"Holloway", "Marsh", "Dalton", "Fairbanks", "Greer", "Kimball", "Lowell"};
        static const char *words[] = {"Blue", "Moon", "Heart", "Rain", "Tonight", "Baby", "Lonely", "Street",
                                      "Dancing", "River", "Summer", "Kiss", "Golden", "Train"};
        static const char *labels[] = {"Capitol", "Decca", "RCA Victor", "Columbia", "Sun", "Chess", "Dot (2)"};
        static const char *formats[] = {"7\", Single", "Vinyl, 7\", 45 RPM, Single", "Shellac, 10\", 78 RPM",
                                        "Vinyl, 10\", 78 RPM, Single"};
        // Fixed seed, so the file's content is the same on every run.
        QRandomGenerator rng(78);
        auto pick = [&rng](const auto &list) { return QString::fromLatin1(list[rng.bounded(int(std::size(list)))]); };
        auto title = [&] { return pick(words) + QLatin1Char(' ') + pick(words); };
        // Header of 13 columns with LF line endings. Each values list below has 13 entries in the
        // same order.
        QByteArray out("Catalog#,Artist,Title,Label,Format,Rating,Released,release_id,CollectionFolder,Date Added,"
                       "Collection Media Condition,Collection Sleeve Condition,Collection Notes\n");
        for (int i = 0; i < kReleases; ++i) {
            QString artist = pick(first) + QLatin1Char(' ') + pick(last);
            // Every ninth artist gets " (2)" and every eleventh ", Jr.", so multiples of 99 (i =
            // 0, 99, …) get both.
            if (i % 9 == 0)
                artist += QStringLiteral(" (2)");
            if (i % 11 == 0)
                artist += QStringLiteral(", Jr.");
            // Catalog# is the first two letters of a label, upper-cased, then 1000 + i. That label
            // is picked apart from the Label column, so the two can differ.
            const QStringList values{QStringLiteral("%1-%2").arg(pick(labels).left(2).toUpper()).arg(1000 + i),
                                     artist,
                                     title() + QStringLiteral(" / ") + title(),
                                     pick(labels),
                                     pick(formats),
                                     QString(),
                                     QStringLiteral("19%1-03-00").arg(50 + rng.bounded(20)),
                                     QString::number(1000000 + i),
                                     QStringLiteral("Uncategorized"),
                                     QStringLiteral("2024-01-02 10:11:12"),
                                     QStringLiteral("Very Good Plus (VG+)"),
                                     QStringLiteral("Generic"),
                                     i % 7 == 0 ? QStringLiteral("Bought at a fair.\nSmall \"X\" on the label.") : QString()};
            out += Csv::joinValues(values, ',').toUtf8() + '\n';
        }
        // The whole file is built in memory and written in one call.
        QFile f(p);
        f.open(QIODevice::WriteOnly);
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

void BM_ImportDiscogs5k(benchmark::State &state)
{
    const QString file = generatedExport();
    QSqlDatabase db = catalogue();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const DiscogsImport::StageResult staged = DiscogsImport::stageFile(db, file, 0);
        // restart returns the ms since start and restarts the timer, so stage_ms is the staging
        // alone and import_ms below is importStaged alone.
        state.counters["stage_ms"] = double(t.restart());
        RecordImport::Choices choices;
        // Replacing keeps each of the three iterations from adding to the records of the one
        // before.
        choices.replaceExisting = true;
        const RecordImport::Result r = DiscogsImport::importStaged(db, choices, settings());
        state.counters["import_ms"] = double(t.elapsed());
        // Cleared after every import so the next iteration starts with the flag unset.
        session().dataReplaced = false;
        // Both the staged rows and the imported records must be exactly 5,000.
        if (!staged.ok || staged.rows != kReleases || !r.ok || r.imported != kReleases)
            state.SkipWithError("import failed");
    }
}

} // namespace

BENCHMARK(BM_ImportDiscogs5k)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // The offscreen platform lets QGuiApplication start without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
