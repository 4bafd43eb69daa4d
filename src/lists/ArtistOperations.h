#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The operations of the Artists window on the artist list (ARTISTS) and the
// records that name the artists (recs). Each operation that writes runs in
// one transaction: all of it is written or, when a statement fails, nothing.
// Questions and messages go through Prompter::current(); a failed statement
// is reported there as well and the operation returns false.
//
// Artist rows are addressed by their rowid (the DataSet key of ARTISTS).
// Names are compared exactly as stored (letter case counts), as records
// store them.
//
// Display artists: records whose display artist is kept automatically
// (PBNUM 0 or empty) get AutoDisplayArtist(ARTISTA, ARTISTB) whenever an
// operation changes their artist names; a display artist set by hand
// (PBNUM 1) is the collector's own text and is never overwritten here.

struct ArtistRow
{
    qint64 key = 0;   // rowid
    QString name;     // ARTNAME, the title strip name
    QString file;     // ARTFILE, the file name
};

// One record of an artist, as the "Records By" page lists it.
struct ArtistRecord
{
    qint64 rloc = 0;
    QString songA;
    QString songB;
    QString artistA;
    QString artistB;
    QString other; // the other artist on the record: "NAME - A Side" / "NAME - B Side", or empty
};

namespace ArtistOps {

// The artist row with that key; key 0 when it does not exist.
ArtistRow artistByKey(const QSqlDatabase &db, qint64 key);
// The first artist row (in title strip name order) with exactly that name.
ArtistRow artistByName(const QSqlDatabase &db, const QString &name);

// Counts the records with the artist on either side.
int recordCount(const QSqlDatabase &db, const QString &name);

// The text on the "Records By" page for a record of artist `name`: empty
// when both sides are by the same artist (or the other side names no
// artist), otherwise the other side's artist + " - A Side" / " - B Side".
QString otherArtistText(const QString &name, const QString &artistA, const QString &artistB);

// The records with the artist on either side, by A side song title.
QList<ArtistRecord> recordsBy(const QSqlDatabase &db, const QString &name);

// Song lines of the Delete page: songa + " / " + songb, by A side song.
QStringList songLines(const QSqlDatabase &db, const QString &name);
// The list box lines shown when the artist is on no record.
QStringList noRecordsLines();

// Adds an artist. A blank name is refused with the blank-name message.
// Returns the new row's key, or 0.
qint64 addArtist(const QSqlDatabase &db, const QString &name, const QString &file);

// Modify Artist: the artist row gets the new names (trimmed). With
// updateRecords the records follow: ARTISTA/ARTISTB equal to the old name
// take the new one, DISPARTA/DISPARTB of the records now naming the new
// artist take the new file name, and the automatic display artists of the
// records touched are rebuilt. Without it only the artist row changes.
// A blank new name is refused before anything is written. Afterwards the
// task-complete message is shown while the preference "TaskCompMsg" is on.
bool modifyArtist(const QSqlDatabase &db, qint64 key, const QString &newName, const QString &newFile,
                  bool updateRecords);

// The question Delete asks before deleting.
QString deleteQuestion(const QString &name, bool withRecords);
// Deletes the artist row and, with withRecords, every record naming it on
// either side. Asks first; returns false when the user says No or it fails.
bool deleteArtist(const QSqlDatabase &db, qint64 key, bool withRecords);

// Merge Artists: the records of `merged` are given to `kept` (names and the
// kept artist's file name), the merged artist's rows are deleted and the
// automatic display artists of kept's records are rebuilt. Checks the two
// names and asks first.
bool mergeArtists(const QSqlDatabase &db, const QString &kept, const QString &merged);

// Change File Name to Title Strip Name, for one artist and its records.
// No question, no message.
bool fileNameToTitleStripName(const QSqlDatabase &db, qint64 key);

// Modify Case - Artists and Records: every artist's names and every
// record's artist and file names in upper case, proper case (ProperCase)
// or lower case; automatic display artists rebuilt. Asks first.
enum class CaseChange { Upper, Proper, Lower };
bool modifyCase(const QSqlDatabase &db, CaseChange change);

// RebuildArtistsTable: the artist list refilled with the distinct artist
// names and file names found in the records (blank names left out). With
// ask, the question is asked first. Shows the progress window.
bool RebuildArtistsTable(const QSqlDatabase &db, bool ask = true);

// Sets every automatic display artist from ARTISTA and ARTISTB. Used inside
// the callers' transactions.
bool rebuildAutoDisplayArtists(const QSqlDatabase &db, QString *error);

} // namespace ArtistOps
