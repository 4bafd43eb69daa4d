// What the start-up does with data files that are stale, foreign, damaged,
// busy or in a folder it cannot write to: each is refused with its own
// message and left exactly as it was, or its stale log is set aside.
#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/Session.h"
#include "app/StartUp.h"

#include "DataFileFixtures.h"
#include "ScriptedPrompter.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace DataFileFixtures;

namespace {

QByteArray hashOf(const QString &path)
{
    return QCryptographicHash::hash(readBytes(path), QCryptographicHash::Sha256);
}

QVariant scalar(const QString &sql)
{
    QSqlQuery q = Database::exec(sql);
    return q.next() ? q.value(0) : QVariant();
}

QString refusal(const QString &dataFolder)
{
    try {
        Database::connect(dataFolder);
    } catch (const DatabaseError &e) {
        return e.text();
    }
    return QString();
}

class DataFileSafety : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folders = ProgramFolders::forHome(home.path());
        ASSERT_TRUE(folders.createMissing());
        folders.defaultData = TempHome::defaultDataDir() + QLatin1Char('/');
        programFolders() = folders;
        session() = Session();
    }
    void TearDown() override
    {
        Database::disconnect();
        session() = Session();
    }
    QString dataDb() const { return folders.data + QStringLiteral("SL6Data.db"); }
    QStringList dataFiles() const { return QDir(folders.data).entryList(QDir::Files | QDir::Hidden); }

    TempHome home;
    ProgramFolders folders;
    ScriptedPrompter prompter;
};

TEST_F(DataFileSafety, LogLeftBesideACopiedBackFileIsSetAsideNotApplied)
{
    ASSERT_TRUE(writeLogLeftByACrash(dataDb(), true));
    const StartUpResult result = StartUp(StartUpHooks());
    ASSERT_TRUE(result.completed) << result.error.toStdString();

    EXPECT_EQ(scalar(QStringLiteral("SELECT INFOA FROM recs")).toString(), QStringLiteral("before the crash"));
    EXPECT_FALSE(Database::hasTable(QStringLiteral("LOGONLY")));
    QStringList stale = dataFiles().filter(QStringLiteral(".stale "));
    stale.sort();
    ASSERT_EQ(stale.size(), 2) << dataFiles().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(stale[0].startsWith(QStringLiteral("SL6Data.db-shm.stale ")));
    EXPECT_TRUE(stale[1].startsWith(QStringLiteral("SL6Data.db-wal.stale ")));
    // The user is told, and where the log went.
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown().first().kind, Prompter::Kind::Warning);
    EXPECT_TRUE(prompter.lastText().contains(stale[1])) << prompter.lastText().toStdString();
}

TEST_F(DataFileSafety, LogOfAnotherFileIsSetAsideEvenWhenNewer)
{
    ASSERT_TRUE(copyDefaultDatabase(dataDb()));
    ASSERT_TRUE(writeLogOfAnotherFile(dataDb(), home.path()));
    EXPECT_TRUE(Database::isStaleLog(dataDb()));
    Database::connect(folders.data);
    EXPECT_EQ(Database::notices().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(dataDb() + QStringLiteral("-wal")) &&
                 QFileInfo(dataDb() + QStringLiteral("-wal")).size() > 0);
    Database::openDataTables();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM recs")).toInt(), 1);
}

TEST_F(DataFileSafety, LogOfAPlainCrashIsStillApplied)
{
    ASSERT_TRUE(writeLogLeftByACrash(dataDb(), false));
    EXPECT_FALSE(Database::isStaleLog(dataDb()));
    const StartUpResult result = StartUp(StartUpHooks());
    ASSERT_TRUE(result.completed) << result.error.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT INFOA FROM recs")).toString(), QStringLiteral("only in the log"));
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_TRUE(dataFiles().filter(QStringLiteral(".stale")).isEmpty());
}

TEST_F(DataFileSafety, FileOnDiskHoldsEverySaveSoonAfterIt)
{
    ASSERT_TRUE(StartUp(StartUpHooks()).completed);
    Database::exec(QStringLiteral("UPDATE recs SET INFOA = ?"), {QStringLiteral("saved a moment ago")});

    // The program goes idle: its event loop runs for up to a second.
    QElapsedTimer clock;
    clock.start();
    const QString copy = home.file(QStringLiteral("copy.db"));
    QString seen;
    while (clock.elapsed() < 1000) {
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // The file alone, copied as any file is (its log left behind).
    ASSERT_TRUE(writeBytes(copy, readBytes(dataDb())));
    {
        Connection c(copy);
        seen = c.value(QStringLiteral("SELECT INFOA FROM recs")).toString();
    }
    EXPECT_EQ(seen, QStringLiteral("saved a moment ago"));
}

TEST_F(DataFileSafety, ForeignDatabaseIsRefusedAndLeftUntouched)
{
    for (const ForeignFile &f : foreignFiles()) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(writeForeignFile(dataDb(), f));
        const QByteArray before = hashOf(dataDb());
        const StartUpResult result = StartUp(StartUpHooks());
        EXPECT_FALSE(result.completed);
        EXPECT_TRUE(result.error.contains(QStringLiteral("is not a Stylano 6 database"))) << result.error.toStdString();
        EXPECT_FALSE(result.error.contains(QStringLiteral("damaged")));
        EXPECT_EQ(hashOf(dataDb()), before);
        EXPECT_EQ(dataFiles(), QStringList{QStringLiteral("SL6Data.db")});
        Database::disconnect();
        QFile::remove(dataDb());
    }
}

TEST_F(DataFileSafety, OurFilesAreMarkedAndOlderUnmarkedFilesStillUpgrade)
{
    // The shipped default database carries the mark.
    {
        Connection c(defaultDatabase(), QStringLiteral("QSQLITE_OPEN_READONLY"));
        EXPECT_EQ(c.value(QStringLiteral("PRAGMA application_id")).toLongLong(), Database::ApplicationId);
        EXPECT_EQ(c.value(QStringLiteral("PRAGMA user_version")).toInt(), Database::LayoutVersion);
    }
    // A file of an older version: no mark, the record columns, no RLOC.
    {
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
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM recs WHERE RLOC IS NOT NULL")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // A new data folder gets the mark too.
    Database::disconnect();
    QFile::remove(dataDb());
    ASSERT_TRUE(StartUp(StartUpHooks()).completed);
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA application_id")).toLongLong(), Database::ApplicationId);
}

TEST_F(DataFileSafety, DamagedFileIsFoundBeforeAnythingIsWritten)
{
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
        WriteLockHolder other(dataDb());
        ASSERT_TRUE(other.held());
        const StartUpResult result = StartUp(StartUpHooks());
        EXPECT_FALSE(result.completed);
        text = result.error;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("is in use by another program"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Try again after closing")));
    EXPECT_FALSE(text.contains(QStringLiteral("damaged")));
    for (const char *word : {"UPDATE", "SELECT", "INSERT", "PRAGMA", "BEGIN"})
        EXPECT_FALSE(text.contains(QLatin1String(word))) << word;
    // Once the other program is done, the same file starts normally.
    Database::disconnect();
    EXPECT_TRUE(StartUp(StartUpHooks()).completed);
}

TEST_F(DataFileSafety, HealthyFileInAFolderThatCannotBeWrittenToSaysSo)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the administrator writes into every folder";
    ASSERT_TRUE(copyDefaultDatabase(dataDb()));
    const QByteArray before = hashOf(dataDb());
    ASSERT_TRUE(QFile::setPermissions(folders.data, QFile::ReadOwner | QFile::ExeOwner));
    const QString text = refusal(folders.data);
    QFile::setPermissions(folders.data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(text.contains(QStringLiteral("cannot be written to"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("damaged")));
    EXPECT_FALSE(text.contains(QStringLiteral("not a Stylano 6 database")));
    EXPECT_EQ(hashOf(dataDb()), before);
}

} // namespace
