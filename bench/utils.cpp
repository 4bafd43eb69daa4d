// Timings of the Utilities window's bulk operations on a generated
// catalogue of 100,000 records in a copy of the default database:
//   build/bin/bench_utils [--benchmark_filter=...]
#include "app/Database.h"
#include "app/SafetyCopy.h"
#include "app/Settings.h"
#include "records/SampleCatalogue.h"
#include "utils/FindReplace.h"
#include "utils/Renumber.h"

#include <QDir>
#include <QFileInfo>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRecords = 100000;

// The program folder: its data file holds the catalogue and is the
// program's connected database, as while the Utilities window is open.
const QString &home()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        QDir().mkpath(dir.filePath(QStringLiteral("Data")));
        const QString db = dir.filePath(QStringLiteral("Data/SL6Data.db"));
        {
            QSqlDatabase made = SampleCatalogue::createDatabase(
                QStringLiteral(STYLANO_BIN_DIR) + QStringLiteral("/Default Data/SL6Data.db"), db,
                QStringLiteral("bench-make"), kRecords);
            made.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-make"));
        Database::connect(dir.filePath(QStringLiteral("Data")));
        Database::useWriteAheadLog(Database::connection());
        return dir.path();
    }();
    return path;
}

FindReplace::Column column(const QString &name)
{
    const auto list = FindReplace::conditionColumns(CustomFieldNames());
    return *FindReplace::findColumn(list, name);
}

// One text column of the records of one style: about a tenth of the catalogue.
void BM_FindReplaceWithCondition(benchmark::State &state)
{
    home();
    const auto styles = FindReplace::conditionValues(Database::connection(), column(QStringLiteral("STYLE")));
    FindReplace::Request r;
    r.field = column(QStringLiteral("CONDITION"));
    r.hasCondition = true;
    r.conditionField = column(QStringLiteral("STYLE"));
    r.op = FindReplace::Operator::Equals;
    r.conditionValue = styles.last();
    int n = 0;
    for (auto _ : state) {
        r.value = QStringLiteral("Very Good %1").arg(++n);
        const auto out = FindReplace::apply(Database::connection(), r, InfoSettings(), false);
        if (!out.ok || out.changed == 0)
            state.SkipWithError("nothing replaced");
        state.counters["records"] = out.changed;
    }
}

// The same on every record, and on a column the song titles follow.
void BM_FindReplaceAllRecordsSongLine(benchmark::State &state)
{
    home();
    FindReplace::Request r;
    r.field = column(QStringLiteral("TITLEA2"));
    int n = 0;
    for (auto _ : state) {
        r.value = QStringLiteral("Part %1").arg(++n);
        if (!FindReplace::apply(Database::connection(), r, InfoSettings(), false).ok)
            state.SkipWithError("nothing replaced");
    }
}

void BM_RenumberByDisplayArtist(benchmark::State &state)
{
    home();
    qint64 start = 0;
    for (auto _ : state) {
        // A new starting number each time: every record gets a new number.
        start += 1000;
        const auto out = Renumber::apply(Database::connection(), Renumber::Order::DisplayArtist, start);
        if (!out.ok || out.renumbered < kRecords)
            state.SkipWithError("not renumbered");
    }
}

void BM_SafetyCopy(benchmark::State &state)
{
    home();
    for (auto _ : state) {
        const auto copy = SafetyCopy::make(home(), QStringLiteral("Bench"));
        if (!copy.ok)
            state.SkipWithError("no copy");
        state.counters["MB"] = double(QFileInfo(copy.folder + QStringLiteral("/Data/SL6Data.db")).size()) / 1e6;
    }
}

} // namespace

BENCHMARK(BM_FindReplaceWithCondition)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FindReplaceAllRecordsSongLine)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RenumberByDisplayArtist)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SafetyCopy)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
