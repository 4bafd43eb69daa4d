// What the start-up does with data files that are stale, foreign, damaged,
// busy or in a folder it cannot write to: each is refused with its own
// message and left exactly as it was, or its stale log is set aside.
#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "app/StartUp.h"
#include "app/Batch.h"
#include "app/CommandLine.h"
#include "platform/SingleInstance.h"

#include "DataFileFixtures.h"
#include "FileSizeLimit.h"
#include "ScriptedPrompter.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTextStream>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace DataFileFixtures;

namespace {

// SHA-256 of the whole file. Equal hashes before and after a refusal show the file's bytes were
// not touched.
QByteArray hashOf(const QString &path)
{
    return QCryptographicHash::hash(readBytes(path), QCryptographicHash::Sha256);
}

// First column of the first row on the program's own connection, or a null QVariant when the query
// yields no row.
QVariant scalar(const QString &sql)
{
    QSqlQuery q = Database::exec(sql);
    return q.next() ? q.value(0) : QVariant();
}

// The text of the DatabaseError that connect throws, or an empty string if it connected.
QString refusal(const QString &dataFolder)
{
    try {
        Database::connect(dataFolder);
    } catch (const DatabaseError &e) {
        return e.text();
    }
    return QString();
}

// Each test gets a fresh temporary home with its folders created. The default data points at the
// build's shipped copy, and the folders are installed as the global programFolders(), so StartUp
// and Database work inside the test's home.
class DataFileSafety : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folders = ProgramFolders::forHome(home.path());
        ASSERT_TRUE(folders.createMissing());
        folders.defaultData = TempHome::defaultDataDir() + QLatin1Char('/');
        programFolders() = folders;
        // A clean session keeps flags set by an earlier test from steering this start-up.
        session() = Session();
    }
    void TearDown() override
    {
        // Closes whatever a test left open, so the temporary home can be removed and the next test
        // connects afresh.
        Database::disconnect();
        session() = Session();
    }
    QString dataDb() const { return folders.data + QStringLiteral("SL6Data.db"); }
    // Hidden files are listed too, so any -wal, -shm, journal or set-aside file left in the data
    // folder shows up in the checks.
    QStringList dataFiles() const { return QDir(folders.data).entryList(QDir::Files | QDir::Hidden); }

    TempHome home;
    ProgramFolders folders;
    // Records each message the start-up shows. shown() and lastText() let the tests check their
    // count, kind and wording.
    ScriptedPrompter prompter;
};

TEST_F(DataFileSafety, LogIsAppliedWhateverTheFileTimesSay)
{
    // Dated as after a plain crash, and as after a copy-back: the log fits
    // the file either way, so it is applied either way.
    for (const bool logIsOlder : {false, true}) {
        // The trace names which of the two datings failed.
        SCOPED_TRACE(logIsOlder ? "log older than the file" : "log newer than the file");
        ASSERT_TRUE(writeLogLeftByACrash(dataDb(), logIsOlder));
        const StartUpResult result = StartUp(StartUpHooks());
        ASSERT_TRUE(result.completed) << result.error.toStdString();
        // "only in the log" and the LOGONLY table exist only in the written log, so seeing them
        // proves the log was applied.
        EXPECT_EQ(scalar(QStringLiteral("SELECT INFOA FROM recs")).toString(), QStringLiteral("only in the log"));
        EXPECT_TRUE(Database::hasTable(QStringLiteral("LOGONLY")));
        EXPECT_TRUE(prompter.shown().isEmpty());
        // An applied log is not set aside, and no prompt is shown, since nothing needed the user.
        EXPECT_TRUE(dataFiles().filter(QStringLiteral(".stale")).isEmpty());
        EXPECT_TRUE(QDir(folders.data).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
            << "no trial copy is left behind";
        // Disconnects and empties the data folder, so the second dating starts from no files at
        // all.
        Database::disconnect();
        for (const QString &f : dataFiles())
            QFile::remove(folders.data + f);
    }
}

TEST_F(DataFileSafety, LogThatDoesNotFitAnOlderFileIsSetAsideNotApplied)
{
    ASSERT_TRUE(writeLogBesideAnOlderFile(dataDb()));
    const QByteArray before = hashOf(dataDb());
    const StartUpResult result = StartUp(StartUpHooks());
    ASSERT_TRUE(result.completed) << result.error.toStdString();

    // The value from before the crash shows the log was not applied, and the integrity check shows
    // the file is still whole.
    EXPECT_EQ(scalar(QStringLiteral("SELECT INFOA FROM recs")).toString(), QStringLiteral("before the crash"));
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // The filter includes the space after ".stale", so it matches only set-aside logs whose names
    // carry a suffix after that word.
    QStringList stale = dataFiles().filter(QStringLiteral(".stale "));
    ASSERT_EQ(stale.size(), 1) << dataFiles().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(stale[0].startsWith(QStringLiteral("SL6Data.db-wal.stale ")));
    // The user is told, and where the log went.
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown().first().kind, Prompter::Kind::Warning);
    // The warning names the set-aside file, so the user can find it.
    EXPECT_TRUE(prompter.lastText().contains(stale[0])) << prompter.lastText().toStdString();
    EXPECT_TRUE(prompter.lastText().contains(QStringLiteral("does not belong to it"))) << prompter.lastText().toStdString();
    Database::disconnect();
    Q_UNUSED(before);
}

TEST_F(DataFileSafety, LogOfAnotherFileIsSetAside)
{
    ASSERT_TRUE(copyDefaultDatabase(dataDb()));
    ASSERT_TRUE(writeLogOfAnotherFile(dataDb(), home.path()));
    // Connects directly, without StartUp, to see the connection's own handling. One notice reports
    // the set-aside log, and no non-empty -wal stays beside the file.
    Database::connect(folders.data);
    EXPECT_EQ(Database::notices().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(dataDb() + QStringLiteral("-wal")) &&
                 QFileInfo(dataDb() + QStringLiteral("-wal")).size() > 0);
    Database::openDataTables();
    // The file keeps the single record of the copied default database, not anything from the other
    // file's log.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM recs")).toInt(), 1);
}

TEST_F(DataFileSafety, BatchRunTellsOnStderrThatALogWasSetAside)
{
    ASSERT_TRUE(writeLogBesideAnOlderFile(dataDb()));
    Prompter::setCurrent(nullptr); // a run without windows has no prompter of its own
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    CommandLine init = CommandLine::parse({QStringLiteral("stylano6"), QStringLiteral("--init")});
    init.home = home.path();
    // The same set-aside case, reached through a batch --init run rather than a windowed start.
    const int status = Batch::run(init, TempHome::binDir(), out, err);
    err.flush();
    EXPECT_EQ(status, 0) << errText.toStdString();
    // Without a prompter, the warning reaches the user as a single "Warning: " line on the error
    // stream, and the run still succeeds.
    EXPECT_TRUE(errText.startsWith(QStringLiteral("Warning: The work log left beside the data file ")))
        << errText.toStdString();
    EXPECT_TRUE(errText.contains(QStringLiteral("it has been kept as"))) << errText.toStdString();
    EXPECT_EQ(errText.count(QLatin1Char('\n')), 1) << "one line";
    // The run may install a prompter of its own while it works. It must leave none installed
    // afterwards.
    EXPECT_EQ(Prompter::installed(), nullptr) << "the run puts the prompter back";
}

TEST_F(DataFileSafety, FullDiskAtStartUpIsNamedNotCalledDamage)
{
    // A catalogue closed normally, in write-ahead mode: opening it needs a
    // small shared index file beside it, which a full disk refuses.
    ASSERT_TRUE(StartUp(StartUpHooks()).completed);
    Database::disconnect();
    ASSERT_FALSE(QFileInfo::exists(dataDb() + QStringLiteral("-shm")));
    const QByteArray before = hashOf(dataDb());
    StartUpResult result;
    {
        // The limit lives only for this block, so the start-up inside it meets a full disk and the
        // one after it does not.
        FileSizeLimit full(16 * 1024);
        result = StartUp(StartUpHooks());
    }
    EXPECT_FALSE(result.completed);
    // The message names a full disk. It does not call the file damaged, and the file's bytes are
    // unchanged.
    EXPECT_TRUE(result.error.contains(QStringLiteral("is full"))) << result.error.toStdString();
    EXPECT_FALSE(result.error.contains(QStringLiteral("damaged"))) << result.error.toStdString();
    EXPECT_EQ(hashOf(dataDb()), before);
    Database::disconnect();
    // With room again, the same file opens.
    EXPECT_TRUE(StartUp(StartUpHooks()).completed);
}

TEST_F(DataFileSafety, FullDiskAtTheLockIsNamedNotCalledAnotherCopy)
{
    Prompter::setCurrent(nullptr);
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    CommandLine init = CommandLine::parse({QStringLiteral("stylano6"), QStringLiteral("--init")});
    init.home = home.path();
    int status = 0;
    {
        // A limit of zero lets no new file grow, so even the single-instance lock file cannot be
        // written.
        FileSizeLimit full(0);
        status = Batch::run(init, TempHome::binDir(), out, err);
    }
    err.flush();
    EXPECT_EQ(status, 1);
    // A lock that could not be written is not mistaken for another running copy, and no half-made
    // lock file stays in the home.
    EXPECT_FALSE(errText.contains(QStringLiteral("already running"))) << errText.toStdString();
    EXPECT_TRUE(errText.contains(QStringLiteral("is full"))) << errText.toStdString();
    EXPECT_FALSE(QFileInfo::exists(home.file(SingleInstance::lockFileName())));

    SingleInstance lock(home.path());
    {
        FileSizeLimit full(0);
        // Acquiring the lock directly under the same limit fails. heldByAnother stays false, and
        // the failure text names the home in native form.
        EXPECT_FALSE(lock.acquire());
    }
    EXPECT_FALSE(lock.heldByAnother());
    EXPECT_TRUE(lock.failureText().contains(QDir::toNativeSeparators(home.path()))) << lock.failureText().toStdString();
    // Once the limit is gone, the same lock object acquires normally.
    EXPECT_TRUE(lock.acquire());
}

TEST_F(DataFileSafety, FileOnDiskHoldsEverySaveSoonAfterIt)
{
    ASSERT_TRUE(StartUp(StartUpHooks()).completed);
    // Saves a change and then checks that the main file alone carries it soon after, without the
    // program closing.
    Database::exec(QStringLiteral("UPDATE recs SET INFOA = ?"), {QStringLiteral("saved a moment ago")});

    // The program goes idle: its event loop runs for up to a second.
    QElapsedTimer clock;
    clock.start();
    const QString copy = home.file(QStringLiteral("copy.db"));
    QString seen;
    // Runs the event loop in 50 ms slices for about a second, so any timer work that runs while
    // the program is idle gets its turn.
    while (clock.elapsed() < 1000) {
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // The file alone, copied as any file is (its log left behind).
    ASSERT_TRUE(writeBytes(copy, readBytes(dataDb())));
    {
        // The Connection is scoped so it closes before the value is compared.
        Connection c(copy);
        seen = c.value(QStringLiteral("SELECT INFOA FROM recs")).toString();
    }
    EXPECT_EQ(seen, QStringLiteral("saved a moment ago"));
}

TEST_F(DataFileSafety, ForeignDatabaseIsRefusedAndLeftUntouched)
{
    // Each foreign file is written over the data file in turn and must be refused as not ours, not
    // as damaged.
    for (const ForeignFile &f : foreignFiles()) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(writeForeignFile(dataDb(), f));
        const QByteArray before = hashOf(dataDb());
        const StartUpResult result = StartUp(StartUpHooks());
        EXPECT_FALSE(result.completed);
        EXPECT_TRUE(result.error.contains(QStringLiteral("is not a Stylano 6 database"))) << result.error.toStdString();
        EXPECT_FALSE(result.error.contains(QStringLiteral("damaged")));
        EXPECT_EQ(hashOf(dataDb()), before);
        // Only the data file is left in the folder: refusing created no log, index or journal
        // beside it.
        EXPECT_EQ(dataFiles(), QStringList{QStringLiteral("SL6Data.db")});
        Database::disconnect();
        // Removing the file lets the next foreign file start from an empty folder.
        QFile::remove(dataDb());
    }
}

TEST_F(DataFileSafety, OurFilesAreMarkedAndOlderUnmarkedFilesStillUpgrade)
{
    // The shipped default database carries the mark.
    {
        // The shipped default is opened read-only, so reading its mark cannot change it.
        Connection c(defaultDatabase(), QStringLiteral("QSQLITE_OPEN_READONLY"));
        EXPECT_EQ(c.value(QStringLiteral("PRAGMA application_id")).toLongLong(), Database::ApplicationId);
        EXPECT_EQ(c.value(QStringLiteral("PRAGMA user_version")).toInt(), Database::LayoutVersion);
    }
    // A file of an older version: no mark, the record columns, no RLOC.
    {
        // Builds an unmarked file by hand, with the older record columns and no RLOC. Two rows are
        // inserted.
        Connection c(dataDb());
        ASSERT_TRUE(c.run({QStringLiteral("CREATE TABLE RECS (RECNUM REAL, ARTISTA VARCHAR(60), TITLEA1 VARCHAR(60), "
                                          "TITLEB1 VARCHAR(60), ARTISTB VARCHAR(60), TITLEA2 VARCHAR(60), "
                                          "TITLEB2 VARCHAR(60), INFOA VARCHAR(60))"),
                           QStringLiteral("INSERT INTO RECS (RECNUM, ARTISTA) VALUES (7, 'Françoise Hardy')"),
                           QStringLiteral("INSERT INTO RECS (RECNUM, ARTISTA) VALUES (8, 'ÉDITH PIAF')")}));
    }
    const StartUpResult result = StartUp(StartUpHooks());
    ASSERT_TRUE(result.completed) << result.error.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA application_id")).toLongLong(), Database::ApplicationId);
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA user_version")).toInt(), Database::LayoutVersion);
    // After the upgrade, both rows have an RLOC and the file carries the application id and layout
    // version.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM recs WHERE RLOC IS NOT NULL")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // A new data folder gets the mark too.
    Database::disconnect();
    // Removing the file makes the next start-up create a new one, which must be marked as well.
    QFile::remove(dataDb());
    ASSERT_TRUE(StartUp(StartUpHooks()).completed);
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA application_id")).toLongLong(), Database::ApplicationId);
}

TEST_F(DataFileSafety, DamagedFileIsFoundBeforeAnythingIsWritten)
{
    // The damage sits in an index page. It is found and reported, naming the file in native form,
    // while the file keeps its hash and gains no companions.
    ASSERT_TRUE(writeDamagedIndexPage(dataDb()));
    const QByteArray before = hashOf(dataDb());
    const StartUpResult result = StartUp(StartUpHooks());
    EXPECT_FALSE(result.completed);
    EXPECT_TRUE(result.error.contains(QStringLiteral("is damaged"))) << result.error.toStdString();
    EXPECT_TRUE(result.error.contains(QDir::toNativeSeparators(dataDb())));
    EXPECT_EQ(hashOf(dataDb()), before);
    EXPECT_EQ(dataFiles(), QStringList{QStringLiteral("SL6Data.db")});
}

TEST_F(DataFileSafety, FileHeldByAnotherProgramSaysSoWithoutStatements)
{
    ASSERT_TRUE(copyDefaultDatabase(dataDb()));
    QString text;
    {
        // The write lock is held only inside this block. The start-up attempted while it is held
        // must fail.
        WriteLockHolder other(dataDb());
        ASSERT_TRUE(other.held());
        const StartUpResult result = StartUp(StartUpHooks());
        EXPECT_FALSE(result.completed);
        text = result.error;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("is in use by another program"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Try again after closing")));
    EXPECT_FALSE(text.contains(QStringLiteral("damaged")));
    // The message speaks to the user. No SQL keyword may leak into it.
    for (const char *word : {"UPDATE", "SELECT", "INSERT", "PRAGMA", "BEGIN"})
        EXPECT_FALSE(text.contains(QLatin1String(word))) << word;
    // Once the other program is done, the same file starts normally.
    Database::disconnect();
    // After the holder's block ends, the same file starts normally.
    EXPECT_TRUE(StartUp(StartUpHooks()).completed);
}

TEST_F(DataFileSafety, HealthyFileInAFolderThatCannotBeWrittenToSaysSo)
{
    // Root ignores folder permissions, so the refusal could not happen and the test is skipped.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the administrator writes into every folder";
    ASSERT_TRUE(copyDefaultDatabase(dataDb()));
    const QByteArray before = hashOf(dataDb());
    // Removes write permission from the data folder while the file itself stays readable and
    // sound.
    ASSERT_TRUE(QFile::setPermissions(folders.data, QFile::ReadOwner | QFile::ExeOwner));
    const QString text = refusal(folders.data);
    // Write permission is restored right after the attempt, before any check, so the temporary
    // home can still be emptied and removed.
    QFile::setPermissions(folders.data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The refusal names the unwritable folder. It does not call the file damaged or foreign, and
    // the file is unchanged.
    EXPECT_TRUE(text.contains(QStringLiteral("cannot be written to"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("damaged")));
    EXPECT_FALSE(text.contains(QStringLiteral("not a Stylano 6 database")));
    EXPECT_EQ(hashOf(dataDb()), before);
}

} // namespace
