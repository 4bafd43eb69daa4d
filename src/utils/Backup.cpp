/*
 * Copies the program's folders into a chosen backup folder, one category folder at a time, and
 * turns the outcome into the message shown afterwards. run refuses unusable targets, then opens or
 * creates every category's target folder. It then writes the held settings to their files, closes
 * the data tables, lists the source files and copies each file that compare does not find Same.
 * The data file is copied first, and only its success records this backup's date before the
 * remaining files are copied. Links are never followed but collected in the report, and the tables
 * are reopened when they had been open.
 */
#include "utils/Backup.h"

#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "utils/BackupFiles.h"
#include "utils/BackupFolders.h"
#include "utils/Restore.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace Backup {

namespace {

// Longest list of paths spelled out; further entries are summed up as "and N more".
constexpr int FailedNamesShown = 5;

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The settings the program holds go to their files before they are copied.
bool saveSettingsFiles(const ProgramFolders &folders)
{
    // Before the session has started, or when saving is switched off, nothing is written and this
    // counts as success.
    if (!session().started || session().skipSaving)
        return true;
    // Both files are written even when the first fails; the result is true only when both
    // succeeded.
    const bool saved = SaveSettings(folders.data, settings());
    return SaveTabStops(folders.data, settings()) && saved;
}

// The engine's check of the data file while the program has it closed;
// the log files the engine makes beside it for the check go again.
QString checkClosedDataFile(const QString &path)
{
    // Only the log files that do not exist yet are noted, so the cleanup afterwards never removes
    // logs that were already there.
    QStringList made;
    for (const char *suffix : {"-wal", "-shm"})
        if (!QFileInfo::exists(path + QLatin1String(suffix)))
            made << path + QLatin1String(suffix);
    const QString problem = Restore::checkDataFile(path);
    // A log made by the check is removed when it is empty, and a made "-shm" always; a made "-wal"
    // holding data is left in place.
    for (const QString &log : std::as_const(made))
        if (QFileInfo(log).size() == 0 || log.endsWith(QLatin1String("-shm")))
            QFile::remove(log);
    return problem;
}

} // namespace

Refusal refusalFor(const ProgramFolders &folders, const QString &backupFolder)
{
    // An empty normalised path means no folder was given.
    const QString target = BackupFolders::normalised(backupFolder);
    if (target.isEmpty())
        return Refusal::NoFolder;
    // The data folder test comes first, so a target that lies inside both folders gets the
    // DataFolder refusal.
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
    const QList<BackupFolders::Category> &categories = BackupFolders::categories();
    const int count = int(categories.size());
    struct Pair {
        BackupFiles::Folder source, target;
        QStringList names;
    };
    std::vector<Pair> pairs(count);
    for (int c = 0; c < count; ++c) {
        Pair &p = pairs[c];
        // Every target folder is opened, and created if needed, before settings are written or
        // tables closed, so a failure here returns with nothing copied and the tables untouched.
        p.target = BackupFiles::Folder::open(report.folder, categories.at(c).folder, true);
        if (p.target.state() == BackupFiles::Folder::State::Failed
            || p.target.state() == BackupFiles::Folder::State::NotFolder) {
            report.error = QStringLiteral("The backup folder\n%1\ncould not be created.").arg(native(p.target.path()));
            return report;
        }
    }
    // When the data file was last restored after this backup was last
    // made, equal times and sizes no longer prove equal data.
    const QDateTime restored = BackupFolders::lastRestore(folders.data);
    const QDateTime made = BackupFolders::backupMadeAt(report.folder);
    // Example: restored at 10:00, last backup made at 09:00, content is compared; no earlier
    // backup but a restore, content too; no restore recorded, times and sizes decide.
    const bool dataByContent = restored.isValid() && (!made.isValid() || restored >= made);

    // A settings file that cannot be written is listed as failed, but the backup goes on.
    if (!saveSettingsFiles(folders))
        report.failed << settingsFilePath(folders.data);

    // The data file is complete on its own only while the tables are closed.
    const bool reopen = Database::tablesOpen();
    // Start-up checked the file it opened.
    const bool checked = Database::isConnected();
    // The tables are closed before the files are listed and copied; reopen remembers whether to
    // open them again at the end.
    Database::closeDataTables();

    int total = 0;
    for (int c = 0; c < count; ++c) {
        Pair &p = pairs[c];
        p.source = BackupFiles::Folder::open(folders.home, categories.at(c).folder, false);
        if (p.source.state() == BackupFiles::Folder::State::Link)
            report.links << p.source.path();
        if (p.target.state() == BackupFiles::Folder::State::Link)
            report.links << p.target.path();
        // Links on either side are reported, and a category whose source or target is not open is
        // skipped with no names listed.
        if (!p.source.isOpen() || !p.target.isOpen())
            continue;
        const BackupFiles::Listing listing = BackupFiles::list(p.source);
        for (const QString &name : listing.links)
            report.links << p.source.filePath(name);
        p.names = listing.files;
        total += int(p.names.size());
    }
    // Progress starts at (0, total) and then advances once per backUp call, whatever that file's
    // outcome, so it ends at (total, total).
    if (progress)
        progress(0, total);
    int done = 0;
    auto backUp = [&](int c, const QString &name) {
        const Pair &p = pairs[c];
        const bool isDataFile = c == BackupFolders::DataCategory && name == QLatin1String(Database::FileName);
        const QString source = p.source.filePath(name);
        bool ok = false;
        // Only the data file can be compared by content, and only when dataByContent is set.
        switch (BackupFiles::compare(p.source, name, p.target, isDataFile && dataByContent)) {
        case BackupFiles::Comparison::Same:
            ++report.upToDate;
            ok = true;
            break;
        case BackupFiles::Comparison::TargetLink:
            report.links << p.target.filePath(name);
            break;
        default: {
            // Checked where it will be written: a damaged data file never
            // replaces a sound copy in the backup.
            if (isDataFile && !checked) {
                report.dataFileProblem = checkClosedDataFile(source);
                if (!report.dataFileProblem.isEmpty()) {
                    report.failed << source;
                    break;
                }
            }
            const BackupFiles::CopyResult copied = BackupFiles::copy(p.source, name, p.target, isDataFile);
            if (copied.ok()) {
                ++report.copied;
                report.copiedFiles << source;
                ok = true;
            } else if (copied.outcome == BackupFiles::Outcome::SourceLink) {
                report.links << source;
            } else if (copied.outcome == BackupFiles::Outcome::TargetLink) {
                report.links << p.target.filePath(name);
            } else {
                report.failed << source;
            }
        }
        }
        // Any outcome but success for the data file, a link included, marks it as not backed up.
        if (isDataFile && !ok)
            report.dataFileFailed = true;
        if (progress)
            progress(++done, total);
        return ok;
    };

    // The data file first: only when it is in the backup does the state file
    // name this backup, and the state file is then copied with that date.
    const QString dataName = QString::fromLatin1(Database::FileName);
    bool dataBackedUp = false;
    // A data file missing from the listing, for example because its category could not be opened,
    // is counted as not backed up, and no backup date is recorded.
    if (pairs[BackupFolders::DataCategory].names.contains(dataName))
        dataBackedUp = backUp(BackupFolders::DataCategory, dataName);
    else
        report.dataFileFailed = true;
    if (dataBackedUp) {
        QString why;
        report.remembered = BackupFolders::rememberBackup(folders.data, report.folder, now, &why);
        // An error already set is kept; the recording error is added only when there is none yet.
        if (!report.remembered && report.error.isEmpty())
            report.error = QStringLiteral("The files were backed up, but the date of this backup could not be "
                                          "recorded:\n%1")
                               .arg(why);
    }
    // The remaining files follow in category order, skipping the data file already handled above.
    for (int c = 0; c < count; ++c)
        for (const QString &name : std::as_const(pairs[c].names))
            if (c != BackupFolders::DataCategory || name != dataName)
                backUp(c, name);

    if (reopen) {
        try {
            Database::openDataTables();
        } catch (const DatabaseError &e) {
            // An error on reopening the tables replaces any earlier error text in the report.
            report.error = e.text();
        }
    }
    return report;
}

QString failedFilesText(const QStringList &failed)
{
    QStringList lines;
    // Example: 7 failed paths give 5 lines followed by "and 2 more".
    for (int i = 0; i < failed.size() && i < FailedNamesShown; ++i)
        lines << QDir::toNativeSeparators(failed.at(i));
    if (failed.size() > FailedNamesShown)
        lines << QStringLiteral("and %1 more").arg(failed.size() - FailedNamesShown);
    return lines.join(QLatin1Char('\n'));
}

QString linksText(const QStringList &links)
{
    // The count picks the singular or plural sentence, and the paths come from failedFilesText, so
    // at most five are listed.
    return (links.size() == 1 ? QStringLiteral("1 link was skipped (links are never followed):\n")
                              : QStringLiteral("%1 links were skipped (links are never followed):\n").arg(links.size()))
           + failedFilesText(links);
}

QString completionText(const Report &report)
{
    // "Backup Complete" is returned only when no file failed and no link was skipped.
    if (report.failed.isEmpty() && report.links.isEmpty())
        return QStringLiteral("Backup Complete");
    QString text;
    if (!report.failed.isEmpty()) {
        text = report.failed.size() == 1
                   ? QStringLiteral("The backup is finished, but 1 file could not be copied:\n")
                   : QStringLiteral("The backup is finished, but %1 files could not be copied:\n").arg(report.failed.size());
        text += failedFilesText(report.failed);
    } else {
        // With only links to report, this sentence runs straight into linksText: "The backup is
        // finished, but 2 links were skipped ...".
        text = QStringLiteral("The backup is finished, but ");
    }
    if (!report.links.isEmpty()) {
        if (!report.failed.isEmpty())
            text += QStringLiteral("\n\n");
        text += linksText(report.links);
    }
    if (!report.dataFileProblem.isEmpty())
        text += QStringLiteral("\n\nThe data file is damaged (%1); the copy in the backup was left as it was.")
                    .arg(report.dataFileProblem.section(u'\n', 0, 0));
    if (report.dataFileFailed)
        text += QStringLiteral("\n\nThe data file was not backed up, so the date of the last backup has not changed.");
    return text;
}

} // namespace Backup
