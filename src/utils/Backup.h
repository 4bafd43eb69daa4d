#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

struct ProgramFolders;

// Backing up the program's folders into a backup folder: the same operation
// for the Backup window and for "stylano6 --backup FOLDER".
//
// Incremental: a file is copied when the backup lacks it or holds an older
// copy (by modification time; copies keep the time of their source). Files
// are never deleted from a backup. The data tables are closed while the
// files are copied, so the data file is copied complete, with its last saves.
namespace Backup {

// Called once before the first file (done 0) and after each file.
using ProgressFn = std::function<void(int done, int total)>;

struct Report {
    QString folder;        // the backup folder, made absolute
    int copied = 0;        // files copied
    QStringList copiedFiles; // their paths in the program folder
    int upToDate = 0;      // files the backup already held in their latest state
    QStringList failed;    // files that could not be copied (their paths in the program folder)
    bool dataFileFailed = false; // the data file itself was not backed up
    QString error;         // why the backup did not run (nothing copied), or why the tables
                           // could not be opened again after it; empty otherwise
    bool remembered = false; // the folder and date were recorded as the last backup

    bool ok() const { return error.isEmpty() && failed.isEmpty(); }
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
// folder and its eleven subfolders as needed, closes the data tables,
// copies, reopens the tables. A file that cannot be copied is listed in
// failed and the run goes on. The folder and the date `now` are remembered
// as the last backup (settings and the state file) unless the data file
// failed or the run stopped.
Report run(const ProgramFolders &folders, const QString &backupFolder, const ProgressFn &progress = {},
           const QDateTime &now = QDateTime::currentDateTime());

// The end message for the user: "Backup Complete", or how many files failed
// and the first few of them.
QString completionText(const Report &report);

// Names the first few failed files, one a line, with "and n more".
QString failedFilesText(const QStringList &failed);

} // namespace Backup
