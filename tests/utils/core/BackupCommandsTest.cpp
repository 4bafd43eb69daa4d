/*
 * Tests the backup and restore command-line options through the in-process fixture, checking exit
 * status, messages and which files and rows come back. One test runs the full cycle: backup,
 * change, partial restore, full restore. Another feeds a table of wrong arguments that must each
 * exit with 1 and a reason. A third fails the state file's write through AtomicFile's fault hook.
 * The last test starts the built program as a separate process and is skipped when it has not been
 * built.
 */
#include "utils/BackupCommands.h"

#include "app/Batch.h"
#include "app/CommandLine.h"
#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "platform/AtomicFile.h"

#include "BackupCommandHome.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

// The command-line program folder of the backup tests, with --backup,
// --restore and --renumber known.
class BackupCommandsTest : public BackupCommandHome
{
};

} // namespace

TEST_F(BackupCommandsTest, BackUpChangeAndRestoreGivesBackEveryRow)
{
    // Starts the program folder, adds rows directly, then starts it again so the added rows are
    // brought up to the program's layout before backing up.
    ASSERT_EQ(run({"--init"}).status, 0);
    withDatabase([] {
        for (const char *artist : {"Patsy Cline", "Buddy Holly", "Fats Domino"})
            Database::exec(QStringLiteral("INSERT INTO recs (ARTISTA, TITLEA1) VALUES (?, ?)"), {artist, "Side A"});
    });
    // The next start brings rows written past the program up to its layout;
    // a backup copies the data file as it is.
    ASSERT_EQ(run({"--init"}).status, 0);
    writeFile("Sleeve Images/Elvis.jpg", "sleeve as backed up");
    // The target lies in the second temporary folder, outside the program folder, which a backup
    // must be.
    const QString target = elsewhere.file("Backups/Monday");

    const CommandRun backup = run({"--backup", target});
    ASSERT_EQ(backup.status, 0) << backup.err.toStdString();
    // Messages give paths with native separators, so the expected text is converted the same way.
    EXPECT_TRUE(backup.out.contains("Backed up to " + QDir::toNativeSeparators(target) + ": ")) << backup.out.toStdString();
    EXPECT_TRUE(backup.out.contains(" 0 failed.")) << backup.out.toStdString();
    const QStringList backedUp = allRows();

    // A second backup to the same target must succeed; at most the state file is copied again.
    const CommandRun again = run({"--backup", target});
    EXPECT_EQ(again.status, 0);
    // Only the state file, when it was rewritten, is newer than its copy.
    EXPECT_TRUE(again.out.contains(": 1 copied,") || again.out.contains(": 0 copied,")) << again.out.toStdString();

    // Changes every kind of row (update, delete, insert, clearing a whole table) so the restored
    // rows can only match the backup if all of them came back.
    withDatabase([] {
        Database::exec(QStringLiteral("UPDATE recs SET TITLEA1 = ? WHERE ARTISTA = ?"), {"Changed", "Buddy Holly"});
        Database::exec(QStringLiteral("DELETE FROM recs WHERE ARTISTA = ?"), {"Fats Domino"});
        Database::exec(QStringLiteral("INSERT INTO recs (ARTISTA) VALUES (?)"), {"Added Later"});
        Database::exec(QStringLiteral("DELETE FROM ARTISTS"));
    });
    writeFile("Sleeve Images/Elvis.jpg", "sleeve changed");
    ASSERT_NE(allRows(), backedUp);

    // "--only Data" restores the rows but must leave the changed sleeve picture alone.
    const CommandRun restore = run({"--restore", target, "--only", "Data"});
    ASSERT_EQ(restore.status, 0) << restore.err.toStdString();
    EXPECT_TRUE(restore.out.startsWith("Restored Data from ")) << restore.out.toStdString();
    EXPECT_EQ(allRows(), backedUp);
    QFile sleeve(home.file("Sleeve Images/Elvis.jpg"));
    ASSERT_TRUE(sleeve.open(QIODevice::ReadOnly));
    EXPECT_EQ(sleeve.readAll(), "sleeve changed");
    sleeve.close();

    // Without "--only" every folder is restored, so the sleeve picture's backed-up bytes return.
    const CommandRun everything = run({"--restore", target});
    ASSERT_EQ(everything.status, 0) << everything.err.toStdString();
    EXPECT_TRUE(everything.out.contains("Sleeve Images")) << everything.out.toStdString();
    // The same QFile is opened again after close() to read the file's new contents.
    ASSERT_TRUE(sleeve.open(QIODevice::ReadOnly));
    EXPECT_EQ(sleeve.readAll(), "sleeve as backed up");
}

TEST_F(BackupCommandsTest, MistakesExitWithOneAndSayWhy)
{
    ASSERT_EQ(run({"--init"}).status, 0);
    const QString target = elsewhere.file("Backup");
    ASSERT_EQ(run({"--backup", target}).status, 0);

    // Each case pairs arguments with a piece of the error text. The cases are: backing up into
    // Data, backing up into a folder inside the program folder, a missing restore source, an
    // unknown "--only" name, a folder the backup has no files for, and a folder that holds no
    // backup.
    struct Case {
        QStringList args;
        QString err;
    } cases[] = {
        {{"--backup", home.file("Data")}, "You can not backup to the current Data folder."},
        {{"--backup", home.file("Exports/Backup")}, "copied into itself"},
        {{"--restore", elsewhere.file("Nowhere")}, "does not exist"},
        {{"--restore", target, "--only", "Data,Records"}, "Unknown folder \"Records\"; the folders are: Data, 45 Strips,"},
        {{"--restore", target, "--only", "Sleeve Images"}, "The backup holds no files in \"Sleeve Images\""},
        {{"--restore", elsewhere.path()}, "holds no backup"},
    };
    for (const Case &c : cases) {
        const CommandRun r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.err)) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
    }
    // The refused backup into Exports must not have made its target folder.
    EXPECT_FALSE(QFileInfo::exists(home.file("Exports/Backup")));

    // A file that cannot be copied: reported, and the exit status says so.
    QDir().mkpath(target + "/Exports/Records.csv");
    writeFile("Exports/Records.csv", "a,b");
    const CommandRun failed = run({"--backup", target});
    // A single failed file is enough to turn the exit status into 1.
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(failed.out.contains(" 1 failed.")) << failed.out.toStdString();
    EXPECT_TRUE(failed.err.contains("could not copy: " + QDir::toNativeSeparators(home.file("Exports/Records.csv"))))
        << failed.err.toStdString();
}

TEST_F(BackupCommandsTest, StateFileThatCannotBeWrittenIsKeptAndReported)
{
    ASSERT_EQ(run({"--init"}).status, 0);
    ASSERT_EQ(run({"--backup", elsewhere.file("First")}).status, 0);
    // The state file is read before the fault so the later comparison shows it was left exactly as
    // it was.
    QFile state(home.file("Data/slx6.sl6"));
    ASSERT_TRUE(state.open(QIODevice::ReadOnly));
    const QByteArray before = state.readAll();
    state.close();
    ASSERT_FALSE(before.isEmpty());

    // The disk fills up just as the date of the backup is written.
    AtomicFile::setFaultHook([](AtomicFile::Step step, const QString &path) {
        return step == AtomicFile::Step::Write && path.endsWith("slx6.sl6") ? ENOSPC : 0;
    });
    const CommandRun full = run({"--backup", elsewhere.file("Second")});
    // The hook is cleared straight after the run, before any assertion, so later steps and tests
    // write normally.
    AtomicFile::setFaultHook({});
    EXPECT_EQ(full.status, 1);
    EXPECT_TRUE(full.err.contains("No space left on device")) << full.err.toStdString();
    ASSERT_TRUE(state.open(QIODevice::ReadOnly));
    // A failed write of the state file leaves the earlier version in place, byte for byte.
    EXPECT_EQ(state.readAll(), before);
}

TEST(BackupCommandLine, TheBuiltProgramBacksUpAndRestores)
{
    const QString program = TempHome::binDir() + "/stylano6";
    // The test depends on the built program beside the tests; without it the test is skipped
    // rather than failed.
    if (!QFileInfo(program).isExecutable())
        GTEST_SKIP() << "stylano6 not built";
    TempHome home, elsewhere;
    const QString target = elsewhere.file("Backup");
    struct Case {
        QStringList args;
        int status;
        QString out, err;
    } cases[] = {
        {{"--init"}, 0, "", ""},
        {{"--backup", target}, 0, "Backed up to " + QDir::toNativeSeparators(target), ""},
        {{"--restore", target, "--only", "Data"}, 0, "Restored Data from", ""},
        {{"--restore", target, "--only", "Bogus"}, 1, "", "Unknown folder \"Bogus\""},
    };
    for (const Case &c : cases) {
        QProcess p;
        p.start(program, QStringList{"--home", home.path()} + c.args);
        // A 60-second limit, with ASSERT, so a hung program ends the test instead of blocking it.
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), c.status) << c.args.join(' ').toStdString() << ": " << err.toStdString();
        // An empty expected text always matches, since contains("") is true, so cases with ""
        // check only the exit status for that stream.
        EXPECT_TRUE(out.contains(c.out)) << out.toStdString();
        EXPECT_TRUE(err.contains(c.err)) << err.toStdString();
    }
}
