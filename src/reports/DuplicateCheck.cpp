#include "reports/DuplicateCheck.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace DuplicateCheck {

QString statement()
{
    // The two range bounds use the index (declared COLLATE NOCASE); the
    // upper one is the text followed by the last code point, above every
    // letter a title can go on with. substr() then keeps the exact start:
    // the check tells "Crazy" from "CRAZY".
    return QStringLiteral("SELECT RLOC, TITLEA1, ARTISTA, LABEL, MFG_ID FROM recs"
                          " WHERE TITLEA1 >= ? COLLATE NOCASE AND TITLEA1 < ? COLLATE NOCASE"
                          " AND substr(TITLEA1, 1, ?) = ?"
                          " ORDER BY TITLEA1 COLLATE NOCASE, RLOC");
}

QList<Match> find(const QSqlDatabase &db, const QString &text, QString *error)
{
    QList<Match> out;
    if (text.isEmpty())
        return out;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(statement())) {
        if (error)
            *error = q.lastError().text();
        return out;
    }
    const char32_t last = 0x10FFFF;
    q.addBindValue(text);
    q.addBindValue(text + QString::fromUcs4(&last, 1));
    // SQLite counts characters (code points), not UTF-16 units.
    q.addBindValue(int(text.toUcs4().size()));
    q.addBindValue(text);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return out;
    }
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString()});
    return out;
}

} // namespace DuplicateCheck
