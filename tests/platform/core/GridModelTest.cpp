/*
 * Tests GridModel, a sorted, filtered and paged table model, on GridDb copies of the default
 * database. The Catalogue fixture writes seven records, including two case spellings of one
 * artist, blank and NULL labels and a row with no cost. It opens a model keyed on RLOC with the
 * record grid columns; its tests cover header-click sorting, filter conditions, per-column
 * filters, distinct values, footer totals and check-box edits. The remaining tests fill thousands
 * of sample rows and check the model's pages, one-pass reads and its own multi-column sorts
 * against plain SQL with the same WHERE and ORDER BY.
 */
#include "GridFixture.h"

#include "platform/GridModel.h"
#include "records/RecordGridColumns.h"
#include "records/SampleCatalogue.h"

#include <QSqlQuery>

namespace {

// Reads one column by name, row by row through value(), so on large models it also drives page
// fetching.
QStringList column(const GridModel &m, const QString &name)
{
    QStringList out;
    const int c = m.columnIndex(name);
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.value(r, c).toString();
    return out;
}

struct Catalogue : ::testing::Test {
    GridDb db;
    std::unique_ptr<GridModel> model;

    void SetUp() override
    {
        // All three artist fields get the same name and RECVAL is twice the cost, so RECVAL sums
        // are double the RECCOST sums.
        auto rec = [&](const char *disp, const char *songa, const char *label, const char *style, double cost,
                       double qty) {
            db.add({{"DISPARTIST", disp}, {"ARTISTA", disp}, {"ARTISTB", disp}, {"SONGA", songa},
                    {"LABEL", label}, {"STYLE", style}, {"RECCOST", cost}, {"RECVAL", cost * 2},
                    {"RECQTY", qty}});
        };
        rec("Simon & Garfunkel", "The Boxer", "Columbia", "Folk", 2.5, 1);
        rec("the O'Jays", "Love Train", "Philadelphia", "Soul", 3, 2);
        rec("Bobby Darin", "Splish Splash", "Atco", "Rock", 1, 1);
        rec("bobby darin", "Beyond the Sea", "", "Pop", 4, 1);
        rec("Abba", "Waterloo", "Atlantic", "Pop", 1.25, 1);
        rec("50% Off", "Half Price", "", "Novelty", 0.5, 1);
        // This record leaves LABEL, RECCOST and RECVAL unset, giving the NULL cases for the blank
        // filters and the sums.
        db.add({{"DISPARTIST", "Zz Unlabelled"}, {"SONGA", "No Label"}, {"STYLE", "Pop"}, {"RECQTY", 1}});
        model = std::make_unique<GridModel>(db.db(), "recs", "RLOC", recordGridColumns());
        ASSERT_TRUE(model->refresh()) << model->lastError().toStdString();
    }
    int col(const char *name) const { return model->columnIndex(name); }
};

} // namespace

TEST_F(Catalogue, SortsByTwoColumnsIgnoringCase)
{
    // Artist ascending, ignoring case, puts 50% Off first and the two Bobby Darin spellings
    // together, where SONGA descending puts Splish Splash before Beyond the Sea.
    model->setSortKeys({{"DISPARTIST", Qt::AscendingOrder}, {"SONGA", Qt::DescendingOrder}});
    EXPECT_EQ(column(*model, "SONGA"), QStringList({"Half Price", "Waterloo", "Splish Splash", "Beyond the Sea",
                                                    "The Boxer", "Love Train", "No Label"}));
}

TEST_F(Catalogue, HeaderClicksBuildTheSort)
{
    using K = QList<SortKey>;
    model->sortByClick(col("STYLE"), false);
    EXPECT_EQ(model->sortKeys(), K({{"STYLE", Qt::AscendingOrder}}));
    model->sortByClick(col("STYLE"), false); // again: reversed
    EXPECT_EQ(model->sortKeys(), K({{"STYLE", Qt::DescendingOrder}}));
    model->sortByClick(col("SONGA"), true); // shift: second column
    EXPECT_EQ(model->sortKeys(), K({{"STYLE", Qt::DescendingOrder}, {"SONGA", Qt::AscendingOrder}}));
    model->sortByClick(col("SONGA"), true); // shift again: second reversed
    EXPECT_EQ(model->sortKeys(), K({{"STYLE", Qt::DescendingOrder}, {"SONGA", Qt::DescendingOrder}}));
    // A plain click replaces the two-column sort; ascending on LABEL puts the NULL label of No
    // Label ahead of the empty labels.
    model->sortByClick(col("LABEL"), false); // plain click: only that column
    EXPECT_EQ(model->sortKeys(), K({{"LABEL", Qt::AscendingOrder}}));
    EXPECT_EQ(column(*model, "SONGA").first(), "No Label"); // blank labels first
}

TEST_F(Catalogue, FiltersMatchTheirRows)
{
    struct Case {
        const char *column;
        FilterOp op;
        QVariant value;
        QStringList songs;
    };
    // Equal ignores case, and quotes, & and % in values are matched as written, while Like treats
    // % as a pattern. The _ in EndsWith is literal, so nothing ends with it, not even "Sea".
    // Greater compares "2.5" as a number, so only the costs 3 and 4 pass.
    const QList<Case> cases = {
        {"DISPARTIST", FilterOp::Equal, "Simon & Garfunkel", {"The Boxer"}},
        {"DISPARTIST", FilterOp::Equal, "THE O'JAYS", {"Love Train"}},
        {"DISPARTIST", FilterOp::Equal, "Bobby Darin", {"Splish Splash", "Beyond the Sea"}},
        {"DISPARTIST", FilterOp::NotEqual, "Bobby Darin",
         {"The Boxer", "Love Train", "Waterloo", "Half Price", "No Label"}},
        {"LABEL", FilterOp::Blank, {}, {"Beyond the Sea", "Half Price", "No Label"}},
        {"LABEL", FilterOp::NonBlank, {}, {"The Boxer", "Love Train", "Splish Splash", "Waterloo"}},
        {"DISPARTIST", FilterOp::BeginsWith, "50%", {"Half Price"}},
        {"DISPARTIST", FilterOp::Contains, "o'j", {"Love Train"}},
        {"DISPARTIST", FilterOp::Like, "%&%", {"The Boxer"}},
        {"SONGA", FilterOp::EndsWith, "_ea", {}},
        {"RECCOST", FilterOp::Greater, "2.5", {"Love Train", "Beyond the Sea"}},
        {"RECCOST", FilterOp::Blank, {}, {"No Label"}},
    };
    for (const auto &c : cases) {
        // Each setFilter replaces the previous condition rather than adding to it.
        model->setFilter(FilterNode::condition(c.column, c.op, c.value));
        EXPECT_EQ(column(*model, "SONGA"), c.songs) << c.column << " " << filterOpCaption(c.op).toStdString();
    }
}

TEST_F(Catalogue, ColumnFiltersCombineAndShowAsText)
{
    // Conditions on different columns are joined with AND, and one column's condition may itself
    // be an OR group.
    model->setColumnFilter(col("STYLE"), FilterNode::condition("STYLE", FilterOp::Equal, "Pop"));
    model->setColumnFilter(col("LABEL"), FilterNode::group(FilterNode::Join::Or,
                                                           {FilterNode::condition("LABEL", FilterOp::Blank),
                                                            FilterNode::condition("LABEL", FilterOp::Equal, "Atlantic")}));
    // Pop rows whose label is blank or Atlantic, in insertion order since no sort is set.
    EXPECT_EQ(column(*model, "SONGA"), QStringList({"Beyond the Sea", "Waterloo", "No Label"}));
    EXPECT_EQ(model->filterText(), "Style = 'Pop' AND (Label is blank OR Label = 'Atlantic')");

    // Replacing one column's condition keeps the other's.
    model->setColumnFilter(col("STYLE"), FilterNode::condition("STYLE", FilterOp::Equal, "Folk"));
    EXPECT_EQ(model->filterText(), "Style = 'Folk' AND (Label is blank OR Label = 'Atlantic')");
    EXPECT_EQ(model->rowCount(), 0);

    // Switched off, the filter is kept but lets every row through.
    model->setFilterEnabled(false);
    EXPECT_EQ(model->rowCount(), 7);
    EXPECT_FALSE(model->filterText().isEmpty());
    model->setColumnFilter(col("LABEL"), std::nullopt);
    EXPECT_TRUE(model->isFilterEnabled());
    EXPECT_EQ(model->filterText(), "Style = 'Folk'");
}

TEST_F(Catalogue, DistinctValuesLeaveOutBlanksAndTheColumnsOwnCondition)
{
    // Blank and NULL labels are left out and the rest come back sorted; the two Bobby Darin
    // spellings merge, so seven artists give six values.
    EXPECT_EQ(model->distinctValues(col("LABEL")), QVariantList({"Atco", "Atlantic", "Columbia", "Philadelphia"}));
    const QVariantList artists = model->distinctValues(col("DISPARTIST"));
    EXPECT_EQ(artists.size(), 6); // "Bobby Darin" and "bobby darin" are one
    model->setColumnFilter(col("STYLE"), FilterNode::condition("STYLE", FilterOp::Equal, "Pop"));
    // The STYLE condition limits LABEL's values to labelled Pop rows, but STYLE's own list ignores
    // it and still gives all five styles.
    EXPECT_EQ(model->distinctValues(col("LABEL")), QVariantList({"Atlantic"}));
    EXPECT_EQ(model->distinctValues(col("STYLE")).size(), 5);
}

TEST_F(Catalogue, FooterCountsAndSumsTheFilteredRows)
{
    // Text columns count rows and number columns sum, NULL adding nothing: costs
    // 2.5+3+1+4+1.25+0.5 = 12.25, quantities 1+2+1+1+1+1+1 = 8.
    EXPECT_EQ(model->footerValue(col("DISPARTIST")).toInt(), 7);
    EXPECT_DOUBLE_EQ(model->footerValue(col("RECCOST")).toDouble(), 12.25);
    EXPECT_DOUBLE_EQ(model->footerValue(col("RECQTY")).toDouble(), 8);
    EXPECT_FALSE(model->footerValue(col("SONGA")).isValid());
    model->setFilter(FilterNode::condition("STYLE", FilterOp::Equal, "Pop"));
    // Pop rows only: 3 records, costs 4+1.25 = 5.25, values 8+2.5 = 10.5.
    EXPECT_EQ(model->footerValue(col("DISPARTIST")).toInt(), 3);
    EXPECT_DOUBLE_EQ(model->footerValue(col("RECCOST")).toDouble(), 5.25);
    EXPECT_DOUBLE_EQ(model->footerValue(col("RECVAL")).toDouble(), 10.5);
    // Negative amounts are shown in parentheses; with the flag set, the symbol follows the amount.
    EXPECT_EQ(model->formatCurrency(-3), "($3.00)");
    model->setCurrencyFormat(QStringLiteral("€"), true);
    EXPECT_EQ(model->formatCurrency(1234.5), "1,234.50€");
}

TEST_F(Catalogue, CheckBoxEditWritesTheRowAndKeepsItsPlace)
{
    model->setSortKeys({{"DISPARTIST", Qt::AscendingOrder}});
    const int row = 3;
    // The key is taken before the edit so the database can be checked for that exact record.
    const qint64 key = model->keyAt(row);
    // The check-state role writes 1 to PRINT, and the row keeps its index so it still reads as
    // checked.
    ASSERT_TRUE(model->setData(model->index(row, col("PRINT")), Qt::Checked, Qt::CheckStateRole));
    QSqlQuery q(db.db());
    q.prepare("SELECT PRINT FROM recs WHERE RLOC = ?");
    q.bindValue(0, key);
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(model->data(model->index(row, col("PRINT")), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(model->setData(model->index(row, col("SONGA")), "x")); // read-only column
}

TEST(GridModelPaging, MatchesPlainSqlOverManyPages)
{
    GridDb db;
    // Thousands of seeded sample rows, so the filtered result spans more than two pages.
    ASSERT_TRUE(SampleCatalogue::fill(db.db(), 3000, 7));
    GridModel model(db.db(), "recs", "RLOC", recordGridColumns());
    model.setFilter(FilterNode::condition("STYLE", FilterOp::Equal, "Rock"));
    model.setSortKeys({{"LABEL", Qt::DescendingOrder}, {"SONGA", Qt::AscendingOrder}});
    QSqlQuery q(db.db());
    // The reference query sorts with NOCASE and adds RLOC as the final tie-break, which the
    // model's order must match row for row.
    ASSERT_TRUE(q.exec("SELECT RLOC, SONGA FROM recs WHERE STYLE = 'Rock'"
                       " ORDER BY LABEL COLLATE NOCASE DESC, SONGA COLLATE NOCASE, RLOC"));
    int row = 0;
    const int songa = model.columnIndex("SONGA");
    // Read back to front, so pages are fetched and dropped out of order.
    QList<std::pair<qint64, QString>> expected;
    while (q.next())
        expected.append({q.value(0).toLongLong(), q.value(1).toString()});
    ASSERT_EQ(model.rowCount(), expected.size());
    ASSERT_GT(expected.size(), GridModel::kPageRows * 2);
    // Reading from the last row back makes the model fetch and drop pages out of order.
    for (row = int(expected.size()) - 1; row >= 0; --row) {
        ASSERT_EQ(model.keyAt(row), expected[row].first);
        ASSERT_EQ(model.value(row, songa).toString(), expected[row].second) << row;
    }
    // rowOfKey maps a key back to its row index in the current order.
    EXPECT_EQ(model.rowOfKey(expected[100].first), 100);
}

// Printing reads the rows in one pass over the table instead of page by
// page: every row's values must be exactly what the pages give (type,
// NULL and all), in the grid's order under its filter and sort; rows not
// asked for or deleted since the keys were read have none.
TEST(GridModelPaging, OnePassReadGivesWhatThePagesGive)
{
    GridDb db;
    ASSERT_TRUE(SampleCatalogue::fill(db.db(), 4000, 11));
    // Odd stored values: a number in a text column, text in a number column,
    // NULLs, an empty text, letters beyond Latin-1.
    db.add({{"DISPARTIST", 1958}, {"SONGA", QVariant()}, {"STYLE", "Rock"}, {"RECCOST", "cheap"}, {"RECQTY", 1}});
    db.add({{"DISPARTIST", QString::fromUtf8("Ødegård ✓")}, {"SONGA", ""}, {"STYLE", "Rock"}, {"RECVAL", 2.5}});
    GridModel model(db.db(), "recs", "RLOC", recordGridColumns());
    model.setFilter(FilterNode::condition("STYLE", FilterOp::Equal, "Rock"));
    model.setSortKeys({{"LABEL", Qt::DescendingOrder}, {"SONGA", Qt::AscendingOrder}});
    ASSERT_GT(model.rowCount(), GridModel::kPageRows * 2);
    QList<int> columns;
    // The columns are asked for in reverse, so each row's values must come in the order asked, not
    // in column order.
    for (int c = int(model.columns().size()) - 1; c >= 0; --c)
        columns << c;
    auto same = [](const QVariant &a, const QVariant &b) {
        // Type and null state are compared as well as the value, so a number standing in for text,
        // or an empty string for NULL, fails.
        return a.typeId() == b.typeId() && a.isNull() == b.isNull() && a == b;
    };

    QVector<GridModel::RowValues> rows;
    QString error;
    // An empty wanted list reads every row.
    ASSERT_TRUE(model.readRows(columns, {}, &rows, &error)) << error.toStdString();
    ASSERT_EQ(rows.size(), model.rowCount());
    for (int row = 0; row < model.rowCount(); ++row) {
        ASSERT_EQ(rows[row].size(), columns.size()) << row;
        for (int i = 0; i < columns.size(); ++i)
            ASSERT_TRUE(same(rows[row][i], model.value(row, columns[i])))
                << "row " << row << " column " << model.columns()[columns[i]].name.toStdString() << ": "
                << rows[row][i].toString().toStdString() << " against "
                << model.value(row, columns[i]).toString().toStdString();
    }

    // Only the rows asked for; a row deleted meanwhile has no values.
    std::vector<bool> wanted(size_t(model.rowCount()), false);
    // Every third row is wanted; row 3's record is then deleted, so it comes back empty like the
    // unwanted rows, while row 6 keeps its artist.
    for (int row = 0; row < model.rowCount(); row += 3)
        wanted[size_t(row)] = true;
    QSqlQuery del(db.db());
    ASSERT_TRUE(del.exec(QStringLiteral("DELETE FROM recs WHERE RLOC = %1").arg(model.keyAt(3))));
    const int artist = model.columnIndex("DISPARTIST");
    ASSERT_TRUE(model.readRows({artist}, wanted, &rows));
    for (int row = 0; row < model.rowCount(); ++row)
        EXPECT_EQ(rows[row].isEmpty(), row % 3 != 0 || row == 3) << row;
    EXPECT_EQ(rows[6].value(0), model.value(6, artist));

    // A column index one past the last makes readRows fail.
    EXPECT_FALSE(model.readRows({int(model.columns().size())}, {}, &rows, &error));
}

// Sorts by more than one column are done by the model itself; they must
// give exactly the order SQLite gives for the same ORDER BY, whatever the
// letters, blanks, NULLs and mixed numbers.
TEST(GridModelSort, SeveralColumnsOrderAsSqlDoes)
{
    GridDb db;
    const QVariant null;
    // Case pairs, accented letters, ß against SS, two-letter ligature forms in two cases, a
    // trailing space, an empty string and NULL.
    const QVariantList artists = {"Öz", "öz", "oz", "Oz", "Ärger", "Zebra", "", null, "émile", "Émile",
                                  "ABC", "abc", "ab", "Straße", "STRASSE", "ǅemal", "ǆemal", "Ab "};
    const QVariantList numbers = {1, 1.0, 2.5, null, -3, 1e10, 0.5, 2};
    const QVariantList dates = {"2024-01-05", null, "1999-12-31", "2024-01-05", ""};
    const QVariantList flags = {1, 0, null};
    int n = 0;
    // Two rounds give every artist twice; n cycles through lists of 8, 5 and 3 entries, so the
    // repeats get different numbers, dates and flags.
    for (int round = 0; round < 2; ++round)
        for (const QVariant &a : artists) {
            db.add({{"DISPARTIST", a}, {"RECNUM", numbers[n % numbers.size()]}, {"INDATE", dates[n % dates.size()]},
                    {"EP", flags[n % flags.size()]}, {"STYLE", n % 3 ? "Rock" : "soul"}});
            ++n;
        }
    GridModel model(db.db(), "recs", "RLOC", recordGridColumns());
    using K = QList<SortKey>;
    const struct {
        K sort;
        bool filtered;
    } cases[] = {
        {K{{"DISPARTIST", Qt::AscendingOrder}, {"RECNUM", Qt::DescendingOrder}}, false},
        {K{{"RECNUM", Qt::AscendingOrder}, {"DISPARTIST", Qt::DescendingOrder}}, false},
        {K{{"EP", Qt::DescendingOrder}, {"INDATE", Qt::AscendingOrder}, {"DISPARTIST", Qt::AscendingOrder}}, false},
        {K{{"STYLE", Qt::AscendingOrder}, {"DISPARTIST", Qt::DescendingOrder}}, false},
        {K{{"DISPARTIST", Qt::DescendingOrder}, {"INDATE", Qt::DescendingOrder}}, true},
    };
    for (const auto &c : cases) {
        // A default FilterNode is no filter at all.
        model.setFilter(c.filtered ? FilterNode::condition("STYLE", FilterOp::Equal, "rock") : FilterNode());
        model.setSortKeys(c.sort);
        ASSERT_TRUE(model.lastError().isEmpty()) << model.lastError().toStdString();
        // The model's own WHERE and ORDER BY, run as plain SQL, give the key order the model's own
        // sort must reproduce.
        const SqlFragment where = model.whereSql();
        QSqlQuery q(db.db());
        q.prepare("SELECT RLOC FROM recs" + (where.isEmpty() ? QString() : " WHERE " + where.sql) + " ORDER BY "
                  + model.orderBySql().sql);
        for (int i = 0; i < where.values.size(); ++i)
            q.bindValue(i, where.values[i]);
        ASSERT_TRUE(q.exec());
        QVector<qint64> expected;
        while (q.next())
            expected << q.value(0).toLongLong();
        EXPECT_EQ(model.keys(), expected) << model.orderBySql().sql.toStdString();
    }
}

// The Records window's Slot column sorts the records by location, then by
// slot in natural order, then by title strip artist: the order of a
// jukebox's title strips. Blank locations and slots come last (first when
// reversed), with a filter, and with another sort column after it.
TEST(GridModelSort, SlotSortsWithinTheLocationInNaturalOrder)
{
    GridDb db;
    const QVariant null;
    const struct { QVariant location, slot; const char *artist; const char *style; } rows[] = {
        {"Seeburg", "10", "s10", "Rock"}, {"AMI", "B1", "b1", "Rock"},     {"Seeburg", "2", "s2", "Soul"},
        {"", "1", "none1", "Rock"},       {"Seeburg", "", "sblank", "Rock"}, {"ami", "a10", "a10", "Rock"},
        {"AMI", "A2", "a2", "Soul"},      {"Seeburg", "01", "s1", "Rock"},  {"AMI", "b2", "b2", "Rock"},
        {null, null, "nothing", "Rock"},  {"Seeburg", null, "A null", "Rock"}, {"Seeburg", "2", "r2", "Rock"},
    };
    for (const auto &r : rows)
        db.add({{"LOCATION", r.location}, {"SLOT", r.slot}, {"DISPARTIST", r.artist}, {"STYLE", r.style}});
    GridModel model(db.db(), "recs", "RLOC", recordsWindowGridColumns());
    const int slot = model.columnIndex("SLOT");

    // A click on Slot sorts by location ignoring case (AMI and ami together), then slot naturally
    // (A2 before a10, 01 and 2 before 10), then artist (r2 before s2). Blank or NULL slots end
    // their location, and blank or NULL locations end the list.
    model.sortByClick(slot, false);
    ASSERT_TRUE(model.lastError().isEmpty()) << model.lastError().toStdString();
    EXPECT_EQ(column(model, "DISPARTIST"), QStringList({"a2", "a10", "b1", "b2", "s1", "r2", "s2", "s10", "A null",
                                                        "sblank", "none1", "nothing"}));
    // Reversed, the whole order flips and the blanks come first.
    model.sortByClick(slot, false);
    EXPECT_EQ(column(model, "DISPARTIST"), QStringList({"nothing", "none1", "sblank", "A null", "s10", "s2", "r2",
                                                        "s1", "b2", "b1", "a10", "a2"}));

    // The Rock filter drops the Soul rows a2 and s2 and keeps the rest in slot order.
    model.setFilter(FilterNode::condition("STYLE", FilterOp::Equal, "rock"));
    model.setSortKeys({{"SLOT", Qt::AscendingOrder}});
    EXPECT_EQ(column(model, "DISPARTIST"),
              QStringList({"a10", "b1", "b2", "s1", "r2", "s10", "A null", "sblank", "none1", "nothing"}));
    model.setFilter(FilterNode());
    // Style descending first puts the two Soul rows ahead, then the Rock rows in slot order.
    model.setSortKeys({{"STYLE", Qt::DescendingOrder}, {"SLOT", Qt::AscendingOrder}});
    ASSERT_TRUE(model.lastError().isEmpty()) << model.lastError().toStdString();
    EXPECT_EQ(column(model, "DISPARTIST"), QStringList({"a2", "s2", "a10", "b1", "b2", "s1", "r2", "s10", "A null",
                                                        "sblank", "none1", "nothing"}));
    // Other grids over the record table keep the plain text order.
    GridModel plain(db.db(), "recs", "RLOC", recordGridColumns());
    plain.setSortKeys({{"SLOT", Qt::AscendingOrder}});
    EXPECT_EQ(plain.value(plain.rowCount() - 1, plain.columnIndex("SLOT")).toString(), "b2");
}
