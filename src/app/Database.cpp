#include "app/Database.h"

#include "app/DatabaseUpgrade.h"
#include "app/FileHelpers.h"
#include "app/ProgramFolders.h"
#include "app/Session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QUrl>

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

// Opens the registered connection on state().path after checking the file.
void openConnection()
{
    const QString path = state().path;
    Database::checkDatabaseFile(path);
    QSqlDatabase db = QSqlDatabase::database(connectionName(), false);
    if (!db.open())
        throw DatabaseError(QStringLiteral("The data file\n%1\ncannot be opened: %2")
                                .arg(native(path), db.lastError().text()),
                            path);
    // A file with a database header can still be garbage; reading the
    // schema finds out without writing anything.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        const QString why = q.lastError().text();
        q = QSqlQuery();
        db.close();
        throw DatabaseError(QStringLiteral("The data file\n%1\nis not a Stylano 6 database or is damaged (%2).")
                                    .arg(native(path), why) +
                                leftAsItIs(),
                            path);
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
    try {
        openConnection();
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
        openConnection();
}

QSqlQuery Database::exec(const QString &sql, const QVariantList &values)
{
    QSqlQuery q(connection());
    if (!q.prepare(sql))
        throw DatabaseError(QStringLiteral("The data file\n%1\nrefused the statement\n%2\n%3")
                                .arg(native(state().path), sql, q.lastError().text()),
                            state().path);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec())
        throw DatabaseError(QStringLiteral("The data file\n%1\nrefused the statement\n%2\n%3")
                                .arg(native(state().path), sql, q.lastError().text()),
                            state().path);
    return q;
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
    return q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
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
