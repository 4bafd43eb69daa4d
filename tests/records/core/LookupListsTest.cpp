/*
 * Tests the lookup lists behind the record fields: reading a list's values and adding a typed
 * value to it. The fixture's exec fails the test on any SQL error. count returns the first value
 * of the first row, or -1 when the query fails, so a missing table cannot be mistaken for a count
 * of zero.
 */
#include "records/LookupLists.h"

#include "TestDatabase.h"

#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

class LookupLists : public ::testing::Test
{
protected:
    void exec(const QString &sql)
    {
        QSqlQuery q(tdb.db());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    }
    int count(const QString &sql)
    {
        QSqlQuery q(tdb.db());
        return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
    }
    TestDatabase tdb;
};

// The duplicate 'Blues' appears once and the whitespace-only value is dropped. Case-insensitive
// order puts "rock" last.
TEST_F(LookupLists, ValuesAreSortedWithoutCaseAndBlankOnesLeftOut)
{
    exec("DELETE FROM STYLES");
    exec("INSERT INTO STYLES (STYLE) VALUES ('rock'), ('Blues'), ('  '), ('Easy Listening'), ('Blues')");
    EXPECT_EQ(lookupListValues(tdb.db(), LookupList::Styles),
              (QStringList{"Blues", "Easy Listening", "rock"}));
    exec("DELETE FROM LOCATIONS");
    exec("INSERT INTO LOCATIONS (JUKENAME) VALUES ('Den'), ('Diner')");
    EXPECT_EQ(lookupListValues(tdb.db(), LookupList::Locations), (QStringList{"Den", "Diner"}));
}

TEST_F(LookupLists, ATypedValueIsAddedOnceInAnyLetterCase)
{
    exec("DELETE FROM CONDITIONS");
    exec("INSERT INTO CONDITIONS (CONDITION) VALUES ('VG+')");
    struct Case {
        const char *typed;
        LookupAdd result;
    };
    // Matching trims the text and ignores case, so " VG+ " finds the stored 'VG+'. The quote-laden
    // text is stored as a plain value.
    const Case cases[] = {
        {"VG", LookupAdd::Added},
        {"vg", LookupAdd::AlreadyListed},
        {" VG+ ", LookupAdd::AlreadyListed},
        {"   ", LookupAdd::Blank},
        {"Robert'); DROP TABLE recs;--", LookupAdd::Added}, // a value, never a statement
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(addLookupValue(tdb.db(), LookupList::Conditions, QString::fromUtf8(c.typed)), c.result);
    }
    EXPECT_EQ(lookupListValues(tdb.db(), LookupList::Conditions),
              (QStringList{"Robert'); DROP TABLE recs;--", "VG", "VG+"}));
    // count gives -1 if recs no longer exists.
    EXPECT_GE(count("SELECT COUNT(*) FROM recs"), 0) << "the record table is still there";
}

// The Artists list refuses additions and leaves ARTISTS unchanged. A dropped LABELS table shows
// that a database error is also reported as Failed, with a message.
TEST_F(LookupLists, ArtistsAreNotAddedHereAndAFailureIsReported)
{
    QString error;
    EXPECT_EQ(addLookupValue(tdb.db(), LookupList::Artists, "NOBODY KNOWN", &error), LookupAdd::Failed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM ARTISTS WHERE ARTNAME = 'NOBODY KNOWN'"), 0);

    exec("DROP TABLE LABELS");
    error.clear();
    EXPECT_EQ(addLookupValue(tdb.db(), LookupList::Labels, "SUN", &error), LookupAdd::Failed);
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
