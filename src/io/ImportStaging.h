#pragma once

#include "io/ImportFields.h"
#include "platform/SqliteStatement.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <array>
#include <utility>

// The staging table IMPORTDATA: the chosen values of every data line of an
// import file, one row per line, before they become records. The user can
// look at it from the wizard; it stays filled until the next staging run.
namespace ImportStaging {

// The staged values of one line, indexed by ImportFields::Field.
using Values = std::array<QString, ImportFields::FieldCount>;

// Width of every staging column.
constexpr int Width = 60;

// The values of one data line: column k of the assignment is line value
// k - 1, trimmed; a line shorter than the assignment gives empty values.
Values valuesOfLine(const QStringList &line, const ImportFields::Assignment &a);

// Combined and split artists, and the file names that no column gives:
//  - combined and split: ARTISTA holding the separator becomes the text
//    before it (trimmed), ARTISTB the text after it (trimmed); without the
//    separator both sides take ARTISTA;
//  - combined, not split: ARTISTB takes ARTISTA;
//  - FILEA/FILEB not assigned: MakeArtistFileName of the side's artist.
void completeValues(Values &values, const ImportFields::Assignment &a, bool removeThe);

// Whether every value of the line is blank (such a line is not staged).
bool isBlankLine(const QStringList &line);

// A value cut to width: never half a character, and without the blanks the
// cut leaves at its end. *cut tells whether anything was taken off.
QString cutClean(const QString &value, int width, bool *cut = nullptr);

// The widths of the text columns of recs, by upper-case column name.
QHash<QString, int> recordWidths(const QSqlDatabase &db);

// The width each staged value keeps: the smaller of the staging column and
// the record column it ends in (the record table's text widths).
using Widths = std::array<int, ImportFields::FieldCount>;
Widths keptWidths(const QSqlDatabase &db);
// Cuts every value to its kept width; returns how many were cut.
int cutValues(Values &values, const Widths &widths);

// Writes staged rows; the caller holds the transaction.
class Writer
{
public:
    explicit Writer(const QSqlDatabase &db);
    // Empties IMPORTDATA.
    bool clear(QString *error);
    // Adds one row; values are cut to the column width.
    bool add(const Values &values, QString *error);
    // Adds one row of values already cut and in UTF-8; a null pointer
    // stages NULL. The bytes are read during the call only.
    using Utf8Values = std::array<std::pair<const char *, qsizetype>, ImportFields::FieldCount>;
    bool add(const Utf8Values &values, QString *error);

private:
    QSqlDatabase m_db;
    QString m_insertSql;
    SqliteStatement m_insert;
};

struct Result
{
    bool ok = false;
    int rows = 0;    // rows staged
    QString error;   // names the file and the line
    int cutValues = 0;              // values longer than their record field, cut
    QList<int> unreadableSpeed;     // file lines skipped: their speed could not be read
};

// Stages the data lines of a CSV file (every line after the header line):
// IMPORTDATA is emptied and refilled in one transaction, so a file that
// cannot be read completely leaves the previous staging as it was.
//
// Refused with nothing changed: a field list that names a column the header
// line does not have (the separator is likely wrong); a header line whose
// speed column reads as a speed (the file has no header line); a line that
// has values but none in the required fields (artist, A and B side title).
// A line whose speed cannot be read (ImportFields::readSpeed) is skipped and
// its number listed; the speed column is staged as "45", "78" or "33".
// Values are cut to the width of their record field and counted.
Result stageCsvFile(const QSqlDatabase &db, const QString &path, char separator,
                    const ImportFields::Assignment &a, bool removeThe);

// Rows in IMPORTDATA.
int stagedCount(const QSqlDatabase &db);

// The paragraph of the closing message about the lines staging left out
// (starting with a blank line); empty when none was. The values cut are
// counted with the import's (RecordImport::importNotes).
QString stagingNotes(const Result &staged);

} // namespace ImportStaging
