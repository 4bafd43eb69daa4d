/*
 * Tests the report grid: its columns and captions, currency formatting, the footer count column,
 * saved grid settings, grouping of sorted model rows with their sums, the lines gathered for
 * printing, the pages made from them, and printing a named setting to PDF from the command line.
 * fillCatalogue writes seven records, and the ReportGroupsTest fixture loads them before each
 * test. The grouped tests sort a GridModel with sortWithGroups, build ReportGroups from it and
 * hand both to GridReportPrint. Its Collector gathers lines in slices, and makeReport lays them
 * out in bands and pages. Several tests do the same work two ways and require the same output.
 */
#include "reports/GridReportPrint.h"
#include "reports/ReportCommand.h"
#include "reports/ReportGrid.h"
#include "reports/ReportGroups.h"

#include "ConnectedHome.h"
#include "TempHome.h"
#include "platform/GridModel.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <QSqlQuery>
#include <gtest/gtest.h>

using homedb::exec;
using homedb::scalar;

namespace {

// A small catalogue: {artist, style, location, cost, value}.
void fillCatalogue()
{
    // Emptying recs first makes these seven rows the whole catalogue with RECNUM 1 to 7, so every
    // total below comes from them: cost 9.25, value 69.25.
    exec("DELETE FROM recs");
    // Style mixes ROCK with rock and a blank with a NULL, so the grouping tests can check that
    // case does not split a group and that blank and NULL share one.
    const struct {
        const char *artist, *style, *location;
        double cost, value;
    } rows[] = {
        {"BRENDA LEE", "ROCK", "Den", 1.0, 10.0},       {"ELVIS PRESLEY", "rock", "Den", 2.5, 12.0},
        {"PATSY CLINE", "COUNTRY", "Hall", 1.0, 5.5},   {"HANK WILLIAMS", "COUNTRY", "Den", 0.0, 8.75},
        {"BUDDY HOLLY", "ROCK", "Hall", 4.0, 30.0},     {"CONNIE FRANCIS", "", "Hall", 0.25, 1.0},
        {"DION", nullptr, "Den", 0.5, 2.0},
    };
    int n = 0;
    for (const auto &r : rows) {
        QSqlQuery q(Database::connection());
        q.prepare("INSERT INTO recs (RECNUM, ARTISTA, DISPARTIST, SONGA, STYLE, LOCATION, RECCOST, RECVAL, RECQTY)"
                  " VALUES (?, ?, ?, 'SONG', ?, ?, ?, ?, 1)");
        // A missing style is bound as a null QVariant of string type, so the column gets NULL
        // while CONNIE FRANCIS gets the empty string; the artist fills both ARTISTA and
        // DISPARTIST.
        for (const QVariant &v : QVariantList{++n, r.artist, r.artist,
                                              r.style ? QVariant(QString::fromLatin1(r.style)) : QVariant(QMetaType(QMetaType::QString)),
                                              r.location, r.cost, r.value})
            q.addBindValue(v);
        ASSERT_TRUE(q.exec());
    }
}

} // namespace

TEST(ReportGrid, ColumnsTakeTheRecordsCaptionsAndTheCustomNames)
{
    CustomFieldNames names;
    names.text1 = QStringLiteral("Producer");
    names.date2 = QStringLiteral("Bought");
    const GridColumns cols = ReportGrid::columns(names);
    ASSERT_EQ(cols.size(), 45);
    EXPECT_EQ(cols[0].name, "DISPARTIST");
    EXPECT_TRUE(cols[0].visible && cols[1].visible && cols[2].visible);
    EXPECT_FALSE(cols[3].visible);
    EXPECT_EQ(cols[gridColumnIndex(cols, "DISPARTIST")].caption, "Display Artist(s)") << "the Records grid's caption";
    // Custom names appear in two places: CUSTOMS1 takes text1 as it is, and SCUSTOMD2 takes date2
    // after "Filter ".
    EXPECT_EQ(cols[gridColumnIndex(cols, "CUSTOMS1")].caption, "Producer");
    EXPECT_EQ(cols[gridColumnIndex(cols, "SCUSTOMD2")].caption, "Filter Bought");
    EXPECT_EQ(cols[gridColumnIndex(cols, "RECCOST")].footer, GridColumn::Footer::Sum);
    EXPECT_EQ(cols[gridColumnIndex(cols, "RECVAL")].type, GridColumn::Type::Currency);
}

TEST(ReportGrid, CurrencyFormatsAndTheFooterCount)
{
    using ReportGrid::Currency;
    // Amounts get thousands commas and two decimals; a negative amount goes in parentheses with
    // the symbol inside, and the euro sign follows the number while dollar and pound precede it.
    EXPECT_EQ(ReportGrid::formatAmount(1234.5, ReportGrid::currency(PreferenceValues::UsDollar)), "$1,234.50");
    EXPECT_EQ(ReportGrid::formatAmount(-3, ReportGrid::currency(PreferenceValues::UsDollar)), "($3.00)");
    EXPECT_EQ(ReportGrid::formatAmount(1234.5, ReportGrid::currency(PreferenceValues::Euro)), "1,234.50\u20ac");
    EXPECT_EQ(ReportGrid::formatAmount(-2, ReportGrid::currency(PreferenceValues::EnglishPound)), "(\u00a32.00)");

    const GridColumns cols = ReportGrid::columns({});
    const int cost = gridColumnIndex(cols, "RECCOST");
    const int value = gridColumnIndex(cols, "RECVAL");
    const int style = gridColumnIndex(cols, "STYLE");
    // The list gives column indexes in shown order, and the first one whose footer is not a sum
    // wins: RECCOST and RECVAL sum, so STYLE is picked ahead of column 0; if every column sums the
    // first is taken, and an empty list gives -1.
    EXPECT_EQ(ReportGrid::footerCountColumn(cols, {cost, value, style, 0}), style) << "the leftmost column that does not sum";
    EXPECT_EQ(ReportGrid::footerCountColumn(cols, {0, cost}), 0);
    EXPECT_EQ(ReportGrid::footerCountColumn(cols, {value, cost}), value) << "all sum: the first";
    EXPECT_EQ(ReportGrid::footerCountColumn(cols, {}), -1);
}

TEST(ReportGrid, SettingsRoundTripAndOnlyReportSettingsAreOffered)
{
    TempHome home;
    const GridColumns cols = ReportGrid::columns({});
    // Opening each file for writing creates it empty. Only .ini names are offered, without Records
    // and artists, and alpha comes before Zed, so the order ignores case.
    for (const char *f : {"Records.ini", "artists.ini", "Zed.ini", "alpha.ini", "notes.txt"})
        QFile(home.file(f)).open(QIODevice::WriteOnly);
    EXPECT_EQ(ReportGrid::availableNames(home.path()), QStringList({"alpha", "Zed"}));

    ReportGrid::Setting s;
    s.layout = GridLayout::design(cols);
    // Moving the fifth design column to the front, showing it and widening it checks that order,
    // visibility and width survive a save.
    s.layout.columns.move(4, 0); // STYLE first
    s.layout.columns[0].visible = true;
    s.layout.columns[0].width = 133;
    s.layout.sort = {{"STYLE", Qt::DescendingOrder}, {"DISPARTIST", Qt::AscendingOrder}};
    s.groups = {"STYLE", "LOCATION"};
    s.look = {4, true, false, true, 0};
    // save writes Mine.ini and Mine.sch, the latter with FilterPosition 0 under Grid Settings; the
    // loaded layout must equal the normalized one, not the raw one.
    ASSERT_TRUE(ReportGrid::save(home.path(), "Mine", s, cols));
    const ReportGrid::Setting back = ReportGrid::load(home.path(), "Mine", cols);
    EXPECT_TRUE(back.hasLayout);
    EXPECT_EQ(back.layout, s.layout.normalized(cols));
    EXPECT_EQ(back.groups, s.groups);
    EXPECT_EQ(back.look, s.look);
    EXPECT_EQ(IniFile(home.file("Mine.sch")).readInteger("Grid Settings", "FilterPosition", -1), 0);

    // Missing files: the design columns and the default look.
    const ReportGrid::Setting none = ReportGrid::load(home.path(), "Nothing", cols);
    EXPECT_FALSE(none.hasLayout);
    EXPECT_EQ(none.look, ReportGrid::Look());
    EXPECT_TRUE(none.groups.isEmpty());

    // remove deletes both files that save wrote.
    EXPECT_TRUE(ReportGrid::remove(home.path(), "Mine"));
    EXPECT_FALSE(QFile::exists(home.file("Mine.ini")));
    EXPECT_FALSE(QFile::exists(home.file("Mine.sch")));

    // Names with a slash or colon, the reserved Records and artists, and a blank name are refused;
    // spaces inside a name are allowed.
    for (const char *bad : {"a/b", "x:y", "Records", "artists", "  "})
        EXPECT_FALSE(ReportGrid::validName(bad)) << bad;
    EXPECT_TRUE(ReportGrid::validName("Rock by Location"));
}

TEST(ReportGrid, CurrentGridIsKeptInTheSettingsFile)
{
    TempHome home;
    const QString file = home.file("SLX6.ini");
    // With no settings file yet, the current grid is ReportGrid_Default.
    EXPECT_EQ(ReportGrid::currentGridName(file), "ReportGrid_Default");
    ASSERT_TRUE(ReportGrid::setCurrentGridName(file, "Rock"));
    EXPECT_EQ(ReportGrid::currentGridName(file), "Rock");
}

class ReportGroupsTest : public ::testing::Test
{
protected:
    // gtest builds the fixture anew for each test, so every test starts from a connected home with
    // SL6Data.db and the seven catalogue rows.
    ReportGroupsTest() : home({QStringLiteral("SL6Data.db")}) { fillCatalogue(); }

    ConnectedHome home;
};

TEST_F(ReportGroupsTest, GroupsAreRunsOfTheSortedRowsWithTheirSums)
{
    GridModel m(Database::connection(), "recs", "RLOC", ReportGrid::columns({}));
    // sortWithGroups puts STYLE and LOCATION ahead of DISPARTIST, so the rows of each group lie
    // next to each other in the model.
    m.setSortKeys(sortWithGroups({"STYLE", "LOCATION"}, {{"DISPARTIST", Qt::AscendingOrder}}));
    ASSERT_TRUE(m.refresh());
    ReportGroups g;
    ASSERT_TRUE(g.build(Database::connection(), m, {"STYLE", "LOCATION"}));
    // Blank and NULL style together first, then COUNTRY, then ROCK/rock as one.
    ASSERT_EQ(g.topLevel().size(), 3);
    const ReportGroup &blank = g.groups()[g.topLevel()[0]];
    const ReportGroup &country = g.groups()[g.topLevel()[1]];
    const ReportGroup &rock = g.groups()[g.topLevel()[2]];
    // Blank holds CONNIE FRANCIS and DION, COUNTRY holds PATSY CLINE and HANK WILLIAMS, and ROCK
    // holds BRENDA LEE, ELVIS PRESLEY and BUDDY HOLLY.
    EXPECT_EQ(blank.rowCount, 2);
    EXPECT_EQ(country.rowCount, 2);
    EXPECT_EQ(rock.rowCount, 3) << "letter case does not split a group";
    // The expected sums come from SQL with UPPER, not from the grouping code: cost 1.0 + 2.5 + 4.0
    // = 7.50, value 10 + 12 + 30 = 52.
    EXPECT_DOUBLE_EQ(rock.cost, scalar("SELECT SUM(RECCOST) FROM recs WHERE UPPER(STYLE) = 'ROCK'").toDouble());
    EXPECT_DOUBLE_EQ(rock.value2, scalar("SELECT SUM(RECVAL) FROM recs WHERE UPPER(STYLE) = 'ROCK'").toDouble());
    ASSERT_EQ(rock.children.size(), 2); // Den, Hall
    // Den sorts before Hall; Den holds BRENDA LEE and ELVIS PRESLEY, Hall holds BUDDY HOLLY.
    EXPECT_EQ(g.groups()[rock.children[0]].rowCount, 2);
    EXPECT_EQ(g.groups()[rock.children[1]].rowCount, 1);
    // Every row lies in the innermost group that starts at or before it.
    for (int row = 0; row < m.rowCount(); ++row) {
        // innermostOf gives the index in groups() of a row's deepest group, and the check requires
        // a valid index for every row.
        const int inner = g.innermostOf(row);
        ASSERT_GE(inner, 0);
        const ReportGroup &ig = g.groups()[inner];
        EXPECT_TRUE(row >= ig.firstRow && row < ig.firstRow + ig.rowCount);
    }

    // The tree: group rows above their inner groups above the records.
    ReportGroupModel tree(m);
    tree.setGroups(g);
    EXPECT_EQ(tree.rowCount(), 3);
    const QModelIndex rockIndex = tree.index(2, 0);
    EXPECT_TRUE(tree.data(rockIndex).toString().startsWith("Style: ROCK    3 records    Cost $7.50    Value $52.00"))
        << tree.data(rockIndex).toString().toStdString();
    const QModelIndex den = tree.index(0, 0, rockIndex);
    ASSERT_EQ(tree.rowCount(den), 2);
    const QModelIndex record = tree.index(1, 0, den);
    EXPECT_GE(tree.sourceRow(record), 0);
    EXPECT_EQ(tree.parent(record), den);
    EXPECT_EQ(tree.parent(den), rockIndex);
}

TEST_F(ReportGroupsTest, TheFilterLimitsTheGroups)
{
    GridModel m(Database::connection(), "recs", "RLOC", ReportGrid::columns({}));
    m.setSortKeys(sortWithGroups({"LOCATION"}, {}));
    m.setFilter(FilterNode::condition("STYLE", FilterOp::Equal, QStringLiteral("ROCK")));
    ReportGroups g;
    ASSERT_TRUE(g.build(Database::connection(), m, {"LOCATION"}));
    int total = 0;
    for (int top : g.topLevel())
        total += g.groups()[top].rowCount;
    // The top groups together hold exactly the rows the filter keeps, with none of the rows it
    // drops.
    EXPECT_EQ(total, m.rowCount());
}

// Each group is exactly the run of model rows with its value (letters of
// any alphabet without case, 1 and 1.0 alike), in either direction, and
// its sums are the sums of those rows.
TEST_F(ReportGroupsTest, GroupsMatchTheModelRowsInBothDirections)
{
    // n only picks the RECNUM type by parity (1.0 when even, 1 when odd) and the cost (1.00 to
    // 1.05). All six rows get RECNUM 1 and join catalogue row 1, and their NULL value adds 0 to
    // the sums.
    int n = 100;
    for (const char *style : {"Ödland", "ödland", "Zydeco", "élan", "ÉLAN", "straße"}) {
        QSqlQuery q(Database::connection());
        q.prepare("INSERT INTO recs (RECNUM, DISPARTIST, STYLE, RECCOST, RECVAL, RECQTY) VALUES (?, 'X', ?, ?, ?, 1)");
        for (const QVariant &v : QVariantList{n % 2 ? QVariant(1) : QVariant(1.0), QString::fromUtf8(style),
                                              n * 0.01, QVariant()})
            q.addBindValue(v);
        ASSERT_TRUE(q.exec());
        ++n;
    }
    // For STYLE and for RECNUM, in both directions, the groups must cover the model rows from row
    // 0 in order, with no gaps.
    for (const char *column : {"STYLE", "RECNUM"})
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            SCOPED_TRACE(std::string(column) + (order == Qt::AscendingOrder ? " ascending" : " descending"));
            GridModel m(Database::connection(), "recs", "RLOC", ReportGrid::columns({}));
            m.setSortKeys(sortWithGroups({column}, {{column, order}, {"DISPARTIST", Qt::AscendingOrder}}));
            ReportGroups g;
            ASSERT_TRUE(g.build(Database::connection(), m, {column}));
            const int c = m.columnIndex(column);
            const int cost = m.columnIndex("RECCOST");
            const int value = m.columnIndex("RECVAL");
            // Values are compared after toCaseFolded, so Ödland and ödland, and élan and ÉLAN,
            // count as one value.
            auto folded = [&](int row) { return m.value(row, c).toString().toCaseFolded(); };
            int next = 0;
            for (const int top : g.topLevel()) {
                const ReportGroup &group = g.groups()[top];
                ASSERT_EQ(group.firstRow, next);
                ASSERT_GT(group.rowCount, 0);
                double costs = 0, values = 0;
                for (int row = group.firstRow; row < group.firstRow + group.rowCount; ++row) {
                    EXPECT_EQ(folded(row), folded(group.firstRow)) << row;
                    costs += m.value(row, cost).toDouble();
                    values += m.value(row, value).toDouble();
                }
                EXPECT_NEAR(group.cost, costs, 1e-9);
                EXPECT_NEAR(group.value2, values, 1e-9);
                if (group.firstRow > 0) {
                    // Neighbouring groups must differ after folding, so one value is never split
                    // over two runs.
                    EXPECT_NE(folded(group.firstRow - 1), folded(group.firstRow));
                }
                next += group.rowCount;
            }
            EXPECT_EQ(next, m.rowCount());
        }
}

TEST(ReportGroupsSort, GroupColumnsComeFirstKeepingTheirOrder)
{
    const QList<SortKey> sort = {{"DISPARTIST", Qt::AscendingOrder}, {"STYLE", Qt::DescendingOrder}};
    // STYLE keeps the descending order it had in the sort list, LOCATION, which is absent there,
    // goes ascending, and the remaining keys follow without STYLE appearing again.
    EXPECT_EQ(sortWithGroups({"STYLE", "LOCATION"}, sort),
              (QList<SortKey>{{"STYLE", Qt::DescendingOrder}, {"LOCATION", Qt::AscendingOrder},
                              {"DISPARTIST", Qt::AscendingOrder}}));
}

TEST_F(ReportGroupsTest, PrintedLinesCarryGroupRowsAndSums)
{
    GridModel m(Database::connection(), "recs", "RLOC", ReportGrid::columns({}));
    const ReportGrid::Currency c = ReportGrid::currency(PreferenceValues::UsDollar);
    // The dollar format is set on the model, so the printed sums carry $.
    m.setCurrencyFormat(c.symbol, c.after);
    m.setSortKeys(sortWithGroups({"STYLE"}, {{"DISPARTIST", Qt::AscendingOrder}}));
    ASSERT_TRUE(m.refresh());
    ReportGroups g;
    ASSERT_TRUE(g.build(Database::connection(), m, {"STYLE"}));
    GridReportPrint::Source src;
    src.model = &m;
    src.groups = &g;
    src.visibleColumns = {{m.columnIndex("DISPARTIST"), 190}, {m.columnIndex("RECCOST"), 80}, {m.columnIndex("RECVAL"), 80}};
    src.footer = true;
    src.countColumn = m.columnIndex("DISPARTIST");
    src.title = "Styles";
    const GridReportPrint::Content content = GridReportPrint::collect(src);
    using K = GridReportPrint::Line::Kind;
    QStringList kinds;
    for (const auto &l : content.lines)
        kinds << (l.kind == K::Row ? "R" : l.kind == K::GroupHeader ? "H" : l.kind == K::GroupFooter ? "F" : "S");
    // H is a group header, R a row, F a group footer and S the closing summary: blank, COUNTRY and
    // ROCK with 2, 2 and 3 rows give HRRF HRRF HRRRF S.
    EXPECT_EQ(kinds.join(""), "HRRFHRRFHRRRFS");
    const auto &rockFooter = content.lines[12];
    EXPECT_EQ(rockFooter.cells, QStringList({"Count: 3", "$7.50", "$52.00"}));
    // The summary counts all seven records, with cost 9.25 and value 69.25.
    EXPECT_EQ(content.lines.last().cells, QStringList({"Count: 7", "$9.25", "$69.25"}));
    EXPECT_EQ(content.lines[8].text, "Style: ROCK");

    // Selected rows only: the group footers count what is printed.
    src.onlyRows = true;
    // Sorted rows 4 to 6 are ROCK, so rows 5 and 6 give a header, two rows, a footer counting 2
    // and the summary.
    src.rows = {5, 6};
    const GridReportPrint::Content some = GridReportPrint::collect(src);
    EXPECT_EQ(some.lines.size(), 5); // H R R F S
    EXPECT_EQ(some.lines[3].cells.value(0), "Count: 2");
}

// The preview gathers the lines a slice of rows at a time: whatever the
// slices, the lines come out as they do at once, and their number is known
// before the first slice.
TEST_F(ReportGroupsTest, LinesGatheredInSlicesAreTheWholeReportsLines)
{
    GridModel m(Database::connection(), "recs", "RLOC", ReportGrid::columns({}));
    m.setSortKeys(sortWithGroups({"STYLE", "LOCATION"}, {{"DISPARTIST", Qt::AscendingOrder}}));
    ASSERT_TRUE(m.refresh());
    ReportGroups g;
    ASSERT_TRUE(g.build(Database::connection(), m, {"STYLE", "LOCATION"}));
    // Each line becomes kind, level, text and cells, so whole contents compare as string lists.
    auto flat = [](const GridReportPrint::Content &c) {
        QStringList out;
        for (const auto &l : c.lines)
            out << QStringLiteral("%1/%2/%3/%4").arg(int(l.kind)).arg(l.level).arg(l.text, l.cells.join('|'));
        return out;
    };
    const struct {
        bool grouped;
        bool footer;
        QList<int> rows; // empty: every row
    } cases[] = {{true, true, {}}, {true, false, {}}, {false, true, {}}, {true, true, {0, 3, 4, 6}}, {true, true, {2}}};
    for (const auto &c : cases) {
        GridReportPrint::Source src;
        src.model = &m;
        src.groups = c.grouped ? &g : nullptr;
        src.visibleColumns = {{m.columnIndex("DISPARTIST"), 190}, {m.columnIndex("RECCOST"), 80}};
        src.footer = c.footer;
        src.countColumn = m.columnIndex("DISPARTIST");
        src.onlyRows = !c.rows.isEmpty();
        src.rows = c.rows;
        const QStringList whole = flat(GridReportPrint::collect(src));
        for (int slice : {1, 2, 3, 100}) {
            // Each slice size gets a new Collector; the cap of 100 steps ends the loop if done
            // never turns true.
            GridReportPrint::Collector collector(src);
            EXPECT_EQ(collector.lineCount(), whole.size()) << "known before the first slice";
            int steps = 0;
            while (!collector.done() && steps < 100) {
                collector.step(slice);
                ++steps;
                EXPECT_LE(collector.content().lines.size(), whole.size());
            }
            EXPECT_TRUE(collector.done());
            EXPECT_EQ(collector.rowsDone(), collector.rowCount());
            EXPECT_EQ(flat(collector.content()), whole) << "slices of " << slice << " rows";
        }
    }
}

// A whole report reads its rows in one pass over the table; the preview
// reads them from the model's pages as it goes. Both must print the same
// pages, band for band, whatever the groups, filter, sort, selection and
// cell types (checked boxes, dates, currency, blanks).
TEST_F(ReportGroupsTest, OnePassAndPagedReadsPrintTheSamePages)
{
    // One transaction around the 300 inserts makes them a single commit.
    ASSERT_TRUE(Database::connection().transaction());
    for (int i = 0; i < 300; ++i) {
        QSqlQuery q(Database::connection());
        q.prepare("INSERT INTO recs (RECNUM, DISPARTIST, SONGA, STYLE, LOCATION, RECCOST, RECVAL, RECQTY, EP, INDATE)"
                  " VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, ?)");
        // The rows vary every printed column: the artist cycles over 37 names, every eleventh song
        // and every seventh cost is NULL, the style cycles over Rock, pop, Pop, a blank and Soul,
        // every third row is in Hall, EP alternates 0 and 1, and INDATE varies in month and day.
        for (const QVariant &v :
             QVariantList{1000 + i, QStringLiteral("Artist %1").arg(i % 37), i % 11 ? QVariant(QStringLiteral("Song %1").arg(i)) : QVariant(),
                          QStringList{"Rock", "pop", "Pop", "", "Soul"}[i % 5], i % 3 ? "Den" : "Hall",
                          i % 7 ? QVariant(i * 0.25) : QVariant(), i * 1.5, i % 2, QStringLiteral("2026-0%1-1%2").arg(1 + i % 9).arg(i % 10)})
            q.addBindValue(v);
        ASSERT_TRUE(q.exec());
    }
    ASSERT_TRUE(Database::connection().commit());
    const QStringList printed{"DISPARTIST", "EP", "INDATE", "SONGA", "RECCOST", "RECVAL"};
    const struct {
        QStringList groups;
        QList<SortKey> sort;
        bool filter;
        bool selection;
    } cases[] = {
        {{"STYLE", "LOCATION"}, {{"DISPARTIST", Qt::AscendingOrder}}, false, false},
        {{"STYLE"}, {{"RECVAL", Qt::DescendingOrder}, {"SONGA", Qt::AscendingOrder}}, true, false},
        {{}, {{"SONGA", Qt::DescendingOrder}}, true, false},
        {{"LOCATION"}, {{"DISPARTIST", Qt::AscendingOrder}}, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.groups.join(',').toStdString() + (c.filter ? " filtered" : "") + (c.selection ? " selected" : ""));
        GridModel m(Database::connection(), "recs", "RLOC", ReportGrid::columns({}));
        if (c.filter)
            m.setFilter(FilterNode::condition("LOCATION", FilterOp::Equal, QStringLiteral("Den")));
        m.setSortKeys(sortWithGroups(c.groups, c.sort));
        ASSERT_TRUE(m.refresh());
        ReportGroups g;
        ASSERT_TRUE(g.build(Database::connection(), m, c.groups));
        GridReportPrint::Source src;
        src.model = &m;
        src.groups = &g;
        for (const QString &name : printed)
            src.visibleColumns << std::pair{m.columnIndex(name), 100};
        src.footer = true;
        src.countColumn = m.columnIndex("DISPARTIST");
        src.title = "Both ways";
        if (c.selection) {
            src.onlyRows = true;
            // The selection is every fourth model row, starting at row 5.
            for (int row = 5; row < m.rowCount(); row += 4)
                src.rows << row;
        }
        // paged reads through the model's pages 50 rows a step; onePass must report readInOnePass
        // and then takes every row in a single step.
        GridReportPrint::Collector paged(src);
        while (!paged.done())
            paged.step(50);
        GridReportPrint::Collector onePass(src);
        ASSERT_TRUE(onePass.readInOnePass());
        onePass.step(onePass.rowCount());
        ASSERT_TRUE(onePass.done());
        // Both reports get the same print date and the default settings, so any difference in band
        // text or position comes from the lines.
        const BandReport a = GridReportPrint::makeReport(paged.content(), {}, QDate(2026, 12, 13));
        const BandReport b = GridReportPrint::makeReport(onePass.content(), {}, QDate(2026, 12, 13));
        ASSERT_EQ(a.bandCount(), b.bandCount());
        // With at least two pages, the headings repeated at the top of each page are compared too.
        ASSERT_GE(a.pageCount(), 2);
        bool sawYes = false, sawDate = false;
        for (int band = 0; band < a.bandCount(); ++band) {
            const QList<BandElement> ea = a.elements(band), eb = b.elements(band);
            ASSERT_EQ(ea.size(), eb.size()) << "band " << band;
            for (int e = 0; e < ea.size(); ++e) {
                ASSERT_EQ(ea[e].text, eb[e].text) << "band " << band;
                ASSERT_EQ(ea[e].rect, eb[e].rect) << "band " << band;
                // A checked EP prints Yes, and INDATE prints as two digits, slash, two digits,
                // slash, year; the flags make sure both kinds of cell were among those compared.
                sawYes = sawYes || ea[e].text == "Yes";
                sawDate = sawDate || ea[e].text.contains(QRegularExpression("^\\d\\d/\\d\\d/2026$"));
            }
        }
        EXPECT_TRUE(sawYes && sawDate) << "the check box and date cells are among those compared";
        // And collect() (what --print-report prints) gives those lines too.
        const GridReportPrint::Content whole = GridReportPrint::collect(src);
        ASSERT_EQ(whole.lines.size(), paged.content().lines.size());
        for (qsizetype i = 0; i < whole.lines.size(); ++i) {
            EXPECT_EQ(whole.lines[i].cells, paged.content().lines[i].cells) << i;
            EXPECT_EQ(whole.lines[i].text, paged.content().lines[i].text) << i;
        }
    }
}

// A report still being gathered: its pages are the ones whose lines are all
// there, and each says which page of the whole report it is.
TEST(GridReportPages, APartlyGatheredReportHasItsWholePagesAndTheFinalPageCount)
{
    GridReportPrint::Content content;
    content.title = "Big";
    content.columns = {{"Artist", 200, false}};
    for (int i = 0; i < 1000; ++i)
        content.lines << GridReportPrint::Line{GridReportPrint::Line::Kind::Row, 0, {}, {QString::number(i)}};
    const GridReportPrint::PrintSettings s;
    const BandReport whole = GridReportPrint::makeReport(content, s, QDate(2026, 12, 13));
    // headerPage reads the band at page × rowsPerColumn as the first band of that page.
    const int perPage = whole.setup().rowsPerColumn();
    ASSERT_GE(whole.pageCount(), 10);
    auto headerPage = [](const BandReport &r, int page) {
        for (const BandElement &e : r.elements(page * r.setup().rowsPerColumn()))
            if (e.name == "headerPage")
                return e.text;
        return QString();
    };
    GridReportPrint::Content part = content;
    part.lines.resize(3 * perPage);
    // The last argument is the whole report's line count, so page numbers and the page count are
    // those of the finished report even though only 3 × perPage lines are present.
    const BandReport some = GridReportPrint::makeReport(part, s, QDate(2026, 12, 13), int(content.lines.size()));
    // The first page holds the title, a blank line and the headings above
    // its lines; the others the headings: three pages are whole.
    EXPECT_EQ(some.pageCount(), 3);
    // pageCount gives the same final count from the part and the total.
    EXPECT_EQ(GridReportPrint::pageCount(part, s, int(content.lines.size())), whole.pageCount());
    EXPECT_EQ(headerPage(some, 0), QStringLiteral("Page 1 of %1").arg(whole.pageCount()));
    EXPECT_EQ(headerPage(some, 2), QStringLiteral("Page 3 of %1").arg(whole.pageCount()));
    // Each band of the part matches the band at the same index of the whole report, page header
    // text included.
    for (int band = 0; band < some.bandCount(); ++band) {
        QStringList a, b;
        for (const BandElement &e : some.elements(band))
            a << e.text;
        for (const BandElement &e : whole.elements(band))
            b << e.text;
        ASSERT_EQ(a, b) << "band " << band;
    }
    // Every line there: the whole report.
    EXPECT_EQ(GridReportPrint::makeReport(content, s, QDate(2026, 12, 13), int(content.lines.size())).pageCount(),
              whole.pageCount());
}

// Paper with room for a single line a page (large margins on small paper)
// still prints every line, one a page, instead of adding pages of headings
// for ever.
TEST(GridReportPages, APageWithRoomForOneLineStillPrintsEveryLine)
{
    GridReportPrint::Content content;
    content.title = "Tiny";
    content.columns = {{"Artist", 200, false}};
    for (int i = 0; i < 5; ++i)
        content.lines << GridReportPrint::Line{GridReportPrint::Line::Kind::Row, 0, {}, {QString::number(i)}};
    GridReportPrint::PrintSettings s;
    s.paper = QSizeF(3.0, 2.0);
    // The paper is 2 high with 0.8 margins at top and bottom, which leaves 0.4 of height: room for
    // one line.
    s.margins = QMarginsF(0.5, 0.8, 0.5, 0.8);
    const BandReport report = GridReportPrint::makeReport(content, s, QDate(2026, 12, 13));
    ASSERT_EQ(report.setup().rowsPerColumn(), 1);
    QStringList printed;
    // Row cells are the unnamed text elements; the single-digit filter drops everything else, and
    // the five lines must each appear once, in order.
    for (int band = 0; band < report.bandCount(); ++band)
        for (const BandElement &e : report.elements(band))
            if (e.kind == BandElement::Kind::Text && e.name.isEmpty())
                printed << e.text;
    EXPECT_EQ(printed.filter(QRegularExpression("^\\d$")), QStringList({"0", "1", "2", "3", "4"}));
}

TEST(GridReportPages, HeadingsOnEveryPageAndThePageHeaderAndFooter)
{
    GridReportPrint::Content content;
    content.title = "Big";
    content.filterText = "(STYLE = 'ROCK')";
    content.columns = {{"Artist", 200, false}, {"Cost", 100, true}};
    for (int i = 0; i < 120; ++i)
        content.lines << GridReportPrint::Line{GridReportPrint::Line::Kind::Row, 0, {}, {QString::number(i), "$1.00"}};
    GridReportPrint::PrintSettings s;
    s.pageHeader = true;
    s.pageFooter = true;
    const BandReport report = GridReportPrint::makeReport(content, s, QDate(2026, 12, 13));
    ASSERT_GE(report.pageCount(), 3);
    const int perPage = report.setup().rowsPerColumn();
    auto names = [&](int band) {
        QStringList out;
        for (const BandElement &e : report.elements(band))
            out << e.name;
        return out;
    };
    // Band 0 holds the title and band 2 the filter text; band perPage is the first of page two and
    // carries the page header and the footer date.
    EXPECT_TRUE(names(0).contains("title"));
    EXPECT_TRUE(names(2).contains("filter"));
    EXPECT_TRUE(names(perPage).contains("headerPage"));
    EXPECT_TRUE(names(perPage).contains("footerDate"));
    for (const BandElement &e : report.elements(perPage)) {
        if (e.name == "headerPage") {
            EXPECT_EQ(e.text, QStringLiteral("Page 2 of %1").arg(report.pageCount()));
        }
    }
    // The scaled columns fill the width between the margins.
    EXPECT_DOUBLE_EQ(report.setup().columnWidth, 7.5);
}

TEST_F(ReportGroupsTest, TheCommandLinePrintsANamedGridSetting)
{
    const GridColumns cols = ReportGrid::columns({});
    ReportGrid::Setting s;
    s.layout = GridLayout::design(cols);
    s.groups = {"STYLE"};
    s.look.footer = true;
    // The setting is saved into the program's grids folder, where printReportToPdf looks it up by
    // name.
    ASSERT_TRUE(ReportGrid::save(programFolders().grids, "Styles", s, cols));
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    const QString pdf = home.path() + "/styles.pdf";
    // Success returns 0 and writes a summary to out that starts with the record and page counts;
    // failures return 1 with a message in err.
    EXPECT_EQ(printReportToPdf(pdf, "Styles", "By Style", out, err), 0) << errText.toStdString();
    EXPECT_EQ(outText.trimmed().toStdString().substr(0, 19), "7 records on 1 page");
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file starts with %PDF-.
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));

    EXPECT_EQ(printReportToPdf(home.path() + "/x.pdf", "Missing", QString(), out, err), 1);
    EXPECT_TRUE(errText.contains("There is no grid setting \"Missing\""));
    // Writing the output into the data folder is refused with 1.
    EXPECT_EQ(printReportToPdf(programFolders().data + "x.pdf", QString(), QString(), out, err), 1)
        << "never into the data folder";
    // An empty setting name prints the current grid setting.
    EXPECT_EQ(printReportToPdf(home.path() + "/current.pdf", QString(), QString(), out, err), 0)
        << "the current setting prints even before it was first saved";
}
