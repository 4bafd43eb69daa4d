// The saved report (.rps) reader on any bytes; the pages of a report it
// accepts are played back as the preview draws them.
#include "FuzzSupport.h"
#include "reports/SavedReport.h"

#include <QImage>
#include <QPainter>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = Fuzz::writeScratchFile(QStringLiteral("report.rps"), Fuzz::bytesOf(data, size));
    SavedReport::Document document;
    QString error;
    if (!SavedReport::read(path, &document, &error))
        return 0;
    QImage page(64, 64, QImage::Format_ARGB32_Premultiplied);
    for (const QPicture &picture : std::as_const(document.pages)) {
        QPainter painter(&page);
        painter.scale(0.1, 0.1);
        painter.drawPicture(0, 0, picture);
    }
    SavedReport::toReport(document);
    return 0;
}
