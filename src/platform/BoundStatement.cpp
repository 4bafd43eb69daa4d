/*
 * Prepares one statement on a connection, binds each value by position, executes it, and on
 * success moves the executed query into the caller's result.
 */
#include "platform/BoundStatement.h"

#include <QSqlError>
#include <QSqlQuery>

bool execBound(const QSqlDatabase &db, const QString &sql, const QVariantList &values, QString *error,
               QSqlQuery *result)
{
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    // Value i fills the i-th placeholder, in list order.
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    if (result)
        *result = std::move(q);
    return true;
}
