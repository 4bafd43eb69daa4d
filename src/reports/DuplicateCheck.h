#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The duplicate check before a new record is entered: the records whose
// A-side title (first line) starts with the text typed so far, letter case
// included, so the collector can go to a copy already on file.
//
// The search narrows through the record table's case-insensitive index on
// TITLEA1 (a range from the text to just past every title starting with
// it), then keeps the titles that start with the text exactly. So each
// keystroke reads only the matching part of the index, however large the
// catalogue.
namespace DuplicateCheck {

struct Match
{
    qint64 rloc = 0;
    QString title;   // TITLEA1
    QString artist;  // ARTISTA
    QString label;   // LABEL
    QString mfgId;   // MFG_ID (catalogue number)
};

// The records whose TITLEA1 starts with text (compared as typed, spaces
// included), in title order and then in the order they were entered.
// An empty text gives none. On a database error, error (when given) gets
// the reason and the list is empty.
QList<Match> find(const QSqlDatabase &db, const QString &text, QString *error = nullptr);

// The statement find() runs, for checking how SQLite answers it.
QString statement();

} // namespace DuplicateCheck
