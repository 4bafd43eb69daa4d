/*
 * Runs StartUp and ShutDown against the fixture's freshly seeded program folder, covering: the
 * first start building folders, tables and settings; a damaged database file that stops start-up
 * and is left untouched; the one-time question about artist file names; a missing default picture
 * replaced through a hook; the backup-overdue rule; and closing, which saves settings, may warn
 * about an old backup and reports a settings file it cannot write. StartUpHooks callbacks stand in
 * for windows and choosers, and the scripted prompter records every message shown. Tests
 * disconnect the database between starts so each StartUp opens it again.
 */
#include "app/StartUp.h"

#include "platform/IniFile.h"

#include "ShellFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kNeedFileNames = QStringLiteral(
    "The Artist File Name has been added in this build of Stylano 6.\n"
    "This requires creating the artist file names from the title strip names.\n"
    "The New File Name Creation window will now open.");
}

using StartUpTest = ShellFixture;

TEST_F(StartUpTest, EmptyProgramFolderGetsItsFoldersTablesAndSettings)
{
    // Default hooks carry no callbacks, so a first run must finish without any window or picture
    // chooser; on failure the error text is printed.
    const StartUpResult r = StartUp(StartUpHooks());
    ASSERT_TRUE(r.completed) << r.error.toStdString();
    EXPECT_TRUE(r.settingsLoaded);
    for (const QString &name : ProgramFolders::subfolderNames())
        EXPECT_TRUE(QFileInfo(home.file(name)).isDir()) << name.toStdString();
    EXPECT_TRUE(r.changes.contains("installed table recs"));
    EXPECT_TRUE(session().started);
    EXPECT_TRUE(session().firstRun); // only the sample record
    EXPECT_TRUE(prompter.shown().isEmpty());

    // A second start installs nothing.
    Database::disconnect();
    // The earlier disconnect makes this start reopen the same database, so an empty changes list
    // shows that nothing is installed twice.
    EXPECT_TRUE(StartUp(StartUpHooks()).changes.isEmpty());
}

TEST_F(StartUpTest, BrokenDatabaseStopsStartUpWithAClearErrorAndKeepsTheFile)
{
    QDir().mkpath(programFolders().data);
    QFile f(dataFile("SL6Data.db"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Four kilobytes of 'x' are not a usable database; the size check below proves start-up
    // neither replaced nor truncated the file.
    f.write(QByteArray(4096, 'x'));
    f.close();

    const StartUpResult r = StartUp(StartUpHooks());
    EXPECT_FALSE(r.completed);
    EXPECT_FALSE(r.settingsLoaded);
    EXPECT_TRUE(r.error.contains("SL6Data.db")) << r.error.toStdString();
    EXPECT_FALSE(session().started);
    EXPECT_EQ(QFileInfo(dataFile("SL6Data.db")).size(), 4096);

    // A close after such a start writes no settings over the collector's file.
    EXPECT_TRUE(ShutDown(r.settingsLoaded));
    EXPECT_FALSE(QFileInfo::exists(dataFile("SLX6.ini")));
}

TEST_F(StartUpTest, ArtistFileNamesAreCreatedOnceWhenTheWindowExists)
{
    // Each case sets whether the createArtistFileNames hook exists and whether artists keep file
    // names, and expects: no hook means no question and needArtFile stays set for a later start;
    // missing names mean one question, one window and the flag cleared; present names clear the
    // flag silently.
    struct Case {
        const char *what;
        bool windowExists;
        bool firstArtistHasFileName;
        bool asked;
        bool needStaysSet;
    } cases[] = {
        {"no window yet", false, false, false, true},
        {"file names missing", true, false, true, false},
        {"file names present", true, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        prompter.clear();
        settings() = Settings();
        // The first start only installs the tables; emptying ARTFILE on every artist then
        // simulates names that were never created.
        ASSERT_TRUE(StartUp(StartUpHooks()).completed);
        if (!c.firstArtistHasFileName)
            Database::exec("UPDATE ARTISTS SET ARTFILE = ?", {QString()});
        Database::disconnect();
        prompter.clear();

        int windowOpened = 0;
        StartUpHooks hooks;
        if (c.windowExists)
            hooks.createArtistFileNames = [&windowOpened] { ++windowOpened; };
        settings().prefs.needArtFile = true;
        ASSERT_TRUE(StartUp(hooks).completed);
        EXPECT_EQ(prompter.sawText(kNeedFileNames), c.asked);
        EXPECT_EQ(windowOpened, c.asked ? 1 : 0);
        EXPECT_EQ(settings().prefs.needArtFile, c.needStaysSet);
        // Gives every artist a non-empty file name again, so the next case starts from the same
        // data.
        Database::exec("UPDATE ARTISTS SET ARTFILE = ?", {QStringLiteral("IDURAVU, RIV")});
        Database::disconnect();
    }
}

TEST_F(StartUpTest, MissingDefaultPictureIsReplacedByTheUsersChoice)
{
    // Deleting the seeded default picture forces StartUp to show the message and then call
    // choosePicture, whose returned name becomes prefs.def45Image.
    ASSERT_TRUE(QFile::remove(home.file("45 Strips/Red 1.BMP")));
    StartUpHooks hooks;
    QString askedCaption;
    hooks.choosePicture = [&askedCaption](const MissingPictureRequest &r) {
        askedCaption = r.caption;
        return QStringLiteral("Blue 1.BMP");
    };
    ASSERT_TRUE(StartUp(hooks).completed);
    EXPECT_EQ(prompter.texts(),
              QStringList({"The default 45 title strip background image\ncan not be found. Select one now."}));
    EXPECT_EQ(askedCaption, "Default 45 Title Strip Image");
    EXPECT_EQ(settings().prefs.def45Image, "Blue 1.BMP");
}

TEST(BackupOverdue, MoreThanTenDaysCountsWithFractions)
{
    const QDateTime now(QDate(2024, 6, 20), QTime(12, 0));
    struct Case {
        double daysAgo;
        bool overdue;
    } cases[] = {{0, false}, {9.9, false}, {10.0, false}, {10.5, true}, {11, true}, {400, true}};
    for (const Case &c : cases) {
        const QDateTime last = now.addMSecs(-qint64(c.daysAgo * 24 * 3600 * 1000));
        EXPECT_EQ(backupOverdue(last, now), c.overdue) << c.daysAgo;
    }
    // A null last-backup time never counts as overdue.
    EXPECT_FALSE(backupOverdue(QDateTime(), now));
}

TEST_F(StartUpTest, CloseSavesSettingsAndWarnsAboutAnOverdueBackup)
{
    ASSERT_TRUE(StartUp(StartUpHooks()).completed);
    settings().lastBackUp = QDateTime::currentDateTime().addDays(-11);

    // Ok on the OkIgnore warning cancels the close: ShutDown returns false and closing stays
    // false, yet the settings were already saved.
    prompter.answer(Prompter::Answer::Ok);
    EXPECT_FALSE(ShutDown(true));
    EXPECT_EQ(prompter.lastText(), backupWarningText());
    EXPECT_EQ(prompter.shown().last().buttons, Prompter::Buttons::OkIgnore);
    EXPECT_FALSE(session().closing);
    EXPECT_TRUE(IniFile(dataFile("SLX6.ini")).sectionExists("Preferences")); // saved before the question

    // Ignore lets the close go ahead despite the eleven-day-old backup.
    prompter.answer(Prompter::Answer::Ignore);
    EXPECT_TRUE(ShutDown(true));
    EXPECT_TRUE(session().closing);
    EXPECT_TRUE(IniFile(dataFile("SLX6.ini")).sectionExists("User Settings"));

    // Turned off in Preferences: no question.
    prompter.clear();
    settings().prefs.backupWarn = false;
    EXPECT_TRUE(ShutDown(true));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(StartUpTest, SettingsThatCannotBeWrittenAreReportedAndTheProgramStillCloses)
{
    ASSERT_TRUE(StartUp(StartUpHooks()).completed);
    QFile::remove(dataFile("SLX6.ini"));
    // With a folder at the file's path the write fails; backup warnings are off, so the error is
    // the only message shown.
    ASSERT_TRUE(QDir().mkpath(dataFile("SLX6.ini"))); // a folder where the file belongs
    settings().prefs.backupWarn = false;
    EXPECT_TRUE(ShutDown(true));
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.texts().first().startsWith("The settings could not be saved in\n"));
    EXPECT_EQ(prompter.shown().first().kind, Prompter::Kind::Error);
}
