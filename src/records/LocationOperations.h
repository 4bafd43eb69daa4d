#pragma once

#include "records/BulkCommand.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The relocations of the Records window: records moved from one location to
// another, the selected records to a location, or every record to one
// location. Each asks first; Move Records and Relocate All Records, which
// merge locations for good, then take a safety copy of the data file of the
// program folder `home` (empty: programFolders().home); each writes in one transaction with bound values
// and tells the user the outcome through Prompter::current(); a failed
// statement is shown as an error and nothing is changed.
namespace LocationOps {

// The From list's entry for the records without a location.
QString blankLocation(); // "<Blank>"

// The locations the records use, in order, an empty one as "<Blank>".
QStringList recordLocations(const QSqlDatabase &db);

// Move Records: every record at `from` ("<Blank>": the records without a
// location) goes to `to`. Equal choices are refused with an error.
bool moveRecords(const QSqlDatabase &db, const QString &from, const QString &to, const QString &home = QString());

// Relocate Selected Records: the rows with these keys (RLOC) go to
// `location`, through the work mark; no key is refused with "There are no
// records selected.". The last message asks whether to unselect the rows.
BulkCommandResult relocateSelected(const QSqlDatabase &db, const QList<qint64> &keys, const QString &location);

// Relocate All Records: every record goes to `location`.
bool relocateAll(const QSqlDatabase &db, const QString &location, const QString &home = QString());

} // namespace LocationOps
