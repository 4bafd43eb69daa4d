// Data the program did not write itself: letters beyond A-Z, columns the
// collector added, texts with characters outside the basic plane, huge
// settings files, absurd stored layouts, lock files left behind.
#include "platform/CaseFolding.h"
#include "platform/DataSet.h"
#include "platform/GridFilter.h"
#include "platform/GridLayout.h"
#include "platform/GridModel.h"
#include "platform/IniFile.h"
#include "platform/SingleInstance.h"
#include "records/RecordFind.h"
#include "records/RecordGridColumns.h"

#include "DataFileFixtures.h"
#include "ScriptedPrompter.h"
#include "TempHome.h"
#include "TestDatabase.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace DataFileFixtures;

namespace {

// Prepares and runs one statement with positional bind values, and fails the test with the SQL
// text if prepare or exec fails; an ASSERT inside a void helper returns only from the helper, so
// the calling test carries on.
void run(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.prepare(sql)) << sql.toStdString();
    for (const QVariant &v : values)
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << sql.toStdString();
}

QVariant value(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    // Gives the first column of the first row, or an invalid QVariant when the query fails or
    // returns no row.
    return q.exec(sql) && q.next() ? q.value(0) : QVariant();
}

// Records whose artists and titles need more than A-Z folding.
class Letters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // As on the program's own connection, before anything is written.
        ASSERT_TRUE(CaseFolding::install(tdb.db()));
        // Removes whatever rows TestDatabase starts with, so the row counts below count only the
        // eight inserted here.
        run(tdb.db(), QStringLiteral("DELETE FROM recs"));
        // Pairs that differ only in the case of a letter outside A-Z ('ÉDITH PIAF' and 'édith
        // piaf', 'Ölz' and 'öla') test folding beyond ASCII; SONGA gets each artist followed by '
        // song'.
        const char *artists[] = {"Françoise Hardy", "Motörhead", "ÉDITH PIAF", "Abba", "édith piaf", "Zappa",
                                 "Ölz", "öla"};
        for (const char *a : artists)
            run(tdb.db(), QStringLiteral("INSERT INTO recs (ARTISTA, DISPARTIST, SONGA) VALUES (?, ?, ?)"),
                {QString::fromUtf8(a), QString::fromUtf8(a), QString::fromUtf8(a) + QStringLiteral(" song")});
    }
    TestDatabase tdb;
    ScriptedPrompter prompter;
};

// Collects the displayed text of one column for every loaded row, in the model's order.
QStringList column(GridModel &m, const QString &name)
{
    QStringList out;
    const int c = m.columnIndex(name);
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.data(m.index(r, c)).toString();
    return out;
}

TEST_F(Letters, FindFiltersAndSearchIgnoreTheCaseOfEveryLetter)
{
    GridModel m(tdb.db(), QStringLiteral("recs"), QStringLiteral("RLOC"), recordGridColumns());
    m.setSortKeys({{QStringLiteral("DISPARTIST"), Qt::AscendingOrder}});
    const int artist = m.columnIndex(QStringLiteral("ARTISTA"));
    const struct {
        FilterOp op;
        const char *text;
        int rows;
    } filters[] = {
        {FilterOp::Contains, "FRANÇOISE", 1}, {FilterOp::Contains, "MOTÖRHEAD", 1},
        {FilterOp::BeginsWith, "ÉDITH", 2},   {FilterOp::Equal, "motörhead", 1},
        {FilterOp::Like, "%ÖR%", 1},          {FilterOp::NotContains, "ÉDITH", 6},
        {FilterOp::BeginsWith, "MOT", 1},     {FilterOp::Contains, "piaf", 2},
    };
    // Each filter replaces the previous one on the same column; for example, NotContains 'ÉDITH'
    // leaves 6 of the 8 rows, and 'piaf' in lower case matches both spellings.
    for (const auto &f : filters) {
        SCOPED_TRACE(f.text);
        m.setColumnFilter(artist, FilterNode::condition(QStringLiteral("ARTISTA"), f.op, QString::fromUtf8(f.text)));
        EXPECT_EQ(m.rowCount(), f.rows) << m.lastError().toStdString();
    }
    // An empty FilterNode clears the column filter, so the search and the find below see all eight
    // rows.
    m.setColumnFilter(artist, FilterNode());

    // The incremental search.
    const int disp = m.columnIndex(QStringLiteral("DISPARTIST"));
    // An upper-case prefix that contains 'Ö' must still reach the mixed-case row.
    const int row = m.findPrefix(disp, QStringLiteral("MOTÖ"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(m.data(m.index(row, disp)).toString(), QStringLiteral("Motörhead"));

    // Find in the Records window.
    RecordFind find(tdb.db());
    QString error;
    const auto found = find.search(0, QStringLiteral("FRANÇOISE"), &error);
    ASSERT_EQ(found.size(), 1) << error.toStdString();
    EXPECT_EQ(found.first().displayArtist, QStringLiteral("Françoise Hardy"));
    EXPECT_EQ(find.search(0, QStringLiteral("MOTÖRHEAD")).size(), 1);
}

TEST_F(Letters, SortingPutsBothCasesOfALetterTogether)
{
    GridModel m(tdb.db(), QStringLiteral("recs"), QStringLiteral("RLOC"), recordGridColumns());
    m.setSortKeys({{QStringLiteral("DISPARTIST"), Qt::AscendingOrder}});
    // With DISPARTIST ascending, the collected column follows the sort the model applied.
    const QStringList sorted = column(m, QStringLiteral("DISPARTIST"));
    // "öla" before "Ölz", whatever the case; both spellings of Édith Piaf
    // side by side.
    EXPECT_LT(sorted.indexOf(QStringLiteral("öla")), sorted.indexOf(QStringLiteral("Ölz")));
    // Both spellings must sit on adjacent rows, whichever comes first.
    EXPECT_EQ(qAbs(sorted.indexOf(QStringLiteral("ÉDITH PIAF")) - sorted.indexOf(QStringLiteral("édith piaf"))), 1);
    // The index still serves the sort and ASCII prefixes.
    QSqlQuery plan(tdb.db());
    // Each EXPLAIN QUERY PLAN row holds its step text in column 3; finding recs_ARTISTA there
    // shows that the NOCASE ordering and an ASCII LIKE prefix can still use the index.
    ASSERT_TRUE(plan.exec(QStringLiteral("EXPLAIN QUERY PLAN SELECT RLOC FROM recs WHERE ARTISTA LIKE 'Mot%' "
                                         "ORDER BY ARTISTA COLLATE NOCASE")));
    QString steps;
    while (plan.next())
        steps += plan.value(3).toString() + QLatin1Char('\n');
    EXPECT_TRUE(steps.contains(QStringLiteral("recs_ARTISTA"))) << steps.toStdString();
    EXPECT_EQ(value(tdb.db(), QStringLiteral("SELECT 'Straße' = 'STRASSE' COLLATE NOCASE")).toInt(), 0)
        << "one letter stays one letter";
    // Folding of A-Z still applies under NOCASE: 'abc' sorts before 'ABD'.
    EXPECT_EQ(value(tdb.db(), QStringLiteral("SELECT 'abc' < 'ABD' COLLATE NOCASE")).toInt(), 1);
}

TEST(CaseFolding, PatternsOfOtherLettersStillUseTheLeadingAsciiPart)
{
    QVariantList values;
    // An all-ASCII pattern gives a single LIKE, with the pattern bound unchanged.
    EXPECT_EQ(CaseFolding::likeCondition(QStringLiteral("\"A\""), QStringLiteral("Mot%"), &values),
              QStringLiteral("\"A\" LIKE ? ESCAPE '\\'"));
    values.clear();
    // A pattern with a letter outside ASCII gives two conditions: a plain LIKE on the leading
    // ASCII part, 'MOT%', as in the first case, and a LIKE on casefold() of the column against the
    // lower-cased pattern, 'motö%'.
    const QString mixed = CaseFolding::likeCondition(QStringLiteral("\"A\""), QStringLiteral("MOTÖ%"), &values);
    EXPECT_EQ(mixed, QStringLiteral("(\"A\" LIKE ? ESCAPE '\\' AND casefold(\"A\") LIKE ? ESCAPE '\\')"));
    EXPECT_EQ(values, (QVariantList{QStringLiteral("MOT%"), QStringLiteral("motö%")}));
}

TEST(NewRecords, ColumnsTheProgramDoesNotKnowTakeTheirDefaults)
{
    TestDatabase tdb;
    ScriptedPrompter prompter;
    // OWNER is NOT NULL with a default, so the post passes only if the insert leaves out the
    // columns the program does not know, and SQLite then fills in their defaults.
    run(tdb.db(), QStringLiteral("ALTER TABLE recs ADD COLUMN OWNER TEXT NOT NULL DEFAULT 'the collector'"));
    run(tdb.db(), QStringLiteral("ALTER TABLE recs ADD COLUMN SHELF INTEGER DEFAULT 7"));
    DataSet recs(QStringLiteral("recs"), tdb.db());
    ASSERT_TRUE(recs.open());
    ASSERT_TRUE(recs.insert());
    recs.setValue(QStringLiteral("ARTISTA"), QStringLiteral("The Sherwoods"));
    ASSERT_TRUE(recs.post()) << recs.lastError().toStdString();
    // No prompt may be shown for the extra columns.
    EXPECT_TRUE(prompter.shown().isEmpty());
    QSqlQuery q(tdb.db());
    // lastPostedKey gives the RLOC of the new row, which is put into the SQL text with arg().
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT OWNER, SHELF, ARTISTA FROM recs WHERE RLOC = %1").arg(recs.lastPostedKey())));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("the collector"));
    EXPECT_EQ(q.value(1).toInt(), 7);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("The Sherwoods"));
}

TEST(TextWidths, CutsNeverSplitACharacter)
{
    const QString guitar = QString::fromUtf8("\xF0\x9F\x8E\xB8"); // two UTF-16 units
    const struct {
        QString text;
        int width;
        QString cut;
    } cases[] = {
        {QStringLiteral("abc") + guitar, 4, QStringLiteral("abc")},
        {QStringLiteral("abc") + guitar, 5, QStringLiteral("abc") + guitar},
        {guitar + guitar, 3, guitar},
        {QStringLiteral("Motörhead"), 4, QStringLiteral("Motö")},
        {QStringLiteral("short"), 0, QStringLiteral("short")},
    };
    // cutToWidth counts UTF-16 units and never ends inside a pair: width 4 after 'abc' would end
    // halfway through the pair, so it cuts to 3; width 3 on two pairs keeps one pair; width 0
    // leaves the text uncut.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(DataSet::cutToWidth(c.text, c.width), c.cut);
    }

    // Through a record: the stored text is whole characters (SLOT is 10 wide).
    TestDatabase tdb;
    ScriptedPrompter prompter;
    DataSet recs(QStringLiteral("recs"), tdb.db());
    ASSERT_TRUE(recs.open());
    // 'Box 12 A ' is 9 units and the two-unit character would make 11, over SLOT's 10, so the post
    // stores only the first 9.
    recs.setValue(QStringLiteral("SLOT"), QStringLiteral("Box 12 A ") + guitar);
    ASSERT_TRUE(recs.post());
    QSqlQuery q(tdb.db());
    // Casting to BLOB returns the stored bytes as they are; decoding them and encoding them again
    // gives the same bytes only when they are valid UTF-8.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT CAST(SLOT AS BLOB) FROM recs")));
    ASSERT_TRUE(q.next());
    const QByteArray stored = q.value(0).toByteArray();
    EXPECT_EQ(QString::fromUtf8(stored).toUtf8(), stored) << "valid UTF-8";
    EXPECT_EQ(QString::fromUtf8(stored), QStringLiteral("Box 12 A "));
}

TEST(SettingsFiles, ALargeFileIsParsedOncePerLoad)
{
    TempHome home;
    const QString path = home.file(QStringLiteral("SLX6.ini"));
    QByteArray text = "[Preferences]\n";
    // 60000 filler lines put the wanted section at the very end, so each read that parsed the file
    // again would scan all of it.
    for (int i = 0; i < 60000; ++i)
        text += "Filler" + QByteArray::number(i) + "=some long value that the collector never wrote\n";
    text += "[Records]\nHeight=700\nWidth=900\n";
    ASSERT_TRUE(writeBytes(path, text));
    // Setting the modification time back a minute makes the rewrite below carry a newer time than
    // the one the first load saw.
    ASSERT_TRUE(setModified(path, QDateTime::currentDateTime().addSecs(-60)));

    const IniFile ini(path);
    QElapsedTimer clock;
    clock.start();
    long long sum = 0;
    for (int i = 0; i < 100; ++i)
        sum += ini.readInteger(QStringLiteral("Records"), i % 2 ? QStringLiteral("Height") : QStringLiteral("Width"), 0);
    // Odd i reads Height and even i reads Width: 50 × 700 + 50 × 900 = 80000.
    EXPECT_EQ(sum, 50LL * 700 + 50LL * 900);
    // Each read used to parse all 3.5 MB again (seconds in all); one parse
    // takes a fraction of a second.
    EXPECT_LT(clock.elapsed(), 2500);

    // A change on disk is still seen by the same object.
    QByteArray changed = text;
    changed.replace("Height=700", "Height=701");
    ASSERT_TRUE(writeBytes(path, changed));
    // The same IniFile object must notice the rewritten file and return the new value.
    EXPECT_EQ(ini.readInteger(QStringLiteral("Records"), QStringLiteral("Height"), 0), 701);
}

TEST(GridLayouts, StoredSortsNeverExceedTheGridsColumns)
{
    const GridColumns columns = recordGridColumns();
    QStringList terms;
    // The 5000 alternating terms name just two columns; fromValues keeps each column once, in
    // first-seen order, so SONGA:D, from i = 0, comes first.
    for (int i = 0; i < 5000; ++i)
        terms << (i % 2 ? QStringLiteral("DISPARTIST:A") : QStringLiteral("SONGA:D"));
    const auto layout = GridLayout::fromValues(
        {{QStringLiteral("Columns"), QStringLiteral("DISPARTIST:200:1 SONGA:150:1")},
         {QStringLiteral("Sort"), terms.join(QLatin1Char(' '))}},
        columns);
    ASSERT_TRUE(layout.has_value());
    ASSERT_EQ(layout->sort.size(), 2);
    EXPECT_EQ(layout->sort[0].column, QStringLiteral("SONGA"));
    EXPECT_EQ(layout->sort[0].order, Qt::DescendingOrder);
    EXPECT_EQ(layout->sort[1].column, QStringLiteral("DISPARTIST"));

    // A layout naming none of the grid's columns is not used.
    EXPECT_FALSE(GridLayout::fromValues({{QStringLiteral("Columns"), QStringLiteral("NOPE:10:1 ALSO:20:0")}}, columns)
                     .has_value());

    // The grid opens on such a sort, however it gets it.
    TestDatabase tdb;
    GridModel m(tdb.db(), QStringLiteral("recs"), QStringLiteral("RLOC"), columns);
    QList<SortKey> keys;
    // The 5000 keys cycle through every column many times over; setSortKeys must take them without
    // leaving an SQL error.
    for (int i = 0; i < 5000; ++i)
        keys << SortKey{columns[i % columns.size()].name, Qt::AscendingOrder};
    m.setSortKeys(keys);
    EXPECT_TRUE(m.lastError().isEmpty()) << m.lastError().toStdString();
    EXPECT_EQ(m.rowCount(), 1);
}

TEST(SingleCopyLock, LockFilesNoRunningCopyHoldsAreTakenOver)
{
    // Each fixture holds the bytes of a lock file that no running copy holds; acquire must take it
    // over.
    for (const LeftLockFile &left : leftLockFiles()) {
        SCOPED_TRACE(left.name);
        TempHome home;
        SingleInstance lock(home.path());
        // The leftover bytes are written before acquire, so the stale file sits exactly where the
        // lock is looked for.
        ASSERT_TRUE(writeBytes(lock.lockFilePath(), left.bytes));
        EXPECT_TRUE(lock.acquire());
        // Now a running copy holds it: the next one is refused.
        SingleInstance second(home.path());
        // While the first object holds the lock, a second SingleInstance on the same home is
        // refused.
        EXPECT_FALSE(second.acquire());
        EXPECT_TRUE(second.lockFilePath().endsWith(QStringLiteral("Stylano 6.lock")));
    }
}

} // namespace
