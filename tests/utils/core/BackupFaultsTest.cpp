// Backups and restores of a small program folder through the command line,
// where the collector's data used to be lost or misreported: a backup after
// a restore, safety copies pushed out, links in a backup, a full disk,
// another program's data file.
#include "BackupCommandHome.h"

#include "FileSizeLimit.h"
#include "app/SafetyCopy.h"
#include "platform/IniFile.h"
#include "utils/BackupFolders.h"

#include <filesystem>

namespace {

class BackupFaults : public BackupCommandHome
{
protected:
    // A catalogue of three records, backed up into `folder`.
    void threeRecordsBackedUpInto(const QString &folder)
    {
        ASSERT_EQ(run({"--init"}).status, 0);
        withDatabase([] {
            Database::exec("DELETE FROM recs");
            int number = 11;
            for (const char *artist : {"Patsy Cline", "Buddy Holly", "Fats Domino"})
                Database::exec(QStringLiteral("INSERT INTO recs (RECNUM, ARTISTA, TITLEA1) VALUES (?, ?, ?)"),
                               {number++, artist, "Side A"});
        });
        const CommandRun backup = run({"--backup", folder});
        ASSERT_EQ(backup.status, 0) << backup.err.toStdString();
    }
    QStringList recordNumbersIn(const QString &dataFile)
    {
        QStringList out;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "numbers-check");
            db.setDatabaseName(dataFile);
            db.setConnectOptions("QSQLITE_OPEN_READONLY");
            if (db.open()) {
                QSqlQuery q(db);
                q.exec("SELECT RECNUM FROM recs ORDER BY RLOC");
                while (q.next())
                    out << q.value(0).toString();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase("numbers-check");
        return out;
    }
    static void copyTime(const QString &from, const QString &to)
    {
        const std::filesystem::path f(QFile::encodeName(from).toStdString()), t(QFile::encodeName(to).toStdString());
        std::filesystem::last_write_time(t, std::filesystem::last_write_time(f));
    }
};

} // namespace

TEST_F(BackupFaults, ABackupAfterARestoreHoldsTheRestoredData)
{
    const QString a = elsewhere.file("A"), b = elsewhere.file("B");
    threeRecordsBackedUpInto(a);
    const QStringList original = recordColumn("RECNUM");
    ASSERT_EQ(run({"--renumber", "--start", "9000"}).status, 0);
    ASSERT_EQ(recordColumn("RECNUM"), (QStringList{"9000", "9001", "9002"}));
    ASSERT_EQ(run({"--backup", b}).status, 0);
    ASSERT_EQ(run({"--restore", a, "--only", "Data"}).status, 0);
    ASSERT_EQ(recordColumn("RECNUM"), original);

    // The restored file carries the older time of backup A: B's newer copy
    // differs, and is replaced.
    const CommandRun again = run({"--backup", b});
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_EQ(recordNumbersIn(b + "/Data/SL6Data.db"), original);

    // Even where size and time agree, a file restored since the backup was
    // last made is compared by its bytes.
    ASSERT_EQ(run({"--renumber", "--start", "9000"}).status, 0);
    ASSERT_EQ(run({"--backup", b}).status, 0);
    ASSERT_EQ(run({"--restore", a, "--only", "Data"}).status, 0);
    ASSERT_EQ(QFileInfo(home.file("Data/SL6Data.db")).size(), QFileInfo(b + "/Data/SL6Data.db").size());
    copyTime(b + "/Data/SL6Data.db", home.file("Data/SL6Data.db"));
    ASSERT_EQ(run({"--backup", b}).status, 0);
    EXPECT_EQ(recordNumbersIn(b + "/Data/SL6Data.db"), original);
}

TEST_F(BackupFaults, ANothingChangedBackupHoldsItsOwnDateAndCopiesOnlyTheStateFile)
{
    const QString b = elsewhere.file("B");
    threeRecordsBackedUpInto(b);
    const CommandRun again = run({"--backup", b});
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains(": 1 copied,")) << again.out.toStdString();
    // The backup's state file names this backup, not the one before.
    EXPECT_EQ(contents(b + "/Data/slx6.sl6"), contents(home.file("Data/slx6.sl6")));
    EXPECT_EQ(IniFile(b + "/Data/slx6.sl6").readString("Backup", "BackupDirectory"), b);
}

TEST_F(BackupFaults, TheNewestSafetyCopiesAreKeptByTheTimeTheyWereMade)
{
    const QString b = elsewhere.file("B");
    threeRecordsBackedUpInto(b);
    // Ten restores' copies, then a renumber, all within the minute: by name
    // "Renumber" sorts before "Restore" and " (10)" before " (2)".
    QStringList restoreCopies;
    for (int i = 0; i < 10; ++i) {
        const SafetyCopy::Result copy = SafetyCopy::make(home.path(), "Restore");
        ASSERT_TRUE(copy.ok);
        restoreCopies << copy.folder;
    }
    const CommandRun renumber = run({"--renumber", "--start", "500"});
    ASSERT_EQ(renumber.status, 0) << renumber.err.toStdString();
    const QString made = renumber.out.section("; safety copy in ", 1).trimmed();
    ASSERT_FALSE(made.isEmpty()) << renumber.out.toStdString();
    // The copy the command names is there; the oldest one went.
    EXPECT_TRUE(QFileInfo(made + "/Data/SL6Data.db").isFile()) << made.toStdString();
    EXPECT_EQ(safetyCopies().size(), SafetyCopy::KeepNewest);
    EXPECT_FALSE(QFileInfo::exists(restoreCopies.first()));
    for (const QString &folder : restoreCopies.mid(1))
        EXPECT_TRUE(QFileInfo::exists(folder)) << folder.toStdString();

    const QDateTime minute(QDate(2026, 12, 13), QTime(18, 5));
    // Within the same second the stamp's milliseconds tell the order.
    TempHome other;
    QDir().mkpath(other.file("Data"));
    QFile::copy(home.file("Data/SL6Data.db"), other.file("Data/SL6Data.db"));
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(SafetyCopy::make(other.path(), i == 11 ? "Find and Replace" : "Capitalize", minute.addMSecs(i)).ok);
    const QStringList kept = QDir(SafetyCopy::rootFolder(other.path())).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(kept.size(), SafetyCopy::KeepNewest);
    EXPECT_TRUE(kept.contains("2026-12-13 18.05 Find and Replace"));
    EXPECT_FALSE(kept.contains("2026-12-13 18.05 Capitalize"));
    EXPECT_FALSE(kept.contains("2026-12-13 18.05 Capitalize (2)"));
}

TEST_F(BackupFaults, RestoringFromTheOldestSafetyCopyKeepsItAndTheBackupFolder)
{
    const QString b = elsewhere.file("B");
    threeRecordsBackedUpInto(b);
    const QDateTime first(QDate(2026, 1, 1), QTime(9, 0));
    for (int i = 0; i < SafetyCopy::KeepNewest; ++i)
        ASSERT_TRUE(SafetyCopy::make(home.path(), "Renumber Records", first.addDays(i)).ok);
    const QString oldest = SafetyCopy::rootFolder(home.path()) + "/2026-01-01 09.00 Renumber Records";
    ASSERT_TRUE(QFileInfo(oldest).isDir());

    const CommandRun restore = run({"--restore", oldest});
    ASSERT_EQ(restore.status, 0) << restore.err.toStdString();
    // The copy restored from stays, beside the newest ten.
    EXPECT_TRUE(QFileInfo(oldest + "/Data/SL6Data.db").isFile());
    EXPECT_EQ(safetyCopies().size(), SafetyCopy::KeepNewest + 1);
    // The collector's backup folder is still the one remembered, and takes
    // the next backup.
    EXPECT_EQ(IniFile(home.file("Data/slx6.sl6")).readString("Backup", "BackupDirectory"), b);
    EXPECT_EQ(run({"--backup", b}).status, 0);
}

TEST_F(BackupFaults, LinksInABackupAreNamedAndNeverFollowed)
{
    const QString b = elsewhere.file("B");
    threeRecordsBackedUpInto(b);
    writeFile("Sleeve Images/Elvis.jpg", "sleeve");
    // Someone made the backup's data file and sleeve folder links to
    // places outside it.
    const QString outsideFile = elsewhere.file("outside.db");
    const QString outsideFolder = elsewhere.file("outside dir");
    QDir().mkpath(outsideFolder);
    {
        QFile f(outsideFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not to be touched");
    }
    QFile::remove(b + "/Data/SL6Data.db");
    QDir(b + "/Sleeve Images").removeRecursively();
    ASSERT_TRUE(QFile::link(outsideFile, b + "/Data/SL6Data.db"));
    ASSERT_TRUE(QFile::link(outsideFolder, b + "/Sleeve Images"));

    const CommandRun backup = run({"--backup", b});
    EXPECT_EQ(backup.status, 1);
    EXPECT_EQ(contents(outsideFile), "not to be touched");
    EXPECT_TRUE(QDir(outsideFolder).isEmpty());
    EXPECT_TRUE(backup.err.contains("skipped link (links are never followed): " + QDir::toNativeSeparators(b + "/Data/SL6Data.db")))
        << backup.err.toStdString();
    EXPECT_TRUE(backup.err.contains("skipped link (links are never followed): " + QDir::toNativeSeparators(b + "/Sleeve Images")))
        << backup.err.toStdString();
    EXPECT_TRUE(backup.out.contains("2 links skipped.")) << backup.out.toStdString();
    EXPECT_TRUE(QFileInfo(b + "/Data/SL6Data.db").isSymLink());

    // A restore does not read through a link either: a picture in the
    // backup that is a link to a file outside it stays out.
    const QString c = elsewhere.file("C");
    ASSERT_EQ(run({"--backup", c}).status, 0);
    ASSERT_TRUE(QFile::link(outsideFile, c + "/Sleeve Images/Secret.jpg"));
    const CommandRun restore = run({"--restore", c, "--only", "Sleeve Images"});
    EXPECT_EQ(restore.status, 1);
    EXPECT_FALSE(QFileInfo::exists(home.file("Sleeve Images/Secret.jpg")));
    EXPECT_EQ(contents(home.file("Sleeve Images/Elvis.jpg")), "sleeve");
    EXPECT_TRUE(restore.err.contains("skipped link (links are never followed): " + QDir::toNativeSeparators(c + "/Sleeve Images/Secret.jpg")))
        << restore.err.toStdString();
}

TEST_F(BackupFaults, ARestoreOntoAFullDiskSaysSoAndChangesNothing)
{
    const QString b = elsewhere.file("B");
    threeRecordsBackedUpInto(b);
    withDatabase([] { Database::exec("INSERT INTO recs (ARTISTA) VALUES ('After the backup')"); });
    ASSERT_EQ(run({"--init"}).status, 0);
    const QStringList rows = allRows();
    const auto before = snapshot();
    CommandRun restore;
    {
        // No file may grow past 64 KB: start-up has room for the engine's
        // shared memory file, the data file of the backup none.
        ASSERT_GT(QFileInfo(b + "/Data/SL6Data.db").size(), 64 * 1024);
        FileSizeLimit full(64 * 1024);
        restore = run({"--restore", b, "--only", "Data"});
    }
    EXPECT_EQ(restore.status, 1);
    EXPECT_TRUE(restore.err.contains("is full")) << restore.err.toStdString();
    EXPECT_FALSE(restore.err.contains("could not be read")) << restore.err.toStdString();
    EXPECT_TRUE(safetyCopies().isEmpty());
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(allRows(), rows);
}

TEST_F(BackupFaults, AnotherProgramsDataFileIsNamedAndTakesNoSafetyCopy)
{
    const QString b = elsewhere.file("B");
    threeRecordsBackedUpInto(b);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "foreign");
        db.setDatabaseName(elsewhere.file("foreign.db"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("PRAGMA application_id = 1234"));
        ASSERT_TRUE(q.exec("CREATE TABLE recs (id INTEGER)"));
        db.close();
    }
    QSqlDatabase::removeDatabase("foreign");
    QFile::remove(b + "/Data/SL6Data.db");
    ASSERT_TRUE(QFile::copy(elsewhere.file("foreign.db"), b + "/Data/SL6Data.db"));

    const CommandRun restore = run({"--restore", b, "--only", "Data"});
    EXPECT_EQ(restore.status, 1);
    EXPECT_TRUE(restore.err.contains("The data file of the backup is not a Stylano 6 database: "
                                     + QDir::toNativeSeparators(b + "/Data/SL6Data.db")))
        << restore.err.toStdString();
    EXPECT_FALSE(restore.err.contains(QDir::toNativeSeparators(home.file("Data/SL6Data.db")))) << restore.err.toStdString();
    EXPECT_TRUE(safetyCopies().isEmpty());
}

TEST_F(BackupFaults, ABackupFromTheCommandLineLeavesTheCatalogueClosedAndAsItIs)
{
    const QString b = elsewhere.file("B");
    threeRecordsBackedUpInto(b);
    const QString data = home.file("Data/SL6Data.db");
    // An unmarked file of an older version: opening it for work would
    // mark and upgrade it. A backup copies it as the collector has it.
    withDatabase([] {
        Database::exec("PRAGMA application_id = 0");
        Database::exec("PRAGMA user_version = 0");
    });
    const QByteArray bytes = contents(data);
    const CommandRun again = run({"--backup", b});
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_EQ(contents(data), bytes);
    EXPECT_EQ(contents(b + "/Data/SL6Data.db"), bytes);
    EXPECT_FALSE(QFileInfo::exists(data + "-wal"));
    EXPECT_FALSE(QFileInfo::exists(data + "-shm"));

    // A damaged data file never replaces the sound copy in the backup.
    QByteArray damaged = bytes;
    ASSERT_GT(damaged.size(), 8192);
    for (qsizetype i = 4096; i < damaged.size(); i += 7)
        damaged[i] = char(0x5A);
    {
        QFile f(data);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damaged);
    }
    const CommandRun refused = run({"--backup", b});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("The data file is damaged")) << refused.err.toStdString();
    EXPECT_EQ(contents(b + "/Data/SL6Data.db"), bytes);
    EXPECT_FALSE(QFileInfo::exists(data + "-wal"));
}
