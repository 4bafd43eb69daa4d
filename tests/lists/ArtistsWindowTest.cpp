/*
 * Drives the artists window (TArtistsF) and the file-name dialog (TArtFileF) through their named
 * child widgets and checks the artist list, incremental search, the page switches, the saved
 * column layout and the printouts. The ArtistsWindow fixture extends ArtistsFixture. Its SetUp
 * points the program folders at a temporary home, then seeds six artists and five records. Each
 * test builds a window on the fixture's database, shows it, and finds widgets and actions by
 * object name. Printouts never reach a preview: the tests replace the window's showReport callback
 * with a lambda that keeps the reports, and then read their elements by name.
 */
#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "lists/ArtistReports.h"
#include "lists/ui/TArtFileF.h"
#include "lists/ui/TArtistsF.h"
#include "platform/GridLayout.h"
#include "platform/ui/LinkLabel.h"
#include "records/RecordRules.h"

#include "ArtistsFixture.h"
#include "TempHome.h"
#include "WindowPictures.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace {

// Where the printouts go for a look.
QString pictureFolder()
{
    // The folder sits under the temporary home's bin directory. mkpath creates any missing parent
    // folders and does nothing if the folder already exists, so every call returns the same usable
    // path.
    const QString dir = TempHome::binDir() + QStringLiteral("/pictures/lists");
    QDir().mkpath(dir);
    return dir;
}

// The windows as the collector sees them, saved when STYLANO_GRAB_DIR is set.
void grab(QWidget &w, const QString &name)
{
    // A thin wrapper over the shared grabWindow helper, so the calls in this file stay short.
    grabWindow(w, name);
}

} // namespace

// Adds to ArtistsFixture the list data that every test here relies on, and a helper that fails the
// test when a widget name is not found.
class ArtistsWindow : public ArtistsFixture
{
protected:
    void SetUp() override
    {
        ArtistsFixture::SetUp();
        // The folders are rooted in the test's own home and created before any window exists.
        // Files the windows write, such as the column layout checked later, then stay out of any
        // real install.
        programFolders() = ProgramFolders::forHome(home.path());
        programFolders().createMissing();
        // The first argument is the name searched and shown under "Title Strip Name". The second
        // is the file name that the printed list sorts by. "Sam & Dave" has the same text in both
        // and gets no record, which the no-records test depends on.
        artist("The Who", "Who, The");
        artist("Buddy Holly", "Holly, Buddy");
        artist("Sam & Dave", "Sam & Dave");
        artist("Sinead O'Connor", "O'Connor, Sinead");
        artist("The Crickets", "Crickets, The");
        artist("Buddy Knox", "Knox, Buddy");
        // Buddy Holly appears on four of these records, as the A or the B side. The records at 64
        // and 65 put The Crickets on the other side, which gives the six rows and the two "Other"
        // lines checked later.
        record("Buddy Holly", "Peggy Sue", "Buddy Holly", "Everyday");
        record("The Crickets", "That'll Be The Day", "Buddy Holly", "I'm Lookin' For Someone To Love");
        record("Buddy Holly", "Rave On", "The Crickets", "Take Your Time");
        // The returned id is compared later with the session's openRecordsRloc, and rec() looks up
        // the record by it.
        holly = record("Buddy Holly", "It Doesn't Matter Anymore", "Buddy Holly", "Raining In My Heart");
        record("The Who", "My Generation", "The Who", "Shout And Shimmy");
        // Cleared so that a flag left over from an earlier test cannot make the Go To Record check
        // pass by itself.
        session().openRecordsAfter = false;
    }

    // Uses EXPECT rather than ASSERT. A missing name is reported with the name in the failure
    // message, and the lookup returns whatever findChild found.
    template <typename T>
    T *find(TArtistsF &w, const char *name)
    {
        T *child = w.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    TempHome home;
    // Zero until SetUp stores the id of the record made at 66.
    qint64 holly = 0;
};

TEST_F(ArtistsWindow, ListRecordsByAndGoToRecord)
{
    TArtistsF w(tdb.db(), nullptr);
    w.show();
    auto *grid = find<QTableView>(w, "ArtistTable");
    // The six artists seeded in SetUp.
    EXPECT_EQ(grid->model()->rowCount(), 6);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "Title Strip Name");
    EXPECT_EQ(find<QLabel>(w, "LbCount")->text(), "6 Artists");

    // Incremental search on the title strip names, and Enter for the records.
    QTest::keyClicks(grid, "bu");
    // "bu" matches the title strip names of both Buddy Holly and Buddy Knox, and the search lands
    // on Holly.
    EXPECT_EQ(w.currentArtist().name, "Buddy Holly");
    // The keys add to the search text, which becomes "buddy k". That text matches only Buddy Knox.
    QTest::keyClicks(grid, "ddy k");
    EXPECT_EQ(w.currentArtist().name, "Buddy Knox");
    // Two Backspaces remove "k" and the space, leaving "buddy", so the search goes back to the
    // first match.
    QTest::keyClick(grid, Qt::Key_Backspace);
    QTest::keyClick(grid, Qt::Key_Backspace);
    EXPECT_EQ(w.currentArtist().name, "Buddy Holly");

    // Called directly so that the menu texts follow the artist the search has just selected.
    w.updateMenus();
    EXPECT_EQ(find<QAction>(w, "MnRecordsBy")->text(), "Records by Buddy Holly");
    EXPECT_EQ(find<QAction>(w, "PmDelete")->text(), "Delete Buddy Holly");
    // Enabled for Buddy Holly, whose two names differ. The layout test shows the popup twin
    // disabled for Sam & Dave, whose two names are the same.
    EXPECT_TRUE(find<QAction>(w, "MnFileToTitle")->isEnabled());

    // Return on the grid opens the records-by page for the current artist.
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_EQ(w.page(), TArtistsF::Page::RecordsBy);
    EXPECT_EQ(find<QLabel>(w, "LbHeading")->text(), "Records by Buddy Holly");
    EXPECT_EQ(find<QPushButton>(w, "BtClose")->text(), "Back");
    EXPECT_TRUE(find<QPushButton>(w, "BtGoToRecord")->isVisible());
    auto *records = find<QTableWidget>(w, "GrRecordsBy");
    // Four records, two of them with the other artist on a line below.
    EXPECT_EQ(records->rowCount(), 6);
    EXPECT_EQ(records->item(0, 0)->text(), "It Doesn't Matter Anymore");
    // The other-artist line is indented, so it is trimmed before the compare.
    EXPECT_EQ(records->item(3, 0)->text().trimmed(), "The Crickets - B Side");
    EXPECT_TRUE(find<QLabel>(w, "LbOtherArtist")->isVisible());
    grab(w, "artists-records-by");

    // A row must be current before Go To Record. The click stores that record's RLOC in the
    // session, sets openRecordsAfter and accepts the dialog.
    records->setCurrentCell(0, 0);
    find<QPushButton>(w, "BtGoToRecord")->click();
    EXPECT_TRUE(session().openRecordsAfter);
    EXPECT_EQ(session().openRecordsRloc, holly);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Reset so that the session flag does not carry over into later tests.
    session().openRecordsAfter = false;
}

TEST_F(ArtistsWindow, ListPageLooksRightAndKeepsItsLayout)
{
    {
        TArtistsF w(tdb.db(), nullptr);
        w.show();
        auto *grid = find<QTableView>(w, "ArtistTable");
        // Both a width and a column order are changed, so that the reopened window can show that
        // each was saved and restored.
        grid->setColumnWidth(1, 150);
        grid->horizontalHeader()->moveSection(1, 0);
        w.selectArtist("Sam & Dave");
        w.updateMenus();
        // The ampersand is doubled because in Qt action text a single "&" marks a mnemonic.
        EXPECT_EQ(find<QAction>(w, "MnModifyArtist")->text(), "Modify Sam && Dave");
        EXPECT_FALSE(find<QAction>(w, "PmFileToTitle")->isEnabled());
        grab(w, "artists-list");
        // The first window closes and is destroyed inside this block, before the check that the
        // layout file exists and before a second window reads it.
        w.reject();
    }
    ASSERT_TRUE(QFile::exists(TArtistsF::layoutFile()));
    TArtistsF again(tdb.db(), nullptr);
    again.show();
    auto *header = find<QTableView>(again, "ArtistTable")->horizontalHeader();
    // After the move, visual position 0 holds logical column 1.
    EXPECT_EQ(header->logicalIndex(0), 1);
    EXPECT_EQ(find<QTableView>(again, "ArtistTable")->columnWidth(1), 150);
}

TEST_F(ArtistsWindow, ArtistWithoutRecords)
{
    TArtistsF w(tdb.db(), nullptr);
    w.show();
    ASSERT_TRUE(w.selectArtist("Sam & Dave"));
    w.showRecordsBy();
    // The texts are compared exactly as the window builds them, including the double space. With
    // no records the page stays on the list.
    EXPECT_EQ(prompter.texts(), QStringList({"There are no records by  Sam && Dave"}));
    EXPECT_EQ(w.page(), TArtistsF::Page::List);

    w.showDelete();
    // With no records the list holds a placeholder line at index 3, padded by 40 spaces. Only
    // deleting the name is offered, and the option group is locked.
    EXPECT_EQ(find<QListWidget>(w, "LbxRecords")->item(3)->text(), QString(40, ' ') + "No Records Found");
    EXPECT_TRUE(find<QRadioButton>(w, "RbDelNameOnly")->isChecked());
    EXPECT_FALSE(find<QWidget>(w, "RgDelete")->isEnabled());
    // The Yes answer is queued before the click so that the confirmation is answered. The artist
    // count then drops from 6 to 5.
    prompter.answer(Prompter::Answer::Yes);
    find<QPushButton>(w, "BtDelete")->click();
    EXPECT_EQ(w.page(), TArtistsF::Page::List);
    EXPECT_EQ(find<QTableView>(w, "ArtistTable")->model()->rowCount(), 5);
}

TEST_F(ArtistsWindow, ModifyPageWaitsForAnOption)
{
    TArtistsF w(tdb.db(), nullptr);
    w.show();
    ASSERT_TRUE(w.selectArtist("Buddy Holly"));
    w.showModify();
    EXPECT_EQ(find<QLabel>(w, "LbHeading")->text(), "Modify Buddy Holly");
    auto *modify = find<QPushButton>(w, "BtModify");
    // Modify stays disabled until one of the options is picked.
    EXPECT_FALSE(modify->isEnabled());
    find<QRadioButton>(w, "RbModUpdateRecords")->setChecked(true);
    EXPECT_TRUE(modify->isEnabled());
    find<QLineEdit>(w, "EdModArtName")->setText("Buddy Holly & The Crickets");
    find<QLineEdit>(w, "EdModFileName")->setText("Holly, Buddy & The Crickets");
    modify->click();
    EXPECT_EQ(w.page(), TArtistsF::Page::List);
    EXPECT_EQ(w.currentArtist().name, "Buddy Holly & The Crickets");
    // The update-records option also rewrote the A-side artist of the stored record, not only the
    // list entry.
    EXPECT_EQ(rec(holly).artistA, "Buddy Holly & The Crickets");
}

TEST_F(ArtistsWindow, AddPageProposesTheFileName)
{
    TArtistsF w(tdb.db(), nullptr);
    w.show();
    w.showAdd();
    auto *name = find<QLineEdit>(w, "EdNewArtName");
    name->setText("The Ronettes");
    // setText does not emit editingFinished, so the signal is emitted by hand to trigger the
    // proposed file name. A leading "The" moves to the end after a comma.
    Q_EMIT name->editingFinished();
    EXPECT_EQ(find<QLineEdit>(w, "EdNewFileName")->text(), "Ronettes, The");
    EXPECT_EQ(find<LinkLabel>(w, "LbRevert")->text(), "Revert to The Ronettes");
    // The revert link puts back the name exactly as typed.
    Q_EMIT find<LinkLabel>(w, "LbRevert")->clicked();
    EXPECT_EQ(find<QLineEdit>(w, "EdNewFileName")->text(), "The Ronettes");
    find<QPushButton>(w, "BtSave")->click();
    EXPECT_EQ(w.page(), TArtistsF::Page::List);
    EXPECT_EQ(w.currentArtist().name, "The Ronettes");
}

TEST_F(ArtistsWindow, PrintedArtistListAndRecordsBy)
{
    // A list long enough for two pages.
    for (int i = 1; i <= 130; ++i)
        artist(QStringLiteral("Artist %1").arg(i, 3, 10, QLatin1Char('0')),
               QStringLiteral("%1, Artist").arg(i, 3, 10, QLatin1Char('0')));
    TArtistsF w(tdb.db(), nullptr);
    QList<std::pair<QString, BandReport>> shown;
    // Each report is captured together with its title instead of being shown. The lambda refers to
    // the local list by reference.
    w.showReport = [&](const BandReport &report, const QString &title) { shown.append({title, report}); };
    w.printArtistList(true);
    ASSERT_EQ(shown.size(), 1);
    const BandReport &list = shown[0].second;
    EXPECT_EQ(list.pageCount(), 2);
    QStringList names, summary, feet;
    // Elements are read page by page, so that names, the summary and the page footers are
    // collected from both pages.
    for (int p = 0; p < list.pageCount(); ++p)
        for (const BandElement &e : list.elements(p)) {
            if (e.name == "Name")
                names << e.text;
            if (e.name == "Summary")
                summary << e.text;
            if (e.name == "PageOfPages")
                feet << e.text;
        }
    // 136 is the 130 added here plus the six from SetUp.
    EXPECT_EQ(names.size(), 136);
    EXPECT_EQ(names.first(), "001, Artist"); // file name order
    // The summary appears once in the whole report, while the footer appears once on each page.
    EXPECT_EQ(summary, QStringList({"136 Artists"}));
    EXPECT_EQ(feet, QStringList({"Page 1 of 2", "Page 2 of 2"}));
    const QString pdf = pictureFolder() + "/artist-list.pdf";
    // Written out so the printed layout can be looked at.
    ASSERT_TRUE(list.writePdf(pdf));

    ASSERT_TRUE(w.selectArtist("Buddy Holly"));
    // The records-by page is opened first, and its printout becomes the second captured report.
    w.showRecordsBy();
    w.printRecordsBy();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].first, "Records by Buddy Holly");
    QStringList others;
    for (const BandElement &e : shown[1].second.elements(0)) {
        // Every row carries an "Other" element, which is empty when the record has no other
        // artist. Only the filled ones are kept, giving the two Crickets lines.
        if (e.name == "Other" && !e.text.isEmpty())
            others << e.text;
        if (e.name == "Summary") {
            // The summary counts the four records, not the six rows that include the other-artist
            // lines.
            EXPECT_EQ(e.text, "4 Records");
        }
    }
    EXPECT_EQ(others, QStringList({"The Crickets - B Side", "The Crickets - A Side"}));
    ASSERT_TRUE(shown[1].second.writePdf(pictureFolder() + "/records-by.pdf"));
}

TEST(ArtFileDialog, OkNeedsAFileNameAndTheLinkRevertsToTheName)
{
    TArtFileF dialog;
    // The file name differs from the name, so OK starts enabled.
    dialog.setUp("The Who", "Who, The", false, true);
    auto *ok = dialog.findChild<QPushButton *>("BtOK");
    auto *edit = dialog.findChild<QLineEdit *>("EdArtFile");
    EXPECT_EQ(dialog.findChild<QLabel *>("LbArtName")->text(), "File Name for The Who");
    EXPECT_TRUE(ok->isEnabled());
    // Text made only of spaces counts as empty and disables OK.
    edit->setText("   ");
    EXPECT_FALSE(ok->isEnabled());
    // The link's signal is emitted directly. Reverting fills the box with the name, which turns OK
    // back on.
    Q_EMIT dialog.findChild<LinkLabel *>("LbRevert")->clicked();
    EXPECT_EQ(edit->text(), "The Who");
    EXPECT_TRUE(ok->isEnabled());

    TArtFileF upper;
    // With both flags swapped, the file name comes back in capitals and the revert link shows a
    // fixed text instead of the name.
    upper.setUp("the who", "who, the", true, false);
    EXPECT_EQ(upper.fileName(), "WHO, THE");
    EXPECT_EQ(upper.findChild<QLabel *>("LbRevert")->text(), "Revert to Title Strip Name");
}
