/*
 * Drives the record grid as a user would, with real clicks and key presses on the header, filter
 * bar, drop-down list and table. Each test then checks the model's state (filter, sort keys, row
 * count) and the grid's state (current row and key, selection, footer texts, saved layout). Every
 * test starts from a fresh fixture: a database of 300 generated records plus one known record, a
 * model over its recs table, and a shown grid at a fixed size using the first style sheet.
 */
#include "GridFixture.h"
#include "WindowPictures.h"

#include "platform/GridModel.h"
#include "platform/GridStyleSheet.h"
#include "platform/IncrementalSearch.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FilterBar.h"
#include "platform/ui/GridFooter.h"
#include "platform/ui/GridHeaderView.h"
#include "records/RecordGridColumns.h"
#include "records/SampleCatalogue.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Members are destroyed in reverse order of declaration, so the grid goes before the model it
// shows, and the model goes before the database it reads.
struct Grid : ::testing::Test {
    GridDb db;
    std::unique_ptr<GridModel> model;
    std::unique_ptr<DataGrid> grid;

    void SetUp() override
    {
        // The 300 generated records plus the one added below make the 301 rows that the
        // clear-filter and select-all checks expect. A fatal failure here stops the test before
        // its body runs.
        ASSERT_TRUE(SampleCatalogue::fill(db.db(), 300, 3));
        // The filter test counts on this being the only record by this display artist. Its cost of
        // 2.0 is what the footer shows as $2.00.
        db.add({{"DISPARTIST", "Simon & Garfunkel"}, {"ARTISTA", "Simon & Garfunkel"}, {"SONGA", "The Boxer"},
                {"STYLE", "Folk"}, {"RECCOST", 2.0}, {"RECVAL", 5.0}, {"RECQTY", 1.0}});
        model = std::make_unique<GridModel>(db.db(), "recs", "RLOC", recordGridColumns());
        grid = std::make_unique<DataGrid>();
        grid->setModel(model.get());
        grid->applyStyleSheet(recordGridStyleSheets().at(0));
        grid->resize(1000, 420);
        grid->show();
        // Header clicks aim at section positions, and those exist only once the shown window has
        // been exposed and laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }
    int col(const char *name) const { return model->columnIndex(name); }
    // Aims ten pixels in from the section's left edge, half way down, in viewport coordinates,
    // which is where QTest clicks on the header viewport are given; the filter drop-down is
    // clicked through filterButtonRect instead.
    QPoint captionPoint(int logical) const
    {
        GridHeaderView *h = grid->header();
        return QPoint(h->sectionViewportPosition(logical) + 10, h->height() / 2);
    }
    // Saves a picture of the grid when STYLANO_GRAB_DIR names a folder.
    void grab(const QString &name) const { grabWindow(*grid, name); }
};

} // namespace

TEST_F(Grid, FilterBarShowsTheFilterAndItsButtonClearsIt)
{
    grid->setFilterBarPosition(DataGrid::FilterBarPosition::Top);
    FilterBar *bar = grid->filterBar();
    EXPECT_FALSE(bar->isVisible());
    model->setColumnFilter(col("DISPARTIST"), FilterNode::condition("DISPARTIST", FilterOp::Equal,
                                                                     "Simon & Garfunkel"));
    ASSERT_EQ(model->rowCount(), 1);
    // Setting a filter on the model alone, without touching the bar, is enough to show the bar.
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->findChild<QLabel *>("FilterText")->text(), "Display Artist(s) = 'Simon & Garfunkel'");
    EXPECT_EQ(grid->footer()->textFor(col("DISPARTIST")), "1");
    EXPECT_EQ(grid->footer()->textFor(col("RECCOST")), "$2.00");
    grab("grid-filtered");

    // Selecting all while filtered sets up the check that clearing the filter does not leave all
    // 301 rows selected.
    grid->selectAll();
    QTest::mouseClick(bar->findChild<QToolButton *>("FilterClear"), Qt::LeftButton);
    EXPECT_TRUE(model->filter().isEmpty());
    EXPECT_EQ(model->rowCount(), 301);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->selectedCount(), 1); // the selection went with the filter
}

TEST_F(Grid, HeaderClickSortsAndShiftClickAddsASecondColumn)
{
    QTest::mouseClick(grid->header()->viewport(), Qt::LeftButton, {}, captionPoint(col("STYLE")));
    EXPECT_EQ(model->sortKeys(), QList<SortKey>({{"STYLE", Qt::AscendingOrder}}));
    QTest::mouseClick(grid->header()->viewport(), Qt::LeftButton, Qt::ShiftModifier, captionPoint(col("LABEL")));
    EXPECT_EQ(model->sortKeys(), QList<SortKey>({{"STYLE", Qt::AscendingOrder}, {"LABEL", Qt::AscendingOrder}}));

    // The drop-down button filters instead of sorting.
    const QRect button = grid->header()->filterButtonRect(col("STYLE"));
    QTest::mouseClick(grid->header()->viewport(), Qt::LeftButton, {}, button.center());
    auto *drop = grid->findChild<QListWidget *>();
    ASSERT_TRUE(drop);
    QList<QListWidgetItem *> folk = drop->findItems("Folk", Qt::MatchExactly);
    ASSERT_EQ(folk.size(), 1);
    // The blanks entry sits at a fixed place in the list, index 2.
    EXPECT_EQ(drop->item(2)->text(), "(Blanks)");
    QTest::mouseClick(drop->viewport(), Qt::LeftButton, {}, drop->visualItemRect(folk[0]).center());
    EXPECT_EQ(model->filterText(), "Style = 'Folk'");
    // Picking a value filters without dropping either of the two sort keys set by the clicks
    // above.
    EXPECT_EQ(model->sortKeys().size(), 2);
}

TEST_F(Grid, TypingSearchesTheCurrentColumnAndKeepsTheCurrentKey)
{
    model->setSortKeys({{"DISPARTIST", Qt::AscendingOrder}});
    grid->view()->setFocus();
    grid->view()->setCurrentIndex(model->index(0, col("DISPARTIST")));
    // The lower-case text finds the capitalised name, so the search ignores case in the sorted
    // display artist column.
    QTest::keyClicks(grid->view(), "simon &");
    EXPECT_EQ(model->value(grid->currentRow(), col("DISPARTIST")).toString(), "Simon & Garfunkel");
    EXPECT_EQ(grid->incrementalSearch()->text(), "simon &");
    grab("grid-searching");
    // The record key, unlike the row number, survives a re-sort, which is why the next check
    // compares keys.
    const qint64 key = grid->currentKey();

    // A new sort keeps the same record current.
    model->sortByClick(col("SONGA"), false);
    EXPECT_EQ(grid->currentKey(), key);
    EXPECT_FALSE(grid->incrementalSearch()->isActive());
}

TEST_F(Grid, SelectionAndCurrentRowByKey)
{
    const QList<qint64> keys = {model->keyAt(5), model->keyAt(6), model->keyAt(7), model->keyAt(40)};
    QList<qint64> told;
    // The signal must carry the keys in the order they were given, because the list comparison
    // depends on order.
    QObject::connect(grid.get(), &DataGrid::selectedKeysChanged, [&](const QList<qint64> &k) { told = k; });
    grid->selectKeys(keys);
    EXPECT_EQ(grid->selectedKeys(), keys);
    EXPECT_EQ(told, keys);
    ASSERT_TRUE(grid->setCurrentKey(model->keyAt(100)));
    EXPECT_EQ(grid->currentRow(), 100);
    EXPECT_FALSE(grid->setCurrentKey(-5));
    grid->selectAll();
    EXPECT_EQ(grid->selectedCount(), 301);
}

TEST_F(Grid, LayoutSurvivesAFileAndComesBackAsDesignedWithoutIt)
{
    const QString ini = db.home().file("Records.ini");
    QHeaderView *h = grid->header();
    h->moveSection(h->visualIndex(col("STYLE")), 0);
    h->resizeSection(col("SONGA"), 250);
    h->setSectionHidden(col("DISPARTA"), true);
    h->setSectionHidden(col("RECCOST"), false);
    model->setSortKeys({{"LABEL", Qt::DescendingOrder}});
    const GridLayout before = grid->gridLayout();
    ASSERT_TRUE(grid->saveLayout(ini, "RecTable"));

    // A second model over the same database starts with its own defaults, so its sort keys can
    // only come from the file.
    GridModel other(db.db(), "recs", "RLOC", recordGridColumns());
    DataGrid again;
    again.setModel(&other);
    EXPECT_TRUE(again.restoreLayout(ini, "RecTable"));
    EXPECT_EQ(again.gridLayout(), before);
    EXPECT_TRUE(again.header()->isSectionHidden(col("DISPARTA")));
    EXPECT_EQ(again.header()->visualIndex(col("STYLE")), 0);
    EXPECT_EQ(other.sortKeys(), QList<SortKey>({{"LABEL", Qt::DescendingOrder}}));

    QFile::remove(ini);
    // Once the file is gone, restoring fails, yet the grid is still reset to the layout designed
    // from the column definitions.
    EXPECT_FALSE(again.restoreLayout(ini, "RecTable"));
    EXPECT_EQ(again.gridLayout(), GridLayout::design(recordGridColumns()));
}

TEST_F(Grid, EveryColourSchemePaints)
{
    grid->setInstructionTexts({"Column Header Instructions:  Click to sort (Shift-Click Sort 2nd Column) | Down "
                               "arrow to filter"});
    grid->setInstructionBarVisible(true);
    const auto schemes = recordGridStyleSheets();
    for (int i = 0; i < schemes.size(); ++i) {
        grid->applyStyleSheet(schemes[i]);
        const QImage shot = grid->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        // Pictures are kept for two of the schemes only; every scheme is still painted and checked
        // for a non-null image.
        if (i == 0 || i == 7)
            grab(QStringLiteral("grid-scheme-%1").arg(i));
    }
    grid->setAutoHeightHeader(true);
    grid->setAutoHeightRows(true);
    // A short wait lets the event loop handle pending events from the auto-height switches before
    // the picture is taken.
    QTest::qWait(10);
    grab("grid-autoheight");
}
