// Timings of the sleeve pictures while moving through records whose sleeves
// are large scans: every record has a 3000 x 3000 JPEG front in slot 1 and
// back in slot 2 (made here, one file per record, so that each move meets
// pictures not read before). One step is the move to the next record and
// the sleeve page - four thumbnails and the large picture - and the shown
// viewer refreshed and painted.
//   build/bin/bench_sleeves [--benchmark_filter=...]
#include "app/ProgramFolders.h"
#include "platform/DataSet.h"
#include "records/SampleCatalogue.h"
#include "reports/SleevePictures.h"

#include "reports/ui/RecordSleeves.h"
#include "reports/ui/SleevePage.h"
#include "reports/ui/TSleeveF.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRecords = 200;
constexpr int kSide = 3000;

// A scan-like picture: gradients and rings, so the JPEG is not trivially small.
QImage scan(int seed)
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, kSide, kSide);
    g.setColorAt(0, QColor::fromHsv((seed * 37) % 360, 160, 200));
    g.setColorAt(1, QColor::fromHsv((seed * 37 + 120) % 360, 200, 90));
    p.fillRect(image.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    for (int r = 60; r < kSide / 2; r += 45) {
        p.setPen(QPen(QColor::fromHsv((seed * 11 + r) % 360, 120, 240), 9));
        p.drawEllipse(QPoint(kSide / 2, kSide / 2), r, r);
    }
    QFont font;
    font.setPixelSize(kSide / 10);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(image.rect(), Qt::AlignTop | Qt::AlignHCenter, QStringLiteral("SIDE %1").arg(seed));
    return image;
}

struct Fixture
{
    QTemporaryDir home;
    QSqlDatabase db;
    qint64 jpegBytes = 0;

    Fixture()
    {
        programFolders() = ProgramFolders::forHome(home.path());
        programFolders().createMissing();
        db = SampleCatalogue::createDatabase(QStringLiteral(STYLANO_BIN_DIR) + QStringLiteral("/Default Data/SL6Data.db"),
                                             home.filePath(QStringLiteral("SL6Data.db")), QStringLiteral("bench"),
                                             kRecords);
        // Two encoded scans, copied under a name per record and side: the
        // files are distinct to the program, the bench starts fast.
        const QString folder = programFolders().sleeveImages;
        QSqlQuery q(db);
        q.exec(QStringLiteral("UPDATE recs SET SLVIMAGE1 = 'rec' || RLOC || '-1.jpg',"
                              " SLVIMAGE2 = 'rec' || RLOC || '-2.jpg'"));
        QList<qint64> keys;
        q.exec(QStringLiteral("SELECT RLOC FROM recs"));
        while (q.next())
            keys << q.value(0).toLongLong();
        for (int side = 0; side < 2; ++side) {
            const QString first = folder + QStringLiteral("scan-%1.jpg").arg(side);
            scan(side).save(first, "JPG", 90);
            jpegBytes = QFile(first).size();
            for (qint64 key : keys)
                QFile::copy(first, folder + QStringLiteral("rec%1-%2.jpg").arg(key).arg(side + 1));
        }
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// The next record shown: the sleeve page (the current slot large and its
// thumbnail) and the viewer, painted; with allThumbnails, also the other
// slots' thumbnails, which otherwise follow when the window is idle.
void BM_NextRecordSleeve(benchmark::State &state, bool allThumbnails)
{
    Fixture &f = fixture();
    DataSet recs(QStringLiteral("recs"), f.db);
    recs.open();
    QWidget window;
    auto *page = new SleevePage(&window);
    window.resize(900, 420);
    window.show();
    RecordSleeves::Host host;
    host.dialogParent = &window;
    RecordSleeves sleeves(recs, page, host);
    sleeves.setViewerShown(true);
    QApplication::processEvents();
    for (auto _ : state) {
        if (!recs.next())
            recs.first();
        sleeves.showRecord();
        if (allThumbnails)
            sleeves.fillThumbnails();
        page->repaint();
        sleeves.viewer()->repaint();
    }
    state.counters["files read"] = benchmark::Counter(double(sleeves.cache().reads()), benchmark::Counter::kAvgIterations);
    state.counters["jpeg KB"] = double(f.jpegBytes / 1024);
}

// One 3000 x 3000 scan read for the small boxes (as the cache reads it).
void BM_ReadScanScaled(benchmark::State &state)
{
    Fixture &f = fixture();
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(SleevePictures::loadScaled(
            programFolders().sleeveImages + QStringLiteral("scan-%1.jpg").arg(n++ % 2),
            QSize(SleevePictureCache::BaseSide, SleevePictureCache::BaseSide), SleevePictureCache::Fit::KeepAspect));
    (void)f;
}

// One 3000 x 3000 scan read whole and then scaled, for comparison.
void BM_ReadWholeScanThenScale(benchmark::State &state)
{
    Fixture &f = fixture();
    int n = 0;
    for (auto _ : state) {
        ++n;
        QImage image(programFolders().sleeveImages + QStringLiteral("scan-%1.jpg").arg(n % 2));
        benchmark::DoNotOptimize(image.scaled(SleevePage::LargeSide, SleevePage::LargeSide, Qt::KeepAspectRatio,
                                              Qt::SmoothTransformation));
    }
    (void)f;
}

} // namespace

BENCHMARK_CAPTURE(BM_NextRecordSleeve, shown_at_once, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NextRecordSleeve, with_every_thumbnail, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadScanScaled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWholeScanThenScale)->Unit(benchmark::kMillisecond);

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
