/*
 * Drives the record list windows against a fixture database of five records and two locations:
 * modify selected, select existing value, find, songs, grid list, printouts and preview. The
 * fixture's scripted prompter answers each question and records every text shown. When a grab
 * folder is set, windows are kept as pictures and reports as PDF files.
 */
#include "records/GridList.h"
#include "records/ui/ExistingValueDialog.h"
#include "records/ui/ListPreviewDialog.h"
#include "records/ui/TRecFindF.h"
#include "records/ui/TRecordSelModF.h"
#include "records/ui/TSongsF.h"

#include "RecordsFixture.h"
#include "TempHome.h"
#include "WindowPictures.h"
#include "app/Session.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace {

using Answer = Prompter::Answer;

// With STYLANO_GRAB_DIR set to a folder, windows and printouts are saved
// there as pictures and PDF files for a look by eye.
void keepPicture(QWidget &w, const QString &name)
{
    // With no grab folder set, nothing is written, so the tests run without leaving files.
    if (!grabFolder().isEmpty())
        grabWindow(w, name);
}

// The PDF is named after the given name plus ".pdf" inside the grab folder.
void keepPdf(const BandReport &report, const QString &name)
{
    const QString dir = grabFolder();
    if (!dir.isEmpty())
        report.writePdf(dir + QLatin1Char('/') + name + QStringLiteral(".pdf"));
}

class ListWindowsTest : public RecordsFixture
{
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        // keys holds the new rows' keys in insertion order; the tests pick records by index, as
        // keys[3] in the find test.
        keys = addRecords(fiveRecords());
        addLocation("Diner");
        addLocation("Den");
        // Cleared so the songs test's go-to-record, which sets it, starts from false and the test
        // can reset it afterwards.
        session().openRecordsAfter = false;
    }
    QList<qint64> keys;
    // A temporary home folder; the songs window saves its options there, and the test loads them
    // back from it.
    TempHome home;
};

} // namespace

// With no column chosen, there is nothing to edit, so Update stays disabled.
TEST_F(ListWindowsTest, ModifySelectedWindowOffersTheEditorOfTheColumnType)
{
    TRecordSelModF w({keys[0], keys[1]}, nullptr, tdb.db());
    EXPECT_EQ(w.currentColumn(), nullptr);
    EXPECT_FALSE(w.findChild<QPushButton *>("BtUpdate")->isEnabled());

    // A text column gets a text editor, shows an empty value as "<Blank>" and offers the
    // existing-values button.
    ASSERT_TRUE(w.selectColumn("LABEL"));
    EXPECT_EQ(w.editorValue(), "<Blank>");
    EXPECT_EQ(w.findChild<QLabel *>("LbEditHint")->text(), "Enter replacement text");
    EXPECT_EQ(w.findChild<QPushButton *>("BtSelectExisting")->toolTip(), "Select an existing value for Label");
    keepPicture(w, "modify-selected-label");

    ASSERT_TRUE(w.selectColumn("CUSTOMD1"));
    auto *date = w.findChild<QDateEdit *>("EdDate");
    // The date editor accepts dates from 1 January 1900 up to today.
    EXPECT_EQ(date->minimumDate(), QDate(1900, 1, 1));
    EXPECT_EQ(date->maximumDate(), QDate::currentDate());
    EXPECT_EQ(w.findChild<QLabel *>("LbEditHint")->text(), "Enter replacement date");
    keepPicture(w, "modify-selected-date");

    // A True/False column hides the existing-values button, since there is nothing to choose
    // beyond the two values.
    ASSERT_TRUE(w.selectColumn("EP"));
    EXPECT_TRUE(w.findChild<QPushButton *>("BtSelectExisting")->isHidden());
    EXPECT_EQ(w.findChild<QLabel *>("LbEditHint")->text(), "Select True or False");
}

TEST_F(ListWindowsTest, SelectWindowPicksAStoredValue)
{
    // The values are listed in the given order, so row 2 is "DECCA" and chosenIndex() returns that
    // same row.
    ExistingValueDialog w("Label", {"<Blank>", "CAPITOL", "DECCA"});
    EXPECT_EQ(w.windowTitle(), "Select");
    EXPECT_EQ(w.findChild<QLabel *>("LbSelectFor")->text(), "Select an Existing Value For Label");
    w.list()->setCurrentRow(2);
    EXPECT_EQ(w.chosenIndex(), 2);
    keepPicture(w, "select-existing");
}

TEST_F(ListWindowsTest, ModifySelectedWindowUpdatesAndReportsTheUnselectAnswer)
{
    TRecordSelModF w({keys[0], keys[1]}, nullptr, tdb.db());
    w.selectColumn("STYLE");
    w.setEditorValue(QStringLiteral("ROCKABILLY"));
    // Two Yes answers: the first answers the update question recorded below, and the second is
    // what commandResult().clearSelection reports.
    prompter.answer(Answer::Yes).answer(Answer::Yes);
    w.updateRecords();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(w.commandResult().clearSelection);
    const QVariantList styles = column("STYLE");
    EXPECT_EQ(styles[0], "ROCKABILLY");
    EXPECT_EQ(styles[1], "ROCKABILLY");
    // The third record was not selected and keeps its empty style.
    EXPECT_TRUE(styles[2].isNull());
    EXPECT_EQ(prompter.texts().first(), "Update all selected records with\nROCKABILLY entered in Style?");
}

TEST_F(ListWindowsTest, FindWindowListsMatchesAndReturnsTheRecordToShow)
{
    // The stored name has capitals and an apostrophe; the search text "o'neil" still finds it.
    exec("UPDATE recs SET DISPARTIST = ? WHERE RLOC = ?", {QStringLiteral("Tommy O'Neil"), keys[3]});
    TRecFindF w(tdb.db());
    w.setFindText("o'neil");
    w.startSearch();
    // Without a find field chosen, the search stops with a message and there is no record to go
    // to.
    EXPECT_EQ(prompter.texts(), QStringList({"No find field selected."}));
    EXPECT_FALSE(w.findChild<QPushButton *>("BtGoToRecord")->isEnabled());

    w.setFieldIndex(0);
    w.startSearch();
    EXPECT_EQ(w.findChild<QLabel *>("LbSearchResults")->text(), "Search Results - Found 1");
    // Column 1 of the only result row holds the matching record's title.
    EXPECT_EQ(w.findChild<QTableWidget *>("GrdResults")->item(0, 1)->text(), "SWEET NOTHIN'S");
    EXPECT_TRUE(w.findChild<QPushButton *>("BtGoToRecord")->isEnabled());
    keepPicture(w, "find");
    w.goToRecord();
    ASSERT_TRUE(w.chosen().has_value());
    EXPECT_EQ(w.chosen()->rloc, keys[3]);
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(ListWindowsTest, SongsWindowListsPrintsAndGoesToARecord)
{
    // listTitle() drops the outer parentheses of the filter text: "(STYLE = 'ROCK')" becomes
    // "STYLE = 'ROCK'".
    TSongsF w(RecordRows::ofKeys({keys[2], keys[0]}), true, "(STYLE = 'ROCK')", home.path(), tdb.db());
    EXPECT_EQ(w.listTitle(), "STYLE = 'ROCK'");
    QString shownHeading;
    BandReport shown;
    // Replacing showReport keeps any preview window from opening and captures the report and
    // heading instead.
    w.showReport = [&](const BandReport &r, const QString &heading) { shown = r, shownHeading = heading; };

    // Before any songs are fetched, printing only tells the user to fetch them.
    w.printSongList();
    EXPECT_EQ(prompter.texts(), QStringList({"There are no songs.\nClick on the Get/Refresh Songs button."}));

    // The current grid's rows, with the title the user gives.
    w.getSongs();
    // The two records give four songs.
    ASSERT_EQ(w.songs().size(), 4);
    EXPECT_EQ(w.findChild<QLabel *>("LbSongCount")->text(), "Number of Songs: 4");
    // The queued text answers the list-title input box and ends up in the heading.
    prompter.inputAnswer(QStringLiteral("Rock in the Den"));
    w.printSongList();
    EXPECT_EQ(shownHeading, "Song List for Rock in the Den - By Song Title");
    keepPicture(w, "songs-grid");

    // One location, by artist.
    w.setLocationIndex(3);
    w.setOrder(SongList::ByArtistName);
    w.getSongs();
    ASSERT_EQ(w.songs().size(), 4);
    w.printSongList();
    EXPECT_EQ(shownHeading, "Song List for Den - By Artist");
    // The count is checked in the footer of the first page's bands.
    for (const BandElement &e : shown.elements(0))
        if (e.name == "footer") {
            EXPECT_EQ(e.text, "Number of Songs: 4");
        }

    // Going to a song's record sets the session to open the Records window at that song's key.
    w.setCurrentSong(2);
    w.goToRecord();
    EXPECT_EQ(w.chosenRloc(), w.songs()[2].rloc);
    EXPECT_TRUE(session().openRecordsAfter);
    EXPECT_EQ(session().openRecordsRloc, w.songs()[2].rloc);
    // Reset here so the flag does not carry over.
    session().openRecordsAfter = false;
    // The choices are kept for the next time.
    EXPECT_EQ(SongList::Options::load(home.path()).order, SongList::ByArtistName);
}

TEST_F(ListWindowsTest, SimpleGridListExplainsAsksForTheTitleAndStopsOnCancel)
{
    // The first prepare() shows the explanation and then the title input box; the second shows
    // only the input box.
    GridList grid(tdb.db());
    QString title;
    prompter.inputAnswer(QStringLiteral("Decca Singles"));
    const std::optional<BandReport> report =
        grid.prepare(RecordRows::ofFilter("LABEL = ?", {"DECCA"}), true, "(LABEL = 'DECCA')", true, 0, true, &title);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(title, "Decca Singles");
    // Two boxes were shown: the explanation first, then the input box.
    ASSERT_EQ(prompter.shown().size(), 2);
    EXPECT_EQ(prompter.shown()[0].text, GridList::explanation());
    EXPECT_EQ(prompter.shown()[1].text, "Enter List Title"); // the input box's prompt
    EXPECT_EQ(report->bandCount(), 2);

    prompter.clear();
    // No answer to the title box works as Cancel: prepare() returns no report.
    prompter.inputAnswer(std::nullopt);
    EXPECT_FALSE(grid.prepare(RecordRows::all(), false, "", false, 0, true).has_value());
    EXPECT_EQ(prompter.shown().size(), 1); // no explanation while it is turned off
}

TEST_F(ListWindowsTest, PrintoutsAndPreview)
{
    // Enough songs for two pages, with long titles cut at the column's edge.
    QList<TestRecord> many;
    // The titles are kept as byte arrays so the constData() pointers handed to TestRecord stay
    // valid.
    QList<QByteArray> texts;
    // Numbers are padded to two digits, as "SONG NUMBER 07". Each i divisible by 9 (0, 9, … 63:
    // eight titles) gets a long tail that does not fit the column.
    for (int i = 0; i < 70; ++i) {
        texts << QStringLiteral("SONG NUMBER %1%2").arg(i, 2, 10, QLatin1Char('0'))
                     .arg(i % 9 == 0 ? QStringLiteral(" WITH A VERY LONG TITLE THAT DOES NOT FIT THE COLUMN") : QString())
                     .toUtf8();
    }
    for (int i = 0; i < 70; ++i)
        many << TestRecord{"THE PLATTERS", texts[i].constData(), "THE PLATTERS", "ONLY YOU", "Den", "MERCURY"};
    addRecords(many);
    SongList list(tdb.db());
    const QList<SongList::Song> songs = list.fetch(RecordRows::all(), SongList::BySongTitle);
    const BandReport songReport = SongList::report(songs, SongList::heading("All Locations", SongList::BySongTitle),
                                                   SongList::Letter, true);
    // Seventy songs must spill onto a second page.
    EXPECT_GE(songReport.pageCount(), 2);
    keepPdf(songReport, "songlist-letter-frame");
    keepPdf(SongList::report(songs, "Song List for Den - By Song Title", SongList::A4, false), "songlist-a4-plain");

    GridList grid(tdb.db());
    const QList<GridList::Row> rows = grid.fetch(RecordRows::all());
    const BandReport gridReport = GridList::report(rows, "Grid List", GridList::Letter, true);
    keepPdf(gridReport, "gridlist-letter-frame");
    keepPdf(GridList::report(rows, "Grid List", GridList::A4, false), "gridlist-a4-plain");

    TempHome out;
    ListPreviewDialog preview(gridReport, "Grid List");
    // The preview opens on page 1 and counts the report's pages.
    EXPECT_EQ(preview.findChild<QLabel *>("LbPage")->text(), "Page 1 of " + QString::number(gridReport.pageCount()));
    EXPECT_TRUE(preview.saveAsPdf(out.file("list.pdf")));
    // Over 1000 bytes shows a real document was written, not an empty file.
    EXPECT_GT(QFile(out.file("list.pdf")).size(), 1000);
    keepPicture(preview, "preview");
}
