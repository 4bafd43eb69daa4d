/*
 * Puts the Graphics page and the strip preview panel into one window over a DataSet on the recs
 * table, and wires RecordGraphics to host callbacks and picture pickers owned by the test. SetUp
 * writes small pictures into the program folders and adds three records: two 45s and one 78. The
 * tests flip quiet, gridShown and selectedKeys to play the window's side, then check how the
 * background and star pictures, star positions, print marks and preview follow the current record.
 * Questions go to the scripted prompter, and every pick request is recorded.
 */
#include "records/ui/RecordGraphics.h"

#include "ScriptedPrompter.h"
#include "RecordsHome.h"
#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "platform/DataSet.h"
#include "records/ui/RecordGraphicsPage.h"
#include "records/ui/StripPreviewPanel.h"
#include "strips/ActivePrintSetting.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using recordsdb::exec;
using recordsdb::scalar;

// The bottom panel and the Graphics page on a record table cursor, with the
// window's side played by the test.
class RecordGraphicsWidgets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The files are saved as PNG whatever their extension. Their sizes matter: 45 strips are
        // 300×100, 78 strips are 300×50 and stars are 16×16. The picture heights come back in the
        // checks below.
        picture(programFolders().strips45 + "Red 1.BMP", Qt::red, {300, 100});
        picture(programFolders().strips45 + "Green 1.BMP", Qt::green, {300, 100});
        picture(programFolders().strips78 + "78Red.BMP", Qt::red, {300, 50});
        picture(programFolders().strips78 + "78Blue.BMP", Qt::blue, {300, 50});
        picture(programFolders().stars + "BlackStar.GIF", Qt::black, {16, 16});
        picture(programFolders().stars + "GoldStar.GIF", Qt::yellow, {16, 16});

        // Only the three records added here remain, so the counts in later queries are exact.
        exec("DELETE FROM recs");
        elvis = add("ELVIS PRESLEY", "HOUND DOG", "DON'T BE CRUEL", "45", "Red 1.BMP");
        crosby = add("BING CROSBY", "WHITE CHRISTMAS", "SILENT NIGHT", "78", "78Red.BMP");
        // Patsy has no B side title.
        patsy = add("PATSY CLINE", "CRAZY", "", "45", "Red 1.BMP");

        // The data set is opened after the inserts, so it sees all three rows.
        recs = std::make_unique<DataSet>("recs", Database::connection());
        ASSERT_TRUE(recs->open());
        auto *box = new QVBoxLayout(&window);
        panel = new StripPreviewPanel;
        page = new RecordGraphicsPage;
        box->addWidget(page);
        box->addWidget(panel);

        // The callbacks read the fields the tests set and count or collect each call, so a test
        // can check what RecordGraphics asked of its window.
        RecordGraphics::Host host;
        host.quiet = [this] { return quiet; };
        host.gridPageShown = [this] { return gridShown; };
        host.selectedKeys = [this] { return selectedKeys; };
        host.bulkDone = [this](const BulkCommandResult &r) { bulkResults << r; };
        host.recordChanged = [this] { ++recordChanges; };
        host.showGraphicsPage = [this] { ++graphicsPageRequests; };
        graphics = std::make_unique<RecordGraphics>(*recs, panel, page, host);
        // Both pickers record the request and return nextPick. The missing-picture question
        // records its caption and always answers "Green 1.BMP".
        graphics->setPickers(
            [this](const PicturePickRequest &r) {
                requests << r;
                return nextPick;
            },
            [this](const PicturePickRequest &r) {
                requests << r;
                return nextPick;
            },
            [this](const MissingPictureRequest &r) {
                missingAsked << r.caption;
                return QString("Green 1.BMP");
            });
        graphics->reloadPrintSetting();
    }
    void TearDown() override
    {
        graphics.reset();
        recs.reset();
    }

    static void picture(const QString &path, const QColor &color, const QSize &size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        // An ASSERT inside a void helper only ends this helper, but it still marks the test
        // failed.
        ASSERT_TRUE(image.save(path, "PNG"));
    }
    // Every row starts with the same star fields: STARTOP 0.42, STARLEFT 0.2, STARRIGHT 2.8, and
    // neither stars nor the print mark set. The artist fills ARTISTA, ARTISTB and DISPARTIST, and
    // each title fills both its title and song columns.
    qint64 add(const QString &artist, const QString &titleA, const QString &titleB, const QString &pb,
               const QString &bimage)
    {
        QSqlQuery q(Database::connection());
        q.prepare("INSERT INTO recs (RECNUM, ARTISTA, ARTISTB, DISPARTIST, TITLEA1, SONGA, TITLEB1, SONGB, PB, BIMAGE,"
                  " SIMAGE, STARPRINT, STARTOP, STARLEFT, STARRIGHT, PRINT, PNUM)"
                  " VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'BlackStar.GIF', 0, 0.42, 0.2, 2.8, 0, 1)");
        for (const QVariant &v : QVariantList{artist, artist, artist, titleA, titleA, titleB, titleB, pb, bimage})
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        return q.lastInsertId().toLongLong();
    }
    // The cursor must be on the record before the graphics are shown for it.
    void show(qint64 key)
    {
        ASSERT_TRUE(recs->locate(key));
        graphics->showRecordGraphics();
    }
    QLabel *link(const char *name) { return window.findChild<QLabel *>(name); }
    // The links are labels, so a mouse click is what triggers them.
    void click(const char *name)
    {
        QLabel *l = link(name);
        ASSERT_TRUE(l) << name;
        QTest::mouseClick(l, Qt::LeftButton);
    }
    const BandReport &preview() { return panel->viewer()->report(); }

    RecordsHome home;
    ScriptedPrompter prompter;
    QWidget window;
    StripPreviewPanel *panel = nullptr;
    RecordGraphicsPage *page = nullptr;
    std::unique_ptr<DataSet> recs;
    std::unique_ptr<RecordGraphics> graphics;
    qint64 elvis = 0, crosby = 0, patsy = 0;

    // Read through the host callbacks at the moment RecordGraphics asks, so a change here takes
    // effect on the next call.
    bool quiet = false;
    bool gridShown = false;
    QList<qint64> selectedKeys;
    QList<BulkCommandResult> bulkResults;
    int recordChanges = 0;
    int graphicsPageRequests = 0;
    PicturePickResult nextPick;
    QList<PicturePickRequest> requests;
    QStringList missingAsked;
};

} // namespace

// Each record's speed sets the record type in both settings. A 78 previews two strips against one
// for a 45. The background label is the picture's height plus 2 pixels: 100 + 2 for a 45 and 50 +
// 2 for a 78.
TEST_F(RecordGraphicsWidgets, RecordMovesFollowTheRecordsSpeed)
{
    struct Case {
        qint64 *key;
        const char *type;
        int pictureHeight;
        int strips;
        const char *imageElement;
    } cases[] = {{&elvis, "45", 100, 1, "Dm45Image"}, {&crosby, "78", 50, 2, "Dm78Image"}, {&patsy, "45", 100, 1, "Dm45Image"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        show(*c.key);
        EXPECT_EQ(settings().recordType, c.type);
        EXPECT_EQ(hiddenStripSettings().recordType, c.type);
        EXPECT_EQ(panel->stripSettingLabel()->text(), QString("Default %1").arg(c.type));
        EXPECT_EQ(page->backgroundPicture()->height(), c.pictureHeight + 2);
        EXPECT_FALSE(page->backgroundPicture()->pixmap().isNull());
        EXPECT_EQ(page->backgroundName()->text(), recs->string("BIMAGE"));
        EXPECT_EQ(page->starName()->text(), "BlackStar.GIF");
        ASSERT_TRUE(panel->isReportShown());
        EXPECT_EQ(preview().bandCount(), c.strips);
        bool found = false;
        for (const BandElement &e : preview().elements(0))
            found = found || e.name == c.imageElement;
        EXPECT_TRUE(found);
    }
    // All pictures exist, so nothing is asked.
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_TRUE(missingAsked.isEmpty());

    // No row: the preview hides.
    ASSERT_TRUE(recs->setFilter("RLOC < 0"));
    graphics->showRecordGraphics();
    EXPECT_FALSE(panel->isReportShown());
}

TEST_F(RecordGraphicsWidgets, MissingBackgroundIsAskedForOnlyWhenTheWindowIsNotBusy)
{
    exec("UPDATE recs SET BIMAGE = 'Deleted.BMP' WHERE RLOC = ?", {patsy});
    // Refreshed so the data set sees the update made behind its back.
    recs->refresh();
    quiet = true;
    // While the window is quiet, the missing picture is not asked for.
    show(patsy);
    EXPECT_TRUE(missingAsked.isEmpty());
    quiet = false;
    show(patsy);
    // The caption names the artist and the A side title. The answer is written to the table at
    // once, not left pending.
    EXPECT_EQ(missingAsked, QStringList{"PATSY CLINE/CRAZY Title Strip Image"});
    EXPECT_EQ(scalar("SELECT BIMAGE FROM recs WHERE RLOC = ?", {patsy}).toString(), "Green 1.BMP");
    EXPECT_EQ(page->backgroundName()->text(), "Green 1.BMP");
}

TEST_F(RecordGraphicsWidgets, ChangeBackgroundOfOneRecordKeepsItForTheSave)
{
    show(crosby);
    nextPick = {true, "78Blue.BMP", false};
    click("LbChangeBackground");
    ASSERT_EQ(requests.size(), 1);
    // The request carries the 78 kind, the current file and the 78 picture size, 300×50. Only one
    // record is involved, so several are not offered.
    EXPECT_EQ(requests[0].caption, "78 Strips Title Strip Background Image");
    EXPECT_EQ(requests[0].kind, "78 Strips");
    EXPECT_EQ(requests[0].currentFile, "78Red.BMP");
    EXPECT_EQ(requests[0].previewSize, QSize(300, 50));
    EXPECT_FALSE(requests[0].multiAllowed);
    EXPECT_TRUE(recs->isEditing());
    EXPECT_EQ(recs->string("BIMAGE"), "78Blue.BMP");
    // The pick only edits the pending row; the stored value stays until a save.
    EXPECT_EQ(scalar("SELECT BIMAGE FROM recs WHERE RLOC = ?", {crosby}).toString(), "78Red.BMP");

    // Cancel changes nothing.
    recs->cancel();
    nextPick = {false, "78Green.BMP", false};
    click("LbChangeBackground");
    EXPECT_FALSE(recs->isEditing());
    EXPECT_EQ(recs->string("BIMAGE"), "78Red.BMP");
}

TEST_F(RecordGraphicsWidgets, ChangeStarOfOneRecordWithMarkStarsPrintsAndPlacesTheStars)
{
    for (bool markStars : {false, true}) {
        SCOPED_TRACE(markStars);
        // STARPRINT follows the MarkStars preference once a star is picked.
        settings().prefs.markStars = markStars;
        show(elvis);
        nextPick = {true, "GoldStar.GIF", false};
        click("LbChangeStar");
        EXPECT_EQ(requests.last().kind, "Stars");
        EXPECT_EQ(recs->string("SIMAGE"), "GoldStar.GIF");
        EXPECT_EQ(recs->boolean("STARPRINT"), markStars);
        // Placed beside the artist: left of centre and right of centre.
        EXPECT_DOUBLE_EQ(recs->number("STARTOP"), 0.42);
        // The stars start at 0.2 and 2.8; after the pick each must still sit more than 0.2 from
        // the centre 1.5, on its own side.
        EXPECT_LT(recs->number("STARLEFT"), 1.5 - 0.2);
        EXPECT_GT(recs->number("STARRIGHT"), 1.5 + 0.2);
        EXPECT_EQ(page->starName()->text(), "GoldStar.GIF");
        EXPECT_EQ(page->printStarsBox()->isChecked(), markStars);
        EXPECT_EQ(panel->starsBox()->isChecked(), markStars);
        // Cancelled so the next pass starts from the stored row.
        recs->cancel();
    }
}

TEST_F(RecordGraphicsWidgets, PictureForSelectedRecordsOnlyFromTheGridWithSeveralRows)
{
    show(elvis);
    struct Case {
        bool grid;
        QList<qint64> selected;
        bool allowed;
    } cases[] = {{false, {elvis, patsy}, false}, {true, {elvis}, false}, {true, {elvis, patsy}, true}};
    for (const Case &c : cases) {
        gridShown = c.grid;
        selectedKeys = c.selected;
        EXPECT_EQ(graphics->backgroundRequest().multiAllowed, c.allowed);
        EXPECT_EQ(graphics->starRequest().multiAllowed, c.allowed);
    }

    // Background to the two selected rows.
    nextPick = {true, "Green 1.BMP", true};
    prompter.answer(ScriptedPrompter::Answer::Yes).answer(ScriptedPrompter::Answer::Yes);
    click("LbChangeBackground");
    ASSERT_EQ(bulkResults.size(), 1);
    EXPECT_TRUE(bulkResults[0].changed);
    EXPECT_TRUE(bulkResults[0].clearSelection);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM recs WHERE BIMAGE = 'Green 1.BMP'").toInt(), 2);
    // Crosby was not selected and keeps its 78 background.
    EXPECT_EQ(scalar("SELECT BIMAGE FROM recs WHERE RLOC = ?", {crosby}).toString(), "78Red.BMP");
    EXPECT_EQ(recs->string("BIMAGE"), "Green 1.BMP"); // the focused row read again
    EXPECT_EQ(page->backgroundName()->text(), "Green 1.BMP");
    EXPECT_FALSE(session().bulkChange);

    // Stars to them, with MarkStars: printed and placed.
    settings().prefs.markStars = true;
    nextPick = {true, "GoldStar.GIF", true};
    prompter.answer(ScriptedPrompter::Answer::Yes).answer(ScriptedPrompter::Answer::No);
    click("LbChangeStar");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM recs WHERE SIMAGE = 'GoldStar.GIF' AND STARPRINT").toInt(), 2);
    // Only the two selected rows were moved off 0.2 when their stars were placed; Crosby's stars
    // still start at 0.2.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM recs WHERE STARLEFT <> 0.2").toInt(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM recs WHERE DOMODIFY").toInt(), 0);
    // After the bulk change the cursor is back on the record shown before it.
    EXPECT_EQ(recs->key(), elvis);
}

TEST_F(RecordGraphicsWidgets, NudgesMoveTheStarsOfThePendingRow)
{
    show(elvis);
    click("LbStarsWiden");
    click("LbStarsWiden");
    // Each nudge moves a star by 0.01. Widening twice takes left from 0.2 to 0.18 and right from
    // 2.8 to 2.82. Then Up takes the top from 0.42 to 0.41 and Right Star Left takes right to
    // 2.81.
    EXPECT_DOUBLE_EQ(recs->number("STARLEFT"), 0.18);
    EXPECT_DOUBLE_EQ(recs->number("STARRIGHT"), 2.82);
    click("LbStarsUp");
    click("LbRightStarLeft");
    EXPECT_DOUBLE_EQ(recs->number("STARTOP"), 0.41);
    EXPECT_DOUBLE_EQ(recs->number("STARRIGHT"), 2.81);
    EXPECT_TRUE(recs->isEditing());
    // Each of the four nudges reports one change to the window.
    EXPECT_EQ(recordChanges, 4);

    // Not while the window opens or closes.
    quiet = true;
    click("LbStarsDown");
    EXPECT_DOUBLE_EQ(recs->number("STARTOP"), 0.41);
}

TEST_F(RecordGraphicsWidgets, PrintStarsAndAddStarsShowOneValueAndPlaceTheStars)
{
    show(elvis);
    // Add Stars on the panel and Print Stars on the page show the same STARPRINT value. Turning it
    // on also places the stars and adds a left star to the preview.
    panel->starsBox()->click(); // "Add Stars" on
    EXPECT_TRUE(recs->boolean("STARPRINT"));
    EXPECT_TRUE(page->printStarsBox()->isChecked());
    EXPECT_NE(recs->number("STARLEFT"), 0.2); // placed beside the artist
    bool stars = false;
    for (const BandElement &e : preview().elements(0))
        stars = stars || e.name == "Dm45StarLeft";
    EXPECT_TRUE(stars);

    page->printStarsBox()->click(); // "Print Stars" off
    EXPECT_FALSE(recs->boolean("STARPRINT"));
    EXPECT_FALSE(panel->starsBox()->isChecked());

    // This link only asks the window to show the Graphics page.
    click("LbAdjustStars");
    EXPECT_EQ(graphicsPageRequests, 1);
}

TEST_F(RecordGraphicsWidgets, PrintMarkIsSavedAtOnceOnTheGridOnly)
{
    show(elvis);
    gridShown = false;
    // Away from the grid, the print mark is a pending edit, and the table still holds 0.
    panel->printBox()->click();
    EXPECT_TRUE(recs->isEditing());
    EXPECT_EQ(scalar("SELECT PRINT FROM recs WHERE RLOC = ?", {elvis}).toInt(), 0);
    recs->cancel();

    gridShown = true;
    // Shown again after the cancel, so the panel reads the stored row before the grid click.
    graphics->showRecordGraphics();
    panel->printBox()->click();
    EXPECT_FALSE(recs->isEditing());
    EXPECT_EQ(scalar("SELECT PRINT FROM recs WHERE RLOC = ?", {elvis}).toInt(), 1);

    // The copies box writes PNUM into the current row.
    panel->copiesBox()->setValue(3);
    EXPECT_EQ(recs->value("PNUM").toInt(), 3);
}
