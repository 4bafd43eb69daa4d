#pragma once

#include "utils/Backup.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

struct ProgramFolders;

// Restoring chosen categories of a backup folder (or of a safety copy, which
// has the same shape) into the program's folders: the same operation for
// the Restore window and for "stylano6 --restore FOLDER [--only LIST]".
//
// Nothing in the program folders changes until everything is ready:
//  1. the chosen categories' files are copied into a staging folder inside
//     the program folder (a file that cannot be read is left out and
//     reported; the data file must be read, or nothing is restored; a full
//     disk stops the restore with nothing restored);
//  2. the data file copied must open as a database, pass the engine's
//     integrity check (SQLite's quick_check: every page and record can be
//     read; at 100,000 records it takes a fraction of the full check's time)
//     and be this program's, with the record table;
//  3. the settings are written and a safety copy of the present data file
//     and of the data folder's files to be replaced is taken (the user may
//     go on without one when it cannot be made);
//  4. with the tables closed the files are moved into place under the
//     restore journal (app/RestoreJournal.h), each one replacing its old
//     copy in one rename (the old copies are kept aside);
//  5. missing tables are installed, the tables upgraded and opened, and the
//     journal removed.
// When step 4 or 5 fails, the old files are moved back and the tables
// reopened: the program folders are as they were. When the program stops
// in the middle, start-up puts them back.
// No link is followed: a category folder or file that is a link, in the
// backup or in the program folder, is named in the report and skipped.
namespace Restore {

using ProgressFn = Backup::ProgressFn;

struct Report {
    QString folder;         // the backup folder, made absolute
    QList<int> restored;    // the categories restored, in order
    int copied = 0;         // files restored
    QStringList failed;     // backup files that could not be read (left out)
    QStringList links;      // links skipped (their paths)
    QString error;          // why nothing was restored; empty when the restore went through
    QString details;        // the engine's or system's own words on the error, for "Show Details"
    bool dataRestored = false; // the data folder was replaced: start-up runs again

    bool ok() const { return error.isEmpty() && failed.isEmpty() && links.isEmpty(); }
};

// For each of the eleven categories, whether the backup folder's subfolder
// exists and holds at least one file (or is a link, which the restore then
// names and skips).
QList<bool> available(const QString &backupFolder);

// Restores the chosen categories (indexes into BackupFolders::categories());
// chosen categories without files in the backup are passed over. On success
// the backup folder is remembered (settings and the state file of the
// restored data folder; never a safety copy's folder) and, when the data
// folder was restored, the time `now` of the restore is kept in the state
// file (the next backup then compares the data file by its bytes) and
// session().restart is set so that the main panel runs start-up again with
// the restored settings.
Report run(const ProgramFolders &folders, const QString &backupFolder, const QList<int> &categories,
           const ProgressFn &progress = {}, const QDateTime &now = QDateTime::currentDateTime());

// The engine lines shown behind "Show Details" at most.
constexpr int DetailLines = 10;

// Checks a data file without changing it: it opens as a database, passes
// the quick integrity check and holds the record table. Empty when it is sound,
// else the reason.
QString checkDataFile(const QString &path);
struct DataFileCheck {
    QString problem;      // empty when sound
    bool notOurs = false; // a sound database of another program
};
DataFileCheck checkDataFileDetails(const QString &path);

// The end message: "Restore Complete", or how many files were left out
// and which links were skipped.
QString completionText(const Report &report);

} // namespace Restore
