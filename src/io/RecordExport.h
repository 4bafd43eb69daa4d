#pragma once

#include <QSqlDatabase>
#include <QString>

// The record export: every row and every column of recs, in the table's
// column order and the records' natural order, as a delimited text file in
// the Exports folder. Values holding the separator, a double quote or a line
// break are quoted (RFC 4180); dates are yyyy-mm-dd, numbers use a point,
// booleans are 0/1; the text is UTF-8 with CR LF line ends. The file is
// written under a temporary name and renamed when it is complete, so an
// earlier export of the same name survives a failed one.
namespace RecordExport {

// The base name of the file from what the user typed: the text before the
// first "." with blanks trimmed. Empty with *error set when that is empty
// or could name a file outside the Exports folder (a path separator, a
// drive colon).
QString baseName(const QString &typed, QString *error);

// Whether the export button may be used for the typed name: not empty and
// not the "<Enter File Name>" placeholder (or any text beginning with "<").
bool nameAccepted(const QString &typed);

struct Result
{
    bool ok = false;
    QString path;   // the file written
    int records = 0;
    QString error;
};

// Writes exportsFolder + base name + ".CSV" (the folder is created when
// missing, an existing file replaced).
Result exportRecords(const QSqlDatabase &db, const QString &exportsFolder, const QString &typedName, char separator,
                     bool withHeaders);

// "Record data export complete.\n<N>.CSV is in the Exports folder"
QString completeMessage(const QString &baseName);

} // namespace RecordExport
