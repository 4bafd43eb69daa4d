/*
 * Gives record tests a gtest fixture over the private TestDatabase held in tdb. SetUp empties the
 * recs and LOCATIONS tables, then tests seed rows with addRecords and addLocation and read results
 * back with column. Every helper runs its query on tdb's connection, and fiveRecords supplies a
 * standard data set to seed.
 */
#pragma once

#include "ScriptedPrompter.h"
#include "TestDatabase.h"

#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

// A record table with a handful of known records on a private database.
// Rows: {artist A, song A, artist B, song B, location, label}.
struct TestRecord {
    const char *artistA;
    const char *songA;
    const char *artistB;
    const char *songB;
    const char *location;
    const char *label;
};

class RecordsFixture : public ::testing::Test
{
protected:
    // Runs before each test, so counts and RLOC-ordered reads see only the rows the test itself
    // added.
    void SetUp() override
    {
        exec("DELETE FROM recs");
        exec("DELETE FROM LOCATIONS");
    }

    void exec(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery q(tdb.db());
        // ASSERT_TRUE inside this void helper ends only the helper, not the test, so a failed
        // prepare or exec is recorded and the calling test keeps running.
        ASSERT_TRUE(q.prepare(sql)) << sql.toStdString();
        for (const QVariant &v : values)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << sql.toStdString();
    }

    // Inserts the records (RECNUM 1, 2, ...) and returns their RLOCs.
    QList<qint64> addRecords(const QList<TestRecord> &records)
    {
        QList<qint64> keys;
        int n = 0;
        for (const TestRecord &r : records) {
            QSqlQuery q(tdb.db());
            // Each row also copies the song names into TITLEA1 and TITLEB1 and artist A into
            // DISPARTIST, clears PRINT and DOMODIFY, and fixes both modification dates, so seeded
            // rows differ only in the six given fields.
            q.prepare("INSERT INTO recs (RECNUM, ARTISTA, SONGA, TITLEA1, ARTISTB, SONGB, TITLEB1, DISPARTIST,"
                      " LOCATION, LABEL, PRINT, DOMODIFY, MODDATE, SMODDATE)"
                      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, '2001-02-03', '2001-02-03')");
            // n starts at zero on each call, so a second call numbers RECNUM from 1 again.
            q.addBindValue(++n);
            q.addBindValue(QString::fromUtf8(r.artistA));
            q.addBindValue(QString::fromUtf8(r.songA));
            q.addBindValue(QString::fromUtf8(r.songA));
            q.addBindValue(QString::fromUtf8(r.artistB));
            q.addBindValue(QString::fromUtf8(r.songB));
            q.addBindValue(QString::fromUtf8(r.songB));
            q.addBindValue(QString::fromUtf8(r.artistA));
            q.addBindValue(QString::fromUtf8(r.location));
            q.addBindValue(QString::fromUtf8(r.label));
            // EXPECT rather than ASSERT lets the loop go on after a failed insert, which still
            // appends lastInsertId's invalid result, read as 0, so keys keeps one entry per
            // record.
            EXPECT_TRUE(q.exec());
            keys << q.lastInsertId().toLongLong();
        }
        return keys;
    }

    void addLocation(const QString &name) { exec("INSERT INTO LOCATIONS (JUKENAME) VALUES (?)", {name}); }

    // One column of every record, in RLOC order.
    QVariantList column(const QString &name)
    {
        QVariantList out;
        QSqlQuery q(tdb.db());
        // The column name is pasted into the SQL text rather than bound, so it must name a real
        // column of recs.
        q.exec("SELECT " + name + " FROM recs ORDER BY RLOC");
        while (q.next())
            out << q.value(0);
        return out;
    }

    ScriptedPrompter prompter;
    // Supplies the connection that every helper above queries.
    TestDatabase tdb;
};

// Five records over two locations.
inline QList<TestRecord> fiveRecords()
{
    // Three records are at Diner and two at Den, and two share the DECCA label, which gives tests
    // known group counts.
    return {
        {"ELVIS PRESLEY", "HOUND DOG", "ELVIS PRESLEY", "DON'T BE CRUEL", "Diner", "RCA"},
        {"PATSY CLINE", "CRAZY", "PATSY CLINE", "WHO CAN I COUNT ON", "Den", "DECCA"},
        {"THE BEATLES", "YESTERDAY", "THE BEATLES", "ACT NATURALLY", "Diner", "CAPITOL"},
        {"BRENDA LEE", "SWEET NOTHIN'S", "BRENDA LEE", "WEEP NO MORE MY BABY", "Den", "DECCA"},
        {"CHUCK BERRY", "MAYBELLENE", "CHUCK BERRY", "WEE WEE HOURS", "Diner", "CHESS"},
    };
}
