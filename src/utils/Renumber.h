#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

// Renumber Records: every record gets the next record number (RECNUM),
// from a starting number, in the order they were entered or in the order
// of their title strip artist names. One transaction: every record is
// renumbered or, when a step fails, none is.
namespace Renumber {

enum class Order { AsEntered = 0, DisplayArtist = 1 };

struct Outcome
{
    bool ok = false;
    int renumbered = 0;
    QString error; // the database's message when !ok
};

// Renumbers without a question; the progress window shows each record.
Outcome apply(const QSqlDatabase &db, Order order, qint64 start);

// The Renumber button: makes the safety copy of the program folder `home`,
// renumbers, and says "Renumbering Complete" (or why nothing was
// renumbered). Returns whether the records were renumbered.
bool run(const QSqlDatabase &db, Order order, qint64 start, const QString &home);

} // namespace Renumber
