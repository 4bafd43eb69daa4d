#include "io/DiscogsCommands.h"

#include "app/CommandLine.h"
#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/SafetyCopy.h"
#include "app/Settings.h"
#include "io/DiscogsImport.h"
#include "io/RecordImport.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QTextStream>

namespace DiscogsCommands {

namespace {

bool locationExists(const QSqlDatabase &db, const QString &name)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM LOCATIONS WHERE JUKENAME = ?"));
    q.addBindValue(name);
    return q.exec() && q.next() && q.value(0).toInt() > 0;
}

} // namespace

int importDiscogs(const BatchRequest &request, QTextStream &out, QTextStream &err)
{
    const QSqlDatabase db = Database::connection();
    RecordImport::Choices choices;
    choices.location = request.options.value(QStringLiteral("--location"));
    if (!choices.location.isEmpty() && !locationExists(db, choices.location)) {
        err << "There is no location named " << choices.location << "." << Qt::endl;
        return 1;
    }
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
    const QString path = request.value;
    if (!QFileInfo(path).isFile()) {
        err << "The file " << path << " does not exist." << Qt::endl;
        return 1;
    }

    const DiscogsImport::StageResult staged = DiscogsImport::stageFile(db, path, settings().prefs.discogsCaps);
    if (!staged.ok) {
        err << staged.error << Qt::endl;
        return 1;
    }
    if (staged.rows == 0) {
        out << "The file " << QFileInfo(path).fileName() << " holds no release: nothing was imported." << Qt::endl;
        return 2;
    }
    if (choices.replaceExisting) {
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
    out << "Imported " << imported.imported << " releases from " << QFileInfo(path).fileName() << "." << Qt::endl;
    const QString notes = RecordImport::importNotes(imported);
    if (!notes.isEmpty())
        out << notes.trimmed() << Qt::endl;
    return 0;
}

} // namespace DiscogsCommands
