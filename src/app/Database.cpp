#include "app/Database.h"
#include "app/ProgramDatabase.h"

#include "app/DatabaseUpgrade.h"
#include "app/FileHelpers.h"
#include "app/ProgramFolders.h"
#include "app/ProgramHome.h"
#include "app/Session.h"
#include "platform/CaseFolding.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QHash>
#include <QSqlDriver>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <sqlite3.h>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif
#include <map>
#include <utility>

DatabaseError::DatabaseError(QString text, QString file)
    : m_text(std::move(text)), m_file(std::move(file)), m_what(m_text.toUtf8())
{
}

namespace {

// Alias of the default database while it is attached for the installation.
const QString kDefaultSchema = QStringLiteral("dflt");

struct State
{
    QString path;           // the connected file
    bool tablesOpen = false;
    QStringList notices;    // what the user is told about the last connect
};

State &state()
{
    static State s;
    return s;
}

QString connectionName()
{
    return QString::fromLatin1(Database::ConnectionName);
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString quoted(const QString &identifier)
{
    QString s = identifier;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString leftAsItIs()
{
    return QStringLiteral("\nIt has been left as it is.");
}

// SQLite's primary result code of a failed statement (0 when unknown).
int sqliteCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : 0;
}

// Result codes this file tells apart.
constexpr int kBusy = 5;
constexpr int kLocked = 6;
constexpr int kReadOnly = 8;
constexpr int kIoErr = 10;
constexpr int kCorrupt = 11;
constexpr int kFull = 13;
constexpr int kCantOpen = 14;
constexpr int kNotADb = 26;

QString inUseText(const QString &path)
{
    return QStringLiteral("The data file\n%1\nis in use by another program.\n"
                          "Try again after closing that program.")
               .arg(native(path)) +
           leftAsItIs();
}

QString folderReadOnlyText(const QString &path)
{
    return QStringLiteral("The folder\n%1\ncannot be written to, so the data file in it cannot be saved.")
               .arg(native(QFileInfo(path).absolutePath())) +
           leftAsItIs();
}

QString damagedText(const QString &path)
{
    return QStringLiteral("The data file\n%1\nis damaged.").arg(native(path)) + leftAsItIs();
}

QString notOursText(const QString &path)
{
    return QStringLiteral("The data file\n%1\nis not a Stylano 6 database.").arg(native(path)) + leftAsItIs();
}

// The message for a statement the engine refused, when its cause is one
// the user can act on; empty otherwise.
QString causeText(const QSqlError &error, const QString &path)
{
    switch (sqliteCode(error)) {
    case kBusy:
    case kLocked:
        return inUseText(path);
    case kReadOnly:
    case kCantOpen:
        return ProgramHome::isWritableFolder(QFileInfo(path).absolutePath()) ? QString() : folderReadOnlyText(path);
    case kCorrupt:
    case kNotADb:
        return damagedText(path);
    case kFull:
        return QStringLiteral("The disk holding the data file\n%1\nis full; the change was not saved.")
            .arg(native(path));
    default:
        return QString();
    }
}

sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.data());
}

// When the engine could not write what it needs to open the file (its
// shared index, its log) because the disk is full or the file may not
// grow, the message that says so; empty for any other cause.
QString noRoomText(const QSqlDatabase &db, const QSqlError &error, const QString &path)
{
    const int code = sqliteCode(error);
    if (code != kIoErr && code != kFull && code != kCantOpen)
        return QString();
    sqlite3 *handle = handleOf(db);
    const int systemError = handle ? sqlite3_system_errno(handle) : 0;
    if (systemError != ENOSPC && systemError != EDQUOT && systemError != EFBIG && code != kFull)
        return QString();
    return QStringLiteral("The disk holding the data file\n%1\nis full (%2): the program needs some room there "
                          "to open the file.\nFree some space on it and start again.")
               .arg(native(path), systemError ? qt_error_string(systemError) : QStringLiteral("no space left"))
           + leftAsItIs();
}

// The message for a check that the engine could not run while opening the
// file: a full disk, a cause of causeText(), or else `otherwise`.
QString openingFailureText(const QSqlDatabase &db, const QSqlError &error, const QString &path,
                           const QString &otherwise)
{
    if (const QString full = noRoomText(db, error, path); !full.isEmpty())
        return full;
    if (sqliteCode(error) == kNotADb)
        return damagedText(path);
    const QString cause = causeText(error, path);
    return cause.isEmpty() ? otherwise : cause;
}

// Closes the connection after a failed check and throws the message. The
// file is left as it is: closing does not write the log into it.
[[noreturn]] void refuse(QSqlDatabase &db, const QString &text, const QString &path)
{
    if (sqlite3 *handle = handleOf(db))
        sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    db.close();
    throw DatabaseError(text, path);
}

// A file of this program: marked with its application id, or an unmarked
// file of an older version (a record table with the record columns, or
// only tables of this program), or a new, empty database.
bool isOurDatabase(QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA application_id")) || !q.next())
        return false;
    const qint64 id = q.value(0).toLongLong();
    if (id == Database::ApplicationId)
        return true;
    if (id != 0)
        return false;
    QStringList tables;
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")))
        return false;
    while (q.next())
        tables << q.value(0).toString().toUpper();
    if (tables.contains(QStringLiteral("RECS"))) {
        QStringList columns;
        if (!q.exec(QStringLiteral("SELECT upper(name) FROM pragma_table_info('recs')")))
            return false;
        while (q.next())
            columns << q.value(0).toString();
        for (const char *key : {"RECNUM", "ARTISTA", "TITLEA1", "TITLEB1", "ARTISTB", "TITLEA2", "TITLEB2"})
            if (!columns.contains(QLatin1String(key)))
                return false;
        return true;
    }
    QStringList ours;
    for (const QString &t : Database::tableNames())
        ours << t.toUpper();
    for (const QString &t : tables)
        if (!ours.contains(t) && !t.endsWith(QLatin1String("__UPGRADE")))
            return false;
    return true;
}

// Opens the registered connection on state().path after checking the file.
// With fullCheck (the first opening of a start-up) the whole file is
// checked for damage before anything is written to it.
void openConnection(bool fullCheck)
{
    const QString path = state().path;
    Database::checkDatabaseFile(path);
    if (QFileInfo::exists(path) || QFileInfo(path).absoluteDir().exists()) {
        if (!ProgramHome::isWritableFolder(QFileInfo(path).absolutePath()))
            throw DatabaseError(folderReadOnlyText(path), path);
    }
    state().notices << Database::recoverWorkLog(path);
    QSqlDatabase db = QSqlDatabase::database(connectionName(), false);
    if (!db.open()) {
        const QString cannotOpen =
            QStringLiteral("The data file\n%1\ncannot be opened.").arg(native(path)) + leftAsItIs();
        throw DatabaseError(openingFailureText(db, db.lastError(), path, cannotOpen), path);
    }
    CaseFolding::install(db);
    // A file with a database header can still be garbage; reading the
    // schema finds out without writing anything.
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
            const QSqlError error = q.lastError();
            q = QSqlQuery();
            refuse(db, openingFailureText(db, error, path, damagedText(path)), path);
        }
    }
    if (!isOurDatabase(db))
        refuse(db, notOursText(path), path);
    if (fullCheck) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA quick_check(1)")) || !q.next()) {
            const QSqlError error = q.lastError();
            q = QSqlQuery();
            refuse(db, openingFailureText(db, error, path, damagedText(path)), path);
        }
        const bool healthy = q.value(0).toString() == QLatin1String("ok");
        q = QSqlQuery();
        if (!healthy)
            refuse(db, damagedText(path), path);
    }
    // Another program that holds the file for writing shows now, not in
    // the middle of the first change.
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            const QSqlError error = q.lastError();
            q = QSqlQuery();
            refuse(db, openingFailureText(db, error, path, inUseText(path)), path);
        }
        q.exec(QStringLiteral("ROLLBACK"));
    }
}

// The name a table has in the given schema ("main" or the attached default
// database), or empty when there is none. Schema names are fixed here.
QString tableIn(const QString &schema, const QString &table)
{
    QSqlQuery q = Database::exec(
        QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE")
            .arg(schema),
        {table});
    return q.next() ? q.value(0).toString() : QString();
}

// Creates one table in the data database from the attached default
// database's definition, with its indexes and rows, in one transaction.
void installTable(QSqlDatabase &db, const QString &defaultName)
{
    QSqlQuery def = Database::exec(
        QStringLiteral("SELECT type, sql FROM %1.sqlite_master WHERE tbl_name = ? AND sql IS NOT NULL "
                       "ORDER BY CASE type WHEN 'table' THEN 0 ELSE 1 END")
            .arg(kDefaultSchema),
        {defaultName});
    QStringList statements;
    while (def.next()) {
        QString sql = def.value(1).toString();
        const QString type = def.value(0).toString();
        if (type == QLatin1String("index") && sql.startsWith(QLatin1String("CREATE INDEX "), Qt::CaseInsensitive))
            sql = QStringLiteral("CREATE INDEX IF NOT EXISTS ") + sql.mid(13);
        else if (type == QLatin1String("index") &&
                 sql.startsWith(QLatin1String("CREATE UNIQUE INDEX "), Qt::CaseInsensitive))
            sql = QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ") + sql.mid(20);
        else if (type != QLatin1String("table") && type != QLatin1String("index"))
            continue;
        statements << sql;
    }
    def = QSqlQuery();
    if (statements.isEmpty())
        return;

    if (!db.transaction())
        throw DatabaseError(QStringLiteral("The data file\n%1\ncannot be changed: %2")
                                .arg(native(state().path), db.lastError().text()),
                            state().path);
    try {
        for (const QString &sql : statements)
            Database::exec(sql);
        Database::exec(QStringLiteral("INSERT INTO main.%1 SELECT * FROM %2.%1")
                           .arg(quoted(defaultName), kDefaultSchema));
    } catch (...) {
        db.rollback();
        throw;
    }
    if (!db.commit()) {
        const QString why = db.lastError().text();
        db.rollback();
        throw DatabaseError(QStringLiteral("The table %1 could not be installed in\n%2\n%3")
                                .arg(defaultName, native(state().path), why),
                            state().path);
    }
}

} // namespace

const QStringList &Database::tableNames()
{
    static const QStringList names = {
        QStringLiteral("ARTISTS"),    QStringLiteral("ARTLABEL"), QStringLiteral("CONDITIONS"),
        QStringLiteral("DEMO"),       QStringLiteral("DEMO78"),   QStringLiteral("IMPORTDATA"),
        QStringLiteral("LABELS"),     QStringLiteral("LOCATIONS"), QStringLiteral("recs"),
        QStringLiteral("SLEEVELABS"), QStringLiteral("STYLES"),   QStringLiteral("TSPRINT"),
        QStringLiteral("DISCOGS")};
    return names;
}

QSqlDatabase Database::connection()
{
    return QSqlDatabase::database(connectionName(), false);
}

bool Database::isConnected()
{
    return !state().path.isEmpty() && QSqlDatabase::contains(connectionName());
}

QString Database::filePath()
{
    return state().path;
}

void Database::checkDatabaseFile(const QString &path, bool needWrite)
{
    const QFileInfo info(path);
    if (!info.exists())
        return;
    if (info.isDir())
        throw DatabaseError(QStringLiteral("The data file\n%1\nis a folder, not a database.").arg(native(path)) +
                                leftAsItIs(),
                            path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(
            QStringLiteral("The data file\n%1\ncannot be read: %2").arg(native(path), file.errorString()) +
                leftAsItIs(),
            path);
    if (file.size() == 0)
        return;
    static const QByteArray header("SQLite format 3\0", 16);
    if (file.read(header.size()) != header)
        throw DatabaseError(
            QStringLiteral("The data file\n%1\nis not a Stylano 6 database.").arg(native(path)) + leftAsItIs(),
            path);
    if (needWrite && !info.isWritable())
        throw DatabaseError(
            QStringLiteral("The data file\n%1\nis read-only; the program cannot save to it.").arg(native(path)) +
                leftAsItIs(),
            path);
}

void Database::connect(const QString &dataFolder)
{
    disconnect();
    const QString path = QDir(dataFolder).filePath(QString::fromLatin1(FileName));
    checkDatabaseFile(path);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName());
        db.setDatabaseName(path);
        // URI names let the installation attach the default database read-only.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    }
    state().path = path;
    state().notices.clear();
    try {
        openConnection(true);
    } catch (...) {
        disconnect();
        throw;
    }
}

void Database::disconnect()
{
    state().tablesOpen = false;
    state().path.clear();
    if (!QSqlDatabase::contains(connectionName()))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName(), false);
        if (db.isOpen()) {
            QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName());
}

void Database::ensureOpen()
{
    if (!isConnected())
        throw DatabaseError(QStringLiteral("The program is not connected to its data file."));
    if (!connection().isOpen())
        openConnection(false);
}

QSqlQuery Database::exec(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(connection());
    bool ok = q.prepare(sql);
    if (ok) {
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        ok = q.exec();
    }
    if (!ok) {
        // A cause the user can act on is named without the statement.
        const QString cause = causeText(q.lastError(), state().path);
        if (!cause.isEmpty())
            throw DatabaseError(cause, state().path);
        throw DatabaseError(QStringLiteral("The data file\n%1\nrefused the statement\n%2\n%3")
                                .arg(native(state().path), sql, q.lastError().text()),
                            state().path);
    }
    return q;
}

QStringList Database::notices()
{
    return state().notices;
}

namespace {

enum class Trial { Sound, Unsound, NotMade };

// Opens the copy of a data file at path (with the log beside it, if any)
// on a connection of its own and checks it: the engine's quick check, the
// file is one of ours and its record table reads.
Trial checkTrialCopy(const QString &path)
{
    const QString name = QStringLiteral("SL6Data-trial");
    bool sound = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            CaseFolding::install(db);
            {
                QSqlQuery q(db);
                sound = q.exec(QStringLiteral("PRAGMA quick_check(1)")) && q.next()
                        && q.value(0).toString() == QLatin1String("ok");
                sound = sound && isOurDatabase(db);
                if (sound && q.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'recs' "
                                                   "COLLATE NOCASE"))
                    && q.next())
                    sound = q.exec(QStringLiteral("SELECT count(*) FROM recs")) && q.next();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return sound ? Trial::Sound : Trial::Unsound;
}

// Copies the data file (and its log, withLog) into folder and checks the
// copy. NotMade when the copy cannot be made (a full disk).
Trial trial(const QString &path, const QString &folder, bool withLog)
{
    const QString copy = QDir(folder).filePath(QString::fromLatin1(Database::FileName));
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(copy + suffix);
    if (!QFile::copy(path, copy))
        return Trial::NotMade;
    if (withLog && !QFile::copy(path + QStringLiteral("-wal"), copy + QStringLiteral("-wal")))
        return Trial::NotMade;
    return checkTrialCopy(copy);
}

// Whether a running program has the database open: SQLite keeps a read
// lock on a byte of the "-shm" file for as long as a connection is open.
// Its log is then live, not left behind, and is not judged.
bool logInUse(const QString &path)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path + QStringLiteral("-shm")).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 128; // the "a connection is open" byte of SQLite's Unix file layer
    lock.l_len = 1;
    const bool held = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
#else
    Q_UNUSED(path);
    return false;
#endif
}

} // namespace

QStringList Database::recoverWorkLog(const QString &path)
{
    const QString wal = path + QStringLiteral("-wal");
    const QString shm = path + QStringLiteral("-shm");
    const QFileInfo walInfo(wal);
    const QFileInfo dbInfo(path);
    if (!walInfo.exists() || !dbInfo.exists() || dbInfo.size() == 0 || walInfo.size() == 0 || logInUse(path))
        return {};

    // The log holds the last saves of a run that ended without closing the
    // file (a crash, a kill, a power cut, even in the middle of writing the
    // log into the file). Applying it is what gives those saves back, so it
    // is applied unless it provably does not fit the file: it is tried on a
    // copy first, and set aside only when the copy with it is unsound and
    // the copy without it is sound (a file put back by hand beside the log
    // of a later state).
    QTemporaryDir folder(dbInfo.absolutePath() + QStringLiteral("/.log-check-XXXXXX"));
    if (!folder.isValid())
        return {};
    if (trial(path, folder.path(), true) != Trial::Unsound)
        return {};
    if (trial(path, folder.path(), false) != Trial::Sound)
        return {};

    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"));
    QStringList moved;
    for (const QString &file : {wal, shm}) {
        if (!QFileInfo::exists(file))
            continue;
        QString target = file + QStringLiteral(".stale ") + stamp;
        for (int n = 2; QFileInfo::exists(target); ++n)
            target = file + QStringLiteral(".stale ") + stamp + QStringLiteral(" (%1)").arg(n);
        if (!QFile::rename(file, target))
            throw DatabaseError(QStringLiteral("The data file\n%1\nhas a work log beside it that does not belong "
                                               "to it, and the log\n%2\ncannot be moved aside.")
                                        .arg(native(path), native(file)) +
                                    leftAsItIs(),
                                path);
        moved << native(target);
    }
    return {QStringLiteral("The work log left beside the data file\n%1\nby an earlier run does not belong to it: "
                           "with the log the file would be damaged, without it the file is sound.\n"
                           "The log was not applied to the file; it has been kept as\n%2")
                .arg(native(path), moved.join(QLatin1Char('\n')))};
}

bool Database::hasTable(const QString &table)
{
    return !tableIn(QStringLiteral("main"), table).isEmpty();
}

QStringList Database::columnNames(const QString &table)
{
    QStringList names;
    QSqlQuery q = exec(QStringLiteral("SELECT name FROM pragma_table_info(?, 'main')"), {table});
    while (q.next())
        names << q.value(0).toString();
    return names;
}

bool Database::createDemo78Table()
{
    ensureOpen();
    if (hasTable(QStringLiteral("DEMO78")))
        return false;
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS DEMO78 (\n"
                        "  Artist VARCHAR(60),\n"
                        "  Title1 VARCHAR(60),\n"
                        "  Title2 VARCHAR(60),\n"
                        "  Info78 VARCHAR(60),\n"
                        "  BImage78 VARCHAR(60),\n"
                        "  SImage78 VARCHAR(60),\n"
                        "  EP78 BOOLEAN,\n"
                        "  StarPrint78 BOOLEAN,\n"
                        "  StarTop78 REAL,\n"
                        "  StarLeft78 REAL,\n"
                        "  StarRight78 REAL,\n"
                        "  AScript78 SMALLINT\n"
                        ")"));
    return true;
}

QStringList Database::installMissingDataFiles()
{
    return installMissingDataFiles(programFolders());
}

QStringList Database::installMissingDataFiles(const ProgramFolders &folders)
{
    if (!isConnected())
        connect(folders.data);
    ensureOpen();
    QStringList done;

    QStringList missing;
    for (const QString &table : tableNames())
        if (!hasTable(table))
            missing << table;

    if (!missing.isEmpty()) {
        const QString defaultPath = folders.defaultData + QString::fromLatin1(FileName);
        // A missing default database is not an error here: the tables it
        // would have supplied are reported by openDataTables().
        if (QFileInfo::exists(defaultPath)) {
            checkDatabaseFile(defaultPath, false);
            QSqlDatabase db = connection();
            const QString uri =
                QUrl::fromLocalFile(defaultPath).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro");
            exec(QStringLiteral("ATTACH DATABASE ? AS %1").arg(kDefaultSchema), {uri});
            try {
                for (const QString &table : missing) {
                    const QString defaultName = tableIn(kDefaultSchema, table);
                    if (defaultName.isEmpty())
                        continue;
                    installTable(db, defaultName);
                    done << QStringLiteral("installed table ") + table;
                }
            } catch (...) {
                QSqlQuery(db).exec(QStringLiteral("DETACH DATABASE %1").arg(kDefaultSchema));
                throw;
            }
            exec(QStringLiteral("DETACH DATABASE %1").arg(kDefaultSchema));
        }
        // DEMO78 is a work table the program can make itself.
        if (missing.contains(QStringLiteral("DEMO78")) && createDemo78Table())
            done << QStringLiteral("installed table DEMO78");
    }

    for (const char *name : {"Label Settings.ini", "Default 45.p45", "Default 78.p78"}) {
        const QString file = QString::fromUtf8(name);
        const QString target = folders.data + file;
        const QString source = folders.defaultData + file;
        if (QFileInfo::exists(target) || !QFileInfo::exists(source))
            continue;
        if (CopyDataFile(source, target))
            done << QStringLiteral("installed file ") + file;
        else
            done << QStringLiteral("could not copy ") + native(source) + QStringLiteral(" to ") + native(target);
    }

    // Older versions kept the label windows' grid settings with the grids.
    for (const char *name : {"SleeveLabels.ini", "ArtistLabels.ini"}) {
        const QString file = QString::fromUtf8(name);
        const QString from = folders.grids + file;
        if (!QFileInfo::exists(from))
            continue;
        QDir().mkpath(folders.reports);
        // The old file is removed only once its copy is in place.
        if (CopyDataFile(from, folders.reports + file) && QFile::remove(from))
            done << QStringLiteral("moved ") + file + QStringLiteral(" from Grids to Reports");
        else
            done << QStringLiteral("could not move ") + native(from) + QStringLiteral(" to ") +
                        native(folders.reports);
    }
    return done;
}

QStringList Database::upgradeDatabase()
{
    ensureOpen();
    return DatabaseUpgrade(connection()).run();
}

void Database::openDataTables()
{
    ensureOpen();
    // Before any statement: the journal cannot change inside a read.
    const QFileInfo file(state().path);
    const bool shippedDefaults =
        file.absoluteDir().dirName() == QLatin1String("Default Data")
        || (!programFolders().defaultData.isEmpty()
            && file.absoluteDir() == QDir(programFolders().defaultData));
    if (!shippedDefaults)
        useWriteAheadLog(connection());
    for (const char *name : {"recs", "ARTISTS", "DEMO", "LABELS", "CONDITIONS", "STYLES", "LOCATIONS", "DEMO78"}) {
        const QString table = QString::fromLatin1(name);
        QSqlQuery q(connection());
        if (!q.exec(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoted(table)))) {
            const QString why = hasTable(table)
                                    ? q.lastError().text()
                                    : QStringLiteral("it is missing and the default data could not supply it");
            throw DatabaseError(QStringLiteral("The table %1 in the data file\n%2\ncannot be opened: %3")
                                    .arg(table, native(state().path), why),
                                state().path);
        }
    }

    QSqlQuery count = exec(QStringLiteral("SELECT count(*) FROM recs"));
    if (count.next() && count.value(0).toLongLong() == 1) {
        QSqlQuery row = exec(QStringLiteral("SELECT INFOA FROM recs"));
        if (row.next() && row.value(0).toString() == QLatin1String(DemoRecordInfo)) {
            session().firstRun = true;
            session().demoNotice = true;
        }
    }
    state().tablesOpen = true;
}

bool Database::useWriteAheadLog(QSqlDatabase db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !q.next()
        || q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return false;
    q.finish();
    // In write-ahead mode NORMAL keeps the file consistent; a power cut can
    // lose only the last commits since the latest checkpoint.
    if (!q.exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
        return false;
    foldLogWhenIdle(db);
    return true;
}

namespace {

// Connections whose log is folded into the file when the program is idle.
struct IdleCheckpoint
{
    QTimer timer;
    QStringList pending; // connection names with commits not yet folded in
};

IdleCheckpoint &idleCheckpoint()
{
    static IdleCheckpoint *c = [] {
        auto *ic = new IdleCheckpoint;
        ic->timer.setSingleShot(true);
        ic->timer.setInterval(Database::IdleCheckpointMs);
        QObject::connect(&ic->timer, &QTimer::timeout, [ic] {
            const QStringList names = std::exchange(ic->pending, {});
            for (const QString &name : names) {
                if (!QSqlDatabase::contains(name))
                    continue;
                QSqlDatabase db = QSqlDatabase::database(name, false);
                if (db.isOpen())
                    QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
            }
        });
        return ic;
    }();
    return *c;
}

// Called by SQLite after each commit in write-ahead mode. The connection
// name is the hook's context. A large log is folded in at once (as SQLite
// itself does every 1000 pages); otherwise the fold waits until the
// program has been idle for a moment, so a run of saves costs one fold.
int afterCommit(void *context, sqlite3 *handle, const char *schema, int frames)
{
    if (frames >= 1000) {
        sqlite3_wal_checkpoint_v2(handle, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return SQLITE_OK;
    }
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        IdleCheckpoint &ic = idleCheckpoint();
        const QString &name = *static_cast<const QString *>(context);
        if (!ic.pending.contains(name))
            ic.pending << name;
        if (!ic.timer.isActive())
            ic.timer.start();
    }
    return SQLITE_OK;
}

} // namespace

void Database::foldLogWhenIdle(const QSqlDatabase &db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return;
    sqlite3 *handle = *static_cast<sqlite3 *const *>(v.data());
    if (!handle)
        return;
    // One name object per connection name, kept for the run (a map's
    // entries stay where they are as others are added).
    static std::map<QString, QString> names;
    QString &name = names.try_emplace(db.connectionName(), db.connectionName()).first->second;
    sqlite3_wal_hook(handle, afterCommit, &name);
}

bool Database::checkpoint()
{
    if (!isConnected())
        return true;
    QSqlDatabase db = connection();
    if (!db.isOpen())
        return true;
    QSqlQuery q(db);
    // Columns: busy, frames in the log, frames written into the file.
    if (!q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) || !q.next())
        return false;
    return q.value(0).toInt() == 0 && (q.value(1).toInt() <= 0 || q.value(1).toInt() == q.value(2).toInt());
}

void Database::closeDataTables()
{
    state().tablesOpen = false;
    if (!isConnected())
        return;
    QSqlDatabase db = connection();
    if (db.isOpen()) {
        checkpoint();
        // Closing the last connection removes the emptied log files.
        db.close();
    }
}

bool Database::tablesOpen()
{
    return state().tablesOpen && isConnected() && connection().isOpen();
}

bool isProgramDatabase(QSqlDatabase &db)
{
    return isOurDatabase(db);
}
