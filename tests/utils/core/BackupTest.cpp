/*
 * Tests Backup::run and its helper functions directly on a program folder that start-up has
 * prepared, with the tables open throughout. The tests cover: second and third runs that copy only
 * changed or differing files and keep deleted ones; a record still in the write-ahead log; the
 * last backup's date and folder in the state file; per-file failures that let the run go on;
 * folders refused as targets; the same-device check; and settings written as they are in memory.
 */
#include "utils/Backup.h"
#include "utils/BackupFolders.h"

#include "BackupHome.h"
#include "platform/IniFile.h"

#include <QDir>

using BackupTest = BackupHome;

TEST_F(BackupTest, ASecondBackupCopiesOnlyWhatChangedAndKeepsWhatWasDeleted)
{
    writeFile(folders().sleeveImages + "Elvis.jpg", "sleeve one");
    writeFile(folders().sleeveImages + "Buddy.jpg", "sleeve two");
    writeFile(folders().exports + "Records.csv", "a,b");
    // A file in a subfolder of Exports does not take part; only each folder's own files are backed
    // up.
    writeFile(folders().exports + "Old/ignored.csv", "only the folder's own files take part");

    // A folder that does not exist yet is made, with the folders above it.
    const QString target = backup("Week 1");
    // The target and the folder above it do not exist yet; the run makes both.
    const Backup::Report first = Backup::run(folders(), target);
    ASSERT_TRUE(first.ok()) << first.error.toStdString();
    // The three top-level files written here are not enough to pass; at least two files from the
    // data folder must be copied too.
    EXPECT_GT(first.copied, 4);
    EXPECT_EQ(first.upToDate, 0);
    // Every category folder exists in the target, including those with nothing to copy.
    for (const QString &name : BackupFolders::categoryNames())
        EXPECT_TRUE(QFileInfo(target + "/" + name).isDir()) << name.toStdString();
    EXPECT_EQ(readFile(target + "/Sleeve Images/Elvis.jpg"), "sleeve one");
    EXPECT_TRUE(QFileInfo::exists(target + "/Data/SL6Data.db"));
    EXPECT_TRUE(QFileInfo::exists(target + "/Data/SLX6.ini") || QFileInfo::exists(target + "/Data/Default 45.p45"));
    EXPECT_FALSE(QFileInfo::exists(target + "/Exports/Old"));
    // The write-ahead log file is never carried into the backup, and the tables stay open
    // afterwards.
    EXPECT_FALSE(QFileInfo::exists(target + "/Data/SL6Data.db-wal"));
    EXPECT_TRUE(Database::tablesOpen());

    // Nothing changed but the state file, which now names the first backup.
    const QString stateFile = folders().data + "slx6.sl6";
    // With nothing changed, the only file that may be copied is the state file, since it now
    // records this backup.
    const Backup::Report second = Backup::run(folders(), target);
    EXPECT_TRUE(second.copiedFiles.isEmpty() || second.copiedFiles == QStringList{stateFile})
        << second.copiedFiles.join(", ").toStdString();
    EXPECT_EQ(IniFile(target + "/Data/slx6.sl6").readString("Backup", "BackupDirectory"), target);

    // One picture changed, one deleted: the changed one is copied, the
    // deleted one stays in the backup; a backup copy that differs from the
    // program's file is replaced, also when it is the newer one (a restore
    // gives files their older times back).
    writeFile(folders().sleeveImages + "Elvis.jpg", "sleeve one, rescanned");
    // Moving the picture 5 seconds ahead makes it newer than its copy even where the filesystem's
    // time resolution would hide the rewrite.
    shiftTime(folders().sleeveImages + "Elvis.jpg", 5);
    QFile::remove(folders().sleeveImages + "Buddy.jpg");
    // The backup's copy is edited and made 60 seconds newer than the program's file. It must still
    // be replaced, because it differs.
    writeFile(target + "/Exports/Records.csv", "edited in the backup");
    shiftTime(target + "/Exports/Records.csv", 60);
    const Backup::Report third = Backup::run(folders(), target);
    QStringList copied = third.copiedFiles;
    copied.removeAll(stateFile);
    // The state file is taken out because it may or may not be copied. The two real copies come in
    // this order, exports before sleeve images.
    EXPECT_EQ(copied, (QStringList{folders().exports + "Records.csv", folders().sleeveImages + "Elvis.jpg"}));
    EXPECT_EQ(readFile(target + "/Sleeve Images/Elvis.jpg"), "sleeve one, rescanned");
    // The picture deleted from the program folder keeps its old copy in the backup.
    EXPECT_EQ(readFile(target + "/Sleeve Images/Buddy.jpg"), "sleeve two");
    EXPECT_EQ(readFile(target + "/Exports/Records.csv"), "a,b");
}

TEST_F(BackupTest, ARecordSavedJustBeforeTheBackupIsInIt)
{
    // addRecord returns the highest RLOC after the insert, or -1 when there is none.
    const qint64 rloc = addRecord("Patsy Cline", "Crazy");
    ASSERT_GT(rloc, 0);
    // The save sits in the write-ahead log until the tables close.
    const Backup::Report report = Backup::run(folders(), backup());
    ASSERT_TRUE(report.ok()) << report.error.toStdString();
    // The backup's data file is read through a separate read-only connection, so the row must be
    // in the copied file itself.
    EXPECT_EQ(rowsIn(backup("Data/SL6Data.db"), QStringLiteral("SELECT ARTISTA, TITLEA1 FROM recs WHERE RLOC = %1").arg(rloc)),
              QStringList{"Patsy Cline|Crazy"});
    // The live database still holds the record after the backup.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM recs WHERE RLOC = %1").arg(rloc)), QStringList{"1"});
}

TEST_F(BackupTest, TheLastBackupIsRememberedInTheStateFile)
{
    const QDateTime when(QDate(2026, 11, 2), QTime(20, 15));
    // A fixed time is passed in, so what gets stored can be compared exactly with it.
    const Backup::Report report = Backup::run(folders(), backup(), {}, when);
    ASSERT_TRUE(report.ok());
    EXPECT_TRUE(report.remembered);
    EXPECT_EQ(settings().lastBackUp, when);
    EXPECT_EQ(settings().backupDirectory, backup());
    IniFile state(stateFilePath(folders().data));
    EXPECT_EQ(state.readString("Backup", "BackupDirectory"), backup());
    EXPECT_EQ(state.readDateTime("Backup", "LastBackUp", QDateTime()), when);
}

TEST_F(BackupTest, AFileThatCannotBeCopiedIsNamedAndTheRunGoesOn)
{
    writeFile(folders().exports + "Records.csv", "a,b");
    writeFile(folders().exports + "Zebra.csv", "z");
    // A folder where the copies should go makes both copies fail.
    QDir().mkpath(backup("Exports/Records.csv"));
    QDir().mkpath(backup("Data/SL6Data.db"));
    const QDateTime before = settings().lastBackUp;

    // The time passed is three days past the last backup. If it were stored, lastBackUp would
    // visibly change.
    const Backup::Report report = Backup::run(folders(), backup(), {}, before.addDays(3));
    EXPECT_FALSE(report.ok());
    // Per-file failures make ok() false but leave error empty; error is kept for refusing the
    // whole run.
    EXPECT_TRUE(report.error.isEmpty());
    EXPECT_EQ(report.failed, (QStringList{folders().data + "SL6Data.db", folders().exports + "Records.csv"}));
    EXPECT_TRUE(report.dataFileFailed);
    // Zebra.csv is still copied after the failures before it.
    EXPECT_EQ(readFile(backup("Exports/Zebra.csv")), "z");
    // Without the data file there is no new last backup.
    EXPECT_FALSE(report.remembered);
    EXPECT_EQ(settings().lastBackUp, before);

    const QString text = Backup::completionText(report);
    EXPECT_TRUE(text.startsWith("The backup is finished, but 2 files could not be copied:\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Records.csv"));
    EXPECT_TRUE(text.contains("the date of the last backup has not changed"));
    EXPECT_TRUE(Database::tablesOpen());

    QStringList many;
    for (int i = 0; i < 8; ++i)
        many << QStringLiteral("/x/f%1").arg(i);
    // Eight paths give the first five in full and then "and 3 more" (8 - 5).
    EXPECT_EQ(Backup::failedFilesText(many), "/x/f0\n/x/f1\n/x/f2\n/x/f3\n/x/f4\nand 3 more");
}

TEST_F(BackupTest, FoldersThatCannotTakeABackup)
{
    // Folders are judged by where they lie: inside Data, inside the program folder, blank, or
    // outside. A path written with ".." that leads out of the program folder is accepted.
    struct Case {
        QString folder;
        Backup::Refusal refusal;
    } cases[] = {
        {folders().data, Backup::Refusal::DataFolder},
        {folders().data + "Backups", Backup::Refusal::DataFolder},
        {folders().home, Backup::Refusal::ProgramFolder},
        {folders().exports + "Backup", Backup::Refusal::ProgramFolder},
        {folders().home + "Backups/Week 1", Backup::Refusal::ProgramFolder},
        {"  ", Backup::Refusal::NoFolder},
        {backup(), Backup::Refusal::Fine},
        {folders().home + "../Stylano backup", Backup::Refusal::Fine},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Backup::refusalFor(folders(), c.folder), c.refusal) << c.folder.toStdString();

    // A refused run reports the reason and makes no folder.
    const Backup::Report refused = Backup::run(folders(), folders().exports + "Backup");
    EXPECT_TRUE(refused.error.contains("copied into itself"));
    EXPECT_FALSE(QFileInfo::exists(folders().exports + "Backup"));
    EXPECT_EQ(Backup::refusalText(Backup::Refusal::DataFolder),
              "You can not backup to the current Data folder.\nSelect a different folder and try again.");
}

TEST(BackupDrive, TheSameDriveIsTheSameFilesystemDevice)
{
    TempHome a, b;
    // Two temporary folders lie on the same device.
    EXPECT_TRUE(BackupFolders::sameDevice(a.path(), b.path()));
    // A folder still to be made is judged by the folder above it.
    EXPECT_TRUE(BackupFolders::sameDevice(a.path(), b.file("not/yet/made")));
    // /proc/self is checked only where it exists; it is a separate filesystem from the temporary
    // folders.
    if (QFileInfo::exists("/proc/self")) {
        EXPECT_FALSE(BackupFolders::sameDevice(a.path(), "/proc/self"));
    }
}

TEST_F(BackupTest, TheBackupHoldsTheSettingsInUseNotThoseOfTheLastClose)
{
    // Changed in the Preferences window; the files are written at close.
    settings().prefs.currencySymbol = PreferenceValues::Euro;
    settings().customFields.text1 = QStringLiteral("Pressing Plant");
    settings().tabStops.qtyTab = true;
    const Backup::Report report = Backup::run(folders(), backup());
    ASSERT_TRUE(report.ok()) << report.error.toStdString();
    const IniFile saved(backup("Data/SLX6.ini"));
    EXPECT_EQ(saved.readInteger("Preferences", "CurrencySymbol", -1), int(PreferenceValues::Euro));
    EXPECT_EQ(saved.readString("Custom Fields", "Text1"), "Pressing Plant");
    EXPECT_TRUE(saved.readBool("User Settings", "QtyTab", false));

    // After "Reset Initialization File" nothing is written.
    session().skipSaving = true;
    settings().customFields.text1 = QStringLiteral("Not To Be Saved");
    ASSERT_TRUE(Backup::run(folders(), backup()).ok());
    EXPECT_EQ(IniFile(backup("Data/SLX6.ini")).readString("Custom Fields", "Text1"), "Pressing Plant");
}
