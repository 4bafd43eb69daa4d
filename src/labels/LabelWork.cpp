/*
 * Fills the SLEEVELABS and ARTLABEL work tables, reads them back as LabelRows, and lists the
 * record and artist keys that a build takes. A build works in four steps. startWorkTable opens a
 * transaction, empties the table and inserts the blanks. The build then looks up each key with one
 * prepared SELECT and writes it with one prepared INSERT, and commit ends the transaction. Any
 * statement that fails goes through fail, which rolls the transaction back and passes the driver's
 * error text to the caller. The readers return rows in rowid order.
 */
#include "labels/LabelWork.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// buildSleeveLabels uses this same list twice. In its SELECT it comes after five fixed columns,
// and in its INSERT after DISPARTIST and SLVIMAGE. So entry i is read at index 5 + i and bound at
// position 2 + i, and the two statements stay in step only while both use this one list.
const QStringList &sleeveCopiedColumns()
{
    static const QStringList columns = {
        QStringLiteral("recnum"),   QStringLiteral("songa"),    QStringLiteral("songb"),    QStringLiteral("infob"),
        QStringLiteral("label"),    QStringLiteral("mfg_id"),   QStringLiteral("infoa"),    QStringLiteral("releasea"),
        QStringLiteral("releaseb"), QStringLiteral("charta"),   QStringLiteral("chartb"),   QStringLiteral("condition"),
        QStringLiteral("style"),    QStringLiteral("reccost"),  QStringLiteral("recval"),
    };
    return columns;
}

// Always returns false, so callers can write "return fail(...)". Every call in this file keeps the
// default rollBack, so a failed statement ends the open transaction.
bool fail(QSqlDatabase &db, const QSqlQuery &q, QString *error, bool rollBack = true)
{
    if (error)
        *error = q.lastError().text();
    if (rollBack)
        db.rollback();
    return false;
}

// Empties a work table and inserts the blank rows; the transaction is open
// afterwards.
bool startWorkTable(QSqlDatabase &db, const QString &table, int blanks, QString *error)
{
    // When the transaction cannot start, the error comes from the connection, not from a query,
    // and there is nothing to roll back.
    if (!db.transaction()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    // The table names are fixed texts of this file.
    if (!q.exec(QStringLiteral("DELETE FROM ") + table))
        return fail(db, q, error);
    // A blank row gets a NULL in one named column, and the table's other columns take whatever the
    // table gives them.
    const QString blankInsert = table == QLatin1String("ARTLABEL")
                                    ? QStringLiteral("INSERT INTO ARTLABEL (LABELARTIST) VALUES (NULL)")
                                    : QStringLiteral("INSERT INTO SLEEVELABS (DISPARTIST) VALUES (NULL)");
    // The count is clamped to 0..kMaxBlankLabels. A negative count inserts no rows, and 100
    // inserts 80.
    for (int i = 0; i < qBound(0, blanks, kMaxBlankLabels); ++i)
        if (!q.exec(blankInsert))
            return fail(db, q, error);
    return true;
}

bool commit(QSqlDatabase &db, QString *error)
{
    if (!db.commit()) {
        if (error)
            *error = db.lastError().text();
        // The driver's error text is taken before the rollback, so the message reported is that of
        // the failed commit.
        db.rollback();
        return false;
    }
    return true;
}

QList<LabelRow> readRows(QSqlDatabase db, const QString &sql, QString *error)
{
    QList<LabelRow> rows;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // On a failed exec the caller gets an empty list, the same as for an empty table. Only the
    // error text tells the two apart.
    if (!q.exec(sql)) {
        if (error)
            *error = q.lastError().text();
        return rows;
    }
    const QSqlRecord record = q.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i).toLower();
    while (q.next()) {
        LabelRow row;
        // A row starts out blank and stops being blank at its first non-null value. NULL values
        // are left out of the map, so a row whose every column is NULL counts as blank.
        row.blank = true;
        for (int i = 0; i < names.size(); ++i) {
            const QVariant v = q.value(i);
            if (v.isNull())
                continue;
            row.values.insert(names.at(i), v);
            row.blank = false;
        }
        rows << row;
    }
    return rows;
}

QList<qint64> readKeys(QSqlQuery &q, QString *error)
{
    QList<qint64> keys;
    // q must already be prepared and bound. A failed exec gives an empty list plus the error text.
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return keys;
    }
    while (q.next())
        keys << q.value(0).toLongLong();
    return keys;
}

} // namespace

QString sleeveLabelArtist(const QString &first, const QString &second)
{
    // The comparison is exact. "ABBA" with "ABBA" gives "ABBA", but "Abba" with "ABBA" gives
    // "Abba/ABBA".
    return second == first ? first : first + QLatin1Char('/') + second;
}

bool buildSleeveLabels(QSqlDatabase db, int blanks, const QList<qint64> &recordKeys, bool useFileName,
                       QString *error)
{
    if (!startWorkTable(db, QStringLiteral("SLEEVELABS"), blanks, error))
        return false;
    const QStringList &copied = sleeveCopiedColumns();
    QSqlQuery read(db);
    // Read indices: 0 ARTISTA, 1 ARTISTB, 2 DISPARTA, 3 DISPARTB, 4 SLVIMAGE1, then the copied
    // columns from 5.
    if (!read.prepare(QStringLiteral("SELECT ARTISTA, ARTISTB, DISPARTA, DISPARTB, SLVIMAGE1, %1 FROM recs WHERE RLOC = ?")
                          .arg(copied.join(QStringLiteral(", ")))))
        return fail(db, read, error);
    // There is one placeholder per copied column plus two for DISPARTIST and SLVIMAGE, so a list
    // of 15 columns gives 17 marks.
    QStringList marks(copied.size() + 2, QStringLiteral("?"));
    QSqlQuery write(db);
    if (!write.prepare(QStringLiteral("INSERT INTO SLEEVELABS (DISPARTIST, SLVIMAGE, %1) VALUES (%2)")
                           .arg(copied.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))))
        return fail(db, write, error);
    for (qint64 key : recordKeys) {
        read.addBindValue(key);
        if (!read.exec())
            return fail(db, read, error);
        // A key with no recs row produces no label and does not stop the build.
        if (!read.next())
            continue; // deleted meanwhile
        // useFileName moves the artist pair from indices 0 and 1 to indices 2 and 3.
        const int first = useFileName ? 2 : 0;
        write.addBindValue(sleeveLabelArtist(read.value(first).toString(), read.value(first + 1).toString()));
        write.addBindValue(read.value(4).toString());
        for (int i = 0; i < copied.size(); ++i)
            write.addBindValue(read.value(5 + i));
        if (!write.exec())
            return fail(db, write, error);
        // Releases the lookup's result set before the next key reuses the prepared statement.
        read.finish();
    }
    return commit(db, error);
}

bool buildArtistLabels(QSqlDatabase db, int blanks, const QList<qint64> &artistKeys, bool useFileName,
                       QString *error)
{
    if (!startWorkTable(db, QStringLiteral("ARTLABEL"), blanks, error))
        return false;
    QSqlQuery read(db);
    // Index 0 is ARTNAME and index 1 is ARTFILE, and useFileName chooses between them.
    if (!read.prepare(QStringLiteral("SELECT ARTNAME, ARTFILE FROM ARTISTS WHERE rowid = ?")))
        return fail(db, read, error);
    QSqlQuery write(db);
    if (!write.prepare(QStringLiteral("INSERT INTO ARTLABEL (LABELARTIST) VALUES (?)")))
        return fail(db, write, error);
    for (qint64 key : artistKeys) {
        read.addBindValue(key);
        if (!read.exec())
            return fail(db, read, error);
        if (!read.next())
            continue;
        write.addBindValue(read.value(useFileName ? 1 : 0).toString());
        if (!write.exec())
            return fail(db, write, error);
        read.finish();
    }
    return commit(db, error);
}

QList<LabelRow> readSleeveLabels(QSqlDatabase db, QString *error)
{
    // Ordering by rowid returns the rows in the order the build inserted them, blanks first.
    return readRows(db, QStringLiteral("SELECT * FROM SLEEVELABS ORDER BY rowid"), error);
}

QList<LabelRow> readArtistLabels(QSqlDatabase db, QString *error)
{
    return readRows(db, QStringLiteral("SELECT * FROM ARTLABEL ORDER BY rowid"), error);
}

QList<qint64> recordKeysInArtistOrder(QSqlDatabase db, bool limited, double fromNumber, double toNumber,
                                      QString *error)
{
    QSqlQuery q(db);
    // Both bounds are inclusive. When limited is false, fromNumber and toNumber are ignored.
    if (limited) {
        // Display artists that compare equal regardless of case are ordered by RLOC, so the order
        // is the same on every run.
        q.prepare(QStringLiteral("SELECT RLOC FROM recs WHERE RECNUM >= ? AND RECNUM <= ? "
                                 "ORDER BY DISPARTIST COLLATE NOCASE, RLOC"));
        q.addBindValue(fromNumber);
        q.addBindValue(toNumber);
    } else {
        q.prepare(QStringLiteral("SELECT RLOC FROM recs ORDER BY DISPARTIST COLLATE NOCASE, RLOC"));
    }
    return readKeys(q, error);
}

QList<qint64> artistKeysInNameOrder(QSqlDatabase db, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT rowid FROM ARTISTS ORDER BY ARTNAME COLLATE NOCASE, rowid"));
    return readKeys(q, error);
}
