/*
 * Carries out CSV import and record export from the command line and returns the exit status the
 * caller passes on. importCsv checks every option first and exits with status 1 on the first bad
 * one. It then stages the file's rows, makes a safety copy when existing records are to be
 * replaced, and only then imports the staged rows. exportCsv needs just the separator and header
 * choice before handing the work to RecordExport. Both write results to out and reasons to err.
 */
#include "io/CsvCommands.h"

#include "app/CommandLine.h"
#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/SafetyCopy.h"
#include "app/Settings.h"
#include "io/CsvReader.h"
#include "io/ImportFields.h"
#include "io/ImportStaging.h"
#include "io/RecordExport.h"
#include "io/RecordImport.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QTextStream>

namespace CsvCommands {

namespace {

char separatorOption(const BatchRequest &request, QString *error)
{
    // A missing --separator counts as comma. The name goes to Csv::separatorForName, so case and
    // surrounding spaces do not matter.
    const QString name = request.options.value(QStringLiteral("--separator"), QStringLiteral("comma"));
    const char c = Csv::separatorForName(name);
    // A zero character means the name was not recognised. The caller sees the zero and prints
    // *error.
    if (c == 0) {
        *error = QStringLiteral("--separator must be one of comma, semicolon, tilde, pipe, tab.");
        return 0;
    }
    return c;
}

bool locationExists(const QSqlDatabase &db, const QString &name)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM LOCATIONS WHERE JUKENAME = ?"));
    q.addBindValue(name);
    // A query that fails to run counts the same as no matching row, so the location is reported as
    // missing.
    return q.exec() && q.next() && q.value(0).toInt() > 0;
}

// The highest first number --start takes, as --renumber has it.
constexpr qint64 HighestStart = 100000000;

} // namespace

int importCsv(const BatchRequest &request, QTextStream &out, QTextStream &err)
{
    QString error;
    const char separator = separatorOption(request, &error);
    if (separator == 0) {
        err << error << Qt::endl;
        return 1;
    }
    if (!request.options.contains(QStringLiteral("--fields"))) {
        err << "--import-csv needs --fields: the field of each file column, for example "
               "ARTISTA,TITLEA1,TITLEB1,-,LABEL" << Qt::endl;
        return 1;
    }
    // parseFieldList returns no value when the list is bad, and then error holds the reason.
    std::optional<ImportFields::Assignment> assignment =
        ImportFields::parseFieldList(request.options.value(QStringLiteral("--fields")), &error);
    if (!assignment) {
        err << error << Qt::endl;
        return 1;
    }

    RecordImport::Choices choices;
    const QString rpm = request.options.value(QStringLiteral("--rpm"));
    if (!rpm.isEmpty()) {
        // Only the exact strings 45 and 78 are accepted; for example, "45 " or "33" are refused.
        if (rpm != QLatin1String("45") && rpm != QLatin1String("78")) {
            err << "--rpm must be 45 or 78." << Qt::endl;
            return 1;
        }
        // The fixed speed goes on the assignment before requiredFieldsComplete runs, so with --rpm
        // the field list may leave out an RPM column.
        assignment->fixedSpeed = rpm;
    }
    // Without a B side artist column the A side column holds both artists:
    // split at --split-artists, or the same artist on both sides.
    const bool split = request.options.contains(QStringLiteral("--split-artists"));
    if (split) {
        if (assignment->assigned(ImportFields::ArtistB)) {
            err << "--split-artists splits the ARTISTA column into both artists: leave ARTISTB out of the field list."
                << Qt::endl;
            return 1;
        }
        assignment->splitArtists = true;
        assignment->artistSeparator = request.options.value(QStringLiteral("--split-artists"));
        // A separator of only spaces is refused as well as an empty one, because trimmed() reduces
        // it to empty.
        if (assignment->artistSeparator.trimmed().isEmpty()) {
            err << "--split-artists needs the text between the A and B side artists, for example /." << Qt::endl;
            return 1;
        }
    }
    // This is set whenever ARTISTB is missing, with or without --split-artists, so a plain ARTISTA
    // value then serves both sides.
    if (!assignment->assigned(ImportFields::ArtistB))
        assignment->artistsCombined = true;
    if (!ImportFields::requiredFieldsComplete(*assignment)) {
        err << "The field list needs ARTISTA, TITLEA1 and TITLEB1, and RPM unless --rpm is given." << Qt::endl;
        return 1;
    }
    const QString path = request.value;
    if (!Csv::checkPlainFile(path, &error)) {
        err << error << Qt::endl;
        return 1;
    }

    const QSqlDatabase db = Database::connection();
    choices.fixedSpeed = assignment->fixedSpeed;
    choices.location = request.options.value(QStringLiteral("--location"));
    // An empty --location means no location was chosen. A named one must already exist before
    // anything is staged.
    if (!choices.location.isEmpty() && !locationExists(db, choices.location)) {
        err << "There is no location named " << choices.location << "." << Qt::endl;
        return 1;
    }
    choices.replaceExisting = request.options.contains(QStringLiteral("--replace"));
    if (request.options.contains(QStringLiteral("--start"))) {
        bool ok = false;
        choices.startNumber = request.options.value(QStringLiteral("--start")).toLongLong(&ok);
        // Text that is not a number fails toLongLong; for example, "-5" and "100000001" fail the
        // range check.
        if (!ok || choices.startNumber < 0 || choices.startNumber > HighestStart) {
            err << "--start needs a number from 0 to " << HighestStart << "." << Qt::endl;
            return 1;
        }
    } else {
        // With --replace and no --start, numbering begins at 1000. Otherwise it continues after
        // the existing records.
        choices.startNumber = choices.replaceExisting ? 1000 : RecordImport::nextConsecutiveNumber(db);
    }

    const ImportStaging::Result staged =
        ImportStaging::stageCsvFile(db, path, separator, *assignment, settings().prefs.removeThe);
    if (!staged.ok) {
        err << staged.error << Qt::endl;
        return 1;
    }
    // An empty file returns status 2 before the safety copy and the import, so no records are
    // changed.
    if (staged.rows == 0) {
        out << "The file " << QFileInfo(path).fileName() << " has no data line to import: nothing was imported."
            << ImportStaging::stagingNotes(staged) << Qt::endl;
        return 2;
    }
    if (choices.replaceExisting) {
        // The copy is made only when records will be deleted, after staging has succeeded and
        // before importStaged runs. If the copy fails, the import never starts.
        const SafetyCopy::Result copy = SafetyCopy::make(programFolders().home, QStringLiteral("Import CSV Record Data"));
        if (!copy.ok) {
            err << "No safety copy of the data file could be made, so the existing records were not deleted:\n"
                << copy.error << Qt::endl;
            return 1;
        }
    }
    const RecordImport::Result imported = RecordImport::importStaged(db, choices, settings());
    if (!imported.ok) {
        err << imported.error << Qt::endl;
        return 1;
    }
    out << "Imported " << imported.imported << " records from " << QFileInfo(path).fileName() << "." << Qt::endl;
    // Values cut while staging are added to those cut on import, so the notes report both. For
    // example, 3 staged plus 2 imported gives 5.
    RecordImport::Result counts = imported;
    counts.cutValues += staged.cutValues;
    const QString notes = ImportStaging::stagingNotes(staged) + RecordImport::importNotes(counts);
    // The notes print only when staging or import left something to report.
    if (!notes.isEmpty())
        out << notes.trimmed() << Qt::endl;
    return 0;
}

int exportCsv(const BatchRequest &request, QTextStream &out, QTextStream &err)
{
    QString error;
    const char separator = separatorOption(request, &error);
    if (separator == 0) {
        err << error << Qt::endl;
        return 1;
    }
    // Headers are written unless --no-headers is given.
    const bool headers = !request.options.contains(QStringLiteral("--no-headers"));
    // request.value names the export, which is written in the exports folder. On success the path
    // of the written file is printed.
    const RecordExport::Result r =
        RecordExport::exportRecords(Database::connection(), programFolders().exports, request.value, separator, headers);
    if (!r.ok) {
        err << r.error << Qt::endl;
        return 1;
    }
    out << r.path << Qt::endl;
    return 0;
}

} // namespace CsvCommands
