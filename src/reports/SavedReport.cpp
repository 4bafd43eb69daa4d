/*
 * Turns a laid-out report into a saved document and back. record plays every page of a report into
 * a QPicture; write streams the paper size, resolution and each page's bytes after the magic
 * number and version, and read checks each of these in turn before it rebuilds the document.
 * toReport wraps a document in a report with one band per page, each band painting its recording
 * into an image when drawn. savedReports and fileNameFor list and name the files in a folder.
 */
#include "reports/SavedReport.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace SavedReport {

namespace {

// Pages are drawn into pictures at this resolution when shown again, and
// at less on paper so large that a page would take more pixels than this
// a side.
constexpr int kShowDpi = 200;
// At this limit a 50-inch side gets 4400 / 50 = 88 dots an inch, while letter paper (11 inches)
// keeps the full 200.
constexpr int kShowPixels = 4400;

// Whether a recording of a page plays back: its own mark, checksum and
// version all hold.
bool pageLoads(const QByteArray &bytes)
{
    // QPicture recordings begin with the "QPIC" signature, so bytes without it are refused before
    // QPicture::load is asked to check them.
    if (!bytes.startsWith("QPIC"))
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QPicture picture;
    return picture.load(&buffer);
}

QString inches(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

// Each page goes into its own QPicture; ending the painter finishes the recording before the
// picture is stored.
Document record(const BandReport &report)
{
    Document d;
    d.paper = report.setup().paperSize;
    for (int page = 0; page < report.pageCount(); ++page) {
        QPicture picture;
        QPainter painter(&picture);
        report.paintPage(painter, page, false);
        painter.end();
        // Every page's picture comes from the same painting device here, so the value from the
        // last page stands for all of them.
        d.dpi = picture.logicalDpiX();
        d.pages << picture;
    }
    return d;
}

// QSaveFile leaves an existing file untouched unless commit succeeds, so a failed write never
// leaves half a report in its place.
bool write(const QString &fileName, const Document &document, QString *error)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_6_4);
    // The order here is the order read expects: magic, version, width, height, dpi, page count,
    // then one byte array for each page.
    out << Magic << Version << document.paper.width() << document.paper.height() << qint32(document.dpi)
        << quint32(document.pages.size());
    for (const QPicture &page : document.pages)
        out << QByteArray(page.data(), page.size());
    if (out.status() != QDataStream::Ok || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

// Each check fails with a message in error and leaves the document untouched; it is only assigned
// once every page has loaded.
bool read(const QString &fileName, Document *document, QString *error)
{
    const QString notOurs = QStringLiteral("The file\n") + QDir::toNativeSeparators(fileName)
        + QStringLiteral("\nis not a saved report of Stylano 6 or it is damaged.");
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("The saved report could not be opened:\n") + file.errorString();
        return false;
    }
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint16 version = 0;
    double width = 0;
    double height = 0;
    qint32 dpi = 0;
    quint32 count = 0;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != Magic) {
        if (error)
            *error = notOurs;
        return false;
    }
    // A lower or equal version is accepted; only files from a later format version are refused.
    if (version > Version) {
        if (error)
            *error = QStringLiteral("The saved report was written by a newer version of Stylano 6.");
        return false;
    }
    in >> width >> height >> dpi >> count;
    if (in.status() != QDataStream::Ok) {
        if (error)
            *error = notOurs;
        return false;
    }
    const QString head = QStringLiteral("The saved report\n") + QDir::toNativeSeparators(fileName) + QLatin1Char('\n');
    // Bounds before anything is laid out: the paper in inches, the
    // resolution and the page count a file of this size can hold.
    if (!std::isfinite(width) || !std::isfinite(height) || width < MinPaperInches || height < MinPaperInches
        || width > MaxPaperInches || height > MaxPaperInches) {
        if (error)
            *error = head
                + QStringLiteral("has a paper size of %1 x %2 inches; a saved report's paper lies between %3 and %4 "
                                 "inches a side.")
                      .arg(inches(width), inches(height), inches(MinPaperInches), inches(MaxPaperInches));
        return false;
    }
    if (dpi < MinDpi || dpi > MaxDpi) {
        if (error)
            *error = head + QStringLiteral("gives its pages a resolution of %1 dots an inch; it lies between %2 and %3.")
                                .arg(dpi)
                                .arg(MinDpi)
                                .arg(MaxDpi);
        return false;
    }
    // Each page takes at least 8 bytes of the file, so an 800-byte file can claim at most 100
    // pages; this keeps reserve from taking memory for a false count.
    if (count > quint32(MaxPages) || count > quint64(file.size()) / 8) {
        if (error)
            *error = head + QStringLiteral("claims %1 pages; a file of %2 bytes holds at most %3.")
                                .arg(count)
                                .arg(file.size())
                                .arg(qMin<qint64>(MaxPages, file.size() / 8));
        return false;
    }
    Document d;
    d.paper = QSizeF(width, height);
    d.dpi = dpi;
    d.pages.reserve(qsizetype(count));
    QList<quint32> damaged;
    for (quint32 i = 0; i < count; ++i) {
        QByteArray bytes;
        in >> bytes;
        // A stream that runs short stops the reading at once: on the first page the file is
        // treated as not a saved report, later as cut off.
        if (in.status() != QDataStream::Ok) {
            if (error)
                *error = i == 0 ? notOurs
                                : head + QStringLiteral("ends after page %1 of its %2 pages; it is damaged.").arg(i).arg(count);
            return false;
        }
        // A page that fails to play back does not stop the loop, so every damaged page is
        // collected for one message.
        if (!pageLoads(bytes)) {
            damaged << i + 1;
            continue;
        }
        QPicture page;
        page.setData(bytes.constData(), uint(bytes.size()));
        d.pages << page;
    }
    if (!damaged.isEmpty()) {
        if (error) {
            QStringList numbers;
            // Only the first ten numbers are shown: with twelve damaged pages the list reads "1,
            // 2, ..., 10, ...".
            for (qsizetype k = 0; k < damaged.size() && k < 10; ++k)
                numbers << QString::number(damaged[k]);
            if (damaged.size() > 10)
                numbers << QStringLiteral("...");
            *error = head
                + (damaged.size() == 1 ? QStringLiteral("is damaged: page %1 of its %2 pages cannot be read.")
                                       : QStringLiteral("is damaged: pages %1 of its %2 pages cannot be read."))
                      .arg(numbers.join(QStringLiteral(", ")))
                      .arg(count);
        }
        return false;
    }
    *document = d;
    return true;
}

// The single column is as wide as the paper and each band as tall as it, so one band fills one
// page.
BandReport toReport(const Document &document)
{
    BandPageSetup setup;
    setup.paperSize = document.paper;
    setup.columnLefts = {0.0};
    setup.columnWidth = document.paper.width();
    setup.bandHeight = document.paper.height();
    setup.bandsPerColumn = 1;
    const QList<QPicture> pages = document.pages;
    const QSizeF paper = document.paper;
    // A document whose dpi is 0 (never recorded) is taken to be at 96.
    const double dpi = document.dpi > 0 ? document.dpi : 96;
    const int showDpi = qMax(1, qMin(kShowDpi, int(kShowPixels / qMax(1.0, qMax(paper.width(), paper.height())))));
    // At least one band is made, so an empty document still has one blank page; the callback draws
    // nothing for a band past the last page.
    return BandReport(setup, int(qMax<qsizetype>(1, pages.size())), [pages, paper, dpi, showDpi](int band, QList<BandElement> &out) {
        if (band >= pages.size())
            return;
        QImage image(qRound(paper.width() * showDpi), qRound(paper.height() * showDpi), QImage::Format_RGB32);
        // An image too large to allocate comes back null, and the band is then left empty.
        if (image.isNull())
            return;
        image.setDotsPerMeterX(qRound(showDpi / 0.0254));
        image.setDotsPerMeterY(qRound(showDpi / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Drawing a picture scales it from the resolution pictures have here
        // to the image's own; a recording made at another resolution is
        // brought to this one first.
        const double here = QPicture().logicalDpiX();
        // For example, a recording made at 600 dpi where pictures have 96 is scaled by 96 / 600 =
        // 0.16.
        painter.scale(here / dpi, here / dpi);
        painter.drawPicture(0, 0, pages[band]);
        painter.end();
        out << BandElement::picture(QRectF(QPointF(0, 0), paper), image).named(QStringLiteral("page"));
    });
}

QStringList savedReports(const QString &folder)
{
    QStringList files = QDir(folder).entryList({QStringLiteral("*.rps")}, QDir::Files);
    std::sort(files.begin(), files.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return files;
}

// For example " Q1/Sales " gives "Q1_Sales.rps"; a blank name gives "Report.rps".
QString fileNameFor(const QString &folder, const QString &name)
{
    QString safe = name.trimmed();
    for (QChar &ch : safe)
        if (QStringLiteral("\\/:*?\"<>|").contains(ch) || ch.unicode() < 32)
            ch = QLatin1Char('_');
    if (safe.isEmpty())
        safe = QStringLiteral("Report");
    return QDir(folder).filePath(safe + QStringLiteral(".rps"));
}

} // namespace SavedReport
