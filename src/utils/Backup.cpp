#include "utils/Backup.h"

#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "utils/BackupFolders.h"

#include <QDir>
#include <QFileInfo>

namespace Backup {

namespace {

constexpr int FailedNamesShown = 5;

struct Job {
    int category;
    QString name;
};

bool isDataFile(const Job &job)
{
    return job.category == BackupFolders::DataCategory && job.name == QLatin1String(Database::FileName);
}

} // namespace

Refusal refusalFor(const ProgramFolders &folders, const QString &backupFolder)
{
    const QString target = BackupFolders::normalised(backupFolder);
    if (target.isEmpty())
        return Refusal::NoFolder;
    if (BackupFolders::isSameOrInside(target, folders.data))
        return Refusal::DataFolder;
    // The program's folders would be copied into themselves.
    if (BackupFolders::isSameOrInside(target, folders.home))
        return Refusal::ProgramFolder;
    return Refusal::Fine;
}

QString refusalText(Refusal refusal)
{
    switch (refusal) {
    case Refusal::Fine: return QString();
    case Refusal::NoFolder: return QStringLiteral("Please enter or select a backup location.");
    case Refusal::DataFolder:
        return QStringLiteral("You can not backup to the current Data folder.\nSelect a different folder and try again.");
    case Refusal::ProgramFolder:
        return QStringLiteral("You can not backup into the Stylano program folder,\n"
                              "because the backup would be copied into itself.\n"
                              "Select a different folder and try again.");
    }
    return QString();
}

bool onProgramDrive(const ProgramFolders &folders, const QString &backupFolder)
{
    return BackupFolders::sameDevice(folders.data, backupFolder);
}

QString sameDriveWarning()
{
    return QStringLiteral("It is recommended that you select a backup location\non a different drive than the program drive.\n\n"
                          "The main reason for a backup is for protection\nagainst drive failure.");
}

Report run(const ProgramFolders &folders, const QString &backupFolder, const ProgressFn &progress, const QDateTime &now)
{
    Report report;
    report.folder = BackupFolders::normalised(backupFolder);
    const Refusal refusal = refusalFor(folders, backupFolder);
    if (refusal != Refusal::Fine) {
        report.error = refusalText(refusal);
        return report;
    }
    const int count = int(BackupFolders::categories().size());
    for (int c = 0; c < count; ++c) {
        const QString sub = BackupFolders::backupFolder(report.folder, c);
        if (!QDir().mkpath(sub)) {
            report.error = QStringLiteral("The backup folder\n%1\ncould not be created.").arg(QDir::toNativeSeparators(sub));
            return report;
        }
    }

    // The data file is complete on its own only while the tables are closed.
    const bool reopen = Database::tablesOpen();
    Database::closeDataTables();

    QList<Job> jobs;
    for (int c = 0; c < count; ++c)
        for (const QString &name : BackupFolders::filesIn(BackupFolders::programFolder(folders, c)))
            jobs.append({c, name});
    const int total = int(jobs.size());
    if (progress)
        progress(0, total);
    int done = 0;
    for (const Job &job : std::as_const(jobs)) {
        const QString source = BackupFolders::programFolder(folders, job.category) + job.name;
        const QString target = BackupFolders::backupFolder(report.folder, job.category) + job.name;
        if (!BackupFolders::needsCopy(source, target)) {
            ++report.upToDate;
        } else if (BackupFolders::copyFile(source, target, isDataFile(job))) {
            ++report.copied;
            report.copiedFiles << source;
        } else {
            report.failed << source;
            if (isDataFile(job))
                report.dataFileFailed = true;
        }
        if (progress)
            progress(++done, total);
    }

    if (reopen) {
        try {
            Database::openDataTables();
        } catch (const DatabaseError &e) {
            report.error = e.text();
        }
    }
    if (!report.dataFileFailed) {
        QString why;
        report.remembered = BackupFolders::rememberBackup(folders.data, report.folder, now, &why);
        if (!report.remembered && report.error.isEmpty())
            report.error = QStringLiteral("The files were backed up, but the date of this backup could not be "
                                          "recorded:\n%1")
                               .arg(why);
    }
    return report;
}

QString failedFilesText(const QStringList &failed)
{
    QStringList lines;
    for (int i = 0; i < failed.size() && i < FailedNamesShown; ++i)
        lines << QDir::toNativeSeparators(failed.at(i));
    if (failed.size() > FailedNamesShown)
        lines << QStringLiteral("and %1 more").arg(failed.size() - FailedNamesShown);
    return lines.join(QLatin1Char('\n'));
}

QString completionText(const Report &report)
{
    if (report.failed.isEmpty())
        return QStringLiteral("Backup Complete");
    QString text = report.failed.size() == 1
                       ? QStringLiteral("The backup is finished, but 1 file could not be copied:\n")
                       : QStringLiteral("The backup is finished, but %1 files could not be copied:\n").arg(report.failed.size());
    text += failedFilesText(report.failed);
    if (report.dataFileFailed)
        text += QStringLiteral("\n\nThe data file was not backed up, so the date of the last backup has not changed.");
    return text;
}

} // namespace Backup
