#pragma once

#include <QSqlDatabase>
#include <QString>

// A made-up but lifelike record collection, for timing and trying out the
// grids on a large catalogue: thousands of artists (some records with a
// different B side artist, names with '&' and apostrophes), labels,
// styles, conditions, jukebox locations, dates, prices, 45s and some 78s.
// The same seed always gives the same records; RLOC increases with RECNUM.
namespace SampleCatalogue {

// Adds count records to the record table of db in one transaction.
bool fill(QSqlDatabase db, int count, quint32 seed = 45);

// Copies the default database to target (replacing it), opens it under
// the given connection name and fills it. Returns the open database, or
// an invalid one when something failed.
QSqlDatabase createDatabase(const QString &defaultDb, const QString &target, const QString &connection,
                            int count, quint32 seed = 45);

} // namespace SampleCatalogue
