#pragma once

#include "TempHome.h"
#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "app/Settings.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>
#include <gtest/gtest.h>

// A program folder in a temporary home: "Default Data" with the build's
// default database and settings files, "Data" with a writable copy of the
// database (connected as the program's database) and the settings files,
// fresh settings and session. Everything is put back when it goes.
class UtilsHome
{
public:
    UtilsHome()
    {
        programFolders() = ProgramFolders::forHome(m_home.path());
        programFolders().createMissing();
        QDir().mkpath(programFolders().defaultData);
        for (const QString &file : {QStringLiteral("SL6Data.db"), QStringLiteral("Label Settings.ini"),
                                    QStringLiteral("Default 45.p45"), QStringLiteral("Default 78.p78")}) {
            QFile::copy(TempHome::defaultDataDir() + QLatin1Char('/') + file, programFolders().defaultData + file);
            QFile::copy(TempHome::defaultDataDir() + QLatin1Char('/') + file, programFolders().data + file);
            QFile::setPermissions(programFolders().data + file, QFile::ReadOwner | QFile::WriteOwner);
        }
        Database::connect(programFolders().data);
        settings() = Settings();
        session() = Session();
    }
    ~UtilsHome()
    {
        Database::disconnect();
        programFolders() = ProgramFolders();
        settings() = Settings();
        session() = Session();
    }
    UtilsHome(const UtilsHome &) = delete;
    UtilsHome &operator=(const UtilsHome &) = delete;

    QString home() const { return programFolders().home; }
    QString data() const { return programFolders().data; }

private:
    TempHome m_home;
};

namespace utilsdb {

inline void exec(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(Database::connection());
    ASSERT_TRUE(q.prepare(sql)) << sql.toStdString() << q.lastError().text().toStdString();
    for (const QVariant &v : values)
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

inline QVariant scalar(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(Database::connection());
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec() && q.next() ? q.value(0) : QVariant();
}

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
