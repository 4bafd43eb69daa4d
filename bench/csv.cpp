// CSV import and record export on 100,000 records:
//   build/bin/bench_csv
// The import reads a generated file of 100,000 data lines (artists, titles,
// labels; some values quoted with commas and quotes inside) through the
// staging, append, completion and artist list steps the wizard runs; the
// export writes the 100,000-record catalogue that import left.
//
// BM_ImportAgainstSqlite3 and BM_ExportAgainstSqlite3 time the same work
// done by the sqlite3 shell (".import" of the file into a fresh database,
// "-csv -header SELECT * FROM recs") in the same run, and print the ratio
// (goals: import 5x, export 1.5x at most). BM_ImportPeakMemory imports the
// file in a child process and prints its peak memory against the goal of
// twice the file plus 100 MB.
#include "app/Session.h"
#include "app/Settings.h"
#include "io/CsvReader.h"
#include "io/ImportFields.h"
#include "io/ImportStaging.h"
#include "io/RecordExport.h"
#include "io/RecordImport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>

namespace {

// Data lines in the generated file; the import count and the export count are both checked against
// it.
constexpr int kLines = 100000;

// One temporary folder for the CSV file, the database copies and the exports, kept until the
// program exits.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Writes the file on the first call and returns the same path on later calls without writing it
// again: a header line, then kLines lines with CRLF endings.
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
        // Fixed seed, so the file's content is the same on every run.
        QRandomGenerator rng(45);
        // pick returns a random entry of any of the name arrays; std::size gives the array's
        // length.
        auto pick = [&rng](const auto &list) { return QString::fromLatin1(list[rng.bounded(int(std::size(list)))]); };
        auto title = [&] { return pick(words) + QLatin1Char(' ') + pick(words) + QLatin1Char(' ') + pick(words); };
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        QByteArray out("Artist A,Artist B,Title A,Title B,Label,Catalog,Year,Speed\r\n");
        out.reserve(1 << 20);
        for (int i = 0; i < kLines; ++i) {
            const QString a = pick(first) + QLatin1Char(' ') + pick(last);
            // Every fifth line (i = 0, 5, 10, …) picks a fresh B artist, which may still equal A;
            // the other lines repeat A.
            const QString b = i % 5 == 0 ? pick(first) + QLatin1Char(' ') + pick(last) : a;
            QStringList values{a, b, title(), title(), pick(labels),
                               QString::number(1000 + rng.bounded(90000)),
                               QString::number(1950 + rng.bounded(30)), i % 7 == 0 ? "78" : "45"};
            if (i % 10 == 0)
                values[0] = a + QStringLiteral(", Jr. & The \"Five\" Stars");
            if (i % 13 == 0)
                values[2] = QStringLiteral("Oh, ") + values[2];
            out += Csv::joinValues(values, ',').toUtf8() + "\r\n";
            // The buffer is written out once it passes 1 MB less 512 bytes, keeping it near the
            // size reserved above.
            if (out.size() > (1 << 20) - 512) {
                f.write(out);
                out.clear();
            }
        }
        // Writes what is left after the last line.
        f.write(out);
        return p;
    }();
    return path;
}

// Copy of the default database, opened once under the connection name "bench" and shared by every
// benchmark in this process.
QSqlDatabase catalogue()
{
    static QSqlDatabase db = [] {
        const QString target = folder().filePath(QStringLiteral("SL6Data.db"));
        QFile::copy(QStringLiteral(STYLANO_BIN_DIR) + QStringLiteral("/Default Data/SL6Data.db"), target);
        // Owner read and write are set on the copy so the import can write to it whatever
        // permissions the copy came with.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        d.setDatabaseName(target);
        d.open();
        QSqlQuery(d).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        return d;
    }();
    return db;
}

// Peak resident size of this process so far, divided by 1024. With ru_maxrss in kilobytes, as
// Linux reports it, 307,200 becomes 300.
long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Columns are numbered from 1 in the header's order: Artist A is column 1 and Speed is column 8.
ImportFields::Assignment generatedFields()
{
    ImportFields::Assignment a;
    a.column[ImportFields::ArtistA] = 1;
    a.column[ImportFields::ArtistB] = 2;
    a.column[ImportFields::TitleA1] = 3;
    a.column[ImportFields::TitleB1] = 4;
    a.column[ImportFields::Label] = 5;
    a.column[ImportFields::MfgId] = 6;
    a.column[ImportFields::ReleaseA] = 7;
    a.column[ImportFields::Rpm] = 8;
    return a;
}

// The whole import as --import-csv runs it, replacing the catalogue; the
// wall time in milliseconds, -1 on failure.
double importOnce(const QSqlDatabase &db, const QString &file, int *imported = nullptr)
{
    QElapsedTimer t;
    t.start();
    // Staging reads the file into the database, then importStaged brings the staged rows into the
    // catalogue; the timer covers both steps.
    const ImportStaging::Result staged = ImportStaging::stageCsvFile(db, file, ',', generatedFields(), false);
    RecordImport::Choices choices;
    // Replacing keeps repeated runs from adding to the records left by the previous run.
    choices.replaceExisting = true;
    const RecordImport::Result r = RecordImport::importStaged(db, choices, settings());
    // Cleared after every import so the next import in this process starts with the flag unset.
    session().dataReplaced = false;
    if (imported)
        *imported = r.imported;
    // Both steps must succeed. The time goes from ns to ms; for example, 3,200,000,000 ns gives
    // 3200.
    return staged.ok && r.ok ? double(t.nsecsElapsed()) / 1e6 : -1;
}

double exportOnce(const QSqlDatabase &db)
{
    QElapsedTimer t;
    t.start();
    const RecordExport::Result r = RecordExport::exportRecords(db, folder().filePath(QStringLiteral("Exports")),
                                                               QStringLiteral("catalogue"), ',', true);
    // Any count other than kLines is a failure, so an import of the generated file must have run
    // first.
    return r.ok && r.records == kLines ? double(t.nsecsElapsed()) / 1e6 : -1;
}

QString sqlite3Program()
{
    // Empty when the shell is not found on the search path; callers check for that before timing.
    return QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
}

// Runs the sqlite3 shell with the arguments and the commands on its input;
// the wall time in milliseconds, -1 when the shell fails or is missing.
double sqlite3Once(const QStringList &arguments, const QByteArray &input, const QString &outputFile = QString())
{
    const QString program = sqlite3Program();
    if (program.isEmpty())
        return -1;
    QProcess p;
    p.setProgram(program);
    p.setArguments(arguments);
    if (!outputFile.isEmpty())
        p.setStandardOutputFile(outputFile);
    QElapsedTimer t;
    t.start();
    p.start();
    // Returns -1 if the shell cannot start, before any input is written.
    if (!p.waitForStarted())
        return -1;
    // Commands go on standard input, which is then closed so the shell reaches the end of its
    // input and exits.
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    // Timed from just before start to exit, so the shell's start-up is inside the figure, as the
    // program's is not.
    const double ms = double(t.nsecsElapsed()) / 1e6;
    // A crash or a nonzero exit code gives -1.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? ms : -1;
}

double sqlite3Import(const QString &file)
{
    const QString target = folder().filePath(QStringLiteral("sqlite3-import.db"));
    // A fresh database file each time, so ".import" creates the table anew and takes its column
    // names from the file's header line.
    QFile::remove(target);
    return sqlite3Once({target}, QStringLiteral(".mode csv\n.import '%1' imported\n").arg(file).toUtf8());
}

double sqlite3Export(const QSqlDatabase &db)
{
    // Reads the same database file the "bench" connection writes and sends the CSV output with a
    // header line to a file instead of the pipe.
    return sqlite3Once({QStringLiteral("-csv"), QStringLiteral("-header"), db.databaseName(),
                        QStringLiteral("SELECT * FROM recs")},
                       QByteArray(), folder().filePath(QStringLiteral("sqlite3-export.csv")));
}

// Prints one line per comparison; for example, 1200 ms against 400 ms prints ratio 3.00 beside the
// goal. The flush keeps the line in order with the library's own output.
void report(const char *what, double ours, double theirs, double goal)
{
    std::printf("%s: stylano6 %.0f ms, sqlite3 %.0f ms, ratio %.2f (goal at most %.1f)\n", what, ours, theirs,
                ours / theirs, goal);
    std::fflush(stdout);
}

void BM_ImportCsv100k(benchmark::State &state)
{
    const QString file = generatedCsv();
    QSqlDatabase db = catalogue();
    for (auto _ : state) {
        int imported = 0;
        const double ms = importOnce(db, file, &imported);
        state.counters["import_ms"] = ms;
        // The import must succeed and bring in exactly kLines records.
        if (ms < 0 || imported != kLines)
            state.SkipWithError("import failed");
    }
    // RUSAGE_SELF is the peak over the whole process, so it also covers the file generation and
    // anything run before. BM_ImportPeakMemory measures the import alone.
    state.counters["peak_MB"] = double(peakMegabytes());
}

void BM_ExportCsv100k(benchmark::State &state)
{
    // Exports whatever the catalogue holds. It depends on BM_ImportCsv100k, registered before it,
    // having filled the catalogue in the same process.
    QSqlDatabase db = catalogue();
    for (auto _ : state) {
        if (exportOnce(db) < 0)
            state.SkipWithError("export failed");
    }
    state.counters["peak_MB"] = double(peakMegabytes());
}

// Both in turn, the best of three each, so that a passing load on the
// machine weighs on both alike.
void BM_ImportAgainstSqlite3(benchmark::State &state)
{
    const QString file = generatedCsv();
    QSqlDatabase db = catalogue();
    if (sqlite3Program().isEmpty()) {
        state.SkipWithError("the sqlite3 shell is not installed");
        return;
    }
    for (auto _ : state) {
        // Starting at 1e12 lets the first result win the first min. A failed run's -1 also wins,
        // so one failure makes the best negative and trips the check below.
        double ours = 1e12, theirs = 1e12;
        for (int i = 0; i < 3; ++i) {
            // Shell and program alternate within each round, and the best of three is kept for
            // each.
            theirs = std::min(theirs, sqlite3Import(file));
            ours = std::min(ours, importOnce(db, file));
        }
        if (ours < 0 || theirs < 0) {
            state.SkipWithError("an import failed");
            return;
        }
        state.counters["ratio"] = ours / theirs;
        report("import", ours, theirs, 5.0);
    }
}

void BM_ExportAgainstSqlite3(benchmark::State &state)
{
    QSqlDatabase db = catalogue();
    if (sqlite3Program().isEmpty()) {
        state.SkipWithError("the sqlite3 shell is not installed");
        return;
    }
    // Imports once, untimed, when the catalogue does not hold kLines records, for example when
    // this benchmark runs on its own.
    if (RecordImport::recordCount(db) != kLines)
        importOnce(db, generatedCsv());
    for (auto _ : state) {
        double ours = 1e12, theirs = 1e12;
        for (int i = 0; i < 3; ++i) {
            theirs = std::min(theirs, sqlite3Export(db));
            ours = std::min(ours, exportOnce(db));
        }
        if (ours < 0 || theirs < 0) {
            state.SkipWithError("an export failed");
            return;
        }
        state.counters["ratio"] = ours / theirs;
        report("export", ours, theirs, 1.5);
    }
}

// The import alone in a child process (this program with --import-child),
// so that its peak memory is the import's.
void BM_ImportPeakMemory(benchmark::State &state)
{
    // The parent writes the file before starting the child, so writing it is not in the child's
    // peak.
    const QString file = generatedCsv();
    for (auto _ : state) {
        QProcess child;
        // Starts this same binary. main sees --import-child and runs importChild instead of the
        // benchmarks.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--import-child"), file});
        child.waitForFinished(-1);
        // The child prints its peak in MB as one line. Empty or unreadable output parses as 0 and
        // counts as failure.
        const long peak = QString::fromLatin1(child.readAllStandardOutput()).trimmed().toLong();
        if (child.exitCode() != 0 || peak <= 0) {
            state.SkipWithError("the child import failed");
            return;
        }
        const double fileMB = double(QFileInfo(file).size()) / (1024 * 1024);
        state.counters["peak_MB"] = double(peak);
        // Goal of twice the file plus 100 MB; for example, a 9 MB file gives 118 MB.
        state.counters["goal_MB"] = 2 * fileMB + 100;
        std::printf("import peak memory: %ld MB for a %.0f MB file (goal at most %.0f MB)\n", peak, fileMB,
                    2 * fileMB + 100);
        std::fflush(stdout);
    }
}

// Child side: imports into its own copy "child.db" over its own "child" connection, then prints
// the process peak in MB on standard output.
int importChild(const QString &file)
{
    const QString target = folder().filePath(QStringLiteral("child.db"));
    QFile::copy(QStringLiteral(STYLANO_BIN_DIR) + QStringLiteral("/Default Data/SL6Data.db"), target);
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    int imported = 0;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("child"));
        d.setDatabaseName(target);
        d.open();
        QSqlQuery(d).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        importOnce(d, file, &imported);
    }
    std::printf("%ld\n", peakMegabytes());
    // Exit code 0 when at least one record was imported; the parent also requires a positive peak.
    return imported > 0 ? 0 : 1;
}

} // namespace

// Benchmarks run in registration order by default, so the import leaves a full catalogue for the
// export after it.
BENCHMARK(BM_ImportCsv100k)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportCsv100k)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportAgainstSqlite3)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportAgainstSqlite3)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    // The offscreen platform lets QGuiApplication start without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked before benchmark::Initialize so the child never runs benchmarks. argc == 3 means
    // exactly the flag and one file path.
    if (argc == 3 && QByteArray(argv[1]) == "--import-child")
        return importChild(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
