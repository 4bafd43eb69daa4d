#pragma once

#include "io/ImportFields.h"
#include "platform/SqliteStatement.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <array>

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

// Writes staged rows; the caller holds the transaction.
class Writer
{
public:
    explicit Writer(const QSqlDatabase &db);
    // Empties IMPORTDATA.
    bool clear(QString *error);
    // Adds one row; values are cut to the column width.
    bool add(const Values &values, QString *error);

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
};

// Stages the data lines of a CSV file (every line after the header line):
// IMPORTDATA is emptied and refilled in one transaction, so a file that
// cannot be read completely leaves the previous staging as it was.
Result stageCsvFile(const QSqlDatabase &db, const QString &path, char separator,
                    const ImportFields::Assignment &a, bool removeThe);

// Rows in IMPORTDATA.
int stagedCount(const QSqlDatabase &db);

} // namespace ImportStaging
