/*
 * Tests the grid helpers built on a GridModel: IncrementalSearch, which finds the first row whose
 * column text starts with the typed text, and the saving and loading of column layouts and filter
 * trees. The Search fixture fills a GridDb with seven artists. It builds a model over the recs
 * table keyed by RLOC with the record columns, sorted by ARTISTA ascending, so every row index the
 * search tests expect refers to that sorted order. The layout and filter tests use only
 * recordGridColumns(), and write their files into a TempHome when they need the disk.
 */
#include "GridFixture.h"

#include "platform/GridLayout.h"
#include "platform/GridModel.h"
#include "platform/IncrementalSearch.h"
#include "records/RecordGridColumns.h"

#include <QFile>
#include <QJsonDocument>
#include <QTest>

namespace {

// Each test gets a fresh db and model; SetUp fills the table before the model is built, because
// the model reads the rows through db.db().
struct Search : ::testing::Test {
    GridDb db;
    std::unique_ptr<GridModel> model;
    void SetUp() override
    {
        // Several spellings share a prefix in different cases, and one entry holds '&', so the
        // search and the sort are checked against case and punctuation; each name goes into both
        // ARTISTA and DISPARTIST, so either column can be searched.
        for (const char *a : {"Del Shannon", "Bobby Vee", "bobby darin", "Dion", "Bobby Rydell", "Brenda Lee",
                              "Bob & Earl"})
            db.add({{"ARTISTA", a}, {"DISPARTIST", a}});
        model = std::make_unique<GridModel>(db.db(), "recs", "RLOC", recordGridColumns());
        // The order in the test's comment has the lower-case entry among the capitalised ones, so
        // this sort ignores case; the expected row numbers below depend on it.
        model->setSortKeys({{"ARTISTA", Qt::AscendingOrder}});
    }
    // Looks up the ARTISTA column index on each call and returns that row's text.
    QString artistAt(int row) const { return model->value(row, model->columnIndex("ARTISTA")).toString(); }
};

} // namespace

TEST_F(Search, TypingFindsTheFirstRowStartingWithTheText)
{
    // Sorted: Bob & Earl, bobby darin, Bobby Rydell, Bobby Vee, Brenda Lee, Del Shannon, Dion
    IncrementalSearch s(model.get());
    const int artist = model->columnIndex("ARTISTA");
    // Each type() call appends to the current text and returns the first row that starts with the
    // whole text; so after 'b', typing 'OBBY ' searches for 'bOBBY ', and matching ignores case,
    // giving row 1.
    EXPECT_EQ(s.type(artist, "b"), 0);
    EXPECT_EQ(s.type(artist, "OBBY "), 1);
    EXPECT_EQ(s.type(artist, "r"), 2);
    EXPECT_EQ(s.type(artist, "x"), -1); // refused: the text stays
    // The text keeps the case it was typed in, not the case of the matching row.
    EXPECT_EQ(s.text(), "bOBBY r");
    // backspace drops the last character, giving 'bOBBY ', and searches again from the top, which
    // lands on row 1.
    EXPECT_EQ(s.backspace(), 1);
    // findNext keeps the same text and moves to the next matching row after the current one: rows
    // 2 and 3, then -1 when none is left.
    EXPECT_EQ(s.findNext(), 2);
    EXPECT_EQ(s.findNext(), 3);
    EXPECT_EQ(s.findNext(), -1);
    // end() clears the text, so the next type() begins a new search.
    s.end();
    EXPECT_FALSE(s.isActive());
    EXPECT_EQ(s.type(artist, "Bob &"), 0);
    EXPECT_EQ(s.type(model->columnIndex("DISPARTIST"), "di"), 6); // another column starts afresh

    // Under a filter only the filtered rows are searched.
    model->setFilter(FilterNode::condition("ARTISTA", FilterOp::BeginsWith, "D"));
    // The search is ended again after the filter change so it starts over on the filtered rows;
    // with only the two rows beginning with D left, 'Dion' is row 1.
    s.end();
    EXPECT_EQ(s.type(artist, "Dion"), 1);
    // '%' must count as a literal character and not as a LIKE wildcard: as a wildcard, 'Dion%'
    // would still match row 1.
    EXPECT_EQ(s.type(artist, "%"), -1);
}

TEST_F(Search, ResetTimerFollowsThePreference)
{
    // Preferences 1, 2 and 3 map to 5, 10 and 20 seconds; 0, 4 and -1 all give 0, which means no
    // reset timer.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 5000}, {2, 10000}, {3, 20000}, {4, 0}, {-1, 0}};
    for (auto [pref, ms] : cases)
        EXPECT_EQ(IncrementalSearch::resetIntervalMs(pref), ms) << pref;

    IncrementalSearch s(model.get());
    const int artist = model->columnIndex("ARTISTA");
    s.setResetPreference(0);
    s.type(artist, "b");
    // With preference 0, typing starts no timer.
    EXPECT_FALSE(s.isTimerRunning());
    s.end();

    // A 30 ms interval replaces the preference so that the expiry can be awaited quickly; when it
    // fires, the search ends and ended is emitted.
    s.setResetIntervalMs(30);
    s.type(artist, "b");
    EXPECT_TRUE(s.isTimerRunning());
    bool ended = false;
    QObject::connect(&s, &IncrementalSearch::ended, [&] { ended = true; });
    // qWaitFor runs the event loop so the single-shot timer can fire, and it gives up after 5000
    // ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
    EXPECT_FALSE(s.isActive());
    EXPECT_FALSE(s.isTimerRunning());
}

TEST(GridLayoutFile, RoundTripsAndFallsBackToTheDesign)
{
    TempHome home;
    const GridColumns cols = recordGridColumns();
    const QString ini = home.file("Records.ini");

    EXPECT_FALSE(loadGridLayout(ini, "RecTable", cols)); // no file: the caller keeps the design

    GridLayout l = GridLayout::design(cols);
    // Changing the order, a width, a visibility flag and the two-key sort makes the round trip
    // cover each stored part of the layout.
    l.columns.move(1, 0);
    l.columns[0].width = 222;
    l.columns[2].visible = false;
    l.sort = {{"STYLE", Qt::DescendingOrder}, {"SONGA", Qt::AscendingOrder}};
    ASSERT_TRUE(saveGridLayout(ini, "RecTable", l));
    // A second section in the same file checks that one layout is saved without disturbing
    // another; loading 'rectable' in lower case shows that section names match in any case.
    ASSERT_TRUE(saveGridLayout(ini, "Other", GridLayout::design(cols)));
    EXPECT_EQ(loadGridLayout(ini, "rectable", cols), l);
    EXPECT_EQ(loadGridLayout(ini, "Other", cols), GridLayout::design(cols));
    EXPECT_FALSE(loadGridLayout(ini, "Missing", cols));

    // A column this version no longer has is dropped; a new one is added as designed.
    GridColumns fewer = cols;
    // Saving the layout normalized against one column fewer writes a file that lacks the last
    // column, SLVIMAGE1.
    fewer.removeAt(fewer.size() - 1);
    ASSERT_TRUE(saveGridLayout(ini, "RecTable", l.normalized(fewer)));
    GridColumns renamed = cols;
    // After the move(1, 0) above, cols[0] is the layout's second column; renaming it leaves the
    // file naming a column that renamed lacks, and leaves NEWCOL unknown to the file.
    renamed[0].name = "NEWCOL"; // was the layout's second column
    const auto back = loadGridLayout(ini, "RecTable", renamed);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->columns.size(), cols.size());
    EXPECT_EQ(back->columns.first().name, "SONGA");
    // Both columns the file did not know come last, in declared order.
    EXPECT_EQ(back->columns[back->columns.size() - 2].name, "NEWCOL");
    // A column appended this way takes its designed width, not any stored one.
    EXPECT_EQ(back->columns[back->columns.size() - 2].width, cols[0].width);
    EXPECT_EQ(back->columns.last().name, "SLVIMAGE1");
}

TEST(GridFilterFile, RoundTripsThroughJsonAndRefusesUnknownColumns)
{
    const GridColumns cols = recordGridColumns();
    const FilterNode f = FilterNode::group(
        FilterNode::Join::Or,
        {FilterNode::condition("ARTISTA", FilterOp::Equal, "Rock & Roll"),
         FilterNode::group(FilterNode::Join::And, {FilterNode::condition("RECCOST", FilterOp::GreaterOrEqual, 2.5),
                                                   FilterNode::condition("LABEL", FilterOp::NonBlank)})});
    // The tree is serialised to JSON text and parsed back, so the round trip goes through real
    // text and not just an in-memory object.
    const QByteArray text = QJsonDocument(f.toJson()).toJson();
    const auto back = FilterNode::fromJson(QJsonDocument::fromJson(text).object());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, f);
    // displayText uses the column titles from cols, quotes text values and puts the nested group
    // in parentheses.
    EXPECT_EQ(back->displayText(cols), "Artist A Side = 'Rock & Roll' OR (Cost >= 2.5 AND Label is not blank)");
    EXPECT_TRUE(back->isValidFor(cols));

    QString bad;
    // A column name carrying SQL matches none of the grid's columns, so isValidFor rejects it and
    // writes the reason into bad.
    const FilterNode evil = FilterNode::condition("RLOC) OR 1=1 --", FilterOp::Equal, "x");
    EXPECT_FALSE(evil.isValidFor(cols, &bad));
    EXPECT_TRUE(evil.toSql(cols).isEmpty()); // never reaches SQL
    // A well-formed condition is refused as well when these columns do not accept its column for
    // filtering.
    EXPECT_FALSE(FilterNode::condition("INDATE", FilterOp::Equal, "2020-01-01").isValidFor(cols));
    // An unknown operator name makes fromJson return an empty result instead of a node.
    EXPECT_FALSE(FilterNode::fromJson(QJsonDocument::fromJson(R"({"column":"LABEL","op":"drop"})").object()));
}

TEST(GridFilterFile, SavedFilterOpensAgainAndAForeignOneIsRefused)
{
    TempHome home;
    const GridColumns cols = recordGridColumns();
    const FilterNode f = FilterNode::condition("DISPARTIST", FilterOp::Equal, "Simon & Garfunkel");
    ASSERT_TRUE(saveFilterFile(home.file("artist.flt"), f));
    const auto back = loadFilterFile(home.file("artist.flt"), cols);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, f);

    QString why;
    GridColumns fewer = cols;
    // With DISPARTIST removed, the saved filter names a column this grid cannot filter, so the
    // load fails and why names the column.
    fewer.removeAt(gridColumnIndex(fewer, "DISPARTIST"));
    EXPECT_FALSE(loadFilterFile(home.file("artist.flt"), fewer, &why));
    EXPECT_EQ(why, "The filter uses the column \"DISPARTIST\", which cannot be filtered here.");
    QFile junk(home.file("junk.flt"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // A file that is not filter JSON gets a different message, so the two kinds of failure can be
    // told apart.
    junk.write("not a filter");
    junk.close();
    EXPECT_FALSE(loadFilterFile(home.file("junk.flt"), cols, &why));
    EXPECT_EQ(why, "The file is not a saved filter.");
}
