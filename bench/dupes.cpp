// Timings of the duplicate check on a generated catalogue of 100,000
// records in a copy of the default database: one keystroke is one search
// for the text typed so far, rows read, and in the window the list refilled.
//   build/bin/bench_dupes [--benchmark_filter=...]
#include "platform/CaseFolding.h"
#include "records/SampleCatalogue.h"
#include "reports/DuplicateCheck.h"

#include "reports/ui/TDupeCkF.h"

#include <QApplication>
#include <QLineEdit>
#include <QTreeView>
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
        // The program's connection compares every letter without case.
        CaseFolding::install(d);
        return d;
    }();
    return db;
}

// One keystroke: the search for the text so far, all matching rows read.
void BM_Keystroke(benchmark::State &state, const char *text)
{
    const QSqlDatabase db = catalogue();
    const QString typed = QString::fromUtf8(text);
    qsizetype rows = 0;
    for (auto _ : state) {
        QString error;
        const auto matches = DuplicateCheck::find(db, typed, &error);
        if (!error.isEmpty())
            state.SkipWithError(error.toUtf8().constData());
        rows = matches.size();
        benchmark::DoNotOptimize(matches);
    }
    state.counters["rows"] = double(rows);
}

// Typing "Crazy Arms" one letter after another: ten searches.
void BM_TypeATitle(benchmark::State &state)
{
    const QSqlDatabase db = catalogue();
    const QString title = QStringLiteral("Crazy Arms");
    for (auto _ : state)
        for (int n = 1; n <= title.size(); ++n)
            benchmark::DoNotOptimize(DuplicateCheck::find(db, title.left(n)));
    state.counters["per keystroke"] =
        benchmark::Counter(double(title.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The window shown, the list refilled and painted for one keystroke (the
// text goes back and forth between "Cra" and "Craz", 2,000 rows or more).
void BM_WindowKeystroke(benchmark::State &state)
{
    TDupeCkF w(catalogue(), false);
    w.show();
    QApplication::processEvents();
    bool longer = false;
    for (auto _ : state) {
        longer = !longer;
        w.searchBox()->setText(longer ? QStringLiteral("Craz") : QStringLiteral("Cra"));
        w.matchList()->viewport()->repaint();
        QApplication::processEvents();
    }
    state.counters["rows"] = w.matchCount();
}

} // namespace

BENCHMARK_CAPTURE(BM_Keystroke, first_letter, "C")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, three_letters, "Cra")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, a_word, "Crazy")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, two_words, "Crazy Love")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Keystroke, no_match, "Zq")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeATitle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowKeystroke)->Unit(benchmark::kMillisecond);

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
