/*
 * Drives the main panel, TSLPanelF, inside the ShellFixture's temporary program folder with its
 * recording prompter. It covers refusing a second copy, the welcome question, the hint line,
 * opening area windows and handing from one to the next, help and about, keeping saved positions
 * and sizes on screen, the closing rules, and start-up running again after Utilities or Restore.
 * Area windows are replaced through AreaWindows::setFactory, mostly by FakeWindows, whose dialogs
 * close themselves with scripted result codes so each click finishes without user input. TearDown
 * closes any panel still open without saving before the fixture cleans up.
 */
#include "app/CommandLine.h"
#include "app/Settings.h"
#include "app/StartUp.h"
#include "app/ui/AboutF.h"
#include "app/ui/AppMain.h"
#include "app/ui/AreaWindows.h"
#include "app/ui/SLPanelF.h"
#include "platform/IniFile.h"
#include "platform/SingleInstance.h"
#include "platform/ui/LinkLabel.h"

#include "DialogScripts.h"
#include "ShellFixture.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEnterEvent>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QPointer>
#include <QFile>

namespace {

using Area = AreaWindows::Area;

// Matched by exact text through the prompter, so a change to the wording must be made here too.
const QString kWelcome = QStringLiteral("Welcome to Stylano 6.\nClick Yes to open the Help file with the program.");

// A stand-in for an area's window: notes that it was opened and where, and
// closes itself at once with the next scripted result.
struct FakeWindows {
    // Names of the opened areas in order, as AreaWindows::areaName gives them; tests compare this
    // list with the expected hand-over chain.
    QStringList opened;
    // The position of each dialog when its timer fired, in the same order as opened.
    QList<QPoint> positions;
    // Per area, a queue of result codes, one taken at each opening. An empty or missing queue
    // closes the window with Rejected.
    QMap<Area, QList<int>> results;

    void install(Area area)
    {
        // The factory captures this, so a FakeWindows must outlive every click that opens an
        // installed area; the destructor removes the factories again.
        AreaWindows::setFactory(area, [this, area](QWidget *parent) {
            auto *dialog = new QDialog(parent);
            // The zero timer is tied to the dialog and fires from the event loop after the factory
            // has returned. The name and position are therefore recorded once the panel has placed
            // the dialog, and done then ends it with the scripted code.
            QTimer::singleShot(0, dialog, [this, dialog, area] {
                opened << AreaWindows::areaName(area);
                positions << dialog->pos();
                // Example: results[Records] = {6, 0} gives 6 at the first opening, 0 at the
                // second, and Rejected from then on.
                const int result = results[area].isEmpty() ? QDialog::Rejected : results[area].takeFirst();
                dialog->done(result);
            });
            return dialog;
        });
    }
    ~FakeWindows()
    {
        // All ten areas are reset, including any a test set by hand, so no factory that refers to
        // this object or to a test's locals is left behind.
        for (Area a : {Area::Records, Area::TitleStrips, Area::Reports, Area::Labels, Area::Artists, Area::Locations,
                       Area::Preferences, Area::Utilities, Area::Backup, Area::Restore})
            AreaWindows::setFactory(a, {});
    }
};

class PanelTest : public ShellFixture
{
protected:
    // Shows the panel (start-up runs at its first show). The welcome question
    // of a fresh installation is taken out of the way unless a test wants it.
    void showPanel(bool keepWelcome = false)
    {
        // A new panel on each call; showing it starts the start-up.
        panel = std::make_unique<TSLPanelF>();
        panel->show();
        // Cleared after show but before events are processed. The welcome question is asked when
        // the panel is activated, so it is not reached.
        if (!keepWelcome)
            session().firstRun = false;
        // Processes the events the show has queued, so the panel is ready before the test goes on.
        QCoreApplication::processEvents();
    }
    template <class W = QWidget>
    W *find(const char *name)
    {
        // A missing widget records a test failure but still returns nullptr, so callers check it
        // before use.
        W *w = panel->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char *name)
    {
        if (QWidget *w = find(name))
            QTest::mouseClick(w, Qt::LeftButton);
    }
    void TearDown() override
    {
        if (panel) {
            // A panel that a test left open is closed here without saving anything into the
            // temporary folder.
            session().skipSaving = true;
            panel->close();
            panel.reset();
        }
        ShellFixture::TearDown();
    }

    std::unique_ptr<TSLPanelF> panel;
};

} // namespace

TEST_F(PanelTest, SecondCopyOnTheSameFolderOnlySaysItIsAlreadyRunning)
{
    // A fresh folder whose lock the first copy holds, so the second start finds the lock taken.
    TempHome fresh;
    SingleInstance firstCopy(fresh.path());
    ASSERT_TRUE(firstCopy.acquire());

    // Runs the whole start path with the same home folder.
    const int status = runStylanoWindows(CommandLine::parse({"stylano6", "--home", fresh.path()}));

    // Expects exit status 1 and a single error prompt that names the lock file in native
    // separators.
    EXPECT_EQ(status, 1);
    EXPECT_EQ(prompter.texts(),
              QStringList({"Stylano 6 is already running.\nThis one will shutdown.\n\n"
                           "The running copy holds the lock file\n"
                           + QDir::toNativeSeparators(firstCopy.lockFilePath())}));
    EXPECT_EQ(prompter.shown().first().kind, Prompter::Kind::Error);
    // Nothing of the program folder was created or copied.
    EXPECT_EQ(QDir(fresh.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({SingleInstance::lockFileName()}));
    // The refused start leaves the first copy's lock in place.
    EXPECT_TRUE(firstCopy.held());
}

TEST_F(PanelTest, FreshInstallationWelcomesOnceAtFirstActivation)
{
    // One case per answer to the welcome question: Yes opens the introduction page, No opens
    // nothing.
    struct Case {
        Prompter::Answer answer;
        bool opensIntroduction;
    } cases[] = {{Prompter::Answer::Yes, true}, {Prompter::Answer::No, false}};
    for (const Case &c : cases) {
        prompter.clear();
        opened.clear();
        // Fresh default settings for each case, so nothing from the first case's answer carries
        // into the second.
        settings() = Settings();
        prompter.answer(c.answer);
        showPanel(true);
        EXPECT_EQ(panel->windowTitle(), "Stylano 6.2.0.2");
        // The welcome question comes on activation, not on show, and QTRY_VERIFY waits for it.
        QApplication::setActiveWindow(panel.get());
        QTRY_VERIFY(prompter.sawText(kWelcome));
        EXPECT_EQ(opened.size(), c.opensIntroduction ? 1 : 0);
        if (c.opensIntroduction) {
            EXPECT_TRUE(opened.first().toLocalFile().endsWith("/Help/Introduction.html"));
        }

        // Activated again: no second question.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(panel.get());
        QCoreApplication::processEvents();
        EXPECT_EQ(prompter.texts().count(kWelcome), 1);
        panel->close();
        panel.reset();
        // Closes the database connection before the next case builds a new panel.
        Database::disconnect();
    }
}

TEST_F(PanelTest, EveryLabelShowsItsHintAndLeavingClearsIt)
{
    showPanel();
    // Each label and its matching button share one hint, and the line is read back through
    // infoText.
    struct Case {
        const char *label;
        const char *hint;
    } cases[] = {
        {"LbInventory", "Maintain records and mark records for title strip printing"},
        {"BtInventory", "Maintain records and mark records for title strip printing"},
        {"LbStrips", "Print title strips and set up title strip print settings"},
        {"BtStrips", "Print title strips and set up title strip print settings"},
        {"LbReports", "Print record data reports"},
        {"BtReports", "Print record data reports"},
        {"LbLabels", "Print sleeve and artist labels"},
        {"BtLabels", "Print sleeve and artist labels"},
        {"LbSetup", "View and modify artist information"},
        {"BtSetup", "View and modify artist information"},
        {"Lb6", "Jukebox and inventory information"},
        {"Bt6", "Jukebox and inventory information"},
        {"LbPrefs", "Program preferences, custom fields and new record defaults"},
        {"Bt7", "Program preferences, custom fields and new record defaults"},
        {"LbUtilities", "Import record data, edit lookup lists, repair and replace data files, etc."},
        {"Bt8", "Import record data, edit lookup lists, repair and replace data files, etc."},
        {"LbHelp", "View help File and support information"},
        {"LbAbout", "About the Stylano program"},
        {"LbStylano6", "About the Stylano program"},
        {"LbExit", "Close the Stylano program"},
        {"LbBackup", "Backup the program data"},
        {"LbRestore", "Restore data from a program backup"},
        {"LbMaker", "Go to the Quillmere Software website"},
    };
    for (const Case &c : cases) {
        QWidget *w = find(c.label);
        // find has already reported a missing widget; the loop goes on with the rest.
        if (!w)
            continue;
        // Enter and Leave are sent straight to the widget, so no real pointer position is needed.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(w, &enter);
        EXPECT_EQ(panel->infoText().toStdString(), c.hint) << c.label;
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(w, &leave);
        EXPECT_TRUE(panel->infoText().isEmpty()) << c.label;
    }
    // A number without a hint leaves the line as it is.
    panel->labelEnter(TSLPanelF::TagRecords);
    panel->labelEnter(12);
    EXPECT_EQ(panel->infoText(), TSLPanelF::hintFor(TSLPanelF::TagRecords));
}

TEST_F(PanelTest, LabelsOpenTheirAreaAndWindowsHandOverToEachOther)
{
    showPanel();
    // Nine areas get fake windows; Restore is left without one, which the LbRestore case relies
    // on.
    FakeWindows fake;
    for (Area a : {Area::Records, Area::TitleStrips, Area::Reports, Area::Labels, Area::Artists, Area::Locations,
                   Area::Preferences, Area::Utilities, Area::Backup})
        fake.install(a);

    // results scripts each area's codes for one click, and expected lists the areas opened, in
    // order.
    struct Case {
        const char *label;
        QMap<Area, QList<int>> results;
        QStringList expected;
    } cases[] = {
        {"BtInventory", {}, {"Records"}},
        {"LbStrips", {}, {"Title Strips"}},
        {"BtReports", {}, {"Reports"}},
        {"LbLabels", {}, {"Labels"}},
        {"BtSetup", {}, {"Artists"}},
        {"Lb6", {}, {"Locations"}},
        {"LbPrefs", {}, {"Preferences"}},
        {"Bt8", {}, {"Utilities"}},
        {"LbBackup", {}, {"Backup"}},
        {"LbRestore", {}, {}}, // no Restore window yet: nothing happens
        // Records -> Title Strips (6) -> Records again (6).
        {"LbInventory", {{Area::Records, {6, 0}}, {Area::TitleStrips, {6}}}, {"Records", "Title Strips", "Records"}},
        // Records -> Artists (10) -> back to Records.
        {"LbInventory", {{Area::Records, {10, 0}}}, {"Records", "Artists", "Records"}},
    };
    // Trace of the first chained case: Records opens and returns 6, Title Strips opens and returns
    // 6, Records opens again and returns 0, and the chain stops. In the second, Records returns
    // 10, Artists has no queue and returns Rejected, then Records returns 0.
    for (const Case &c : cases) {
        fake.opened.clear();
        // Replaces the whole queue map, so codes a case left unused never reach the next one.
        fake.results = c.results;
        click(c.label);
        EXPECT_EQ(fake.opened, c.expected) << c.label;
    }
    // After the hand-over from Records to Artists, recordsToArtists is left cleared.
    EXPECT_FALSE(session().recordsToArtists);

    // The Artists window asking for a record opens the Records window after it.
    fake.opened.clear();
    // Replaces the installed Artists fake directly with one that sets openRecordsAfter. The
    // destructor of fake resets this factory as well, before fake goes out of scope.
    AreaWindows::setFactory(Area::Artists, [&fake](QWidget *parent) {
        auto *d = new QDialog(parent);
        QTimer::singleShot(0, d, [d, &fake] {
            fake.opened << "Artists";
            session().openRecordsAfter = true;
            d->done(QDialog::Accepted);
        });
        return d;
    });
    click("LbSetup");
    EXPECT_EQ(fake.opened, QStringList({"Artists", "Records"}));
    EXPECT_FALSE(session().openRecordsAfter); // served: it does not open Records again later
}

TEST_F(PanelTest, HelpAboutAndMakerLabels)
{
    showPanel();
    // The keyboard works too: Enter on a focused label.
    QWidget *help = find("LbHelp");
    // Focus and Return exercise the keyboard path; opened is the fixture's record of the URLs
    // opened.
    help->setFocus();
    QTest::keyClick(help, Qt::Key_Return);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.last().toLocalFile().endsWith("/Help/index.html"));

    click("LbMaker");
    ASSERT_EQ(opened.size(), 2);
    // Only the scheme of the maker link is checked.
    EXPECT_EQ(opened.last().scheme(), "https");

    for (const char *label : {"LbAbout", "LbStylano6"}) {
        QString seenTitle;
        // A fresh script for each label answers the next About dialog by reading its title and
        // pressing Escape, so click returns.
        DialogScripts dialogs;
        dialogs.onNext<TAboutF>([&seenTitle](TAboutF *about) {
            seenTitle = about->windowTitle();
            QTest::keyClick(about, Qt::Key_Escape);
        });
        click(label);
        EXPECT_EQ(seenTitle, "About") << label;
    }
}

TEST_F(PanelTest, NegativeSavedPositionsComeBackOnScreenAndAreWrittenBack)
{
    // The saved values are written before the panel exists, so start-up reads these negative
    // values.
    QDir().mkpath(programFolders().data);
    IniFile ini(dataFile("SLX6.ini"));
    ini.writeInteger("SLPanel", "Top", -50);
    ini.writeInteger("SLPanel", "Left", -20);
    ini.writeInteger("Records", "Top", -50);
    ini.writeInteger("Records", "Left", 30);
    ini.writeInteger("Records", "Width", 300);
    ini.writeInteger("Records", "Height", 200);

    showPanel();
    // Top -50 and Left -20 both come back to 0.
    EXPECT_EQ(panel->pos(), QPoint(0, 0));

    FakeWindows fake;
    fake.install(Area::Records);
    click("LbInventory");
    ASSERT_EQ(fake.positions.size(), 1);
    // Records keeps Left 30 and Top -50 becomes 0, and the corrected values are already in the
    // file before the panel closes.
    EXPECT_EQ(fake.positions.first(), QPoint(30, 0));
    // 99 is only a default that would show a missing key.
    EXPECT_EQ(IniFile(dataFile("SLX6.ini")).readInteger("Records", "Top", 99), 0);
    EXPECT_EQ(IniFile(dataFile("SLX6.ini")).readInteger("Records", "Left", 99), 30);

    // Saving is switched back on and the backup warning off, so the close writes the settings
    // without a prompt in the way.
    session().skipSaving = false;
    QSignalSpy closed(panel.get(), &TSLPanelF::closedForGood);
    settings().prefs.backupWarn = false;
    panel->close();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(IniFile(dataFile("SLX6.ini")).readInteger("SLPanel", "Top", 99), 0);
    panel.reset();
}

TEST_F(PanelTest, AWindowSavedLargerThanTheScreenOpensOnIt)
{
    // Values are derived from the available screen area, so the test holds on any screen size.
    const QRect area = availableScreenArea();
    QDir().mkpath(programFolders().data);
    IniFile ini(dataFile("SLX6.ini"));
    // Saved on a larger screen: too tall and too wide, and placed low and
    // far to the right.
    ini.writeInteger("Records", "Top", area.height() - 50);
    ini.writeInteger("Records", "Left", area.width() - 40);
    ini.writeInteger("Records", "Width", area.width() + 400);
    ini.writeInteger("Records", "Height", area.height() + 200);
    showPanel();

    FakeWindows fake;
    QList<QRect> frames;
    AreaWindows::setFactory(Area::Records, [&frames](QWidget *parent) {
        auto *dialog = new QDialog(parent);
        QTimer::singleShot(0, dialog, [&frames, dialog] {
            frames << dialog->geometry();
            dialog->reject();
        });
        return dialog;
    });
    click("LbInventory");
    ASSERT_EQ(frames.size(), 1);
    const QRect r = frames.first();
    EXPECT_LE(r.width(), area.width());
    EXPECT_LE(r.height(), area.height() - 30) << "room for the title bar";
    EXPECT_TRUE(area.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

TEST_F(PanelTest, OverdueBackupWarningOkStaysIgnoreCloses)
{
    showPanel();
    // A last backup eleven days ago makes Exit show the backup warning.
    settings().lastBackUp = QDateTime::currentDateTime().addDays(-11);
    QSignalSpy closed(panel.get(), &TSLPanelF::closedForGood);

    // Ok leaves the panel open, with nothing closed and the settings file still in place.
    prompter.answer(Prompter::Answer::Ok);
    click("LbExit");
    EXPECT_EQ(prompter.lastText(), backupWarningText());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(QFileInfo::exists(dataFile("SLX6.ini")));

    // Ignore goes on with the close.
    prompter.answer(Prompter::Answer::Ignore);
    click("LbExit");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(closed.count(), 1);
    panel.reset();
}

TEST_F(PanelTest, CloseAfterSettingsResetWritesNoSettingsFile)
{
    showPanel();
    // "Reset Initialization File" deletes the files and asks for no saving.
    QFile::remove(dataFile("SLX6.ini"));
    QFile::remove(dataFile("slx6.sl6"));
    // With skipSaving set, Exit neither warns about the thirty-day-old backup nor writes the
    // deleted files back.
    session().skipSaving = true;
    settings().lastBackUp = QDateTime::currentDateTime().addDays(-30);

    QSignalSpy closed(panel.get(), &TSLPanelF::closedForGood);
    click("LbExit");
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dataFile("SLX6.ini")));
    EXPECT_FALSE(QFileInfo::exists(dataFile("slx6.sl6")));
    panel.reset();
}

TEST_F(PanelTest, PanelCannotBeClosedFromTheTitleBar)
{
    showPanel();
    // With no title bar buttons and equal minimum and maximum sizes, the panel can't be closed,
    // resized or minimised from its title bar.
    const Qt::WindowFlags f = panel->windowFlags();
    EXPECT_FALSE(f & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(panel->minimumSize(), panel->maximumSize());
}

TEST_F(PanelTest, MissingDefaultPictureAtStartUpIsPickedInTheDialog)
{
    // Removing the default 45 picture makes start-up ask for one.
    ASSERT_TRUE(QFile::remove(home.file("45 Strips/Red 1.BMP")));
    QString dialogTitle;
    DialogScripts dialogs;
    // Accepts the next dialog without a change, so the choice stays on the folder's first picture.
    dialogs.onNext<QDialog>([&dialogTitle](QDialog *d) {
        dialogTitle = d->windowTitle();
        d->accept();
    });
    showPanel();
    EXPECT_EQ(prompter.texts(),
              QStringList({"The default 45 title strip background image\ncan not be found. Select one now."}));
    EXPECT_EQ(dialogTitle, "Default 45 Title Strip Image");
    EXPECT_EQ(settings().prefs.def45Image, "Black 1.BMP"); // the folder's first picture
}

TEST_F(PanelTest, StartUpFlowsRecordsAtStartRestartAfterUtilitiesAndSplash)
{
    FakeWindows fake;
    fake.install(Area::Records);
    QDir().mkpath(programFolders().data);
    // The OpenRecords preference makes start-up open the Records window.
    IniFile(dataFile("SLX6.ini")).writeBool("Preferences", "OpenRecords", true);

    // WA_DeleteOnClose makes the splash delete itself once closed, and the QPointer then turns
    // null; the wait allows five seconds for that.
    QWidget *splash = new QWidget;
    QPointer<QWidget> splashAlive(splash);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    panel = std::make_unique<TSLPanelF>();
    panel->setSplash(splash);
    panel->show();
    session().firstRun = false;
    QTRY_COMPARE(fake.opened, QStringList({"Records"}));
    EXPECT_TRUE(splashAlive && splashAlive->isVisible()); // still up right after start-up
    QTRY_VERIFY_WITH_TIMEOUT(!splashAlive, 5000);

    // Data files replaced in the Utilities window: start-up runs again.
    AreaWindows::setFactory(Area::Utilities, [](QWidget *parent) {
        auto *d = new QDialog(parent);
        // The fake Utilities window sets restart and clears started. After it closes, the panel
        // runs start-up again, which clears restart and sets started.
        QTimer::singleShot(0, d, [d] {
            session().restart = true;
            session().started = false;
            d->accept();
        });
        return d;
    });
    click("Bt8");
    EXPECT_FALSE(session().restart);
    EXPECT_TRUE(session().started);
}

TEST_F(PanelTest, RestoringIntoAnOlderRecordTableExplainsFirst)
{
    showPanel();
    FakeWindows fake;
    // Only Restore has a fake. The first restore finds the current record table and shows no
    // explanation.
    fake.install(Area::Restore);
    const QString older = QStringLiteral("You are restoring data from an older version of Stylano 6.\n"
                                         "The restore process should be able to update your data files\n"
                                         "without any problem.  Should you get any errors after the restoring\n"
                                         "process is finished, close the Stylano 6 program and restart it.\n\n"
                                         "Create a new backup once the restored data is working.");
    click("LbRestore");
    EXPECT_FALSE(prompter.sawText(older));
    EXPECT_EQ(fake.opened, QStringList({"Restore"}));

    // Dropping one column makes the record table count as older, so the explanation is shown and
    // Restore still opens.
    Database::exec("ALTER TABLE recs DROP COLUMN SLVIMAGE4");
    click("LbRestore");
    EXPECT_TRUE(prompter.sawText(older));
    EXPECT_EQ(fake.opened, QStringList({"Restore", "Restore"}));

    // A restored data folder: start-up runs again on its settings.
    AreaWindows::setFactory(Area::Restore, [](QWidget *parent) {
        auto *d = new QDialog(parent);
        QTimer::singleShot(0, d, [d] {
            session().restart = true;
            session().started = false;
            d->accept();
        });
        return d;
    });
    // As after Utilities, a restore that sets restart makes the panel run start-up again once the
    // Restore window closes.
    click("LbRestore");
    EXPECT_FALSE(session().restart);
    EXPECT_TRUE(session().started);
}
