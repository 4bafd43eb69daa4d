/*
 * Restores chosen categories of a backup folder into the program folder. run first copies every
 * chosen file into a staging folder inside the program folder and checks a staged data file with a
 * read-only integrity check. When data is among the files, it makes a safety copy. It then closes
 * the data tables and moves the staged files into place under a restore journal, so a failed move
 * can be rolled back now or at the next start-up. available tells which categories a backup holds,
 * checkDataFileDetails is the data file check, and completionText turns a finished Report into the
 * closing message.
 */
#include "utils/Restore.h"

#include "app/Database.h"
#include "app/ProgramDatabase.h"
#include "app/ProgramFolders.h"
#include "app/SafetyCopy.h"
#include "app/Session.h"
#include "app/RestoreJournal.h"
#include "app/Settings.h"
#include "utils/BackupFiles.h"
#include "utils/BackupFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <memory>
#include <vector>

namespace Restore {

namespace {

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The staging folder inside the program folder, so that every move into
// place is a rename on one drive and start-up finds what a cut-short
// restore left.
std::unique_ptr<QTemporaryDir> makeStaging(const QString &home)
{
    // QTemporaryDir replaces the trailing XXXXXX with random characters, and the journal prefix in
    // front of them marks the folder as a restore's staging folder.
    auto staging = std::make_unique<QTemporaryDir>(QDir(home).filePath(QLatin1String(RestoreJournal::StagingPrefix) + QStringLiteral("XXXXXX")));
    if (!staging->isValid())
        return nullptr;
    // With auto-removal on, every early return of run deletes the staged copies; it is switched
    // off only once files start moving into place.
    staging->setAutoRemove(true);
    return staging;
}

// Reinitialises the database after files were moved: missing tables,
// upgrade, open. Throws DatabaseError.
void reopenDatabase(const ProgramFolders &folders)
{
    // The steps run in this order: connect only if there is no connection, install missing data
    // files, upgrade, and open the tables last.
    if (!Database::isConnected())
        Database::connect(folders.data);
    Database::installMissingDataFiles(folders);
    Database::upgradeDatabase();
    Database::openDataTables();
}

QString diskFullText(const QString &home)
{
    return QStringLiteral("The disk holding the program folder\n%1\nis full: there is no room for the files to be restored.\n"
                          "Nothing has been restored.")
        .arg(native(home));
}

} // namespace

// The result has one entry per category of BackupFolders::categories(), in the same order, so
// index c answers for category c; an empty normalised folder gives false for every category.
QList<bool> available(const QString &backupFolder)
{
    QList<bool> result;
    const QString folder = BackupFolders::normalised(backupFolder);
    for (const BackupFolders::Category &c : BackupFolders::categories()) {
        bool holds = false;
        if (!folder.isEmpty()) {
            const BackupFiles::Folder sub = BackupFiles::Folder::open(folder, c.folder, false);
            // A link is offered, so that the restore can name it.
            if (sub.state() == BackupFiles::Folder::State::Link) {
                holds = true;
            } else if (sub.isOpen()) {
                const BackupFiles::Listing listing = BackupFiles::list(sub);
                // A folder that holds only links still counts as holding something, so the links
                // can be reported.
                holds = !listing.files.isEmpty() || !listing.links.isEmpty();
            }
        }
        result << holds;
    }
    return result;
}

DataFileCheck checkDataFileDetails(const QString &path)
{
    DataFileCheck check;
    // A unique connection name keeps this check apart from the program's own connection and from
    // any other check.
    const QString name = QStringLiteral("restore-check-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // The file is opened read-only, so the check never changes it.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            check.problem = db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("PRAGMA quick_check"))) {
                check.problem = q.lastError().text();
            } else {
                QStringList lines;
                while (q.next())
                    lines << q.value(0).toString();
                // quick_check answers with the single row "ok" when the file is sound; any other
                // rows describe the problems and become the message.
                if (lines != QStringList{QStringLiteral("ok")})
                    check.problem = lines.isEmpty() ? QStringLiteral("the integrity check gave no answer") : lines.join(u'\n');
            }
            q.finish();
            // Each later test runs only while no problem has been found, so the first problem
            // found is the one reported.
            if (check.problem.isEmpty() && !isProgramDatabase(db)) {
                check.notOurs = true;
                check.problem = QStringLiteral("it is not a Stylano 6 database");
            }
            if (check.problem.isEmpty()) {
                QSqlQuery t(db);
                // lower(name) lets a table named RECS or Recs count as the record table.
                t.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = ?"));
                t.addBindValue(QStringLiteral("recs"));
                if (!t.exec() || !t.next() || t.value(0).toInt() == 0)
                    check.problem = QStringLiteral("it holds no record table");
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return check;
}

QString checkDataFile(const QString &path)
{
    return checkDataFileDetails(path).problem;
}

Report run(const ProgramFolders &folders, const QString &backupFolder, const QList<int> &categories,
           const ProgressFn &progress, const QDateTime &now)
{
    Report report;
    report.folder = BackupFolders::normalised(backupFolder);
    // An empty normalised path is also reported as a folder that does not exist.
    if (report.folder.isEmpty() || !QFileInfo(report.folder).isDir()) {
        report.error = QStringLiteral("The backup folder\n%1\ndoes not exist.").arg(native(report.folder));
        return report;
    }
    const QList<BackupFolders::Category> &all = BackupFolders::categories();
    const QList<bool> present = available(report.folder);
    QList<int> chosen;
    // A category that is chosen but missing or empty in the backup is dropped without a message.
    for (int c = 0; c < all.size(); ++c)
        if (categories.contains(c) && present.at(c))
            chosen << c;
    if (chosen.isEmpty()) {
        report.error = QStringLiteral("There is nothing to restore: the chosen folders of\n%1\nare missing or empty.")
                           .arg(native(report.folder));
        return report;
    }

    // 1. Everything is read from the backup before anything is replaced.
    // No link is followed, in the backup or in the program folder.
    struct Source {
        int category;
        BackupFiles::Folder from;
        QStringList names;
    };
    std::vector<Source> sources;
    int total = 0;
    for (int c : std::as_const(chosen)) {
        const QString folderName = all.at(c).folder;
        BackupFiles::Folder from = BackupFiles::Folder::open(report.folder, folderName, false);
        const BackupFiles::Folder into = BackupFiles::Folder::open(folders.home, folderName, false);
        if (from.state() == BackupFiles::Folder::State::Link)
            report.links << from.path();
        if (into.state() == BackupFiles::Folder::State::Link)
            report.links << into.path();
        // A category is skipped when its backup folder cannot be opened or its program-folder side
        // is a link or not a folder; any link found is still reported.
        if (!from.isOpen() || into.state() == BackupFiles::Folder::State::Link
            || into.state() == BackupFiles::Folder::State::NotFolder)
            continue;
        const BackupFiles::Listing listing = BackupFiles::list(from);
        for (const QString &name : listing.links)
            report.links << from.filePath(name);
        // total counts only regular files, not links, and is the range the progress callback
        // reports against.
        total += int(listing.files.size());
        sources.push_back({c, std::move(from), listing.files});
    }
    const std::unique_ptr<QTemporaryDir> staging = makeStaging(folders.home);
    if (!staging) {
        report.error = QStringLiteral("No temporary folder could be made in\n%1\nNothing has been restored.")
                           .arg(native(folders.home));
        return report;
    }
    if (progress)
        progress(0, total);
    const QString dataName = QString::fromLatin1(Database::FileName);
    QString stagedDataFile;
    QString backupDataFile;
    struct Staged {
        int category;
        QString name;
    };
    QList<Staged> ready;
    int done = 0;
    for (const Source &source : std::as_const(sources)) {
        // The category's folder is created inside the staging folder, because true is passed here.
        const BackupFiles::Folder into = BackupFiles::Folder::open(staging->path(), all.at(source.category).folder, true);
        // Running out of room stops the whole restore; nothing has been moved into the program
        // folder yet.
        if (into.diskFull()) {
            report.error = diskFullText(folders.home);
            report.details = native(into.path()) + QStringLiteral(": ") + into.reason();
            // The links are cleared so that the report shows only the error.
            report.links.clear();
            return report;
        }
        for (const QString &name : source.names) {
            // Only the data file name inside the data category is treated as the data file; a file
            // with that name in another category is copied like any other.
            const bool isDataFile = source.category == BackupFolders::DataCategory && name == dataName;
            const BackupFiles::CopyResult copied = BackupFiles::copy(source.from, name, into, isDataFile);
            if (copied.ok()) {
                ready.append({source.category, name});
                if (isDataFile) {
                    stagedDataFile = into.filePath(name);
                    backupDataFile = source.from.filePath(name);
                }
            } else if (copied.outcome == BackupFiles::Outcome::DiskFull) {
                report.error = diskFullText(folders.home);
                report.details = native(into.filePath(name)) + QStringLiteral(": ") + copied.reason;
                report.links.clear();
                return report;
            } else if (copied.outcome == BackupFiles::Outcome::SourceLink) {
                report.links << source.from.filePath(name);
            } else if (isDataFile && copied.outcome == BackupFiles::Outcome::ReadFailed) {
                report.error = QStringLiteral("The data file of the backup could not be read:\n%1\nNothing has been restored.")
                                   .arg(native(source.from.filePath(name)));
                report.details = copied.reason;
                report.links.clear();
                return report;
            } else if (isDataFile) {
                report.error = QStringLiteral("The data file of the backup could not be copied into\n%1\nNothing has been restored.")
                                   .arg(native(folders.home));
                report.details = copied.reason;
                report.links.clear();
                return report;
            } else {
                report.failed << source.from.filePath(name);
            }
            // Progress advances for every name, whether or not it was copied.
            if (progress)
                progress(++done, total);
        }
    }

    // 2. The restored data file must be sound, and this program's.
    if (!stagedDataFile.isEmpty()) {
        const DataFileCheck check = checkDataFileDetails(stagedDataFile);
        if (!check.problem.isEmpty()) {
            report.error = check.notOurs
                               ? QStringLiteral("The data file of the backup is not a Stylano 6 database:\n%1\nNothing has been restored.")
                                     .arg(native(backupDataFile))
                               : QStringLiteral("The data file of the backup is damaged and cannot be restored.\n"
                                                "Nothing has been restored.");
            report.details = native(backupDataFile) + u'\n' + check.problem.section(u'\n', 0, DetailLines - 1);
            if (check.problem.count(u'\n') >= DetailLines)
                report.details += QStringLiteral("\n...");
            report.failed.clear();
            report.links.clear();
            return report;
        }
    }
    if (ready.isEmpty()) {
        // Nothing will be moved in: no safety copy, nothing changed.
        report.error = QStringLiteral("Nothing could be restored from\n%1").arg(native(report.folder));
        return report;
    }

    // 3. The collector's data and settings as they are now.
    const bool dataChosen = std::any_of(ready.cbegin(), ready.cend(),
                                        [](const Staged &f) { return f.category == BackupFolders::DataCategory; });
    if (dataChosen) {
        // The current settings are saved first, so the safety copy holds them as they are now.
        if (session().started && !session().skipSaving) {
            SaveSettings(folders.data, settings());
            SaveTabStops(folders.data, settings());
        }
        SafetyCopy::Options options;
        for (const Staged &f : std::as_const(ready))
            if (f.category == BackupFolders::DataCategory && f.name != dataName)
                options.alsoCopy << f.name;
        options.keep << report.folder;
        if (!SafetyCopy::makeOrAsk(folders.home, QStringLiteral("Restore"), options)) {
            report.error = QStringLiteral("The restore was cancelled. Nothing has been restored.");
            return report;
        }
    }
    // 4. Into place, with the tables closed, under the journal.
    Database::closeDataTables();
    RestoreJournal::Plan plan;
    plan.staging = QFileInfo(staging->path()).fileName();
    if (!stagedDataFile.isEmpty()) {
        const QString live = all.at(BackupFolders::DataCategory).folder + u'/' + dataName;
        // Side files of the live data file (-wal, -shm, -journal) that exist are added to the
        // plan, so the moves handle them too and none stays next to the restored data file.
        for (const char *suffix : {"-wal", "-shm", "-journal"})
            if (QFileInfo::exists(QDir(folders.home).filePath(live + QLatin1String(suffix))))
                plan.entries.append({live + QLatin1String(suffix), false, true, false});
    }
    for (const Staged &f : std::as_const(ready)) {
        const QString relative = all.at(f.category).folder + u'/' + f.name;
        const QFileInfo target(QDir(folders.home).filePath(relative));
        const bool isDataFile = f.category == BackupFolders::DataCategory && f.name == dataName;
        // isSymLink is also checked because exists() is false for a link whose target is gone.
        plan.entries.append({relative, true, target.exists() || target.isSymLink(), isDataFile});
    }
    QString failure;
    // The journal is written before any move. If writing it fails, nothing has moved, so reopening
    // the database is enough to return to the state before the restore.
    if (!RestoreJournal::write(folders.home, plan, &failure)) {
        report.error = failure + QStringLiteral("\nNothing has been restored.");
        report.failed.clear();
        report.links.clear();
        try {
            reopenDatabase(folders);
        } catch (const DatabaseError &e) {
            report.error += QStringLiteral("\n\n") + e.text();
        }
        return report;
    }
    // From here on the staging folder holds the files the journal names, so it must survive a
    // failure for rollBack or for start-up.
    staging->setAutoRemove(false);
    const bool movedIn = RestoreJournal::moveIn(folders.home, plan, &failure);

    // 5. The database as the program needs it.
    if (movedIn) {
        try {
            reopenDatabase(folders);
        } catch (const DatabaseError &e) {
            failure = e.text();
            Database::closeDataTables();
        }
    }
    // The restored files are on the disk before the journal goes: from then
    // on a power cut can no longer take them back.
    if (failure.isEmpty())
        BackupFiles::flushToDisk(folders.home);
    // Removing the journal makes the restore final; if that fails, the files are rolled back too.
    if (failure.isEmpty() && !RestoreJournal::finish(folders.home, plan)) {
        failure = QStringLiteral("The restore journal %1 could not be removed.").arg(native(RestoreJournal::journalPath(folders.home)));
        Database::closeDataTables();
    }
    if (!failure.isEmpty()) {
        // rollBack returns the files it could not put back.
        const QStringList stuck = RestoreJournal::rollBack(folders.home, plan);
        report.error = QStringLiteral("The restore could not be completed:\n%1\n\n").arg(failure);
        // The journal is removed only when every file went back; otherwise it stays, so the next
        // start-up can finish putting the files back.
        if (stuck.isEmpty() && RestoreJournal::finish(folders.home, plan)) {
            report.error += QStringLiteral("Everything has been put back as it was.");
        } else {
            report.error += QStringLiteral("These files could not be put back; their old copies are in\n%1\n%2\n"
                                           "The program puts them back when it starts next.")
                                .arg(native(staging->filePath(QStringLiteral(".old"))), stuck.join(u'\n'));
        }
        try {
            reopenDatabase(folders);
        } catch (const DatabaseError &e) {
            report.error += QStringLiteral("\n\n") + e.text();
        }
        report.failed.clear();
        report.links.clear();
        return report;
    }

    // Each category is listed once and then sorted; for example, staged files of categories 2, 0
    // and 2 give 0, 2.
    for (const Staged &f : std::as_const(ready))
        if (!report.restored.contains(f.category))
            report.restored << f.category;
    std::sort(report.restored.begin(), report.restored.end());
    report.copied = int(ready.size());
    report.dataRestored = dataChosen;
    // A safety copy is brought back, not chosen as the place for backups.
    if (!SafetyCopy::isSafetyCopy(folders.home, report.folder))
        BackupFolders::rememberFolder(folders.data, report.folder);
    if (dataChosen) {
        BackupFolders::rememberRestore(folders.data, now);
        // After data has been restored, the session is marked to restart.
        session().restart = true;
    }
    return report;
}

// "Restore Complete" is returned only when no file failed and no link was found; otherwise the
// message uses the singular for one failed file and the plural for more.
QString completionText(const Report &report)
{
    if (report.failed.isEmpty() && report.links.isEmpty())
        return QStringLiteral("Restore Complete");
    QString text;
    if (!report.failed.isEmpty()) {
        text = report.failed.size() == 1
                   ? QStringLiteral("The restore is finished, but 1 file could not be read from the backup:\n")
                   : QStringLiteral("The restore is finished, but %1 files could not be read from the backup:\n")
                         .arg(report.failed.size());
        text += Backup::failedFilesText(report.failed);
    } else {
        // When only links were found, this opening is continued by the links sentence below.
        text = QStringLiteral("The restore is finished, but ");
    }
    if (!report.links.isEmpty()) {
        if (!report.failed.isEmpty())
            text += QStringLiteral("\n\n");
        text += Backup::linksText(report.links);
    }
    return text;
}

} // namespace Restore
