/*
 * Tests the window that lists records whose A-side and B-side artists differ, using a recs table
 * seeded by the fixture. The table holds four chosen records and forty more pairing THE PLATTERS
 * with BUDDY HOLLY. Only the ELVIS PRESLEY record has the same artist on both sides, so 3 + 40 =
 * 43 records are listed. One test changes the name format, separator, sort side, row layout and
 * auto height, then reads them back from the CrossRef section of the settings file and from a
 * second window. The other tests check the Go To Record hand-off through the session and printing
 * through the showReport hook.
 */
#include "reports/ui/TBSideCrossF.h"

#include "ConnectedHome.h"
#include "ScriptedPrompter.h"
#include "WindowPictures.h"
#include "app/Database.h"
#include "app/Session.h"
#include "platform/IniFile.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

class CrossArtistsWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears the table so every test starts from exactly these 44 records, with RECNUM
        // counting from 1 in insert order.
        homedb::exec("DELETE FROM recs");
        // Each row gives, in insert order, ARTISTA, DISPARTA, SONGA, ARTISTB, DISPARTB and SONGB.
        const char *records[][6] = {
            {"LES PAUL", "PAUL LES", "How High The Moon", "MARY FORD", "FORD MARY", "Walkin' And Whistlin' Blues"},
            {"ELVIS PRESLEY", "PRESLEY ELVIS", "Hound Dog", "ELVIS PRESLEY", "PRESLEY ELVIS", "Don't Be Cruel"},
            {"BING CROSBY", "CROSBY BING", "White Christmas", "ANDREWS SISTERS", "ANDREWS SISTERS",
             "Jingle Bells (a very long B side title that needs more than one line in the grid when rows grow)"},
            {"ABBA", "ABBA", "Waterloo", "THE BEATLES", "BEATLES", "Help!"},
        };
        int n = 0;
        for (const auto &r : records)
            homedb::exec("INSERT INTO recs (RECNUM, ARTISTA, DISPARTA, SONGA, ARTISTB, DISPARTB, SONGB)"
                         " VALUES (?, ?, ?, ?, ?, ?, ?)",
                         {++n, r[0], r[1], r[2], r[3], r[4], r[5]});
        // Forty more records with different artists on each side, numbered Song 0..39 and Other
        // 0..39, which bring the listed count to 43.
        for (int i = 0; i < 40; ++i)
            homedb::exec("INSERT INTO recs (RECNUM, ARTISTA, DISPARTA, SONGA, ARTISTB, DISPARTB, SONGB)"
                         " VALUES (?, 'THE PLATTERS', 'PLATTERS', ?, 'BUDDY HOLLY', 'HOLLY BUDDY', ?)",
                         {++n, QStringLiteral("Song %1").arg(i), QStringLiteral("Other %1").arg(i)});
    }
    // The settings file in the data folder; the window's options are read back from it after the
    // window is gone.
    QString ini() const { return settingsFilePath(programFolders().data); }

    ConnectedHome home{{QStringLiteral("SL6Data.db")}};
    ScriptedPrompter prompter;
};

} // namespace

TEST_F(CrossArtistsWindow, OptionsRebuildTheListAndAreKept)
{
    {
        // Built inside an inner block so the window no longer exists when the settings file is
        // read below.
        TBSideCrossF w(Database::connection(), ini());
        w.resize(1000, 600);
        EXPECT_EQ(w.windowTitle(), "Different A-Side and B-Side Artists");
        ASSERT_EQ(w.rows().size(), 43);
        // By default each side shows the DISPARTA or DISPARTB name joined to the song by " - ",
        // and the list is ordered on the A side, so "ABBA" comes before "CROSBY BING".
        EXPECT_EQ(w.rows().first().aSide, "ABBA - Waterloo");      // file names, sorted on the A side
        EXPECT_EQ(w.rows().at(1).aSide, "CROSBY BING - White Christmas");
        EXPECT_EQ(w.countLabel()->text(), "Records: 43");
        EXPECT_EQ(w.grid()->model()->columnCount(), 1);           // two rows per record
        EXPECT_EQ(w.grid()->columnWidth(0), 716);
        grabWindow(w, "cross-artists-two-rows");

        // With this name format the names come from ARTISTA and ARTISTB, so the B side reads "THE
        // BEATLES", and separator 2 gives " : ".
        w.setNameFormat(CrossArtists::TitleStripName);
        w.setSeparator(2);
        EXPECT_EQ(w.rows().first().aSide, "ABBA : Waterloo");
        EXPECT_EQ(w.rows().first().bSide, "THE BEATLES : Help!");
        // Sorted on the B side, ANDREWS SISTERS comes before BUDDY HOLLY, MARY FORD and THE
        // BEATLES, so the Bing Crosby record moves to the top.
        w.setSortSide(CrossArtists::SortOnB);
        EXPECT_EQ(w.rows().first().bSide, "ANDREWS SISTERS : Jingle Bells (a very long B side title that needs more "
                                          "than one line in the grid when rows grow)");
        // Side by side, the grid shows one column per side, not one column holding two rows per
        // record.
        w.setTwoRows(false);
        EXPECT_EQ(w.grid()->model()->columnCount(), 2);
        EXPECT_EQ(w.grid()->columnWidth(1), 358);
        // Auto height: the long B side takes more room than a one-line row.
        const int grown = w.grid()->rowHeight(0);
        // With auto height off the first row shrinks back to one line, so it is lower than the
        // height it had for the long B-side title.
        w.setAutoHeight(false);
        EXPECT_LT(w.grid()->rowHeight(0), grown);
        grabWindow(w, "cross-artists-side-by-side");
        w.reject();
    }
    const IniFile settings(ini());
    // Each option set above comes back from the CrossRef section: ASideField 1 is the title-strip
    // name format and SortSide 1 is sorting on B.
    EXPECT_EQ(settings.readInteger("CrossRef", "ASideField", -1), 1);
    EXPECT_EQ(settings.readInteger("CrossRef", "Separator", -1), 2);
    EXPECT_EQ(settings.readInteger("CrossRef", "SortSide", -1), 1);
    EXPECT_FALSE(settings.readBool("CrossRef", "Preview", true));
    // A new window reads the kept options, so it sorts on B with " : " and the ARTISTA name. The
    // record whose B side is ANDREWS SISTERS is first, and it reads "BING CROSBY : White
    // Christmas".
    TBSideCrossF again(Database::connection(), ini());
    EXPECT_EQ(again.rows().first().aSide, "BING CROSBY : White Christmas");
}

TEST_F(CrossArtistsWindow, GoToRecordLeavesTheChosenRecord)
{
    // Set before the window opens, to show that opening the window clears a stale hand-off.
    session().openRecordsAfter = true; // left over: cleared when the window opens
    TBSideCrossF w(Database::connection(), ini());
    EXPECT_FALSE(session().openRecordsAfter);
    // Row 1 of the default A-side order is the Bing Crosby record, as the first test shows.
    w.setCurrentRow(1);
    w.findChild<QPushButton *>("BtGoToRecord")->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(session().openRecordsAfter);
    // The hand-off carries the record's RLOC, taken here from the database, not its RECNUM.
    EXPECT_EQ(session().openRecordsRloc, homedb::scalar("SELECT RLOC FROM recs WHERE ARTISTA = 'BING CROSBY'").toLongLong());
}

TEST_F(CrossArtistsWindow, PrintShowsTheListInTheChosenLayout)
{
    TBSideCrossF w(Database::connection(), ini());
    BandReport shown;
    QString title;
    // Captures the report and its title in place of showing a viewer, so the test can inspect what
    // Print built.
    w.showReport = [&](const BandReport &r, const QString &t) {
        shown = r;
        title = t;
    };
    w.setPrintLayout(CrossArtists::TwoColumns);
    w.setPaper(CrossArtists::A4);
    w.findChild<QPushButton *>("BtPrint")->click();
    EXPECT_EQ(title, "Different A-Side and B-Side Artists");
    // One band for each of the 43 listed records.
    EXPECT_EQ(shown.bandCount(), 43);
    EXPECT_EQ(shown.setup().columnLefts.size(), 2);
    // The PDFs of both layouts are written only when a picture folder is set; the checks above run
    // either way.
    if (!grabFolder().isEmpty()) {
        shown.writePdf(grabFolder() + "/cross-artists-two-columns.pdf");
        w.setPrintLayout(CrossArtists::SingleRow);
        w.setPaper(CrossArtists::Letter);
        w.findChild<QPushButton *>("BtPrint")->click();
        shown.writePdf(grabFolder() + "/cross-artists-single-row.pdf");
    }
}
