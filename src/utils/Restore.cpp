#include "utils/Restore.h"

#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/SafetyCopy.h"
#include "app/Session.h"
#include "utils/BackupFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <filesystem>
#include <memory>
#include <system_error>

namespace Restore {

namespace {

struct Staged {
    int category;
    QString name;
};

// A file moved into place, to be moved back when the restore fails.
struct Move {
    QString target;    // in the program folder
    QString keptAside; // the old copy, or empty when there was none
};

bool renameOver(const QString &from, const QString &to)
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    return !error;
}

// The temporary folder for the restore: beside the program folder, where
// the renames into place stay on one drive; inside it when the folder above
// cannot be written or lies on another drive.
std::unique_ptr<QTemporaryDir> makeStaging(const QString &home)
{
    const QString clean = QDir::cleanPath(home);
    const QString parent = QFileInfo(clean).path();
    if (parent != clean) {
        auto beside = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/.Stylano 6 restore-XXXXXX"));
        if (beside->isValid() && BackupFolders::sameDevice(beside->path(), clean))
            return beside;
    }
    auto inside = std::make_unique<QTemporaryDir>(clean + QStringLiteral("/.Restore-XXXXXX"));
    return inside->isValid() ? std::move(inside) : nullptr;
}

// Moves the old files back, newest move first. Returns the files that could
// not be put back.
QStringList rollBack(QList<Move> &moves)
{
    QStringList stuck;
    while (!moves.isEmpty()) {
        const Move m = moves.takeLast();
        if (m.keptAside.isEmpty()) {
            if (!QFile::remove(m.target) && QFileInfo::exists(m.target))
                stuck << m.target;
        } else if (!renameOver(m.keptAside, m.target)) {
            stuck << m.target;
        }
    }
    return stuck;
}

void removeLogFiles(const QString &dataFile)
{
    // Left from the old file only if closing could not remove them; they
    // must never be applied to the restored file.
    QFile::remove(dataFile + QStringLiteral("-wal"));
    QFile::remove(dataFile + QStringLiteral("-shm"));
}

// Reinitialises the database after files were moved: missing tables,
// upgrade, open. Throws DatabaseError.
void reopenDatabase(const ProgramFolders &folders)
{
    if (!Database::isConnected())
        Database::connect(folders.data);
    Database::installMissingDataFiles(folders);
    Database::upgradeDatabase();
    Database::openDataTables();
}

} // namespace

QList<bool> available(const QString &backupFolder)
{
    QList<bool> result;
    const QString folder = BackupFolders::normalised(backupFolder);
    for (int c = 0; c < BackupFolders::categories().size(); ++c)
        result << (!folder.isEmpty() && BackupFolders::holdsFiles(BackupFolders::backupFolder(folder, c)));
    return result;
}

QString checkDataFile(const QString &path)
{
    const QString name = QStringLiteral("restore-check-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString problem;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            problem = db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("PRAGMA quick_check"))) {
                problem = q.lastError().text();
            } else {
                QStringList lines;
                while (q.next())
                    lines << q.value(0).toString();
                if (lines != QStringList{QStringLiteral("ok")})
                    problem = lines.isEmpty() ? QStringLiteral("the integrity check gave no answer") : lines.mid(0, 3).join(u'\n');
            }
            q.finish();
            if (problem.isEmpty()) {
                QSqlQuery t(db);
                t.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = ?"));
                t.addBindValue(QStringLiteral("recs"));
                if (!t.exec() || !t.next() || t.value(0).toInt() == 0)
                    problem = QStringLiteral("it holds no record table");
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

Report run(const ProgramFolders &folders, const QString &backupFolder, const QList<int> &categories,
           const ProgressFn &progress)
{
    Report report;
    report.folder = BackupFolders::normalised(backupFolder);
    if (report.folder.isEmpty() || !QFileInfo(report.folder).isDir()) {
        report.error = QStringLiteral("The backup folder\n%1\ndoes not exist.").arg(QDir::toNativeSeparators(report.folder));
        return report;
    }
    const QList<bool> present = available(report.folder);
    QList<int> chosen;
    for (int c = 0; c < BackupFolders::categories().size(); ++c)
        if (categories.contains(c) && present.at(c))
            chosen << c;
    if (chosen.isEmpty()) {
        report.error = QStringLiteral("There is nothing to restore: the chosen folders of\n%1\nare missing or empty.")
                           .arg(QDir::toNativeSeparators(report.folder));
        return report;
    }

    // 1. Everything is read from the backup before anything is replaced.
    const std::unique_ptr<QTemporaryDir> staging = makeStaging(folders.home);
    if (!staging) {
        report.error = QStringLiteral("No temporary folder could be made beside\n%1\nNothing has been restored.")
                           .arg(QDir::toNativeSeparators(folders.home));
        return report;
    }
    QList<Staged> files;
    for (int c : std::as_const(chosen))
        for (const QString &name : BackupFolders::filesIn(BackupFolders::backupFolder(report.folder, c)))
            files.append({c, name});
    const int total = int(files.size());
    if (progress)
        progress(0, total);
    const QString dataName = QString::fromLatin1(Database::FileName);
    QString stagedDataFile;
    QList<Staged> ready;
    int done = 0;
    for (const Staged &f : std::as_const(files)) {
        const QString source = BackupFolders::backupFolder(report.folder, f.category) + f.name;
        const QString folder = staging->filePath(BackupFolders::categories().at(f.category).folder);
        const QString target = folder + u'/' + f.name;
        const bool isDataFile = f.category == BackupFolders::DataCategory && f.name == dataName;
        if (QDir().mkpath(folder) && BackupFolders::copyFile(source, target, isDataFile)) {
            ready.append(f);
            if (isDataFile)
                stagedDataFile = target;
        } else if (isDataFile) {
            report.error = QStringLiteral("The data file of the backup could not be read:\n%1\nNothing has been restored.")
                               .arg(QDir::toNativeSeparators(source));
            return report;
        } else {
            report.failed << source;
        }
        if (progress)
            progress(++done, total);
    }

    // 2. The restored data file must be sound.
    if (!stagedDataFile.isEmpty()) {
        const QString problem = checkDataFile(stagedDataFile);
        if (!problem.isEmpty()) {
            report.error = QStringLiteral("The data file of the backup is damaged and cannot be restored:\n%1\n%2\n\n"
                                          "Nothing has been restored.")
                               .arg(QDir::toNativeSeparators(BackupFolders::backupFolder(report.folder, 0) + dataName), problem);
            return report;
        }
    }

    // 3. The collector's data as it is now.
    const bool dataChosen = chosen.contains(BackupFolders::DataCategory);
    if (dataChosen && !SafetyCopy::makeOrAsk(folders.home, QStringLiteral("Restore"))) {
        report.error = QStringLiteral("The restore was cancelled. Nothing has been restored.");
        return report;
    }

    // 4. Into place, with the tables closed.
    Database::closeDataTables();
    const QString liveDataFile = BackupFolders::programFolder(folders, BackupFolders::DataCategory) + dataName;
    if (!stagedDataFile.isEmpty())
        removeLogFiles(liveDataFile);
    const QString aside = staging->filePath(QStringLiteral(".old"));
    QList<Move> moves;
    QString failure;
    for (const Staged &f : std::as_const(ready)) {
        const QString folder = BackupFolders::programFolder(folders, f.category);
        const QString target = folder + f.name;
        const QString from = staging->filePath(BackupFolders::categories().at(f.category).folder) + u'/' + f.name;
        Move move{target, QString()};
        if (QFileInfo::exists(target)) {
            const QString keep = aside + u'/' + BackupFolders::categories().at(f.category).folder;
            move.keptAside = keep + u'/' + f.name;
            if (!QDir().mkpath(keep) || !renameOver(target, move.keptAside)) {
                failure = QDir::toNativeSeparators(target);
                break;
            }
        } else if (!QDir().mkpath(folder)) {
            failure = QDir::toNativeSeparators(folder);
            break;
        }
        moves.append(move);
        if (!renameOver(from, target)) {
            failure = QDir::toNativeSeparators(target);
            break;
        }
    }

    // 5. The database as the program needs it.
    if (failure.isEmpty()) {
        try {
            reopenDatabase(folders);
        } catch (const DatabaseError &e) {
            failure = e.text();
            Database::closeDataTables();
        }
    }
    if (!failure.isEmpty()) {
        if (!stagedDataFile.isEmpty())
            removeLogFiles(liveDataFile);
        const QStringList stuck = rollBack(moves);
        report.error = QStringLiteral("The restore could not be completed:\n%1\n\n").arg(failure);
        if (stuck.isEmpty()) {
            report.error += QStringLiteral("Everything has been put back as it was.");
        } else {
            staging->setAutoRemove(false);
            report.error += QStringLiteral("These files could not be put back; their old copies are in\n%1\n%2")
                                .arg(QDir::toNativeSeparators(aside), stuck.join(u'\n'));
        }
        try {
            reopenDatabase(folders);
        } catch (const DatabaseError &e) {
            report.error += QStringLiteral("\n\n") + e.text();
        }
        report.failed.clear();
        return report;
    }

    report.restored = chosen;
    report.copied = int(ready.size());
    report.dataRestored = dataChosen;
    BackupFolders::rememberFolder(folders.data, report.folder);
    if (dataChosen)
        session().restart = true;
    return report;
}

QString completionText(const Report &report)
{
    if (report.failed.isEmpty())
        return QStringLiteral("Restore Complete");
    QString text = report.failed.size() == 1
                       ? QStringLiteral("The restore is finished, but 1 file could not be read from the backup:\n")
                       : QStringLiteral("The restore is finished, but %1 files could not be read from the backup:\n")
                             .arg(report.failed.size());
    return text + Backup::failedFilesText(report.failed);
}

} // namespace Restore
