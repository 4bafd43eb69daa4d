/*
 * Turns every failed Qt SQL call into a thrown Failure that carries the driver's error text.
 * Transaction ties a database transaction to a scope: it is rolled back on destruction unless
 * commit() succeeded. report shows a caught Failure through Prompter.
 */
#include "lists/ArtistSql.h"

#include "platform/Prompter.h"

#include <QSqlError>

namespace ArtistSql {

QSqlQuery run(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw Failure{q.lastError().text()};
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw Failure{q.lastError().text()};
    return q;
}

QString sameAs(const QString &column)
{
    return QStringLiteral("(%1 = ? COLLATE NOCASE AND %1 = ?)").arg(column);
}

Transaction::Transaction(const QSqlDatabase &db)
    : m_db(db)
{
    if (!m_db.transaction())
        throw Failure{m_db.lastError().text()};
    m_open = true;
}

Transaction::~Transaction()
{
    if (m_open)
        m_db.rollback();
}

void Transaction::commit()
{
    // A failed commit is rolled back here and m_open is cleared so the destructor does not roll
    // back a second time.
    if (!m_db.commit()) {
        const QString text = m_db.lastError().text();
        m_db.rollback();
        m_open = false;
        throw Failure{text};
    }
    m_open = false;
}

void report(const Failure &failure)
{
    Prompter::current().error(failure.text);
}

} // namespace ArtistSql
