#include "utils/Renumber.h"

#include "app/SafetyCopy.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"

#include <QList>
#include <QSqlError>
#include <QSqlQuery>

namespace Renumber {

Outcome apply(const QSqlDatabase &database, Order order, qint64 start)
{
    Outcome out;
    QSqlDatabase db = database;
    QSqlQuery rows(db);
    rows.setForwardOnly(true);
    // "As entered" is the order of RLOC; equal artist names keep it too.
    const QString sql = order == Order::DisplayArtist
                            ? QStringLiteral("SELECT RLOC FROM recs ORDER BY DISPARTIST COLLATE NOCASE, RLOC")
                            : QStringLiteral("SELECT RLOC FROM recs ORDER BY RLOC");
    QList<qint64> keys;
    if (!rows.exec(sql)) {
        out.error = rows.lastError().text();
        return out;
    }
    while (rows.next())
        keys << rows.value(0).toLongLong();
    rows.finish();

    if (!db.transaction()) {
        out.error = db.lastError().text();
        return out;
    }
    QSqlQuery update(db);
    bool ok = update.prepare(QStringLiteral("UPDATE recs SET RECNUM = ? WHERE RLOC = ?"));
    {
        ProgressScope progress(QStringLiteral("Renumbering records"), int(keys.size()));
        // The window moves every few hundred records: showing each one
        // would cost more than the renumbering.
        constexpr int kStride = 500;
        for (int i = 0; ok && i < keys.size(); ++i) {
            update.bindValue(0, double(start + i));
            update.bindValue(1, keys.at(i));
            ok = update.exec();
            if (ok && (i + 1) % kStride == 0)
                Progress::current().setPosition(i + 1);
        }
        if (ok)
            Progress::current().setPosition(int(keys.size()));
    }
    if (ok && db.commit()) {
        out.ok = true;
        out.renumbered = int(keys.size());
        return out;
    }
    out.error = update.lastError().isValid() ? update.lastError().text() : db.lastError().text();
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
