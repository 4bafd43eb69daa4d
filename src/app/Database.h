#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <exception>

struct ProgramFolders;

// A database failure the user has to be told about: a data file that is not
// a database or cannot be read, a table that cannot be opened, a statement
// the engine refused. text() is ready for an error box (lines separated by
// '\n') and names the file concerned; file() is that file's path.
//
// Whatever the cause, nothing was written to the file before the error was
// raised by the checks of Database::connect(), and statements that failed
// inside a transaction were rolled back.
class DatabaseError : public std::exception
{
public:
    explicit DatabaseError(QString text, QString file = QString());

    const QString &text() const { return m_text; }
    const QString &file() const { return m_file; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_text;
    QString m_file;
    QByteArray m_what;
};

// The database side of the data module (TDM1F): the one SQLite connection the
// whole program works on, the installation of missing tables from
// "Default Data", the upgrade of tables written by older versions, and the
// opening and closing of the data tables.
//
// Typical start-up (the shell's StartUp):
//     Database::connect(programFolders().data);       // throws DatabaseError
//     Database::installMissingDataFiles(programFolders());
//     Database::upgradeDatabase();
//     Database::openDataTables();                      // sets the first-run flags
// Every function that can fail throws DatabaseError; the caller shows
// error.text() through Prompter::current().error() (or prints it).
//
// Other code never opens a connection of its own: it uses
// QSqlQuery(Database::connection()) or the exec() helper below.
class Database
{
public:
    // Name of the program's one QSQLITE connection (QSqlDatabase::database()).
    static constexpr const char *ConnectionName = "SL6Data";
    // The database file inside the data folder (and inside "Default Data").
    static constexpr const char *FileName = "SL6Data.db";
    // INFOA of the sample row shipped in the record table.
    static constexpr const char *DemoRecordInfo = "Demo Record";

    // The mark of this program's databases (PRAGMA application_id: "SL6D")
    // and the layout version kept in PRAGMA user_version. Files of older
    // versions carry neither; the upgrade marks them.
    static constexpr qint64 ApplicationId = 0x534C3644;
    static constexpr int LayoutVersion = 2;

    // The thirteen tables, in the order they are installed.
    static const QStringList &tableNames();

    // The program's connection. Invalid before connect().
    static QSqlDatabase connection();
    // Whether connect() has succeeded and disconnect() has not run since.
    static bool isConnected();
    // The connected database file ("<data>/SL6Data.db"); empty when not connected.
    static QString filePath();

    // Connects to "<dataFolder>/SL6Data.db", creating an empty database when
    // the file does not exist yet. A previous connection is dropped first.
    // Each of these gives a DatabaseError naming the file, with a message
    // of its own, and leaves the file exactly as it was: a file that is no
    // database or the database of another program; a damaged file (the
    // engine's quick check runs before anything is written); a file in a
    // folder that cannot be written to; a file another program holds.
    // A work log ("-wal"/"-shm") left by a run that did not close the file
    // is applied, unless it does not belong to the file (recoverWorkLog()).
    static void connect(const QString &dataFolder);
    // What the user is to be told about the last connect(): logs moved
    // aside. Empty when there is nothing to say.
    static QStringList notices();
    // Decides on the work log beside the database file at path before the
    // file is opened. The log is never judged by file times: the file and
    // its log are first recovered in a trial copy beside them; when that
    // copy is sound the log stays and is applied on opening. Only when the
    // copy with the log is unsound and a copy without it is sound is the
    // log moved aside (renamed "<name>-wal.stale <date time>", the same for
    // "-shm"); the returned message says so. When no trial copy can be
    // made (a full disk) the log is applied. Returns nothing when there is
    // nothing to tell.
    static QStringList recoverWorkLog(const QString &path);
    // Drops the connection (at the end of a run, or before connecting again).
    static void disconnect();

    // Checks, without writing anything, that an existing file at path can be
    // used as a database. Throws DatabaseError naming the file otherwise.
    // A missing or empty file passes (SQLite starts an empty database in it).
    static void checkDatabaseFile(const QString &path, bool needWrite = true);

    // Supplies what is missing from the data folder (connecting to
    // folders.data first when needed):
    //  - each of the thirteen tables missing from the data database is
    //    created from the default database's definition (with its indexes)
    //    and its rows copied; a table that exists is never touched;
    //  - "Label Settings.ini", "Default 45.p45", "Default 78.p78" are copied
    //    from "Default Data" when missing from "Data";
    //  - "SleeveLabels.ini" and "ArtistLabels.ini" of older versions move
    //    from "Grids" to "Reports", replacing a file of the same name there.
    // Returns one line per thing done ("installed table ARTISTS",
    // "installed file Default 45.p45", "moved SleeveLabels.ini from Grids to
    // Reports"); nothing when all was in place.
    static QStringList installMissingDataFiles(const ProgramFolders &folders);
    static QStringList installMissingDataFiles(); // with programFolders()

    // Creates an empty DEMO78 table in the data database when it has none.
    // Used by installMissingDataFiles() when "Default Data" lacks DEMO78 too.
    // Returns whether the table was created.
    static bool createDemo78Table();

    // Brings tables written by older versions up to the current layout and
    // fixes the data the current version relies on. Safe to run at every
    // start: a table already in the current layout is left alone. Returns
    // one line per step that changed something ("upgrade: ...").
    static QStringList upgradeDatabase();

    // Checks that recs, ARTISTS, DEMO, LABELS, CONDITIONS, STYLES, LOCATIONS
    // and DEMO78 can be read (throws DatabaseError naming the table
    // otherwise), then makes the first-run check: when recs holds exactly
    // one row and its INFOA is "Demo Record", session().firstRun and
    // session().demoNotice are set.
    static void openDataTables();
    // Closes the database file so that it can be copied, replaced or
    // repaired: the write-ahead log is written into the file first, so the
    // file alone is complete and no "-wal"/"-shm" file is left beside it.
    // The connection stays registered; openDataTables(),
    // installMissingDataFiles() and upgradeDatabase() open it again.
    static void closeDataTables();
    // Between openDataTables() and closeDataTables().
    static bool tablesOpen();

    // The user's data file commits through a write-ahead log ("-wal" beside
    // it) and syncs to disk at checkpoints rather than at every commit: a
    // saved record costs one log append. openDataTables() switches the
    // connected file to it, unless the file lies in a "Default Data" folder
    // (the shipped defaults are only ever read). Returns whether the file
    // is in write-ahead mode afterwards.
    static bool useWriteAheadLog(QSqlDatabase db);
    // After each commit in write-ahead mode, the log is folded into the
    // file (a passive checkpoint) once the program has been idle this long,
    // so the file itself holds every save within a second.
    static constexpr int IdleCheckpointMs = 250;
    static void foldLogWhenIdle(const QSqlDatabase &db);
    // Writes the log into the database file and empties it, so that the
    // file can be copied on its own while the program keeps it open. True
    // when nothing is left in the log (also when the file does not use one
    // or the connection is closed).
    static bool checkpoint();

    // Runs one statement on the program's connection with the values bound
    // in order (QSqlQuery::bindValue). Throws DatabaseError when the engine
    // refuses it. The returned query is positioned before its first row.
    static QSqlQuery exec(const QString &sql, const QVariantList &values = QVariantList());

    // Whether the data database holds a table of that name (any letter case).
    static bool hasTable(const QString &table);
    // The column names of a table, in order; empty when it does not exist.
    static QStringList columnNames(const QString &table);

    // Opens the connection again after closeDataTables(); throws when the
    // program never connected or the file became unusable meanwhile.
    static void ensureOpen();
};
