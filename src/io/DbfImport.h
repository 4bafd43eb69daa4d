#pragma once

#include "io/ImportFields.h"
#include "io/ImportStaging.h"
#include "io/RecordImport.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class DbfTable;
struct Settings;

// The DBF import: the twin of the CSV import for any DBF file whose fields
// the user assigns to record fields. Field k of the assignment (from 1) is
// the DBF field k - 1. The records of the file pass through the same
// staging, append, completion pass and artist list rebuild as a CSV file
// (ImportStaging, RecordImport).
namespace DbfImport {

// The first item of the location list when a location field is assigned.
QString useFileLocation();
// The location list: "<Use DBF Data>" first only when a location field is
// assigned, then the location names of LOCATIONS in the table's order.
QStringList importLocations(const QSqlDatabase &db, bool locationAssigned);

// The values of the current record of the table under the assignment.
// Combined and split artists are split at the separator and both names
// trimmed; the file names made for the artists (when no field gives them)
// come from the trimmed names.
ImportStaging::Values valuesOfRecord(const DbfTable &table, const ImportFields::Assignment &a, bool removeThe);

// How many of the values are longer than the record field they go to (and
// will be cut to its width).
int longValues(const ImportStaging::Values &values, const QHash<QString, int> &widths);

struct Result
{
    bool ok = false;
    int imported = 0;
    int cutValues = 0;  // values cut to the width of their record field
    int withoutArtist = 0; // records with no artist on either side: not imported
    QString error;      // names the file
};

// The whole import of a DBF file: stages its records (skipping those marked
// deleted) and imports them with the choices, in the same transactions as
// the CSV import. The safety copy before replacing data is the caller's step.
// A file that cannot be read changes nothing.
Result importFile(const QSqlDatabase &db, const QString &path, const ImportFields::Assignment &a,
                  const RecordImport::Choices &choices, Settings &settings);

// The message shown at the end of a run in which values were cut.
QString cutValuesMessage(int count);

} // namespace DbfImport
