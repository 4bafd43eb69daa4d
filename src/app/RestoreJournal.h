#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The journal that makes a restore all or nothing, also when the program is
// killed or the power fails in the middle of it.
//
// A restore copies everything it brings back into a staging folder inside
// the program folder (".Restore-XXXXXX") first. Before the first file of the
// program folder is moved, the journal "Restore.journal" is written in the
// program folder (on the disk, in one rename): the staging folder and every
// file to be moved in, with whether an old file stood there. Each old file
// then moves to "<staging>/.old/<path>" and the new one into its place, one
// rename each. When the restore is through, the journal is removed (that is
// the moment it counts as done) and then the staging folder.
//
// Start-up runs recover() before it touches the data: a journal still there
// means the restore did not get through, and every file is put back as it
// was before it began (the state of each file tells how far it got, so
// this is safe to run again after being cut short itself); staging folders
// left without a journal are removed.
namespace RestoreJournal {

constexpr const char *FileName = "Restore.journal";
constexpr const char *StagingPrefix = ".Restore-";

struct Entry {
    QString path;         // relative to the program folder ("Data/SL6Data.db")
    bool hasNew = true;   // a new file waits in the staging folder
    bool hadOld = false;  // an old file stood there and is kept aside
    bool database = false; // a database file: logs beside it belong to it
};

struct Plan {
    QString staging; // the staging folder's name inside the program folder
    QList<Entry> entries;
};

QString journalPath(const QString &home);
// Where an entry's new file waits, and where its old file is kept.
QString newPath(const QString &home, const Plan &plan, const Entry &entry);
QString oldPath(const QString &home, const Plan &plan, const Entry &entry);

// Writes the journal (through a temporary file, on the disk before it takes
// its name). False with the reason when it cannot.
bool write(const QString &home, const Plan &plan, QString *error);
// Reads it back; false when there is none or it cannot be read.
bool read(const QString &home, Plan *plan, QString *error = nullptr);

// Moves the old files aside and the new ones in, in the order of the plan.
// False at the first step that fails, with the path in *failure.
bool moveIn(const QString &home, const Plan &plan, QString *failure);
// Puts every old file back and the new ones into the staging folder again,
// newest move first. The paths that could not be put back (empty when all
// is as it was).
QStringList rollBack(const QString &home, const Plan &plan);
// The restore is over (through, or rolled back): the journal goes, then the
// staging folder.
bool finish(const QString &home, const Plan &plan);

struct Recovery {
    bool rolledBack = false; // an interrupted restore was undone
    QString error;           // it could not be undone completely: start-up stops
};
// The start-up step (see above). Nothing to do is the usual case.
Recovery recover(const QString &home);
// What start-up tells the user after a roll-back.
QString rolledBackText();
// recover() as start-up runs it: the roll-back is told through the current
// prompter; false with the reason when start-up has to stop.
bool recoverAtStartUp(const QString &home, QString *error);

// A test seam: called before each rename and before the journal is removed,
// with the number of such steps taken so far in this process; a step the
// hook answers false for fails as a rename would. Empty in the program.
using StepHook = std::function<bool(int step)>;
void setStepHook(StepHook hook);

} // namespace RestoreJournal
