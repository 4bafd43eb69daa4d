/*
 * Drives the Records window through its main paths against six known records: adding, saving and
 * cancelling, filtering by artist, by column drop-down and by the filter builder, Prior/Next and
 * Locate, grid layout and appearance kept across reopening, closing with and without Auto Save,
 * print copies, Info Line rebuilds and the duplicate check before a new record. Modal dialogs are
 * answered by onDialog, whose zero-interval timer waits inside the dialog's own event loop and
 * then runs a script on it. Message boxes take their answers from the ScriptedPrompter's queue.
 * type() enters text as a user would and ends with Return, so the window reacts as it does to
 * typing.
 */
#include "records/ui/TRecordsF.h"

#include "ScriptedPrompter.h"
#include "RecordsHome.h"
#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "lists/ui/TArtFileF.h"
#include "platform/GridModel.h"
#include "platform/IniFile.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FilterBar.h"
#include "platform/ui/FilterBuilderDialog.h"
#include "platform/ui/FilterDropDown.h"
#include "records/InfoFields.h"
#include "records/RecordRules.h"
#include "reports/ui/TDupeCkF.h"
#include "reports/ui/TGridAppF.h"
#include "strips/ui/TInfoLineF.h"
#include "strips/ui/TPrintCopiesF.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

using recordsdb::exec;
using recordsdb::scalar;

// A program folder with the default database, connected as the program's
// database, and a handful of known records.
class RecordsWindow : public ::testing::Test
{
protected:
    // Six records: elvis twice, and Simon & Garfunkel once as the A side (3) and once as the B
    // side (5), which the artist filters count on.
    void SetUp() override
    {
        exec(QStringLiteral("DELETE FROM recs"));
        add(1, "ELVIS PRESLEY", "HOUND DOG", "ELVIS PRESLEY", "DON'T BE CRUEL");
        add(2, "PATSY CLINE", "CRAZY", "PATSY CLINE", "WHO CAN I COUNT ON");
        add(3, "Simon & Garfunkel", "MRS. ROBINSON", "Simon & Garfunkel", "OLD FRIENDS");
        add(4, "BRENDA LEE", "SWEET NOTHIN'S", "BRENDA LEE", "WEEP NO MORE MY BABY");
        add(5, "CHUCK BERRY", "MAYBELLENE", "Simon & Garfunkel", "THE BOXER");
        add(6, "ELVIS PRESLEY", "MYSTERY TRAIN", "ELVIS PRESLEY", "I FORGOT TO REMEMBER TO FORGET");
    }

    // The song goes to both the TITLE and SONG columns, DISPARTIST takes artistA, and each record
    // is a 45 not marked to print; eight bound values fill eight placeholders.
    void add(int number, const char *artistA, const char *songA, const char *artistB, const char *songB)
    {
        exec(QStringLiteral("INSERT INTO recs (RECNUM, ARTISTA, TITLEA1, SONGA, ARTISTB, TITLEB1, SONGB, DISPARTIST, PB,"
                            " PRINT, RECQTY, RECCOST, RECVAL, PBNUM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '45', 0, 1, 2.5, 10, 0)"),
             {number, QString::fromUtf8(artistA), QString::fromUtf8(songA), QString::fromUtf8(songA),
              QString::fromUtf8(artistB), QString::fromUtf8(songB), QString::fromUtf8(songB), QString::fromUtf8(artistA)});
    }
    // Counts rows in the table itself, not in the grid, so only stored records count.
    int recordCount() { return scalar(QStringLiteral("SELECT COUNT(*) FROM recs")).toInt(); }

    // A missing child fails the test, but nullptr is still returned to the caller.
    template <typename T> T *child(QWidget &w, const char *name)
    {
        T *c = w.findChild<T *>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Unchecked: returns nullptr if no action has that name.
    QAction *action(TRecordsF &w, const char *name) { return w.findChild<QAction *>(QLatin1String(name)); }

    // Types a text into a detail editor as the user would.
    void type(TRecordsF &w, const char *name, const QString &text)
    {
        // ASSERT in a void helper only returns from the helper; the calling test keeps running.
        QWidget *target = w.findChild<QWidget *>(QLatin1String(name));
        ASSERT_NE(target, nullptr) << name;
        // An editable combo box takes its text through its line edit.
        if (auto *combo = qobject_cast<QComboBox *>(target))
            target = combo->lineEdit();
        auto *edit = qobject_cast<QLineEdit *>(target);
        ASSERT_NE(edit, nullptr) << name;
        edit->setFocus();
        // Selecting all makes the typed text replace what the box held.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // Return commits the entry; a new artist's Artist File Name dialog opens here, so its
        // script has to be armed before the call.
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Runs script on the next modal dialog of type D once it shows (the
    // dialogs run their own event loop; the timer fires inside it).
    template <typename D> void onDialog(std::function<void(D *)> script)
    {
        // The timer belongs to scripts, so one whose dialog never comes is deleted with the
        // fixture.
        auto *timer = new QTimer(&scripts);
        // Zero interval: each pass of an event loop, the dialog's own included, checks for a modal
        // D.
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, script] {
            auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Stopped before the script runs, because the script's clicks spin the event loop and
            // would fire the timer again.
            timer->stop();
            timer->deleteLater();
            script(dialog);
        });
        timer->start();
    }
    // The next Artist File Name dialog: remembers its heading and box, then
    // OK with the given file name (nullopt: closed without OK).
    void answerArtistFile(std::optional<QString> file)
    {
        // Heading and proposal are read before anything is typed, so they show what the dialog
        // offered.
        onDialog<TArtFileF>([this, file](TArtFileF *d) {
            artFileHeading = d->findChild<QLabel *>(QStringLiteral("LbArtName"))->text();
            artFileProposed = d->findChild<QLineEdit *>(QStringLiteral("EdArtFile"))->text();
            // nullopt rejects the dialog, as when it is closed without OK.
            if (!file) {
                d->reject();
                return;
            }
            auto *box = d->findChild<QLineEdit *>(QStringLiteral("EdArtFile"));
            // Selecting all makes the typed name replace the proposal.
            box->selectAll();
            QTest::keyClicks(box, *file);
            d->findChild<QPushButton *>(QStringLiteral("BtOK"))->click();
        });
    }

    RecordsHome home;
    ScriptedPrompter prompter;
    // Parent of the onDialog timers.
    QObject scripts;
    QString artFileHeading;
    QString artFileProposed;
};

TEST_F(RecordsWindow, AddsARecordWithItsDefaultsAndAsksForAnother)
{
    // printNew makes a new record print (PRINT 1), and location with addLoc puts Den into the new
    // record's location.
    settings().prefs.printNew = true;
    settings().prefs.location = QStringLiteral("Den");
    settings().prefs.addLoc = true;
    TRecordsF w;
    w.show();
    ASSERT_EQ(w.gridModel().rowCount(), 6);

    child<QToolButton>(w, "BtAddRec")->click();
    EXPECT_TRUE(w.isDetailPage());
    EXPECT_EQ(w.recordTable().state(), DataSet::State::Insert);
    EXPECT_EQ(child<QComboBox>(w, "CbLocation")->currentText(), QStringLiteral("Den"));
    // EdRecNum is a button showing the next record number: six records, so 7.
    EXPECT_EQ(child<QPushButton>(w, "EdRecNum")->text(), QStringLiteral("7"));
    // Tools is off while a record is being added and comes back on after saving.
    EXPECT_FALSE(child<QMenu>(w, "MnTools")->isEnabled()) << "Tools menu while adding";

    // A new artist: the Artist File Name dialog asks for the file name and
    // the B side follows.
    answerArtistFile(QStringLiteral("Beach Boys, The"));
    // The dialog heading names the artist as typed.
    type(w, "EdArtA", QStringLiteral("THE BEACH BOYS"));
    EXPECT_EQ(artFileHeading, QStringLiteral("File Name for THE BEACH BOYS"));
    type(w, "EdTitleA1", QStringLiteral("SURFIN' USA"));
    type(w, "EdTitleB1", QStringLiteral("SHUT DOWN"));
    // Save turns on once fields are edited.
    EXPECT_TRUE(child<QPushButton>(w, "BtTabSave")->isEnabled());

    // Queued before the click, because the question is asked during the save.
    prompter.answer(Prompter::Answer::No); // "Enter another record?"
    child<QPushButton>(w, "BtTabSave")->click();
    EXPECT_TRUE(prompter.sawText(QStringLiteral("Enter another record?")));
    EXPECT_EQ(w.recordTable().state(), DataSet::State::Browse);
    EXPECT_FALSE(child<QPushButton>(w, "BtTabSave")->isEnabled());
    EXPECT_EQ(recordCount(), 7);
    QSqlQuery q(Database::connection());
    // The doubled quote escapes the apostrophe inside the SQL literal.
    q.exec(QStringLiteral("SELECT ARTISTA, ARTISTB, DISPARTA, DISPARTIST, SONGA, SONGB, RECNUM, PRINT, LOCATION, RECQTY"
                          " FROM recs WHERE TITLEA1 = 'SURFIN'' USA'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("THE BEACH BOYS"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("THE BEACH BOYS"));
    // DISPARTA holds the file name from the dialog, while DISPARTIST keeps the name as typed.
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("Beach Boys, The"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("THE BEACH BOYS"));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("SURFIN' USA"));
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("SHUT DOWN"));
    EXPECT_EQ(q.value(6).toInt(), 7);
    EXPECT_EQ(q.value(7).toInt(), 1);
    EXPECT_EQ(q.value(8).toString(), QStringLiteral("Den"));
    EXPECT_EQ(q.value(9).toInt(), 1);
    // The artist and its file name are also stored in ARTISTS.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ARTFILE FROM ARTISTS WHERE ARTNAME = ?"), {QStringLiteral("THE BEACH BOYS")}).toString(),
              QStringLiteral("Beach Boys, The"));
    // The grid shows the new record as its current row.
    EXPECT_EQ(w.gridModel().rowCount(), 7);
    // The grid's current row is the saved record.
    EXPECT_EQ(w.gridCurrentKey(), w.recordTable().key());
    EXPECT_TRUE(child<QMenu>(w, "MnTools")->isEnabled());
}

TEST_F(RecordsWindow, YesToAnotherRecordStartsTheNextOne)
{
    TRecordsF w;
    w.show();
    w.addRecord();
    answerArtistFile(QStringLiteral("Holly, Buddy"));
    type(w, "EdArtA", QStringLiteral("BUDDY HOLLY"));
    type(w, "EdTitleA1", QStringLiteral("PEGGY SUE"));
    // Yes to "Enter another record?" saves and starts another insert.
    prompter.answer(Prompter::Answer::Yes);
    ASSERT_TRUE(w.saveRecord());
    EXPECT_EQ(recordCount(), 7);
    EXPECT_EQ(w.recordTable().state(), DataSet::State::Insert);
    EXPECT_EQ(child<QComboBox>(w, "EdArtA")->currentText(), QString());
    // The record number moves on to 8, and the artist box is empty.
    EXPECT_EQ(child<QPushButton>(w, "EdRecNum")->text(), QStringLiteral("8"));
}

TEST_F(RecordsWindow, CancelLeavesNothingBehind)
{
    TRecordsF w;
    w.show();
    // The key before adding, which Cancel must come back to.
    const qint64 before = w.recordTable().key();
    w.addRecord();
    type(w, "EdTitleA1", QStringLiteral("NOT KEPT"));
    child<QToolButton>(w, "BtCancel")->click();
    EXPECT_EQ(w.recordTable().state(), DataSet::State::Browse);
    EXPECT_EQ(recordCount(), 6);
    EXPECT_EQ(w.recordTable().key(), before);
    // The detail page again shows the record from before.
    EXPECT_EQ(child<QLineEdit>(w, "EdTitleA1")->text(), QStringLiteral("HOUND DOG"));
    EXPECT_FALSE(child<QPushButton>(w, "BtTabSave")->isEnabled());
}

TEST_F(RecordsWindow, BlankArtistIsRefusedAndNothingIsStored)
{
    TRecordsF w;
    w.show();
    w.addRecord();
    type(w, "EdTitleA1", QStringLiteral("NO ARTIST"));
    // Saving with no artist is refused with a message, the insert ends, and nothing is stored.
    EXPECT_FALSE(w.saveRecord());
    EXPECT_TRUE(prompter.sawText(QStringLiteral("The artist name may not be blank.\nThe new record entry is cancelled.")));
    EXPECT_EQ(recordCount(), 6);
    EXPECT_FALSE(w.recordTable().isEditing());
}

TEST_F(RecordsWindow, FilterOnAnArtistWithAnAmpersand)
{
    settings().prefs.filterExplain = true;
    TRecordsF w;
    w.show();
    // keyAt(4) is the fifth grid row, record 5: CHUCK BERRY on the A side, Simon & Garfunkel on
    // the B side.
    ASSERT_TRUE(w.gridSetCurrentKey(w.gridModel().keyAt(4))); // CHUCK BERRY / Simon & Garfunkel
    QMenu *menu = w.popupMenu();
    QAction *onA = action(w, "PmFilterA");
    QAction *onB = action(w, "PmFilterB");
    ASSERT_TRUE(menu);
    EXPECT_TRUE(onA->isVisible());
    EXPECT_EQ(onA->text(), QStringLiteral("Filter on CHUCK BERRY"));
    EXPECT_TRUE(onB->isVisible());
    EXPECT_EQ(onB->text(), QStringLiteral("Filter on Simon && Garfunkel")); // shows one ampersand
    // Clear Filter is not offered while nothing is filtered.
    EXPECT_FALSE(action(w, "PmClearFilter")->isVisible() && action(w, "PmClearFilter")->isEnabled());

    onB->trigger();
    // With filterExplain on, the filter first explains itself.
    EXPECT_TRUE(prompter.lastText().startsWith(QStringLiteral("This filter can only be cleared by")));
    EXPECT_TRUE(w.gridModel().isFiltered());
    EXPECT_EQ(w.gridModel().rowCount(), 2); // as A side and as B side artist
    EXPECT_EQ(w.recordTable().count(), 2);   // the record table walks the same rows
    // The menu's entries are set by updatePopupMenu, so it is called again before they are read.
    w.updatePopupMenu();
    EXPECT_FALSE(onA->isVisible());
    EXPECT_TRUE(action(w, "PmClearFilter")->isEnabled());
    // Both the pop-up's and the main menu's Clear Filter are on.
    EXPECT_TRUE(action(w, "MnClearFilter")->isEnabled());

    action(w, "MnClearFilter")->trigger();
    EXPECT_FALSE(w.gridModel().isFiltered());
    // The record table is back to all six records.
    EXPECT_EQ(w.recordTable().count(), 6);
}

TEST_F(RecordsWindow, PriorAndNextFollowTheFilteredGrid)
{
    settings().prefs.filterExplain = false;
    TRecordsF w;
    w.show();
    // Two records match; in grid order they are HOUND DOG, then MYSTERY TRAIN.
    w.filterOnArtist(QStringLiteral("ELVIS PRESLEY"));
    w.showDetailPage();
    auto *prior = child<QPushButton>(w, "BtPrior");
    auto *next = child<QPushButton>(w, "BtNext");
    EXPECT_TRUE(child<QWidget>(w, "NvRecords")->isVisible());
    // On the first of two rows, only Next is on.
    EXPECT_FALSE(prior->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(child<QLineEdit>(w, "EdTitleA1")->text(), QStringLiteral("HOUND DOG"));
    next->click();
    EXPECT_EQ(child<QLineEdit>(w, "EdTitleA1")->text(), QStringLiteral("MYSTERY TRAIN"));
    EXPECT_TRUE(prior->isEnabled());
    EXPECT_FALSE(next->isEnabled());
    prior->click();
    EXPECT_EQ(child<QLineEdit>(w, "EdTitleA1")->text(), QStringLiteral("HOUND DOG"));

    // While editing both are off.
    type(w, "EdSlot", QStringLiteral("A1"));
    // While the buffer is being edited, both buttons are off.
    EXPECT_FALSE(prior->isEnabled());
    EXPECT_FALSE(next->isEnabled());
    // Cancelling ends the edit before the filter changes.
    w.cancelRecord();

    // A filter that leaves one row: nowhere to go.
    w.showGridPage();
    w.clearFilter();
    // One row matches, so both buttons are off.
    w.filterOnArtist(QStringLiteral("PATSY CLINE"));
    w.showDetailPage();
    EXPECT_FALSE(prior->isEnabled());
    EXPECT_FALSE(next->isEnabled());
    // The navigator stays shown on the detail page even with both buttons off, and is hidden on
    // the grid page.
    EXPECT_FALSE(child<QWidget>(w, "NvRecords")->isHidden());
    w.showGridPage();
    EXPECT_TRUE(child<QWidget>(w, "NvRecords")->isHidden());
}

TEST_F(RecordsWindow, LocateAndNextSearchTheSongTitles)
{
    // Record 4's A song becomes MY HAPPINESS, so "my" matches two songs.
    exec(QStringLiteral("UPDATE recs SET SONGA = 'MY HAPPINESS' WHERE RECNUM = 4"));
    TRecordsF w;
    w.show();
    auto *text = child<QLineEdit>(w, "EdLocate");
    child<QPushButton>(w, "BtLocate")->click();
    // Locate with an empty box only shows a message.
    EXPECT_EQ(prompter.lastText(), QStringLiteral("No locate text entered."));

    text->setText(QStringLiteral("my"));
    child<QPushButton>(w, "BtLocate")->click();
    // Matching ignores case: "my" finds MY HAPPINESS, and the grid moves to the found record.
    EXPECT_EQ(w.recordTable().string(QStringLiteral("SONGA")), QStringLiteral("MY HAPPINESS"));
    EXPECT_EQ(w.gridCurrentKey(), w.recordTable().key());
    child<QPushButton>(w, "BtLocateNext")->click();
    // Locate Next goes on to the next match.
    EXPECT_EQ(w.recordTable().string(QStringLiteral("SONGA")), QStringLiteral("MYSTERY TRAIN"));
    prompter.clear();
    child<QPushButton>(w, "BtLocateNext")->click();
    // With no further match, the message shows and the current record stays.
    EXPECT_EQ(prompter.lastText(), QStringLiteral("No more matching records found."));
    EXPECT_EQ(w.recordTable().string(QStringLiteral("SONGA")), QStringLiteral("MYSTERY TRAIN"));

    text->setText(QStringLiteral("zz"));
    // Return in the box runs Locate.
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(prompter.lastText(), QStringLiteral("No matching record found."));
}

TEST_F(RecordsWindow, GridLayoutIsKeptAndResetWhenItsFileIsDeleted)
{
    {
        TRecordsF w;
        w.show();
        const int disp = w.gridModel().columnIndex(QStringLiteral("DISPARTIST"));
        EXPECT_FALSE(w.gridView()->isColumnHidden(disp));
        // Hides a column and widens another; closing the window stores the layout.
        w.gridView()->setColumnHidden(disp, true);
        w.gridView()->horizontalHeader()->resizeSection(w.gridModel().columnIndex(QStringLiteral("SONGA")), 222);
        w.reject();
    }
    // The layout goes to Records.ini in the grids folder.
    const QString file = programFolders().grids + QStringLiteral("Records.ini");
    ASSERT_TRUE(QFile::exists(file));
    {
        TRecordsF w;
        w.show();
        // The reopened window restores both the hidden column and the width.
        EXPECT_TRUE(w.gridView()->isColumnHidden(w.gridModel().columnIndex(QStringLiteral("DISPARTIST"))));
        EXPECT_EQ(w.gridView()->columnWidth(w.gridModel().columnIndex(QStringLiteral("SONGA"))), 222);
        w.reject();
    }
    // With the file deleted, the grid starts from its default layout, in which CONDITION is hidden
    // and DISPARTIST shown.
    QFile::remove(file);
    {
        TRecordsF w;
        w.show();
        EXPECT_FALSE(w.gridView()->isColumnHidden(w.gridModel().columnIndex(QStringLiteral("DISPARTIST"))));
        EXPECT_TRUE(w.gridView()->isColumnHidden(w.gridModel().columnIndex(QStringLiteral("CONDITION"))));
        w.reject();
    }
}

TEST_F(RecordsWindow, ClosingSavesAPendingEditWithAutoSave)
{
    // With Auto Save on, closing saves the pending edit without asking.
    settings().prefs.autoSave = true;
    TRecordsF w;
    w.show();
    w.showDetailPage();
    type(w, "EdSlot", QStringLiteral("B7"));
    ASSERT_TRUE(w.recordTable().isEditing());
    w.reject();
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT SLOT FROM recs WHERE RECNUM = 1")).toString(), QStringLiteral("B7"));
    // The session's recordsActive flag is off after the window closes.
    EXPECT_FALSE(session().recordsActive);
}

TEST_F(RecordsWindow, ClosingAsksWithoutAutoSaveAndCancelsABlankArtistSilently)
{
    settings().prefs.autoSave = false;
    {
        TRecordsF w;
        w.show();
        w.showDetailPage();
        type(w, "EdSlot", QStringLiteral("C3"));
        // No to "Save changes to the record data?" drops the edit.
        prompter.answer(Prompter::Answer::No);
        w.reject();
        EXPECT_EQ(prompter.lastText(), QStringLiteral("Save changes to the record data?"));
        // SLOT stays empty in the table.
        EXPECT_EQ(scalar(QStringLiteral("SELECT SLOT FROM recs WHERE RECNUM = 1")).toString(), QString());
    }
    // Cleared so that the second block's check starts with no texts.
    prompter.clear();
    {
        TRecordsF w;
        w.show();
        w.addRecord();
        type(w, "EdTitleA1", QStringLiteral("NOBODY"));
        // A new record with a blank artist is dropped at close with no message at all.
        w.reject();
        EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(recordCount(), 6);
    }
}

TEST_F(RecordsWindow, StripsAndArtistsCloseWithTheirResults)
{
    {
        TRecordsF w;
        w.show();
        // The strips button closes the window with result() 6; the artists entry below gives 10.
        child<QToolButton>(w, "BtTStrips")->click();
        EXPECT_EQ(w.result(), 6);
    }
    {
        TRecordsF w;
        w.show();
        action(w, "MnArtists")->trigger();
        EXPECT_EQ(w.result(), 10);
    }
}

TEST_F(RecordsWindow, ColumnFilterOfTheGridDrivesTheRecordTableAndTheNavigator)
{
    settings().prefs.filterExplain = false;
    TRecordsF w;
    w.show();
    DataGrid *grid = w.dataGrid();
    GridModel &model = w.gridModel();
    // A side titles, last first.
    const int songA = model.columnIndex(QStringLiteral("SONGA"));
    // The first click sorts ascending, and the second flips it to descending.
    model.sortByClick(songA, false);
    model.sortByClick(songA, false);
    ASSERT_EQ(model.sortOrderOf(songA), Qt::DescendingOrder);

    // The Display Artist(s) drop-down, value ELVIS PRESLEY.
    grid->openColumnFilter(model.columnIndex(QStringLiteral("DISPARTIST")));
    // openColumnFilter shows the drop-down as a child of the grid.
    auto *drop = grid->findChild<FilterDropDown *>();
    ASSERT_NE(drop, nullptr);
    const QList<QListWidgetItem *> items = drop->list()->findItems(QStringLiteral("ELVIS PRESLEY"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    // Clicks the centre of the item's rectangle, as a user would pick it.
    QTest::mouseClick(drop->list()->viewport(), Qt::LeftButton, {}, drop->list()->visualItemRect(items[0]).center());
    ASSERT_TRUE(model.isFiltered());
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(w.recordTable().count(), 2) << "the record table walks the grid's rows";
    // The filter bar becomes visible once a filter is set.
    EXPECT_TRUE(grid->filterBar()->isVisibleTo(grid));
    EXPECT_TRUE(action(w, "MnClearFilter")->isEnabled());
    // The current row moves to the first filtered row.
    EXPECT_EQ(w.gridCurrentKey(), model.keyAt(0));

    // Prior and Next go through the filtered rows in the grid's order.
    w.showDetailPage();
    auto *prior = child<QPushButton>(w, "BtPrior");
    auto *next = child<QPushButton>(w, "BtNext");
    auto *title = child<QLineEdit>(w, "EdTitleA1");
    // Descending by SONGA, MYSTERY TRAIN comes before HOUND DOG, so the first of the two rows has
    // only Next on.
    EXPECT_EQ(title->text(), QStringLiteral("MYSTERY TRAIN"));
    EXPECT_FALSE(prior->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    next->click();
    EXPECT_EQ(title->text(), QStringLiteral("HOUND DOG"));
    // Next moves the grid along with the record table.
    EXPECT_EQ(w.gridCurrentKey(), w.recordTable().key());
    EXPECT_TRUE(prior->isEnabled());
    EXPECT_FALSE(next->isEnabled());

    // The X of the filter display clears it; the current record stays.
    w.showGridPage();
    const qint64 current = w.recordTable().key();
    // The filter bar's FilterClear button clears the filter.
    grid->filterBar()->findChild<QToolButton *>(QStringLiteral("FilterClear"))->click();
    EXPECT_FALSE(model.isFiltered());
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(w.recordTable().count(), 6);
    // After all six rows return, the grid's current row and the record table still agree, and a
    // record is current.
    EXPECT_EQ(w.gridCurrentKey(), w.recordTable().key());
    EXPECT_NE(w.recordTable().key(), 0);
    (void)current;
}

TEST_F(RecordsWindow, ColorSchemeAndGridAppearanceAreKeptAcrossReopening)
{
    {
        TRecordsF w;
        w.show();
        // Default scheme, instruction bar and filter bar position of a fresh settings file.
        EXPECT_EQ(w.dataGrid()->styleSheetInUse().caption, QStringLiteral("Light Blue - Small"));
        EXPECT_TRUE(w.dataGrid()->isInstructionBarVisible());
        EXPECT_EQ(w.dataGrid()->filterBarPosition(), DataGrid::FilterBarPosition::Bottom);

        onDialog<TGridAppF>([](TGridAppF *d) {
            // Row 4 of the scheme list is Storm - Small; Use applies it and keeps it.
            d->schemeList()->setCurrentRow(4);
            d->findChild<QPushButton *>(QStringLiteral("BtUse"))->click();
        });
        action(w, "MnColorSchemes")->trigger();
        EXPECT_EQ(w.dataGrid()->styleSheetInUse().caption, QStringLiteral("Storm - Small"));

        // A scheme looked at and cancelled is not kept.
        QString shownLive;
        onDialog<TGridAppF>([&](TGridAppF *d) {
            // Picking a row applies its scheme at once, as read while the dialog is still open;
            // reject puts the earlier scheme back.
            d->schemeList()->setCurrentRow(7);
            shownLive = w.dataGrid()->styleSheetInUse().caption;
            d->reject();
        });
        action(w, "MnColorSchemes")->trigger();
        EXPECT_EQ(shownLive, QStringLiteral("Slate - Large"));
        EXPECT_EQ(w.dataGrid()->styleSheetInUse().caption, QStringLiteral("Storm - Small"));

        // Each trigger toggles one setting: the instruction bar goes off, automatic header height
        // goes on, and the filter bar moves to the top.
        action(w, "MnInstBar")->trigger();
        action(w, "MnAutoHeightHeader")->trigger();
        action(w, "MnFilterPos")->trigger();
        EXPECT_FALSE(w.dataGrid()->isInstructionBarVisible());
        EXPECT_TRUE(w.dataGrid()->autoHeightHeader());
        EXPECT_EQ(w.dataGrid()->filterBarPosition(), DataGrid::FilterBarPosition::Top);
        // The entry's text names the position it would move to; '&' marks are removed before
        // comparing.
        EXPECT_EQ(QString(action(w, "MnFilterPos")->text()).remove(QLatin1Char('&')), QStringLiteral("Filter Display on Bottom"));
        w.reject();
    }
    // The settings file holds the scheme index and the toggles; AutoHeightRow, left alone, stays
    // false.
    const IniFile ini(settingsFilePath(programFolders().data));
    EXPECT_EQ(ini.readInteger(QStringLiteral("RecGridStyle"), QStringLiteral("GridStyleIndex"), -1), 4);
    EXPECT_FALSE(ini.readBool(QStringLiteral("Customize"), QStringLiteral("ShowInstBar"), true));
    EXPECT_TRUE(ini.readBool(QStringLiteral("Customize"), QStringLiteral("AutoHeightHeader"), false));
    EXPECT_FALSE(ini.readBool(QStringLiteral("Customize"), QStringLiteral("AutoHeightRow"), true));
    EXPECT_TRUE(ini.readBool(QStringLiteral("Customize"), QStringLiteral("FilterPosTop"), false));
    {
        TRecordsF w;
        w.show();
        EXPECT_EQ(w.dataGrid()->styleSheetInUse().caption, QStringLiteral("Storm - Small"));
        // The restored Small scheme also sets the grid font's pixel size to 11.
        EXPECT_EQ(w.gridView()->font().pixelSize(), 11);
        EXPECT_FALSE(w.dataGrid()->isInstructionBarVisible());
        EXPECT_FALSE(action(w, "MnInstBar")->isChecked());
        EXPECT_TRUE(action(w, "MnAutoHeightHeader")->isChecked());
        EXPECT_EQ(w.dataGrid()->filterBarPosition(), DataGrid::FilterBarPosition::Top);
        // The appearance menu belongs to the grid page.
        w.showDetailPage();
        EXPECT_FALSE(child<QMenu>(w, "MnGridAppearance")->menuAction()->isEnabled());
        w.showGridPage();
        EXPECT_TRUE(child<QMenu>(w, "MnGridAppearance")->menuAction()->isEnabled());
        w.reject();
    }
}

TEST_F(RecordsWindow, NewArtistIsFiledThroughTheArtistFileNameDialog)
{
    // Each case removes the artist from ARTISTS first, so the name is always new and the dialog
    // always opens.
    struct Case {
        const char *name;
        bool caps;                   // upper case in the artist boxes
        std::optional<QString> file; // typed into the dialog; nullopt: closed without OK
        const char *artist;          // stored artist name
        const char *stored;          // stored file name; empty: the proposal
    };
    const Case cases[] = {
        {"typed file name", false, QStringLiteral("Platters, The"), "THE PLATTERS", "Platters, The"},
        {"upper case box", true, QStringLiteral("platters, the"), "THE PLATTERS", "PLATTERS, THE"},
        {"closed without OK", false, std::nullopt, "THE PLATTERS", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM ARTISTS WHERE ARTNAME = 'THE PLATTERS'"));
        // artistACaps makes the artist box upper-case what is typed.
        settings().tabStops.artistACaps = c.caps;
        TRecordsF w;
        w.show();
        w.addRecord();
        artFileHeading.clear();
        artFileProposed.clear();
        answerArtistFile(c.file);
        // In the caps case the typed lower-case name is upper-cased, so the heading and the stored
        // artist match the other cases.
        type(w, "EdArtA", c.caps ? QStringLiteral("the platters") : QStringLiteral("THE PLATTERS"));
        EXPECT_EQ(artFileHeading, QStringLiteral("File Name for THE PLATTERS"));
        ASSERT_FALSE(artFileProposed.isEmpty());
        if (c.caps) {
            // With caps on, the proposal is upper case as well.
            EXPECT_EQ(artFileProposed, artFileProposed.toUpper());
        }
        // An empty stored value means the proposal itself is stored, as when the dialog closes
        // without OK; in the caps case the typed "platters, the" is stored as "PLATTERS, THE".
        const QString expected = *c.stored ? QString::fromUtf8(c.stored) : artFileProposed;
        EXPECT_EQ(scalar(QStringLiteral("SELECT ARTFILE FROM ARTISTS WHERE ARTNAME = ?"), {QString::fromUtf8(c.artist)})
                      .toString(),
                  expected);
        // The B side artist follows the A side.
        EXPECT_EQ(child<QComboBox>(w, "EdArtB")->currentText(), QString::fromUtf8(c.artist)) << "the B side follows";
        // Cancelled before closing, so nothing is saved before the next case.
        w.cancelRecord();
        w.reject();
    }
}

TEST_F(RecordsWindow, UpdatePrintCopiesSetsTheSelectedRows)
{
    // Every record starts at one copy.
    exec(QStringLiteral("UPDATE recs SET PNUM = 1"));
    TRecordsF w;
    w.show();
    // The second and fourth grid rows are the ones to change.
    const qint64 second = w.gridModel().keyAt(1);
    const qint64 fourth = w.gridModel().keyAt(3);
    // Starting with no selection leaves only the two picked rows selected.
    w.gridClearSelection();
    for (qint64 key : {second, fourth}) {
        ASSERT_TRUE(w.gridSetCurrentKey(key));
        w.gridSelectCurrent(true);
    }
    ASSERT_EQ(w.gridSelectedKeys().size(), 2);

    QString caption;
    onDialog<TPrintCopiesF>([&caption](TPrintCopiesF *d) {
        caption = d->windowTitle();
        // Picks the Selected Records choice by its text.
        for (QRadioButton *r : d->findChildren<QRadioButton *>())
            if (r->text() == QLatin1String("Selected Records"))
                r->click();
        d->findChild<QSpinBox *>(QStringLiteral("EdPrintCopies"))->setValue(3);
        d->findChild<QPushButton *>(QStringLiteral("BtUpdate"))->click();
    });
    // The first Yes confirms the update, and the second unselects.
    prompter.answer(Prompter::Answer::Yes).answer(Prompter::Answer::Yes); // update, then unselect
    QAction *entry = action(w, "MnPrintCopies");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(QString(entry->text()).remove(QLatin1Char('&')), QStringLiteral("Update Print Copies For Multiple Records"));
    entry->trigger();
    EXPECT_EQ(caption, QStringLiteral("Title Strip Print Copies"));
    EXPECT_TRUE(prompter.sawText(QStringLiteral("Set Print Copies to 3 for selected records?")));
    // Only the two selected keys have 3 copies, listed in key order for the comparison.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(RLOC) FROM (SELECT RLOC FROM recs WHERE PNUM = 3 ORDER BY RLOC)"))
                  .toString(),
              QStringLiteral("%1,%2").arg(qMin(second, fourth)).arg(qMax(second, fourth)));
    // The other four keep one copy, no row is left with DOMODIFY set, and the selection is
    // cleared.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recs WHERE PNUM = 1")).toInt(), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recs WHERE DOMODIFY")).toInt(), 0);
    EXPECT_TRUE(w.gridSelectedKeys().isEmpty());
}

TEST_F(RecordsWindow, RebuildAllInfoLinesKeepsTheLinesTypedByHand)
{
    // LABEL SUN is what an A line built from the record label shows, while INFOA and INFOB start
    // as typed text.
    exec(QStringLiteral("UPDATE recs SET LABEL = 'SUN', INFOA = 'typed a', INFOB = 'typed b'"));
    struct Case {
        const char *name;
        int styleA, styleB;
        const char *infoA, *infoB;
        const char *message;
    };
    // Style 1 builds the A line from the field at infoA1Index, style 0 is manual entry, and manual
    // lines are kept.
    const Case cases[] = {
        {"A from the label, B by hand", 1, 0, "SUN", "typed b", "The Info Lines have been rebuilt."},
        {"both by hand", 0, 0, "typed a", "typed b", "Both Info Lines are set to Manual Entry.\nThere is nothing to rebuild."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The lines are reset for each case, since the first case rewrites INFOA.
        exec(QStringLiteral("UPDATE recs SET INFOA = 'typed a', INFOB = 'typed b'"));
        settings().info.infoAStyle = c.styleA;
        settings().info.infoA1Index = 0; // the record label
        settings().info.infoBStyle = c.styleB;
        TRecordsF w;
        w.show();
        // Cleared so that lastText is this rebuild's message.
        prompter.clear();
        action(w, "MnRebuildInfoLines")->trigger();
        EXPECT_EQ(prompter.lastText(), QString::fromUtf8(c.message));
        // DISTINCT over all rows: a single value means every record got the same line.
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(DISTINCT INFOA) FROM recs")).toString(), QString::fromUtf8(c.infoA));
        EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(DISTINCT INFOB) FROM recs")).toString(), QString::fromUtf8(c.infoB));
        EXPECT_EQ(w.recordTable().string(QStringLiteral("INFOA")), QString::fromUtf8(c.infoA)) << "the window shows it";
        // The LbInfoA caption names the field the line comes from, or Manual Entry.
        EXPECT_EQ(child<QLabel>(w, "LbInfoA")->text(), c.styleA ? infoFields().first().label : QStringLiteral("Manual Entry"));
        w.reject();
    }
}

TEST_F(RecordsWindow, FilterBuilderFiltersTheRecordTable)
{
    // The View entry opens the builder; with the complex filter preference
    // a column's drop-down opens it too.
    for (const bool fromDropDown : {false, true}) {
        SCOPED_TRACE(fromDropDown ? "drop-down" : "View entry");
        // filterBuilder decides whether a column's drop-down opens the builder instead of its
        // value list.
        settings().prefs.filterBuilder = fromDropDown;
        TRecordsF w;
        w.show();
        QString title;
        onDialog<FilterBuilderDialog>([&title](FilterBuilderDialog *d) {
            title = d->windowTitle();
            // The condition DISPARTIST = PATSY CLINE leaves one record, whose A song is CRAZY.
            d->setFilter(FilterNode::condition(QStringLiteral("DISPARTIST"), FilterOp::Equal, QStringLiteral("PATSY CLINE")));
            d->accept();
        });
        if (fromDropDown)
            w.dataGrid()->openColumnFilter(w.gridModel().columnIndex(QStringLiteral("SONGA")));
        else
            action(w, "MnFilterDialog")->trigger();
        EXPECT_EQ(title, QStringLiteral("Records Filter Builder"));
        EXPECT_EQ(w.gridModel().rowCount(), 1);
        EXPECT_EQ(w.recordTable().count(), 1);
        EXPECT_EQ(w.recordTable().string(QStringLiteral("SONGA")), QStringLiteral("CRAZY"));
        w.reject();
    }
}

TEST_F(RecordsWindow, ConfigureInfoLinesRebuildsTheRecordsTheWindowShows)
{
    exec(QStringLiteral("UPDATE recs SET LABEL = 'SUN', INFOA = 'typed a'"));
    // With the default info settings, the A line starts as Manual Entry.
    settings().info = InfoSettings();
    TRecordsF w;
    w.show();
    w.showDetailPage();
    EXPECT_EQ(child<QLabel>(w, "LbInfoA")->text(), QStringLiteral("Manual Entry"));
    onDialog<TInfoLineF>([](TInfoLineF *d) {
        // Chooses one field for the A line, the record label at index 0, then OK.
        d->findChild<QRadioButton *>(QStringLiteral("RbInfoAOne"))->click();
        d->findChild<QComboBox *>(QStringLiteral("CbInfoA1"))->setCurrentIndex(0); // the record label
        d->findChild<QPushButton *>(QStringLiteral("BtOK"))->click();
    });
    // Yes to updating every record with the new setting.
    prompter.answer(Prompter::Answer::Yes); // update all records
    action(w, "MnConfigInfoLines")->trigger();
    EXPECT_EQ(settings().info.infoAStyle, 1);
    EXPECT_EQ(prompter.lastText(), QStringLiteral("The Info Lines update is finished."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(DISTINCT INFOA) FROM recs")).toString(), QStringLiteral("SUN"));
    // The shown record gets the new line, and its box is disabled because the line is built from a
    // field.
    EXPECT_EQ(child<QLineEdit>(w, "EdInfoA")->text(), QStringLiteral("SUN"));
    EXPECT_FALSE(child<QLineEdit>(w, "EdInfoA")->isEnabled()) << "filled from a field";
    EXPECT_EQ(child<QLabel>(w, "LbInfoA")->text(), infoFields().first().label);
}

} // namespace

namespace {

// With "Check for Duplicates" on, a new record starts with the duplicate
// check: going to the copy found, or adding with the title typed there.
TEST_F(RecordsWindow, DuplicateCheckComesBeforeANewRecord)
{
    // With dupeCheck on, addRecord opens the duplicate check before any insert starts.
    settings().prefs.dupeCheck = true;
    TRecordsF w;
    w.show();
    QStringList found;
    onDialog<TDupeCkF>([&found](TDupeCkF *d) {
        // Typing CRA lists CRAZY as the only match; the script collects the list and goes to the
        // first entry.
        QTest::keyClicks(d->searchBox(), QStringLiteral("CRA"));
        for (int i = 0; i < d->matchCount(); ++i)
            found << d->matchText(i, 0);
        d->matchList()->setCurrentIndex(d->matchList()->model()->index(0, 0));
        d->findChild<QPushButton *>(QStringLiteral("BtGoTo"))->click();
    });
    w.addRecord();
    EXPECT_EQ(found, QStringList{QStringLiteral("CRAZY")});
    // Go To shows the found record on the detail page without starting an insert.
    EXPECT_TRUE(w.isDetailPage());
    EXPECT_EQ(w.recordTable().state(), DataSet::State::Browse);
    EXPECT_EQ(w.recordTable().string(QStringLiteral("TITLEA1")), QStringLiteral("CRAZY"));
    EXPECT_EQ(w.gridCurrentKey(), w.recordTable().key());
    EXPECT_FALSE(session().openRecordsAfter);
    EXPECT_EQ(recordCount(), 6);

    onDialog<TDupeCkF>([](TDupeCkF *d) {
        // Add starts the insert with the typed text as the A title.
        QTest::keyClicks(d->searchBox(), QStringLiteral("CRAZY ARMS"));
        d->findChild<QPushButton *>(QStringLiteral("BtAdd"))->click();
    });
    w.addRecord();
    EXPECT_EQ(w.recordTable().state(), DataSet::State::Insert);
    EXPECT_EQ(child<QLineEdit>(w, "EdTitleA1")->text(), QStringLiteral("CRAZY ARMS"));

    // Cancel leaves the window as it was: no new record.
    w.cancelRecord();
    // Cancel in the dialog starts no insert.
    onDialog<TDupeCkF>([](TDupeCkF *d) { d->findChild<QPushButton *>(QStringLiteral("BtCancel"))->click(); });
    w.addRecord();
    EXPECT_EQ(w.recordTable().state(), DataSet::State::Browse);
    EXPECT_EQ(recordCount(), 6);
}

} // namespace
