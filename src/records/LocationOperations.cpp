/*
 * Commands on the LOCATION column of recs: listing the locations in use, moving every record of
 * one location to another, relocating the selected rows and relocating all records. Missing and
 * blank locations are shown and handled as "<Blank>". The whole-database commands ask first, take
 * a safety copy and write in one transaction. The selected-rows command marks the rows with
 * markRows and writes them through updateWorkMarkedRows, one progress step per chunk of keys.
 */
#include "records/LocationOperations.h"

#include "app/ProgramFolders.h"
#include "app/SafetyCopy.h"
#include "lists/ArtistSql.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"

#include <QSqlQuery>
#include <QVariant>

namespace LocationOps {

namespace {

constexpr int kMarkChunk = 500; // keys per marking statement

// Gives exactly these rows the work mark, a few hundred keys per statement
// (one progress step each): all other marks are cleared first.
bool markRows(const QSqlDatabase &db, const QList<qint64> &keys, QString *error)
{
    try {
        // Clearing every other mark first makes the marked set exactly the given keys, whatever an
        // earlier command left behind.
        ArtistSql::run(db, QStringLiteral("UPDATE recs SET DOMODIFY = 0 WHERE DOMODIFY IS NULL OR DOMODIFY <> 0"));
        // Example: 1201 keys give three statements of 500, 500 and 201 placeholders, matching the
        // three steps that relocateSelected sets up.
        for (qsizetype start = 0; start < keys.size(); start += kMarkChunk) {
            const QList<qint64> part = keys.mid(start, kMarkChunk);
            QVariantList values;
            values.reserve(part.size());
            for (qint64 key : part)
                values << key;
            // One "?" per key, so the keys are bound and never written into the SQL text.
            QStringList marks(part.size(), QStringLiteral("?"));
            ArtistSql::run(db, QStringLiteral("UPDATE recs SET DOMODIFY = 1 WHERE RLOC IN (") + marks.join(QLatin1Char(','))
                                   + QLatin1Char(')'),
                           values);
            Progress::current().step();
        }
        return true;
    } catch (const ArtistSql::Failure &f) {
        if (error)
            *error = f.text;
        return false;
    }
}

} // namespace

QString blankLocation()
{
    return QStringLiteral("<Blank>");
}

QStringList recordLocations(const QSqlDatabase &db)
{
    QStringList out;
    QSqlQuery q(db);
    // COALESCE turns missing locations into an empty text. A failed query gives an empty list.
    if (!q.exec(QStringLiteral("SELECT DISTINCT COALESCE(LOCATION, '') FROM recs ORDER BY 1")))
        return out;
    while (q.next()) {
        const QString name = q.value(0).toString();
        // Empty and spaces-only names all show as "<Blank>", so the check below keeps a single
        // entry for them.
        const QString shown = name.trimmed().isEmpty() ? blankLocation() : name;
        if (!out.contains(shown))
            out << shown;
    }
    return out;
}

bool moveRecords(const QSqlDatabase &db, const QString &from, const QString &to, const QString &home)
{
    Prompter &prompter = Prompter::current();
    // Choosing the same entry for both ends, "<Blank>" included, stops here before any question is
    // asked.
    if (from == to) {
        prompter.error(QStringLiteral("From and To locations are the same.\nMove procedure is cancelled."));
        return false;
    }
    if (!prompter.yesNo(QStringLiteral("Move all records from ") + from + QStringLiteral("\nto ") + to + QLatin1Char('?')))
        return false;
    // The two locations become one for good: the records cannot be told
    // apart afterwards.
    if (!SafetyCopy::makeOrAsk(home.isEmpty() ? programFolders().home : home, QStringLiteral("Move Records")))
        return false;
    try {
        ArtistSql::Transaction t(db);
        // "<Blank>" selects missing, empty and spaces-only locations, not a stored text "<Blank>".
        if (from == blankLocation())
            ArtistSql::run(db, QStringLiteral("UPDATE recs SET LOCATION = ? WHERE LOCATION IS NULL OR TRIM(LOCATION) = ''"),
                           {to});
        else
            ArtistSql::run(db, QStringLiteral("UPDATE recs SET LOCATION = ? WHERE ") + ArtistSql::sameAs(QStringLiteral("LOCATION")),
                           {to, from, from});
        t.commit();
    } catch (const ArtistSql::Failure &f) {
        ArtistSql::report(f);
        return false;
    }
    prompter.information(QStringLiteral("All records have been moved from ") + from + QStringLiteral("\nto ") + to
                         + QLatin1Char('.'));
    return true;
}

BulkCommandResult relocateSelected(const QSqlDatabase &db, const QList<qint64> &keys, const QString &location)
{
    Prompter &prompter = Prompter::current();
    // An empty selection gets no question and changes nothing.
    if (keys.isEmpty()) {
        prompter.error(QStringLiteral("There are no records selected."));
        return {};
    }
    if (!prompter.yesNo(QStringLiteral("Move selected records to ") + location + QLatin1Char('?')))
        return {};
    QString error;
    bool ok = false;
    {
        // The step count is the number of marking chunks, rounded up: (keys + 499) / 500.
        ProgressScope progress(QStringLiteral("Move selected records to ") + location,
                               int((keys.size() + kMarkChunk - 1) / kMarkChunk));
        ok = updateWorkMarkedRows(
            db, [&](QString *markError) { return markRows(db, keys, markError); }, QStringLiteral("LOCATION = ?"),
            {location}, &error);
    }
    // The progress scope is already closed here, so the messages appear after it.
    if (!ok) {
        prompter.error(QStringLiteral("The records could not be relocated:\n") + error);
        return {};
    }
    BulkCommandResult result;
    result.changed = true;
    // The rows stay selected unless the user answers Yes.
    result.clearSelection = prompter.yesNo(QStringLiteral("All selected records have been relocated to ") + location
                                           + QStringLiteral(".\nClick \"Yes\" to unselect the records."));
    return result;
}

bool relocateAll(const QSqlDatabase &db, const QString &location, const QString &home)
{
    Prompter &prompter = Prompter::current();
    if (!prompter.yesNo(QStringLiteral("Move all records to ") + location
                        + QStringLiteral("?\n\nThis affects every record in your database file.")))
        return false;
    if (!SafetyCopy::makeOrAsk(home.isEmpty() ? programFolders().home : home, QStringLiteral("Relocate All Records")))
        return false;
    try {
        ArtistSql::Transaction t(db);
        // No WHERE clause: every row, blank or not, gets the new location.
        ArtistSql::run(db, QStringLiteral("UPDATE recs SET LOCATION = ?"), {location});
        t.commit();
    } catch (const ArtistSql::Failure &f) {
        ArtistSql::report(f);
        return false;
    }
    prompter.information(QStringLiteral("All records have been relocated to ") + location + QLatin1Char('.'));
    return true;
}

} // namespace LocationOps
