/*
 * A shortened start-up for copy-only batch commands. It resets the session, finishes any
 * interrupted restore and makes the missing folders, but it leaves the data file closed. When that
 * file is absent, is not a plain file, or has a "-wal" or "-journal" file beside it, it falls back
 * to the full StartUp().
 */
#include "app/CopyStartUp.h"

#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/RestoreJournal.h"
#include "app/Session.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

StartUpResult StartUpForCopy()
{
    StartUpResult result;
    session().resetForStartUp();
    QLocale::setDefault(QLocale::c());
    const ProgramFolders &folders = programFolders();
    if (folders.home.isEmpty()) {
        result.error = QStringLiteral("No program folder has been chosen.");
        return result;
    }
    // Runs before the data file is inspected, so a cut-short restore is settled first.
    if (!RestoreJournal::recoverAtStartUp(folders.home, &result.error))
        return result;
    const QString dataFile = QDir(folders.data).filePath(QLatin1String(Database::FileName));
    const QFileInfo data(dataFile);
    // A symlink, a missing file, or a leftover log or journal counts as incomplete.
    const bool complete = data.isFile() && !data.isSymLink() && !QFileInfo::exists(dataFile + QStringLiteral("-wal"))
                          && !QFileInfo::exists(dataFile + QStringLiteral("-journal"));
    if (!complete)
        return StartUp(StartUpHooks());
    QString failed;
    if (!folders.createMissing(&failed)) {
        result.error = QStringLiteral("The folder \"%1\" cannot be created.").arg(failed);
        return result;
    }
    // Reports success without opening the database, so Batch::run finds nothing connected to
    // close.
    result.completed = true;
    return result;
}
