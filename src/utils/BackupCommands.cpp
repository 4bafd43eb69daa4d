/*
 * Runs backup and restore from the command line and reports in text. backup() checks the folder
 * with refusalFor(), notes when it shares the program's drive, runs Backup::run() and prints a
 * one-line summary on out, with each failed file, skipped link and data-file problem on err.
 * restore() turns the folder into an absolute path, picks categories from Restore::available() or
 * from the --only list, runs Restore::run() and reports the same way. Both return 0 only when the
 * report's ok() holds, and 1 otherwise. batchCommands() wraps both as BatchCommand entries whose
 * lambdas pass on the request's value and options.
 */
#include "utils/BackupCommands.h"

#include "app/CommandLine.h"
#include "app/ProgramFolders.h"
#include "utils/Backup.h"
#include "utils/BackupFolders.h"
#include "utils/Restore.h"

#include <QDir>
#include <QTextStream>

namespace BackupCommands {

namespace {

// Messages written for the windows may span lines. simplified() also trims the text and collapses
// runs of spaces, so "Cannot\nback  up " becomes "Cannot back up" and each error takes one line of
// err.
QString oneLine(QString text)
{
    return text.replace(u'\n', u' ').simplified();
}

void listFailed(const QStringList &failed, QTextStream &err)
{
    // One line per path, with native separators, so a script can read the failures one at a time.
    for (const QString &path : failed)
        err << "could not copy: " << QDir::toNativeSeparators(path) << Qt::endl;
}

void listLinks(const QStringList &links, QTextStream &err)
{
    for (const QString &path : links)
        err << "skipped link (links are never followed): " << QDir::toNativeSeparators(path) << Qt::endl;
}

} // namespace

int backup(const QString &folder, QTextStream &out, QTextStream &err)
{
    const ProgramFolders &folders = programFolders();
    // The refusal is checked before Backup::run(), so a refused folder exits with 1 and nothing in
    // the program folder or the backup is touched.
    const Backup::Refusal refusal = Backup::refusalFor(folders, folder);
    if (refusal != Backup::Refusal::Fine) {
        err << oneLine(Backup::refusalText(refusal)) << Qt::endl;
        return 1;
    }
    // This is only a note on out; the backup still runs and the exit status is unaffected.
    if (Backup::onProgramDrive(folders, folder))
        out << "Note: the backup folder is on the same drive as the program; "
               "a backup on another drive also protects against drive failure."
            << Qt::endl;
    const Backup::Report report = Backup::run(folders, folder);
    // An error with all three counts at zero means the run stopped before it handled any file, so
    // no summary is printed. An error alongside counts is the tables failing to reopen after the
    // copy, so the summary is still printed and the error follows it at the end.
    if (!report.error.isEmpty() && report.copied + report.upToDate + report.failed.size() == 0) {
        err << oneLine(report.error) << Qt::endl;
        return 1;
    }
    out << "Backed up to " << QDir::toNativeSeparators(report.folder) << ": " << report.copied << " copied, "
        << report.upToDate << " already up to date, " << report.failed.size() << " failed";
    // The link count appears only when there is one or more, with the singular for exactly one: ",
    // 1 link skipped".
    if (!report.links.isEmpty())
        out << ", " << report.links.size() << (report.links.size() == 1 ? " link" : " links") << " skipped";
    out << "." << Qt::endl;
    listFailed(report.failed, err);
    listLinks(report.links, err);
    // Only the first line of the engine's explanation is kept, so the message stays on a single
    // line of err.
    if (!report.dataFileProblem.isEmpty())
        err << "The data file is damaged (" << report.dataFileProblem.section(u'\n', 0, 0)
            << "); the copy in the backup was left as it was." << Qt::endl;
    if (report.dataFileFailed)
        err << "The data file was not backed up; the date of the last backup is unchanged." << Qt::endl;
    if (!report.error.isEmpty())
        err << oneLine(report.error) << Qt::endl;
    // Exit status 1 whenever an error, a failed file or a skipped link remains, even though the
    // summary was printed.
    return report.ok() ? 0 : 1;
}

int restore(const QString &folder, const QString &only, QTextStream &out, QTextStream &err)
{
    // An empty or blank argument normalises to an empty string. The message then shows the folder
    // exactly as typed rather than an empty path.
    const QString backupFolder = BackupFolders::normalised(folder);
    if (backupFolder.isEmpty() || !QDir(backupFolder).exists()) {
        err << "The backup folder " << QDir::toNativeSeparators(backupFolder.isEmpty() ? folder : backupFolder)
            << " does not exist." << Qt::endl;
        return 1;
    }
    // One flag per category, in the order of BackupFolders::categories(), so an index from
    // indexOf() selects its flag directly.
    const QList<bool> present = Restore::available(backupFolder);
    QList<int> chosen;
    // Without --only, every category the backup holds is restored, in category order.
    if (only.trimmed().isEmpty()) {
        for (int c = 0; c < present.size(); ++c)
            if (present.at(c))
                chosen << c;
    } else {
        // Parts are split on commas with empty parts dropped, and indexOf() trims each one and
        // ignores case. So "data, sleeve images" selects categories 0 and 10. An unknown or empty
        // category stops the command before anything is restored, and a repeated name is taken
        // once.
        for (const QString &part : only.split(u',', Qt::SkipEmptyParts)) {
            const int c = BackupFolders::indexOf(part);
            if (c < 0) {
                err << "Unknown folder \"" << part.trimmed() << "\"; the folders are: "
                    << BackupFolders::categoryNames().join(QStringLiteral(", ")) << "." << Qt::endl;
                return 1;
            }
            if (!present.at(c)) {
                err << "The backup holds no files in \"" << BackupFolders::categories().at(c).folder
                    << "\"; nothing has been restored." << Qt::endl;
                return 1;
            }
            if (!chosen.contains(c))
                chosen << c;
        }
    }
    // This is reached when the backup holds no category at all, or when --only held only commas
    // such as ",,", which splits into no parts.
    if (chosen.isEmpty()) {
        err << QDir::toNativeSeparators(backupFolder) << " holds no backup: its folders are missing or empty." << Qt::endl;
        return 1;
    }
    const Restore::Report report = Restore::run(programFolders(), backupFolder, chosen);
    // On an error, the engine's details and any links it met are printed as well. There is no
    // summary in this case.
    if (!report.error.isEmpty()) {
        err << oneLine(report.error) << Qt::endl;
        if (!report.details.isEmpty())
            err << report.details << Qt::endl;
        listLinks(report.links, err);
        return 1;
    }
    QStringList names;
    // The summary names the categories the report lists as restored, using their folder names.
    for (int c : report.restored)
        names << BackupFolders::categories().at(c).folder;
    out << "Restored " << names.join(QStringLiteral(", ")) << " from " << QDir::toNativeSeparators(report.folder)
        << ": " << report.copied << " copied, " << report.failed.size() << " failed";
    if (!report.links.isEmpty())
        out << ", " << report.links.size() << (report.links.size() == 1 ? " link" : " links") << " skipped";
    out << "." << Qt::endl;
    listFailed(report.failed, err);
    listLinks(report.links, err);
    return report.ok() ? 0 : 1;
}

QList<BatchCommand> batchCommands()
{
    return {
        {QStringLiteral("--backup"), QStringLiteral("FOLDER"),
         QStringLiteral("back up the program's folders into FOLDER (only new or changed files are copied)"),
         {},
         [](const BatchRequest &r, QTextStream &out, QTextStream &err) { return backup(r.value, out, err); },
         true},
        {QStringLiteral("--restore"), QStringLiteral("FOLDER"),
         QStringLiteral("restore the program's folders from the backup in FOLDER"),
         {{QStringLiteral("--only"), QStringLiteral("LIST"),
           QStringLiteral("folders to restore, comma-separated (\"Data,Sleeve Images\"; default: all)")}},
         [](const BatchRequest &r, QTextStream &out, QTextStream &err) {
             // The --only value is passed on as given, and an empty value means every category the
             // backup holds.
             return restore(r.value, r.options.value(QStringLiteral("--only")), out, err);
         }},
    };
}

} // namespace BackupCommands
