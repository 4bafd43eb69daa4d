// Timings of the Reports grid on a generated catalogue of 100,000 records in
// a copy of the default database: the grid's model opened, grouped by style
// with its sums, and 10,000 rows printed to PDF; and a plain listing of
// 10,000 rows to PDF against reportlab_listing.py drawing the same rows
// with ReportLab (run with /usr/bin/python3 when ReportLab is installed),
// as a ratio of CPU times (ours / ReportLab's); and the 100,000 records
// grouped by style to a PDF file as --print-report prints them, and their
// print preview's first page.
//   build/bin/bench_reports [--benchmark_filter=...]
#include "platform/CaseFolding.h"
#include "platform/GridModel.h"
#include "records/SampleCatalogue.h"
#include "reports/GridReportPrint.h"
#include "reports/ReportGrid.h"
#include "reports/ReportGroups.h"
#include "platform/ui/PageView.h"
#include "reports/ui/TGridReportPreviewF.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <ctime>
#include <cstdio>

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

// The grid setting of the printed benchmarks: the five columns shown, as
// --print-report reads it, and the model over the columns it prints.
ReportGrid::Setting printSetting(const QStringList &groups)
{
    const GridColumns all = ReportGrid::columns({});
    ReportGrid::Setting setting;
    setting.layout = GridLayout::design(all);
    for (GridLayout::Column &c : setting.layout.columns)
        c.visible = QStringList{"DISPARTIST", "SONGA", "SONGB", "RECCOST", "RECVAL"}.contains(c.name);
    setting.groups = groups;
    setting.look.footer = true;
    return setting;
}

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double childrenCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The plain listing --print-report writes for a grid setting without groups:
// 10,000 rows in display-artist order, five columns, the page header and the
// summary footer, from the model to the PDF file. Beside it, in the same run,
// ReportLab's canvas drawing the same rows (cells as this program shows
// them), and the ratio of the two CPU times.
void BM_PlainListing10000AgainstReportLab(benchmark::State &state)
{
    const QSqlDatabase db = catalogue();
    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("ours.pdf"));
    const QString theirs = dir.filePath(QStringLiteral("reportlab.pdf"));
    const QString rowsFile = dir.filePath(QStringLiteral("rows.tsv"));
    const char *names[] = {"DISPARTIST", "SONGA", "SONGB", "RECCOST", "RECVAL"};
    double ourCpu = 0, theirCpu = 0;
    int pages = 0;
    bool reportLab = true;
    for (auto _ : state) {
        const double start = processCpuSeconds();
        GridModel m(db, QStringLiteral("recs"), QStringLiteral("RLOC"),
                    ReportGrid::printedColumns(ReportGrid::columns({}), printSetting({})));
        m.setSortKeys({{QStringLiteral("DISPARTIST"), Qt::AscendingOrder}});
        m.refresh();
        const double opened = processCpuSeconds();
        GridReportPrint::Source source;
        source.model = &m;
        for (const char *c : names)
            source.visibleColumns << std::pair{m.columnIndex(QLatin1String(c)), 150};
        source.onlyRows = true;
        for (int r = 0; r < 10000 && r < m.rowCount(); ++r)
            source.rows << r;
        source.footer = true;
        source.countColumn = 0;
        source.title = QStringLiteral("Bench");
        const GridReportPrint::Content content = GridReportPrint::collect(source);
        const double collected = processCpuSeconds();
        const BandReport report = GridReportPrint::makeReport(content, {}, QDate(2026, 12, 13));
        QString error;
        if (!report.writePdf(ours, &error))
            state.SkipWithError(error.toLocal8Bit().constData());
        ourCpu = processCpuSeconds() - start;
        state.counters["model_s"] = opened - start;
        state.counters["collect_s"] = collected - opened;
        state.counters["pdf_s"] = processCpuSeconds() - collected;
        pages = report.pageCount();

        // The same cells for the script (not timed).
        state.PauseTiming();
        QFile tsv(rowsFile);
        tsv.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QTextStream out(&tsv);
        QStringList head;
        for (const GridReportPrint::Column &c : content.columns)
            head << c.caption + QStringLiteral(":") + QString::number(c.width);
        out << head.join(QLatin1Char('\t')) << '\n';
        for (const GridReportPrint::Line &l : content.lines)
            if (l.kind == GridReportPrint::Line::Kind::Row)
                out << l.cells.join(QLatin1Char('\t')).replace(QLatin1Char('\n'), QLatin1Char(' ')) << '\n';
        out.flush();
        tsv.close();
        state.ResumeTiming();

        const double before = childrenCpuSeconds();
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(STYLANO_BENCH_DIR) + QStringLiteral("/reportlab_listing.py"), rowsFile, theirs});
        const bool ran = python.waitForFinished(600000);
        theirCpu = childrenCpuSeconds() - before;
        reportLab = ran && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
    }
    state.counters["pages"] = pages;
    state.counters["ours_cpu_s"] = ourCpu;
    if (reportLab) {
        state.counters["reportlab_cpu_s"] = theirCpu;
        state.counters["ratio"] = theirCpu > 0 ? ourCpu / theirCpu : 0;
        std::fprintf(stderr, "Plain listing of 10,000 rows: %.2f s CPU here, %.2f s with ReportLab, ratio %.2f\n",
                     ourCpu, theirCpu, theirCpu > 0 ? ourCpu / theirCpu : 0.0);
    } else {
        std::fprintf(stderr, "ReportLab is not installed for /usr/bin/python3: the ratio is skipped "
                             "(%.2f s CPU here).\n", ourCpu);
    }
}

// What --print-report does for a grid setting grouped by style: every one
// of the 100,000 records with its group rows and footers and the summary,
// from opening the model to the finished PDF file, in CPU seconds. With
// argument 1 the rows are read as --print-report reads them, in one pass
// over the table; with 0 from the grid model's pages by key, as the
// preview reads them (and as printing did before), for comparison.
void BM_Print100000GroupedRows(benchmark::State &state)
{
    const QSqlDatabase db = catalogue();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("grouped.pdf"));
    const ReportGrid::Setting setting = printSetting({QStringLiteral("STYLE")});
    double cpu = 0;
    int pages = 0;
    for (auto _ : state) {
        const double start = processCpuSeconds();
        GridModel m(db, QStringLiteral("recs"), QStringLiteral("RLOC"),
                    ReportGrid::printedColumns(ReportGrid::columns({}), setting));
        m.setSortKeys(sortWithGroups(setting.groups, {{QStringLiteral("DISPARTIST"), Qt::AscendingOrder}}));
        m.refresh();
        const double opened = processCpuSeconds();
        ReportGroups groups;
        groups.build(db, m, setting.groups);
        const double grouped = processCpuSeconds();
        GridReportPrint::Source source;
        source.model = &m;
        source.groups = &groups;
        QList<int> visible;
        for (const GridLayout::Column &c : setting.layout.normalized(m.columns()).columns)
            if (c.visible) {
                source.visibleColumns << std::pair{m.columnIndex(c.name), c.width};
                visible << m.columnIndex(c.name);
            }
        source.footer = true;
        source.countColumn = ReportGrid::footerCountColumn(m.columns(), visible);
        source.title = QStringLiteral("Bench");
        GridReportPrint::Content content;
        if (state.range(0) == 1) {
            content = GridReportPrint::collect(source);
        } else {
            GridReportPrint::Collector byKey(source);
            byKey.step(byKey.rowCount());
            content = byKey.content();
        }
        const double collected = processCpuSeconds();
        const BandReport report = GridReportPrint::makeReport(content, {}, QDate(2026, 12, 13));
        QString error;
        if (!report.writePdf(pdf, &error))
            state.SkipWithError(error.toLocal8Bit().constData());
        cpu = processCpuSeconds() - start;
        pages = report.pageCount();
        state.counters["model_s"] = opened - start;
        state.counters["groups_s"] = grouped - opened;
        state.counters["collect_s"] = collected - grouped;
        state.counters["pdf_s"] = processCpuSeconds() - collected;
    }
    state.counters["pages"] = pages;
    state.counters["cpu_s"] = cpu;
    std::fprintf(stderr, "100,000 records grouped by style, rows read %s: %d pages in %.2f s CPU\n",
                 state.range(0) == 1 ? "in one pass" : "by key", pages, cpu);
}

// The print preview of the 100,000 records grouped by style, from the
// Print command (the grid's model already open) to the first page on the
// screen, and on to every page laid out while the window takes events.
void BM_PreviewFirstPage100000GroupedRows(benchmark::State &state)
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
    source.footer = true;
    source.countColumn = 0;
    source.title = QStringLiteral("Bench");
    double first = 0, all = 0;
    int pages = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        TGridReportPreviewF preview(std::make_shared<GridReportPrint::Collector>(source), QDate(2026, 12, 13), {},
                                    QStringLiteral("Bench"));
        preview.resize(1000, 900);
        preview.show();
        preview.preview()->viewport()->grab();
        first = clock.nsecsElapsed() / 1e9;
        while (!preview.isComplete())
            QApplication::processEvents();
        all = clock.nsecsElapsed() / 1e9;
        pages = preview.report().pageCount();
    }
    state.counters["first_page_s"] = first;
    state.counters["all_pages_s"] = all;
    state.counters["pages"] = pages;
    std::fprintf(stderr, "Preview of 100,000 grouped records: first page after %.2f s, all %d pages after %.2f s\n",
                 first, pages, all);
}

} // namespace

BENCHMARK(BM_OpenModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupByStyle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Print10000Rows)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlainListing10000AgainstReportLab)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Print100000GroupedRows)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PreviewFirstPage100000GroupedRows)->Unit(benchmark::kMillisecond)->Iterations(1);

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
