/*
 * Reads and writes the machine details of the LOCATIONS entries. read and readAll share one column
 * list and fromQuery, which reads the columns by position, so the two must keep the same order.
 * save writes every detail column of the entry with exactly the given name in one transaction, and
 * reports a failure and returns false.
 */
#include "lists/LocationDetails.h"

#include "lists/ArtistSql.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace LocationDetailsOps {

namespace {

// COALESCE gives empty texts and zero numbers for missing values, so fromQuery never sees nulls.
const QString kColumns = QStringLiteral("COALESCE(JUKENAME, ''), COALESCE(MAKE, ''), COALESCE(MODEL, ''), "
                                        "COALESCE(SERIALNO, ''), COALESCE(RECTYPE, ''), COALESCE(CAPACITY, 0), "
                                        "COALESCE(MLOCATION, ''), COALESCE(MCOMMENTS, ''), COALESCE(SELECTIONS, 0)");

LocationDetails fromQuery(const QSqlQuery &q)
{
    LocationDetails d;
    d.name = q.value(0).toString();
    d.make = q.value(1).toString();
    d.model = q.value(2).toString();
    d.serialNo = q.value(3).toString();
    d.recType = q.value(4).toString();
    d.capacity = q.value(5).toInt();
    d.address = q.value(6).toString();
    d.comments = q.value(7).toString();
    // Read as a 64-bit value and clamped: 20000 becomes 10000, and a negative value becomes 0.
    d.selections = int(std::clamp<qint64>(q.value(8).toLongLong(), 0, MaxSelections));
    return d;
}

} // namespace

LocationDetails read(const QSqlDatabase &db, const QString &name)
{
    QSqlQuery q(db);
    // Exact name match through the doubled placeholder; the earliest row wins when several rows
    // hold the name.
    q.prepare(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM LOCATIONS WHERE ")
              + ArtistSql::sameAs(QStringLiteral("JUKENAME")) + QStringLiteral(" ORDER BY rowid LIMIT 1"));
    q.addBindValue(name);
    q.addBindValue(name);
    if (q.exec() && q.next())
        return fromQuery(q);
    // No row, or a failed query, gives default details that carry only the name.
    LocationDetails none;
    none.name = name;
    return none;
}

QList<LocationDetails> readAll(const QSqlDatabase &db)
{
    QList<LocationDetails> out;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT ") + kColumns
               + QStringLiteral(" FROM LOCATIONS ORDER BY JUKENAME COLLATE NOCASE, rowid")))
        while (q.next())
            out << fromQuery(q);
    return out;
}

bool save(const QSqlDatabase &db, const LocationDetails &d)
{
    try {
        ArtistSql::Transaction t(db);
        ArtistSql::run(db,
                       QStringLiteral("UPDATE LOCATIONS SET MAKE = ?, MODEL = ?, SERIALNO = ?, RECTYPE = ?, "
                                      "CAPACITY = ?, MLOCATION = ?, MCOMMENTS = ?, SELECTIONS = ? WHERE ")
                           + ArtistSql::sameAs(QStringLiteral("JUKENAME")),
                       {d.make.left(40), d.model.left(40), d.serialNo.left(40), d.recType.trimmed().left(3),
                        qBound(0, d.capacity, MaxCapacity), d.address, d.comments,
                        d.selections > 0 ? QVariant(qMin(d.selections, MaxSelections)) : QVariant(),
                        d.name, d.name});
        t.commit();
        return true;
    } catch (const ArtistSql::Failure &f) {
        ArtistSql::report(f);
        return false;
    }
}

} // namespace LocationDetailsOps
