#pragma once

#include "utils/Backup.h"

#include <QList>
#include <QString>
#include <QStringList>

struct ProgramFolders;

// Restoring chosen categories of a backup folder (or of a safety copy, which
// has the same shape) into the program's folders: the same operation for
// the Restore window and for "stylano6 --restore FOLDER [--only LIST]".
//
// Nothing in the program folders changes until everything is ready:
//  1. the chosen categories' files are copied into a temporary folder on the
//     program folder's drive (a file that cannot be read is left out and
//     reported; the data file must be read, or nothing is restored);
//  2. the data file copied must open as a database, pass the engine's
//     integrity check (SQLite's quick_check: every page and record can be
//     read; at 100,000 records it takes a fraction of the full check's time)
//     and hold the record table;
//  3. a safety copy of the present data file is taken (the user may go on
//     without one when it cannot be made);
//  4. with the tables closed the files are moved into place, each one
//     replacing its old copy in one rename (the old copies are kept aside);
//  5. missing tables are installed, the tables upgraded and opened.
// When step 4 or 5 fails, the old files are moved back and the tables
// reopened: the program folders are as they were.
namespace Restore {

using ProgressFn = Backup::ProgressFn;

struct Report {
    QString folder;         // the backup folder, made absolute
    QList<int> restored;    // the categories restored, in order
    int copied = 0;         // files restored
    QStringList failed;     // backup files that could not be read (left out)
    QString error;          // why nothing was restored; empty when the restore went through
    bool dataRestored = false; // the data folder was replaced: start-up runs again

    bool ok() const { return error.isEmpty() && failed.isEmpty(); }
};

// For each of the eleven categories, whether the backup folder's subfolder
// exists and holds at least one file.
QList<bool> available(const QString &backupFolder);

// Restores the chosen categories (indexes into BackupFolders::categories());
// chosen categories without files in the backup are passed over. On success
// the backup folder is remembered (settings and the state file of the
// restored data folder) and, when the data folder was restored,
// session().restart is set so that the main panel runs start-up again with
// the restored settings.
Report run(const ProgramFolders &folders, const QString &backupFolder, const QList<int> &categories,
           const ProgressFn &progress = {});

// Checks a data file without changing it: it opens as a database, passes
// the quick integrity check and holds the record table. Empty when it is sound,
// else the reason.
QString checkDataFile(const QString &path);

// The end message: "Restore Complete", or how many files were left out.
QString completionText(const Report &report);

} // namespace Restore
