/*
 * Gives each test its own writable copy of the shipped SL6Data.db, opened through Database as the
 * default connection with the recs table emptied. The constructor copies the file, connects and
 * keeps the connection handle. The destructor drops that handle before Database::disconnect. exec,
 * addRecord and count run SQL against that handle, and a failing statement is reported as a test
 * failure without ending the test.
 */
#pragma once

#include "ScalarQuery.h"
#include "TempHome.h"
#include "app/Database.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantMap>
#include <gtest/gtest.h>

// A copy of the default database in a temporary program folder, opened as
// the default connection, with an empty record table.
class StripsDb
{
public:
    StripsDb()
    {
        const QString path = home.file(QStringLiteral("SL6Data.db"));
        QFile::copy(TempHome::defaultDataDir() + QStringLiteral("/SL6Data.db"), path);
        // The copy may carry the source file's permissions, so it is made owner-writable for the
        // DELETE and the inserts.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        try {
            Database::connect(home.path());
        } catch (const DatabaseError &e) {
            ADD_FAILURE() << e.text().toStdString();
        }
        db = Database::connection();
        exec(QStringLiteral("DELETE FROM recs"));
    }
    ~StripsDb()
    {
        // Releases this handle first, so no copy of the connection is still held when Database
        // closes it.
        db = QSqlDatabase();
        Database::disconnect();
    }

    void exec(const QString &sql)
    {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }

    // Inserts a record; columns not given stay empty.
    qint64 addRecord(const QVariantMap &values)
    {
        QStringList names = values.keys();
        QStringList marks;
        for (const QString &n : names)
            marks << QLatin1Char(':') + n;
        QSqlQuery q(db);
        // Column names go into the SQL text from the map's keys, so they must be real column
        // names. The values are bound as named parameters.
        q.prepare(QStringLiteral("INSERT INTO recs (%1) VALUES (%2)").arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        for (const QString &n : names)
            q.bindValue(QLatin1Char(':') + n, values.value(n));
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        return q.lastInsertId().toLongLong();
    }

    int count(const QString &sql)
    {
        const QVariant v = scalar(db, sql);
        // Returns -1 when the query yields no value, so a failure cannot pass as a count of 0.
        return v.isValid() ? v.toInt() : -1;
    }

    TempHome home;
    QSqlDatabase db;
};
