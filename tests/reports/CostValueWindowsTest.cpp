/*
 * Drives the cost and value adjustment window and the cost and value info window against a seeded
 * recs table. The windows are built either on a hand-made Grid or opened from the records window's
 * menu actions, with DialogScripts acting on them once they open. Each test gets a ConnectedHome
 * over three named data files, five records seeded by SetUp, and a ScriptedPrompter that answers
 * the confirmation prompts. Results are checked through prompt texts, widget labels and enabled
 * states, and SQL reads of RECCOST and RECVAL in RLOC order, so each expected list lines up with
 * the rows seeded below.
 */
#include "ConnectedHome.h"
#include "DialogScripts.h"
#include "ScriptedPrompter.h"
#include "WindowPictures.h"
#include "platform/GridModel.h"
#include "platform/GridFilter.h"
#include "records/ui/TRecordsF.h"
#include "reports/ui/TCostValueF.h"
#include "reports/ui/TCostValueInfoF.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <gtest/gtest.h>

using homedb::exec;
using homedb::scalar;

namespace {

class CostValueWindows : public ::testing::Test
{
protected:
    CostValueWindows()
        : home({QStringLiteral("SL6Data.db"), QStringLiteral("Default 45.p45"), QStringLiteral("Default 78.p78")})
    {
    }

    void SetUp() override
    {
        // Only recs is emptied; the rows below then give every test the same five records, with
        // keys holding their ids in insertion order.
        exec("DELETE FROM recs");
        // {artist, style, cost, value, quantity}
        const struct {
            const char *artist, *style;
            // Cost 0 and value 0 each occur twice, which the options for zero amounts rely on.
            // BUDDY HOLLY has quantity 0, so it counts as a record but adds nothing to the sums
            // that include copies.
            double cost, value, qty;
        } rows[] = {
            {"BRENDA LEE", "ROCK", 0, 0, 1},     {"ELVIS PRESLEY", "ROCK", 2.5, 12, 3},
            {"PATSY CLINE", "COUNTRY", 1, 0, 1}, {"HANK WILLIAMS", "COUNTRY", 0, 8.75, 2},
            {"BUDDY HOLLY", "ROCK", 4, 30, 0},
        };
        int n = 0;
        for (const auto &r : rows) {
            QSqlQuery q(Database::connection());
            q.prepare("INSERT INTO recs (RECNUM, ARTISTA, ARTISTB, DISPARTIST, SONGA, STYLE, RECCOST, RECVAL, RECQTY,"
                      " PB, PRINT, DOMODIFY) VALUES (?, ?, ?, ?, 'SONG', ?, ?, ?, ?, '45', 0, 0)");
            // Binds RECNUM, the artist three times for ARTISTA, ARTISTB and DISPARTIST, then
            // STYLE, RECCOST, RECVAL and RECQTY, in placeholder order.
            for (const QVariant &v : QVariantList{++n, r.artist, r.artist, r.artist, r.style, r.cost, r.value, r.qty})
                q.addBindValue(v);
            ASSERT_TRUE(q.exec());
            keys << q.lastInsertId().toLongLong();
        }
    }

    // Returns the radio buttons under the named group widget; tests pick them by position, so [0]
    // and last() mean the order findChildren yields.
    static QList<QRadioButton *> options(QWidget *d, const char *group)
    {
        return d->findChild<QWidget *>(QLatin1String(group))->findChildren<QRadioButton *>();
    }

    ConnectedHome home;
    ScriptedPrompter prompter;
    QList<qint64> keys;
};

} // namespace

TEST_F(CostValueWindows, WithoutASelectionTheSelectedOptionIsNotOffered)
{
    TCostValueF::Grid grid;
    // An empty selection hides the selected-records option, leaving two choices in each group.
    grid.selectedKeys = [] { return QList<qint64>(); };
    int refreshed = 0;
    grid.refresh = [&] { ++refreshed; };
    TCostValueF w(grid);
    EXPECT_EQ(w.windowTitle(), "Cost and Value Adjustments");
    EXPECT_EQ(options(&w, "RgCost").size(), 2);
    EXPECT_EQ(options(&w, "RgValue").size(), 2);
    auto *ok = w.findChild<QPushButton *>("BtCostOK");
    EXPECT_FALSE(ok->isEnabled()) << "no option chosen";
    grabWindow(w, "CostValueF-costs");

    w.findChild<QDoubleSpinBox *>("EdNewCost")->setValue(1.25);
    // Option 0 changes only records whose cost is 0: BRENDA LEE and HANK WILLIAMS go from 0 to
    // 1.25, while the others keep 2.5, 1 and 4.
    options(&w, "RgCost")[0]->click();
    EXPECT_TRUE(ok->isEnabled());
    prompter.answer(Prompter::Answer::Yes);
    ok->click();
    EXPECT_EQ(prompter.texts(),
              QStringList({"Change cost to $1.25 if the existing cost is 0.00", "Cost Updates Completed"}));
    // The Grid's refresh callback runs once for the completed adjustment.
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(scalar("SELECT group_concat(RECCOST) FROM (SELECT RECCOST FROM recs ORDER BY RLOC)").toString(),
              "1.25,2.5,1.0,1.25,4.0");
    EXPECT_FALSE(ok->isEnabled()) << "the page is reset for the next adjustment";
    EXPECT_FALSE(options(&w, "RgCost")[0]->isChecked());
}

TEST_F(CostValueWindows, TheMethodDecidesWhichBoxIsUsed)
{
    TCostValueF::Grid grid;
    // With the symbol set to follow the amount, the prompt below shows the euro sign after 2.50.
    grid.currencySymbol = QStringLiteral("\u20ac");
    grid.symbolAfter = true;
    TCostValueF w(grid);
    w.findChild<QPushButton *>("BtValues")->click();
    // The values button switches to the second page, index 1.
    EXPECT_EQ(w.page(), 1);
    auto *method = w.findChild<QComboBox *>("CbValueMethod");
    auto *amount = w.findChild<QDoubleSpinBox *>("EdValueAmount");
    auto *percent = w.findChild<QSpinBox *>("EdPercent");
    EXPECT_EQ(percent->value(), 10);
    EXPECT_EQ(percent->minimum(), 1);
    EXPECT_EQ(percent->maximum(), 1000);
    // Methods 0, 2 and 4 use the amount box and methods 1 and 3 the percent box; the unused box is
    // disabled and its label reads Not Used.
    const struct {
        int method;
        const char *amountLabel, *percentLabel;
        bool amountOn;
    } cases[] = {
        {0, "New Value Amount", "Not Used", true},     {1, "Not Used", "Add Percentage", false},
        {2, "Add To Value Amount", "Not Used", true},  {3, "Not Used", "Add Percentage", false},
        {4, "Add To Cost Amount", "Not Used", true},
    };
    for (const auto &c : cases) {
        method->setCurrentIndex(c.method);
        EXPECT_EQ(w.findChild<QLabel *>("LbValueAmount")->text(), c.amountLabel) << c.method;
        EXPECT_EQ(w.findChild<QLabel *>("LbPercent")->text(), c.percentLabel) << c.method;
        EXPECT_EQ(amount->isEnabled(), c.amountOn);
        EXPECT_EQ(percent->isEnabled(), !c.amountOn);
    }
    method->setCurrentIndex(4);
    amount->setValue(2.5);
    grabWindow(w, "CostValueF-values");
    // Option 1 covers all records, and method 4 sets each value to cost plus 2.5, so costs 0, 2.5,
    // 1, 0, 4 give values 2.5, 5.0, 3.5, 2.5, 6.5.
    options(&w, "RgValue")[1]->click();
    prompter.answer(Prompter::Answer::Yes);
    w.findChild<QPushButton *>("BtValueOK")->click();
    EXPECT_EQ(prompter.texts().value(0), "Change value to existing cost +2.50\u20ac for all records");
    EXPECT_EQ(scalar("SELECT group_concat(RECVAL) FROM (SELECT RECVAL FROM recs ORDER BY RLOC)").toString(),
              "2.5,5.0,3.5,2.5,6.5");
}

TEST_F(CostValueWindows, FromTheRecordsWindowOnTheSelectedRows)
{
    TRecordsF records;
    records.show();
    // Clears any existing selection so only the two rows picked below, ELVIS PRESLEY and HANK
    // WILLIAMS, are adjusted.
    records.gridClearSelection();
    ASSERT_TRUE(records.gridSetCurrentKey(keys[1]));
    records.gridSelectCurrent(true);
    ASSERT_TRUE(records.gridSetCurrentKey(keys[3]));
    records.gridSelectCurrent(true);
    ASSERT_EQ(records.gridSelectedKeys().size(), 2);

    DialogScripts dialogs;
    // The script runs when the next TCostValueF opens; with a selection there are three value
    // options, and the last one is the selected records.
    dialogs.onNext<TCostValueF>([](TCostValueF *d) {
        d->findChild<QPushButton *>("BtValues")->click();
        d->findChild<QComboBox *>("CbValueMethod")->setCurrentIndex(1);
        d->findChild<QSpinBox *>("EdPercent")->setValue(50);
        const auto opts = d->findChild<QWidget *>("RgValue")->findChildren<QRadioButton *>();
        EXPECT_EQ(opts.size(), 3);
        opts.last()->click();
        d->findChild<QPushButton *>("BtValueOK")->click();
        d->accept();
    });
    // Queued before the menu action fires, so the confirmation asked inside the script is answered
    // Yes.
    prompter.answer(Prompter::Answer::Yes);
    QAction *entry = records.findChild<QAction *>("MnCostValue");
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    EXPECT_TRUE(dialogs.ran());
    EXPECT_TRUE(prompter.sawText("Change value to existing value +50% for selected records"));
    // Method 1 adds 50% to the existing value of the selected rows only: 12 becomes 18 and 8.75
    // becomes 13.125, so the grid sum is 0 + 18 + 0 + 13.125 + 30 = 61.125.
    EXPECT_EQ(scalar("SELECT group_concat(RECVAL) FROM (SELECT RECVAL FROM recs ORDER BY RLOC)").toString(),
              "0.0,18.0,0.0,13.125,30.0");
    // The adjustment leaves DOMODIFY at 0 on every row.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM recs WHERE DOMODIFY").toInt(), 0);
    // The grid shows the new sums.
    const GridModel &m = records.gridModel();
    EXPECT_DOUBLE_EQ(m.sum(m.columnIndex("RECVAL")), 61.125);

    // The refresh keeps both rows selected: a second adjustment changes both.
    EXPECT_EQ(records.gridSelectedKeys(), (QList<qint64>{keys[1], keys[3]}));
    dialogs.onNext<TCostValueF>([](TCostValueF *d) {
        d->findChild<QPushButton *>("BtValues")->click();
        d->findChild<QComboBox *>("CbValueMethod")->setCurrentIndex(1);
        d->findChild<QSpinBox *>("EdPercent")->setValue(100);
        d->findChild<QWidget *>("RgValue")->findChildren<QRadioButton *>().last()->click();
        d->findChild<QPushButton *>("BtValueOK")->click();
        d->accept();
    });
    prompter.answer(Prompter::Answer::Yes);
    entry->trigger();
    EXPECT_TRUE(dialogs.ran());
    // A second run at 100% doubles both selected values: 18 becomes 36 and 13.125 becomes 26.25.
    EXPECT_EQ(scalar("SELECT group_concat(RECVAL) FROM (SELECT RECVAL FROM recs ORDER BY RLOC)").toString(),
              "0.0,36.0,0.0,26.25,30.0");
}

TEST_F(CostValueWindows, InfoOfAFilteredGridAndOfAllRecordsMatchesTheTable)
{
    TRecordsF records;
    records.show();
    GridModel &m = records.gridModel();
    // Filtering on ROCK keeps BRENDA LEE, ELVIS PRESLEY and BUDDY HOLLY.
    m.setFilter(FilterNode::condition("STYLE", FilterOp::Equal, QStringLiteral("ROCK")));
    ASSERT_EQ(m.rowCount(), 3);

    QString shotName = QStringLiteral("CostValueInfoF-filtered");
    DialogScripts dialogs;
    dialogs.onNext<TCostValueInfoF>([&](TCostValueInfoF *d) {
        grabWindow(*d, shotName);
        // With a filter the dialog adds a second block for all records. figureText takes the
        // block, the row (0 plain, 1 including copies) and the column (count, cost, value).
        EXPECT_TRUE(d->allRecordsShown());
        EXPECT_EQ(d->rowCaption(0, 0), "Current Grid - Filtered");
        EXPECT_EQ(d->rowCaption(0, 1), "Current Grid Including Copies - Filtered");
        // Rock: 3 records, cost 6.50, value 42.00; copies 1 + 3 + 0 =
        // 4: cost 0 + 7.50 + 0, value 0 + 36.00 + 0.
        EXPECT_EQ(d->figureText(0, 0, 0), "3");
        EXPECT_EQ(d->figureText(0, 0, 1), "$6.50");
        EXPECT_EQ(d->figureText(0, 0, 2), "$42.00");
        EXPECT_EQ(d->figureText(0, 1, 0), "4");
        EXPECT_EQ(d->figureText(0, 1, 1), "$7.50");
        EXPECT_EQ(d->figureText(0, 1, 2), "$36.00");
        // All records, against the table's own sums.
        EXPECT_EQ(d->figureText(1, 0, 0), scalar("SELECT COUNT(*) FROM recs").toString());
        // Over all five rows, cost is 0 + 2.5 + 1 + 0 + 4 = 7.50 and value is 0 + 12 + 0 + 8.75 +
        // 30 = 50.75; copies total 1 + 3 + 1 + 2 + 0 = 7.
        EXPECT_EQ(d->figureText(1, 0, 1), "$7.50");
        EXPECT_EQ(d->figureText(1, 0, 2), "$50.75");
        EXPECT_EQ(d->figureText(1, 1, 0), "7");
        // These two are checked against SQL sums of quantity times amount, which come to 8.50 and
        // 53.50 with these rows.
        EXPECT_EQ(d->figureText(1, 1, 1),
                  "$" + QString::number(scalar("SELECT SUM(RECQTY*RECCOST) FROM recs").toDouble(), 'f', 2));
        EXPECT_EQ(d->figureText(1, 1, 2),
                  "$" + QString::number(scalar("SELECT SUM(RECQTY*RECVAL) FROM recs").toDouble(), 'f', 2));
        d->accept();
    });
    records.findChild<QAction *>("MnCostValueInfo")->trigger();
    EXPECT_TRUE(dialogs.ran());

    // Without a filter the grid already holds all records, so the dialog shows one block and
    // captions its first row All Records.
    m.clearFilter();
    dialogs.onNext<TCostValueInfoF>([&](TCostValueInfoF *d) {
        EXPECT_FALSE(d->allRecordsShown());
        EXPECT_EQ(d->rowCaption(0, 0), "All Records");
        EXPECT_EQ(d->figureText(0, 0, 0), "5");
        d->accept();
    });
    records.findChild<QAction *>("MnCostValueInfo")->trigger();
    EXPECT_TRUE(dialogs.ran());
}

// Each choice says how many records it covers, also when the selection is
// only the current record, and the counts follow an adjustment.
TEST_F(CostValueWindows, EachChoiceSaysHowManyRecordsItCovers)
{
    TCostValueF::Grid grid;
    QList<qint64> selected{keys[2]};
    // The lambda captures selected by reference, so the window sees any later change to the list;
    // here it holds only PATSY CLINE.
    grid.selectedKeys = [&selected] { return selected; };
    grid.refresh = [] {};
    TCostValueF w(grid);
    auto label = [&w](const char *name) {
        auto *l = w.findChild<QLabel *>(QLatin1String(name));
        EXPECT_NE(l, nullptr) << name;
        return l ? l->text() : QString();
    };
    // Count 0 is the records with a zero amount: BRENDA LEE and HANK WILLIAMS for cost, and BRENDA
    // LEE and PATSY CLINE for value. Count 1 is all five, and count 2 is the selection, worded as
    // the current record when it holds one key.
    EXPECT_EQ(label("RgCostCount0"), "2 records");
    EXPECT_EQ(label("RgCostCount1"), "5 records");
    EXPECT_EQ(label("RgCostCount2"), "1 record (the current one)");
    EXPECT_EQ(label("RgValueCount0"), "2 records");
    EXPECT_EQ(label("RgValueCount2"), "1 record (the current one)");
    grabWindow(w, "CostValueF-counts");

    w.findChild<QDoubleSpinBox *>("EdNewCost")->setValue(3);
    options(&w, "RgCost")[0]->click();
    prompter.answer(Prompter::Answer::Yes);
    w.findChild<QPushButton *>("BtCostOK")->click();
    // After both zero-cost records are set to 3, no cost is 0, so the label is recounted to 0
    // records.
    EXPECT_EQ(label("RgCostCount0"), "0 records") << "the counts follow the change";
}
