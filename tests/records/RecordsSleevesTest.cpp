/*
 * Drives the Records window's sleeve-picture features against a test database: the sleeve page of
 * the detail view, the floating sleeve viewer, the larger-image hook and the list of records whose
 * A and B artists differ. The fixture writes two picture files into the sleeve folder and inserts
 * two records whose SLVIMAGE columns name them, one naming a file that is never written. Tests
 * reach the widgets through TRecordsF's children and its sleeves() object, and replace the file,
 * order and viewer dialogs with lambdas through setChoosers. Checks read both the record buffer
 * from recordTable() and the stored rows, while the ScriptedPrompter collects each message text
 * and hands out queued answers.
 */
#include "records/ui/TRecordsF.h"

#include "DialogScripts.h"
#include "RecordsHome.h"
#include "ScriptedPrompter.h"
#include "SleeveFixtures.h"
#include "WindowPictures.h"
#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "platform/ui/LinkLabel.h"
#include "records/ui/StripPreviewPanel.h"
#include "reports/SleeveImages.h"
#include "reports/SleevePictures.h"
#include "reports/ui/RecordSleeves.h"
#include "reports/ui/SleevePage.h"
#include "reports/ui/SleeveSlotButtons.h"
#include "reports/ui/TBSideCrossF.h"
#include "reports/ui/TSleeveF.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using recordsdb::exec;
using recordsdb::scalar;

// The Records window on two records with sleeve pictures: Elvis with a
// front in slot 1 and a label in slot 3, Connie Francis with a picture
// whose file has gone.
class RecordsSleeves : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Picture names are appended straight to this path, so it has to end with a separator.
        folder = programFolders().sleeveImages;
        // ASSERT ends SetUp early if a picture can't be written, so no record is inserted that
        // names a file missing for that reason.
        ASSERT_TRUE(makeSleevePicture(folder + "Elvis front.jpg", QColor(0xa8, 0x1c, 0x1c), "RCA VICTOR"));
        ASSERT_TRUE(makeSleevePicture(folder + "Elvis label.png", QColor(0x1c, 0x3a, 0x8c), "HOUND DOG", 400));
        // Emptying the table leaves just these two records, so the grid, the offered files and the
        // slot lists hold nothing from earlier tests.
        exec("DELETE FROM recs");
        // Slots of the elvis record: 1 holds the front, 2 is empty, 3 holds the label; slot 4 is
        // always '' from the INSERT.
        elvis = add(1, "ELVIS PRESLEY", "HOUND DOG", "Elvis front.jpg", "", "Elvis label.png");
        // Slot 1 names a file that is never written, which drives the missing-file path; slots 2
        // and 3 stay empty.
        connie = add(2, "CONNIE FRANCIS", "Who's Sorry Now?", "Connie lost.jpg", "", "");
    }

    // Inserts one 45 whose ARTISTA, ARTISTB and DISPARTIST all hold artist, TITLEA1 the song
    // upper-cased and SONGA the song as given, and returns the new row's key for gridSetCurrentKey
    // and the RLOC queries. The nine bound values fill the nine placeholders in order, so a new
    // column needs both a '?' and a value at the same place.
    qint64 add(int number, const QString &artist, const QString &song, const QString &s1, const QString &s2,
               const QString &s3)
    {
        QSqlQuery q(Database::connection());
        q.prepare("INSERT INTO recs (RECNUM, ARTISTA, ARTISTB, DISPARTIST, TITLEA1, SONGA, PB, PRINT, PNUM, RECQTY,"
                  " SLVIMAGE1, SLVIMAGE2, SLVIMAGE3, SLVIMAGE4) VALUES (?, ?, ?, ?, ?, ?, '45', 0, 1, 1, ?, ?, ?, '')");
        for (const QVariant &v : QVariantList{number, artist, artist, artist, song.toUpper(), song, s1, s2, s3})
            q.addBindValue(v);
        // EXPECT rather than ASSERT, since gtest's ASSERT can't be used in a function that returns
        // a value; the driver's error text is attached to the failure.
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        return q.lastInsertId().toLongLong();
    }
    // findChild takes the first SleevePage among the window's descendants.
    SleevePage *page(TRecordsF &w) { return w.findChild<SleevePage *>(); }
    QImage shown(QLabel *label) { return label->pixmap().toImage(); }
    // The generic sleeve is converted to the format of what the label shows, so QImage equality
    // compares size and pixels instead of failing on a format difference.
    QImage generic(const QSize &size, QLabel *like)
    {
        return SleevePictures::genericSleeve(size).convertToFormat(shown(like).format());
    }
    // Opening the sleeve page takes both steps: switch the window to its detail page, then pick
    // the page among the PcRecordInfo tabs.
    void openSleevePage(TRecordsF &w)
    {
        w.showDetailPage();
        w.findChild<QTabWidget *>("PcRecordInfo")->setCurrentWidget(page(w));
    }

    RecordsHome home;
    ScriptedPrompter prompter;
    QString folder;
    qint64 elvis = 0, connie = 0;
};

} // namespace

TEST_F(RecordsSleeves, PageShowsTheSlotsAndCaptionsTheCommandsForTheCurrentSlot)
{
    TRecordsF w;
    // A fixed size gives the page and the saved grab the same layout on each run.
    w.resize(1000, 820);
    w.show();
    // ASSERT, since every later check reads the elvis record's slots.
    ASSERT_TRUE(w.gridSetCurrentKey(elvis));
    openSleevePage(w);
    SleevePage *p = page(w);
    // The other slots' thumbnails follow once the window is idle.
    EXPECT_EQ(shown(p->thumbnail(3)).pixel(50, 50), qRgb(255, 255, 255));
    // Runs the deferred thumbnail loads; before this, slot 3 still showed plain white at (50, 50).
    QCoreApplication::processEvents();
    // Opening the page starts on slot 1, which holds the front picture.
    EXPECT_EQ(p->heading()->text(), "Sleeve Image 1");
    EXPECT_EQ(p->selectButton()->text(), "Select Sleeve Image 1");
    EXPECT_EQ(p->fileName()->text(), "Elvis front.jpg");
    EXPECT_TRUE(p->clearButton()->isEnabled());
    // Slots 1 and 3 have files on disk and differ from the generic sleeve, while empty slot 2
    // shows it.
    EXPECT_NE(shown(p->thumbnail(1)), generic(p->thumbnailBox(), p->thumbnail(1)));
    EXPECT_EQ(shown(p->thumbnail(2)), generic(p->thumbnailBox(), p->thumbnail(2)));
    EXPECT_NE(shown(p->thumbnail(3)), generic(p->thumbnailBox(), p->thumbnail(3)));
    EXPECT_EQ(p->thumbnail(3)->toolTip(), "Sleeve image 3");
    // The short wait lets the window paint before grabWindow takes its picture.
    QTest::qWait(20);
    grabWindow(w, "records-sleeve-page");

    // A click on a thumbnail makes that slot current, and the heading and every command caption
    // follow it.
    QTest::mouseClick(p->thumbnail(2), Qt::LeftButton);
    EXPECT_EQ(w.sleeves().currentSlot(), 2);
    EXPECT_EQ(p->heading()->text(), "Sleeve Image 2");
    for (auto [button, text] : {std::pair{p->pasteButton(), "Paste Sleeve Image 2"},
                                {p->selectButton(), "Select Sleeve Image 2"},
                                {p->clearButton(), "Clear Sleeve Image 2"},
                                {p->largerButton(), "View Larger Image 2"}})
        EXPECT_EQ(button->text(), text);
    // Clear is off because slot 2 names no picture.
    EXPECT_FALSE(p->clearButton()->isEnabled());

    // Another record starts again at slot 1; its missing file shows the
    // generic sleeve and keeps its name.
    ASSERT_TRUE(w.gridSetCurrentKey(connie));
    // Changing record resets the current slot to 1 even though slot 2 was picked.
    EXPECT_EQ(w.sleeves().currentSlot(), 1);
    // Connie lost.jpg was never written, so the large picture falls back to the generic sleeve at
    // the large box's size.
    EXPECT_EQ(shown(p->largePicture()), generic(p->largeBox(), p->largePicture()));
    // Only the start is checked: the label begins with the stored name, whatever follows it.
    EXPECT_TRUE(p->fileName()->text().startsWith("Connie lost.jpg"));
    // The missing file's name stays in SLVIMAGE1; showing the generic sleeve does not clear it.
    EXPECT_EQ(w.recordTable().string("SLVIMAGE1"), "Connie lost.jpg");
}

TEST_F(RecordsSleeves, SelectPasteClearAndReorderChangeTheRecordNotTheFolder)
{
    TRecordsF w;
    w.show();
    ASSERT_TRUE(w.gridSetCurrentKey(connie));
    openSleevePage(w);
    SleevePage *p = page(w);
    QStringList offered;
    QStringList orderGiven;
    // The first callback picks a file and the second gives a new slot order; the last two are left
    // empty here.
    w.sleeves().setChoosers(
        [&](const QString &f) {
            offered = SleeveImages::selectableFiles(f);
            return std::optional<QString>("Elvis label.png");
        },
        [&](const QStringList &names) {
            orderGiven = names;
            return std::optional<QStringList>(QStringList{names[1], names[0], names[2], names[3]});
        },
        {}, {});

    // Select into slot 2.
    QTest::mouseClick(p->thumbnail(2), Qt::LeftButton);
    // Select acts on the current slot, 2, picked by the click above.
    p->selectButton()->click();
    // Only the two files on disk are offered; the missing Connie lost.jpg is not.
    EXPECT_EQ(offered, (QStringList{"Elvis front.jpg", "Elvis label.png"}));
    // Selecting edits the record buffer without saving it.
    EXPECT_TRUE(w.recordTable().isEditing());
    EXPECT_EQ(w.recordTable().string("SLVIMAGE2"), "Elvis label.png");
    EXPECT_EQ(w.sleeves().currentSlot(), 2);
    EXPECT_TRUE(p->clearButton()->isEnabled());

    // Paste the clipboard's picture into slot 2, twice, with the explanation on.
    QImage scan(300, 300, QImage::Format_RGB32);
    scan.fill(QColor(0x30, 0x80, 0x30));
    // Puts a picture on the clipboard for Paste to store as a new file in the sleeve folder.
    QApplication::clipboard()->setImage(scan);
    // With showPaste on, Paste first shows its explanation, and the prompter records that one
    // text.
    settings().prefs.showPaste = true;
    p->pasteButton()->click();
    EXPECT_EQ(prompter.texts(), QStringList{SleeveImages::pasteExplanation()});
    // The new file name joins the artist and the song with '_', turns the apostrophe and question
    // mark of the song into '_', then adds a space and the slot: CONNIE FRANCIS_Who_s Sorry Now_
    // 2.jpg.
    EXPECT_EQ(w.recordTable().string("SLVIMAGE2"), "CONNIE FRANCIS_Who_s Sorry Now_ 2.jpg");
    settings().prefs.showPaste = false;
    // A second paste with the explanation off adds no prompt, and since the first name is taken
    // the new file gets (1) before the extension.
    p->pasteButton()->click();
    EXPECT_EQ(prompter.texts().size(), 1);
    EXPECT_EQ(w.recordTable().string("SLVIMAGE2"), "CONNIE FRANCIS_Who_s Sorry Now_ 2(1).jpg");
    // The picture replaced in the slot is left on disk.
    EXPECT_TRUE(QFile::exists(folder + "CONNIE FRANCIS_Who_s Sorry Now_ 2.jpg"));
    // The large picture now shows the pasted image, not the generic sleeve.
    EXPECT_NE(shown(p->largePicture()), generic(p->largeBox(), p->largePicture()));

    // A clipboard holding text only.
    QApplication::clipboard()->setText("Who's Sorry Now?");
    // Text alone on the clipboard gives this message and leaves SLVIMAGE2 as it was.
    p->pasteButton()->click();
    EXPECT_EQ(prompter.lastText(), "The information copied to the clipboard\nis not a valid image type.\n\n"
                                   "The paste function needs an image\ncopied from a website.");
    EXPECT_EQ(w.recordTable().string("SLVIMAGE2"), "CONNIE FRANCIS_Who_s Sorry Now_ 2(1).jpg");

    // Clear keeps the file.
    prompter.answer(Prompter::Answer::Ok);
    // The queued Ok answers the confirmation Clear asks for.
    p->clearButton()->click();
    // Clear empties the field only; the file stays and the Clear button turns off.
    EXPECT_EQ(w.recordTable().string("SLVIMAGE2"), "");
    EXPECT_TRUE(QFile::exists(folder + "CONNIE FRANCIS_Who_s Sorry Now_ 2(1).jpg"));
    EXPECT_FALSE(p->clearButton()->isEnabled());

    // Reorder: slot 1 becomes current again.
    ASSERT_TRUE(w.saveRecord());
    // The save above stores the cleared slot, so the order chooser gets slot 2 as an empty string.
    p->reorderButton()->click();
    // All four slots are passed, empty ones as "".
    EXPECT_EQ(orderGiven, (QStringList{"Connie lost.jpg", "", "", ""}));
    // After a reorder, slot 1 is current again.
    EXPECT_EQ(w.sleeves().currentSlot(), 1);
    // Saving stores the swapped order: slot 1 empty, slot 2 the missing file's name.
    ASSERT_TRUE(w.saveRecord());
    EXPECT_EQ(scalar("SELECT SLVIMAGE1 FROM recs WHERE RLOC = ?", {connie}).toString(), "");
    EXPECT_EQ(scalar("SELECT SLVIMAGE2 FROM recs WHERE RLOC = ?", {connie}).toString(), "Connie lost.jpg");
    // Clear stays off because the current slot 1 is now empty.
    EXPECT_FALSE(p->clearButton()->isEnabled());
}

TEST_F(RecordsSleeves, ViewerFollowsTheRecordAndKeepsItsPlace)
{
    // The viewer is placed from these settings when the window creates it.
    settings().sleeveLeft = 120;
    settings().sleeveTop = 90;
    {
        TRecordsF w;
        w.resize(1000, 820);
        w.show();
        ASSERT_TRUE(w.gridSetCurrentKey(elvis));
        // LbSleeve is a label that works as a Show/Hide link for the viewer.
        auto *link = w.findChild<QLabel *>("LbSleeve");
        ASSERT_TRUE(link);
        EXPECT_TRUE(link->isEnabled());
        EXPECT_EQ(link->text(), "Show Sleeve Image");
        // The viewer exists before it is first shown, already at the saved position.
        TSleeveF *viewer = w.sleeves().viewer();
        ASSERT_TRUE(viewer);
        EXPECT_FALSE(viewer->isVisible());
        EXPECT_EQ(viewer->pos(), QPoint(120, 90));

        // A click on the link shows the viewer and flips the link text to Hide.
        QTest::mouseClick(link, Qt::LeftButton);
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_EQ(link->text(), "Hide Sleeve Image");
        // The viewer's own slot buttons pick slot 3, the label picture.
        viewer->slotButtons()->button(3)->click();
        EXPECT_EQ(viewer->heading()->text(), "Sleeve Image 3");
        // Kept to prove below that the viewer changes picture with the record.
        const QImage elvisLabel = shown(viewer->picture());
        QTest::qWait(20);
        grabWindow(*viewer, "records-sleeve-viewer");

        // The next record shows in it at slot 1.
        ASSERT_TRUE(w.gridSetCurrentKey(connie));
        // A new record resets the viewer to slot 1; its missing file shows the generic sleeve,
        // compared at 170 by 154.
        EXPECT_EQ(viewer->heading()->text(), "Sleeve Image 1");
        EXPECT_EQ(shown(viewer->picture()), generic({170, 154}, viewer->picture()));
        EXPECT_NE(shown(viewer->picture()), elvisLabel);

        // "Sleeve Detail Page" opens the sleeve page from the grid.
        EXPECT_FALSE(w.isDetailPage());
        // BtSleeveDetail switches the window from the grid to the detail page, with the sleeve tab
        // current.
        viewer->findChild<QPushButton *>("BtSleeveDetail")->click();
        EXPECT_TRUE(w.isDetailPage());
        EXPECT_EQ(w.findChild<QTabWidget *>("PcRecordInfo")->currentWidget(), page(w));

        // Hide, and the link again.
        viewer->findChild<QPushButton *>("BtHide")->click();
        // BtHide hides the viewer, and the link text goes back to Show.
        EXPECT_FALSE(viewer->isVisible());
        EXPECT_EQ(link->text(), "Show Sleeve Image");
        QTest::mouseClick(link, Qt::LeftButton);
        EXPECT_TRUE(viewer->isVisible());
        // The moved position is the one checked in settings once the window is gone.
        viewer->move(300, 210);
        // Closing the window also hides the viewer and resets the link.
        w.reject();
        EXPECT_FALSE(viewer->isVisible());
        EXPECT_EQ(link->text(), "Show Sleeve Image");
    }
    // Leaving the block destroys the window; by then the viewer's last position is in settings.
    EXPECT_EQ(settings().sleeveLeft, 300);
    EXPECT_EQ(settings().sleeveTop, 210);
    // A new window creates its viewer at the stored position.
    TRecordsF again;
    again.show();
    EXPECT_EQ(again.sleeves().viewer()->pos(), QPoint(300, 210));
}

TEST_F(RecordsSleeves, ViewLargerOpensOnTheCurrentSlot)
{
    TRecordsF w;
    w.show();
    ASSERT_TRUE(w.gridSetCurrentKey(elvis));
    openSleevePage(w);
    QStringList names;
    int slotShown = 0;
    // The third chooser gets every slot's name and the current slot, and returns nothing.
    w.sleeves().setChoosers({}, {}, [&](const QStringList &n, int slot) {
        names = n;
        slotShown = slot;
    }, {});
    QTest::mouseClick(page(w)->thumbnail(3), Qt::LeftButton);
    // A click on the large picture passes slot 3, the one picked just before.
    QTest::mouseClick(page(w)->largePicture(), Qt::LeftButton);
    EXPECT_EQ(slotShown, 3);
    // Four names in slot order, with empty slots as "".
    EXPECT_EQ(names, (QStringList{"Elvis front.jpg", "", "Elvis label.png", ""}));
}

TEST_F(RecordsSleeves, DifferentArtistsListGoesToTheChosenRecord)
{
    // Only the elvis record now has A and B artists that differ, so the list holds one row; the
    // connie record's two artists are the same.
    exec("UPDATE recs SET ARTISTB = 'THE JORDANAIRES', DISPARTB = 'JORDANAIRES' WHERE RLOC = ?", {elvis});
    TRecordsF w;
    w.show();
    ASSERT_TRUE(w.gridSetCurrentKey(connie));
    int listed = -1;
    DialogScripts dialogs;
    // onNext scripts the next TBSideCrossF dialog: it notes the row count, picks row 0 and goes to
    // that record.
    dialogs.onNext<TBSideCrossF>([&](TBSideCrossF *d) {
        listed = int(d->rows().size());
        d->setCurrentRow(0);
        d->goToRecord();
    });
    QAction *entry = w.findChild<QAction *>("MnBSideCross");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->text(), "&Different A and B Side Artists");
    entry->trigger();
    EXPECT_TRUE(dialogs.ran());
    EXPECT_EQ(listed, 1);
    // The session's openRecordsAfter flag stays false, and both the grid and the record buffer end
    // on the listed record.
    EXPECT_FALSE(session().openRecordsAfter);
    EXPECT_EQ(w.gridCurrentKey(), elvis);
    EXPECT_EQ(w.recordTable().key(), elvis);
}

// Showing the detail page again starts the sleeve page at slot 1, also for
// the same record.
TEST_F(RecordsSleeves, ShowingTheDetailPageStartsAtSlotOne)
{
    TRecordsF w;
    w.resize(1000, 700);
    w.show();
    ASSERT_TRUE(w.gridSetCurrentKey(elvis));
    openSleevePage(w);
    QTest::mouseClick(page(w)->thumbnail(3), Qt::LeftButton);
    // ASSERT, because the reset checked below only means something if slot 3 was current.
    ASSERT_EQ(w.sleeves().currentSlot(), 3);
    w.showGridPage();
    // Showing the detail page again resets to slot 1 for the same record.
    w.showDetailPage();
    EXPECT_EQ(w.sleeves().currentSlot(), 1);
    w.findChild<QTabWidget *>("PcRecordInfo")->setCurrentWidget(page(w));
    // Lets the page refresh before its heading and file name are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(page(w)->heading()->text(), "Sleeve Image 1");
    EXPECT_EQ(page(w)->fileName()->text(), "Elvis front.jpg");
}
