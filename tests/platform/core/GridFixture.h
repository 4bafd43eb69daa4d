/*
 * Gives each test its own writable copy of the default database in a temporary home, opened under
 * a unique connection name so several can exist at once. recs is emptied, so tests start with only
 * the records they add. add builds an INSERT from a column-to-value map and returns the new row's
 * id.
 */
#pragma once

#include "TempHome.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QVariantMap>
#include <gtest/gtest.h>

// A copy of the default database in a temporary folder, with a few
// records written straight into the record table.
class GridDb
{
public:
    GridDb()
    {
        const QString path = m_home.file(QStringLiteral("SL6Data.db"));
        QFile::copy(TempHome::defaultDataDir() + QStringLiteral("/SL6Data.db"), path);
        // Gives the owner read and write rights on the copy so tests can write to it.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        m_name = QUuid::createUuid().toString();
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        EXPECT_TRUE(m_db.open());
        QSqlQuery(m_db).exec(QStringLiteral("DELETE FROM recs"));
    }
    ~GridDb()
    {
        // The handle is dropped before removeDatabase, since Qt warns about and keeps a connection
        // that is still in use.
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db() const { return m_db; }
    const TempHome &home() const { return m_home; }

    // Inserts one record from column/value pairs; returns its RLOC.
    qint64 add(const QVariantMap &values)
    {
        QStringList names, marks;
        for (auto it = values.begin(); it != values.end(); ++it) {
            names << it.key();
            marks << QStringLiteral("?");
        }
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("INSERT INTO recs (%1) VALUES (%2)").arg(names.join(','), marks.join(',')));
        int i = 0;
        // QVariantMap iterates in key order in both loops, so each bound value lines up with its
        // column name.
        for (const auto &v : values)
            q.bindValue(i++, v);
        EXPECT_TRUE(q.exec());
        return q.lastInsertId().toLongLong();
    }

private:
    TempHome m_home;
    QString m_name;
    QSqlDatabase m_db;
};
