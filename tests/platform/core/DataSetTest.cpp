/*
 * Exercises DataSet, a cursor over one SQLite table, against a throwaway test database. The tests
 * cover walking in key order, filters and ordering, locating rows, writes cut and converted to
 * each column's width and kind, the move between browse, edit and insert states, before and after
 * hooks, and the rollback of a post that fails part way. Each fixture test starts from five rows
 * written straight into recs, with a DataSet opened on them. The walk helper steps from first to
 * next collecting titles, so it checks the order and leaves the cursor on the last visible row.
 * Errors a failed post shows to the user land in the ScriptedPrompter member, where a test can
 * inspect them.
 */
#include "platform/DataSet.h"

#include "ScriptedPrompter.h"
#include "TestDatabase.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Runs raw SQL and fails the test with the statement text if it does not execute; an ASSERT in a
// void helper returns only from the helper, not from the calling test.
void exec(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
}

// Counts rows with a direct query rather than through DataSet, so tests see what really reached
// the table; the name is pasted into the SQL, so it must be a plain table name.
int countRows(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    q.next();
    return q.value(0).toInt();
}

// Five records with record numbers 10..50 and two artists.
class DataSetFixture : public ::testing::Test
{
protected:
    // Empties recs first so only these five rows exist: RECNUM 10, 20, 30, 40, 50 with titles Song
    // 1 to Song 5 in insertion order, which the tests expect to be RLOC order too.
    void SetUp() override
    {
        exec(tdb.db(), "DELETE FROM recs");
        const char *artists[] = {"The Who", "Kinks", "The Who", "Animals", "Kinks"};
        for (int i = 0; i < 5; ++i) {
            QSqlQuery q(tdb.db());
            q.prepare("INSERT INTO recs (RECNUM, ARTISTA, TITLEA1, PRINT) VALUES (?, ?, ?, 0)");
            q.addBindValue((i + 1) * 10);
            q.addBindValue(QString::fromLatin1(artists[i]));
            q.addBindValue(QStringLiteral("Song %1").arg(i + 1));
            ASSERT_TRUE(q.exec());
        }
        // Opened only after the rows are written, so its first read sees all five.
        ASSERT_TRUE(ds.open());
    }

    QStringList walk()
    {
        QStringList titles;
        for (bool ok = ds.first(); ok; ok = ds.next())
            titles << ds.string("TITLEA1");
        return titles;
    }

    ScriptedPrompter prompter;
    TestDatabase tdb;
    // Members initialise in declaration order, so tdb exists before ds takes its database handle.
    DataSet ds{QStringLiteral("recs"), tdb.db()};
};

} // namespace

TEST_F(DataSetFixture, WalksInKeyOrderAndNavigates)
{
    EXPECT_EQ(ds.keyColumn(), "RLOC");
    EXPECT_EQ(ds.count(), 5);
    EXPECT_EQ(walk(), QStringList({"Song 1", "Song 2", "Song 3", "Song 4", "Song 5"}));
    EXPECT_TRUE(ds.isLast());
    // Stepping past either end returns false and leaves the cursor in place: prior from Song 5
    // lands on Song 4.
    EXPECT_FALSE(ds.next());
    EXPECT_TRUE(ds.prior());
    EXPECT_EQ(ds.string("TITLEA1"), "Song 4");
    EXPECT_TRUE(ds.first());
    EXPECT_FALSE(ds.prior());
    EXPECT_TRUE(ds.isFirst());
}

TEST_F(DataSetFixture, FilterAndOrderAreRespectedByWalksAndLocate)
{
    ASSERT_TRUE(ds.setFilter("ARTISTA = ?", {QStringLiteral("Kinks")}));
    EXPECT_EQ(walk(), QStringList({"Song 2", "Song 5"}));
    EXPECT_TRUE(ds.isFiltered());
    // tableRowCount counts the whole table, while count gives the 2 rows the filter lets through.
    EXPECT_EQ(ds.tableRowCount(), 5);

    // A row outside the filter cannot be located; one inside can.
    EXPECT_FALSE(ds.locate("RECNUM", 10));
    EXPECT_TRUE(ds.locate("RECNUM", 50));
    EXPECT_EQ(ds.string("TITLEA1"), "Song 5");

    // A new order keeps the filter: only the two Kinks rows come back, highest RECNUM first.
    ASSERT_TRUE(ds.setOrderBy("RECNUM DESC"));
    EXPECT_EQ(walk(), QStringList({"Song 5", "Song 2"}));

    ASSERT_TRUE(ds.clearFilter());
    EXPECT_EQ(walk(), QStringList({"Song 5", "Song 4", "Song 3", "Song 2", "Song 1"}));
    // With the flag set, the lower-case column name and value still match; in the descending
    // order, the first The Who row met is RECNUM 30 (Song 3), not RECNUM 10.
    EXPECT_TRUE(ds.locate("artista", "the who"
                          , true));
    EXPECT_EQ(ds.string("TITLEA1"), "Song 3") << "first match in the current order";
}

TEST_F(DataSetFixture, LocateByKeyAndRefreshKeepsTheRow)
{
    // keys() lists row keys in the current order, so index 2 is Song 3's key.
    const qint64 third = ds.keys().at(2);
    ASSERT_TRUE(ds.locate(third));
    // Deleting a row behind DataSet's back shifts positions; refresh must return to the same key,
    // since position 2 would now hold Song 4.
    exec(tdb.db(), "DELETE FROM recs WHERE RECNUM = 10");
    ASSERT_TRUE(ds.refresh());
    EXPECT_EQ(ds.count(), 4);
    EXPECT_EQ(ds.key(), third);
    EXPECT_EQ(ds.string("TITLEA1"), "Song 3");
    EXPECT_FALSE(ds.locate(qint64(999999)));
}

TEST_F(DataSetFixture, WritesAreCutToWidthAndConvertedToTheColumnKind)
{
    ASSERT_TRUE(ds.insert());
    // 80 characters come back as 60, which is ARTISTA's width.
    ds.setValue("ARTISTA", QString(80, QLatin1Char('x')));
    // PB keeps only three characters, so "78 RPM" is stored as "78 ".
    ds.setValue("PB", "78 RPM");
    // A bool is stored as 1 and read back through text() as True.
    ds.setValue("PRINT", true);
    // The date is stored as ISO text (2024-03-05), and the numeric strings become real and integer
    // values.
    ds.setValue("INDATE", QDate(2024, 3, 5));
    ds.setValue("RECCOST", "2.5");
    ds.setValue("PNUM", "3");
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(ds.state(), DataSet::State::Browse);
    EXPECT_EQ(ds.count(), 6);

    QSqlQuery q(tdb.db());
    q.prepare("SELECT ARTISTA, PB, PRINT, INDATE, RECCOST, PNUM FROM recs WHERE RLOC = ?");
    q.addBindValue(ds.key());
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_EQ(q.value(0).toString(), QString(60, QLatin1Char('x')));
    EXPECT_EQ(q.value(1).toString(), "78 ");
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toString(), "2024-03-05");
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 2.5);
    EXPECT_EQ(q.value(5).toInt(), 3);

    EXPECT_EQ(ds.date("INDATE"), QDate(2024, 3, 5));
    EXPECT_EQ(ds.text("PRINT"), "True");
    EXPECT_EQ(ds.text("RECCOST"), "2.5");
    // A column never written reads back as empty text.
    EXPECT_TRUE(ds.text("CUSTOMD1").isEmpty());
}

TEST_F(DataSetFixture, EditPostsOnlyTheRowAndCancelRestoresIt)
{
    // locate leaves the cursor in Browse; the setValue that follows switches it to Edit by itself.
    ds.locate("RECNUM", 30);
    ds.setValue("TITLEA1", "Changed");
    EXPECT_EQ(ds.state(), DataSet::State::Edit) << "a write in browse state starts an edit";
    // cancel drops the pending change, so the row shows its stored title again.
    ds.cancel();
    EXPECT_EQ(ds.string("TITLEA1"), "Song 3");

    ds.setValue("TITLEA1", "Changed");
    // next posts the edit before moving; the direct query shows that only the third row changed.
    ASSERT_TRUE(ds.next()) << "moving on posts the pending edit";
    QSqlQuery q(tdb.db());
    q.exec("SELECT TITLEA1 FROM recs ORDER BY RLOC");
    QStringList titles;
    while (q.next())
        titles << q.value(0).toString();
    EXPECT_EQ(titles, QStringList({"Song 1", "Song 2", "Changed", "Song 4", "Song 5"}));
}

TEST_F(DataSetFixture, HooksRunInOrderAndBeforeHooksCanStop)
{
    QStringList calls;
    // Hooks are registered per event: before hooks return whether to go on, after hooks return
    // nothing.
    ds.addBeforeHook(DataSet::Event::Post, [&](DataSet &) { calls << "before post"; return true; });
    ds.addAfterHook(DataSet::Event::Post, [&](DataSet &d) { calls << "after post " + d.string("TITLEA1"); });
    ds.addAfterHook(DataSet::Event::Edit, [&](DataSet &) { calls << "after edit"; });
    // addBeforeHook returns an id that removeHook takes later.
    const int stopDelete = ds.addBeforeHook(DataSet::Event::Delete, [&](DataSet &) { calls << "refused"; return false; });
    QSignalSpy states(&ds, &DataSet::stateChanged);

    // The write in Browse fires the Edit after hook; post then runs the Post before hook, then the
    // Post after hook, which already sees the title X.
    ds.setValue("TITLEA1", "X");
    ASSERT_TRUE(ds.post());
    // The refusing Delete hook makes remove fail and leaves all five rows.
    EXPECT_FALSE(ds.remove());
    EXPECT_EQ(ds.count(), 5);
    ds.removeHook(stopDelete);
    EXPECT_TRUE(ds.remove());
    EXPECT_EQ(ds.count(), 4);
    EXPECT_EQ(calls, QStringList({"after edit", "before post", "after post X", "refused"}));
    // Two state changes: Browse to Edit on the write, and back to Browse on post; neither remove
    // adds one.
    EXPECT_EQ(states.count(), 2); // edit, browse
}

TEST_F(DataSetFixture, BeforePostMayCancelTheRow)
{
    // A before hook may cancel the row itself and return false; post then fails, the state returns
    // to Browse, and nothing is inserted.
    ds.addBeforeHook(DataSet::Event::Post, [](DataSet &d) {
        if (d.string("ARTISTA").trimmed().isEmpty()) {
            d.cancel();
            return false;
        }
        return true;
    });
    ASSERT_TRUE(ds.insert());
    ds.setValue("TITLEA1", "No artist");
    EXPECT_FALSE(ds.post());
    EXPECT_EQ(ds.state(), DataSet::State::Browse);
    EXPECT_EQ(countRows(tdb.db(), "recs"), 5);
}

TEST_F(DataSetFixture, APostThatFailsHalfWayLeavesNothingWritten)
{
    // The trigger writes a row elsewhere first, then refuses the insert.
    exec(tdb.db(), "CREATE TABLE audit (n TEXT)");
    // Each trigger writes to audit before aborting, so an empty audit afterwards shows the whole
    // post was undone, not only the failing statement.
    exec(tdb.db(), "CREATE TRIGGER refuse BEFORE INSERT ON recs WHEN NEW.TITLEA1 = 'Bad' BEGIN "
                   "INSERT INTO audit VALUES ('half'); SELECT RAISE(ABORT, 'refused by trigger'); END");
    // The update trigger covers the edit path in the same way as the insert trigger covers
    // inserts.
    exec(tdb.db(), "CREATE TRIGGER refuse_upd AFTER UPDATE ON recs WHEN NEW.TITLEA1 = 'Bad' BEGIN "
                   "INSERT INTO audit VALUES ('half'); SELECT RAISE(ABORT, 'refused by trigger'); END");

    ASSERT_TRUE(ds.insert());
    ds.setValue("ARTISTA", "Kinks");
    ds.setValue("TITLEA1", "Bad");
    // The failed post stays in Insert, keeps the database's error text, and shows exactly one
    // error prompt.
    EXPECT_FALSE(ds.post());
    EXPECT_EQ(ds.state(), DataSet::State::Insert) << "the row stays pending so it can be corrected";
    EXPECT_TRUE(ds.lastError().contains("refused by trigger"));
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown().front().kind, Prompter::Kind::Error);
    EXPECT_EQ(countRows(tdb.db(), "recs"), 5);
    EXPECT_EQ(countRows(tdb.db(), "audit"), 0);

    ds.setValue("TITLEA1", "Good");
    EXPECT_TRUE(ds.post());
    EXPECT_EQ(countRows(tdb.db(), "recs"), 6);

    // The same inside a caller's transaction: the caller's work survives.
    ASSERT_TRUE(tdb.db().transaction());
    exec(tdb.db(), "INSERT INTO audit VALUES ('caller')");
    ds.first();
    ds.setValue("TITLEA1", "Bad");
    EXPECT_FALSE(ds.post());
    ds.cancel();
    ASSERT_TRUE(tdb.db().commit());
    EXPECT_EQ(countRows(tdb.db(), "audit"), 1);
    // After cancel and refresh, the first row still reads Song 1, so the update never took effect.
    ds.refresh();
    EXPECT_EQ(ds.string("TITLEA1"), "Song 1");
}

TEST_F(DataSetFixture, ARowThatLeavesTheFilterLeavesTheList)
{
    ds.setFilter("ARTISTA = ?", {QStringLiteral("The Who")});
    ASSERT_EQ(ds.count(), 2);
    // The new artist takes the current row out of the filter; after post it drops from the list
    // and the cursor rests on the other The Who row, Song 3.
    ds.setValue("ARTISTA", "Animals");
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(ds.count(), 1);
    EXPECT_EQ(ds.string("TITLEA1"), "Song 3");

    // The inserted Kinks row is written, making 6 rows in the table, but it is not counted under
    // the filter.
    ds.insert();
    ds.setValue("ARTISTA", "Kinks");
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(ds.count(), 1) << "a new row outside the filter is saved but not shown";
    EXPECT_EQ(countRows(tdb.db(), "recs"), 6);
}

// ARTISTS has no integer key column, so DataSet uses SQLite's rowid, which post fills in for a new
// row.
TEST(DataSet, TableWithoutIntegerKeyUsesRowid)
{
    ScriptedPrompter prompter;
    TestDatabase tdb;
    DataSet artists(QStringLiteral("ARTISTS"), tdb.db());
    ASSERT_TRUE(artists.open());
    EXPECT_EQ(artists.keyColumn(), "rowid");
    const int before = artists.count();
    artists.insert();
    artists.setValue("ARTNAME", "The Who");
    artists.setValue("ARTFILE", "Who, The");
    ASSERT_TRUE(artists.post());
    EXPECT_EQ(artists.count(), before + 1);
    EXPECT_GT(artists.key(), 0);
    EXPECT_TRUE(artists.locate("ARTNAME", "The Who"));
    EXPECT_EQ(artists.string("ARTFILE"), "Who, The");
    EXPECT_TRUE(artists.remove());
    EXPECT_EQ(artists.count(), before);
}

TEST_F(DataSetFixture, WalkingAndEditingVisitsEveryFilteredRowOnce)
{
    // Each edit takes the row out of the filter; the walk must still reach
    // every row that was in it.
    ds.setFilter("ARTISTA <> ?", {QStringLiteral("Done")});
    int visits = 0;
    // Each setValue takes the current row out of the filter; next posts it and must still step to
    // the row that followed, not skip one as the list shrinks.
    for (bool ok = ds.first(); ok; ok = ds.next()) {
        ds.setValue("ARTISTA", "Done");
        ++visits;
    }
    EXPECT_EQ(visits, 5);
    // The final edit is posted by the next that finds no further row, leaving Browse.
    EXPECT_EQ(ds.state(), DataSet::State::Browse);
    QSqlQuery q(tdb.db());
    q.exec("SELECT COUNT(*) FROM recs WHERE ARTISTA = 'Done'");
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 5);
}
