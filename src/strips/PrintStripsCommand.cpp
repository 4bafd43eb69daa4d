#include "strips/PrintStripsCommand.h"

#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "strips/ActivePrintSetting.h"
#include "strips/PrintQueue.h"
#include "strips/StripLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

// The real path of a file or folder that may not exist yet: the deepest
// existing folder above it resolved (links followed), the rest appended.
QString resolvedPath(const QString &path)
{
    QFileInfo info(QFileInfo(path).absoluteFilePath());
    // A link whose target does not exist yet would be written through.
    for (int hops = 0; hops < 32 && info.isSymLink() && !info.exists(); ++hops)
        info = QFileInfo(info.symLinkTarget());
    QStringList rest;
    while (!info.exists() && !info.isSymLink()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            break;
        rest.prepend(info.fileName());
        info = QFileInfo(parent);
    }
    QString real = info.canonicalFilePath();
    if (real.isEmpty())
        real = info.absoluteFilePath();
    for (const QString &part : std::as_const(rest))
        real += QLatin1Char('/') + part;
    return QDir::cleanPath(real);
}

bool isInside(const QString &path, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QString f = resolvedPath(folder);
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    return path.compare(f, cs) == 0 || path.startsWith(f + QLatin1Char('/'), cs);
}

} // namespace

QString stripsPdfTargetProblem(const QString &pdfFile, const QString &dataFolder, const QString &defaultDataFolder)
{
    const QString shown = QDir::toNativeSeparators(pdfFile);
    const QString real = resolvedPath(pdfFile);
    if (isInside(real, dataFolder) || isInside(real, defaultDataFolder))
        return QStringLiteral("%1 lies in the program's data folders; "
                              "title strips are not written there.").arg(shown);
    const QFileInfo info(real);
    if (info.exists()) {
        if (!info.isFile())
            return QStringLiteral("%1 is not a PDF file and is left as it is.").arg(shown);
        QFile existing(real);
        if (info.size() > 0
            && (!existing.open(QIODevice::ReadOnly) || !existing.read(5).startsWith("%PDF-")))
            return QStringLiteral("%1 is not a PDF file and is left as it is.").arg(shown);
    }
    return QString();
}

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
    if (const QString problem = stripsPdfTargetProblem(pdfFile, folders.data, folders.defaultData);
        !problem.isEmpty()) {
        err << problem << "\n";
        return 1;
    }

    PrintQueueOptions options;
    options.recordType = recordType;
    options.blanks = blanks;
    options.side78 = side78;
    options.order = config.prefs.tsPrintOrder;
    options.noStripsMessage = false;
    const PrintQueueResult queue = buildPrintList(options);
    if (!queue.ok) {
        err << "The print list could not be built: " << queue.error << "\n";
        return 1;
    }
    if (!queue.hasRows) {
        out << "There are no records marked for printing.\n";
        return 2;
    }
    QString error;
    QList<StripRow> rows = readPrintList(Database::connection(), &error);
    if (!error.isEmpty()) {
        err << "The print list could not be read: " << error << "\n";
        return 1;
    }

    QStringList problems;
    StripSettings strip = loadActivePrintSetting(recordType, {}, nullptr, &problems);
    for (const QString &problem : std::as_const(problems))
        err << problem << "\n";
    const StripPictures pictures({folders.strips45, folders.strips78, folders.stars});
    const int strips = int(rows.size());
    const BandReport report = stripReport(strip, std::move(rows), pictures);
    if (!report.writePdf(pdfFile, &error, QStringLiteral("Title Strips"))) {
        err << error << "\n";
        clearPrintList(Database::connection());
        return 1;
    }
    if (!clearPrintList(Database::connection(), &error))
        err << "The print list could not be emptied: " << error << "\n";
    out << strips << (strips == 1 ? " strip" : " strips") << " on " << report.pageCount()
        << (report.pageCount() == 1 ? " page" : " pages") << " written to "
        << QDir::toNativeSeparators(pdfFile) << ".\n";
    return 0;
}
