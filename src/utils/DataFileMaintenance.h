#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

// Data file maintenance of the Utilities window: replacing tables with
// their initial rows from the default database, and repairing the tables.
namespace DataFiles {

// One check box of the Replace Data Files window and the tables it stands for.
struct ReplaceCategory
{
    QString name;       // objectName of its check box ("CbRecords")
    QString caption;    // "Records - all record data will be lost"
    QStringList tables;
};
const QList<ReplaceCategory> &replaceCategories();

struct Outcome
{
    bool ok = false;
    QString error;
};

// Replaces the rows of every table of the chosen categories (by name) with
// the rows of the same table in the default database file, in one
// transaction: all of them or, when a table cannot be supplied or written,
// none (the error names the table).
Outcome replaceTables(const QSqlDatabase &db, const QString &defaultDatabase, const QStringList &categories);

// The whole replacement after the window's OK: the safety copy of the
// program folder `home`, the replacement, and on success the restart flag
// (the main panel runs start-up again). A failure is reported and changes
// nothing. Returns whether the tables were replaced.
bool replaceDataFiles(const QSqlDatabase &db, const QStringList &categories, const QString &home,
                      const QString &defaultDataFolder);

// One group of the Repair Data Files window: its label and tables. The
// indexes of the first seven groups are rebuilt in any case; the others
// only when the check finds a fault.
struct RepairGroup
{
    QString label;     // "Records"; done: "Records - Completed"
    QStringList tables;
    bool reindex = true;
};
const QList<RepairGroup> &repairGroups();

// Checks the group's tables and rebuilds their indexes. A fault the index
// rebuild does not cure is returned with what the database engine said,
// and nothing more is done.
Outcome repairGroup(const QSqlDatabase &db, const RepairGroup &group);
// Compacts the data file (after every group was repaired).
Outcome optimize(const QSqlDatabase &db);

// The Repair button: the safety copy of the program folder `home`, each
// group in order (groupDone(index) after each), the compaction, then
// "Repair/Optimization Completed". A table that cannot be repaired is
// reported with the engine's words and the repair stops there, writing
// nothing more. Returns whether every group was repaired.
bool repairAll(const QSqlDatabase &db, const QString &home, const std::function<void(int)> &groupDone = {});

} // namespace DataFiles
