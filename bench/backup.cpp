// Timings of backup and restore on a program folder with a generated
// catalogue of 100,000 records and 2,000 sleeve pictures of about 100 KB:
//   build/bin/bench_backup
// The first backup and the restore run once each and are reported in MB/s
// beside "cp -r" of the same folders in the same run; the second backup
// (nothing changed) is timed over several runs, in the program and as the
// collector runs it ("stylano6 --backup", start-up included) beside
// "rsync -a" of the same folders, with the ratio of the two.
#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/ProgramHome.h"
#include "app/Settings.h"
#include "records/SampleCatalogue.h"
#include "utils/Backup.h"
#include "utils/BackupFolders.h"
#include "utils/Restore.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Catalogue size passed to SampleCatalogue::createDatabase. Together with 2,000 pictures of
// 102,400 bytes, the picture folder alone is about 195 MB (204,800,000 ÷ 1,048,576).
constexpr int kRecords = 100000;
constexpr int kPictures = 2000;
constexpr int kPictureBytes = 100 * 1024;

// Shared fixture that holds the program home, the backup target and the cp copy in one temporary
// folder. It is built once and reached by every benchmark here through bench().
struct Bench {
    QTemporaryDir dir;
    QString home, backup, copy;
    // Size in MB of the files BackupFolders lists in all categories, summed once in the
    // constructor. The MB/s counters divide it by measured seconds.
    double megabytes = 0;

    Bench()
    {
        home = dir.filePath(QStringLiteral("Stylano 6"));
        backup = dir.filePath(QStringLiteral("Backup"));
        copy = dir.filePath(QStringLiteral("cp copy"));
        // The home is seeded from the build's binary folder before programFolders() is pointed at
        // it. Backup, Restore and Database below all work through those global folders.
        ProgramHome::seedFrom(QStringLiteral(STYLANO_BIN_DIR), home);
        programFolders() = ProgramFolders::forHome(home);
        programFolders().createMissing();
        {
            // The database handle lives in its own scope so it is gone before removeDatabase drops
            // the "bench" connection, since Qt expects no live handle when a connection is
            // removed.
            QSqlDatabase db = SampleCatalogue::createDatabase(QStringLiteral(STYLANO_BIN_DIR) + QStringLiteral("/Default Data/SL6Data.db"),
                                                              programFolders().data + QStringLiteral("SL6Data.db"),
                                                              QStringLiteral("bench"), kRecords);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench"));
        // Fixed seed, so the picture bytes are the same on every run.
        QRandomGenerator random(78);
        QByteArray bytes(kPictureBytes, '\0');
        for (int i = 0; i < kPictures; ++i) {
            // Fills the buffer four bytes at a time. 102,400 is a multiple of 4, so the last write
            // ends exactly at the buffer's end.
            for (int j = 0; j < kPictureBytes; j += 4)
                *reinterpret_cast<quint32 *>(bytes.data() + j) = random.generate();
            // Names run from "Sleeve 0000.jpg" to "Sleeve 1999.jpg", padded to four digits with
            // zeros.
            QFile f(programFolders().sleeveImages + QStringLiteral("Sleeve %1.jpg").arg(i, 4, 10, QLatin1Char('0')));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        }
        // Sizes come from the same category folders and file lists that BackupFolders gives the
        // backup, so MB counts those files.
        for (int c = 0; c < BackupFolders::categories().size(); ++c) {
            const QString folder = BackupFolders::programFolder(programFolders(), c);
            for (const QString &name : BackupFolders::filesIn(folder))
                megabytes += QFileInfo(folder + name).size() / (1024.0 * 1024.0);
        }
        // The catalogue is connected and its tables opened last, so the benchmarks start with the
        // tables open. copyTime and the rsync benchmark close and reopen them around their own
        // work.
        Database::connect(programFolders().data);
        Database::installMissingDataFiles(programFolders());
        Database::openDataTables();
    }
};

// Function-local static: the fixture is built on the first call, outside any timed lambda, and
// lives until the program exits.
Bench &bench()
{
    static Bench b;
    return b;
}

// Wall time of f in seconds, from the nanosecond count; for example 2,500,000,000 ns gives 2.5.
double seconds(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

// "cp -r" of the eleven folders, for comparison.
double copyTime()
{
    Bench &b = bench();
    // The copy folder is emptied first, so cp writes every file into a fresh folder rather than
    // over a copy left by an earlier call.
    QDir(b.copy).removeRecursively();
    QDir().mkpath(b.copy);
    QStringList args{QStringLiteral("-r")};
    for (const QString &name : BackupFolders::categoryNames())
        args << b.home + u'/' + name;
    args << b.copy;
    // Tables are closed while cp reads the folders and reopened afterwards for the benchmarks that
    // follow.
    Database::closeDataTables();
    // The first sync flushes earlier writes so they are not charged to cp. The last one counts
    // cp's own writes reaching disk, as the backup and restore timings do.
    const double s = seconds([&] { QProcess::execute(QStringLiteral("sync"), {}); QProcess::execute(QStringLiteral("cp"), args); QProcess::execute(QStringLiteral("sync"), {}); });
    Database::openDataTables();
    return s;
}

void BM_FirstBackup(benchmark::State &state)
{
    Bench &b = bench();
    for (auto _ : state) {
        // Removing the target makes each iteration a first backup. Iterations(1) below runs it
        // once.
        QDir(b.backup).removeRecursively();
        Backup::Report report;
        // sync sits inside the timed lambda so the backup's MB/s includes flushing, matching
        // copyTime.
        const double s = seconds([&] { report = Backup::run(programFolders(), b.backup); QProcess::execute(QStringLiteral("sync"), {}); });
        if (!report.ok())
            state.SkipWithError("backup failed");
        // With manual time, only s is the iteration time; the cp comparison that follows in the
        // same loop is left out.
        state.SetIterationTime(s);
        const double cp = copyTime();
        state.counters["MB"] = b.megabytes;
        // For example, 200 MB in 4 s gives 50 MB/s. cp_MB/s divides the same MB by cp's seconds so
        // the two compare directly.
        state.counters["MB/s"] = b.megabytes / s;
        state.counters["cp_MB/s"] = b.megabytes / cp;
    }
}
BENCHMARK(BM_FirstBackup)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SecondBackupNothingChanged(benchmark::State &state)
{
    Bench &b = bench();
    // Makes a backup first if none exists yet, for example when the first-backup benchmark was
    // filtered out, so the loop times backups with nothing new.
    if (!QFileInfo::exists(b.backup))
        Backup::run(programFolders(), b.backup);
    for (auto _ : state) {
        const Backup::Report report = Backup::run(programFolders(), b.backup);
        // One copied file passes; more than one, or a failed report, marks the run as an error.
        // Without manual time, the library's own timer covers this loop body.
        if (report.copied > 1 || !report.ok())
            state.SkipWithError("the second backup copied files");
    }
}
BENCHMARK(BM_SecondBackupNothingChanged)->Iterations(10)->Unit(benchmark::kMillisecond);

// Runs a program to its end, its output dropped.
void runQuietly(const QString &program, const QStringList &args)
{
    QProcess p;
    // Errors still reach this program's stderr, while standard output goes to the null device.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    // -1 waits with no timeout.
    p.waitForFinished(-1);
}

void BM_NothingChangedBackupCommandVsRsync(benchmark::State &state)
{
    Bench &b = bench();
    // The built program, run as a separate process so its start-up is inside the timing.
    const QString program = QStringLiteral(STYLANO_BIN_DIR) + QStringLiteral("/stylano6");
    const QString rsync = QStandardPaths::findExecutable(QStringLiteral("rsync"));
    if (!QFileInfo(program).isExecutable() || rsync.isEmpty()) {
        state.SkipWithError("stylano6 or rsync is missing");
        return;
    }
    // The program's own run takes the folder as the collector leaves it: closed.
    Database::closeDataTables();
    // The command and rsync each get their own target, apart from b.backup, so each compares
    // against a backup it made itself.
    const QString target = b.dir.filePath(QStringLiteral("Command backup"));
    const QString mirror = b.dir.filePath(QStringLiteral("rsync backup"));
    const QStringList ours{QStringLiteral("--home"), b.home, QStringLiteral("--backup"), target};
    QStringList theirs{QStringLiteral("-a")};
    for (const QString &name : BackupFolders::categoryNames())
        theirs << b.home + u'/' + name;
    theirs << mirror + u'/';
    QDir().mkpath(mirror);
    // One untimed run of each before the loop, so every timed run finds its target already up to
    // date.
    runQuietly(program, ours);
    runQuietly(rsync, theirs);
    double oursTotal = 0, theirsTotal = 0;
    int runs = 0;
    for (auto _ : state) {
        // Only the program's time becomes the iteration time; rsync's is summed on the side for
        // the averages and the ratio.
        const double s = seconds([&] { runQuietly(program, ours); });
        theirsTotal += seconds([&] { runQuietly(rsync, theirs); });
        oursTotal += s;
        ++runs;
        state.SetIterationTime(s);
    }
    // Averages per run in ms; for example, 5 runs totalling 1.5 s give 300. A ratio above 1 means
    // the program took longer than rsync.
    state.counters["stylano6_ms"] = oursTotal / runs * 1000;
    state.counters["rsync_ms"] = theirsTotal / runs * 1000;
    state.counters["ratio"] = oursTotal / theirsTotal;
    // Reopened so the benchmarks after this one find the tables open.
    Database::openDataTables();
}
BENCHMARK(BM_NothingChangedBackupCommandVsRsync)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RestoreEverything(benchmark::State &state)
{
    Bench &b = bench();
    if (!QFileInfo::exists(b.backup))
        Backup::run(programFolders(), b.backup);
    // Indices of all categories, so Restore::run is asked for every one.
    QList<int> all;
    for (int c = 0; c < BackupFolders::categories().size(); ++c)
        all << c;
    for (auto _ : state) {
        Restore::Report report;
        const double s = seconds([&] { report = Restore::run(programFolders(), b.backup, all); QProcess::execute(QStringLiteral("sync"), {}); });
        // The report's error text becomes the skip message.
        if (!report.ok())
            state.SkipWithError(report.error.toUtf8().constData());
        state.SetIterationTime(s);
        const double cp = copyTime();
        state.counters["MB"] = b.megabytes;
        state.counters["MB/s"] = b.megabytes / s;
        state.counters["cp_MB/s"] = b.megabytes / cp;
    }
}
BENCHMARK(BM_RestoreEverything)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The application object exists before any benchmark runs and outlives them all. The database
    // is disconnected only after the benchmarks have shut down.
    QGuiApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    Database::disconnect();
    return 0;
}
