#pragma once

#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/ProgramHome.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "app/StartUp.h"

#include "TempHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QUuid>
#include <filesystem>
#include <gtest/gtest.h>

// A program folder set up as the running program has it (installed copies,
// start-up's data steps done, tables open), plus a second temporary folder
// to back up into. Program-wide state is put back afterwards.
class BackupHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ProgramHome::seedFrom(TempHome::binDir(), home.path());
        programFolders() = ProgramFolders::forHome(home.path());
        settings() = Settings();
        session() = Session();
        const StartUpResult result = StartUp(StartUpHooks());
        ASSERT_TRUE(result.completed) << result.error.toStdString();
    }
    void TearDown() override
    {
        if (Database::isConnected())
            Database::disconnect();
        programFolders() = ProgramFolders();
        settings() = Settings();
        session() = Session();
    }

    const ProgramFolders &folders() const { return programFolders(); }
    QString backup(const QString &relative = QString()) const
    {
        return relative.isEmpty() ? elsewhere.file(QStringLiteral("Backup")) : elsewhere.file(QStringLiteral("Backup/") + relative);
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
    }
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Moves a file's modification time by seconds (negative: older).
    static void shiftTime(const QString &path, int seconds)
    {
        const std::filesystem::path p(QFile::encodeName(path).toStdString());
        std::filesystem::last_write_time(p, std::filesystem::last_write_time(p) + std::chrono::seconds(seconds));
    }

    // One statement on the program's database; its rows as text lines.
    static QStringList rows(const QString &sql)
    {
        QSqlQuery q = Database::exec(sql);
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << cells.join(u'|');
        }
        return out;
    }
    // The same, on a database file of its own (a backup's).
    static QStringList rowsIn(const QString &file, const QString &sql)
    {
        const QString name = QUuid::createUuid().toString();
        QStringList out;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(file);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (db.open()) {
                QSqlQuery q(db);
                q.exec(sql);
                while (q.next()) {
                    QStringList cells;
                    for (int i = 0; i < q.record().count(); ++i)
                        cells << q.value(i).toString();
                    out << cells.join(u'|');
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return out;
    }
    static qint64 addRecord(const QString &artist, const QString &title)
    {
        Database::exec(QStringLiteral("INSERT INTO recs (ARTISTA, TITLEA1) VALUES (?, ?)"), {artist, title});
        QSqlQuery q = Database::exec(QStringLiteral("SELECT max(RLOC) FROM recs"));
        return q.next() ? q.value(0).toLongLong() : -1;
    }

    // The restore works in a temporary folder beside the program folder, so
    // the program folder gets a parent of its own: a test can then see that
    // the temporary folder is gone without tests running beside it in /tmp
    // getting in the way.
    struct HomeInOwnFolder
    {
        HomeInOwnFolder() { QDir().mkpath(path()); }
        QString path() const { return parent.file(QStringLiteral("Stylano 6")); }
        TempHome parent;
    } home;
    TempHome elsewhere;
};
