#pragma once

#include <QString>
#include <QVariantList>

class QSqlDatabase;
class QSqlQuery;

// Runs one statement with its values bound in order (never spliced into the
// text). On failure *error (when given) holds the database's message. With
// `result` the executed query is handed back, for its rows or its count of
// changed rows.
bool execBound(const QSqlDatabase &db, const QString &sql, const QVariantList &values, QString *error,
               QSqlQuery *result = nullptr);
