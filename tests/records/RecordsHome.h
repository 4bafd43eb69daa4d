#pragma once

#include "TempHome.h"
#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "app/Settings.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>
#include <gtest/gtest.h>

// A program folder in a temporary home with a writable copy of the default
// database and the default print settings, connected as the program's
// database, with fresh settings and session. Everything is put back when it
// goes.
class RecordsHome
{
public:
    RecordsHome()
    {
        programFolders() = ProgramFolders::forHome(m_home.path());
        programFolders().createMissing();
        const QString db = programFolders().data + QStringLiteral("SL6Data.db");
        QFile::copy(TempHome::defaultDataDir() + QStringLiteral("/SL6Data.db"), db);
        QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
        for (const QString &setting : {QStringLiteral("Default 45.p45"), QStringLiteral("Default 78.p78")})
            QFile::copy(TempHome::defaultDataDir() + QLatin1Char('/') + setting, programFolders().data + setting);
        Database::connect(programFolders().data);
        settings() = Settings();
        session() = Session();
    }
    ~RecordsHome()
    {
        Database::disconnect();
        programFolders() = ProgramFolders();
        settings() = Settings();
        session() = Session();
    }
    RecordsHome(const RecordsHome &) = delete;
    RecordsHome &operator=(const RecordsHome &) = delete;

    QString path() const { return m_home.path(); }

private:
    TempHome m_home;
};

namespace recordsdb {

// Runs one bound statement on the program's database; a failure fails the test.
inline void exec(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(Database::connection());
    ASSERT_TRUE(q.prepare(sql)) << sql.toStdString();
    for (const QVariant &v : values)
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

// The first column of the first row, or an invalid value.
inline QVariant scalar(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(Database::connection());
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec() && q.next() ? q.value(0) : QVariant();
}

} // namespace recordsdb
