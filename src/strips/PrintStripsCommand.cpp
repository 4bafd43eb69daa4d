#include "strips/PrintStripsCommand.h"

#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "strips/PrintQueue.h"
#include "strips/StripLayout.h"

#include <QDir>
#include <QTextStream>

int printStripsToPdf(const QString &pdfFile, const QString &type, const QString &sides, int blanks,
                     QTextStream &out, QTextStream &err)
{
    const Settings &config = settings();
    const ProgramFolders &folders = programFolders();

    const QString recordType = type.isEmpty() ? config.recordType : type;
    if (recordType != QLatin1String("45") && recordType != QLatin1String("78")) {
        err << "The record type must be 45 or 78, not \"" << type << "\".\n";
        return 1;
    }
    int side78 = config.side78;
    const QString side = sides.toLower();
    if (side == QLatin1String("a"))
        side78 = 0;
    else if (side == QLatin1String("b"))
        side78 = 1;
    else if (side == QLatin1String("both"))
        side78 = 2;
    else if (!side.isEmpty()) {
        err << "The sides must be a, b or both, not \"" << sides << "\".\n";
        return 1;
    }
    if (blanks < 0 || blanks > kMaxBlankStrips) {
        err << "The number of blank strips must be between 0 and " << kMaxBlankStrips << ".\n";
        return 1;
    }
    if (pdfFile.isEmpty()) {
        err << "No PDF file was named.\n";
        return 1;
    }

    PrintQueueOptions options;
    options.recordType = recordType;
    options.blanks = blanks;
    options.side78 = side78;
    options.order = config.prefs.tsPrintOrder;
    options.noStripsMessage = false;
    const PrintQueueResult queue = BuildPrintQueue(options);
    if (!queue.ok) {
        err << "The print list could not be built: " << queue.error << "\n";
        return 1;
    }
    if (!queue.hasRows) {
        out << "There are no records marked for printing.\n";
        return 2;
    }
    QString error;
    QList<StripRow> rows = ReadPrintQueue(Database::connection(), &error);
    if (!error.isEmpty()) {
        err << "The print list could not be read: " << error << "\n";
        return 1;
    }

    const QString settingFile = recordType == QLatin1String("78") ? config.printName78 : config.printName45;
    StripSettings strip = StripSettings::load(folders.data + settingFile, recordType);
    const StripPictures pictures({folders.strips45, folders.strips78, folders.stars});
    const int strips = int(rows.size());
    const BandReport report = stripReport(strip, std::move(rows), pictures);
    if (!report.writePdf(pdfFile, &error, QStringLiteral("Title Strips"))) {
        err << error << "\n";
        return 1;
    }
    out << strips << (strips == 1 ? " strip" : " strips") << " on " << report.pageCount()
        << (report.pageCount() == 1 ? " page" : " pages") << " written to "
        << QDir::toNativeSeparators(pdfFile) << ".\n";
    return 0;
}
