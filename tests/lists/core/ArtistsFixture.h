/*
 * Test fixture that clears the recs and ARTISTS tables of a TestDatabase and seeds them directly
 * with SQL. artist() and record() insert rows and return their row ids. rec(), artists() and
 * allRecords() read rows back as values or strings, so a test can compare them with EXPECT_EQ.
 * SetUp turns the task completion message on and TearDown puts all saved preferences back, so
 * prompts do not depend on the user's settings.
 */
#pragma once

#include "app/Settings.h"
#include "lists/ArtistNames.h"

#include "ScriptedPrompter.h"
#include "ScalarQuery.h"
#include "TestDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print QString values as quoted text in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// An artist list and a few records on a private database.
class ArtistsFixture : public ::testing::Test
{
protected:
    // One record's artist, file name, display artist and song columns, plus PBNUM. The defaulted
    // == compares whole rows.
    struct Rec {
        QString artistA, artistB, fileA, fileB, shown, songA, songB;
        int pbnum = 0;
        bool operator==(const Rec &) const = default;
    };

    // Each test starts with both tables empty.
    void SetUp() override
    {
        exec("DELETE FROM recs");
        exec("DELETE FROM ARTISTS");
        savedPrefs = settings().prefs;
        settings().prefs.taskCompMsg = true;
    }
    void TearDown() override { settings().prefs = savedPrefs; }

    // Binds values by position; ASSERT stops only this helper, so a failed statement still marks
    // the test failed.
    void exec(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(tdb.db());
        ASSERT_TRUE(q.prepare(sql)) << sql.toStdString();
        for (const QVariant &v : values)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << sql.toStdString();
    }

    qint64 artist(const QString &name, const QString &file)
    {
        QSqlQuery q(tdb.db());
        q.prepare("INSERT INTO ARTISTS (ARTNAME, ARTFILE, STARTWORD, ENDWORD) VALUES (?, ?, '', '')");
        q.addBindValue(name);
        q.addBindValue(file);
        EXPECT_TRUE(q.exec());
        // Returns the new row id; a failed insert is reported by the EXPECT above.
        return q.lastInsertId().toLongLong();
    }

    // A record with the file names of the artist list; the display artist is
    // automatic unless one is given (PBNUM 1).
    qint64 record(const QString &a, const QString &songA, const QString &b, const QString &songB,
                  const QString &handSet = QString())
    {
        QSqlQuery q(tdb.db());
        // RECNUM is the row count plus one. Each file name is looked up in ARTISTS and is NULL
        // when the name is not listed.
        q.prepare("INSERT INTO recs (RECNUM, ARTISTA, SONGA, ARTISTB, SONGB, DISPARTA, DISPARTB, DISPARTIST, PBNUM)"
                  " VALUES ((SELECT COUNT(*) + 1 FROM recs), ?, ?, ?, ?,"
                  " (SELECT ARTFILE FROM ARTISTS WHERE ARTNAME = ?), (SELECT ARTFILE FROM ARTISTS WHERE ARTNAME = ?), ?, ?)");
        for (const QVariant &v : QVariantList{a, songA, b, songB, a, b,
                                              handSet.isEmpty() ? AutoDisplayArtist(a, b) : handSet,
                                              handSet.isEmpty() ? 0 : 1})
            q.addBindValue(v);
        EXPECT_TRUE(q.exec());
        return q.lastInsertId().toLongLong();
    }

    Rec rec(qint64 rloc)
    {
        QSqlQuery q(tdb.db());
        q.prepare("SELECT ARTISTA, ARTISTB, COALESCE(DISPARTA, ''), COALESCE(DISPARTB, ''), DISPARTIST, SONGA, SONGB,"
                  " PBNUM FROM recs WHERE RLOC = ?");
        q.addBindValue(rloc);
        Rec r;
        // A missing row, for example after a delete, gives the default Rec with empty strings and
        // PBNUM 0.
        if (!q.exec() || !q.next())
            return r;
        r = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
             q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toInt()};
        return r;
    }

    // "name|file|startword|endword" per artist, by rowid.
    QStringList artists()
    {
        QStringList out;
        QSqlQuery q(tdb.db());
        // COALESCE turns NULL word columns into empty fields, so every line has exactly four
        // fields.
        q.exec("SELECT ARTNAME, ARTFILE, COALESCE(STARTWORD, ''), COALESCE(ENDWORD, '') FROM ARTISTS ORDER BY rowid");
        while (q.next())
            out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}
                       .join('|');
        return out;
    }

    // Every column of every record, for "nothing changed" checks.
    QStringList allRecords()
    {
        QStringList out;
        QSqlQuery q(tdb.db());
        // Every column, in RLOC order, so any change to any field shows up in the comparison.
        q.exec("SELECT * FROM recs ORDER BY RLOC");
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i).toString();
            out << row.join('|');
        }
        return out;
    }

    int count(const QString &sql)
    {
        const QVariant v = scalar(tdb.db(), sql);
        // Gives -1 when the query returns no valid value, so a failed count cannot be mistaken for
        // 0.
        return v.isValid() ? v.toInt() : -1;
    }

    ScriptedPrompter prompter;
    TestDatabase tdb;
    PreferenceValues savedPrefs;
};
