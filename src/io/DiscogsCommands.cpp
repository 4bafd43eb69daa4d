/*
 * Runs the two command-line Discogs imports, one from an export file and one from a user's
 * collection read online. Both first turn the options into import choices, then fill the DISCOGS
 * staging table. Both end in importStagedReleases, which makes a safety copy when existing records
 * are replaced and hands the staged rows to the record import. The online import runs its own
 * event loop until the collection reports finished.
 */
#include "io/DiscogsCommands.h"

#include "app/CommandLine.h"
#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/SafetyCopy.h"
#include "app/Settings.h"
#include "io/DiscogsClient.h"
#include "io/DiscogsCollection.h"
#include "io/DiscogsImport.h"
#include "io/RecordImport.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTextStream>

#include <optional>

namespace DiscogsCommands {

namespace {

bool locationExists(const QSqlDatabase &db, const QString &name)
{
    QSqlQuery q(db);
    // A location given with --location must match a JUKENAME exactly. A failed query counts as no
    // such location.
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM LOCATIONS WHERE JUKENAME = ?"));
    q.addBindValue(name);
    return q.exec() && q.next() && q.value(0).toInt() > 0;
}

// The location, existing-data and numbering choices of the options;
// nullopt (the reason on err) when one is wrong.
std::optional<RecordImport::Choices> choicesOf(const BatchRequest &request, const QSqlDatabase &db, QTextStream &err)
{
    RecordImport::Choices choices;
    choices.location = request.options.value(QStringLiteral("--location"));
    if (!choices.location.isEmpty() && !locationExists(db, choices.location)) {
        err << "There is no location named " << choices.location << "." << Qt::endl;
        return std::nullopt;
    }
    choices.replaceExisting = request.options.contains(QStringLiteral("--replace"));
    if (request.options.contains(QStringLiteral("--start"))) {
        bool ok = false;
        choices.startNumber = request.options.value(QStringLiteral("--start")).toLongLong(&ok);
        if (!ok || choices.startNumber < 0) {
            err << "--start needs a record number (0 or more)." << Qt::endl;
            return std::nullopt;
        }
    } else {
        // Without --start, a replacing import numbers from 1000, while an adding import continues
        // after the records already there.
        choices.startNumber = choices.replaceExisting ? 1000 : RecordImport::nextConsecutiveNumber(db);
    }
    return choices;
}

// The import of what DISCOGS holds, after the safety copy when replacing.
int importStagedReleases(const QSqlDatabase &db, const RecordImport::Choices &choices, const QString &from,
                         QTextStream &out, QTextStream &err)
{
    if (choices.replaceExisting) {
        // The copy is made before anything is imported, so when it fails the existing records are
        // still untouched and the command ends with status 1.
        const SafetyCopy::Result copy =
            SafetyCopy::make(programFolders().home, QStringLiteral("Import Discogs Collection"));
        if (!copy.ok) {
            err << "No safety copy of the data file could be made, so the existing records were not deleted:\n"
                << copy.error << Qt::endl;
            return 1;
        }
    }
    const RecordImport::Result imported = DiscogsImport::importStaged(db, choices, settings());
    if (!imported.ok) {
        err << imported.error << Qt::endl;
        return 1;
    }
    out << "Imported " << imported.imported << " releases from " << from << "." << Qt::endl;
    const QString notes = RecordImport::importNotes(imported);
    if (!notes.isEmpty())
        out << notes.trimmed() << Qt::endl;
    return 0;
}

} // namespace

int importDiscogs(const BatchRequest &request, QTextStream &out, QTextStream &err)
{
    const QSqlDatabase db = Database::connection();
    const std::optional<RecordImport::Choices> choices = choicesOf(request, db, err);
    if (!choices)
        return 1;
    const QString path = request.value;
    if (!QFileInfo(path).isFile()) {
        err << "The file " << path << " does not exist." << Qt::endl;
        return 1;
    }

    // The file is staged with the capitalisation preference from the settings, the same preference
    // the online import passes to DiscogsCollection.
    const DiscogsImport::StageResult staged = DiscogsImport::stageFile(db, path, settings().prefs.discogsCaps);
    if (!staged.ok) {
        err << staged.error << Qt::endl;
        return 1;
    }
    // A file that is only a header line or blank lines stages no row. That is status 2, and the
    // import is never run.
    if (staged.rows == 0) {
        out << "The file " << QFileInfo(path).fileName() << " holds no release: nothing was imported." << Qt::endl;
        return 2;
    }
    return importStagedReleases(db, *choices, QFileInfo(path).fileName(), out, err);
}

int importDiscogsUser(const BatchRequest &request, QTextStream &out, QTextStream &err)
{
    const QSqlDatabase db = Database::connection();
    const std::optional<RecordImport::Choices> choices = choicesOf(request, db, err);
    if (!choices)
        return 1;
    const QString user = request.value.trimmed();
    // Without --folder, folder 0 is read, meaning all releases. A value that is not a number
    // becomes -1, and start then refuses it with its own message.
    const qint64 folder =
        DiscogsCollection::folderOf(request.options.value(QStringLiteral("--folder"), QStringLiteral("0")));

    DiscogsClient client(DiscogsClient::optionsOfSettings());
    // Only the start of a wait is reported. waiting(0), sent when the wait ends, prints nothing.
    QObject::connect(&client, &DiscogsClient::waiting, [&err](int seconds) {
        if (seconds > 0)
            err << "Discogs asks to wait: going on in " << seconds << (seconds == 1 ? " second." : " seconds.")
                << Qt::endl;
    });
    DiscogsCollection collection(client, settings().prefs.discogsCaps);
    QEventLoop loop;
    bool read = false;
    QString problem;
    // finished is the only thing that ends the loop. It stores the outcome before quitting, so
    // read and problem are set when exec returns.
    QObject::connect(&collection, &DiscogsCollection::finished, [&](bool ok, const QString &error) {
        read = ok;
        problem = error;
        loop.quit();
    });
    // When start refuses, no request was sent. The command returns before the loop, which would
    // otherwise never be quit.
    if (!collection.start(user, folder, &problem)) {
        err << problem << Qt::endl;
        return 1;
    }
    loop.exec();
    if (!read) {
        err << problem << Qt::endl;
        return 1;
    }
    // The releases already carry the capitalisation from the reading, so staging them takes no
    // preference.
    const DiscogsImport::StageResult staged = DiscogsImport::stageReleases(db, collection.releases());
    if (!staged.ok) {
        err << staged.error << Qt::endl;
        return 1;
    }
    const QString from = QStringLiteral("the Discogs collection of ") + user;
    if (staged.rows == 0) {
        out << "There is no release in " << from << ": nothing was imported." << Qt::endl;
        return 2;
    }
    return importStagedReleases(db, *choices, from, out, err);
}

} // namespace DiscogsCommands
