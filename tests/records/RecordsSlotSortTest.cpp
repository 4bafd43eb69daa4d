/*
 * Checks that a click on the Slot header of the Records grid sorts by location, then by slot in
 * natural order, and that the record table walks the same order. Seven records cover mixed case,
 * numbers of different widths, an empty slot and an empty location.
 */
#include "records/ui/TRecordsF.h"

#include "RecordsHome.h"
#include "ScriptedPrompter.h"
#include "WindowPictures.h"
#include "app/Settings.h"
#include "platform/DataSet.h"
#include "platform/GridModel.h"

#include <QHeaderView>
#include <QTableView>
#include <gtest/gtest.h>

// A click on the Slot header of the Records grid puts the records in the
// order of a jukebox's title strips: location, then slot in natural order;
// the record table (Prior, Next, the commands that walk it) follows.
TEST(RecordsSlotSort, SlotHeaderSortsByLocationThenNaturalSlot)
{
    RecordsHome home;
    ScriptedPrompter prompter;
    recordsdb::exec(QStringLiteral("DELETE FROM recs"));
    // Inserted out of order: "a2" and "A10" try case and natural numbering, "1", "2" and "10" try
    // number order against text order, and the blank slot and blank location try where blanks go.
    const struct { const char *artist, *location, *slot; } rows[] = {
        {"SLOT 10", "Seeburg", "10"}, {"SLOT 2", "Seeburg", "2"}, {"AMI A10", "AMI", "A10"}, {"NO SLOT", "Seeburg", ""},
        {"SLOT 1", "Seeburg", "1"},   {"AMI A2", "AMI", "a2"},   {"SHELF", "", "3"},
    };
    int number = 0;
    for (const auto &r : rows)
        recordsdb::exec(QStringLiteral("INSERT INTO recs (RECNUM, ARTISTA, DISPARTIST, SONGA, PB, LOCATION, SLOT, "
                                       "RECQTY, PNUM) VALUES (?, ?, ?, 'SONG', '45', ?, ?, 1, 1)"),
                        {++number, QString::fromLatin1(r.artist), QString::fromLatin1(r.artist),
                         QString::fromLatin1(r.location), QString::fromLatin1(r.slot)});
    TRecordsF w;
    w.resize(1000, 600);
    w.show();
    GridModel &model = w.gridModel();
    const int slot = model.columnIndex(QStringLiteral("SLOT"));
    QTableView *view = w.gridView();
    view->setColumnHidden(slot, false);
    // Emitting sectionClicked runs the same handler as a mouse click on the header; the SLOT
    // column is unhidden first.
    Q_EMIT view->horizontalHeader()->sectionClicked(slot);
    ASSERT_EQ(model.sortOrderOf(slot), Qt::AscendingOrder);
    ASSERT_TRUE(model.lastError().isEmpty()) << model.lastError().toStdString();

    QStringList artists;
    for (int row = 0; row < model.rowCount(); ++row)
        artists << model.value(row, model.columnIndex(QStringLiteral("DISPARTIST"))).toString();
    // AMI sorts before Seeburg; a2 comes before A10, and 1, 2, 10 come in number order; the blank
    // slot follows its location's others, and the blank location comes last.
    EXPECT_EQ(artists,
              QStringList({"AMI A2", "AMI A10", "SLOT 1", "SLOT 2", "SLOT 10", "NO SLOT", "SHELF"}));

    DataSet &table = w.recordTable();
    QVector<qint64> walked;
    // first() and next() walk the record table, and its keys must equal the grid's keys in the
    // same order.
    for (bool more = table.first(); more; more = table.next())
        walked << table.key();
    EXPECT_EQ(walked, model.keys());
    view->scrollTo(view->model()->index(0, slot));
    grabWindow(w, "records-slot-sort");
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join(QLatin1Char('|')).toStdString();
}
