/*
 * Prints title strips from the command line. It checks the arguments against the saved settings,
 * builds the print list in TSPRINT with buildPrintList and reads it back with readPrintList. It
 * then hands the rows and the active print setting to stripReport, which writes the PDF. The steps
 * must run in this order, and clearPrintList empties the list once the file is written, or after
 * writing fails. The exit codes are 0 when the file is written, 2 when there is nothing to print
 * and 1 for any mistake.
 */
#include "strips/PrintStripsCommand.h"

#include "app/OutputFile.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "strips/ActivePrintSetting.h"
#include "strips/PrintQueue.h"
#include "strips/StripLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

int printStripsToPdf(const QString &pdfFile, const QString &type, const QString &sides, int blanks,
                     QTextStream &out, QTextStream &err)
{
    // The form without a jukebox: the marked records print.
    return printStripsToPdf(pdfFile, type, sides, blanks, QString(), out, err);
}

int printStripsToPdf(const QString &pdfFile, const QString &type, const QString &sides, int blanks,
                     const QString &jukebox, QTextStream &out, QTextStream &err)
{
    const Settings &config = settings();
    const ProgramFolders &folders = programFolders();

    // An empty type falls back to the current record type; the error then quotes the argument as
    // given, so type "33" ends with code 1.
    const QString recordType = type.isEmpty() ? config.recordType : type;
    if (recordType != QLatin1String("45") && recordType != QLatin1String("78")) {
        err << "The record type must be 45 or 78, not \"" << type << "\".\n";
        return 1;
    }
    int side78 = config.side78;
    // The sides argument ignores case ("Both" works); empty keeps the saved side choice.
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
    // The same bounds as PrintQueueOptions::blanks: 0..kMaxBlankStrips.
    if (blanks < 0 || blanks > kMaxBlankStrips) {
        err << "The number of blank strips must be between 0 and " << kMaxBlankStrips << ".\n";
        return 1;
    }
    if (pdfFile.isEmpty()) {
        err << "No PDF file was named.\n";
        return 1;
    }
    // The target is checked before anything is built, so a refused path leaves TSPRINT as it was.
    if (const QString problem =
            OutputFile::problem(pdfFile, folders, QStringLiteral("title strips"), OutputFile::Kind::Pdf);
        !problem.isEmpty()) {
        err << problem << "\n";
        return 1;
    }

    PrintQueueOptions options;
    options.recordType = recordType;
    options.blanks = blanks;
    options.side78 = side78;
    options.order = config.prefs.tsPrintOrder;
    // No message to the user here: the command reports an empty queue on out itself.
    options.noStripsMessage = false;
    options.jukebox = jukebox;
    const PrintQueueResult queue = buildPrintList(options);
    // A jukebox error is a full sentence of its own, so the prefix is written only for marked
    // records.
    if (!queue.ok) {
        if (jukebox.isEmpty())
            err << "The print list could not be built: ";
        err << queue.error << "\n";
        return 1;
    }
    // Code 2 tells "nothing to print" apart from a failure, with the reason on out rather than
    // err.
    if (!queue.hasRows) {
        if (jukebox.isEmpty())
            out << "There are no records marked for printing.\n";
        else
            out << emptyJukeboxMessage(recordType, jukebox) << "\n";
        return 2;
    }
    // The queue's notices go to err one per line, before the file is written.
    for (const QString &notice : queue.notices)
        err << notice << "\n";
    QString error;
    QList<StripRow> rows = readPrintList(Database::connection(), &error);
    if (!error.isEmpty()) {
        err << "The print list could not be read: " << error << "\n";
        return 1;
    }

    QStringList problems;
    // Problems loading the active setting are reported on err, but the run goes on with the
    // setting returned.
    StripSettings strip = loadActivePrintSetting(recordType, {}, nullptr, &problems);
    for (const QString &problem : std::as_const(problems))
        err << problem << "\n";
    const StripPictures pictures({folders.strips45, folders.strips78, folders.stars});
    // Counted now, because rows is moved into the report on the next line.
    const int strips = int(rows.size());
    const BandReport report = stripReport(strip, std::move(rows), pictures);
    // On failure the print list is still emptied, so no stale rows remain; any error from that
    // clearing is not reported.
    if (!report.writePdf(pdfFile, &error, QStringLiteral("Title Strips"))) {
        err << error << "\n";
        clearPrintList(Database::connection());
        return 1;
    }
    // A list that cannot be emptied is reported, but the run still ends with code 0 since the file
    // exists.
    if (!clearPrintList(Database::connection(), &error))
        err << "The print list could not be emptied: " << error << "\n";
    // For example: "1 strip of Diner (3 empty slots) on 1 page written to ..." for a jukebox named
    // Diner.
    out << strips << (strips == 1 ? " strip" : " strips");
    if (!jukebox.isEmpty())
        out << " of " << jukebox << " (" << queue.emptySlots
            << (queue.emptySlots == 1 ? " empty slot)" : " empty slots)");
    out << " on " << report.pageCount()
        << (report.pageCount() == 1 ? " page" : " pages") << " written to "
        << QDir::toNativeSeparators(pdfFile) << ".\n";
    return 0;
}
