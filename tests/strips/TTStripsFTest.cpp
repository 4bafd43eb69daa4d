/*
 * Exercises the title strips window and the small dialogs it opens for blanks, print copies, the
 * 78 side and the jukebox choice. The fixture points the program folders at a temporary home,
 * saves the two default background pictures and resets the global settings, and each test fills
 * StripsDb before building a window. A ScriptedPrompter is created before the window, so the
 * messages raised while the window opens are recorded and its questions get the queued answers.
 * The tests then check menu actions found by object name, the print list, the preview and counts
 * queried from the database.
 */
#include "strips/ui/TTStripsF.h"

#include "DialogScripts.h"
#include "MenuChecks.h"
#include "ScriptedPrompter.h"
#include "StripsDb.h"
#include "WindowPictures.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "platform/ui/PagePreview.h"
#include "strips/PrintQueue.h"
#include "strips/ui/TJukeboxF.h"
#include "strips/ui/TPBlanksF.h"
#include "strips/ui/TPrintCopiesF.h"
#include "strips/ui/TSide78F.h"

#include <QAction>
#include <QMenuBar>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class TitleStripsWindow : public ::testing::Test
{
protected:
    // Runs before each test; the folders are redirected first so the pictures land under the
    // temporary home of db.
    void SetUp() override
    {
        programFolders() = ProgramFolders::forHome(db.home.path());
        programFolders().createMissing();
        // The default settings' backgrounds, so no picture has to be chosen.
        QImage strip(90, 30, QImage::Format_RGB32);
        strip.fill(Qt::white);
        strip.save(programFolders().strips45 + QStringLiteral("Red 1.BMP"), "BMP");
        strip.save(programFolders().strips78 + QStringLiteral("78Red.BMP"), "BMP");
        // settings() is shared by every window, so it is replaced with fresh defaults here to keep
        // one test's preference changes out of the next.
        settings() = Settings();
        // Off by default so choosing 78 strips raises no side dialog;
        // ChangingTo78AsksForTheSidesAgain turns it on.
        settings().prefs.show78Side = false;
    }

    // Adds count records of the given type, each marked for printing with one copy; the artist
    // number is padded to two digits, so i = 3 gives "ARTIST 03".
    void mark(int count, const QString &type = QStringLiteral("45"))
    {
        for (int i = 0; i < count; ++i)
            db.addRecord({{"DISPARTIST", QStringLiteral("ARTIST %1").arg(i, 2, 10, QLatin1Char('0'))},
                          {"ARTISTA", "SIDE A ARTIST"}, {"ARTISTB", "SIDE B ARTIST"},
                          {"TITLEA1", "A SONG"}, {"TITLEB1", "B SONG"}, {"PB", type}, {"PRINT", 1}, {"PNUM", 1}});
    }

    // Menu actions are found by object name, so the names used in the tests must match the
    // window's objectName values.
    QAction *action(TTStripsF &w, const char *name) { return w.findChild<QAction *>(QLatin1String(name)); }
    QString pageLabel(TTStripsF &w) { return w.findChild<QLabel *>(QStringLiteral("LbPage"))->text(); }

    // Owns the temporary home and its database; as a member it exists before SetUp reads its path.
    StripsDb db;
};

} // namespace

TEST_F(TitleStripsWindow, OpensOnTheMarkedRecordsTitleStrips)
{
    ScriptedPrompter prompter;
    mark(25);
    TTStripsF w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Title Strips - Printer Setting: Default 45"));
    EXPECT_TRUE(w.queueHasRows());
    EXPECT_TRUE(w.showingTitleStrips());
    EXPECT_EQ(w.printList().size(), 25);
    // Twenty-five strips fill two preview pages, so a page holds at least 13 and at most 24 of
    // them.
    EXPECT_EQ(w.preview()->pageCount(), 2);
    EXPECT_EQ(pageLabel(w), QStringLiteral("Page 1 of 2"));
    EXPECT_TRUE(action(w, "MnPrintStrips")->isEnabled());
    // On the first page Prior is off and Next is on; MnNoBlanks stays off while no blanks are set.
    EXPECT_FALSE(action(w, "MnPriorPage")->isEnabled());
    EXPECT_TRUE(action(w, "MnNextPage")->isEnabled());
    EXPECT_FALSE(action(w, "MnNoBlanks")->isEnabled());
    EXPECT_TRUE(action(w, "MnPageWidth")->isChecked());
    EXPECT_EQ(action(w, "MnChangeType")->text(), QStringLiteral("Change to 78 Strips"));
    EXPECT_FALSE(w.findChild<QLabel *>(QStringLiteral("Lb78Note"))->isVisible());
    action(w, "MnNextPage")->trigger();
    EXPECT_EQ(pageLabel(w), QStringLiteral("Page 2 of 2"));
    EXPECT_FALSE(action(w, "MnNextPage")->isEnabled());
    // With records marked, opening shows no message at all.
    EXPECT_TRUE(prompter.texts().isEmpty());
}

// Every menu entry opens by its letter once its menu is open.
TEST_F(TitleStripsWindow, EveryMenuEntryHasItsLetter)
{
    ScriptedPrompter prompter;
    TTStripsF w;
    w.show();
    expectMnemonics(w.findChild<QMenuBar *>());
}

TEST_F(TitleStripsWindow, NothingMarkedShowsTheSettingsStrips)
{
    ScriptedPrompter prompter;
    TTStripsF w;
    w.show();
    // With nothing marked, opening gives exactly one message and falls back to the settings
    // strips, shown whole page on 3.2 by 5.7 paper, with printing and the strips toggle turned
    // off.
    EXPECT_EQ(prompter.texts(), QStringList{noMarkedRecordsMessage()});
    EXPECT_FALSE(w.queueHasRows());
    EXPECT_FALSE(w.showingTitleStrips());
    EXPECT_FALSE(action(w, "MnPrintStrips")->isEnabled());
    EXPECT_FALSE(action(w, "MnSettingsStrips")->isEnabled());
    EXPECT_EQ(w.preview()->zoom(), PagePreview::Zoom::WholePage);
    EXPECT_EQ(w.preview()->report().setup().paperSize, QSizeF(3.2, 5.7));
    // printToPdf returns false while only the settings strips are shown.
    EXPECT_FALSE(w.printToPdf(db.home.file(QStringLiteral("x.pdf"))));

    // The message can be turned off.
    settings().prefs.noStrips = false;
    // A fresh prompter records only what the second window says.
    ScriptedPrompter quiet;
    TTStripsF again;
    again.show();
    EXPECT_TRUE(quiet.texts().isEmpty());
}

TEST_F(TitleStripsWindow, BlankStripsComeFirstAndGoAgain)
{
    ScriptedPrompter prompter;
    mark(2);
    TTStripsF w;
    w.show();
    // Three blanks ahead of two records make five rows: indices 0 to 2 are blank, 3 and 4 are the
    // records.
    w.setBlanks(3);
    ASSERT_EQ(w.printList().size(), 5);
    EXPECT_TRUE(w.printList().at(2).isBlank());
    EXPECT_FALSE(w.printList().at(3).isBlank());
    EXPECT_TRUE(action(w, "MnNoBlanks")->isEnabled());
    // Clearing blanks sets the count back to 0 and leaves the two record rows.
    action(w, "MnNoBlanks")->trigger();
    EXPECT_EQ(w.blanks(), 0);
    EXPECT_EQ(w.printList().size(), 2);
    // Opening the window again starts without blanks.
    w.setBlanks(4);
    w.prepareStrips();
    EXPECT_EQ(w.blanks(), 0);
}

TEST_F(TitleStripsWindow, PrintingUnmarksOnlyOnYes)
{
    mark(3);
    mark(1, QStringLiteral("78"));
    // Counts only 45 records still marked, so the 78 record marked above never enters it.
    const QString marked45 = QStringLiteral("SELECT COUNT(*) FROM recs WHERE PRINT AND PB = '45'");
    const QString file = db.home.file(QStringLiteral("strips.pdf"));
    {
        ScriptedPrompter prompter;
        // No to the unmark question keeps the 3 marks and leaves the window open.
        prompter.answer(Prompter::Answer::No);
        TTStripsF w;
        w.show();
        EXPECT_TRUE(w.printToPdf(file));
        EXPECT_TRUE(QFile::exists(file));
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(db.count(marked45), 3);
    }
    {
        // With the after-print question turned off nothing is asked and the marks stay; the
        // preference is set back before the next block because the fixture only resets settings
        // between tests.
        settings().prefs.showAfterPrintDialog = false;
        ScriptedPrompter prompter; // no question at all
        TTStripsF w;
        w.show();
        EXPECT_TRUE(w.printToPdf(file));
        EXPECT_EQ(db.count(marked45), 3);
        settings().prefs.showAfterPrintDialog = true;
    }
    {
        ScriptedPrompter prompter;
        // Yes unmarks only the 45 records, leaves the one 78 record marked, and closes the window
        // with Rejected.
        prompter.answer(Prompter::Answer::Yes);
        TTStripsF w;
        w.show();
        EXPECT_TRUE(w.printToPdf(file));
        EXPECT_TRUE(prompter.lastText().startsWith(QLatin1String("Unmark all 45 records for printing")));
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_EQ(db.count(marked45), 0);
        EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM recs WHERE PRINT AND PB = '78'")), 1);
    }
}

TEST_F(TitleStripsWindow, PrintsOnAPrinterOneSheetAPage)
{
    ScriptedPrompter prompter;
    prompter.answer(Prompter::Answer::No);
    mark(25);
    TTStripsF w;
    w.show();
    const QString file = db.home.file(QStringLiteral("printer.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setFullPage(true);
    // printOn is given a full-page, high resolution PDF printer in place of a real one.
    ASSERT_TRUE(w.printOn(&printer));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Page objects are counted as "/Type /Page" followed by anything but "s", which skips the
    // "/Type /Pages" tree node; 2 matches the two preview pages.
    EXPECT_EQ(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 2);
    // The window sets the paper to 8.5 by 11 inches; with the answer No all 25 marks stay.
    EXPECT_EQ(printer.pageLayout().fullRect(QPageLayout::Inch).size(), QSizeF(8.5, 11.0));
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM recs WHERE PRINT")), 25);
}

TEST_F(TitleStripsWindow, SettingsStripsRememberTheTitleStripsPageAndZoom)
{
    ScriptedPrompter prompter;
    mark(25);
    TTStripsF w;
    w.show();
    // Page 2 at 150 per cent is set first so the switch below has a page and zoom other than the
    // defaults to remember.
    w.preview()->setZoomPercent(150);
    w.preview()->setCurrentPage(2);
    // Showing the settings strips switches to whole-page zoom and turns off printing and paging;
    // switching back restores Percent 150, page 2 and the checked Mn150 entry.
    action(w, "MnSettingsStrips")->trigger();
    EXPECT_FALSE(w.showingTitleStrips());
    EXPECT_EQ(action(w, "MnSettingsStrips")->text(), QStringLiteral("Show Title Strips"));
    EXPECT_EQ(w.preview()->zoom(), PagePreview::Zoom::WholePage);
    EXPECT_FALSE(action(w, "MnPrintStrips")->isEnabled());
    EXPECT_FALSE(action(w, "MnNextPage")->isEnabled());
    action(w, "MnSettingsStrips")->trigger();
    EXPECT_TRUE(w.showingTitleStrips());
    EXPECT_EQ(w.preview()->zoom(), PagePreview::Zoom::Percent);
    EXPECT_EQ(w.preview()->zoomPercent(), 150);
    EXPECT_EQ(w.preview()->currentPage(), 2);
    EXPECT_TRUE(action(w, "Mn150")->isChecked());
}

TEST_F(TitleStripsWindow, GoToRecordsClosesWithYes)
{
    ScriptedPrompter prompter;
    mark(1);
    TTStripsF w;
    w.show();
    // ResultGoToRecords is a result code of its own, fixed at 6 rather than Accepted or Rejected.
    action(w, "MnGoToRecords")->trigger();
    EXPECT_EQ(w.result(), TTStripsF::ResultGoToRecords);
    EXPECT_EQ(TTStripsF::ResultGoToRecords, 6);
}

TEST_F(TitleStripsWindow, ChangingTo78AsksForTheSidesAgain)
{
    ScriptedPrompter prompter;
    mark(2, QStringLiteral("78"));
    settings().prefs.show78Side = true;
    TTStripsF w;
    // Only 78 records are marked while the window opens as 45, so the only message is the
    // nothing-marked one.
    w.show(); // 45: no side question, nothing marked
    EXPECT_EQ(prompter.texts(), QStringList{noMarkedRecordsMessage()});
    DialogScripts dialogs;
    // onNext handles the next TSide78F dialog opened: it picks the second side button, ticks the
    // hide box and accepts.
    dialogs.onNext<TSide78F>([](TSide78F *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("78 Title Strips Print Side"));
        dialog->findChild<QGroupBox *>(QStringLiteral("Rb78Side"))->findChildren<QRadioButton *>().at(1)->click();
        dialog->findChild<QCheckBox *>(QStringLiteral("CbHide78Side"))->setChecked(true);
        dialog->accept();
    });
    action(w, "MnChangeType")->trigger();
    EXPECT_TRUE(dialogs.ran());
    // After the dialog the settings hold type 78 and side 1, and the hide box has switched the
    // side question off; with side 1 the first row's display artist is the side B artist.
    EXPECT_EQ(settings().recordType, QStringLiteral("78"));
    EXPECT_EQ(settings().side78, 1);
    EXPECT_FALSE(settings().prefs.show78Side);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Title Strips - Printer Setting: Default 78"));
    EXPECT_EQ(action(w, "MnChangeType")->text(), QStringLiteral("Change to 45 Strips"));
    EXPECT_TRUE(w.findChild<QLabel *>(QStringLiteral("Lb78Note"))->isVisible());
    ASSERT_EQ(w.printList().size(), 2);
    EXPECT_EQ(w.printList().at(0).dispartist, QStringLiteral("SIDE B ARTIST"));
    EXPECT_TRUE(w.stripSettings().is78());
}

TEST(StripDialogs, AddBlanksOnlyWithACount)
{
    // Starting at 0 blanks, Add stays off until the spin box, capped at 40, holds 5.
    TPBlanksF dialog(0);
    auto *add = dialog.findChild<QPushButton *>(QStringLiteral("BtAddBlanks"));
    auto *spin = dialog.findChild<QSpinBox *>(QStringLiteral("EdBlanks"));
    EXPECT_FALSE(add->isEnabled());
    EXPECT_EQ(spin->maximum(), 40);
    spin->setValue(5);
    EXPECT_TRUE(add->isEnabled());
    add->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.blanks(), 5);
}

TEST(StripDialogs, PrintCopiesForMarkedAndSelectedRecords)
{
    StripsDb db;
    db.addRecord({{"DISPARTIST", "A"}, {"PB", "45"}, {"PRINT", 1}, {"PNUM", 1}});
    // The first record is marked and the second is not; both start with one copy.
    const qint64 second = db.addRecord({{"DISPARTIST", "B"}, {"PB", "45"}, {"PRINT", 0}, {"PNUM", 1}});
    // count() is used here to read back the one PNUM value the query selects.
    auto pnum = [&](qint64 rloc) {
        return db.count(QStringLiteral("SELECT PNUM FROM recs WHERE RLOC = %1").arg(rloc));
    };
    {
        ScriptedPrompter prompter;
        // Answers are used in order: No for the first Update, Yes for the second.
        prompter.answer(Prompter::Answer::No).answer(Prompter::Answer::Yes);
        TPrintCopiesF dialog;
        auto *update = dialog.findChild<QPushButton *>(QStringLiteral("BtUpdate"));
        EXPECT_FALSE(update->isEnabled());
        auto buttons = dialog.findChild<QGroupBox *>(QStringLiteral("RgCopies"))->findChildren<QRadioButton *>();
        // Without a Grid the third button, for selected records, is off; the second button picks
        // the marked records and turns Update on.
        EXPECT_FALSE(buttons.at(2)->isEnabled()); // no grid to select in
        buttons.at(1)->click();
        EXPECT_TRUE(update->isEnabled());
        dialog.findChild<QSpinBox *>(QStringLiteral("EdPrintCopies"))->setValue(4);
        update->click(); // No: nothing changes, the dialog stays
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(db.count(QStringLiteral("SELECT SUM(PNUM) FROM recs")), 2);
        // Yes gives the marked record 4 copies, so the sum goes from 1 + 1 to 4 + 1 = 5; each
        // click asks the same question, and the Yes adds a confirmation.
        update->click(); // Yes
        EXPECT_EQ(prompter.texts(), QStringList({"Update all marked for printing records print copies to 4?",
                                                 "Update all marked for printing records print copies to 4?",
                                                 "All marked for printing records Print Copies set to 4."}));
        EXPECT_EQ(db.count(QStringLiteral("SELECT SUM(PNUM) FROM recs")), 5);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    {
        ScriptedPrompter prompter;
        // Yes confirms the update and Yes answers the unselect offer, which calls clearSelection.
        prompter.answer(Prompter::Answer::Yes).answer(Prompter::Answer::Yes);
        bool cleared = false;
        TPrintCopiesF::Grid grid;
        grid.selectedKeys = [&] { return QList<qint64>{qint64(second)}; };
        grid.clearSelection = [&] { cleared = true; };
        TPrintCopiesF dialog(grid);
        dialog.findChild<QGroupBox *>(QStringLiteral("RgCopies"))->findChildren<QRadioButton *>().at(2)->click();
        dialog.findChild<QSpinBox *>(QStringLiteral("EdPrintCopies"))->setValue(7);
        dialog.update();
        EXPECT_EQ(pnum(second), 7);
        // The database is the same as above, so the first record still has 4 copies: 4 + 7 = 11;
        // no row is left with DOMODIFY set.
        EXPECT_EQ(db.count(QStringLiteral("SELECT SUM(PNUM) FROM recs")), 11);
        EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM recs WHERE DOMODIFY")), 0);
        EXPECT_TRUE(cleared);
        EXPECT_EQ(prompter.lastText(), QStringLiteral("All selected records have Print Copies set to 7.\n"
                                                      "Click \"Yes\" to unselect the records."));
    }
}

TEST(StripDialogs, PrintCopiesOfSelectedRecordsChangeAllOrNone)
{
    StripsDb db;
    const qint64 first = db.addRecord({{"DISPARTIST", "A"}, {"PB", "45"}, {"PNUM", 1}});
    const qint64 second = db.addRecord({{"DISPARTIST", "B"}, {"PB", "45"}, {"PNUM", 1}});
    // The database refuses the second row part way through the update.
    db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF PNUM ON recs WHEN NEW.RLOC = %1"
                           " BEGIN SELECT RAISE(ABORT, 'refused'); END")
                .arg(second));
    ScriptedPrompter prompter;
    prompter.answer(Prompter::Answer::Yes);
    bool refreshed = false;
    TPrintCopiesF::Grid grid;
    grid.selectedKeys = [&] { return QList<qint64>{first, second}; };
    grid.refresh = [&] { refreshed = true; };
    TPrintCopiesF dialog(grid);
    dialog.findChild<QGroupBox *>(QStringLiteral("RgCopies"))->findChildren<QRadioButton *>().at(2)->click();
    dialog.findChild<QSpinBox *>(QStringLiteral("EdPrintCopies"))->setValue(6);
    dialog.update();
    EXPECT_TRUE(prompter.lastText().contains(QStringLiteral("refused")));
    // The sum stays 1 + 1 = 2, so the first row's change is undone too; refresh is not called and
    // the dialog stays open with the error shown.
    EXPECT_EQ(db.count(QStringLiteral("SELECT SUM(PNUM) FROM recs")), 2);
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM recs WHERE DOMODIFY")), 0);
    EXPECT_FALSE(refreshed);
    EXPECT_EQ(dialog.result(), 0); // stays open

    db.exec(QStringLiteral("DROP TRIGGER refuse"));
    // With the trigger gone: Yes to the update, No to the unselect offer; 6 + 6 = 12, refresh runs
    // and the dialog accepts.
    prompter.answer(Prompter::Answer::Yes).answer(Prompter::Answer::No);
    dialog.update();
    EXPECT_EQ(db.count(QStringLiteral("SELECT SUM(PNUM) FROM recs")), 12);
    EXPECT_TRUE(refreshed);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(TitleStripsWindow, SaysHowManyStripsHoldALineThatDoesNotFit)
{
    ScriptedPrompter prompter;
    // No answers the unmark question asked after printToPdf below.
    prompter.answer(Prompter::Answer::No);
    mark(2);
    const QString endless = QStringLiteral("A TITLE SO LONG THAT NO STRIP COULD EVER HOLD IT, NOT EVEN CONDENSED "
                                           "TO SEVENTY PER CENT OF ITS WIDTH, HOWEVER SMALL THE FONT");
    for (int i = 0; i < 3; ++i)
        db.addRecord({{"DISPARTIST", "ZZ LONG"}, {"TITLEA1", endless}, {"PB", "45"}, {"PRINT", 1}, {"PNUM", 1}});
    TTStripsF w;
    w.show();
    auto *note = w.findChild<QLabel *>(QStringLiteral("LbOverlong"));
    ASSERT_TRUE(note);
    // Only the three records with the endless title count; the two from mark fit.
    EXPECT_EQ(w.overlongStrips(), 3);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().startsWith(QLatin1String("3 strips hold a line too long to fit"))) << note->text().toStdString();
    // overlongNote says "strip holds" for 1 and "strips hold" for 3.
    EXPECT_TRUE(TTStripsF::overlongNote(1).startsWith(QLatin1String("1 strip holds a line")));

    // The settings strips are not the print list: no note while they show.
    action(w, "MnSettingsStrips")->trigger();
    EXPECT_FALSE(note->isVisible());
    action(w, "MnSettingsStrips")->trigger();
    EXPECT_TRUE(note->isVisible());

    // Printed, the print list work table is emptied; the window keeps its strips.
    EXPECT_TRUE(w.printToPdf(db.home.file(QStringLiteral("strips.pdf"))));
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM TSPRINT")), 0);
    EXPECT_EQ(w.printList().size(), 5);
}

TEST_F(TitleStripsWindow, AHostileSettingNameIsToldAndTheDefaultsShow)
{
    ScriptedPrompter prompter;
    mark(1);
    // A setting name made of parent-folder steps is named in the one message, and the default 45
    // settings are used instead.
    settings().printName45 = QStringLiteral("../../../../dev/zero");
    TTStripsF w;
    w.show();
    ASSERT_EQ(prompter.texts().size(), 1);
    EXPECT_TRUE(prompter.texts().first().contains(QStringLiteral("../../../../dev/zero")));
    EXPECT_EQ(w.stripSettings(), StripSettings::defaults(QStringLiteral("45")));
}

// "Print a Jukebox": every record of the chosen location in slot order,
// a blank strip for each empty slot; the marked records come back with
// "Print Marked Records".
TEST_F(TitleStripsWindow, PrintsAJukeboxInSlotOrderAndGoesBackToTheMarkedRecords)
{
    ScriptedPrompter prompter;
    mark(2);
    // Seeburg 100 has 5 selections and gets 45 records in slots 4, 2, 1 and 2, none marked, so the
    // two marked records remain the print list.
    db.exec(QStringLiteral("INSERT INTO LOCATIONS (JUKENAME, RECTYPE, SELECTIONS) VALUES ('Seeburg 100', '45', 5)"));
    for (const char *slot : {"4", "2", "1", "2"})
        db.addRecord({{"DISPARTIST", QStringLiteral("JUKEBOX ARTIST %1").arg(slot)}, {"ARTISTA", "ARTIST"},
                      {"SONGA", QStringLiteral("SONG %1").arg(slot)}, {"TITLEA1", QStringLiteral("SLOT %1").arg(slot)},
                      {"TITLEB1", "FLIP"}, {"PB", "45"}, {"PRINT", 0}, {"PNUM", 1}, {"LOCATION", "Seeburg 100"},
                      {"SLOT", slot}});
    TTStripsF w;
    w.resize(900, 640);
    w.show();
    ASSERT_EQ(w.printList().size(), 2);
    // MnPrintMarked is off while the marked records are already shown.
    EXPECT_FALSE(action(w, "MnPrintMarked")->isEnabled());

    DialogScripts dialogs;
    dialogs.onNext<TJukeboxF>([](TJukeboxF *d) {
        auto *box = d->findChild<QComboBox *>(QStringLiteral("CbJukebox"));
        EXPECT_EQ(box->count(), 2); // Inventory and Seeburg 100
        box->setCurrentText(QStringLiteral("Seeburg 100"));
        grabWindow(*d, "title-strips-jukebox-dialog");
        d->findChild<QPushButton *>(QStringLiteral("BtShowJukebox"))->click();
    });
    action(w, "MnPrintJukebox")->trigger();
    ASSERT_TRUE(dialogs.ran());
    EXPECT_EQ(w.jukebox(), QStringLiteral("Seeburg 100"));
    // The shared slot is told before anything prints.
    ASSERT_EQ(prompter.texts().size(), 1);
    EXPECT_TRUE(prompter.texts().first().startsWith(QLatin1String("Slot 2 of Seeburg 100 holds more than one record")))
        << prompter.texts().first().toStdString();
    QStringList titles;
    for (const StripRow &r : w.printList())
        titles << (r.isBlank() ? QStringLiteral("-") : r.titlea1);
    // Slots 1 to 5 run in order: both records in slot 2 print, and the empty slots 3 and 5 print
    // blank, giving 6 rows for 4 records.
    EXPECT_EQ(titles, QStringList({"SLOT 1", "SLOT 2", "SLOT 2", "-", "SLOT 4", "-"}));
    auto *note = w.findChild<QLabel *>(QStringLiteral("LbJukebox"));
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Jukebox Seeburg 100 in slot order: 4 records, 2 empty slots printed blank."));
    EXPECT_TRUE(action(w, "MnPrintMarked")->isEnabled());
    EXPECT_TRUE(action(w, "MnPrintStrips")->isEnabled());
    grabWindow(w, "title-strips-jukebox");

    // Blanks for a used sheet still come first.
    w.setBlanks(1);
    EXPECT_EQ(w.printList().size(), 7);
    EXPECT_TRUE(w.printList().first().isBlank());
    EXPECT_EQ(w.printList().at(1).titlea1, QStringLiteral("SLOT 1"));

    // Printing a jukebox asks nothing about the marks and leaves them.
    prompter.clear();
    EXPECT_TRUE(w.printToPdf(db.home.file(QStringLiteral("jukebox.pdf"))));
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(db.count(QStringLiteral("SELECT COUNT(*) FROM recs WHERE PRINT")), 2);

    // A jukebox without records of the type is told and changes nothing.
    EXPECT_FALSE(w.showJukebox(QStringLiteral("Inventory")));
    EXPECT_EQ(prompter.texts(), QStringList{emptyJukeboxMessage(QStringLiteral("45"), QStringLiteral("Inventory"))});
    EXPECT_EQ(w.jukebox(), QStringLiteral("Seeburg 100"));
    EXPECT_EQ(w.printList().size(), 7);

    action(w, "MnPrintMarked")->trigger();
    EXPECT_TRUE(w.jukebox().isEmpty());
    // Going back keeps the one blank set earlier: 1 blank + 2 marked records = 3 rows.
    EXPECT_EQ(w.printList().size(), 3); // the marked records after the one blank
    EXPECT_FALSE(note->isVisible());
    EXPECT_FALSE(action(w, "MnPrintMarked")->isEnabled());
}
