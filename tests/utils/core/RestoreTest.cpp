/*
 * Tests of restoring a backup or safety copy into the program folder through Restore::available
 * and Restore::run, on a BackupHome fixture. Most tests make a backup or safety copy, change
 * records and files afterwards, then restore chosen categories. They check the files, the records,
 * the session's restart flag, the safety copies and the report's text. The snapshot helper records
 * every file's bytes so a refused restore can be shown to have changed nothing. Tests that
 * snapshot the data file close the tables first and reopen them before restoring.
 */
#include "utils/Backup.h"
#include "utils/BackupFolders.h"
#include "utils/Restore.h"

#include "BackupHome.h"
#include "ScriptedPrompter.h"
#include "app/SafetyCopy.h"
#include "platform/IniFile.h"

#include <QDirIterator>
#include <QMap>

namespace {

// Every file under a folder with its bytes, to see that nothing changed.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    // Keyed by the path relative to the folder, so two snapshots of the same folder taken at
    // different times compare entry by entry.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Skipped so that the safety copy a restore makes, and any lock file, do not show up as a
        // change.
        if (path.contains("/Safety Copies/") || path.endsWith(".lock"))
            continue;
        QFile f(path);
        // A file that cannot be opened is still listed, with "?" as its bytes, so it is not
        // silently dropped from the comparison.
        files.insert(QDir(folder).relativeFilePath(path), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?"));
    }
    return files;
}

} // namespace

class RestoreTest : public BackupHome
{
protected:
    // Answers the restore's questions; a test sets its answers before the run, as the declining
    // test does with No.
    ScriptedPrompter prompter;
};

TEST_F(RestoreTest, MissingOrEmptyFoldersOfABackupAreNotAvailable)
{
    writeFile(backup("Data/SL6Data.db"), "x");
    writeFile(backup("Sleeve Images/Elvis.jpg"), "x");
    QDir().mkpath(backup("Stars"));                        // empty
    writeFile(backup("Exports/Only a folder/inside.csv"), "x"); // no file of its own
    // One flag per category, eleven in all; index 0 is the data folder and index 10 is "Sleeve
    // Images", as the restored list in the next test shows. An empty folder, and one holding only
    // a subfolder, both count as absent.
    const QList<bool> present = Restore::available(backup());
    QList<bool> expected(11, false);
    expected[0] = expected[10] = true;
    EXPECT_EQ(present, expected);
    // A backup folder that does not exist gives eleven false flags rather than an error.
    EXPECT_EQ(Restore::available(backup("nothing here")), QList<bool>(11, false));
}

TEST_F(RestoreTest, OnlyTheChosenFoldersAreRestored)
{
    const qint64 kept = addRecord("Patsy Cline", "Crazy");
    writeFile(folders().sleeveImages + "Elvis.jpg", "sleeve as backed up");
    writeFile(folders().exports + "Records.csv", "export as backed up");
    ASSERT_TRUE(Backup::run(folders(), backup()).ok());

    // Changes after the backup.
    Database::exec(QStringLiteral("DELETE FROM recs WHERE RLOC = ?"), {kept});
    writeFile(folders().sleeveImages + "Elvis.jpg", "sleeve changed");
    writeFile(folders().sleeveImages + "New.jpg", "added later");
    writeFile(folders().exports + "Records.csv", "export changed");

    // Only "Sleeve Images": Elvis.jpg goes back to its backed-up bytes, New.jpg, added later,
    // stays, and Exports and the deleted record are left as they are.
    const Restore::Report report = Restore::run(folders(), backup(), {BackupFolders::indexOf("Sleeve Images")});
    ASSERT_TRUE(report.ok()) << report.error.toStdString();
    EXPECT_EQ(report.restored, QList<int>{10});
    EXPECT_EQ(readFile(folders().sleeveImages + "Elvis.jpg"), "sleeve as backed up");
    EXPECT_EQ(readFile(folders().sleeveImages + "New.jpg"), "added later");
    EXPECT_EQ(readFile(folders().exports + "Records.csv"), "export changed");
    EXPECT_TRUE(rows(QStringLiteral("SELECT RLOC FROM recs WHERE RLOC = %1").arg(kept)).isEmpty());
    EXPECT_FALSE(session().restart);
    EXPECT_EQ(Restore::completionText(report), "Restore Complete");
    // No data was replaced, so no safety copy was needed.
    EXPECT_FALSE(QFileInfo::exists(SafetyCopy::rootFolder(folders().home)));

    // The data folder brings the record back, after a safety copy of the
    // data as it was; start-up is to run again on the restored settings.
    const Restore::Report data = Restore::run(folders(), backup(), {BackupFolders::DataCategory});
    ASSERT_TRUE(data.ok()) << data.error.toStdString();
    EXPECT_TRUE(Database::tablesOpen());
    EXPECT_EQ(rows(QStringLiteral("SELECT ARTISTA FROM recs WHERE RLOC = %1").arg(kept)), QStringList{"Patsy Cline"});
    EXPECT_TRUE(session().restart);
    const QStringList copies = QDir(SafetyCopy::rootFolder(folders().home)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(copies.size(), 1);
    // The safety copy's folder is named after the operation, ending in " Restore".
    EXPECT_TRUE(copies.first().endsWith(" Restore"));
    // The folder restored from is written to the state file's Backup section.
    EXPECT_EQ(IniFile(stateFilePath(folders().data)).readString("Backup", "BackupDirectory"), backup());
    // The temporary folder is gone.
    EXPECT_TRUE(QDir(QFileInfo(home.path()).path()).entryList({".Stylano 6 restore-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
    EXPECT_TRUE(QDir(home.path()).entryList({".Restore-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

TEST_F(RestoreTest, ADamagedDataFileInTheBackupChangesNothing)
{
    addRecord("Patsy Cline", "Crazy");
    writeFile(folders().sleeveImages + "Elvis.jpg", "sleeve now");
    ASSERT_TRUE(Backup::run(folders(), backup()).ok());
    writeFile(backup("Sleeve Images/Elvis.jpg"), "sleeve in the backup");
    QByteArray damaged = readFile(backup("Data/SL6Data.db"));
    // Over 8192 bytes, so the damage has room past the first 4096 bytes, which stay as they were.
    // From byte 4096 every seventh byte becomes 0x5A: bytes 4096, 4103, 4110 and so on.
    ASSERT_GT(damaged.size(), 8192);
    for (int i = 4096; i < damaged.size(); i += 7)
        damaged[i] = char(0x5A);
    writeFile(backup("Data/SL6Data.db"), damaged);

    // Closed for the snapshot, as again below, so both snapshots read the data file in the same
    // state; reopened because the restore runs against open tables.
    Database::closeDataTables();
    const auto before = snapshot(folders().home);
    Database::openDataTables();
    const Restore::Report report =
        Restore::run(folders(), backup(), {BackupFolders::DataCategory, BackupFolders::indexOf("Sleeve Images")});
    // Said in two lines; the engine's lines are details for "Show Details".
    EXPECT_EQ(report.error, "The data file of the backup is damaged and cannot be restored.\nNothing has been restored.");
    EXPECT_TRUE(report.details.startsWith(QDir::toNativeSeparators(backup("Data/SL6Data.db")) + "\n"))
        << report.details.toStdString();
    // The path line, then at most DetailLines lines of detail.
    EXPECT_LE(report.details.count(u'\n'), Restore::DetailLines + 1);
    EXPECT_TRUE(Database::tablesOpen());
    EXPECT_EQ(rows("SELECT ARTISTA FROM recs WHERE ARTISTA = 'Patsy Cline'"), QStringList{"Patsy Cline"});
    Database::closeDataTables();
    EXPECT_EQ(snapshot(folders().home), before);
    EXPECT_FALSE(session().restart);

    // Not a database at all: the same.
    writeFile(backup("Data/SL6Data.db"), "not a database");
    Database::openDataTables();
    EXPECT_FALSE(Restore::run(folders(), backup(), {BackupFolders::DataCategory}).error.isEmpty());
    Database::closeDataTables();
    EXPECT_EQ(snapshot(folders().home), before);
}

TEST_F(RestoreTest, ASafetyCopyIsRestoredLikeABackup)
{
    const qint64 rloc = addRecord("Patsy Cline", "Crazy");
    const SafetyCopy::Result copy = SafetyCopy::make(folders().home, "Renumber Records");
    ASSERT_TRUE(copy.ok) << copy.error.toStdString();
    Database::exec(QStringLiteral("UPDATE recs SET ARTISTA = ? WHERE RLOC = ?"), {"Renumbered", rloc});

    // A safety copy holds only the data category.
    QList<bool> onlyData(11, false);
    onlyData[0] = true;
    EXPECT_EQ(Restore::available(copy.folder), onlyData);
    // All eleven categories are asked for; only the one present in the copy, the data folder, is
    // restored.
    const Restore::Report report = Restore::run(folders(), copy.folder, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ASSERT_TRUE(report.ok()) << report.error.toStdString();
    EXPECT_EQ(report.restored, QList<int>{0});
    EXPECT_EQ(rows(QStringLiteral("SELECT ARTISTA FROM recs WHERE RLOC = %1").arg(rloc)), QStringList{"Patsy Cline"});
    // The settings beside the data file were not in the copy and stay.
    EXPECT_TRUE(QFileInfo::exists(folders().data + "Default 45.p45"));
}

TEST_F(RestoreTest, DecliningToGoOnWithoutASafetyCopyRestoresNothing)
{
    ASSERT_TRUE(Backup::run(folders(), backup()).ok());
    addRecord("After", "The backup");
    // A file where the safety copies' folder should be: no copy can be made.
    writeFile(SafetyCopy::rootFolder(folders().home), "in the way");
    // The restore asks whether to go on without a safety copy; No cancels it before any record is
    // replaced.
    prompter.answer(Prompter::Answer::No);
    const Restore::Report report = Restore::run(folders(), backup(), {BackupFolders::DataCategory});
    EXPECT_TRUE(report.error.contains("cancelled"));
    EXPECT_TRUE(prompter.lastText().contains("could not be made before \"Restore\""));
    EXPECT_EQ(rows("SELECT ARTISTA FROM recs WHERE ARTISTA = 'After'"), QStringList{"After"});
}

TEST_F(RestoreTest, TheRestoresSafetyCopyHoldsTheSettingsInUse)
{
    ASSERT_TRUE(Backup::run(folders(), backup()).ok());
    // Changed since start; the files are written at close.
    settings().customFields.text1 = QStringLiteral("Jukebox Slot");
    const Restore::Report report = Restore::run(folders(), backup(), {BackupFolders::DataCategory});
    ASSERT_TRUE(report.ok()) << report.error.toStdString();
    const QStringList copies = QDir(SafetyCopy::rootFolder(folders().home)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(copies.size(), 1);
    const QString copy = SafetyCopy::rootFolder(folders().home) + "/" + copies.first();
    EXPECT_EQ(IniFile(copy + "/Data/SLX6.ini").readString("Custom Fields", "Text1"), "Jukebox Slot");
    EXPECT_TRUE(QFileInfo::exists(copy + "/Data/SL6Data.db"));
    // The restore brought the backup's settings.
    EXPECT_EQ(IniFile(folders().data + "SLX6.ini").readString("Custom Fields", "Text1", "Text 1"), "Text 1");
}
