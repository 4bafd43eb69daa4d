#pragma once

// Builders of damaged, foreign, stale or busy data files and program
// folders, for the tests of what the program does with them. Each works on
// its own connection and leaves nothing open unless it says so.

#include "TempHome.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QSysInfo>
#include <QUuid>
#include <QVariant>
#include <memory>

namespace DataFileFixtures {

inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline bool setModified(const QString &path, const QDateTime &when)
{
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.setFileTime(when, QFileDevice::FileModificationTime);
}

// A connection of its own on a database file, closed with the object.
class Connection
{
public:
    explicit Connection(const QString &path, const QString &options = QString())
        : m_name(QStringLiteral("fixture-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        if (!options.isEmpty())
            db.setConnectOptions(options);
        db.open();
    }
    ~Connection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    // Runs statements in order; false (and the engine's message in error)
    // at the first one refused.
    bool run(const QStringList &statements, QString *error = nullptr) const
    {
        QSqlQuery q(db());
        for (const QString &sql : statements) {
            if (!q.exec(sql)) {
                if (error)
                    *error = sql + QStringLiteral(": ") + q.lastError().text();
                return false;
            }
            q.finish();
        }
        return true;
    }
    QVariant value(const QString &sql) const
    {
        QSqlQuery q(db());
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }

private:
    QString m_name;
};

inline QString defaultDatabase()
{
    return TempHome::defaultDataDir() + QStringLiteral("/SL6Data.db");
}

// A copy of the shipped default database at path.
inline bool copyDefaultDatabase(const QString &path)
{
    QFile::remove(path);
    return QFile::copy(defaultDatabase(), path)
           && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// The data file a collector copied back by hand after a crash, beside the
// work log the crashed run left: path holds the file as it was before the
// run's last saves (INFOA "before the crash" in its one record), and
// "-wal"/"-shm" beside it hold those saves (INFOA "only in the log"). With
// logIsOlder the log is dated an hour before the file, as after a copy-back;
// otherwise the file is dated an hour before the log, as after a plain
// crash, when the log belongs to the file.
inline bool writeLogLeftByACrash(const QString &path, bool logIsOlder)
{
    if (!copyDefaultDatabase(path))
        return false;
    QByteArray before;
    QByteArray crashed;
    QByteArray wal;
    QByteArray shm;
    {
        Connection c(path);
        if (!c.run({QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA wal_autocheckpoint=0"),
                    QStringLiteral("UPDATE recs SET INFOA = 'before the crash'"),
                    QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")}))
            return false;
        before = readBytes(path);
        if (!c.run({QStringLiteral("UPDATE recs SET INFOA = 'only in the log'"),
                    QStringLiteral("CREATE TABLE LOGONLY (X INTEGER)")}))
            return false;
        crashed = readBytes(path);
        wal = readBytes(path + QStringLiteral("-wal"));
        shm = readBytes(path + QStringLiteral("-shm"));
    }
    if (wal.isEmpty() || !writeBytes(path, logIsOlder ? before : crashed)
        || !writeBytes(path + QStringLiteral("-wal"), wal) || !writeBytes(path + QStringLiteral("-shm"), shm))
        return false;
    const QDateTime now = QDateTime::currentDateTime();
    return logIsOlder ? setModified(path + QStringLiteral("-wal"), now.addSecs(-3600))
                            && setModified(path + QStringLiteral("-shm"), now.addSecs(-3600))
                      : setModified(path, now.addSecs(-3600));
}

// A data file put back by hand from an older copy beside the work log of
// a later state: path holds the file as it was (INFOA "before the crash"),
// then a table of many rows reached the file, and the "-wal" beside it
// holds still later saves made to that table. The log's pages refer to
// pages the older file does not have, so with the log the file is damaged;
// without it the file is sound.
inline bool writeLogBesideAnOlderFile(const QString &path)
{
    if (!copyDefaultDatabase(path))
        return false;
    QByteArray older;
    QByteArray wal;
    {
        Connection c(path);
        if (!c.run({QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA wal_autocheckpoint=0"),
                    QStringLiteral("UPDATE recs SET INFOA = 'before the crash'"),
                    QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")}))
            return false;
        older = readBytes(path);
        if (!c.run({QStringLiteral("CREATE TABLE LATER (X TEXT)"),
                    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                                   "INSERT INTO LATER SELECT printf('%.300c', 'x') FROM n"),
                    QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"),
                    QStringLiteral("CREATE INDEX LATERX ON LATER (X)"),
                    QStringLiteral("UPDATE recs SET INFOA = 'only in the log'")}))
            return false;
        wal = readBytes(path + QStringLiteral("-wal"));
    }
    QFile::remove(path + QStringLiteral("-shm"));
    return !wal.isEmpty() && writeBytes(path, older) && writeBytes(path + QStringLiteral("-wal"), wal);
}

// A newer work log beside path that was written for another database (one
// with another page size): SQLite would apply its pages all the same.
inline bool writeLogOfAnotherFile(const QString &path, const QString &scratchFolder)
{
    const QString other = QDir(scratchFolder).filePath(QStringLiteral("other.db"));
    QByteArray wal;
    {
        Connection c(other);
        if (!c.run({QStringLiteral("PRAGMA page_size=1024"), QStringLiteral("CREATE TABLE T (X TEXT)"),
                    QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA wal_autocheckpoint=0"),
                    QStringLiteral("INSERT INTO T VALUES ('another file')")}))
            return false;
        wal = readBytes(other + QStringLiteral("-wal"));
    }
    return !wal.isEmpty() && writeBytes(path + QStringLiteral("-wal"), wal)
           && setModified(path + QStringLiteral("-wal"), QDateTime::currentDateTime().addSecs(3600));
}

// SQLite files of other programs, each with what makes it foreign.
struct ForeignFile {
    const char *name;
    QStringList statements;
};

inline QList<ForeignFile> foreignFiles()
{
    return {
        {"another program's mark",
         {QStringLiteral("PRAGMA application_id = 1234"),
          QStringLiteral("CREATE TABLE recs (RECNUM REAL, ARTISTA VARCHAR(60), TITLEA1 VARCHAR(60), "
                         "TITLEB1 VARCHAR(60), ARTISTB VARCHAR(60), TITLEA2 VARCHAR(60), TITLEB2 VARCHAR(60))")}},
        {"a recs table without the record columns",
         {QStringLiteral("CREATE TABLE recs (id INTEGER PRIMARY KEY, name TEXT NOT NULL)"),
          QStringLiteral("INSERT INTO recs (name) VALUES ('invoice 1')")}},
        {"tables of another program only",
         {QStringLiteral("CREATE TABLE invoices (id INTEGER PRIMARY KEY, total REAL)"),
          QStringLiteral("INSERT INTO invoices (total) VALUES (12.5)")}},
    };
}

inline bool writeForeignFile(const QString &path, const ForeignFile &f)
{
    QFile::remove(path);
    Connection c(path);
    return c.run(f.statements);
}

// Spoils one page of the index recs_ARTISTA in a copy of the default
// database: the schema still reads, the index is damaged.
inline bool writeDamagedIndexPage(const QString &path)
{
    if (!copyDefaultDatabase(path))
        return false;
    int root = 0;
    int pageSize = 0;
    {
        Connection c(path);
        root = c.value(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'recs_ARTISTA'")).toInt();
        pageSize = c.value(QStringLiteral("PRAGMA page_size")).toInt();
    }
    if (root < 2 || pageSize <= 0)
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) || !f.seek(qint64(root - 1) * pageSize))
        return false;
    // Page type and cell pointers become nonsense.
    return f.write(QByteArray(16, char(0x7F))) == 16;
}

// Keeps a database file busy the way another program does while it
// writes: a transaction holding the write lock, until the object goes.
class WriteLockHolder
{
public:
    explicit WriteLockHolder(const QString &path) : m_connection(path)
    {
        m_held = m_connection.run({QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("BEGIN IMMEDIATE"),
                                   QStringLiteral("UPDATE recs SET REMARKS = REMARKS")});
    }
    ~WriteLockHolder() { m_connection.run({QStringLiteral("ROLLBACK")}); }
    bool held() const { return m_held; }

private:
    Connection m_connection;
    bool m_held = false;
};

// Lock files of the single-copy lock left in a program folder, none of
// them held by a running copy.
struct LeftLockFile {
    const char *name;
    QByteArray bytes;
};

inline QList<LeftLockFile> leftLockFiles()
{
    static const char garbage[] = "\x01\xFF garbage \x00\x02 not a lock";
    return {
        {"empty", QByteArray()},
        {"garbage", QByteArray(garbage, sizeof garbage - 1)},
        {"owner no longer running", QByteArray("2147483000\nstylano6\n") + QSysInfo::machineHostName().toUtf8() + '\n'},
    };
}

} // namespace DataFileFixtures
