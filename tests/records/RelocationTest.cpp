/*
 * Tests the Records window's Location menu, which relocates selected records, relocates all
 * records, or moves every record from one location to another. SetUp resets the recs and LOCATIONS
 * tables to the same three locations and five records before each test. Each test queues a
 * DialogScripts callback and Prompter answers before it triggers an action; the callback acts as
 * the user in the dialog that opens, and the answers are used in order. The checks then read the
 * database through locations() and the grid through gridLocation(). The last test sends keys to
 * the two dialogs directly to check where focus goes.
 */
#include "records/ui/TRecordsF.h"

#include "DialogScripts.h"
#include "RecordsHome.h"
#include "ScriptedPrompter.h"
#include "WindowPictures.h"
#include "app/Database.h"
#include "lists/ui/TMoveLocationF.h"
#include "lists/ui/TRelocateLocF.h"
#include "platform/GridModel.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using recordsdb::exec;
using recordsdb::scalar;

// The Records window's Location menu on five records, two without a
// location (one NULL, one empty).
class Relocation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clearing both tables lets each test start from the same rows, whatever earlier tests
        // changed.
        exec(QStringLiteral("DELETE FROM recs"));
        exec(QStringLiteral("DELETE FROM LOCATIONS"));
        for (const char *name : {"Inventory", "Joe's Diner", "Shelf"})
            exec(QStringLiteral("INSERT INTO LOCATIONS (JUKENAME) VALUES (?)"), {QString::fromUtf8(name)});
        add(1, "ELVIS PRESLEY", "HOUND DOG", QStringLiteral("Inventory"));
        // Record 2 has a NULL location and record 4 an empty string; locations() tells them apart
        // as "-" and "".
        add(2, "PATSY CLINE", "CRAZY", QVariant());
        add(3, "BRENDA LEE", "SWEET NOTHIN'S", QStringLiteral("Joe's Diner"));
        add(4, "CHUCK BERRY", "MAYBELLENE", QStringLiteral(""));
        add(5, "BUDDY HOLLY", "PEGGY SUE", QStringLiteral("Inventory"));
    }

    // Maps to RECNUM=number, ARTISTA/ARTISTB/DISPARTIST=artist, TITLEA1/SONGA=song, SONGB='B',
    // PB='45', RECQTY=1, and DOMODIFY=0, so no record starts marked.
    void add(int number, const char *artist, const char *song, const QVariant &location)
    {
        exec(QStringLiteral("INSERT INTO recs (RECNUM, ARTISTA, TITLEA1, SONGA, ARTISTB, SONGB, DISPARTIST, PB, PRINT,"
                            " RECQTY, LOCATION, DOMODIFY) VALUES (?, ?, ?, ?, ?, 'B', ?, '45', 0, 1, ?, 0)"),
             {number, QString::fromUtf8(artist), QString::fromUtf8(song), QString::fromUtf8(song),
              QString::fromUtf8(artist), QString::fromUtf8(artist), location});
    }

    // LOCATION of every record by record number ("-" for none).
    QStringList locations()
    {
        QStringList out;
        QSqlQuery q(Database::connection());
        // COALESCE turns only NULL into "-" and leaves an empty string as "", so expected lists
        // can tell record 2 from record 4.
        q.exec(QStringLiteral("SELECT COALESCE(LOCATION, '-') FROM recs ORDER BY RECNUM"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    QAction *action(TRecordsF &w, const char *name)
    {
        auto *a = w.findChild<QAction *>(QLatin1String(name));
        // EXPECT_NE rather than ASSERT_NE, because gtest's ASSERT macros need a void function; the
        // failure message names the missing object.
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    // The grid's LOCATION of the row with that key.
    QString gridLocation(TRecordsF &w, qint64 key)
    {
        // The column is looked up by name and the row by key, so the check does not depend on
        // column order or on where the row sits after a refresh.
        const int column = w.gridModel().columnIndex(QStringLiteral("LOCATION"));
        return w.gridModel().value(w.gridModel().rowOfKey(key), column).toString();
    }

    RecordsHome home;
    ScriptedPrompter prompter;
    DialogScripts dialogs;
};

TEST_F(Relocation, SelectedRecordsGoToTheChosenLocationThroughTheWorkMark)
{
    TRecordsF w;
    w.show();
    EXPECT_EQ(w.findChild<QMenu *>(QStringLiteral("MnLocation"))->title(), QStringLiteral("&Location"));
    const qint64 second = w.gridModel().keyAt(1);
    const qint64 fourth = w.gridModel().keyAt(3);
    w.gridClearSelection();
    ASSERT_TRUE(w.gridSetCurrentKey(second));
    w.gridSelectCurrent(true);
    ASSERT_TRUE(w.gridSetCurrentKey(fourth));
    w.gridSelectCurrent(true);
    ASSERT_EQ(w.gridSelectedKeys().size(), 2);
    EXPECT_TRUE(action(w, "MnRelocateSelected")->isEnabled());
    exec(QStringLiteral("UPDATE recs SET DOMODIFY = 1 WHERE RECNUM = 5")); // a stale mark

    QString caption;
    // The callback runs when the dialog opens. OK must start disabled while the placeholder is
    // shown, and picking Joe's Diner then lets the click go through.
    dialogs.onNext<TRelocateLocF>([&caption](TRelocateLocF *d) {
        caption = d->windowTitle();
        auto *box = d->locationBox();
        EXPECT_EQ(box->currentText(), QStringLiteral("<Select a Location>"));
        EXPECT_FALSE(d->findChild<QPushButton *>(QStringLiteral("BtOK"))->isEnabled());
        box->setCurrentIndex(box->findText(QStringLiteral("Joe's Diner")));
        grabWindow(*d, QStringLiteral("relocate-selected"));
        d->findChild<QPushButton *>(QStringLiteral("BtOK"))->click();
    });
    // Answers are used in order: the first Yes confirms the move, the second agrees to clear the
    // selection.
    prompter.answer(Prompter::Answer::Yes).answer(Prompter::Answer::Yes); // move, then unselect
    action(w, "MnRelocateSelected")->trigger();

    ASSERT_TRUE(dialogs.ran());
    EXPECT_EQ(caption, QStringLiteral("Relocate Selected Records"));
    EXPECT_EQ(prompter.texts().value(0), QStringLiteral("Move selected records to Joe's Diner?"));
    const int secondNumber = scalar(QStringLiteral("SELECT RECNUM FROM recs WHERE RLOC = ?"), {second}).toInt();
    const int fourthNumber = scalar(QStringLiteral("SELECT RECNUM FROM recs WHERE RLOC = ?"), {fourth}).toInt();
    QStringList expected = {"Inventory", "-", "Joe's Diner", "", "Inventory"};
    // If grid rows 1 and 3 hold records 2 and 4, expected becomes Inventory, Joe's Diner, Joe's
    // Diner, Joe's Diner, Inventory.
    expected[secondNumber - 1] = expected[fourthNumber - 1] = QStringLiteral("Joe's Diner");
    EXPECT_EQ(locations(), expected);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM recs WHERE DOMODIFY")).toInt(), 0);
    EXPECT_EQ(gridLocation(w, second), QStringLiteral("Joe's Diner")) << "the grid shows the move";
    // After the second Yes the selection is empty, so the action that needs a selection is
    // disabled again.
    EXPECT_TRUE(w.gridSelectedKeys().isEmpty());
    EXPECT_FALSE(action(w, "MnRelocateSelected")->isEnabled());
}

// No to "unselect the records" keeps them selected through the grid's refresh.
TEST_F(Relocation, NoToUnselectKeepsTheRecordsSelected)
{
    TRecordsF w;
    w.show();
    const qint64 first = w.gridModel().keyAt(0);
    const qint64 third = w.gridModel().keyAt(2);
    w.gridClearSelection();
    ASSERT_TRUE(w.gridSetCurrentKey(first));
    w.gridSelectCurrent(true);
    ASSERT_TRUE(w.gridSetCurrentKey(third));
    w.gridSelectCurrent(true);
    dialogs.onNext<TRelocateLocF>([](TRelocateLocF *d) {
        d->locationBox()->setCurrentIndex(d->locationBox()->findText(QStringLiteral("Shelf")));
        d->findChild<QPushButton *>(QStringLiteral("BtOK"))->click();
    });
    // The No answer tests the other branch, where both keys stay selected through the grid
    // refresh.
    prompter.answer(Prompter::Answer::Yes).answer(Prompter::Answer::No); // move, keep the selection
    action(w, "MnRelocateSelected")->trigger();
    ASSERT_TRUE(dialogs.ran());
    EXPECT_EQ(gridLocation(w, first), QStringLiteral("Shelf"));
    EXPECT_EQ(w.gridSelectedKeys(), (QList<qint64>{first, third}));
    // After the refresh, the grid's current row and the record table's key must still agree.
    EXPECT_EQ(w.gridCurrentKey(), w.recordTable().key());
    EXPECT_TRUE(action(w, "MnRelocateSelected")->isEnabled());
}

TEST_F(Relocation, MoveRecordsFromBlankMovesExactlyTheRecordsWithoutALocation)
{
    TRecordsF w;
    w.show();
    QStringList fromItems;
    dialogs.onNext<TMoveLocationF>([&fromItems](TMoveLocationF *d) {
        for (int i = 0; i < d->fromBox()->count(); ++i)
            fromItems << d->fromBox()->itemText(i);
        EXPECT_EQ(d->toBox()->currentText(), QStringLiteral("<Select To Location>"));
        d->fromBox()->setCurrentIndex(d->fromBox()->findText(QStringLiteral("<Blank>")));
        d->toBox()->setCurrentIndex(d->toBox()->findText(QStringLiteral("Shelf")));
        grabWindow(*d, QStringLiteral("relocate-records"));
        d->findChild<QPushButton *>(QStringLiteral("BtOK"))->click();
    });
    prompter.answer(Prompter::Answer::Yes);
    action(w, "MnMoveRecords")->trigger();
    // The From list holds the placeholder, <Blank>, and only the locations that records use; Shelf
    // has none yet.
    EXPECT_EQ(fromItems, (QStringList{"<Select From Location>", "<Blank>", "Inventory", "Joe's Diner"}));
    // Only the first text takes an answer; the second is a notice after the move.
    EXPECT_EQ(prompter.texts(), (QStringList{"Move all records from <Blank>\nto Shelf?",
                                             "All records have been moved from <Blank>\nto Shelf."}));
    // <Blank> moves both the NULL record 2 and the empty record 4 to Shelf.
    EXPECT_EQ(locations(), (QStringList{"Inventory", "Shelf", "Joe's Diner", "Shelf", "Inventory"}));

    // The same location on both sides is refused.
    prompter.clear();
    // Choosing the same location on both sides must end in a refusal message.
    dialogs.onNext<TMoveLocationF>([](TMoveLocationF *d) {
        d->fromBox()->setCurrentIndex(d->fromBox()->findText(QStringLiteral("Inventory")));
        d->toBox()->setCurrentIndex(d->toBox()->findText(QStringLiteral("Inventory")));
        d->findChild<QPushButton *>(QStringLiteral("BtOK"))->click();
    });
    action(w, "MnMoveRecords")->trigger();
    EXPECT_EQ(prompter.texts(), QStringList{"From and To locations are the same.\nMove procedure is cancelled."});

    // Without a From choice nothing happens.
    prompter.clear();
    dialogs.onNext<TMoveLocationF>([](TMoveLocationF *d) {
        d->toBox()->setCurrentIndex(d->toBox()->findText(QStringLiteral("Inventory")));
        d->findChild<QPushButton *>(QStringLiteral("BtOK"))->click();
    });
    action(w, "MnMoveRecords")->trigger();
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(locations(), (QStringList{"Inventory", "Shelf", "Joe's Diner", "Shelf", "Inventory"}));
}

TEST_F(Relocation, RelocateAllMovesEveryRecordAndCancelMovesNone)
{
    TRecordsF w;
    w.show();
    dialogs.onNext<TRelocateLocF>([](TRelocateLocF *d) {
        d->locationBox()->setCurrentIndex(d->locationBox()->findText(QStringLiteral("Shelf")));
        // Cancel after choosing Shelf must bring no prompt and change no location.
        d->findChild<QPushButton *>(QStringLiteral("BtCancel"))->click();
    });
    action(w, "MnRelocateAll")->trigger();
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(locations(), (QStringList{"Inventory", "-", "Joe's Diner", "", "Inventory"}));

    QString caption;
    dialogs.onNext<TRelocateLocF>([&caption](TRelocateLocF *d) {
        caption = d->windowTitle();
        d->locationBox()->setCurrentIndex(d->locationBox()->findText(QStringLiteral("Joe's Diner")));
        d->findChild<QPushButton *>(QStringLiteral("BtOK"))->click();
    });
    prompter.answer(Prompter::Answer::Yes);
    action(w, "MnRelocateAll")->trigger();
    EXPECT_EQ(caption, QStringLiteral("Relocate All Records"));
    EXPECT_EQ(prompter.texts().value(0),
              QStringLiteral("Move all records to Joe's Diner?\n\nThis affects every record in your database file."));
    // Every record moves, including the NULL and empty ones.
    EXPECT_EQ(locations(), QStringList(5, QStringLiteral("Joe's Diner")));
    EXPECT_EQ(gridLocation(w, w.gridModel().keyAt(0)), QStringLiteral("Joe's Diner"));
}

} // namespace

// The closed lists of the relocation dialogs: an arrow key changes the
// entry and stays on the list; only a choice made in the open list or
// Enter moves on.
TEST_F(Relocation, ArrowKeysOnAClosedListStayOnIt)
{
    // Key clicks only reach the focused widget once the window is active; qWaitForWindowActive
    // returns false on timeout, and the ASSERT at each call then stops the test.
    auto activeOn = [](QWidget &d) {
        d.show();
        QApplication::setActiveWindow(&d);
        return QTest::qWaitForWindowActive(&d);
    };
    {
        TRelocateLocF d(TRelocateLocF::Mode::Selected, Database::connection());
        ASSERT_TRUE(activeOn(d));
        QComboBox *box = d.locationBox();
        box->setFocus();
        // Starting at index 0, two Down presses on the closed list give index 2 while focus stays
        // on the list.
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Down);
        // Handles any focus change that was queued before the check.
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->currentIndex(), 2);
        // Return accepts the entry and moves focus on to OK.
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d.findChild<QPushButton *>(QStringLiteral("BtOK")));
    }
    {
        TMoveLocationF d(Database::connection());
        ASSERT_TRUE(activeOn(d));
        QComboBox *from = d.fromBox();
        from->setFocus();
        // A single Down on the From list must not move focus; Return then moves it to the To list,
        // where Down again stays put.
        QTest::keyClick(from, Qt::Key_Down);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), from) << "an arrow key picks no entry";
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d.toBox());
        QTest::keyClick(d.toBox(), Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), d.toBox());
    }
}
