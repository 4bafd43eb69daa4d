#pragma once

#include "io/RecordImport.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

struct Settings;

// The import of a Discogs collection export: the file the service writes
// for a user's collection, one release per CSV line under a header line
// (Catalog#, Artist, Title, Label, Format, Rating, Released, release_id,
// CollectionFolder, ...). The releases are staged into DISCOGS, where the
// user can correct and delete them, and then appended to recs through
// RecordImport like every other import.
namespace DiscogsImport {

// Where the values of a release are in a line (0-based column indexes).
struct Columns
{
    int catNo = 0;
    int artist = 1;
    int title = 2;
    int label = 3;
    int format = 4;
    int released = 8;
};

// The columns by their header names (letter case and spaces do not
// matter). Artist and Title must be there: nullopt with *error set
// otherwise. Catalog#, Label, Format and Released take the positions of the
// older exports (1, 4, 5 and 9) when the header does not name them.
std::optional<Columns> columnsOfHeader(const QStringList &header, const QString &fileName, QString *error);

// The values of one staged release (the DISCOGS row).
struct Release
{
    QString artistA, artistB, titleA, titleB, label, catNo, released, rpm;
};

// "<Missing B Side>": the B side title of a release whose title holds no "/".
QString missingBSide();

// The speed of a format description: "78" when it names 78 RPM or shellac,
// "45" when it names 7" or 45 RPM, "33" for an LP, a 12" or 33 RPM,
// otherwise "45" for vinyl and "78" for anything else.
QString speedOfFormat(const QString &format);
// The first four-digit year of a Released value ("1958-03-00" -> "1958");
// empty when it holds none ("0").
QString yearOfReleased(const QString &released);
// The name without the number the service adds in brackets to tell apart
// artists of the same name ("Bobby Lewis (2)" -> "Bobby Lewis").
QString withoutServiceNumber(const QString &artist);

// The artists of the artist list by their names in any letter case, so an
// import spells an artist the collector already has as the list does
// ("LULU FERNWAY" becomes "Lulu Fernway") and uses its file name. A name
// not in the list is remembered as first met.
class KnownArtists
{
public:
    explicit KnownArtists(const QSqlDatabase &db);
    // The spelling of the name in the list (the trimmed name when new).
    QString spelling(const QString &name);
    // The file name of the artist in the list; empty when it has none.
    QString fileName(const QString &name) const;

private:
    static QString key(const QString &name);
    QHash<QString, std::pair<QString, QString>> m_byKey; // name, file name
};

// One line of the file as a release: artists and titles split at the first
// "/", the speed, the year, and the capitalisation preference
// (Settings::PreferenceValues::DiscogsCapitals) applied.
Release releaseOfLine(const QStringList &values, const Columns &columns, int capitals);

struct StageResult
{
    bool ok = false;
    int rows = 0;
    QString error; // ready for an error box
};

// Empties DISCOGS and stages every release of the file, in one
// transaction: a file that is not a collection export or cannot be read
// leaves DISCOGS as it was.
StageResult stageFile(const QSqlDatabase &db, const QString &path, int capitals);

// Empties DISCOGS and stages the releases (read from the service's
// collection pages), in one transaction: all of them or none.
StageResult stageReleases(const QSqlDatabase &db, const QList<Release> &releases);

// Rows in DISCOGS.
int stagedCount(const QSqlDatabase &db);

// The review grid's corrections, by the row's rowid: the columns the user
// may change (ARTISTA, ARTISTB, TITLEA, TITLEB, RPM, LABEL, CATNO,
// RELEASED, in the grid's order) and the deletion of a row. Any other
// column name is refused.
QStringList stagedColumns();
bool updateStaged(const QSqlDatabase &db, qint64 rowid, const QString &column, const QString &value,
                  QString *error);
bool deleteStaged(const QSqlDatabase &db, qint64 rowid, QString *error);

// The location list of the import page: "<Select a Location>", "Leave
// Blank" and the location names.
QString selectLocation();
QString leaveBlank();
QStringList importLocations(const QSqlDatabase &db);

// Appends the staged releases to recs: DISCOGS is handed to the common
// import staging (IMPORTDATA) with artist file names made from the
// artists, then RecordImport::importStaged runs (delete when replacing,
// append, completion, artist list, in one transaction). An artist already in
// the artist list keeps its spelling and file name (KnownArtists). choices.location is
// the location of every record (empty: none); the speed is the staged one.
RecordImport::Result importStaged(const QSqlDatabase &db, RecordImport::Choices choices, Settings &settings);

} // namespace DiscogsImport
