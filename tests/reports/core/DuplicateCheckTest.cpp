/*
 * Checks DuplicateCheck::find, the prefix search over A-side titles, against a fixed catalogue in
 * a test database. SetUp fills recs. The titles helper runs find, collects each match's title and
 * requires that no error text comes back. Each test then compares those titles, the fields of the
 * matches, the query plan of DuplicateCheck::statement or the error path. Every test runs twice,
 * once on the plain database and once after CaseFolding::install, with the same expectations both
 * times.
 */
#include "platform/CaseFolding.h"
#include "reports/DuplicateCheck.h"

#include "TestDatabase.h"

#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

// A small catalogue of A-side titles that differ in just the ways the check
// must tell apart: letter case, a prefix inside a title, wildcard
// characters, letters beyond A-Z, an empty title.
class DuplicateCheckTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        // The true parameter installs the folding collation on this connection before the table is
        // filled; a failed install stops the test.
        if (GetParam()) {
            ASSERT_TRUE(CaseFolding::install(tdb.db()));
        }
        QSqlQuery q(tdb.db());
        ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM recs")));
        // Crazy appears twice, at RECNUM 2 and 10, to give equal titles; the NULL and the empty
        // title are never expected in any result.
        const QList<QVariant> titles = {QStringLiteral("Crazy Arms"), QStringLiteral("Crazy"),
                                        QStringLiteral("CRAZY LOVE"), QStringLiteral("You Drive Me Crazy"),
                                        QStringLiteral("Crawdad"),    QStringLiteral("100% Pure Love"),
                                        QStringLiteral("1000 Dreams"), QStringLiteral("Ça plane pour moi"),
                                        QStringLiteral("ça va"),       QStringLiteral("Crazy"),
                                        QVariant(),                    QStringLiteral("")};
        // n is the RECNUM and also forms the artist and maker ID, so row 2 gets Artist 2 and D-2.
        int n = 0;
        for (const QVariant &t : titles) {
            ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO recs (RECNUM, TITLEA1, ARTISTA, LABEL, MFG_ID)"
                                                 " VALUES (?, ?, ?, 'Decca', ?)")));
            q.addBindValue(++n);
            q.addBindValue(t);
            q.addBindValue(QStringLiteral("Artist %1").arg(n));
            q.addBindValue(QStringLiteral("D-%1").arg(n));
            ASSERT_TRUE(q.exec());
        }
    }

    QStringList titles(const QString &text)
    {
        QString error;
        QStringList out;
        for (const DuplicateCheck::Match &m : DuplicateCheck::find(tdb.db(), text, &error))
            out << m.title;
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        return out;
    }

    TestDatabase tdb;
};

TEST_P(DuplicateCheckTest, FindsTheTitlesStartingWithTheTextAsTyped)
{
    struct Case {
        const char *text;
        QStringList expected;
    };
    // The expected order is not plain code-point order, in which CRAZY LOVE would come before
    // Crawdad; matching still counts case, so cra finds nothing.
    const QList<Case> cases = {
        {"C", {"Crawdad", "Crazy", "Crazy", "Crazy Arms", "CRAZY LOVE"}},
        {"Cra", {"Crawdad", "Crazy", "Crazy", "Crazy Arms"}},
        {"Craz", {"Crazy", "Crazy", "Crazy Arms"}},
        {"Crazy ", {"Crazy Arms"}},
        {"CRA", {"CRAZY LOVE"}},              // letter case counts
        {"cra", {}},
        {"Crazy Armsx", {}},
        {"Me Crazy", {}},                    // only the start of the title
        {"100%", {"100% Pure Love"}},        // % and _ are plain characters
        {"10_", {}},
        {"1", {"100% Pure Love", "1000 Dreams"}},
        {"Ça", {"Ça plane pour moi"}},
        {"ça", {"ça va"}},
        {"", {}},
    };
    for (const Case &c : cases) {
        QStringList expected = c.expected;
        EXPECT_EQ(titles(QString::fromUtf8(c.text)), expected) << c.text;
    }
}

TEST_P(DuplicateCheckTest, RowsCarryTheRecordAndItsDetails)
{
    // Crazy matches RECNUM 2, RECNUM 10 and Crazy Arms; the two equal titles come first, so
    // rows[0] is RECNUM 2.
    const QList<DuplicateCheck::Match> rows = DuplicateCheck::find(tdb.db(), QStringLiteral("Crazy"));
    ASSERT_EQ(rows.size(), 3);
    // Equal titles in the order they were entered.
    EXPECT_LT(rows[0].rloc, rows[1].rloc);
    EXPECT_EQ(rows[0].artist, QStringLiteral("Artist 2"));
    EXPECT_EQ(rows[0].label, QStringLiteral("Decca"));
    EXPECT_EQ(rows[0].mfgId, QStringLiteral("D-2"));
    EXPECT_EQ(rows[2].title, QStringLiteral("Crazy Arms"));
}

// Every keystroke reads a range of the title index, never the whole table.
TEST_P(DuplicateCheckTest, SearchesThroughTheTitleIndex)
{
    QSqlQuery plan(tdb.db());
    // Cra followed by U+10FFFF, the highest code point, is the range's upper bound; the values
    // bind the statement's placeholders in order.
    ASSERT_TRUE(plan.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + DuplicateCheck::statement()));
    for (const QVariant &v : QVariantList{QStringLiteral("Cra"), QStringLiteral("Cra\U0010FFFF"), 3, QStringLiteral("Cra")})
        plan.addBindValue(v);
    ASSERT_TRUE(plan.exec());
    QString steps;
    // Column 3 of an SQLite plan row is its detail text.
    while (plan.next())
        steps += plan.value(3).toString() + QLatin1Char('\n');
    EXPECT_TRUE(steps.contains(QStringLiteral("USING INDEX recs_TITLEA1 (TITLEA1>? AND TITLEA1<?)")))
        << steps.toStdString();
    // No SCAN means no full-table read; no TEMP B-TREE means the rows come in index order without
    // a separate sort.
    EXPECT_FALSE(steps.contains(QStringLiteral("SCAN recs"))) << steps.toStdString();
    EXPECT_FALSE(steps.contains(QStringLiteral("TEMP B-TREE"))) << steps.toStdString();
}

TEST_P(DuplicateCheckTest, ADatabaseErrorIsReported)
{
    QSqlQuery q(tdb.db());
    // With the table renamed away find cannot run, so it must return no rows and fill in the
    // error.
    ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE recs RENAME TO recs_gone")));
    QString error;
    EXPECT_TRUE(DuplicateCheck::find(tdb.db(), QStringLiteral("Cra"), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Collations, DuplicateCheckTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "FoldingEveryLetter" : "SQLiteNoCase"; });

} // namespace
