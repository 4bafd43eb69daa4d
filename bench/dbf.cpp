// DBF import on 100,000 records:
//   build/bin/bench_dbf
// Reads a generated DBF file of 100,000 records (written with shapelib;
// artists, titles, labels, speeds, a few records marked deleted) through
// the operation the DBF import wizard runs: reading, staging, append,
// completion pass and artist list.
#include "app/Session.h"
#include "app/Settings.h"
#include "io/DbfImport.h"
#include "io/DbfTable.h"
#include "io/ImportFields.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <shapefil.h>

#include <sys/resource.h>

namespace {

// Records written to the file, deleted ones included.
constexpr int kRecords = 100000;
// i = 0, 1000, …, 99000 are marked, which is 100,000 ÷ 1000 = 100 records, so 99,900 are expected
// back.
constexpr int kDeleted = 100; // every 1000th record

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Written on the first call; later calls return the same path without writing the file again.
QString generatedDbf()
{
    static const QString path = [] {
        const QString p = folder().filePath(QStringLiteral("catalogue.dbf"));
        static const char *first[] = {"Buddy", "Peggy", "Ricky", "Connie", "Bobby", "Patsy", "Roy", "Dinah",
                                      "Frankie", "Brenda", "Sam", "Wanda", "Jerry", "Ruth", "Chuck", "Etta"};
        static const char *last[] = {"Holloway", "Marsh", "Dalton", "Fairbanks", "Greer", "Kimball", "Lowell",
                                     "Mercer", "Prescott", "Rowan", "Stanton", "Tolliver", "Vance", "Whitlock"};
        static const char *words[] = {"Blue", "Moon", "Heart", "Rain", "Tonight", "Baby", "Lonely", "Street",
                                      "Dancing", "River", "Summer", "Kiss", "Golden", "Train", "Yesterday", "Caf\xe9"};
        static const char *labels[] = {"Capitol", "Decca", "RCA Victor", "Columbia", "Sun", "Chess", "Atlantic",
                                       "Dot", "Mercury", "Imperial"};
        // Fixed seed, so the file's content is the same on every run.
        QRandomGenerator rng(45);
        // pick returns raw bytes, not a QString, and the values are written to the file as these
        // bytes.
        auto pick = [&rng](const auto &list) { return QByteArray(list[rng.bounded(int(std::size(list)))]); };
        auto title = [&] { return pick(words) + ' ' + pick(words) + ' ' + pick(words); };
        DBFHandle h = DBFCreateEx(QFile::encodeName(p).constData(), "LDID/87");
        // Eight text fields 40 characters wide, added before any record is written and in the
        // order the column assignments below use.
        for (const char *name : {"ARTIST_A", "ARTIST_B", "TITLE_A", "TITLE_B", "LABEL", "CATALOG", "YEAR", "SPEED"})
            DBFAddField(h, name, FTString, 40, 0);
        for (int i = 0; i < kRecords; ++i) {
            const QByteArray a = pick(first) + ' ' + pick(last);
            const QByteArray b = i % 5 == 0 ? pick(first) + ' ' + pick(last) : a;
            const QByteArray values[] = {a, b, title(), title(), pick(labels),
                                         QByteArray::number(1000 + rng.bounded(90000)),
                                         QByteArray::number(1950 + rng.bounded(30)), i % 7 == 0 ? "78" : "45"};
            // Field f of record i gets values[f], matching the order the fields were added.
            for (int f = 0; f < 8; ++f)
                DBFWriteStringAttribute(h, i, f, values[f].constData());
            // The record is marked after its values are written, so it still holds data and the
            // reader must drop it by its deleted flag.
            if (i % 1000 == 0)
                DBFMarkRecordDeleted(h, i, 1);
        }
        // Closing finishes the file before any benchmark opens it.
        DBFClose(h);
        return p;
    }();
    return path;
}

// Copy of the default database, opened once under the connection name "bench" and made
// owner-writable so the import can write to it.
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

// Peak resident size of this process so far, divided by 1024: megabytes when ru_maxrss is in
// kilobytes.
long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

void BM_ImportDbf100k(benchmark::State &state)
{
    const QString file = generatedDbf();
    QSqlDatabase db = catalogue();
    // Columns are numbered from 1 in the order the fields were added to the file.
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
        RecordImport::Choices choices;
        // Replacing keeps repeated iterations from adding to the records left by the previous one.
        choices.replaceExisting = true;
        const DbfImport::Result r = DbfImport::importFile(db, file, a, choices, settings());
        session().dataReplaced = false;
        // Expects 99,900, that is, the deleted records left out.
        if (!r.ok || r.imported != kRecords - kDeleted)
            state.SkipWithError("import failed");
    }
    // Peak over the whole process, including the file generation.
    state.counters["peak_MB"] = double(peakMegabytes());
}

// The reading alone: every record's assigned values, as the staging takes them.
void BM_ReadDbf100k(benchmark::State &state)
{
    const QString file = generatedDbf();
    ImportFields::Assignment a;
    // Field index f goes to column f + 1 for the first eight entries in ImportFields' own order;
    // the loop below checks only the ArtistA value.
    for (int f = 0; f < 8; ++f)
        a.column[size_t(f)] = f + 1;
    for (auto _ : state) {
        DbfTable table;
        // A failed open marks the run as an error but the loop still goes on.
        if (!table.open(file))
            state.SkipWithError("open failed");
        int n = 0;
        // first() and next() return false once there is no record left. Records whose ArtistA
        // value is nonempty are counted, and the total must be 99,900.
        for (bool more = table.first(); more; more = table.next())
            n += DbfImport::valuesOfRecord(table, a, false)[ImportFields::ArtistA].isEmpty() ? 0 : 1;
        if (n != kRecords - kDeleted)
            state.SkipWithError("read failed");
    }
}

} // namespace

// The read-only benchmark is registered, and so runs, before the full import.
BENCHMARK(BM_ReadDbf100k)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportDbf100k)->Unit(benchmark::kMillisecond)->Iterations(1);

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
