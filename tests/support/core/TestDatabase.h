/*
 * Gives each test a SQLite connection with a unique "test-" plus UUID name, opened on SL6Data.db
 * inside a TempHome. The file is either copied from the default data folder or left absent for the
 * driver to create on open. The destructor closes the handle inside an inner scope before
 * removeDatabase, so no QSqlDatabase copy is still alive when the connection is dropped.
 */
#pragma once

#include "TempHome.h"

#include <QFile>
#include <QSqlDatabase>
#include <QString>
#include <QUuid>

// A private copy of the build's default database (or an empty database) on
// its own connection, removed with the object.
class TestDatabase
{
public:
    enum Source { DefaultData, Empty };

    explicit TestDatabase(Source source = DefaultData)
        : m_name(QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        const QString path = m_home.file(QStringLiteral("SL6Data.db"));
        if (source == DefaultData)
            QFile::copy(TempHome::defaultDataDir() + QStringLiteral("/SL6Data.db"), path);
        // Makes the file owner-readable and writable, so a copied database can be written even if
        // the source file was read-only.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.open();
    }
    ~TestDatabase()
    {
        {
            // The inner scope destroys this handle before removeDatabase; Qt warns that a
            // connection is still in use if a copy remains.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    // Passing false returns the already opened connection without reopening it.
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    QString path() const { return m_home.file(QStringLiteral("SL6Data.db")); }

private:
    TempHome m_home;
    QString m_name;
};
