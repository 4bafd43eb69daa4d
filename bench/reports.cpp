// Timings of the Reports grid on a generated catalogue of 100,000 records in
// a copy of the default database: the grid's model opened, grouped by style
// with its sums, and 10,000 rows printed to PDF.
//   build/bin/bench_reports [--benchmark_filter=...]
#include "platform/CaseFolding.h"
#include "platform/GridModel.h"
#include "records/SampleCatalogue.h"
#include "reports/GridReportPrint.h"
#include "reports/ReportGrid.h"
#include "reports/ReportGroups.h"

#include <QApplication>
#include <QBuffer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRecords = 100000;

QSqlDatabase catalogue()
{
    static QTemporaryDir dir;
    static QSqlDatabase db = [] {
        QSqlDatabase d = SampleCatalogue::createDatabase(
            QStringLiteral(STYLANO_BIN_DIR) + QStringLiteral("/Default Data/SL6Data.db"),
            dir.filePath(QStringLiteral("SL6Data.db")), QStringLiteral("bench"), kRecords);
        CaseFolding::install(d);
        return d;
    }();
    return db;
}

// The window's model over every record, sorted by display artist.
void BM_OpenModel(benchmark::State &state)
{
    const QSqlDatabase db = catalogue();
    for (auto _ : state) {
        GridModel m(db, QStringLiteral("recs"), QStringLiteral("RLOC"), ReportGrid::columns({}));
        m.setSortKeys({{QStringLiteral("DISPARTIST"), Qt::AscendingOrder}});
        m.refresh();
        benchmark::DoNotOptimize(m.displayText(0, 0));
        state.counters["rows"] = m.rowCount();
    }
}

// Grouping by style: the model sorted by style first, then the groups
// with their counts and sums found.
void BM_GroupByStyle(benchmark::State &state)
{
    const QSqlDatabase db = catalogue();
    GridModel m(db, QStringLiteral("recs"), QStringLiteral("RLOC"), ReportGrid::columns({}));
    for (auto _ : state) {
        m.setSortKeys(sortWithGroups({QStringLiteral("STYLE")}, {{QStringLiteral("DISPARTIST"), Qt::AscendingOrder}}));
        m.refresh();
        ReportGroups groups;
        groups.build(db, m, {QStringLiteral("STYLE")});
        state.counters["groups"] = double(groups.topLevel().size());
        m.setSortKeys({});
    }
}

// The groups alone, on a model already sorted for them.
void BM_GroupsOnly(benchmark::State &state)
{
    const QSqlDatabase db = catalogue();
    GridModel m(db, QStringLiteral("recs"), QStringLiteral("RLOC"), ReportGrid::columns({}));
    m.setSortKeys(sortWithGroups({QStringLiteral("STYLE")}, {{QStringLiteral("DISPARTIST"), Qt::AscendingOrder}}));
    m.refresh();
    for (auto _ : state) {
        ReportGroups groups;
        groups.build(db, m, {QStringLiteral("STYLE")});
        state.counters["groups"] = double(groups.topLevel().size());
    }
}

// 10,000 rows, grouped by style, five columns and the summary, to PDF.
void BM_Print10000Rows(benchmark::State &state)
{
    const QSqlDatabase db = catalogue();
    GridModel m(db, QStringLiteral("recs"), QStringLiteral("RLOC"), ReportGrid::columns({}));
    m.setSortKeys(sortWithGroups({QStringLiteral("STYLE")}, {{QStringLiteral("DISPARTIST"), Qt::AscendingOrder}}));
    m.refresh();
    ReportGroups groups;
    groups.build(db, m, {QStringLiteral("STYLE")});
    GridReportPrint::Source source;
    source.model = &m;
    source.groups = &groups;
    for (const char *c : {"DISPARTIST", "SONGA", "SONGB", "RECCOST", "RECVAL"})
        source.visibleColumns << std::pair{m.columnIndex(QLatin1String(c)), 150};
    source.onlyRows = true;
    for (int r = 0; r < 10000; ++r)
        source.rows << r;
    source.footer = true;
    source.countColumn = 0;
    source.title = QStringLiteral("Bench");
    int pages = 0;
    for (auto _ : state) {
        const BandReport report = GridReportPrint::makeReport(GridReportPrint::collect(source), {}, QDate(2026, 12, 13));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        report.writePdf(&buffer);
        pages = report.pageCount();
    }
    state.counters["pages"] = pages;
}

} // namespace

BENCHMARK(BM_OpenModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupByStyle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Print10000Rows)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
