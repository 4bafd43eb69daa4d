#include "io/RecordImport.h"

#include "platform/BoundStatement.h"

#include "app/Session.h"
#include "app/Settings.h"
#include "io/ImportFields.h"
#include "platform/DataSet.h"
#include "platform/Progress.h"
#include "records/RecordRules.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace ImportFields;

namespace RecordImport {

namespace {

// Sets the session's import flag for the time of the append.
class ImportingFlag
{
public:
    ImportingFlag() : m_was(session().importing) { session().importing = true; }
    ~ImportingFlag() { session().importing = m_was; }

private:
    bool m_was;
};

// Moves the progress bar in steps of a few hundred items, so that a large
// import does not spend its time redrawing.
class ProgressTicker
{
public:
    void begin(const QString &caption, int maximum)
    {
        m_position = 0;
        Progress::current().begin(caption, maximum);
    }
    void step()
    {
        if (++m_position % 250 == 0)
            Progress::current().setPosition(m_position);
    }

private:
    int m_position = 0;
};


// A larger page cache for the time of an import: the record table's eight
// indexes are updated for every appended row.
class LargeCache
{
public:
    explicit LargeCache(const QSqlDatabase &db) : m_db(db)
    {
        QSqlQuery q(m_db);
        if (q.exec(QStringLiteral("PRAGMA cache_size")) && q.next())
            m_previous = q.value(0).toInt();
        QSqlQuery(m_db).exec(QStringLiteral("PRAGMA cache_size = -65536"));
    }
    ~LargeCache() { QSqlQuery(m_db).exec(QStringLiteral("PRAGMA cache_size = %1").arg(m_previous)); }

private:
    QSqlDatabase m_db;
    int m_previous = -2000;
};

// For a large import the record table's indexes are dropped before the
// append and built again after it, which is much quicker than updating
// them row by row. Runs inside the import's transaction, so a failure puts
// them back with everything else.
class IndexRebuild
{
public:
    static constexpr int MinimumRows = 5000;

    bool drop(const QSqlDatabase &db, QString *error)
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'recs'"
                                   " AND sql IS NOT NULL"))) {
            *error = q.lastError().text();
            return false;
        }
        QStringList names;
        while (q.next()) {
            names << q.value(0).toString();
            m_statements << q.value(1).toString();
        }
        for (const QString &name : std::as_const(names)) {
            QString quoted = name;
            quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
            if (!execBound(db, QStringLiteral("DROP INDEX \"%1\"").arg(quoted), {}, error))
                return false;
        }
        return true;
    }
    bool restore(const QSqlDatabase &db, QString *error)
    {
        for (const QString &sql : std::as_const(m_statements))
            if (!execBound(db, sql, {}, error))
                return false;
        m_statements.clear();
        return true;
    }

private:
    QStringList m_statements; // the schema's own CREATE INDEX texts
};

} // namespace

namespace {

int ImportStagingRows(const QSqlDatabase &db)
{
    QSqlQuery c(db);
    return c.exec(QStringLiteral("SELECT COUNT(*) FROM IMPORTDATA")) && c.next() ? c.value(0).toInt() : 0;
}

} // namespace

QString useFileLocation()
{
    return QStringLiteral("<Use CSV Data>");
}

QStringList importLocations(const QSqlDatabase &db)
{
    QStringList list{useFileLocation()};
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT JUKENAME FROM LOCATIONS ORDER BY rowid")))
        while (q.next())
            list << q.value(0).toString();
    return list;
}

int recordCount(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT COUNT(*) FROM recs")) && q.next())
        return q.value(0).toInt();
    return 0;
}

qint64 nextConsecutiveNumber(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("select max(recnum) + 1 as LRECNUM from recs")) && q.next() && !q.value(0).isNull())
        return qint64(q.value(0).toDouble());
    return 1000;
}

qint64 highestRloc(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT COALESCE(MAX(RLOC), 0) FROM recs")) && q.next())
        return q.value(0).toLongLong();
    return 0;
}

QString replacedAgainMessage()
{
    return QStringLiteral("Since you have replaced existing data already\nyou need to restart the Stylano program "
                          "before\nreplacing existing data a second time.\n\nPlease cancel this operation until "
                          "you have restarted.");
}

int appendStagedRecords(const QSqlDatabase &db, const Choices &choices, Settings &settings, QString *error)
{
    QStringList names;
    for (const FieldInfo &f : fields())
        names << QLatin1String(f.staging);
    QSqlQuery staged(db);
    staged.setForwardOnly(true);
    const int total = [&db] {
        QSqlQuery c(db);
        return c.exec(QStringLiteral("SELECT COUNT(*) FROM IMPORTDATA")) && c.next() ? c.value(0).toInt() : 0;
    }();
    if (!staged.exec(QStringLiteral("SELECT %1 FROM IMPORTDATA ORDER BY rowid").arg(names.join(QLatin1String(", "))))) {
        *error = staged.lastError().text();
        return -1;
    }

    // The record rules work on a cursor over recs that holds no rows (its
    // filter matches none), so that a new row costs no reading back: each
    // row is filled, the rules' before-post step derives its values, and
    // the row is written by one prepared statement.
    DataSet recs(QStringLiteral("recs"), db);
    recs.setFilter(QStringLiteral("RLOC < 0"));
    if (!recs.open()) {
        *error = recs.lastError();
        return -1;
    }
    RecordRules rules(recs, nullptr, settings);
    rules.today = [today = choices.today] { return today; };
    ImportingFlag importing;

    QList<DataSet::Column> columns;
    QStringList columnNames;
    QStringList marks;
    for (const DataSet::Column &c : recs.columns()) {
        if (c.name.compare(recs.keyColumn(), Qt::CaseInsensitive) == 0)
            continue;
        columns << c;
        columnNames << QLatin1Char('"') + c.name + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    QSqlQuery insert(db);
    if (!insert.prepare(QStringLiteral("INSERT INTO recs (%1) VALUES (%2)")
                            .arg(columnNames.join(QLatin1String(", ")), marks.join(QLatin1String(", "))))) {
        *error = insert.lastError().text();
        return -1;
    }

    ProgressTicker progress;
    progress.begin(QStringLiteral("Importing %1 records").arg(total), total);
    const QString today = choices.today.toString(Qt::ISODate);
    qint64 number = choices.startNumber;
    int appended = 0;
    while (staged.next()) {
        auto staging = [&staged](Field f) { return staged.value(int(f)).toString(); };
        if (!recs.insert()) {
            *error = recs.lastError();
            return -1;
        }
        recs.setValue(QStringLiteral("RECNUM"), number++);
        recs.setValue(QStringLiteral("PB"), choices.fixedSpeed.isEmpty() ? staging(Rpm) : choices.fixedSpeed);
        for (const FieldInfo &f : fields()) {
            if (f.field == Rpm || f.field == Location)
                continue;
            recs.setValue(QLatin1String(f.record), staging(f.field));
        }
        recs.setValue(QStringLiteral("LOCATION"), choices.location.isEmpty() ? staging(Location) : choices.location);
        for (const char *zero : {"RECCOST", "RECVAL", "ASCRIPT", "BSCRIPT"})
            recs.setValue(QLatin1String(zero), 0);
        for (const char *off : {"EP", "OSLEEVE", "CUSTOML1", "CUSTOML2", "STARPRINT", "PRINT", "WISH"})
            recs.setValue(QLatin1String(off), false);
        recs.setValue(QStringLiteral("INDATE"), choices.today);
        recs.setValue(QStringLiteral("MODDATE"), choices.today);
        recs.setValue(QStringLiteral("SINDATE"), today);
        recs.setValue(QStringLiteral("SMODDATE"), today);
        if (!rules.checkBeforeSave(recs) || !recs.isEditing()) {
            *error = QStringLiteral("Record %1 of the import was refused by the record rules.").arg(appended + 1);
            return -1;
        }
        for (int i = 0; i < columns.size(); ++i) {
            const DataSet::Column &c = columns.at(i);
            insert.bindValue(i, DataSet::toStorage(c.kind, c.width, recs.value(c.name)));
        }
        const bool written = insert.exec();
        recs.cancel();
        if (!written) {
            *error = QStringLiteral("Record %1 of the import could not be saved:\n%2")
                         .arg(appended + 1)
                         .arg(insert.lastError().text());
            return -1;
        }
        ++appended;
        progress.step();
    }
    return appended;
}

bool completeImportedRecords(const QSqlDatabase &db, qint64 afterRloc, const Settings &settings, QString *error)
{
    const PreferenceValues &prefs = settings.prefs;
    const QString run = QStringLiteral(" WHERE RLOC > ?");
    auto blank = [](const char *column) { return QStringLiteral(" AND TRIM(COALESCE(%1, '')) = ''").arg(QLatin1String(column)); };
    const QList<std::pair<QString, QVariantList>> steps = {
        {QStringLiteral("UPDATE recs SET ARTISTA = TRIM(COALESCE(ARTISTB, ''))") + run + blank("ARTISTA"), {afterRloc}},
        {QStringLiteral("UPDATE recs SET ARTISTB = TRIM(COALESCE(ARTISTA, ''))") + run + blank("ARTISTB"), {afterRloc}},
        {QStringLiteral("UPDATE recs SET DISPARTIST = CASE WHEN ARTISTA = ARTISTB THEN ARTISTA"
                        " ELSE ARTISTA || '/' || ARTISTB END") + run + blank("DISPARTIST"), {afterRloc}},
        {QStringLiteral("UPDATE recs SET BIMAGE = CASE WHEN PB = '45' THEN ? ELSE ? END") + run + blank("BIMAGE"),
         {prefs.def45Image, prefs.def78Image, afterRloc}},
        {QStringLiteral("UPDATE recs SET SIMAGE = ?") + run + blank("SIMAGE"), {prefs.defStarImage, afterRloc}},
        {QStringLiteral("UPDATE recs SET PNUM = 1, PBNUM = 0") + run, {afterRloc}},
    };
    for (const auto &[sql, values] : steps)
        if (!execBound(db, sql, values, error))
            return false;
    return true;
}

bool rebuildArtistList(const QSqlDatabase &db, QString *error)
{
    return execBound(db, QStringLiteral("DELETE FROM ARTISTS"), {}, error)
           && execBound(db, QStringLiteral("INSERT INTO ARTISTS (ARTNAME, ARTFILE, STARTWORD, ENDWORD)"
                                      " SELECT ARTIST, FILE, '', '' FROM ("
                                      "SELECT DISTINCT ARTISTA AS ARTIST, DISPARTA AS FILE FROM recs"
                                      " UNION SELECT DISTINCT ARTISTB AS ARTIST, DISPARTB AS FILE FROM recs)"
                                      " WHERE TRIM(COALESCE(ARTIST, '')) <> '' ORDER BY ARTIST"),
                   {}, error);
}

Result importStaged(const QSqlDatabase &db, const Choices &choices, Settings &settings)
{
    Result result;
    if (choices.replaceExisting && session().dataReplaced) {
        result.error = replacedAgainMessage();
        return result;
    }
    LargeCache cache(db);
    QSqlDatabase conn = db;
    if (!conn.transaction()) {
        result.error = conn.lastError().text();
        return result;
    }
    QString error;
    bool ok = !choices.replaceExisting || execBound(db, QStringLiteral("DELETE FROM recs"), {}, &error);
    const qint64 before = ok ? highestRloc(db) : 0;
    int appended = 0;
    IndexRebuild indexes;
    const bool large = ImportStagingRows(db) >= IndexRebuild::MinimumRows;
    if (ok && large)
        ok = indexes.drop(db, &error);
    if (ok) {
        appended = appendStagedRecords(db, choices, settings, &error);
        ok = appended >= 0;
    }
    if (ok && large) {
        Progress::current().setCaption(QStringLiteral("Converting %1 records").arg(appended));
        ok = indexes.restore(db, &error);
    }
    if (ok) {
        Progress::current().setCaption(QStringLiteral("Converting %1 records").arg(appended));
        Progress::current().setPosition(0);
        ok = completeImportedRecords(db, before, settings, &error);
    }
    if (ok) {
        Progress::current().setCaption(QStringLiteral("Building Artists data file"));
        ok = rebuildArtistList(db, &error);
    }
    if (ok && !conn.commit())
        error = conn.lastError().text(), ok = false;
    Progress::current().end();
    if (!ok) {
        conn.rollback();
        result.error = error.isEmpty() ? QStringLiteral("The import could not be completed.") : error;
        return result;
    }
    if (choices.replaceExisting)
        session().dataReplaced = true;
    result.ok = true;
    result.imported = appended;
    return result;
}

} // namespace RecordImport
