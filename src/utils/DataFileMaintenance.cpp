/*
 * Puts tables of the data file back to the rows shipped in the default database, and checks and
 * rebuilds the indexes of tables before compacting the file. replaceTables attaches the default
 * file under a fixed schema name and copies table by table through replaceTable inside one
 * transaction. repairGroup and optimize work straight on the open connection, without a
 * transaction. replaceDataFiles and repairAll are the window-level paths: each makes the safety
 * copy first, writes only once it is made or accepted, and reports failures through the current
 * Prompter.
 */
#include "utils/DataFileMaintenance.h"

#include "platform/BoundStatement.h"

#include "app/Database.h"
#include "app/SafetyCopy.h"
#include "app/Session.h"
#include "platform/Prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace DataFiles {

namespace {

// The schema name the default file is attached under; the same text qualifies its tables in
// replaceTable and is detached again at the end of replaceTables.
const QString kDefaults = QStringLiteral("replace_defaults");

// Makes a name usable as an SQL identifier by doubling embedded quotes and wrapping it: my"tab
// becomes "my""tab".
QString quoted(const QString &identifier)
{
    QString s = identifier;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}


// The columns of a table in a schema (names fixed here), as stored.
QStringList columnsIn(QSqlDatabase &db, const QString &schema, const QString &table)
{
    QStringList names;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"));
    q.addBindValue(table);
    q.addBindValue(schema);
    if (q.exec())
        while (q.next())
            names << q.value(0).toString();
    return names;
}

// Copies the default rows of one table over its rows, inside the caller's transaction.
bool replaceTable(QSqlDatabase &db, const QString &table, QString *error)
{
    const QStringList ours = columnsIn(db, QStringLiteral("main"), table);
    const QStringList theirs = columnsIn(db, kDefaults, table);
    if (ours.isEmpty() || theirs.isEmpty()) {
        *error = QStringLiteral("The table %1 is missing from %2.").arg(table, ours.isEmpty() ? QStringLiteral("the data file") : QStringLiteral("the default data"));
        return false;
    }
    // Only columns present on both sides are copied, matched ignoring letter case and written with
    // the data file's spelling. Example: main columns ID, Name, Note and default columns id, NAME
    // give "ID", "Name".
    QStringList shared;
    for (const QString &c : ours)
        if (theirs.contains(c, Qt::CaseInsensitive))
            shared << quoted(c);
    const QString list = shared.join(QStringLiteral(", "));
    // Delete, then insert; the short-circuit skips the insert when the delete failed. Neither is
    // committed here, so the caller's rollback brings back the deleted rows.
    if (!execBound(db, QStringLiteral("DELETE FROM main.%1").arg(quoted(table)), {}, error)
        || !execBound(db, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM %3.%1").arg(quoted(table), list, kDefaults),
                 {}, error)) {
        *error = QStringLiteral("The table %1 could not be replaced: %2").arg(table, *error);
        return false;
    }
    return true;
}

} // namespace

const QList<ReplaceCategory> &replaceCategories()
{
    static const QList<ReplaceCategory> list = {
        {QStringLiteral("CbRecords"), QStringLiteral("Records - all record data will be lost"), {QStringLiteral("recs")}},
        {QStringLiteral("CbLocations"), QStringLiteral("Locations - all location data will be lost"),
         {QStringLiteral("LOCATIONS")}},
        {QStringLiteral("CbArtists"), QStringLiteral("Artists - all artist data will be lost"), {QStringLiteral("ARTISTS")}},
        {QStringLiteral("CbLabels"), QStringLiteral("Labels - will be reset to the initial labels data"),
         {QStringLiteral("LABELS")}},
        {QStringLiteral("CbConditions"), QStringLiteral("Conditions - will be reset to the initial conditions data"),
         {QStringLiteral("CONDITIONS")}},
        {QStringLiteral("CbStyles"), QStringLiteral("Styles - will be reset to the initial styles data"),
         {QStringLiteral("STYLES")}},
        {QStringLiteral("CbPrint"), QStringLiteral("Title Strip Print Settings - no data will be lost"),
         {QStringLiteral("TSPRINT")}},
        {QStringLiteral("CbDemo"), QStringLiteral("Title Strip Setup - no data will be lost"),
         {QStringLiteral("DEMO"), QStringLiteral("DEMO78")}},
        {QStringLiteral("CbTempFiles"), QStringLiteral("Temporary Data Files - no data will be lost"),
         {QStringLiteral("ARTLABEL"), QStringLiteral("IMPORTDATA"), QStringLiteral("SLEEVELABS"), QStringLiteral("DISCOGS")}},
    };
    return list;
}

Outcome replaceTables(const QSqlDatabase &database, const QString &defaultDatabase, const QStringList &categories)
{
    Outcome out;
    QSqlDatabase db = database;
    // Checked first, so a missing path gives this message rather than whatever the ATTACH would
    // make of it.
    if (!QFileInfo::exists(defaultDatabase)) {
        out.error = QStringLiteral("The default data file\n%1\nis missing.").arg(QDir::toNativeSeparators(defaultDatabase));
        return out;
    }
    // The path is bound as a value; the schema name cannot be bound and goes into the statement
    // text.
    if (!execBound(db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(kDefaults), {defaultDatabase}, &out.error)) {
        out.error = QStringLiteral("The default data file\n%1\ncannot be read: %2")
                        .arg(QDir::toNativeSeparators(defaultDatabase), out.error);
        return out;
    }
    // ok holds the first failure: once it is false, every later table is skipped and out.error
    // keeps the message of the step that failed.
    bool ok = db.transaction();
    if (!ok)
        out.error = db.lastError().text();
    // Tables are replaced in the order of replaceCategories, not the caller's order; names
    // matching no check box are ignored, and an empty list commits an empty transaction and
    // reports success.
    for (const ReplaceCategory &c : replaceCategories()) {
        if (!ok || !categories.contains(c.name))
            continue;
        for (const QString &table : c.tables)
            if (ok)
                ok = replaceTable(db, table, &out.error);
    }
    if (ok && !db.commit()) {
        out.error = db.lastError().text();
        ok = false;
    }
    // Any failure, a failed commit included, rolls back every table replaced so far.
    if (!ok)
        db.rollback();
    // The detach runs after the transaction has ended either way; its error is dropped because the
    // outcome is already settled.
    QString ignored;
    execBound(db, QStringLiteral("DETACH DATABASE %1").arg(kDefaults), {}, &ignored);
    out.ok = ok;
    return out;
}

bool replaceDataFiles(const QSqlDatabase &db, const QStringList &categories, const QString &home,
                      const QString &defaultDataFolder)
{
    // Nothing chosen means nothing is done, not even the safety copy.
    if (categories.isEmpty())
        return false;
    // The safety copy comes before any write; when it is neither made nor accepted, the data file
    // is untouched.
    if (!SafetyCopy::makeOrAsk(home, QStringLiteral("Replace Data Files")))
        return false;
    const Outcome out =
        replaceTables(db, QDir(defaultDataFolder).filePath(QString::fromLatin1(Database::FileName)), categories);
    if (!out.ok) {
        Prompter::current().error(QStringLiteral("The data files could not be replaced; nothing was changed.\n\n")
                                  + out.error);
        return false;
    }
    // Start-up is asked to run again only after a successful replacement.
    session().restart = true;
    return true;
}

const QList<RepairGroup> &repairGroups()
{
    // This order is the order repairAll works through and the index it hands to groupDone; the
    // last two groups are rebuilt only when their check finds a fault.
    static const QList<RepairGroup> list = {
        {QStringLiteral("Records"), {QStringLiteral("recs")}, true},
        {QStringLiteral("Locations"), {QStringLiteral("LOCATIONS")}, true},
        {QStringLiteral("Artists"), {QStringLiteral("ARTISTS")}, true},
        {QStringLiteral("Labels"), {QStringLiteral("LABELS")}, true},
        {QStringLiteral("Conditions"), {QStringLiteral("CONDITIONS")}, true},
        {QStringLiteral("Styles"), {QStringLiteral("STYLES")}, true},
        {QStringLiteral("Title Strip Print"), {QStringLiteral("TSPRINT")}, true},
        {QStringLiteral("Title Strip Setup"), {QStringLiteral("DEMO"), QStringLiteral("DEMO78")}, false},
        {QStringLiteral("Temporary Files"),
         {QStringLiteral("ARTLABEL"), QStringLiteral("DISCOGS"), QStringLiteral("IMPORTDATA"), QStringLiteral("SLEEVELABS")},
         false},
    };
    return list;
}

namespace {

// What the engine's check says about one table: empty when all is well.
QString checkTable(QSqlDatabase &db, const QString &table)
{
    // A failing query returns the driver's error text, so it counts as a fault just like any line
    // of the check other than "ok".
    QSqlQuery q(db);
    // The table name comes from the fixed list above.
    if (!q.exec(QStringLiteral("PRAGMA integrity_check(%1)").arg(quoted(table))))
        return q.lastError().text();
    QStringList faults;
    while (q.next()) {
        const QString line = q.value(0).toString();
        if (line != QLatin1String("ok"))
            faults << line;
    }
    return faults.join(QLatin1Char('\n'));
}

} // namespace

Outcome repairGroup(const QSqlDatabase &database, const RepairGroup &group)
{
    Outcome out;
    QSqlDatabase db = database;
    for (const QString &table : group.tables) {
        if (columnsIn(db, QStringLiteral("main"), table).isEmpty())
            continue; // a table this data file does not have has nothing to repair
        QString faults = checkTable(db, table);
        // After a rebuild the table is checked again, and only that second check decides. There is
        // no transaction, so tables rebuilt before a failing one stay rebuilt.
        if (group.reindex || !faults.isEmpty()) {
            QString error;
            if (!execBound(db, QStringLiteral("REINDEX %1").arg(quoted(table)), {}, &error)) {
                out.error = QStringLiteral("The table %1 could not be repaired:\n%2").arg(table, error);
                return out;
            }
            faults = checkTable(db, table);
        }
        if (!faults.isEmpty()) {
            out.error = QStringLiteral("The table %1 could not be repaired:\n%2").arg(table, faults);
            return out;
        }
    }
    out.ok = true;
    return out;
}

Outcome optimize(const QSqlDatabase &database)
{
    Outcome out;
    QSqlDatabase db = database;
    // VACUUM rewrites the whole file; out.error receives execBound's message when it fails.
    out.ok = execBound(db, QStringLiteral("VACUUM"), {}, &out.error);
    return out;
}

bool repairAll(const QSqlDatabase &db, const QString &home, const std::function<void(int)> &groupDone)
{
    if (!SafetyCopy::makeOrAsk(home, QStringLiteral("Repair Data Files")))
        return false;
    Prompter &prompter = Prompter::current();
    const QList<RepairGroup> &groups = repairGroups();
    // Stops at the first group that fails, so groupDone is called only for groups that succeeded
    // and the compaction never runs after a failure.
    for (int i = 0; i < groups.size(); ++i) {
        const Outcome out = repairGroup(db, groups.at(i));
        if (!out.ok) {
            prompter.error(out.error + QStringLiteral("\n\nNothing more was done to the data file."));
            return false;
        }
        if (groupDone)
            groupDone(i);
    }
    const Outcome out = optimize(db);
    if (!out.ok) {
        prompter.error(QStringLiteral("The data file could not be optimized:\n") + out.error);
        return false;
    }
    prompter.information(QStringLiteral("Repair/Optimization Completed"));
    return true;
}

} // namespace DataFiles
