#pragma once

#include "ConnectedHome.h"

#include <QSqlRecord>
#include <QVariantMap>

// The Utilities tests' program folder: "Default Data" and "Data" both hold
// the default database and settings files.
class UtilsHome : public ConnectedHome
{
public:
    UtilsHome()
        : ConnectedHome({QStringLiteral("SL6Data.db"), QStringLiteral("Label Settings.ini"),
                         QStringLiteral("Default 45.p45"), QStringLiteral("Default 78.p78")},
                        true)
    {
    }

    QString home() const { return programFolders().home; }
    QString data() const { return programFolders().data; }
};

namespace utilsdb {

using homedb::exec;
using homedb::scalar;

// Adds a record with the given columns; returns its RLOC.
inline qint64 addRecord(const QVariantMap &columns)
{
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery q(Database::connection());
    q.prepare(QStringLiteral("INSERT INTO recs (%1) VALUES (%2)").arg(columns.keys().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
    for (const QVariant &v : columns)
        q.addBindValue(v);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    return q.lastInsertId().toLongLong();
}

// One column of one record.
inline QVariant field(qint64 rloc, const QString &column)
{
    return scalar(QStringLiteral("SELECT %1 FROM recs WHERE RLOC = ?").arg(column), {rloc});
}

} // namespace utilsdb
