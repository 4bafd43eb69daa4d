/*
 * Tests the utility operations and data-file maintenance. Each test builds a fresh UtilsHome and a
 * ScriptedPrompter, which hands out queued answers to each question in turn and records every
 * message shown. Most tests first show that a Cancel answer leaves the data alone. They then show
 * that Ok makes the change, reports it, and leaves exactly one safety copy folder named after the
 * operation. The helpers below list those folders, put the newest one back over the data file, and
 * read whole files so tests can compare bytes.
 */
#include "utils/DataFileMaintenance.h"
#include "utils/UtilityOperations.h"

#include "ScriptedPrompter.h"
#include "UtilsHome.h"
#include "app/SafetyCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <gtest/gtest.h>

using namespace utilsdb;
using Answer = Prompter::Answer;

namespace {

// Lists the safety copy folder names sorted by name, leaving out . and .., so restoreNewestCopy
// treats the last name as the newest copy.
QStringList safetyCopies(const UtilsHome &home)
{
    return QDir(SafetyCopy::rootFolder(home.home())).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// Puts the newest safety copy back in place of the data file, as the
// Restore window does, and connects to it again.
void restoreNewestCopy(const UtilsHome &home)
{
    const QStringList copies = safetyCopies(home);
    // ASSERT in a void helper only returns from the helper, so the calling test goes on after a
    // failure here.
    ASSERT_FALSE(copies.isEmpty());
    const QString copy = SafetyCopy::rootFolder(home.home()) + '/' + copies.last() + "/Data/SL6Data.db";
    // The connection is dropped before the file is removed and replaced, so nothing still holds
    // the old file open; connecting again afterwards makes later field() reads see the restored
    // data.
    Database::disconnect();
    QFile::remove(home.data() + "SL6Data.db");
    ASSERT_TRUE(QFile::copy(copy, home.data() + "SL6Data.db"));
    // QFile::copy carries over the source's permissions, so the restored file is made owner
    // read/write again before it is reopened.
    QFile::setPermissions(home.data() + "SL6Data.db", QFile::ReadOwner | QFile::WriteOwner);
    Database::connect(home.data());
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty array, so a missing file compares equal only to
    // empty content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(UtilityOperations, CapitalizingSongTitlesCanBeTakenBackFromTheSafetyCopy)
{
    UtilsHome home;
    const qint64 r = addRecord({{"ARTISTA", "Ivo Marsh"}, {"TITLEA1", "Blue Moon"}, {"SONGA", "Blue Moon"},
                                {"TITLEB1", "Café Noir"}, {"SONGB", "Café Noir"}});
    ScriptedPrompter prompter;
    prompter.answer(Answer::Cancel);
    // Cancel returns false, shows the warning text and leaves the title in mixed case.
    EXPECT_FALSE(UtilityOps::capitalizeAllSongTitles(Database::connection(), home.home()));
    EXPECT_EQ(prompter.lastText(), "This will capitalize all the song title text.\nThis can not be undone.");
    EXPECT_EQ(field(r, "TITLEA1").toString(), "Blue Moon");

    prompter.answer(Answer::Ok);
    EXPECT_TRUE(UtilityOps::capitalizeAllSongTitles(Database::connection(), home.home()));
    EXPECT_EQ(prompter.lastText(), "Song capitalization complete");
    EXPECT_EQ(field(r, "TITLEA1").toString(), "BLUE MOON");
    EXPECT_EQ(field(r, "SONGA").toString(), "BLUE MOON");
    // The accented É is upper-cased as well, so the capitalization is not limited to ASCII
    // letters.
    EXPECT_EQ(field(r, "SONGB").toString(), "CAFÉ NOIR");
    // Exactly one copy exists because the cancelled run made none; its folder name ends with the
    // operation name.
    ASSERT_EQ(safetyCopies(home).size(), 1);
    EXPECT_TRUE(safetyCopies(home).first().endsWith(" Capitalize All Song Titles"));

    // Putting the copy back brings the mixed-case titles back, so the copy was taken before the
    // change.
    restoreNewestCopy(home);
    EXPECT_EQ(field(r, "TITLEA1").toString(), "Blue Moon");
    EXPECT_EQ(field(r, "SONGB").toString(), "Café Noir");
}

TEST(UtilityOperations, ClearingManualNamesUsesTheSavedRecordRule)
{
    UtilsHome home;
    // PBNUM 1 marks a manual title strip name; the third record is already automatic (PBNUM 0) but
    // holds a name that does not match its artist.
    const qint64 same = addRecord({{"ARTISTA", "Vozoz Zarodir"}, {"ARTISTB", "Vozoz Zarodir"}, {"DISPARTIST", "VZ"}, {"PBNUM", 1}});
    const qint64 two = addRecord({{"ARTISTA", "Patsy Cline"}, {"ARTISTB", "Ivo Marsh"}, {"DISPARTIST", "PC"}, {"PBNUM", 1}});
    const qint64 automatic = addRecord({{"ARTISTA", "Ada Quill"}, {"DISPARTIST", "Ada's own"}, {"PBNUM", 0}});
    ScriptedPrompter prompter;
    prompter.answer(Answer::Ok);
    EXPECT_TRUE(UtilityOps::clearManualTitleStripNames(Database::connection(), home.home()));
    EXPECT_EQ(prompter.shown().first().text,
              "This sets all Manual title strip name settings\nto Auto and rebuilds all the title strip names.\n"
              "This can not be undone.");
    EXPECT_EQ(prompter.lastText(), "Manual settings cleared.");
    // The rebuilt name uses the artist once when both sides match, and "A/B" when they differ,
    // e.g. "Patsy Cline/Ivo Marsh".
    EXPECT_EQ(field(same, "DISPARTIST").toString(), "Vozoz Zarodir");
    EXPECT_EQ(field(two, "DISPARTIST").toString(), "Patsy Cline/Ivo Marsh");
    EXPECT_EQ(field(two, "PBNUM").toInt(), 0);
    // The automatic record is not rebuilt, so only manual records get new names.
    EXPECT_EQ(field(automatic, "DISPARTIST").toString(), "Ada's own");
    EXPECT_EQ(safetyCopies(home).size(), 1);
}

TEST(UtilityOperations, SettingsFileResets)
{
    UtilsHome home;
    const QString label = home.data() + "Label Settings.ini";
    QFile::remove(label);
    QFile f(label);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Mine]\n");
    f.close();
    settings().printName45 = "Jukebox.p45";

    ScriptedPrompter prompter;
    // The answers are used in order: Cancel for the first reset, then Ok for the label reset and
    // Ok for the 45 reset.
    prompter.answer(Answer::Cancel).answer(Answer::Ok).answer(Answer::Ok);
    EXPECT_FALSE(UtilityOps::resetSettingsFile(UtilityOps::SettingsFile::LabelSettings, home.data(), programFolders().defaultData));
    // After Cancel the user's own file keeps its bytes.
    EXPECT_EQ(fileBytes(label), "[Mine]\n");
    EXPECT_TRUE(UtilityOps::resetSettingsFile(UtilityOps::SettingsFile::LabelSettings, home.data(), programFolders().defaultData));
    EXPECT_EQ(prompter.lastText(), "Label Print Settings Restored");
    // After Ok the home file is a byte-for-byte copy of the default file.
    EXPECT_EQ(fileBytes(label), fileBytes(programFolders().defaultData + "Label Settings.ini"));
    EXPECT_TRUE(UtilityOps::resetSettingsFile(UtilityOps::SettingsFile::TitleStrips45, home.data(), programFolders().defaultData));
    EXPECT_EQ(prompter.lastText(), "45 Title Strip Print Settings Reset");
    // The 45 reset also points printName45 back at the default file name.
    EXPECT_EQ(settings().printName45, "Default 45.p45");

    // A default file that cannot be copied is named, and nothing changes.
    QFile::remove(programFolders().defaultData + "Default 78.p78");
    // The current content is captured, and printName78 is changed, so the test can prove that
    // neither is touched when the copy fails.
    const QByteArray mine = fileBytes(home.data() + "Default 78.p78");
    settings().printName78 = "Other.p78";
    prompter.answer(Answer::Ok);
    EXPECT_FALSE(UtilityOps::resetSettingsFile(UtilityOps::SettingsFile::TitleStrips78, home.data(), programFolders().defaultData));
    // A missing default file is reported as an Error prompt naming that file, and the call returns
    // false.
    EXPECT_EQ(prompter.shown().last().kind, Prompter::Kind::Error);
    EXPECT_TRUE(prompter.lastText().contains("Default 78.p78"));
    EXPECT_EQ(fileBytes(home.data() + "Default 78.p78"), mine);
    EXPECT_EQ(settings().printName78, "Other.p78");
}

TEST(UtilityOperations, ResettingTheInitializationFile)
{
    UtilsHome home;
    ASSERT_TRUE(SaveSettings(home.data()));
    ASSERT_TRUE(QFileInfo::exists(settingsFilePath(home.data())));
    ScriptedPrompter prompter;
    // Cancel for the first call, Ok for the second.
    prompter.answer(Answer::Cancel).answer(Answer::Ok);
    EXPECT_FALSE(UtilityOps::resetInitializationFile(home.data()));
    EXPECT_TRUE(QFileInfo::exists(settingsFilePath(home.data())));
    // skipSaving stays false after Cancel and becomes true only once the file has really been
    // deleted.
    EXPECT_FALSE(session().skipSaving);
    EXPECT_TRUE(UtilityOps::resetInitializationFile(home.data()));
    EXPECT_FALSE(QFileInfo::exists(settingsFilePath(home.data())));
    EXPECT_TRUE(session().skipSaving);
    EXPECT_TRUE(prompter.shown().first().text.startsWith("This will delete the Stylano initialization\nfile"));
}

TEST(DataFiles, ReplacingOnlyTheWorkTablesKeepsTheRecords)
{
    UtilsHome home;
    // The count is taken before the extra record, so it is the number of records the home started
    // with.
    const int records = scalar("SELECT count(*) FROM recs").toInt();
    addRecord({{"ARTISTA", "Ivo Marsh"}});
    exec("INSERT INTO IMPORTDATA (ARTISTA) VALUES ('staged')");
    // STYLES is emptied so the test can tell whether that table was replaced.
    exec("DELETE FROM STYLES");

    ScriptedPrompter prompter;
    // CbTempFiles replaces the staging table IMPORTDATA only; recs keeps the added record and
    // STYLES stays empty, while the restart flag is set and a safety copy is made.
    EXPECT_TRUE(DataFiles::replaceDataFiles(Database::connection(), {"CbTempFiles"}, home.home(), programFolders().defaultData));
    EXPECT_TRUE(session().restart);
    EXPECT_EQ(scalar("SELECT count(*) FROM recs").toInt(), records + 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM IMPORTDATA WHERE ARTISTA = 'staged'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM STYLES").toInt(), 0);
    EXPECT_EQ(safetyCopies(home).size(), 1);

    // Replacing records and styles sets recs back to the starting count, so the added record is
    // gone, and STYLES is filled again from the default data.
    EXPECT_TRUE(DataFiles::replaceDataFiles(Database::connection(), {"CbRecords", "CbStyles"}, home.home(),
                                            programFolders().defaultData));
    EXPECT_EQ(scalar("SELECT count(*) FROM recs").toInt(), records);
    EXPECT_GT(scalar("SELECT count(*) FROM STYLES").toInt(), 0);
}

TEST(DataFiles, AReplacementThatCannotBeCompletedChangesNothing)
{
    UtilsHome home;
    addRecord({{"ARTISTA", "Ivo Marsh"}});
    const int records = scalar("SELECT count(*) FROM recs").toInt();
    // The default database lacks the locations table.
    {
        // A separate named connection edits the default database directly; it is closed inside the
        // block so the handle is gone before removeDatabase is called.
        QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "defaults-edit");
        d.setDatabaseName(programFolders().defaultData + "SL6Data.db");
        ASSERT_TRUE(d.open());
        QSqlQuery(d).exec("DROP TABLE LOCATIONS");
        d.close();
    }
    QSqlDatabase::removeDatabase("defaults-edit");

    ScriptedPrompter prompter;
    // The records group could be copied, but because LOCATIONS is missing the whole call fails: no
    // restart flag, an Error naming the table, and recs unchanged.
    EXPECT_FALSE(DataFiles::replaceDataFiles(Database::connection(), {"CbRecords", "CbLocations"}, home.home(),
                                             programFolders().defaultData));
    EXPECT_FALSE(session().restart);
    EXPECT_EQ(prompter.shown().last().kind, Prompter::Kind::Error);
    EXPECT_TRUE(prompter.lastText().contains("LOCATIONS")) << prompter.lastText().toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM recs").toInt(), records);
}

TEST(DataFiles, RepairChecksEachGroupThenOptimizes)
{
    UtilsHome home;
    ScriptedPrompter prompter;
    QList<int> done;
    // The callback gets each group index as it finishes; nine indices, 0 to 8, show every group
    // was checked before the completion message.
    EXPECT_TRUE(DataFiles::repairAll(Database::connection(), home.home(), [&done](int i) { done << i; }));
    EXPECT_EQ(done, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(prompter.lastText(), "Repair/Optimization Completed");
    EXPECT_EQ(safetyCopies(home).size(), 1);
}

TEST(DataFiles, ADamagedTableIsReportedAndNothingMoreIsDone)
{
    UtilsHome home;
    // SQLite numbers pages from 1, so page n starts at byte (n-1)*pageSize; e.g. root 5 with
    // 4096-byte pages starts at byte 16384.
    const int root = scalar("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = 'LOCATIONS'").toInt();
    const int pageSize = scalar("PRAGMA page_size").toInt();
    // Page 1 holds the file header and schema, so the table's root must lie past it for the damage
    // to hit only LOCATIONS.
    ASSERT_GT(root, 1);
    // The tables are closed before the raw write and reopened after, so the open connection does
    // not keep an older view of the page.
    Database::closeDataTables();
    {
        QFile file(home.data() + "SL6Data.db");
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(qint64(root - 1) * pageSize);
        file.write(QByteArray(pageSize, '\xff'));
    }
    Database::ensureOpen();

    ScriptedPrompter prompter;
    QList<int> done;
    EXPECT_FALSE(DataFiles::repairAll(Database::connection(), home.home(), [&done](int i) { done << i; }));
    // Only group 0 finished; the run stopped at the LOCATIONS group instead of going on.
    EXPECT_EQ(done, QList<int>({0})) << "the records before the locations were repaired";
    EXPECT_EQ(prompter.shown().last().kind, Prompter::Kind::Error);
    EXPECT_TRUE(prompter.lastText().startsWith("The table LOCATIONS could not be repaired:\n")) << prompter.lastText().toStdString();
    Database::closeDataTables();
    // The page is still all 0xff bytes, so no later optimization step rewrote the file after the
    // error.
    EXPECT_EQ(fileBytes(home.data() + "SL6Data.db").mid(qint64(root - 1) * pageSize, pageSize), QByteArray(pageSize, '\xff'))
        << "no optimization wrote over the damaged table";
}

TEST(SafetyCopies, TheOpenDataFileIsCopiedWithItsLogWhileItIsBeingRead)
{
    UtilsHome home;
    // In write-ahead log mode a committed row can sit in the -wal file until a checkpoint, so the
    // copy must take the log along with the main file.
    ASSERT_TRUE(Database::useWriteAheadLog(Database::connection()));
    addRecord({{"ARTISTA", "Logged Only"}});
    QSqlQuery reading(Database::connection());
    ASSERT_TRUE(reading.exec("SELECT RLOC FROM recs"));
    // The open query holds a read transaction while the copy is made.
    ASSERT_TRUE(reading.next()); // a read still going on

    const auto copy = SafetyCopy::make(home.home(), "Find and Replace");
    ASSERT_TRUE(copy.ok) << copy.error.toStdString();
    reading.finish();
    {
        QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "safety-copy");
        d.setDatabaseName(copy.folder + "/Data/SL6Data.db");
        ASSERT_TRUE(d.open());
        QSqlQuery q(d);
        // The copy contains the logged record and passes integrity_check, so the log contents
        // reached the copied file.
        ASSERT_TRUE(q.exec("SELECT count(*) FROM recs WHERE ARTISTA = 'Logged Only'"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
        QSqlQuery check(d);
        ASSERT_TRUE(check.exec("PRAGMA integrity_check") && check.next());
        EXPECT_EQ(check.value(0).toString(), "ok");
        d.close();
    }
    QSqlDatabase::removeDatabase("safety-copy");
    // No .part file is left behind in the copy folder.
    EXPECT_FALSE(QFileInfo::exists(copy.folder + "/Data/SL6Data.db.part"));
}
