/*
 * Drives the title-strip graphics of the Records window: the strip preview panel that redraws for
 * the current record and its unsaved edits, the Graphics page, the background and star picture
 * commands, the prompt for a missing background, and assigning a background to selected rows. The
 * fixture copies the strip and star pictures from the test's bin folder into the program folders
 * and inserts a 45 and a 78 record with a gold star picture. Picture choices are answered by
 * lambdas given to graphics().setPickers, and previewText reads element texts out of the report
 * the panel draws.
 */
#include "records/ui/TRecordsF.h"

#include "ScriptedPrompter.h"
#include "RecordsHome.h"
#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "records/ui/RecordGraphics.h"
#include "records/ui/RecordGraphicsPage.h"
#include "records/ui/StripPreviewPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using recordsdb::exec;

// Copies files only, not subfolders; QFile::copy leaves a file that already exists at the target.
// to must end with a separator, since names are appended directly.
void copyFolder(const QString &from, const QString &to)
{
    for (const QString &name : QDir(from).entryList(QDir::Files))
        QFile::copy(from + QLatin1Char('/') + name, to + name);
}

// The Records window on a program folder with the shipped pictures and
// print settings, a 45 and a 78 record.
class RecordsWindowGraphics : public ::testing::Test
{
protected:
    void SetUp() override
    {
        copyFolder(TempHome::binDir() + "/45 Strips", programFolders().strips45);
        copyFolder(TempHome::binDir() + "/78 Strips", programFolders().strips78);
        copyFolder(TempHome::binDir() + "/Stars", programFolders().stars);
        // Emptying the table leaves only the fixture's records in the grid.
        exec("DELETE FROM recs");
        // The last two values go to INFOA and INFOB.
        elvis = add(1, "ELVIS PRESLEY", "HOUND DOG", "DON'T BE CRUEL", "45", "Red 1.BMP", "RCA 47-6604", "1956");
        crosby = add(2, "BING CROSBY", "WHITE CHRISTMAS", "ADESTE FIDELES", "78", "78Red.BMP",
                     "DECCA 18429", "1942");
    }

    // Inserts a record with GoldStar.GIF as its star picture and STARPRINT 1, the titles in both
    // the TITLE and SONG columns, and fixed cost and value, then returns the new key. The twelve
    // bound values fill the twelve placeholders in order.
    qint64 add(int number, const QString &artist, const QString &titleA, const QString &titleB, const QString &pb,
               const QString &bimage, const QString &infoA, const QString &infoB)
    {
        QSqlQuery q(Database::connection());
        q.prepare("INSERT INTO recs (RECNUM, ARTISTA, ARTISTB, DISPARTIST, TITLEA1, SONGA, TITLEB1, SONGB, PB, BIMAGE,"
                  " SIMAGE, STARPRINT, INFOA, INFOB, PRINT, PNUM, RECQTY, RECCOST, RECVAL, PBNUM)"
                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'GoldStar.GIF', 1, ?, ?, 0, 1, 1, 2.5, 10, 0)");
        for (const QVariant &v : QVariantList{number, artist, artist, artist, titleA, titleA, titleB, titleB, pb, bimage,
                                              infoA, infoB})
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        return q.lastInsertId().toLongLong();
    }
    StripPreviewPanel *panel(TRecordsF &w) { return w.findChild<StripPreviewPanel *>(); }
    RecordGraphicsPage *page(TRecordsF &w) { return w.findChild<RecordGraphicsPage *>(); }
    QString previewText(TRecordsF &w, const QString &element)
    {
        const BandReport &report = panel(w)->viewer()->report();
        for (int band = 0; band < report.bandCount(); ++band)
            for (const BandElement &e : report.elements(band))
                if (e.name == element)
                    return e.text;
        return QStringLiteral("<none>");
    }
    // Saves a grab where the caller asks for one (STYLANO_GRAB_DIR).
    static void grab(QWidget &w, const char *name)
    {
        // The null check runs on every call; the file is written only when STYLANO_GRAB_DIR is
        // set.
        const QImage image = w.grab().toImage();
        EXPECT_FALSE(image.isNull());
        const QString dir = qEnvironmentVariable("STYLANO_GRAB_DIR");
        if (!dir.isEmpty())
            image.save(dir + QLatin1Char('/') + QLatin1String(name));
    }

    RecordsHome home;
    ScriptedPrompter prompter;
    qint64 elvis = 0, crosby = 0;
};

} // namespace

TEST_F(RecordsWindowGraphics, PreviewFollowsTheFocusedRecordAndItsEdits)
{
    TRecordsF w;
    w.resize(1000, 700);
    w.show();
    ASSERT_TRUE(w.gridSetCurrentKey(elvis));
    // ASSERT, since the preview checks below need a drawn report.
    ASSERT_TRUE(panel(w)->isReportShown());
    // The strip setting follows the record's PB value, here 45.
    EXPECT_EQ(panel(w)->stripSettingLabel()->text(), "Default 45");
    // Trimmed, because only the title is compared and not any space around it.
    EXPECT_EQ(previewText(w, "Dm45TitleA1").trimmed(), "HOUND DOG");
    EXPECT_EQ(previewText(w, "Dm45Artist"), "ELVIS PRESLEY");
    EXPECT_TRUE(panel(w)->starsBox()->isChecked());
    // "Auto Position" puts the stars beside the artist line.
    QTest::mouseClick(w.findChild<QLabel *>("LbAutoPosition"), Qt::LeftButton);
    // Auto Position writes the star placement into the record buffer; only bounds are checked for
    // left and right.
    EXPECT_DOUBLE_EQ(w.recordTable().number("STARTOP"), 0.42);
    EXPECT_GT(w.recordTable().number("STARLEFT"), 0.3);
    EXPECT_LT(w.recordTable().number("STARRIGHT"), 2.6);
    QTest::qWait(20);
    grab(w, "preview-45.png");

    ASSERT_TRUE(w.gridSetCurrentKey(crosby)); // saves the stars of the row left
    EXPECT_EQ(w.gridCurrentKey(), crosby);
    EXPECT_EQ(w.recordTable().key(), crosby);
    // The program-wide recordType setting follows the current record, now a 78.
    EXPECT_EQ(settings().recordType, "78");
    EXPECT_EQ(panel(w)->stripSettingLabel()->text(), "Default 78");
    // The 78 layout draws with two bands.
    EXPECT_EQ(panel(w)->viewer()->report().bandCount(), 2);
    // The crosby record starts with no star position of its own.
    EXPECT_EQ(w.recordTable().number("STARLEFT"), 0.0);
    QTest::mouseClick(w.findChild<QLabel *>("LbAutoPosition"), Qt::LeftButton);
    // Auto Position gives a 78 a different top than a 45.
    EXPECT_DOUBLE_EQ(w.recordTable().number("STARTOP"), 0.26);
    QTest::qWait(20);
    grab(w, "preview-78.png");

    // Typing a title redraws the strip at once, before the record is saved.
    w.showDetailPage();
    auto *title = w.findChild<QLineEdit *>("EdTitleA1");
    ASSERT_TRUE(title);
    title->setFocus();
    title->selectAll();
    QTest::keyClicks(title, "SILENT NIGHT");
    // The preview shows the typed title at once, while the buffer is still being edited.
    EXPECT_EQ(previewText(w, "Dm78Title1").trimmed(), "SILENT NIGHT");
    QTest::qWait(20);
    grab(w, "records-detail.png");

    // "Adjust Stars" opens the Graphics page.
    w.recordTable().cancel();
    // With the edit dropped, the grid page is shown so the Adjust Stars link can be clicked.
    w.showGridPage();
    QLabel *adjust = w.findChild<QLabel *>("LbAdjustStars");
    ASSERT_TRUE(adjust);
    // Adjust Stars switches to the detail page with the Graphics tab current.
    QTest::mouseClick(adjust, Qt::LeftButton);
    EXPECT_TRUE(w.isDetailPage());
    auto *tabs = w.findChild<QTabWidget *>("PcRecordInfo");
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->currentWidget(), page(w));
    // The background picture's height differs with the record type: 52 for the 78 shown here, 102
    // once the 45 is current.
    EXPECT_EQ(page(w)->backgroundPicture()->height(), 52);
    // Changing record while the Graphics page is open reloads the page for the new record.
    ASSERT_TRUE(w.gridSetCurrentKey(elvis));
    EXPECT_EQ(w.recordTable().key(), elvis);
    EXPECT_EQ(page(w)->backgroundPicture()->height(), 102);
    EXPECT_EQ(page(w)->backgroundName()->text(), "Red 1.BMP");
    EXPECT_EQ(page(w)->starName()->text(), "GoldStar.GIF");
    QTest::qWait(20);
    grab(w, "graphics.png");
}

TEST_F(RecordsWindowGraphics, PictureCommandsAreOnTheToolBarAndThePopUpMenu)
{
    TRecordsF w;
    w.show();
    // Both picture buttons are on the tool bar and are found by object name.
    for (const char *name : {"BtBgGraphic", "BtStarGraphic"})
        EXPECT_TRUE(w.findChild<QToolButton *>(name)) << name;
    QMenu *popup = w.popupMenu();
    QStringList texts;
    for (QAction *a : popup->actions())
        texts << a->text();
    EXPECT_TRUE(texts.contains("Change Background Graphic"));
    EXPECT_TRUE(texts.contains("Change Star Graphic"));

    // With no row shown there is nothing to give a picture to.
    auto enabled = [&](const char *name) {
        for (QAction *a : popup->actions())
            if (a->objectName() == QLatin1String(name))
                return a->isEnabled();
        ADD_FAILURE() << name;
        return false;
    };
    EXPECT_TRUE(enabled("PmBackground"));
    EXPECT_TRUE(enabled("PmStar"));
    // A filter that matches no record empties the grid, which turns off both menu entries and the
    // tool button.
    w.filterOnArtist("NOBODY AT ALL");
    EXPECT_FALSE(enabled("PmBackground"));
    EXPECT_FALSE(enabled("PmStar"));
    EXPECT_FALSE(w.findChild<QToolButton *>("BtBgGraphic")->isEnabled());
    // Clearing the filter brings back a current row and turns the entries on again.
    w.clearFilter();
    EXPECT_TRUE(enabled("PmStar"));
}

TEST_F(RecordsWindowGraphics, MissingBackgroundOfAShownRecordIsAskedForOnce)
{
    // The crosby record now names a background file that doesn't exist.
    exec("UPDATE recs SET BIMAGE = 'Deleted.BMP' WHERE RLOC = ?", {crosby});
    TRecordsF w;
    w.show();
    // Starting on the other record means that moving to crosby runs the check.
    ASSERT_TRUE(w.gridSetCurrentKey(elvis));
    QStringList asked;
    // The third picker answers the missing-picture request with the name to use, and its caption
    // is recorded.
    w.graphics().setPickers({}, {}, [&](const MissingPictureRequest &r) {
        asked << r.caption;
        return QString("78Blue.BMP");
    });
    ASSERT_TRUE(w.gridSetCurrentKey(crosby));
    // Asked once, with the artist and title in the caption, after the message below.
    EXPECT_EQ(asked, QStringList{"BING CROSBY/WHITE CHRISTMAS Title Strip Image"});
    EXPECT_TRUE(prompter.sawText("The title strip background image can not be found.\n"
                                 "for BING CROSBY/WHITE CHRISTMAS.\nSelect a background image now."));
    // The replacement is stored in the table, not just in the buffer.
    QSqlQuery q(Database::connection());
    q.prepare("SELECT BIMAGE FROM recs WHERE RLOC = ?");
    q.addBindValue(crosby);
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_EQ(q.value(0).toString(), "78Blue.BMP");
    // The Graphics page shows the new name too.
    EXPECT_EQ(page(w)->backgroundName()->text(), "78Blue.BMP");
}

TEST_F(RecordsWindowGraphics, BackgroundForTheSelectedGridRows)
{
    // A third 45, so that two 45s can be selected.
    const qint64 third = add(3, "PATSY CLINE", "CRAZY", "WHO CAN I COUNT ON", "45", "Red 1.BMP", "", "");
    TRecordsF w;
    w.show();
    ASSERT_TRUE(w.gridSetCurrentKey(third));
    // gridSelectCurrent(true) adds the current row to the selection, so two rows end up selected.
    w.gridSelectCurrent(true);
    ASSERT_TRUE(w.gridSetCurrentKey(elvis));
    w.gridSelectCurrent(true);
    ASSERT_EQ(w.gridSelectedKeys().size(), 2);

    PicturePickRequest asked;
    // The first picker answers the background choice with Blue 1.BMP, and the request is kept for
    // the checks.
    w.graphics().setPickers(
        [&](const PicturePickRequest &r) {
            asked = r;
            return PicturePickResult{true, "Blue 1.BMP", true};
        },
        {}, {});
    // Two Yes answers: one confirms the assignment, the other the unselect.
    prompter.answer(Prompter::Answer::Yes).answer(Prompter::Answer::Yes);
    w.findChild<QToolButton *>("BtBgGraphic")->click();
    EXPECT_TRUE(asked.multiAllowed);
    EXPECT_EQ(asked.caption, "45 Strips Title Strip Background Image");
    EXPECT_EQ(prompter.texts(), (QStringList{"Assign Blue 1.BMP to selected records?",
                                             "All selected records have been assigned Blue 1.BMP background image.\n"
                                             "Click \"Yes\" to unselect the records."}));
    QSqlQuery q(Database::connection());
    // Each selected 45 gets Blue 1.BMP, the unselected crosby record keeps 78Red.BMP, and no row
    // is left with DOMODIFY set.
    ASSERT_TRUE(q.exec("SELECT RLOC, BIMAGE, DOMODIFY FROM recs ORDER BY RLOC"));
    while (q.next()) {
        const qint64 key = q.value(0).toLongLong();
        EXPECT_EQ(q.value(1).toString(), key == crosby ? "78Red.BMP" : "Blue 1.BMP") << key;
        EXPECT_FALSE(q.value(2).toBool()) << key;
    }
    // The second Yes cleared the selection; the current row stays on elvis, and the Graphics page
    // shows its new background.
    EXPECT_TRUE(w.gridSelectedKeys().isEmpty());
    EXPECT_EQ(w.gridCurrentKey(), elvis);
    EXPECT_EQ(page(w)->backgroundName()->text(), "Blue 1.BMP");
}
