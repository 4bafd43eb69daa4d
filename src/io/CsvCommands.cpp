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
#include <QTextStream>

namespace CsvCommands {

namespace {

char separatorOption(const BatchRequest &request, bool allowTab, QString *error)
{
    const QString name = request.options.value(QStringLiteral("--separator"), QStringLiteral("comma"));
    const char c = Csv::separatorForName(name);
    if (c == 0 || (c == '\t' && !allowTab)) {
        *error = QStringLiteral("--separator must be one of comma, semicolon, tilde, pipe%1.")
                     .arg(allowTab ? QStringLiteral(", tab") : QString());
        return 0;
    }
    return c;
}

} // namespace

int importCsv(const BatchRequest &request, QTextStream &out, QTextStream &err)
{
    QString error;
    const char separator = separatorOption(request, false, &error);
    if (separator == 0) {
        err << error << Qt::endl;
        return 1;
    }
    if (!request.options.contains(QStringLiteral("--fields"))) {
        err << "--import-csv needs --fields: the field of each file column, for example "
               "ARTISTA,TITLEA1,TITLEB1,-,LABEL" << Qt::endl;
        return 1;
    }
    std::optional<ImportFields::Assignment> assignment =
        ImportFields::parseFieldList(request.options.value(QStringLiteral("--fields")), &error);
    if (!assignment) {
        err << error << Qt::endl;
        return 1;
    }

    RecordImport::Choices choices;
    const QString rpm = request.options.value(QStringLiteral("--rpm"));
    if (!rpm.isEmpty()) {
        if (rpm != QLatin1String("45") && rpm != QLatin1String("78")) {
            err << "--rpm must be 45 or 78." << Qt::endl;
            return 1;
        }
        assignment->fixedSpeed = rpm;
    }
    // Without a B side artist column both sides take the A side artist.
    if (!assignment->assigned(ImportFields::ArtistB))
        assignment->artistsCombined = true;
    if (!ImportFields::requiredFieldsComplete(*assignment)) {
        err << "The field list needs ARTISTA, TITLEA1 and TITLEB1, and RPM unless --rpm is given." << Qt::endl;
        return 1;
    }
    const QString path = request.value;
    if (!QFileInfo(path).isFile()) {
        err << "The file " << path << " does not exist." << Qt::endl;
        return 1;
    }

    const QSqlDatabase db = Database::connection();
    choices.fixedSpeed = assignment->fixedSpeed;
    choices.location = request.options.value(QStringLiteral("--location"));
    choices.replaceExisting = request.options.contains(QStringLiteral("--replace"));
    if (request.options.contains(QStringLiteral("--start"))) {
        bool ok = false;
        choices.startNumber = request.options.value(QStringLiteral("--start")).toLongLong(&ok);
        if (!ok || choices.startNumber < 0) {
            err << "--start needs a record number (0 or more)." << Qt::endl;
            return 1;
        }
    } else {
        choices.startNumber = choices.replaceExisting ? 1000 : RecordImport::nextConsecutiveNumber(db);
    }

    const ImportStaging::Result staged =
        ImportStaging::stageCsvFile(db, path, separator, *assignment, settings().prefs.removeThe);
    if (!staged.ok) {
        err << staged.error << Qt::endl;
        return 1;
    }
    if (staged.rows == 0) {
        out << "The file " << QFileInfo(path).fileName() << " has no data line: nothing was imported." << Qt::endl;
        return 2;
    }
    if (choices.replaceExisting) {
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
    return 0;
}

int exportCsv(const BatchRequest &request, QTextStream &out, QTextStream &err)
{
    QString error;
    const char separator = separatorOption(request, true, &error);
    if (separator == 0) {
        err << error << Qt::endl;
        return 1;
    }
    const bool headers = !request.options.contains(QStringLiteral("--no-headers"));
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
