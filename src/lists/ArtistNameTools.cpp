/*
 * Runs bulk rewrites of the artist list and the record table in SQL. The tools build file names
 * from title strip names, move a leading "THE " or trailing ", THE" into STARTWORD or ENDWORD and
 * back, and copy title strip names over file names. The four THE tools first count the rows they
 * would touch through safeCount and countOf, and stop when there are none or the user cancels.
 * Every tool then runs its statements inside inTransaction, which commits only when no Failure is
 * thrown. When artist rows change, setRecordFileNames carries the file name into DISPARTA and
 * DISPARTB of the matching records, and the start-word tools also rebuild the automatic display
 * artists.
 */
#include "lists/ArtistNameTools.h"

#include "app/Settings.h"
#include "lists/ArtistNames.h"
#include "lists/ArtistOperations.h"
#include "lists/ArtistSql.h"
#include "platform/Prompter.h"

#include <QList>
#include <QSqlQuery>
#include <QVariant>

using ArtistSql::Failure;
using ArtistSql::run;
using ArtistSql::sameAs;
using ArtistSql::Transaction;

namespace ArtistNameTools {

namespace {

// Pairs an artist's title strip name with the file name to write into the records filed under that
// name.
struct NameAndFile
{
    QString name;
    QString file;
};

// Returns 0 when the count query yields no row. The where text is appended verbatim, so it must be
// a complete SQL condition.
int countOf(const QSqlDatabase &db, const QString &where)
{
    QSqlQuery q = run(db, QStringLiteral("SELECT COUNT(*) FROM ARTISTS WHERE ") + where);
    return q.next() ? q.value(0).toInt() : 0;
}

// Each sameAs condition takes the name as two bound values, so the bindings are file, name, name,
// in that order.
void setRecordFileNames(const QSqlDatabase &db, const NameAndFile &artist)
{
    run(db, QStringLiteral("UPDATE recs SET DISPARTA = ? WHERE ") + sameAs(QStringLiteral("ARTISTA")),
        {artist.file, artist.name, artist.name});
    run(db, QStringLiteral("UPDATE recs SET DISPARTB = ? WHERE ") + sameAs(QStringLiteral("ARTISTB")),
        {artist.file, artist.name, artist.name});
}

// Turns the bool-and-text result from ArtistOps into a thrown Failure, so the enclosing
// inTransaction skips its commit.
void rebuildDisplayArtists(const QSqlDatabase &db)
{
    QString error;
    if (!ArtistOps::rebuildAutoDisplayArtists(db, &error))
        throw Failure{error};
}

// Runs a tool's statements in one transaction; reports a failure.
template <typename Body>
bool inTransaction(const QSqlDatabase &db, Body body)
{
    // A Failure thrown anywhere in body skips commit and is reported once, here.
    try {
        Transaction tx(db);
        body();
        tx.commit();
        return true;
    } catch (const Failure &f) {
        ArtistSql::report(f);
        return false;
    }
}

// Runs a check that only reads; a failure is reported and counts as nothing to do.
template <typename Body>
int safeCount(Body body)
{
    // A result of -1 makes each caller return false without showing its nothing-to-do message.
    try {
        return body();
    } catch (const Failure &f) {
        ArtistSql::report(f);
        return -1;
    }
}

const QString fileNameDone = QStringLiteral("File Name modification complete");
const QString titleNameDone = QStringLiteral("Title Strip Name modification complete");

} // namespace

bool CreateArtistFileNames(const QSqlDatabase &db, bool removeThe, const std::function<void(int, int)> &step)
{
    // Reads the artist list before the transaction opens. Rows are ordered case-insensitively by
    // name, with rowid breaking ties, so progress runs in title strip order.
    QList<std::pair<qint64, QString>> artists;
    try {
        QSqlQuery q = run(db, QStringLiteral("SELECT rowid, ARTNAME FROM ARTISTS ORDER BY ARTNAME COLLATE NOCASE, rowid"));
        while (q.next())
            artists.append({q.value(0).toLongLong(), q.value(1).toString()});
    } catch (const Failure &f) {
        ArtistSql::report(f);
        return false;
    }
    const bool ok = inTransaction(db, [&] {
        int done = 0;
        for (const auto &[key, name] : artists) {
            // Truncates the file name to ArtistSql::NameWidth characters before it is stored in
            // ARTFILE and in the records.
            const QString file = MakeArtistFileName(name, removeThe).left(ArtistSql::NameWidth);
            run(db, QStringLiteral("UPDATE ARTISTS SET ARTFILE = ? WHERE rowid = ?"), {file, key});
            setRecordFileNames(db, {name, file});
            // step receives the one-based count of artists done and the total, for example 3 and
            // 120.
            if (step)
                step(++done, int(artists.size()));
        }
    });
    if (!ok)
        return false;
    Prompter::current().information(QStringLiteral("Artist file name creation complete."));
    // The preference changes only after the transaction has committed.
    settings().prefs.removeThe = removeThe;
    return true;
}

bool RemoveEndThe(const QSqlDatabase &db)
{
    Prompter &p = Prompter::current();
    // Matches ARTFILE values whose last five characters are ", THE" in any letter case.
    const int count = safeCount([&] { return countOf(db, QStringLiteral("UPPER(SUBSTR(ARTFILE, -5)) = ', THE'")); });
    if (count < 0)
        return false;
    if (count == 0) {
        p.information(QStringLiteral("There are no artist file names that end with ,THE.\nThe function will not be executed."));
        return false;
    }
    if (!p.okCancel(QStringLiteral("This will remove the ,THE from\nthe end of all the artist file names\nand update all the records.")))
        return false;
    const bool ok = inTransaction(db, [&] {
        QSqlQuery q = run(db, QStringLiteral("SELECT rowid, ARTNAME, ARTFILE FROM ARTISTS"));
        QList<std::pair<qint64, NameAndFile>> changes;
        while (q.next()) {
            const QString file = q.value(2).toString();
            // For "Beatles, The" (12 characters), indexOf gives 7, which equals 12 - 5, so the row
            // is changed.
            const int at = file.toUpper().indexOf(QStringLiteral(", THE"));
            // Only where the first ", THE" ends the name.
            if (at >= 0 && at == file.size() - 5)
                changes.append({q.value(0).toLongLong(), {q.value(1).toString(), file}});
        }
        // Finishes the read query before the updates write to the same table.
        q.finish();
        for (const auto &[key, artist] : changes) {
            // Keeps the ending as stored, for example ", The", which leaves ARTFILE as "Beatles".
            const QString endWord = artist.file.right(5);
            const QString file = artist.file.left(artist.file.size() - 5);
            run(db, QStringLiteral("UPDATE ARTISTS SET ENDWORD = ?, ARTFILE = ? WHERE rowid = ?"), {endWord, file, key});
            setRecordFileNames(db, {artist.name, file});
        }
    });
    if (ok)
        p.information(fileNameDone);
    return ok;
}

bool RestoreEndThe(const QSqlDatabase &db)
{
    Prompter &p = Prompter::current();
    // Counts rows with a nonempty ENDWORD; a null ENDWORD counts as empty.
    const int count = safeCount([&] { return countOf(db, QStringLiteral("COALESCE(ENDWORD, '') <> ''")); });
    if (count < 0)
        return false;
    if (count == 0) {
        p.information(QStringLiteral("There are no artist file names to restore.\nThe function will not be executed."));
        return false;
    }
    if (!p.okCancel(QStringLiteral("This will restore the ,THE to\nthe end of all the artist file names.\nand update all the records.")))
        return false;
    const bool ok = inTransaction(db, [&] {
        // Reads the restored file names before the updates, because the ENDWORD clearing below
        // wipes the text they are built from.
        QSqlQuery q = run(db, QStringLiteral("SELECT rowid, ARTNAME, COALESCE(ARTFILE, '') || ENDWORD FROM ARTISTS"
                                             " WHERE COALESCE(ENDWORD, '') <> ''"));
        QList<NameAndFile> restored;
        while (q.next())
            restored.append({q.value(1).toString(), q.value(2).toString()});
        q.finish();
        run(db, QStringLiteral("UPDATE ARTISTS SET ARTFILE = COALESCE(ARTFILE, '') || ENDWORD WHERE COALESCE(ENDWORD, '') <> ''"));
        // Clears ENDWORD on every artist row, not only on the restored ones.
        run(db, QStringLiteral("UPDATE ARTISTS SET ENDWORD = ''"));
        for (const NameAndFile &artist : restored)
            setRecordFileNames(db, artist);
    });
    if (ok)
        p.information(fileNameDone);
    return ok;
}

bool RemoveStartThe(const QSqlDatabase &db)
{
    Prompter &p = Prompter::current();
    // %1 takes a column name, so the same test serves ARTNAME, ARTISTA and ARTISTB. SQLite's
    // SUBSTR counts from 1.
    const QString startsWithThe = QStringLiteral("UPPER(SUBSTR(%1, 1, 4)) = 'THE '");
    const int count = safeCount([&] { return countOf(db, startsWithThe.arg(QStringLiteral("ARTNAME"))); });
    if (count < 0)
        return false;
    if (count == 0) {
        p.information(QStringLiteral("There are no artist title strip names that start with THE.\nThe function will not be executed."));
        return false;
    }
    if (!p.okCancel(QStringLiteral("This will remove the word THE from\nthe start of all the artist title strip names\nand update all the records.")))
        return false;
    const bool ok = inTransaction(db, [&] {
        const QString artname = startsWithThe.arg(QStringLiteral("ARTNAME"));
        // Both SET expressions read the row as it was before the update. For "The Who", STARTWORD
        // gets "The " while ARTNAME becomes "Who".
        run(db, QStringLiteral("UPDATE ARTISTS SET STARTWORD = SUBSTR(ARTNAME, 1, 4), ARTNAME = SUBSTR(ARTNAME, 5) WHERE ") + artname);
        // Record names are cut by the same test, not through the artist list, so any record side
        // that starts with "THE " loses it.
        for (const QString &column : {QStringLiteral("ARTISTA"), QStringLiteral("ARTISTB")})
            run(db, QStringLiteral("UPDATE recs SET %1 = SUBSTR(%1, 5) WHERE ").arg(column) + startsWithThe.arg(column));
        // DISPARTIST is built from ARTISTA and ARTISTB, which just changed.
        rebuildDisplayArtists(db);
    });
    if (ok)
        p.information(titleNameDone);
    return ok;
}

bool RestoreStartThe(const QSqlDatabase &db)
{
    Prompter &p = Prompter::current();
    const int count = safeCount([&] { return countOf(db, QStringLiteral("COALESCE(STARTWORD, '') <> ''")); });
    if (count < 0)
        return false;
    if (count == 0) {
        p.information(QStringLiteral("There are no artist title strip names to restore.\nThe function will not be executed."));
        return false;
    }
    if (!p.okCancel(QStringLiteral("This will restore the THE to\nthe start of all the artist title strip names.\nand update all the records.")))
        return false;
    const bool ok = inTransaction(db, [&] {
        // Builds each restored name and pairs it with the unchanged file name, read before
        // STARTWORD is cleared.
        QSqlQuery q = run(db, QStringLiteral("SELECT STARTWORD || COALESCE(ARTNAME, ''), COALESCE(ARTFILE, '') FROM ARTISTS"
                                             " WHERE COALESCE(STARTWORD, '') <> ''"));
        QList<NameAndFile> restored;
        while (q.next())
            restored.append({q.value(0).toString(), q.value(1).toString()});
        q.finish();
        run(db, QStringLiteral("UPDATE ARTISTS SET ARTNAME = STARTWORD || COALESCE(ARTNAME, '') WHERE COALESCE(STARTWORD, '') <> ''"));
        // Clears STARTWORD on every artist row.
        run(db, QStringLiteral("UPDATE ARTISTS SET STARTWORD = ''"));
        // The records are found by the file name, which the removal left alone.
        for (const NameAndFile &artist : restored) {
            // An artist without a file name cannot be matched to records, so those records keep
            // the shortened name.
            if (artist.file.isEmpty())
                continue;
            // Only records whose DISPARTA or DISPARTB equals this artist's ARTFILE get the full
            // name back on that side.
            run(db, QStringLiteral("UPDATE recs SET ARTISTA = ? WHERE ") + sameAs(QStringLiteral("DISPARTA")),
                {artist.name, artist.file, artist.file});
            run(db, QStringLiteral("UPDATE recs SET ARTISTB = ? WHERE ") + sameAs(QStringLiteral("DISPARTB")),
                {artist.name, artist.file, artist.file});
        }
        rebuildDisplayArtists(db);
    });
    if (ok)
        p.information(titleNameDone);
    return ok;
}

bool FileNamesToTitleStripNames(const QSqlDatabase &db)
{
    Prompter &p = Prompter::current();
    // Warns because ARTFILE is overwritten below and the old file names are not saved anywhere.
    if (!p.okCancel(QStringLiteral("This will change all the Artist File Names to\nthe Artist Title Sript Name and update "
                                   "the records.\nThis can not be undone."),
                    Prompter::Kind::Warning))
        return false;
    const bool ok = inTransaction(db, [&] {
        run(db, QStringLiteral("UPDATE ARTISTS SET ARTFILE = ARTNAME"));
        // Each record copies its own ARTISTA and ARTISTB, without consulting the artist rows.
        run(db, QStringLiteral("UPDATE recs SET DISPARTA = ARTISTA, DISPARTB = ARTISTB"));
    });
    if (ok)
        p.information(fileNameDone);
    return ok;
}

} // namespace ArtistNameTools
