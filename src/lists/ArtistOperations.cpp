/*
 * Performs the single-artist and whole-list operations on the ARTISTS and recs tables: lookups,
 * record listings, adding, renaming, deleting, merging, case conversion and rebuilding the list
 * from the records. Records are matched to an artist through sameAs conditions on ARTISTA and
 * ARTISTB, each bound with the name twice. Write operations run their statements inside one
 * Transaction and report a thrown Failure through ArtistSql::report. Renames and merges then push
 * the file name into DISPARTA and DISPARTB, and recompute DISPARTIST for the affected records
 * through rebuildDisplayArtists. Messages go through Prompter::current(), and some appear only
 * when the task completion preference is on.
 */
#include "lists/ArtistOperations.h"

#include "platform/DataSet.h"

#include "app/Settings.h"
#include "app/TextHelpers.h"
#include "lists/ArtistNames.h"
#include "lists/ArtistSql.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"

#include <QSqlQuery>
#include <QVariant>

using ArtistSql::Failure;
using ArtistSql::run;
using ArtistSql::sameAs;
using ArtistSql::Transaction;

namespace ArtistOps {

namespace {

QString blankNameText()
{
    return QStringLiteral("The artist name is blank.\nBlank artist names are prohibited.");
}

QString cut(const QString &text, int width)
{
    return DataSet::cutToWidth(text, width);
}

void showCompletion(const QString &text)
{
    // The message appears only when the taskCompMsg preference is on, and its added line points
    // the user to the switch that turns it off.
    if (settings().prefs.taskCompMsg)
        Prompter::current().information(text + QStringLiteral("\n\nTurn off Task Completion message on the Preferences screen"));
}

// Records with the artist on either side.
QString eitherSide()
{
    // Needs four bound values, the name twice for each side, which is why callers pass fourTimes.
    return sameAs(QStringLiteral("ARTISTA")) + QStringLiteral(" OR ") + sameAs(QStringLiteral("ARTISTB"));
}

QVariantList twice(const QString &value)
{
    return {value, value};
}

QVariantList fourTimes(const QString &value)
{
    return {value, value, value, value};
}

// Sets the automatic display artist of the records the condition selects.
void rebuildDisplayArtists(const QSqlDatabase &db, const QString &where, const QVariantList &values)
{
    // Only records whose PBNUM is 0 or null are considered. An empty where selects all of them;
    // otherwise the condition is wrapped in parentheses so an OR inside it stays grouped.
    QSqlQuery q = run(db, QStringLiteral("SELECT RLOC, ARTISTA, ARTISTB, DISPARTIST FROM recs WHERE COALESCE(PBNUM, 0) = 0")
                              + (where.isEmpty() ? QString() : QStringLiteral(" AND (") + where + QLatin1Char(')')),
                      values);
    QList<std::pair<qint64, QString>> changes;
    while (q.next()) {
        // Cuts the computed artist to DisplayArtistWidth before comparing, so a record that
        // already holds the cut text is not rewritten.
        const QString shown = cut(AutoDisplayArtist(q.value(1).toString(), q.value(2).toString()),
                                  ArtistSql::DisplayArtistWidth);
        if (shown != q.value(3).toString())
            changes.append({q.value(0).toLongLong(), shown});
    }
    // Changes are gathered first and the SELECT is finished before any UPDATE runs on recs.
    q.finish();
    for (const auto &[rloc, shown] : changes)
        run(db, QStringLiteral("UPDATE recs SET DISPARTIST = ? WHERE RLOC = ?"), {shown, rloc});
}

// The record updates that carry an artist's file name into its records.
void setRecordFileNames(const QSqlDatabase &db, const QString &name, const QString &file)
{
    // Binds the file first, then the name twice for the sameAs condition.
    run(db, QStringLiteral("UPDATE recs SET DISPARTA = ? WHERE ") + sameAs(QStringLiteral("ARTISTA")),
        {file, name, name});
    run(db, QStringLiteral("UPDATE recs SET DISPARTB = ? WHERE ") + sameAs(QStringLiteral("ARTISTB")),
        {file, name, name});
}

} // namespace

bool rebuildAutoDisplayArtists(const QSqlDatabase &db, QString *error)
{
    try {
        // Covers every eligible record. A Failure becomes false, and its text goes into error when
        // error is not null.
        rebuildDisplayArtists(db, QString(), {});
        return true;
    } catch (const Failure &f) {
        if (error)
            *error = f.text;
        return false;
    }
}

ArtistRow artistByKey(const QSqlDatabase &db, qint64 key)
{
    ArtistRow row;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT rowid, ARTNAME, ARTFILE FROM ARTISTS WHERE rowid = ?"));
    q.addBindValue(key);
    // A failed query or a missing row leaves row default-constructed; callers test key == 0.
    if (q.exec() && q.next()) {
        row.key = q.value(0).toLongLong();
        row.name = q.value(1).toString();
        row.file = q.value(2).toString();
    }
    return row;
}

ArtistRow artistByName(const QSqlDatabase &db, const QString &name)
{
    ArtistRow row;
    QSqlQuery q(db);
    // When several rows match, the lowest rowid wins.
    q.prepare(QStringLiteral("SELECT rowid, ARTNAME, ARTFILE FROM ARTISTS WHERE ") + sameAs(QStringLiteral("ARTNAME"))
              + QStringLiteral(" ORDER BY rowid LIMIT 1"));
    q.addBindValue(name);
    q.addBindValue(name);
    if (q.exec() && q.next()) {
        row.key = q.value(0).toLongLong();
        row.name = q.value(1).toString();
        row.file = q.value(2).toString();
    }
    return row;
}

int recordCount(const QSqlDatabase &db, const QString &name)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM recs WHERE ") + eitherSide());
    for (const QVariant &v : fourTimes(name))
        q.addBindValue(v);
    // A failed query counts as 0 records.
    if (q.exec() && q.next())
        return q.value(0).toInt();
    return 0;
}

QString otherArtistText(const QString &name, const QString &artistA, const QString &artistB)
{
    // Returns the other side's artist with its side label, or empty when both sides are equal or
    // the other side is blank. When A differs from name, A is taken as the other side. For name
    // "Cher", A "Cher" and B "Sonny", the result is "Sonny - B Side".
    if (artistA == artistB)
        return QString();
    if (artistA != name)
        return artistA.trimmed().isEmpty() ? QString() : artistA + QStringLiteral(" - A Side");
    return artistB.trimmed().isEmpty() ? QString() : artistB + QStringLiteral(" - B Side");
}

QList<ArtistRecord> recordsBy(const QSqlDatabase &db, const QString &name)
{
    QList<ArtistRecord> out;
    QSqlQuery q(db);
    // Sorts case-insensitively by the A side song, with RLOC breaking ties. A failed query returns
    // an empty list.
    q.prepare(QStringLiteral("SELECT RLOC, SONGA, SONGB, ARTISTA, ARTISTB FROM recs WHERE ") + eitherSide()
              + QStringLiteral(" ORDER BY SONGA COLLATE NOCASE, RLOC"));
    for (const QVariant &v : fourTimes(name))
        q.addBindValue(v);
    if (!q.exec())
        return out;
    while (q.next()) {
        ArtistRecord r;
        r.rloc = q.value(0).toLongLong();
        r.songA = q.value(1).toString();
        r.songB = q.value(2).toString();
        r.artistA = q.value(3).toString();
        r.artistB = q.value(4).toString();
        r.other = otherArtistText(name, r.artistA, r.artistB);
        out.append(r);
    }
    return out;
}

QStringList songLines(const QSqlDatabase &db, const QString &name)
{
    QStringList lines;
    for (const ArtistRecord &r : recordsBy(db, name))
        lines << r.songA + QStringLiteral(" / ") + r.songB;
    return lines;
}

QStringList noRecordsLines()
{
    // Three blank lines push the message down, and 40 spaces indent it.
    return {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "),
            QString(40, QLatin1Char(' ')) + QStringLiteral("No Records Found")};
}

qint64 addArtist(const QSqlDatabase &db, const QString &name, const QString &file)
{
    // A blank name is refused with an error and returns 0, the same value as a failed insert.
    if (name.trimmed().isEmpty()) {
        Prompter::current().error(blankNameText());
        return 0;
    }
    try {
        // Trims the name and file and cuts them to NameWidth; STARTWORD and ENDWORD start empty.
        QSqlQuery q = run(db, QStringLiteral("INSERT INTO ARTISTS (ARTNAME, ARTFILE, STARTWORD, ENDWORD) VALUES (?, ?, '', '')"),
                          {cut(name.trimmed(), ArtistSql::NameWidth), cut(file.trimmed(), ArtistSql::NameWidth)});
        return q.lastInsertId().toLongLong();
    } catch (const Failure &f) {
        ArtistSql::report(f);
        return 0;
    }
}

bool modifyArtist(const QSqlDatabase &db, qint64 key, const QString &newNameIn, const QString &newFileIn,
                  bool updateRecords)
{
    const QString newName = cut(newNameIn.trimmed(), ArtistSql::NameWidth);
    const QString newFile = cut(newFileIn.trimmed(), ArtistSql::NameWidth);
    if (newName.isEmpty()) {
        Prompter::current().error(blankNameText());
        return false;
    }
    const ArtistRow old = artistByKey(db, key);
    // An unknown key fails without a message.
    if (old.key == 0)
        return false;
    try {
        Transaction tx(db);
        run(db, QStringLiteral("UPDATE ARTISTS SET ARTNAME = ?, ARTFILE = ? WHERE rowid = ?"), {newName, newFile, key});
        if (updateRecords) {
            // Renames the records before setRecordFileNames, which selects them by the new name.
            // Renaming "Beatles" to "The Beatles" with file "Beatles, The" first moves the
            // records' ARTISTA and ARTISTB to "The Beatles", then writes "Beatles, The" into their
            // DISPARTA and DISPARTB.
            run(db, QStringLiteral("UPDATE recs SET ARTISTA = ? WHERE ") + sameAs(QStringLiteral("ARTISTA")),
                {newName, old.name, old.name});
            run(db, QStringLiteral("UPDATE recs SET ARTISTB = ? WHERE ") + sameAs(QStringLiteral("ARTISTB")),
                {newName, old.name, old.name});
            setRecordFileNames(db, newName, newFile);
            // Recomputes DISPARTIST only for records with the new name on either side.
            rebuildDisplayArtists(db, eitherSide(), fourTimes(newName));
        }
        tx.commit();
    } catch (const Failure &f) {
        ArtistSql::report(f);
        return false;
    }
    showCompletion(QStringLiteral("Artist Modification Complete"));
    return true;
}

QString deleteQuestion(const QString &name, bool withRecords)
{
    const QString shown = EscapeAmpersand(name);
    if (withRecords)
        return QStringLiteral("Delete ") + shown + QStringLiteral(" and all records?\n\nThis cannot be undone.");
    return QStringLiteral("Delete ") + shown + QStringLiteral("?");
}

bool deleteArtist(const QSqlDatabase &db, qint64 key, bool withRecords)
{
    const ArtistRow artist = artistByKey(db, key);
    if (artist.key == 0)
        return false;
    if (!Prompter::current().yesNo(deleteQuestion(artist.name, withRecords)))
        return false;
    try {
        Transaction tx(db);
        run(db, QStringLiteral("DELETE FROM ARTISTS WHERE rowid = ?"), {key});
        // Matches records by the stored name on either side, so a record with the artist only on
        // its B side is deleted as well.
        if (withRecords)
            run(db, QStringLiteral("DELETE FROM recs WHERE ") + eitherSide(), fourTimes(artist.name));
        tx.commit();
    } catch (const Failure &f) {
        ArtistSql::report(f);
        return false;
    }
    showCompletion(QStringLiteral("Artist Deletion Complete"));
    return true;
}

bool mergeArtists(const QSqlDatabase &db, const QString &kept, const QString &merged)
{
    Prompter &p = Prompter::current();
    // Blank selections and an unknown Keep name share the same message.
    if (kept.isEmpty() || merged.isEmpty()) {
        p.error(QStringLiteral("You must select a Keep and a Delete artist."));
        return false;
    }
    if (kept == merged) {
        p.error(QStringLiteral("The Keep and Delete artists are the same."));
        return false;
    }
    const ArtistRow keptRow = artistByName(db, kept);
    if (keptRow.key == 0) {
        p.error(QStringLiteral("You must select a Keep and a Delete artist."));
        return false;
    }
    if (!p.yesNo(QStringLiteral("This will change all records with\nthe artist named ") + merged
                 + QStringLiteral("\nto the artist named ") + kept + QStringLiteral("\nand delete the artist ") + merged
                 + QStringLiteral("?")))
        return false;
    try {
        Transaction tx(db);
        // Deletes every artist row that matches the merged name, then moves each record side from
        // merged to kept.
        run(db, QStringLiteral("DELETE FROM ARTISTS WHERE ") + sameAs(QStringLiteral("ARTNAME")), twice(merged));
        run(db, QStringLiteral("UPDATE recs SET ARTISTA = ? WHERE ") + sameAs(QStringLiteral("ARTISTA")),
            {kept, merged, merged});
        run(db, QStringLiteral("UPDATE recs SET ARTISTB = ? WHERE ") + sameAs(QStringLiteral("ARTISTB")),
            {kept, merged, merged});
        // Writes the kept artist's file name into all of its records, including those just moved
        // from the merged name.
        setRecordFileNames(db, kept, keptRow.file);
        rebuildDisplayArtists(db, eitherSide(), fourTimes(kept));
        tx.commit();
    } catch (const Failure &f) {
        ArtistSql::report(f);
        return false;
    }
    p.information(QStringLiteral("Merging completed."));
    return true;
}

bool fileNameToTitleStripName(const QSqlDatabase &db, qint64 key)
{
    const ArtistRow artist = artistByKey(db, key);
    if (artist.key == 0)
        return false;
    try {
        Transaction tx(db);
        run(db, QStringLiteral("UPDATE ARTISTS SET ARTFILE = ARTNAME WHERE rowid = ?"), {key});
        // Matches records by the title strip name and gives them that name as their file name too.
        // No completion message is shown.
        setRecordFileNames(db, artist.name, artist.name);
        tx.commit();
    } catch (const Failure &f) {
        ArtistSql::report(f);
        return false;
    }
    return true;
}

bool modifyCase(const QSqlDatabase &db, CaseChange change)
{
    const QString verb = change == CaseChange::Upper    ? QStringLiteral("Capitalize")
                         : change == CaseChange::Proper ? QStringLiteral("Properize")
                                                        : QStringLiteral("Lower Case");
    if (!Prompter::current().yesNo(QStringLiteral("This procedure will ") + verb
                                   + QStringLiteral("\nall artists and update all records.\n\nContinue?")))
        return false;
    // Proper leaves the switch and falls to ProperCase, which is also the result for any value
    // outside the three cases.
    auto convert = [change](const QString &text) {
        switch (change) {
        case CaseChange::Upper: return text.toUpper();
        case CaseChange::Lower: return text.toLower();
        case CaseChange::Proper: break;
        }
        return ProperCase(text);
    };
    try {
        Transaction tx(db);
        {
            QSqlQuery q = run(db, QStringLiteral("SELECT rowid, ARTNAME, ARTFILE FROM ARTISTS"));
            QList<QVariantList> rows;
            while (q.next()) {
                const QString name = convert(q.value(1).toString());
                const QString file = convert(q.value(2).toString());
                // Writes only the rows whose name or file actually changes.
                if (name != q.value(1).toString() || file != q.value(2).toString())
                    rows.append({name, file, q.value(0)});
            }
            q.finish();
            for (const QVariantList &r : rows)
                run(db, QStringLiteral("UPDATE ARTISTS SET ARTNAME = ?, ARTFILE = ? WHERE rowid = ?"), r);
        }
        {
            QSqlQuery q = run(db, QStringLiteral("SELECT RLOC, ARTISTA, ARTISTB, DISPARTA, DISPARTB FROM recs"));
            QList<QVariantList> rows;
            while (q.next()) {
                QVariantList r;
                bool changed = false;
                // Converts columns 1 to 4 in the order of the UPDATE's SET list, and appends RLOC
                // last for its WHERE.
                for (int i = 1; i <= 4; ++i) {
                    const QString before = q.value(i).toString();
                    const QString after = convert(before);
                    changed = changed || after != before;
                    r << after;
                }
                if (changed) {
                    r << q.value(0);
                    rows.append(r);
                }
            }
            q.finish();
            for (const QVariantList &r : rows)
                run(db, QStringLiteral("UPDATE recs SET ARTISTA = ?, ARTISTB = ?, DISPARTA = ?, DISPARTB = ? WHERE RLOC = ?"), r);
        }
        // Recomputes DISPARTIST for all eligible records, because the artist names it is built
        // from changed case.
        rebuildDisplayArtists(db, QString(), {});
        tx.commit();
    } catch (const Failure &f) {
        ArtistSql::report(f);
        return false;
    }
    Prompter::current().information(QStringLiteral("Artist Text Modification Complete"));
    return true;
}

bool RebuildArtistsTable(const QSqlDatabase &db, bool ask)
{
    QList<std::pair<QString, QString>> artists;
    try {
        // UNION removes repeated name-and-file pairs across both sides, and the result is sorted
        // by artist name.
        QSqlQuery q = run(db, QStringLiteral("SELECT DISTINCT ARTISTA AS ARTIST, DISPARTA AS FILE FROM recs"
                                             " UNION SELECT DISTINCT ARTISTB AS ARTIST, DISPARTB AS FILE FROM recs"
                                             " ORDER BY ARTIST"));
        while (q.next()) {
            const QString name = q.value(0).toString();
            // A blank artist on a record side adds no artist.
            if (!name.trimmed().isEmpty())
                artists.append({name, q.value(1).toString()});
        }
    } catch (const Failure &f) {
        ArtistSql::report(f);
        return false;
    }
    if (artists.isEmpty()) {
        Prompter::current().error(QStringLiteral("There is no record data available."));
        return false;
    }
    // With ask false, the list is replaced without a question.
    if (ask && !Prompter::current().yesNo(QStringLiteral("This will repopulate the artist list with\nonly artists that "
                                                         "are in the record data.\n\nContinue?")))
        return false;
    ProgressScope progress(QStringLiteral("Rebuild artist table"), int(artists.size()));
    try {
        Transaction tx(db);
        // Deletes all artist rows and reinserts them within one transaction, with STARTWORD and
        // ENDWORD empty for every artist.
        run(db, QStringLiteral("DELETE FROM ARTISTS"));
        for (const auto &[name, file] : artists) {
            run(db, QStringLiteral("INSERT INTO ARTISTS (ARTNAME, ARTFILE, STARTWORD, ENDWORD) VALUES (?, ?, '', '')"),
                {name, file});
            progress.step();
        }
        tx.commit();
    } catch (const Failure &f) {
        ArtistSql::report(f);
        return false;
    }
    return true;
}

} // namespace ArtistOps
