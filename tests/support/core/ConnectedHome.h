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
#include <QStringList>
#include <QVariantList>
#include <gtest/gtest.h>

// A program folder in a temporary home, connected as the program's database:
// "Data" holds writable copies of the named files of the build's "Default
// Data" (the database among them), and with alsoDefaultData "Default Data"
// holds them too. Settings and session start fresh. Everything is put back
// when it goes.
class ConnectedHome
{
public:
    explicit ConnectedHome(const QStringList &files, bool alsoDefaultData = false)
    {
        programFolders() = ProgramFolders::forHome(m_home.path());
        programFolders().createMissing();
        if (alsoDefaultData)
            QDir().mkpath(programFolders().defaultData);
        for (const QString &file : files) {
            const QString source = TempHome::defaultDataDir() + QLatin1Char('/') + file;
            if (alsoDefaultData)
                QFile::copy(source, programFolders().defaultData + file);
            QFile::copy(source, programFolders().data + file);
            QFile::setPermissions(programFolders().data + file, QFile::ReadOwner | QFile::WriteOwner);
        }
        Database::connect(programFolders().data);
        settings() = Settings();
        session() = Session();
    }
    ~ConnectedHome()
    {
        Database::disconnect();
        programFolders() = ProgramFolders();
        settings() = Settings();
        session() = Session();
    }
    ConnectedHome(const ConnectedHome &) = delete;
    ConnectedHome &operator=(const ConnectedHome &) = delete;

    QString path() const { return m_home.path(); }

private:
    TempHome m_home;
};

namespace homedb {

// Runs one bound statement on the program's database; a failure fails the test.
inline void exec(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(Database::connection());
    ASSERT_TRUE(q.prepare(sql)) << sql.toStdString() << q.lastError().text().toStdString();
    for (const QVariant &v : values)
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

// The first column of the first row, or an invalid value (also when the
// statement fails: tests use it to see that something is not there).
inline QVariant scalar(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(Database::connection());
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec() && q.next() ? q.value(0) : QVariant();
}

} // namespace homedb
