#include "app/DatabaseUpgrade.h"

#include "app/Database.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Wraps an identifier in double quotes for SQL and doubles any quote inside it, so a name such as
// my"col becomes "my""col" and cannot end the identifier early.
QString quoted(const QString &identifier)
{
    QString s = identifier;
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Turns the Latin-1 literals of the Column tables into QString, since those tables hold plain C
// strings.
QString name(const char *n)
{
    return QString::fromLatin1(n);
}

// The declared width of a string column ("VARCHAR(10)" gives 10), or -1.
int declaredWidth(const QString &type)
{
    // Takes the first parenthesised run of digits, with spaces allowed around it: "VARCHAR( 50 )"
    // gives 50, while "REAL" has no match and gives -1. The pattern is compiled once and shared by
    // all calls.
    static const QRegularExpression re(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
    const QRegularExpressionMatch m = re.match(type);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Shared by both layouts and by the RLOC checks of upgradeRecsLayout and upgradeTsprintLayout, so
// the name and type are spelled the same everywhere.
const char *const kRloc = "RLOC";
const char *const kRlocType = "INTEGER PRIMARY KEY AUTOINCREMENT";

} // namespace

// m_db is used only to begin, commit and roll back transactions, while every statement runs
// through Database::exec; both must refer to the same connection for a transaction to cover the
// statements.
DatabaseUpgrade::DatabaseUpgrade(QSqlDatabase db) : m_db(std::move(db)) {}

// The column order is the one rebuild gives a new recs table: RLOC after BSCRIPT, the four sleeve
// pictures last. CONDITION's VARCHAR(50) is the width that upgradeRecsLayout compares an older
// declaration against.
QList<DatabaseUpgrade::Column> DatabaseUpgrade::recsLayout()
{
    return {{"RECNUM", "REAL"},          {"ARTISTA", "VARCHAR(60)"},    {"TITLEA1", "VARCHAR(60)"},
            {"TITLEB1", "VARCHAR(60)"},  {"ARTISTB", "VARCHAR(60)"},    {"TITLEA2", "VARCHAR(60)"},
            {"TITLEB2", "VARCHAR(60)"},  {"INFOA", "VARCHAR(60)"},      {"INFOB", "VARCHAR(60)"},
            {"LABEL", "VARCHAR(35)"},    {"MFG_ID", "VARCHAR(25)"},     {"RELEASEA", "VARCHAR(20)"},
            {"RELEASEB", "VARCHAR(20)"}, {"CHARTA", "VARCHAR(20)"},     {"CHARTB", "VARCHAR(20)"},
            {"STYLE", "VARCHAR(25)"},    {"CONDITION", "VARCHAR(50)"},  {"LOCATION", "VARCHAR(30)"},
            {"SLOT", "VARCHAR(10)"},     {"RECCOST", "REAL"},           {"RECVAL", "REAL"},
            {"EP", "BOOLEAN"},           {"OSLEEVE", "BOOLEAN"},        {"INDATE", "DATE"},
            {"MODDATE", "DATE"},         {"RECQTY", "REAL"},            {"DISPARTIST", "VARCHAR(130)"},
            {"DISPARTA", "VARCHAR(60)"}, {"DISPARTB", "VARCHAR(60)"},   {"CUSTOMS1", "VARCHAR(60)"},
            {"CUSTOMS2", "VARCHAR(60)"}, {"CUSTOMS3", "VARCHAR(60)"},   {"CUSTOML1", "BOOLEAN"},
            {"CUSTOML2", "BOOLEAN"},     {"CUSTOMN1", "REAL"},          {"CUSTOMN2", "REAL"},
            {"CUSTOMN3", "REAL"},        {"CUSTOMD1", "DATE"},          {"CUSTOMD2", "DATE"},
            {"REMARKS", "VARCHAR(50)"},  {"PB", "VARCHAR(3)"},          {"PNUM", "INTEGER"},
            {"SUPERA", "BOOLEAN"},       {"SUBA", "BOOLEAN"},           {"SUPERB", "BOOLEAN"},
            {"SUBB", "BOOLEAN"},         {"BIMAGE", "VARCHAR(100)"},    {"SIMAGE", "VARCHAR(100)"},
            {"STARPRINT", "BOOLEAN"},    {"STARTOP", "REAL"},           {"STARLEFT", "REAL"},
            {"STARRIGHT", "REAL"},       {"PBNUM", "INTEGER"},          {"SONGA", "VARCHAR(125)"},
            {"SONGB", "VARCHAR(125)"},   {"WISH", "BOOLEAN"},           {"PRINT", "BOOLEAN"},
            {"SMODDATE", "VARCHAR(10)"}, {"SINDATE", "VARCHAR(10)"},    {"SCUSTOMD1", "VARCHAR(10)"},
            {"SCUSTOMD2", "VARCHAR(10)"}, {"DOMODIFY", "BOOLEAN"},      {"ASCRIPT", "SMALLINT"},
            {"BSCRIPT", "SMALLINT"},     {kRloc, kRlocType},            {"SLVIMAGE1", "VARCHAR(250)"},
            {"SLVIMAGE2", "VARCHAR(250)"}, {"SLVIMAGE3", "VARCHAR(250)"}, {"SLVIMAGE4", "VARCHAR(250)"}};
}

// Used only when TSPRINT is rebuilt; it holds the printing fields of recs without the collection
// data, with RLOC last.
QList<DatabaseUpgrade::Column> DatabaseUpgrade::tsprintLayout()
{
    return {{"ARTISTA", "VARCHAR(60)"},  {"TITLEA1", "VARCHAR(60)"},  {"TITLEB1", "VARCHAR(60)"},
            {"ARTISTB", "VARCHAR(60)"},  {"TITLEA2", "VARCHAR(60)"},  {"TITLEB2", "VARCHAR(60)"},
            {"INFOA", "VARCHAR(60)"},    {"INFOB", "VARCHAR(60)"},    {"EP", "BOOLEAN"},
            {"DISPARTIST", "VARCHAR(130)"}, {"DISPARTA", "VARCHAR(60)"}, {"DISPARTB", "VARCHAR(60)"},
            {"PB", "VARCHAR(3)"},        {"SUPERA", "BOOLEAN"},       {"SUBA", "BOOLEAN"},
            {"SUPERB", "BOOLEAN"},       {"SUBB", "BOOLEAN"},         {"BIMAGE", "VARCHAR(100)"},
            {"SIMAGE", "VARCHAR(100)"},  {"STARPRINT", "BOOLEAN"},    {"STARTOP", "REAL"},
            {"STARLEFT", "REAL"},        {"STARRIGHT", "REAL"},       {"ASCRIPT", "SMALLINT"},
            {"BSCRIPT", "SMALLINT"},     {kRloc, kRlocType}};
}

QStringList DatabaseUpgrade::run()
{
    // Cleared so that each call reports only its own changes.
    m_done.clear();
    const QList<Column> scripts = {{"ASCRIPT", "SMALLINT"}, {"BSCRIPT", "SMALLINT"}};

    // The record table: title scripts, a permanent row identifier, the wider
    // condition, sleeve pictures.
    addColumns(QStringLiteral("recs"), scripts);
    // Runs after the script columns exist, so a rebuild copies their values from the old table. In
    // a rebuilt table the sleeve picture columns added next are already present, and addColumns
    // skips them.
    upgradeRecsLayout();
    addColumns(QStringLiteral("recs"), {{"SLVIMAGE1", "VARCHAR(250)"},
                                        {"SLVIMAGE2", "VARCHAR(250)"},
                                        {"SLVIMAGE3", "VARCHAR(250)"},
                                        {"SLVIMAGE4", "VARCHAR(250)"}});

    // Sleeve label list: the old free-text column goes, the record details
    // printed on the labels come in.
    dropColumn(QStringLiteral("SLEEVELABS"), QStringLiteral("LABTEXT"));
    // Each name is checked on its own, so a table that already has some of these columns gains
    // only the rest.
    addColumns(QStringLiteral("SLEEVELABS"), {{"INFOA", "VARCHAR(60)"},
                                              {"CONDITION", "VARCHAR(50)"},
                                              {"STYLE", "VARCHAR(25)"},
                                              {"RELEASEA", "VARCHAR(20)"},
                                              {"RELEASEB", "VARCHAR(20)"},
                                              {"CHARTA", "VARCHAR(20)"},
                                              {"CHARTB", "VARCHAR(20)"},
                                              {"RECCOST", "REAL"},
                                              {"RECVAL", "REAL"},
                                              {"SLVIMAGE", "VARCHAR(250)"}});

    // Artists: file name (with its case-insensitive index), leading and
    // trailing words.
    addColumns(QStringLiteral("ARTISTS"), {{"ARTFILE", "VARCHAR(60)"}});
    // Must follow the addition of ARTFILE, because createIndex skips a table that lacks the
    // column; in the reverse order a first run would leave the index out.
    createIndex(QStringLiteral("ARTFILE"), QStringLiteral("ARTISTS"), QStringLiteral("ARTFILE"));
    addColumns(QStringLiteral("ARTISTS"), {{"STARTWORD", "VARCHAR(4)"}, {"ENDWORD", "VARCHAR(5)"}});

    // These widths differ from the same names in recs; addColumns only adds missing columns and
    // never changes the type of an existing one.
    addColumns(QStringLiteral("IMPORTDATA"), {{"FILEA", "VARCHAR(60)"},
                                              {"FILEB", "VARCHAR(60)"},
                                              {"RELEASEB", "VARCHAR(60)"},
                                              {"CHARTB", "VARCHAR(60)"}});

    // Locations: the number of selections of a jukebox, which lines up its
    // title strips with the panel.
    addColumns(QStringLiteral("LOCATIONS"), {{"SELECTIONS", "INTEGER"}});

    // TSPRINT follows the same pattern as recs: the script columns come first, so its rebuild
    // keeps their values.
    addColumns(QStringLiteral("TSPRINT"), scripts);
    upgradeTsprintLayout();
    // DEMO gains only the script columns and is never rebuilt.
    addColumns(QStringLiteral("DEMO"), scripts);
    // Index names share one namespace in the file; the recs indexes below carry a recs_ prefix and
    // so do not collide with this one.
    createIndex(QStringLiteral("DISPARTIST"), QStringLiteral("SLEEVELABS"), QStringLiteral("DISPARTIST"));

    // Data fixes.
    convertScripts(QStringLiteral("recs"));
    // Empty, zero or blank values of PNUM and RECQTY become 1; the update runs on every start but
    // changes nothing once all values are filled.
    setOneWhereEmpty(QStringLiteral("recs"), QStringLiteral("PNUM"));
    setOneWhereEmpty(QStringLiteral("recs"), QStringLiteral("RECQTY"));
    // DEMO is converted after its script columns were added above; a file without a DEMO table
    // skips this step.
    convertScripts(QStringLiteral("DEMO"));

    // Lookup indexes of the record table (record number, display artist).
    createIndex(QStringLiteral("recs_RECNUM"), QStringLiteral("recs"), QStringLiteral("RECNUM"));
    // Each createIndex is skipped when an index of that name already exists, so these lines cost
    // only lookups after the first run.
    createIndex(QStringLiteral("recs_DISPARTIST"), QStringLiteral("recs"), QStringLiteral("DISPARTIST"));
    // Sort and filter indexes of the Records grid.
    for (const char *column : {"ARTISTA", "ARTISTB", "SONGA", "SONGB", "LABEL", "STYLE", "LOCATION"})
        createIndex(QStringLiteral("recs_") + QLatin1String(column), QStringLiteral("recs"), QLatin1String(column));
    // Prefix search of the duplicate check.
    createIndex(QStringLiteral("recs_TITLEA1"), QStringLiteral("recs"), QStringLiteral("TITLEA1"));

    // Runs last, so the layout stamp is written only after every earlier step has returned without
    // throwing.
    markLayout();
    return m_done;
}

// Marks the file as this program's database in the current layout. Files
// before layout 2 had their case-insensitive indexes ordered by A-Z alone;
// they are rebuilt once in the order that folds every letter.
void DatabaseUpgrade::markLayout()
{
    QSqlQuery q = Database::exec(QStringLiteral("PRAGMA user_version"));
    const int version = q.next() ? q.value(0).toInt() : 0;
    q = Database::exec(QStringLiteral("PRAGMA application_id"));
    const qint64 id = q.next() ? q.value(0).toLongLong() : 0;
    q = QSqlQuery();
    // When the id differs but the stored version is already at or above LayoutVersion, only the id
    // is written and the version stays, because it is only ever raised, never lowered.
    if (id == Database::ApplicationId && version >= Database::LayoutVersion)
        return;
    inTransaction([&] {
        // REINDEX NOCASE rebuilds every index that uses the NOCASE collation, including all those
        // made by createIndex; it runs only while the stored version is below 2.
        if (version < 2)
            Database::exec(QStringLiteral("REINDEX NOCASE"));
        // Pragmas take no bound values; both numbers are the program's own.
        Database::exec(QStringLiteral("PRAGMA application_id = %1").arg(Database::ApplicationId));
        if (version < Database::LayoutVersion)
            Database::exec(QStringLiteral("PRAGMA user_version = %1").arg(Database::LayoutVersion));
    });
}

// Runs work inside one transaction on m_db. A transaction that cannot start throws DatabaseError
// before work runs. If work throws, the transaction is rolled back and the same exception is
// rethrown. A failed commit is rolled back and reported as DatabaseError carrying the file path.
template <typename F>
void DatabaseUpgrade::inTransaction(F &&work)
{
    if (!m_db.transaction())
        throw DatabaseError(QStringLiteral("The data file\n%1\ncannot be changed: %2")
                                .arg(QDir::toNativeSeparators(Database::filePath()), m_db.lastError().text()),
                            Database::filePath());
    try {
        work();
    } catch (...) {
        m_db.rollback();
        throw;
    }
    if (!m_db.commit()) {
        // The error text is read before the rollback, so the message reports the commit's own
        // failure and not what the rollback leaves.
        const QString why = m_db.lastError().text();
        m_db.rollback();
        throw DatabaseError(QStringLiteral("The upgrade of the data file\n%1\ncould not be saved: %2")
                                .arg(QDir::toNativeSeparators(Database::filePath()), why),
                            Database::filePath());
    }
}

// Looks the table up in the main schema without regard to case and returns the name as stored:
// asking for "RECS" returns "recs" when that is how the table was created, and an empty string
// when there is no such table. Every step uses the empty result to skip a missing table.
QString DatabaseUpgrade::tableName(const QString &table) const
{
    QSqlQuery q = Database::exec(
        QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
        {table});
    return q.next() ? q.value(0).toString() : QString();
}

// Reads the name and declared type of each column in table order; a missing table gives an empty
// list.
QList<DatabaseUpgrade::ColumnInfo> DatabaseUpgrade::columns(const QString &table) const
{
    QList<ColumnInfo> out;
    QSqlQuery q = Database::exec(QStringLiteral("SELECT name, type FROM pragma_table_info(?, 'main')"), {table});
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

bool DatabaseUpgrade::hasColumn(const QString &table, const QString &column) const
{
    for (const ColumnInfo &c : columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Finds the missing columns outside the transaction, then adds them in the order of wanted. If an
// ALTER throws, the transaction undoes the columns already added and nothing is logged. Example:
// with SLVIMAGE1 present, the four sleeve columns yield three ALTERs and the line "upgrade: recs:
// added SLVIMAGE2, SLVIMAGE3, SLVIMAGE4".
void DatabaseUpgrade::addColumns(const QString &table, const QList<Column> &wanted)
{
    if (tableName(table).isEmpty())
        return;
    QStringList missing;
    for (const Column &c : wanted)
        if (!hasColumn(table, name(c.name)))
            missing << name(c.name);
    if (missing.isEmpty())
        return;
    inTransaction([&] {
        for (const Column &c : wanted)
            if (missing.contains(name(c.name)))
                Database::exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                   .arg(quoted(table), quoted(name(c.name)), name(c.type)));
    });
    m_done << QStringLiteral("upgrade: %1: added %2").arg(table, missing.join(QStringLiteral(", ")));
}

void DatabaseUpgrade::dropColumn(const QString &table, const QString &column)
{
    if (tableName(table).isEmpty() || !hasColumn(table, column))
        return;
    // SQLite refuses to drop an indexed column; such an index goes first.
    QStringList indexes;
    QSqlQuery q = Database::exec(QStringLiteral("SELECT DISTINCT il.name FROM pragma_index_list(?) AS il, "
                                                "pragma_index_info(il.name) AS ii WHERE ii.name = ? COLLATE NOCASE"),
                                 {table, column});
    while (q.next())
        indexes << q.value(0).toString();
    q = QSqlQuery();
    inTransaction([&] {
        for (const QString &index : indexes)
            Database::exec(QStringLiteral("DROP INDEX %1").arg(quoted(index)));
        Database::exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(quoted(table), quoted(column)));
    });
    m_done << QStringLiteral("upgrade: %1: removed %2").arg(table, column);
}

// Skips a missing table or column, and any index of that name in the file whatever table it
// belongs to. New indexes compare with NOCASE, so case-folding lookups and sorts can use them. It
// is one statement and runs without a transaction.
void DatabaseUpgrade::createIndex(const QString &index, const QString &table, const QString &column)
{
    if (tableName(table).isEmpty() || !hasColumn(table, column))
        return;
    QSqlQuery exists = Database::exec(
        QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE"), {index});
    if (exists.next())
        return;
    Database::exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3 COLLATE NOCASE)")
                       .arg(quoted(index), quoted(table), quoted(column)));
    m_done << QStringLiteral("upgrade: %1: added index %2").arg(table, index);
}

// Writes the table anew in the current column order, keeping its rows (in
// the order they were entered), its indexes and any column the current
// layout does not know. SQLite cannot add a primary key to a table, so this
// is how an older table gains RLOC.
void DatabaseUpgrade::rebuild(const QString &table, const QList<Column> &layout, const QString &why)
{
    // oldName is the stored spelling, used to read the columns and indexes and to drop the old
    // table; the new table takes the caller's spelling.
    const QString oldName = tableName(table);
    const QList<ColumnInfo> old = columns(oldName);

    QStringList definitions;
    QStringList known;
    // definitions holds the layout columns first, then each old column the layout lacks with its
    // old declared type. copied holds every old column, so a column found only in the layout
    // starts empty. Example: an old recs with CONDITION VARCHAR(10) and an extra NOTE column gets
    // CONDITION VARCHAR(50), followed at the end by NOTE, and both are copied.
    for (const Column &c : layout) {
        definitions << quoted(name(c.name)) + QLatin1Char(' ') + name(c.type);
        known << name(c.name).toUpper();
    }
    QStringList copied;
    for (const ColumnInfo &c : old) {
        // Names are matched in upper case, so "Condition" in an old table counts as the layout's
        // CONDITION.
        if (!known.contains(c.name.toUpper()))
            definitions << quoted(c.name) + QLatin1Char(' ') + c.type;
        copied << quoted(c.name);
    }

    // The index definitions are saved before the drop, which removes them with the table; rows
    // whose sql is NULL are automatic indexes, which the new table's own constraints recreate.
    QStringList indexes;
    QSqlQuery q = Database::exec(
        QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL"),
        {oldName});
    while (q.next())
        indexes << q.value(0).toString();
    q = QSqlQuery();

    // Any table already under this name is dropped first, so CREATE TABLE cannot fail on it.
    const QString temp = table + QStringLiteral("__upgrade");
    qint64 rows = 0;
    inTransaction([&] {
        Database::exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoted(temp)));
        Database::exec(QStringLiteral("CREATE TABLE %1 (\n  %2\n)")
                           .arg(quoted(temp), definitions.join(QStringLiteral(",\n  "))));
        // ORDER BY rowid copies the rows in entry order. When the old table had no RLOC, the
        // AUTOINCREMENT key numbers them 1, 2, 3 in that order; an existing RLOC is copied as it
        // stands.
        QSqlQuery insert = Database::exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid")
                                              .arg(quoted(temp), copied.join(QStringLiteral(", ")), quoted(oldName)));
        rows = insert.numRowsAffected();
        // The insert statement is finished before the old table is dropped, because SQLite refuses
        // to drop a table while a statement on it is still open.
        insert = QSqlQuery();
        Database::exec(QStringLiteral("DROP TABLE %1").arg(quoted(oldName)));
        // The saved index SQL is run only after the rename, since it names the table that the
        // renamed copy now stands for.
        Database::exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(temp), quoted(table)));
        for (const QString &sql : indexes)
            Database::exec(sql);
    });
    m_done << QStringLiteral("upgrade: %1: %2; rewritten in the current column order (%3 rows kept)")
                  .arg(table, why)
                  .arg(rows);
}

// Collects every reason in one pass and rebuilds at most once. Example: a CONDITION of VARCHAR(10)
// and no RLOC give "added RLOC, CONDITION widened to 50 characters". A CONDITION type without a
// width gives -1 and asks for no rebuild.
void DatabaseUpgrade::upgradeRecsLayout()
{
    const QString table = QStringLiteral("recs");
    if (tableName(table).isEmpty())
        return;
    QStringList reasons;
    bool hasRloc = false;
    for (const ColumnInfo &c : columns(table)) {
        if (c.name.compare(QLatin1String(kRloc), Qt::CaseInsensitive) == 0)
            hasRloc = true;
        // Early versions kept the condition in 10 characters.
        if (c.name.compare(QLatin1String("CONDITION"), Qt::CaseInsensitive) == 0) {
            const int width = declaredWidth(c.type);
            if (width >= 0 && width < 50)
                reasons << QStringLiteral("CONDITION widened to 50 characters");
        }
    }
    if (!hasRloc)
        reasons.prepend(QStringLiteral("added RLOC"));
    if (!reasons.isEmpty())
        rebuild(table, recsLayout(), reasons.join(QStringLiteral(", ")));
}

void DatabaseUpgrade::upgradeTsprintLayout()
{
    const QString table = QStringLiteral("TSPRINT");
    // A present RLOC ends the step; it is the only reason this table is ever rebuilt.
    if (tableName(table).isEmpty() || hasColumn(table, QLatin1String(kRloc)))
        return;
    rebuild(table, tsprintLayout(), QStringLiteral("added RLOC"));
}

// Title scripts replace the superscript/subscript flags of early versions.
// The conversion runs while the first row has no script yet (the columns
// were just added). It fills only scripts that are still empty, so a script
// chosen by the user is never overwritten; subscript wins over superscript.
void DatabaseUpgrade::convertScripts(const QString &table)
{
    if (tableName(table).isEmpty() || !hasColumn(table, QStringLiteral("ASCRIPT")) ||
        !hasColumn(table, QStringLiteral("BSCRIPT")))
        return;
    // Only the first row by rowid is tested: when its ASCRIPT holds any non-blank value, the whole
    // table counts as converted. An empty table passes, and the updates then touch no rows.
    QSqlQuery first = Database::exec(QStringLiteral("SELECT ASCRIPT FROM %1 ORDER BY rowid LIMIT 1").arg(quoted(table)));
    if (first.next() && !first.value(0).isNull() && !first.value(0).toString().trimmed().isEmpty())
        return;
    first = QSqlQuery();

    // Builds the test for one flag column, or the constant 0 when the column is absent, so the
    // CASE still parses on tables without the old flags; a NULL flag counts as not set.
    auto flag = [&](const char *column) {
        return hasColumn(table, name(column)) ? QStringLiteral("COALESCE(%1, 0) <> 0").arg(name(column))
                                              : QStringLiteral("0");
    };
    qint64 changed = 0;
    inTransaction([&] {
        // Subscript is tested first: SUBA set gives ASCRIPT 2, SUPERA set on its own gives 1, and
        // neither gives 0. Each side changes only rows whose script is NULL or blank.
        for (const auto &side : {std::pair{"ASCRIPT", std::pair{"SUPERA", "SUBA"}},
                                 std::pair{"BSCRIPT", std::pair{"SUPERB", "SUBB"}}}) {
            const QString column = name(side.first);
            QSqlQuery q = Database::exec(
                QStringLiteral("UPDATE %1 SET %2 = CASE WHEN %3 THEN 2 WHEN %4 THEN 1 ELSE 0 END "
                               "WHERE %2 IS NULL OR trim(%2) = ''")
                    .arg(quoted(table), column, flag(side.second.second), flag(side.second.first)));
            // Keeps the larger of the two counts rather than their sum, so a row changed on both
            // sides is counted once.
            changed = qMax(changed, qint64(q.numRowsAffected()));
        }
    });
    if (changed > 0)
        m_done << QStringLiteral("upgrade: %1: title scripts set from the superscript/subscript flags (%2 rows)")
                      .arg(table)
                      .arg(changed);
}

// Sets 1 where the value is NULL, zero or blank text: a PNUM of 0, NULL or "  " becomes 1, while 3
// stays. It is one statement, so it runs without a transaction, and it logs only when rows
// changed.
void DatabaseUpgrade::setOneWhereEmpty(const QString &table, const QString &column)
{
    if (tableName(table).isEmpty() || !hasColumn(table, column))
        return;
    QSqlQuery q = Database::exec(
        QStringLiteral("UPDATE %1 SET %2 = 1 WHERE %2 IS NULL OR %2 = 0 OR trim(%2) = ''").arg(quoted(table), column));
    if (q.numRowsAffected() > 0)
        m_done << QStringLiteral("upgrade: %1: %2 set to 1 (%3 rows)").arg(table, column).arg(q.numRowsAffected());
}
