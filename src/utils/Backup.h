#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

struct ProgramFolders;

// Backing up the program's folders into a backup folder: the same operation
// for the Backup window and for "stylano6 --backup FOLDER".
//
// Incremental: a file is copied when the backup lacks it or its copy differs
// in size or modification time (copies keep the time of their source). After
// a restore the times no longer tell versions apart, so the data file is
// then compared by its bytes as well. Files are never deleted from a backup.
// The data tables are closed while the files are copied, so the data file is
// copied complete, with its last saves; the settings the program holds are
// written to their files first, so the backup has the preferences in use.
// No link is followed: a category folder or file that is a link, in the
// program folder or in the backup, is named in the report and skipped.
namespace Backup {

// Called once before the first file (done 0) and after each file.
using ProgressFn = std::function<void(int done, int total)>;

struct Report {
    QString folder;        // the backup folder, made absolute
    int copied = 0;        // files copied
    QStringList copiedFiles; // their paths in the program folder
    int upToDate = 0;      // files the backup already held in their latest state
    QStringList failed;    // files that could not be copied (their paths in the program folder)
    QStringList links;     // links skipped (their paths, in the program folder or the backup)
    bool dataFileFailed = false; // the data file itself was not backed up
    QString dataFileProblem; // why: the data file is damaged (it never replaces the backup's copy)
    QString error;         // why the backup did not run (nothing copied), or why the tables
                           // could not be opened again after it; empty otherwise
    bool remembered = false; // the folder and date were recorded as the last backup

    bool ok() const { return error.isEmpty() && failed.isEmpty() && links.isEmpty(); }
};

// Why a folder cannot take a backup; Fine when it can.
enum class Refusal { Fine, NoFolder, DataFolder, ProgramFolder };
Refusal refusalFor(const ProgramFolders &folders, const QString &backupFolder);
// The text telling the user why (empty for Fine).
QString refusalText(Refusal refusal);

// Whether the backup folder lies on the same filesystem device as the data
// folder (a backup there does not protect against a failing drive).
bool onProgramDrive(const ProgramFolders &folders, const QString &backupFolder);
QString sameDriveWarning();

// Runs the backup: refuses the folders of refusalFor(), creates the backup
// folder and its eleven subfolders as needed, writes the settings, closes
// the data tables, copies the data file, remembers the folder and the date
// `now` as the last backup (settings and the state file, before the state
// file is copied, so the backup holds its own date), copies the other
// files and reopens the tables. A file that cannot be copied is listed in
// failed and the run goes on. Nothing is remembered when the data file
// failed or the run stopped. A data file the program has not opened in this
// run (a backup from the command line leaves it closed) is checked by the
// engine before it replaces the backup's copy: a damaged one never does.
Report run(const ProgramFolders &folders, const QString &backupFolder, const ProgressFn &progress = {},
           const QDateTime &now = QDateTime::currentDateTime());

// The end message for the user: "Backup Complete", or how many files failed
// or were links and the first few of them.
QString completionText(const Report &report);

// Names the first few failed files, one a line, with "and n more".
QString failedFilesText(const QStringList &failed);
// "n links were skipped (links are never followed):" and the first few.
QString linksText(const QStringList &links);

} // namespace Backup
