#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct Settings;

// Turning the staged rows of IMPORTDATA into records: the append to recs
// through the record rules (in import mode), the completion pass over the
// records the run appended, and the rebuild of the artist list. Shared by
// every import of files into the catalogue (CSV, DBF, Discogs).
namespace RecordImport {

// The import page's choices.
struct Choices
{
    QString fixedSpeed;        // "45"/"78" for every record; empty: the staged RPM
    QString location;          // the location of every record; empty: the staged one
    bool replaceExisting = false; // delete the records already in the catalogue first
    qint64 startNumber = 1000; // the first record number; the next ones count up by 1
    QDate today = QDate::currentDate();
};

struct Result
{
    bool ok = false;
    int imported = 0;
    int withoutArtist = 0; // staged rows with no artist on either side: not imported
    int cutValues = 0;     // values longer than their record field, cut
    QString error;
};

// The closing message's account of what an import left out or cut: rows
// skipped for want of an artist, values cut; each a paragraph of its own
// that begins with a blank line. Empty when there is nothing to say.
QString importNotes(const Result &result);
// "1 record was imported." / "n records were imported."
QString importedCount(int imported);
// The closing message of an import window: "Import Complete", how many
// records were imported, and the notes on rows skipped for want of an
// artist (values cut are told by each import in its own words).
QString completeMessage(int imported, int withoutArtist);

// The first item of the location list: the staged locations are used.
QString useFileLocation();
// "<Use CSV Data>" and the location names of LOCATIONS in the table's order.
QStringList importLocations(const QSqlDatabase &db);
// Records in recs.
int recordCount(const QSqlDatabase &db);
// "Use Next Consecutive Number": the largest record number + 1 (1000 on an
// empty table).
qint64 nextConsecutiveNumber(const QSqlDatabase &db);

// The message when existing data is to be replaced a second time in one run.
QString replacedAgainMessage();

// The steps of an import, each for use inside the caller's transaction.
//
// Appends one record per staged row, numbered from choices.startNumber,
// through the record rules with the import flag set. A row without an
// artist on either side is left out (counted in *withoutArtist when given).
// Every column a new record gets from the record rules is set (one copy
// owned). Returns the number of records appended, -1 on failure (*error set).
int appendStagedRecords(const QSqlDatabase &db, const Choices &choices, Settings &settings, QString *error,
                        int *withoutArtist = nullptr);
// Completes the records whose RLOC is above afterRloc: a blank side artist
// takes the other side's; a blank title strip artist becomes ARTISTA, or
// ARTISTA/ARTISTB when they differ; blank strip and star pictures take the
// defaults of the preferences; one copy to print, automatic strip artist.
bool completeImportedRecords(const QSqlDatabase &db, qint64 afterRloc, const Settings &settings, QString *error);
// Adds to ARTISTS the artist / file name pairs of the records whose RLOC is
// above afterRloc that the list does not hold yet (blank names left out).
// Artists already in the list, also those on no record, are never deleted
// or changed; the full rebuild of the list is a Utilities command.
bool addMissingArtists(const QSqlDatabase &db, qint64 afterRloc, QString *error);
// The highest RLOC ever given out in recs (0 when none).
qint64 highestRloc(const QSqlDatabase &db);

// The whole import of the staged rows, in one transaction: with
// replaceExisting the records are deleted first (refused when this run
// already replaced data once; the safety copy is the caller's step before),
// then append, completion and the new records' missing artists. Nothing is
// changed when a step fails. Shows progress with the texts "Importing n records",
// "Converting m records" and "Building Artists data file".
Result importStaged(const QSqlDatabase &db, const Choices &choices, Settings &settings);

} // namespace RecordImport
