// Timings of the relocations on a generated catalogue of 100,000 records in
// a copy of the default database:
//   build/bin/bench_lists [--benchmark_filter=...]
#include "app/Database.h"
#include "records/LocationOperations.h"
#include "platform/Prompter.h"
#include "records/SampleCatalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRecords = 100000;

// Says Yes to every question.
class YesPrompter : public Prompter
{
public:
    Answer ask(Kind, const QString &, Buttons buttons, const QString &) override
    {
        // Ok is given when Ok is the only button, Yes otherwise, so no confirmation halts the run.
        return buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
    }
    // The value offered as the default is accepted unchanged.
    std::optional<QString> input(const QString &, const QString &, const QString &value) override { return value; }
};

void connectCatalogue()
{
    static QTemporaryDir dir;
    // The lambda runs once; later calls only read the flag.
    static const bool done = [] {
        QDir().mkpath(dir.filePath(QStringLiteral("Data")));
        {
            // The inner block ends the made handle's life before removeDatabase, since Qt warns
            // when a connection is removed while a QSqlDatabase still refers to it.
            QSqlDatabase made = SampleCatalogue::createDatabase(
                QStringLiteral(STYLANO_BIN_DIR) + QStringLiteral("/Default Data/SL6Data.db"),
                dir.filePath(QStringLiteral("Data/SL6Data.db")), QStringLiteral("bench-make"), kRecords);
            made.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-make"));
        // Later code reaches the database only through Database::connection(), opened on the Data
        // folder made above.
        Database::connect(dir.filePath(QStringLiteral("Data")));
        Database::useWriteAheadLog(Database::connection());
        return true;
    }();
    (void)done;
}

// Half the catalogue selected (every other record) moved to another location.
void BM_RelocateHalfOfTheRecords(benchmark::State &state)
{
    connectCatalogue();
    QList<qint64> keys;
    QSqlQuery q(Database::connection());
    q.exec(QStringLiteral("SELECT RLOC FROM recs ORDER BY RLOC"));
    // Even positions in RLOC order are kept, rows 0, 2, 4 and so on: half the rows, rounded up.
    for (int n = 0; q.next(); ++n)
        if (n % 2 == 0)
            keys << q.value(0).toLongLong();
    YesPrompter yes;
    // The prompter is removed after the loop, so no pointer to the local yes outlives this
    // function.
    Prompter::setCurrent(&yes);
    int round = 0;
    for (auto _ : state) {
        const auto result = LocationOps::relocateSelected(Database::connection(), keys,
                                                          QStringLiteral("Box %1").arg(++round));
        if (!result.changed)
            state.SkipWithError("not relocated");
        state.counters["records"] = double(keys.size());
    }
    Prompter::setCurrent(nullptr);
}

} // namespace

BENCHMARK(BM_RelocateHalfOfTheRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // A core application is enough, because nothing here draws or opens a window.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
