#include "reports/SavedReport.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>

namespace SavedReport {

namespace {

// Pages are drawn into pictures at this resolution when shown again.
constexpr int kShowDpi = 200;

} // namespace

Document record(const BandReport &report)
{
    Document d;
    d.paper = report.setup().paperSize;
    for (int page = 0; page < report.pageCount(); ++page) {
        QPicture picture;
        QPainter painter(&picture);
        report.paintPage(painter, page, false);
        painter.end();
        d.dpi = picture.logicalDpiX();
        d.pages << picture;
    }
    return d;
}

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
    if (version > Version) {
        if (error)
            *error = QStringLiteral("The saved report was written by a newer version of Stylano 6.");
        return false;
    }
    in >> width >> height >> dpi >> count;
    // A page is at least a few bytes: a count beyond the file's size is damage.
    if (in.status() != QDataStream::Ok || width <= 0 || height <= 0 || width > 100 || height > 100 || dpi <= 0
        || count > quint64(file.size())) {
        if (error)
            *error = notOurs;
        return false;
    }
    Document d;
    d.paper = QSizeF(width, height);
    d.dpi = dpi;
    for (quint32 i = 0; i < count; ++i) {
        QByteArray bytes;
        in >> bytes;
        // Every recording starts with the picture format's own mark.
        if (in.status() != QDataStream::Ok || !bytes.startsWith("QPIC")) {
            if (error)
                *error = notOurs;
            return false;
        }
        QPicture page;
        page.setData(bytes.constData(), uint(bytes.size()));
        d.pages << page;
    }
    *document = d;
    return true;
}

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
    const double dpi = document.dpi > 0 ? document.dpi : 96;
    return BandReport(setup, int(qMax<qsizetype>(1, pages.size())), [pages, paper, dpi](int band, QList<BandElement> &out) {
        if (band >= pages.size())
            return;
        QImage image(qRound(paper.width() * kShowDpi), qRound(paper.height() * kShowDpi), QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(kShowDpi / 0.0254));
        image.setDotsPerMeterY(qRound(kShowDpi / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Drawing a picture scales it from the resolution pictures have here
        // to the image's own; a recording made at another resolution is
        // brought to this one first.
        const double here = QPicture().logicalDpiX();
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
