#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

struct Settings;

// The import of a version 4.5 installation: its "records.dbf" (exactly 43
// fields) becomes records with a fixed field mapping, then the records are
// completed and the artist list rebuilt as after a CSV import.
namespace Version45Import {

// How a version 4.5 field goes into its record field.
enum class Rule {
    Text,    // as read
    Number,  // a number when the trimmed text is digits and points only; else 0
    Boolean, // a logical field
};

struct Mapping
{
    const char *from; // the version 4.5 field
    const char *to;   // the recs column
    Rule rule;
};

// The mapping of every field but the record number and the super/sub
// script marks (see scriptOf).
const QList<Mapping> &mapping();

// The number of a version 4.5 value/cost text.
double numberOf(const QString &text);
// The largest record number a file may give.
constexpr qint64 MaxRecordNumber = 100000000;
// The record number of a CUSTOM3 text: the whole part of a finite number
// from 0 to MaxRecordNumber, 0 for a blank or no number; nullopt for any
// other number ("inf", "nan", "1e300", "-3").
std::optional<qint64> recordNumberOf(const QString &text);
// ASCRIPT/BSCRIPT: 0; 1 when superscript; 2 when subscript (2 wins).
int scriptOf(bool super, bool sub);

// The default folders of an installation, under the stand-in for drive C.
QStringList defaultFolders(const QString &driveRoot);
// The first default folder that exists; empty when none.
QString findFolder(const QString &driveRoot);

constexpr int FieldCount = 43;

// Checks the folder's record file: empty when it can be imported, else the
// message to show.
QString checkFolder(const QString &folder);

struct Choices
{
    QString location;
    bool replaceExisting = false;
    bool useFileNumbers = false; // CUSTOM3 of the file; else startNumber counting up
    qint64 startNumber = 1000;
    QDate today = QDate::currentDate();
};

struct Result
{
    bool ok = false;
    int imported = 0;
    int cutValues = 0;
    int withoutArtist = 0; // records with no artist on either side: not imported
    QString error;
};

// The whole import in one transaction (nothing changes when a step fails):
// records appended through the record rules with the import flag set
// (the caller keeps it set until the wizard closes), the completion pass
// and the artist list rebuild. The safety copy is the caller's step.
Result importFolder(const QSqlDatabase &db, const QString &folder, const Choices &choices, Settings &settings);

} // namespace Version45Import
