// Timings of the record grid's model on a generated catalogue of 100,000
// records in a copy of the default database:
//   build/bin/bench_grid [--benchmark_filter=...]
#include "app/Database.h"
#include "platform/DataSet.h"
#include "platform/GridModel.h"
#include "records/RecordGridColumns.h"
#include "records/SampleCatalogue.h"

#include "platform/ui/DataGrid.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRecords = 100000;

// The statics make the first call generate the catalogue and every later call return the same
// connection, so all benchmarks in the run share one file, and BM_PostEdit's journal settings and
// edits stay visible to anything that runs after it.
QSqlDatabase catalogue()
{
    // STYLANO_BENCH_DB names a file to keep the catalogue in for a look.
    static QTemporaryDir dir;
    // The path is chosen once; without the variable the file sits in the temporary folder, which
    // QTemporaryDir removes when the program exits.
    static const QString path = qEnvironmentVariableIsSet("STYLANO_BENCH_DB")
                                    ? qEnvironmentVariable("STYLANO_BENCH_DB")
                                    : dir.filePath(QStringLiteral("SL6Data.db"));
    static QSqlDatabase db = SampleCatalogue::createDatabase(
        QStringLiteral(STYLANO_BIN_DIR) + QStringLiteral("/Default Data/SL6Data.db"), path,
        QStringLiteral("bench"), kRecords);
    return db;
}

// Each call builds a fresh model over the recs table keyed on RLOC, sorted ascending by
// DISPARTIST, so every benchmark starts from the order the grid opens with.
std::unique_ptr<GridModel> openModel()
{
    auto m = std::make_unique<GridModel>(catalogue(), QStringLiteral("recs"), QStringLiteral("RLOC"),
                                         recordGridColumns());
    m->setSortKeys({{QStringLiteral("DISPARTIST"), Qt::AscendingOrder}});
    return m;
}

// Opening: the key list in display artist order, the first screen of rows
// and the footer.
void BM_OpenGrid(benchmark::State &state)
{
    // The first call generates all 100,000 records; making it here keeps that cost out of the
    // timed loop.
    catalogue();
    for (auto _ : state) {
        auto m = openModel();
        // Rows 0 to 39 of column 0 stand for the rows a first screen asks for.
        for (int r = 0; r < 40; ++r)
            benchmark::DoNotOptimize(m->data(m->index(r, 0)));
        benchmark::DoNotOptimize(m->footerValue(m->columnIndex(QStringLiteral("RECCOST"))));
        if (m->rowCount() < kRecords) // the default data brings its sample record too
            state.SkipWithError("wrong row count");
    }
}

// The grid window on 100,000 rows: model, view, footer, first screen painted.
void BM_OpenGridWindow(benchmark::State &state)
{
    catalogue();
    for (auto _ : state) {
        auto m = openModel();
        // Declared after the model, the grid is destroyed first at the end of each iteration, so
        // the view never outlives the model it shows.
        DataGrid grid;
        grid.setModel(m.get());
        // The fixed 1000 x 600 size sets how many rows are painted, and grab() renders the widget
        // into a pixmap, which forces layout and painting even on the offscreen platform.
        grid.resize(1000, 600);
        benchmark::DoNotOptimize(grid.grab());
    }
}

void BM_SortByDisplayArtist(benchmark::State &state)
{
    auto m = openModel();
    bool desc = false;
    for (auto _ : state) {
        // The direction flips on every pass, so each setSortKeys asks for a different order than
        // the one in place, and reading row 0 afterwards fetches a row in the new order.
        desc = !desc;
        m->setSortKeys({{QStringLiteral("DISPARTIST"), desc ? Qt::DescendingOrder : Qt::AscendingOrder}});
        benchmark::DoNotOptimize(m->data(m->index(0, 0)));
    }
}

void BM_SortBySongThenLabel(benchmark::State &state)
{
    auto m = openModel();
    bool desc = false;
    for (auto _ : state) {
        desc = !desc;
        // Only the first key's direction alternates; LABEL stays ascending as the tie-breaker
        // within equal SONGA values.
        m->setSortKeys({{QStringLiteral("SONGA"), desc ? Qt::DescendingOrder : Qt::AscendingOrder},
                        {QStringLiteral("LABEL"), Qt::AscendingOrder}});
        benchmark::DoNotOptimize(m->data(m->index(0, 0)));
    }
}

void BM_FilterByStyle(benchmark::State &state)
{
    auto m = openModel();
    // The column index is looked up once, outside the timed loop.
    const int style = m->columnIndex(QStringLiteral("STYLE"));
    bool rock = false;
    for (auto _ : state) {
        // Alternating between Rock and Soul makes every call a real filter change; the first row
        // and the RECCOST footer are then read as the grid would after filtering.
        rock = !rock;
        m->setColumnFilter(style, FilterNode::condition(QStringLiteral("STYLE"), FilterOp::Equal,
                                                        rock ? QStringLiteral("Rock") : QStringLiteral("Soul")));
        benchmark::DoNotOptimize(m->data(m->index(0, 0)));
        benchmark::DoNotOptimize(m->footerValue(m->columnIndex(QStringLiteral("RECCOST"))));
    }
}

void BM_ScrollToLastRow(benchmark::State &state)
{
    auto m = openModel();
    for (auto _ : state) {
        // With timing paused, the refresh leaves nothing cached, so the timed part measures cold
        // reads at the far end of the key list.
        state.PauseTiming();
        m->refresh(); // nothing cached
        state.ResumeTiming();
        const int last = m->rowCount() - 1;
        // 40 rows from the last one upwards, times 10 columns, gives 400 cells per pass.
        for (int r = last; r > last - 40; --r)
            for (int c = 0; c < 10; ++c)
                benchmark::DoNotOptimize(m->data(m->index(r, c)));
    }
}

void BM_IncrementalSearch(benchmark::State &state)
{
    auto m = openModel();
    const int col = m->columnIndex(QStringLiteral("DISPARTIST"));
    // The model from openModel is sorted by DISPARTIST, the same column the prefix is searched in.
    for (auto _ : state)
        benchmark::DoNotOptimize(m->findPrefix(col, QStringLiteral("The Satin")));
}

// One record edit posted through the record table's cursor, and the grid
// told about it. Argument 0: the rollback journal with a full sync at
// every commit (SQLite's defaults); 1: the write-ahead log the program
// puts the user's data file in (Database::useWriteAheadLog).
void BM_PostEdit(benchmark::State &state)
{
    QSqlDatabase db = catalogue();
    // Argument 1 switches the shared connection to the write-ahead log; argument 0 sets the
    // rollback journal and full sync explicitly. Either setting stays on the connection after this
    // benchmark.
    if (state.range(0) == 1) {
        if (!Database::useWriteAheadLog(db)) {
            state.SkipWithError("cannot switch to the write-ahead log");
            return;
        }
    } else {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA journal_mode=DELETE")) || !q.exec(QStringLiteral("PRAGMA synchronous=FULL"))) {
            state.SkipWithError("cannot switch to the rollback journal");
            return;
        }
    }
    auto m = openModel();
    // The middle row of the sorted key list; for example 100,001 rows give row 50,000.
    const qint64 key = m->keyAt(m->rowCount() / 2);
    DataSet recs(QStringLiteral("recs"), catalogue());
    // The cursor must open and be placed on that key before any edit; otherwise the benchmark
    // stops with an error.
    if (!recs.open() || !recs.locate(key)) {
        state.SkipWithError("cannot open the record table");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        // The counter makes each post write a different title ("Edited 1", "Edited 2", ...), so
        // every pass changes the row.
        recs.setValue(QStringLiteral("SONGA"), QStringLiteral("Edited %1").arg(++n));
        recs.setValue(QStringLiteral("MODDATE"), QDate(2026, 12, 13));
        if (!recs.post())
            state.SkipWithError("post failed");
        // refreshKey tells the model that this one key changed; rowOfKey then finds its row, and
        // reading column 1 there brings the edited record back through the model.
        m->refreshKey(key);
        benchmark::DoNotOptimize(m->data(m->index(m->rowOfKey(key), 1)));
    }
}

} // namespace

BENCHMARK(BM_OpenGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenGridWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByDisplayArtist)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortBySongThenLabel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterByStyle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollToLastRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncrementalSearch)->Unit(benchmark::kMillisecond);
// Real time is measured because a commit waits on the disk sync, which CPU time would not count.
BENCHMARK(BM_PostEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    // A platform set by the caller is kept; otherwise the offscreen one lets the widget benchmarks
    // run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A QApplication is needed rather than a core application, because DataGrid is a widget.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
