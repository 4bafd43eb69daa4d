/*
 * Tests how Database sets up, upgrades, opens and closes the data file, compared against the
 * build's shipped default database. Each test connects to the data folder of a temporary home,
 * installs missing tables and files from the default data, upgrades old layouts and opens the
 * tables, in that order. TearDown disconnects. The helpers open their own named QSqlDatabase
 * connections, mostly read-only, so that layouts, indexes and single values can be read from any
 * file without going through Database. dump and fileHash capture the whole state, so a second
 * start can be shown to change nothing.
 */
#include "app/Database.h"
#include "app/DatabaseUpgrade.h"
#include "app/FileHelpers.h"
#include "app/ProgramFolders.h"
#include "app/Session.h"

#include "TempHome.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <ostream>
#include <unistd.h>

// Readable QString values in failure messages.
void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

QString defaultDb()
{
    // The build's shipped default database. The tests only read it.
    return TempHome::defaultDataDir() + QStringLiteral("/SL6Data.db");
}

// Runs the statements of a readable .sql file on a database file through a
// connection of its own.
void runSqlFile(const QString &dbPath, const QString &sqlFile)
{
    // Comment lines starting with "--" are dropped before splitting on ';', so a ';' in such a
    // comment never splits a statement. A ';' inside a string literal would still split one.
    QFile f(sqlFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << sqlFile.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    {
        // The connection and its query are scoped so they are gone before removeDatabase runs. Qt
        // warns when a connection is removed while still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(dbPath);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        QStringList lines;
        for (const QString &line : text.split(QLatin1Char('\n')))
            if (!line.trimmed().startsWith(QLatin1String("--")))
                lines << line;
        for (QString statement : lines.join(QLatin1Char('\n')).split(QLatin1Char(';'))) {
            statement = statement.trimmed();
            if (statement.isEmpty())
                continue;
            // A failing statement stops the fixture and prints the statement beside SQLite's
            // error.
            ASSERT_TRUE(q.exec(statement)) << statement.toStdString() << "\n" << q.lastError().text().toStdString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

// "NAME TYPE" of every column of a table, in order, read through its own
// read-only connection (the shipped default database stays untouched).
QStringList layoutOf(const QString &dbPath, const QString &table)
{
    QStringList out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("layout"));
        db.setDatabaseName(dbPath);
        // Opened read-only, so reading the shipped default cannot modify it.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
            q.bindValue(0, table);
            q.exec();
            while (q.next())
                out << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("layout"));
    return out;
}

QStringList indexNames(const QString &dbPath)
{
    QStringList out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("indexes"));
        db.setDatabaseName(dbPath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            // Indexes that SQLite makes itself for keys have no sql text, so only declared indexes
            // are listed, as "TABLE.INDEX".
            q.exec(QStringLiteral("SELECT tbl_name || '.' || name FROM sqlite_master "
                                  "WHERE type = 'index' AND sql IS NOT NULL"));
            while (q.next())
                out << q.value(0).toString().toUpper();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("indexes"));
    out.sort();
    return out;
}

// Everything in the connected database as text: the schema and every row.
QString dump()
{
    QString out;
    QStringList tables;
    // Schema rows come first, ordered by type and name, so the dump's layout does not depend on
    // creation order.
    QSqlQuery schema = Database::exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
    while (schema.next()) {
        out += schema.value(0).toString() + QLatin1Char('|') + schema.value(1).toString() + QLatin1Char('|') +
               schema.value(2).toString() + QLatin1Char('\n');
        if (schema.value(0).toString() == QLatin1String("table"))
            tables << schema.value(1).toString();
    }
    for (const QString &t : tables) {
        // Rows are read in rowid order, so two dumps of an unchanged database match line for line.
        QSqlQuery rows = Database::exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t));
        while (rows.next()) {
            out += t + QLatin1Char(':');
            for (int i = 0; i < rows.record().count(); ++i)
                out += rows.value(i).toString() + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
    }
    return out;
}

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    // An unreadable file hashes to an empty array rather than failing the test here.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // Truncate replaces any earlier content fully, so a shorter write leaves no old bytes behind.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QVariant scalar(const QString &sql, const QVariantList &values = {})
{
    // Values are bound in order to the statement's ? placeholders. The first column of the first
    // row is returned, or a null QVariant when there is none.
    QSqlQuery q = Database::exec(sql, values);
    return q.next() ? q.value(0) : QVariant();
}

class DatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folders = ProgramFolders::forHome(home.path());
        // Creates every program folder under the temporary home, so the data folder exists before
        // Database::connect is called.
        ASSERT_TRUE(folders.createMissing());
        // The shipped default data of the build, read only.
        folders.defaultData = TempHome::defaultDataDir() + QLatin1Char('/');
        session() = Session();
    }
    void TearDown() override
    {
        Database::disconnect();
        session() = Session();
    }

    QString dataDb() const { return folders.data + QStringLiteral("SL6Data.db"); }

    TempHome home;
    ProgramFolders folders;
};

TEST_F(DatabaseTest, EmptyDataFolderGetsEveryTableOnceAndNothingOnTheNextStart)
{
    // Hashes the shipped default first, to prove later that installing from it only read it.
    const QByteArray defaultBefore = fileHash(defaultDb());
    Database::connect(folders.data);
    const QStringList first = Database::installMissingDataFiles(folders);

    QStringList expected;
    // One "installed table" line is expected per table, in the order tableNames gives.
    for (const QString &t : Database::tableNames())
        expected << QStringLiteral("installed table ") + t;
    EXPECT_EQ(first.filter(QStringLiteral("installed table")), expected);

    for (const QString &t : Database::tableNames())
        EXPECT_EQ(layoutOf(dataDb(), t), layoutOf(defaultDb(), t)) << t.toStdString();
    // The installed tables match the default's columns and declared indexes exactly.
    EXPECT_EQ(indexNames(dataDb()), indexNames(defaultDb()));
    // The sample contents arrive with the tables: the demo record, demo and label rows, and the
    // single Inventory location.
    EXPECT_EQ(scalar(QStringLiteral("SELECT INFOA FROM recs")).toString(), QStringLiteral("Demo Record"));
    EXPECT_GT(scalar(QStringLiteral("SELECT count(*) FROM DEMO")).toInt(), 0);
    EXPECT_GT(scalar(QStringLiteral("SELECT count(*) FROM LABELS")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM LOCATIONS WHERE JUKENAME = 'Inventory'")).toInt(), 1);

    // The shipped data is already in the current layout.
    EXPECT_EQ(Database::upgradeDatabase(), QStringList());

    // The next start: nothing to copy, nothing to upgrade, nothing reported.
    const QString before = dump();
    // Reconnecting simulates the next start on the same folder.
    Database::disconnect();
    Database::connect(folders.data);
    EXPECT_EQ(Database::installMissingDataFiles(folders), QStringList());
    EXPECT_EQ(Database::upgradeDatabase(), QStringList());
    // Nothing was reported and nothing changed: the dump is identical.
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(fileHash(defaultDb()), defaultBefore);
}

TEST_F(DatabaseTest, ExistingTableIsNeverReplaced)
{
    Database::connect(folders.data);
    // Pre-made LABELS and recs tables stand for the user's own data.
    Database::exec(QStringLiteral("CREATE TABLE LABELS (LABEL VARCHAR(35))"));
    Database::exec(QStringLiteral("INSERT INTO LABELS VALUES (?)"), {QStringLiteral("Sun")});
    Database::exec(QStringLiteral("CREATE TABLE recs (RECNUM REAL, ARTISTA VARCHAR(60), INFOA VARCHAR(60))"));

    const QStringList done = Database::installMissingDataFiles(folders);
    // Tables that already exist are not reported and keep their rows. The default's sample record
    // does not enter the empty recs. Missing tables such as ARTISTS are still installed.
    EXPECT_FALSE(done.contains(QStringLiteral("installed table LABELS")));
    EXPECT_FALSE(done.contains(QStringLiteral("installed table recs")));
    EXPECT_TRUE(done.contains(QStringLiteral("installed table ARTISTS")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(LABEL) FROM LABELS")).toString(), QStringLiteral("Sun"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM recs")).toInt(), 0);
}

TEST_F(DatabaseTest, OldLayoutIsUpgradedToTheCurrentOneAndTheScriptsFollowTheFlags)
{
    // Loads an old-layout file from the readable fixture before the program first connects to it.
    ASSERT_NO_FATAL_FAILURE(runSqlFile(dataDb(), TempHome::fixture(QStringLiteral("db/old_layout.sql"))));
    Database::connect(folders.data);
    Database::installMissingDataFiles(folders);
    const QStringList done = Database::upgradeDatabase();
    EXPECT_FALSE(done.isEmpty());
    for (const QString &line : done)
        EXPECT_TRUE(line.startsWith(QLatin1String("upgrade: "))) << line.toStdString();

    for (const QString &t : Database::tableNames())
        EXPECT_EQ(layoutOf(dataDb(), t), layoutOf(defaultDb(), t)) << t.toStdString();
    // The defaults' indexes are all there; the old title index is kept.
    QStringList indexes = indexNames(dataDb());
    // The old title index survives the upgrade. With exactly that one entry removed, the remaining
    // index list equals the default's.
    EXPECT_TRUE(indexes.removeAll(QStringLiteral("RECS.RECS_TITLE")) == 1);
    EXPECT_EQ(indexes, indexNames(defaultDb()));

    // Each record row says in REMARKS which scripts, copies and quantity it
    // must end with; RLOC numbers the rows in the order they were entered.
    QSqlQuery q = Database::exec(
        QStringLiteral("SELECT RLOC, RECNUM, ASCRIPT, BSCRIPT, PNUM, RECQTY, REMARKS, CONDITION FROM recs ORDER BY RLOC"));
    int n = 0;
    while (q.next()) {
        ++n;
        const QString want = q.value(6).toString();
        SCOPED_TRACE(want.toStdString());
        // RLOC numbers the rows 1, 2, 3, 4, and RECNUM runs alongside as 101 to 104. A row whose
        // REMARKS is "A2 B1 P1 Q1" must end with ASCRIPT 2, BSCRIPT 1, PNUM 1 and RECQTY 1.
        EXPECT_EQ(q.value(0).toInt(), n);
        EXPECT_EQ(q.value(1).toInt(), 100 + n);
        EXPECT_EQ(QStringLiteral("A%1 B%2 P%3 Q%4")
                      .arg(q.value(2).toInt())
                      .arg(q.value(3).toInt())
                      .arg(q.value(4).toInt())
                      .arg(q.value(5).toInt()),
                  want);
        // Every upgraded row ends with a non-empty CONDITION.
        EXPECT_FALSE(q.value(7).toString().isEmpty());
    }
    // All four rows of the fixture came through.
    EXPECT_EQ(n, 4);

    // The work tables kept their rows.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(RLOC || ':' || ARTISTA, ',') FROM TSPRINT"))
                  .toString(),
              QStringLiteral("1:THE SHERWOODS,2:DELLA MARCH"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(ASCRIPT || BSCRIPT, ',') FROM DEMO")).toString(),
              QStringLiteral("00,21"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SONGA || '/' || INFOB || '/' || ifnull(INFOA, '-') FROM SLEEVELABS")).toString(),
              QStringLiteral("MOONLIGHT STROLL/Dot 15822/-"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM ARTISTS")).toInt(), 2);

    // A new record after the upgrade takes the next RLOC.
    Database::exec(QStringLiteral("INSERT INTO recs (ARTISTA, CONDITION, PNUM, RECQTY, ASCRIPT, BSCRIPT) "
                                  "VALUES (?, ?, 1, 1, 0, 0)"),
                   {QStringLiteral("NEW"), QStringLiteral("Very Good Plus with a little ring wear")});
    // The insert gives no RLOC, yet the new row gets 5, the next after the four upgraded rows.
    EXPECT_EQ(scalar(QStringLiteral("SELECT max(RLOC) FROM recs")).toInt(), 5);

    // The next start changes nothing.
    const QString before = dump();
    // A second upgrade reports nothing and leaves the dump unchanged.
    EXPECT_EQ(Database::upgradeDatabase(), QStringList());
    EXPECT_EQ(dump(), before);
}

TEST_F(DatabaseTest, RecordTableRewriteKeepsColumnsItDoesNotKnow)
{
    Database::connect(folders.data);
    // OLDNOTE is a column the current layout does not have.
    Database::exec(QStringLiteral("CREATE TABLE recs (RECNUM REAL, ARTISTA VARCHAR(60), OLDNOTE VARCHAR(20))"));
    Database::exec(QStringLiteral("INSERT INTO recs VALUES (7, 'JOHNNY CREST', 'signed copy')"));
    Database::installMissingDataFiles(folders);
    Database::upgradeDatabase();

    QStringList wanted = layoutOf(defaultDb(), QStringLiteral("recs"));
    wanted << QStringLiteral("OLDNOTE VARCHAR(20)");
    // The rewritten table has the default's columns in order, followed by the unknown column with
    // its declared type.
    EXPECT_EQ(layoutOf(dataDb(), QStringLiteral("recs")), wanted);
    // The row keeps every value and gains RLOC 1. RECNUM is declared REAL, so 7 reads back as
    // "7.0".
    EXPECT_EQ(scalar(QStringLiteral("SELECT RLOC || ':' || RECNUM || ':' || ARTISTA || ':' || OLDNOTE FROM recs"))
                  .toString(),
              QStringLiteral("1:7.0:JOHNNY CREST:signed copy"));
}

// Locations of a file from before the number of selections get the column;
// their rows stay as they were, the number empty.
TEST_F(DatabaseTest, LocationsOfAnOlderFileGainTheNumberOfSelections)
{
    Database::connect(folders.data);
    Database::exec(QStringLiteral(
        "CREATE TABLE LOCATIONS (JUKENAME VARCHAR(30), RECTYPE VARCHAR(3), MAKE VARCHAR(40), MODEL VARCHAR(40), "
        "SERIALNO VARCHAR(40), CAPACITY INTEGER, MLOCATION TEXT, MCOMMENTS TEXT, LOCATION VARCHAR(60), "
        "LOC2 VARCHAR(60), LOC3 VARCHAR(60), LOC4 VARCHAR(60), COMMENTS VARCHAR(250), IMAGE BLOB, "
        "CANDELETE BOOLEAN)"));
    // An index on the old table lets the test check that adding the column keeps the table usable.
    Database::exec(QStringLiteral("CREATE INDEX JUKENAME ON LOCATIONS (JUKENAME COLLATE NOCASE)"));
    Database::exec(QStringLiteral("INSERT INTO LOCATIONS (JUKENAME, RECTYPE, MAKE, CAPACITY) "
                                  "VALUES ('Den Jukebox', '45', 'Seeburg', 100)"));
    Database::installMissingDataFiles(folders);
    const QStringList done = Database::upgradeDatabase();
    // The upgrade adds SELECTIONS and reports it. Existing values stay, the new one is NULL (shown
    // as "-"), and a second upgrade finds nothing left to do.
    EXPECT_TRUE(done.contains(QStringLiteral("upgrade: LOCATIONS: added SELECTIONS"))) << done.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(layoutOf(dataDb(), QStringLiteral("LOCATIONS")), layoutOf(defaultDb(), QStringLiteral("LOCATIONS")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT JUKENAME || '|' || MAKE || '|' || CAPACITY || '|' || "
                                    "ifnull(SELECTIONS, '-') FROM LOCATIONS")).toString(),
              QStringLiteral("Den Jukebox|Seeburg|100|-"));
    EXPECT_EQ(Database::upgradeDatabase(), QStringList());
}

TEST_F(DatabaseTest, ScriptConversionNeverOverwritesAChosenScript)
{
    Database::connect(folders.data);
    Database::installMissingDataFiles(folders);
    // The sample record is cleared so only the two hand-made rows are converted.
    Database::exec(QStringLiteral("DELETE FROM recs"));
    // First row without scripts (written by a tool that left them empty),
    // then a row whose scripts the user chose.
    Database::exec(QStringLiteral("INSERT INTO recs (RLOC, ARTISTA, SUPERA, SUBB, ASCRIPT, BSCRIPT) VALUES (1, 'A', 1, 1, NULL, NULL)"));
    Database::exec(QStringLiteral("INSERT INTO recs (RLOC, ARTISTA, SUPERA, SUBB, ASCRIPT, BSCRIPT) VALUES (2, 'B', 0, 0, 2, 1)"));
    Database::upgradeDatabase();
    // The first row's empty scripts are filled and end as 1 and 2. The second row's chosen 2 and 1
    // stay untouched.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(ASCRIPT || BSCRIPT, ',') FROM recs")).toString(),
              QStringLiteral("12,21"));
}

TEST_F(DatabaseTest, EmptyRecordTableUpgradesQuietly)
{
    Database::connect(folders.data);
    Database::installMissingDataFiles(folders);
    Database::exec(QStringLiteral("DELETE FROM recs"));
    // With no rows there is nothing to convert, so nothing is reported.
    EXPECT_EQ(Database::upgradeDatabase(), QStringList());
}

TEST_F(DatabaseTest, UnusableDatabaseFileIsReportedAndLeftAlone)
{
    // A valid 16-byte SQLite header followed by 4080 generated bytes makes a 4096-byte file that
    // looks like a database at first glance.
    QByteArray headerThenGarbage("SQLite format 3\0", 16);
    for (int i = 0; i < 4080; ++i)
        headerThenGarbage.append(char((i * 37 + 11) % 251));
    enum Kind { Bytes, Unreadable, Folder };
    const struct {
        const char *name;
        QByteArray bytes;
        Kind kind;
    } cases[] = {
        {"text file", QByteArray("RECNUM,ARTISTA\n1,THE SHERWOODS\n"), Bytes},
        {"database header over garbage", headerThenGarbage, Bytes},
        {"unreadable database", readFile(defaultDb()), Unreadable},
        {"folder in place of the file", QByteArray(), Folder},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Root reads any file regardless of permissions, so the unreadable case cannot happen for
        // it and is skipped.
        if (c.kind == Unreadable && ::geteuid() == 0)
            continue; // root reads every file
        if (c.kind == Folder) {
            // A folder in the file's place is made with mkpath under the data file's own name.
            ASSERT_TRUE(QDir().mkpath(dataDb()));
        } else {
            writeFile(dataDb(), c.bytes);
            if (c.kind == Unreadable)
                QFile::setPermissions(dataDb(), QFileDevice::Permissions());
        }

        try {
            Database::connect(folders.data);
            ADD_FAILURE() << "connected to " << c.name;
        } catch (const DatabaseError &e) {
            // The error names the file in native form, and file() returns its plain path.
            EXPECT_TRUE(e.text().contains(QDir::toNativeSeparators(dataDb()))) << e.text().toStdString();
            EXPECT_EQ(e.file(), dataDb());
        }
        // The start-up goes on to the installation: still refused.
        EXPECT_THROW(Database::installMissingDataFiles(folders), DatabaseError);

        EXPECT_FALSE(Database::isConnected());
        if (c.kind == Folder) {
            EXPECT_TRUE(QDir(dataDb()).isEmpty());
            EXPECT_TRUE(QDir(dataDb()).removeRecursively());
        } else {
            // Permissions are restored before reading back, so the check can see that the bytes
            // are unchanged.
            QFile::setPermissions(dataDb(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            EXPECT_EQ(readFile(dataDb()), c.bytes);
            EXPECT_TRUE(QFile::remove(dataDb()));
        }
        // Refusing left nothing behind in the data folder: no journal, log or index file.
        EXPECT_TRUE(QDir(folders.data).isEmpty()) << "no journal or other file left behind";
    }
}

TEST_F(DatabaseTest, DataFileSpoiledWhileClosedIsRefusedOnReopen)
{
    Database::connect(folders.data);
    Database::installMissingDataFiles(folders);
    Database::openDataTables();
    Database::closeDataTables();
    EXPECT_FALSE(Database::tablesOpen());

    // The file is replaced while the tables are closed. Reopening must detect this and throw,
    // leaving the garbage as it was.
    const QByteArray garbage("not a database at all");
    writeFile(dataDb(), garbage);
    EXPECT_THROW(Database::openDataTables(), DatabaseError);
    EXPECT_EQ(readFile(dataDb()), garbage);
}

TEST_F(DatabaseTest, ClosedTablesReopenWithTheirData)
{
    Database::connect(folders.data);
    Database::installMissingDataFiles(folders);
    Database::openDataTables();
    Database::closeDataTables();
    // Closing the tables also closes the underlying connection.
    EXPECT_FALSE(Database::connection().isOpen());
    Database::openDataTables();
    EXPECT_TRUE(Database::tablesOpen());
    // Reopening finds the single sample record again.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM recs")).toInt(), 1);
}

TEST_F(DatabaseTest, SeedFilesAreCopiedOnlyWhenMissingAndLabelGridsMoveToReports)
{
    // A default data folder of our own, beside the shipped database.
    TempHome defaults;
    // Points the default data at a folder of the test's own, so its seed files can be controlled.
    folders.defaultData = defaults.path() + QLatin1Char('/');
    ASSERT_TRUE(QFile::copy(defaultDb(), folders.defaultData + QStringLiteral("SL6Data.db")));
    writeFile(folders.defaultData + QStringLiteral("Default 45.p45"), "[Settings]\nshipped=1\n");
    writeFile(folders.defaultData + QStringLiteral("Label Settings.ini"), "shipped");
    // The user's own settings file, already in the data folder, must not be replaced by the
    // shipped one.
    writeFile(folders.data + QStringLiteral("Label Settings.ini"), "mine");

    writeFile(folders.grids + QStringLiteral("SleeveLabels.ini"), "grid columns of the sleeve labels");
    // A stale copy in Reports, which the move from Grids must replace.
    writeFile(folders.reports + QStringLiteral("SleeveLabels.ini"), "stale copy");
    writeFile(folders.grids + QStringLiteral("ArtistLabels.ini"), "grid columns of the artist labels");

    Database::connect(folders.data);
    const QStringList done = Database::installMissingDataFiles(folders);

    // A missing seed file is copied byte for byte. An existing one keeps the user's content. A
    // file absent from the defaults, such as Default 78.p78, is not made.
    EXPECT_TRUE(done.contains(QStringLiteral("installed file Default 45.p45")));
    EXPECT_EQ(readFile(folders.data + QStringLiteral("Default 45.p45")), QByteArray("[Settings]\nshipped=1\n"));
    EXPECT_EQ(readFile(folders.data + QStringLiteral("Label Settings.ini")), QByteArray("mine"));
    EXPECT_FALSE(QFile::exists(folders.data + QStringLiteral("Default 78.p78")));

    // Both label grid files move to Reports, replacing the stale copy there and leaving Grids
    // empty.
    EXPECT_TRUE(done.contains(QStringLiteral("moved SleeveLabels.ini from Grids to Reports")));
    EXPECT_TRUE(done.contains(QStringLiteral("moved ArtistLabels.ini from Grids to Reports")));
    EXPECT_EQ(readFile(folders.reports + QStringLiteral("SleeveLabels.ini")),
              QByteArray("grid columns of the sleeve labels"));
    EXPECT_EQ(readFile(folders.reports + QStringLiteral("ArtistLabels.ini")),
              QByteArray("grid columns of the artist labels"));
    EXPECT_TRUE(QDir(folders.grids).isEmpty());

    // A second install finds nothing missing and nothing to move.
    EXPECT_EQ(Database::installMissingDataFiles(folders), QStringList());
}

TEST_F(DatabaseTest, MissingDefaultDataLeavesTablesMissingAndOpeningNamesThem)
{
    TempHome emptyDefaults;
    folders.defaultData = emptyDefaults.path() + QLatin1Char('/');
    Database::connect(folders.data);
    // Only the sample 78 strip table can be made without the default data.
    EXPECT_EQ(Database::installMissingDataFiles(folders), QStringList{QStringLiteral("installed table DEMO78")});
    EXPECT_EQ(layoutOf(dataDb(), QStringLiteral("DEMO78")), layoutOf(defaultDb(), QStringLiteral("DEMO78")));
    // Nothing is written into the empty defaults folder.
    EXPECT_TRUE(QDir(emptyDefaults.path()).isEmpty());
    try {
        Database::openDataTables();
        ADD_FAILURE() << "opened without a record table";
    } catch (const DatabaseError &e) {
        // Opening fails for lack of a record table and names recs in its message, and the tables
        // are left closed.
        EXPECT_TRUE(e.text().contains(QLatin1String("recs"))) << e.text().toStdString();
    }
    EXPECT_FALSE(Database::tablesOpen());
}

TEST_F(DatabaseTest, FirstRunIsTheSampleRecordAlone)
{
    // firstRun holds only while the shipped sample record is alone and unchanged. Adding, renaming
    // or deleting records turns it off.
    const struct {
        const char *name;
        const char *change;
        bool firstRun;
    } cases[] = {
        {"shipped sample record", "", true},
        {"a record of the user's beside it", "INSERT INTO recs (ARTISTA, INFOA) VALUES ('THE SHERWOODS', '')", false},
        {"the sample record renamed", "UPDATE recs SET INFOA = 'Dot 15822'", false},
        {"no records", "DELETE FROM recs", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses a fresh home and session, so one case's changes cannot leak into the
        // next.
        TempHome fresh;
        ProgramFolders f = ProgramFolders::forHome(fresh.path());
        ASSERT_TRUE(f.createMissing());
        f.defaultData = folders.defaultData;
        session() = Session();
        Database::connect(f.data);
        Database::installMissingDataFiles(f);
        // An empty change string means the shipped data is left as installed.
        if (*c.change)
            Database::exec(QString::fromLatin1(c.change));
        Database::upgradeDatabase();
        Database::openDataTables();
        // demoNotice follows firstRun in every case.
        EXPECT_EQ(session().firstRun, c.firstRun);
        EXPECT_EQ(session().demoNotice, c.firstRun);
        Database::disconnect();
    }
}

} // namespace

namespace {

// One value read from a database file on a connection of its own.
QVariant valueInFile(const QString &path, const QString &sql)
{
    // The connection name comes from the file name, so peeks at different files do not share a
    // connection.
    const QString name = QStringLiteral("peek-") + QFileInfo(path).fileName();
    QVariant v;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                v = q.value(0);
        }
        // Closing and then leaving the block releases the database before removeDatabase runs. A
        // failed open or query leaves v null.
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return v;
}

bool logFilesBeside(const QString &db)
{
    // The -wal and -shm files are the companions of write-ahead mode. Finding neither means the
    // main file stands alone.
    return QFileInfo::exists(db + QStringLiteral("-wal")) || QFileInfo::exists(db + QStringLiteral("-shm"));
}

} // namespace

TEST_F(DatabaseTest, DataFileCommitsThroughALogThatCopiesAndClosingFoldIn)
{
    Database::connect(folders.data);
    Database::installMissingDataFiles(folders);
    Database::openDataTables();
    // The user's data file runs in write-ahead mode with synchronous level 1, which SQLite names
    // NORMAL.
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 1) << "NORMAL";

    // A copy made while the file is open holds the latest commit.
    Database::exec(QStringLiteral("UPDATE recs SET INFOA = ?"), {QStringLiteral("while open")});
    const QString copy = home.file(QStringLiteral("copy.db"));
    // CopyDataFile copies the file while it is open and in use. The copy must already hold the
    // latest commit.
    ASSERT_TRUE(CopyDataFile(dataDb(), copy));
    EXPECT_EQ(valueInFile(copy, QStringLiteral("SELECT INFOA FROM recs")).toString(), QStringLiteral("while open"));

    // Closing the tables, and ending the run, fold the log into the file
    // and leave no log files: the file alone is complete.
    struct Close {
        const char *name;
        void (*close)();
    };
    // Each way of closing is tried in turn through a function pointer, under its own name.
    const Close closes[] = {{"closeDataTables", &Database::closeDataTables}, {"disconnect", &Database::disconnect}};
    for (const Close &c : closes) {
        SCOPED_TRACE(c.name);
        // After disconnect, the next pass must connect again before opening the tables.
        if (!Database::isConnected())
            Database::connect(folders.data);
        Database::openDataTables();
        const QString text = QString::fromUtf8(c.name);
        Database::exec(QStringLiteral("UPDATE recs SET INFOA = ?"), {text});
        c.close();
        // After either close, no log files remain, and a plain QFile::copy of the main file holds
        // the value just written.
        EXPECT_FALSE(logFilesBeside(dataDb()));
        const QString plain = home.file(text + QStringLiteral(".db"));
        ASSERT_TRUE(QFile::copy(dataDb(), plain));
        EXPECT_EQ(valueInFile(plain, QStringLiteral("SELECT INFOA FROM recs")).toString(), text);
    }
}

TEST_F(DatabaseTest, ShippedDefaultDataKeepsItsJournal)
{
    const QString shipped = home.file(QStringLiteral("Default Data"));
    ASSERT_TRUE(QDir().mkpath(shipped));
    // The shipped default database is copied into a folder named "Default Data" and made writable
    // by its owner.
    ASSERT_TRUE(QFile::copy(defaultDb(), shipped + QStringLiteral("/SL6Data.db")));
    QFile::setPermissions(shipped + QStringLiteral("/SL6Data.db"), QFile::ReadOwner | QFile::WriteOwner);
    Database::connect(shipped);
    Database::openDataTables();
    // Opened from there, the database keeps the delete journal mode instead of switching to
    // write-ahead, and closing leaves no log files beside it.
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    Database::disconnect();
    EXPECT_FALSE(logFilesBeside(shipped + QStringLiteral("/SL6Data.db")));
}
