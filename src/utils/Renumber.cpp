#include "utils/Renumber.h"

#include "platform/BoundStatement.h"

#include "app/SafetyCopy.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"

#include <QList>
#include <QSqlError>
#include <QSqlQuery>

namespace Renumber {

namespace {


// The renumbering inside the caller's transaction: the new order is fixed
// in a work table (its key is the position), then the records take their
// numbers a block at a time so the progress window can move.
bool renumber(QSqlDatabase &db, Order order, qint64 start, int *count, QString *error)
{
    // "As entered" is the order of RLOC; equal artist names keep it too.
    // An accented initial sorts with its plain letter ("Édith Piaf" among
    // the E's); names that differ only in accents keep the folded order.
    const QString ordered = order == Order::DisplayArtist
                                ? QStringLiteral("SELECT RLOC FROM recs ORDER BY plainfold(DISPARTIST),"
                                                 " DISPARTIST COLLATE NOCASE, RLOC")
                                : QStringLiteral("SELECT RLOC FROM recs ORDER BY RLOC");
    if (!execBound(db, QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS renumber_order (pos INTEGER PRIMARY KEY, rloc INTEGER)"),
              {}, error)
        || !execBound(db, QStringLiteral("DELETE FROM temp.renumber_order"), {}, error)
        || !execBound(db, QStringLiteral("INSERT INTO temp.renumber_order (pos, rloc) SELECT NULL, RLOC FROM (%1)").arg(ordered),
                 {}, error))
        return false;
    QSqlQuery total;
    if (!execBound(db, QStringLiteral("SELECT count(*), min(pos) FROM temp.renumber_order"), {}, error, &total) || !total.next())
        return false;
    *count = total.value(0).toInt();
    const qint64 first = total.value(1).toLongLong();
    total.finish();

    constexpr int kBlock = 5000;
    ProgressScope progress(QStringLiteral("Renumbering records"), *count);
    for (int done = 0; done < *count; done += kBlock) {
        if (!execBound(db,
                  // A record that has its number already is not written again.
                  QStringLiteral("UPDATE recs SET RECNUM = ? + (o.pos - ?) FROM temp.renumber_order AS o "
                                 "WHERE o.rloc = recs.RLOC AND o.pos BETWEEN ? AND ? "
                                 "AND recs.RECNUM IS NOT ? + (o.pos - ?)"),
                  {double(start), first, first + done, first + done + kBlock - 1, double(start), first}, error))
            return false;
        Progress::current().setPosition(qMin(done + kBlock, *count));
    }
    return execBound(db, QStringLiteral("DELETE FROM temp.renumber_order"), {}, error);
}

} // namespace

Outcome apply(const QSqlDatabase &database, Order order, qint64 start)
{
    Outcome out;
    QSqlDatabase db = database;
    if (!db.transaction()) {
        out.error = db.lastError().text();
        return out;
    }
    int count = 0;
    // Every record and the record number index are written: a page cache
    // that holds them saves writing pages out twice.
    QSqlQuery cache(db);
    cache.exec(QStringLiteral("PRAGMA cache_size"));
    const QVariant oldCache = cache.next() ? cache.value(0) : QVariant(-2000);
    cache.exec(QStringLiteral("PRAGMA cache_size = -131072"));
    const bool ok = renumber(db, order, start, &count, &out.error) && db.commit();
    cache.exec(QStringLiteral("PRAGMA cache_size = %1").arg(oldCache.toInt()));
    if (ok) {
        out.ok = true;
        out.renumbered = count;
        return out;
    }
    if (out.error.isEmpty())
        out.error = db.lastError().text();
    db.rollback();
    return out;
}

bool run(const QSqlDatabase &db, Order order, qint64 start, const QString &home)
{
    if (!SafetyCopy::makeOrAsk(home, QStringLiteral("Renumber Records")))
        return false;
    const Outcome out = apply(db, order, start);
    if (!out.ok) {
        Prompter::current().error(QStringLiteral("The record data can not be renumbered.\nContact Quillmere Software\n\n")
                                  + out.error);
        return false;
    }
    Prompter::current().information(QStringLiteral("Renumbering Complete"));
    return true;
}

} // namespace Renumber
