// A restore killed at every rename, in a child process: the next start puts
// the program folder back exactly as it was before the restore, or the
// restore went through whole.
#include "BackupCommandHome.h"

#include "ScriptedPrompter.h"
#include "app/RestoreJournal.h"
#include "platform/IniFile.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kKilled = 77;

class RestoreKill : public BackupCommandHome
{
protected:
    struct State {
        QMap<QString, QByteArray> files; // every file but the data file
        QStringList rows;                // every row of the data file
        bool operator==(const State &) const = default;
    };
    State state()
    {
        State s{snapshot(), allRows()};
        s.files.remove("Data/SL6Data.db");
        return s;
    }
    // What differs from `before`, for a failure message.
    std::string differences(const State &now) const
    {
        QStringList out;
        for (auto it = before.files.cbegin(); it != before.files.cend(); ++it)
            if (now.files.value(it.key()) != it.value())
                out << (now.files.contains(it.key()) ? "changed " : "missing ") + it.key();
        for (auto it = now.files.cbegin(); it != now.files.cend(); ++it)
            if (!before.files.contains(it.key()))
                out << "added " + it.key();
        if (now.rows != before.rows)
            out << QStringLiteral("rows differ (%1 before, %2 now)").arg(before.rows.size()).arg(now.rows.size());
        return out.join(", ").toStdString();
    }

    // A backup, then changes of every kind: files replaced, one deleted
    // (the restore brings it back), one added (it stays), records changed.
    void SetUp() override
    {
        BackupCommandHome::SetUp();
        ASSERT_EQ(run({"--init"}).status, 0);
        withDatabase([] {
            for (const char *artist : {"Patsy Cline", "Buddy Holly", "Fats Domino"})
                Database::exec(QStringLiteral("INSERT INTO recs (ARTISTA, TITLEA1) VALUES (?, ?)"), {artist, "In the backup"});
        });
        ASSERT_EQ(run({"--init"}).status, 0);
        writeFile("Sleeve Images/Elvis.jpg", "sleeve in the backup");
        writeFile("Sleeve Images/Gone.jpg", "deleted after the backup");
        writeFile("Exports/Records.csv", "export in the backup");
        IniFile(home.file("Data/SLX6.ini")).writeString("Custom Fields", "Text1", "Pressing");
        const CommandRun backup = run({"--backup", backupFolder()});
        ASSERT_EQ(backup.status, 0) << backup.err.toStdString();
        backedUp = state();

        withDatabase([] {
            Database::exec("UPDATE recs SET TITLEA1 = 'Changed' WHERE ARTISTA = 'Buddy Holly'");
            Database::exec("DELETE FROM recs WHERE ARTISTA = 'Fats Domino'");
            Database::exec("INSERT INTO recs (ARTISTA) VALUES ('Added later')");
        });
        writeFile("Sleeve Images/Elvis.jpg", "sleeve rescanned");
        QFile::remove(home.file("Sleeve Images/Gone.jpg"));
        writeFile("Sleeve Images/New.jpg", "added after the backup");
        writeFile("Exports/Records.csv", "export changed");
        IniFile(home.file("Data/SLX6.ini")).writeString("Custom Fields", "Text1", "Country");
        // Started once (the rows written past the program are brought up to
        // its layout), and the settings written as the program holds them,
        // as the restore does before its safety copy.
        ASSERT_EQ(run({"--init"}).status, 0);
        {
            Settings held;
            LoadSettings(home.file("Data"), held);
            ASSERT_TRUE(SaveSettings(home.file("Data"), held));
            ASSERT_TRUE(SaveTabStops(home.file("Data"), held));
        }
        before = state();
        ASSERT_NE(before, backedUp);
    }

    QString backupFolder() const { return elsewhere.file("Backup"); }
    QStringList restoreArgs() const { return {"--restore", backupFolder(), "--only", "Data,Sleeve Images,Exports"}; }

    // Runs args in a child process whose step `killAt` ends it at once, as
    // a kill would; step `failAt` fails as a rename would. The child's exit
    // status: kKilled, or 0 / 1 as the command's.
    int inChild(const QStringList &args, int killAt, int failAt = -1)
    {
        const pid_t pid = ::fork();
        if (pid == 0) {
            RestoreJournal::setStepHook([=](int step) {
                if (step == killAt)
                    ::_exit(kKilled);
                return step != failAt;
            });
            const CommandRun r = run(args);
            ::_exit(r.status == 0 ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The next start: the program folder is as before the restore, with
    // nothing of the restore left.
    void expectPutBackAtStart(const std::string &when)
    {
        ASSERT_TRUE(QFileInfo::exists(RestoreJournal::journalPath(home.path()))) << when;
        ScriptedPrompter prompter;
        const CommandRun start = run({"--init"});
        ASSERT_EQ(start.status, 0) << when << ": " << start.err.toStdString();
        EXPECT_TRUE(prompter.sawText(RestoreJournal::rolledBackText()) || start.err.contains("cut short")) << when;
        const State now = state();
        EXPECT_TRUE(now == before) << when << ": " << differences(now);
        expectNothingLeft(when);
    }
    void expectNothingLeft(const std::string &when)
    {
        EXPECT_FALSE(QFileInfo::exists(RestoreJournal::journalPath(home.path()))) << when;
        EXPECT_TRUE(QDir(home.path()).entryList({".Restore-*"}, QDir::AllEntries | QDir::Hidden).isEmpty()) << when;
        EXPECT_TRUE(QDir(QFileInfo(home.path()).path()).entryList({".Stylano 6 restore-*"}, QDir::AllEntries | QDir::Hidden).isEmpty())
            << when;
    }

    State backedUp, before;
};

} // namespace

TEST_F(RestoreKill, KilledAtEveryRenameTheNextStartPutsEverythingBack)
{
    int kills = 0;
    for (int step = 0; step < 200; ++step) {
        const int status = inChild(restoreArgs(), step);
        if (status != kKilled) {
            ASSERT_EQ(status, 0) << "the restore without a kill";
            break;
        }
        ++kills;
        expectPutBackAtStart("killed at step " + std::to_string(step));
        if (HasFailure())
            return;
    }
    // Two renames a file, for the ten or so files of the three folders.
    EXPECT_GT(kills, 15);
    // Not killed, the restore went through whole.
    expectNothingLeft("after the restore");
    State restored = state();
    EXPECT_EQ(restored.rows, backedUp.rows);
    EXPECT_EQ(restored.files.value("Sleeve Images/Elvis.jpg"), "sleeve in the backup");
    EXPECT_EQ(restored.files.value("Sleeve Images/Gone.jpg"), "deleted after the backup");
    EXPECT_EQ(restored.files.value("Sleeve Images/New.jpg"), "added after the backup");
    EXPECT_EQ(restored.files.value("Exports/Records.csv"), "export in the backup");
    EXPECT_EQ(IniFile(home.file("Data/SLX6.ini")).readString("Custom Fields", "Text1"), "Pressing");
}

TEST_F(RestoreKill, KilledWhilePuttingBackAFailedRestore)
{
    // The fourth rename fails; the restore puts back what it moved, and is
    // killed at each rename of that.
    const int failAt = 3;
    int kills = 0;
    for (int step = failAt + 1; step < 200; ++step) {
        const int status = inChild(restoreArgs(), step, failAt);
        if (status != kKilled) {
            EXPECT_EQ(status, 1) << "the failed restore";
            break;
        }
        ++kills;
        expectPutBackAtStart("failed at step 3, killed at step " + std::to_string(step));
        if (HasFailure())
            return;
    }
    EXPECT_GE(kills, 3);
    const State now = state();
    EXPECT_TRUE(now == before) << differences(now);
    expectNothingLeft("after the failed restore");
}

TEST_F(RestoreKill, KilledWhileTheStartPutsItBack)
{
    int kills = 0;
    for (int step = 0; step < 200; ++step) {
        // Half a restore: killed after its ninth rename.
        ASSERT_EQ(inChild(restoreArgs(), 9), kKilled);
        // The start that puts it back, killed at its own renames.
        const int status = inChild({"--init"}, step);
        if (status != kKilled) {
            EXPECT_EQ(status, 0);
            const State now = state();
            EXPECT_TRUE(now == before) << differences(now);
            expectNothingLeft("after the start");
            break;
        }
        ++kills;
        expectPutBackAtStart("start killed at step " + std::to_string(step));
        if (HasFailure())
            return;
    }
    EXPECT_GE(kills, 4);
}

TEST_F(RestoreKill, AStagingFolderWithoutAJournalIsRemovedAtStart)
{
    writeFile(".Restore-a1b2c3/Data/SL6Data.db", "left by a restore killed while copying");
    writeFile(".Restore-a1b2c3/Sleeve Images/Elvis.jpg", "x");
    const CommandRun start = run({"--init"});
    ASSERT_EQ(start.status, 0) << start.err.toStdString();
    expectNothingLeft("after the start");
    const State now = state();
    EXPECT_TRUE(now == before) << differences(now);
}

TEST_F(RestoreKill, AJournalThatPointsOutsideTheProgramFolderStopsTheStart)
{
    const QString victim = elsewhere.file("victim.txt");
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("outside");
    }
    struct Case {
        const char *name;
        QByteArray journal;
    } cases[] = {
        {"ParentPath", R"({"version":1,"staging":".Restore-x","entries":[{"path":"../victim.txt","new":false,"old":true}]})"},
        {"AbsolutePath", R"({"version":1,"staging":".Restore-x","entries":[{"path":")" + QFile::encodeName(victim)
                             + R"(","new":true,"old":false}]})"},
        {"StagingOutside", R"({"version":1,"staging":"../elsewhere","entries":[]})"},
        {"NotAJournal", "garbage"},
    };
    for (const Case &c : cases) {
        writeFile(RestoreJournal::FileName, c.journal);
        const CommandRun start = run({"--init"});
        EXPECT_EQ(start.status, 1) << c.name;
        EXPECT_TRUE(start.err.contains("cannot be read")) << c.name << ": " << start.err.toStdString();
        EXPECT_EQ(contents(victim), "outside") << c.name;
        QFile::remove(home.file(RestoreJournal::FileName));
    }
    const State now = state();
    EXPECT_TRUE(now == before) << differences(now);
}
