#include "io/RecordImport.h"

#include "platform/BoundStatement.h"

#include "app/Session.h"
#include "app/Settings.h"
#include "io/ImportFields.h"
#include "io/ImportStaging.h"
#include "platform/DataRow.h"
#include "platform/DataSet.h"
#include "platform/SqliteStatement.h"
#include "platform/Progress.h"
#include "records/InfoFields.h"
#include "records/RecordRules.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <optional>
#include <tuple>

#include <sqlite3.h>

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

// SQLite's helper threads for sorting, for the time of an index build;
// the connection's own setting afterwards.
class SortThreads
{
public:
    explicit SortThreads(const QSqlDatabase &db) : m_db(db)
    {
        QSqlQuery q(m_db);
        if (q.exec(QStringLiteral("PRAGMA threads")) && q.next())
            m_previous = q.value(0).toInt();
        const int helpers = std::max(1, QThread::idealThreadCount() - 1);
        QSqlQuery(m_db).exec(QStringLiteral("PRAGMA threads = %1").arg(helpers));
    }
    ~SortThreads() { QSqlQuery(m_db).exec(QStringLiteral("PRAGMA threads = %1").arg(m_previous)); }

private:
    QSqlDatabase m_db;
    int m_previous = 0;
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
        // Each index is sorted by helper threads as well as this one, so
        // that the rebuild uses every core the machine has.
        SortThreads threads(db);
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

namespace {

// The values the completion pass gives blank pictures, bound as that pass
// binds them.
struct Completion
{
    QVariant image45;
    QVariant image78;
    QVariant starImage;
};

// Blank as the completion pass's TRIM(COALESCE(x, '')) = '' sees it: NULL,
// or nothing but spaces.
bool blankInDatabase(const QVariant &stored)
{
    const QString s = stored.toString();
    for (const QChar c : s)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

// The database's TRIM: spaces off both ends; never NULL.
QString trimmedInDatabase(const QString &s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && s.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && s.at(to - 1) == QLatin1Char(' '))
        --to;
    return from == to ? QStringLiteral("") : s.mid(from, to - from);
}

// The columns the completion pass fills.
struct CompletionColumns
{
    int artistA, artistB, dispArtist, pb, bImage, sImage, pNum, pbNum;
};

// The completion pass on one new row, before it is written: the same values
// completeImportedRecords gives a row the append wrote.
void completeRow(DataRow &row, const CompletionColumns &c, const Completion &completion)
{
    if (blankInDatabase(row.stored(c.artistA)))
        row.setStored(c.artistA, trimmedInDatabase(row.stored(c.artistB).toString()));
    if (blankInDatabase(row.stored(c.artistB)))
        row.setStored(c.artistB, trimmedInDatabase(row.stored(c.artistA).toString()));
    if (blankInDatabase(row.stored(c.dispArtist))) {
        const QString a = row.stored(c.artistA).toString();
        const QString b = row.stored(c.artistB).toString();
        row.setStored(c.dispArtist, a == b ? a : a + QLatin1Char('/') + b);
    }
    if (blankInDatabase(row.stored(c.bImage))) {
        const QVariant &pb = row.stored(c.pb);
        row.setStored(c.bImage, pb.toString() == QLatin1String("45") ? completion.image45 : completion.image78);
    }
    if (blankInDatabase(row.stored(c.sImage)))
        row.setStored(c.sImage, completion.starImage);
    row.setStored(c.pNum, qlonglong(1));
    row.setStored(c.pbNum, qlonglong(0));
}

// The staged rows in their order, one column per import field.
bool prepareStagedRows(const QSqlDatabase &db, SqliteStatement &staged, QString *error)
{
    QStringList names;
    for (const FieldInfo &f : fields())
        names << QLatin1String(f.staging);
    if (staged.prepare(db, QStringLiteral("SELECT %1 FROM IMPORTDATA ORDER BY rowid").arg(names.join(QLatin1String(", ")))))
        return true;
    *error = staged.lastError();
    return false;
}

// The INSERT of one record: a parameter for every column of row but the
// key. parameter[i] is the parameter of column i (-1 for the key).
bool prepareRecordInsert(const QSqlDatabase &db, const DataRow &row, const QString &keyColumn, SqliteStatement &insert,
                         QVector<int> &parameter, QString *error)
{
    parameter.fill(-1, row.columns().size());
    QStringList columnNames;
    QStringList marks;
    for (int i = 0; i < row.columns().size(); ++i) {
        const QString &name = row.columns().at(i).name;
        if (name.compare(keyColumn, Qt::CaseInsensitive) == 0)
            continue;
        parameter[i] = int(marks.size());
        columnNames << QLatin1Char('"') + name + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    if (insert.prepare(db, QStringLiteral("INSERT INTO recs (%1) VALUES (%2)")
                               .arg(columnNames.join(QLatin1String(", ")), marks.join(QLatin1String(", ")))))
        return true;
    *error = insert.lastError();
    return false;
}

// The append of the staged rows. Each row is filled by column index, the
// record rules' before-save step derives its values, and one prepared
// statement writes it. With completion the completion pass's values are
// given to each row before it is written, so that no second pass over the
// new records is needed.
int appendRows(const QSqlDatabase &db, const Choices &choices, Settings &settings, const Completion *completion,
               QString *error, int *withoutArtist, int *cut)
{
    const int total = ImportStagingRows(db);
    SqliteStatement staged;
    if (!prepareStagedRows(db, staged, error))
        return -1;

    // The cursor over recs holds no rows (its filter matches none): it gives
    // the table's columns, and the record rules are installed on it.
    DataSet recs(QStringLiteral("recs"), db);
    recs.setFilter(QStringLiteral("RLOC < 0"));
    if (!recs.open()) {
        *error = recs.lastError();
        return -1;
    }
    RecordRules rules(recs, nullptr, settings);
    rules.today = [today = choices.today] { return today; };
    ImportingFlag importing;

    DataRow row(recs.columns());
    rules.prepareRowChecks(row);
    QVector<int> parameter;
    SqliteStatement insert;
    if (!prepareRecordInsert(db, row, recs.keyColumn(), insert, parameter, error))
        return -1;

    auto column = [&row](const char *name) { return row.columnIndex(QLatin1String(name)); };
    const int recnum = column("RECNUM");
    const int pb = column("PB");
    const int location = column("LOCATION");
    std::array<int, FieldCount> fieldColumn{};
    for (const FieldInfo &f : fields())
        fieldColumn[f.field] = f.field == Rpm || f.field == Location ? -1 : column(f.record);
    // A text longer than its column is cut where a character ends, without
    // the blanks the cut leaves, and counted.
    auto setText = [&row, cut](int i, const QString &text) {
        if (i < 0)
            return;
        bool wasCut = false;
        const int width = row.columns().at(i).kind == DataSet::Kind::Text ? row.columns().at(i).width : 0;
        row.setValue(i, ImportStaging::cutClean(text, width, &wasCut));
        if (wasCut && cut)
            ++*cut;
    };

    // The values every row gets, in storage form.
    QList<std::pair<int, QVariant>> constants;
    auto constant = [&](const char *name, const QVariant &value) {
        const int i = column(name);
        if (i < 0)
            return;
        row.setValue(i, value);
        constants.append({i, row.stored(i)});
    };
    const QString today = choices.today.toString(Qt::ISODate);
    for (const char *zero : {"RECCOST", "RECVAL", "ASCRIPT", "BSCRIPT"})
        constant(zero, 0);
    for (const char *off : {"EP", "OSLEEVE", "CUSTOML1", "CUSTOML2", "STARPRINT", "PRINT", "WISH"})
        constant(off, false);
    constant("INDATE", choices.today);
    constant("MODDATE", choices.today);
    constant("SINDATE", today);
    constant("SMODDATE", today);
    constant("RECQTY", 1);
    const CompletionColumns completing{column("ARTISTA"), column("ARTISTB"), column("DISPARTIST"), pb,
                                       column("BIMAGE"),  column("SIMAGE"),  column("PNUM"),       column("PBNUM")};
    if (completion) {
        for (int i : {completing.artistA, completing.artistB, completing.dispArtist, completing.pb,
                      completing.bImage, completing.sImage, completing.pNum, completing.pbNum})
            if (i < 0) {
                *error = QStringLiteral("The record table has no column for the completion of the import.");
                return -1;
            }
    }

    ProgressTicker progress;
    progress.begin(QStringLiteral("Importing %1 records").arg(total), total);
    qint64 number = choices.startNumber;
    int appended = 0;
    while (staged.next()) {
        // A row without any artist would be a record nobody can find or
        // print: it is left out and counted.
        if (trimmedInDatabase(staged.text(int(ArtistA))).isEmpty()
            && trimmedInDatabase(staged.text(int(ArtistB))).isEmpty()) {
            if (withoutArtist)
                ++*withoutArtist;
            progress.step();
            continue;
        }
        row.clear();
        row.setValue(recnum, number++);
        setText(pb, choices.fixedSpeed.isEmpty() ? staged.text(int(Rpm)) : choices.fixedSpeed);
        for (int f = 0; f < FieldCount; ++f)
            if (fieldColumn[f] >= 0)
                setText(fieldColumn[f], staged.text(f));
        setText(location, choices.location.isEmpty() ? staged.text(int(Location)) : choices.location);
        for (const auto &[i, value] : std::as_const(constants))
            row.setStored(i, value);
        if (!rules.checkBeforeSave(row)) {
            *error = QStringLiteral("Record %1 of the import was refused by the record rules.").arg(appended + 1);
            return -1;
        }
        if (completion)
            completeRow(row, completing, *completion);
        for (int i = 0; i < parameter.size(); ++i)
            if (parameter[i] >= 0)
                insert.bind(parameter[i], row.stored(i));
        if (!insert.exec()) {
            *error = QStringLiteral("Record %1 of the import could not be saved:\n%2")
                         .arg(appended + 1)
                         .arg(insert.lastError());
            return -1;
        }
        ++appended;
        progress.step();
    }
    if (!staged.lastError().isEmpty()) {
        *error = staged.lastError();
        return -1;
    }
    return appended;
}

// A staged text as the append reads it: the UTF-8 of the value the record
// gets, NULL kept apart from empty text.
struct StagedText
{
    const char *data = nullptr;
    int size = 0;
    bool null = true;
    QByteArray own; // the bytes when they are not the staged ones

    QByteArrayView view() const { return QByteArrayView(data, size); }
    void set(const QString &text)
    {
        null = text.isNull();
        own = text.toUtf8();
        data = own.constData();
        size = int(own.size());
    }
};

bool isAscii(const char *p, int n)
{
    for (int i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    return true;
}

// Blank as blankInDatabase sees it, on UTF-8.
bool blankBytes(const StagedText &t)
{
    for (int i = 0; i < t.size; ++i)
        if (t.data[i] != ' ')
            return false;
    return true;
}

// trimmedInDatabase on UTF-8 (the blanks it takes off are ASCII).
QByteArray trimmedBytes(const StagedText &t)
{
    int from = 0;
    int to = t.size;
    while (from < to && t.data[from] == ' ')
        ++from;
    while (to > from && t.data[to - 1] == ' ')
        --to;
    return QByteArray(t.data + from, to - from);
}

// The append of importStaged: the same records as appendRows followed by
// the completion pass, written with less work per row. A staged text of
// plain ASCII that fits its field is bound as SQLite gives it, without a
// QString or QVariant in between; any other text (accents, too long, not
// text at all) takes the way appendRows takes. The record rules still
// derive every value they derive, on a row that holds the values they
// read; the values that are the same for every record are bound once.
// Returns -2 when the record table is not the one this path knows (a
// field that is not text): appendRows then does the work.
int appendRowsDirect(const QSqlDatabase &db, const Choices &choices, Settings &settings, const Completion &completion,
                     QString *error, int *withoutArtist, int *cut)
{
    DataSet recs(QStringLiteral("recs"), db);
    recs.setFilter(QStringLiteral("RLOC < 0"));
    if (!recs.open()) {
        *error = recs.lastError();
        return -1;
    }
    DataRow row(recs.columns());
    auto column = [&row](const char *name) { return row.columnIndex(QLatin1String(name)); };
    const int recnum = column("RECNUM");
    const int pb = column("PB");
    const int location = column("LOCATION");
    // The record column of each staged value; the speed and the location
    // may come from the choices instead.
    std::array<int, FieldCount> target{};
    for (const FieldInfo &f : fields())
        target[f.field] = f.field == Rpm ? pb : f.field == Location ? location : column(f.record);
    for (int i : target)
        if (i >= 0 && row.columns().at(i).kind != DataSet::Kind::Text)
            return -2;
    const CompletionColumns completing{column("ARTISTA"), column("ARTISTB"), column("DISPARTIST"), pb,
                                       column("BIMAGE"),  column("SIMAGE"),  column("PNUM"),       column("PBNUM")};
    for (int i : {completing.artistA, completing.artistB, completing.dispArtist, completing.pb, completing.bImage,
                  completing.sImage, completing.pNum, completing.pbNum})
        if (i < 0)
            return -2;
    if (recnum < 0 || target[ArtistA] != completing.artistA || target[ArtistB] != completing.artistB)
        return -2;

    const int total = ImportStagingRows(db);
    SqliteStatement staged;
    if (!prepareStagedRows(db, staged, error))
        return -1;
    RecordRules rules(recs, nullptr, settings);
    rules.today = [today = choices.today] { return today; };
    ImportingFlag importing;
    rules.prepareRowChecks(row);

    // The parameter of each record column (-1 for the key).
    QVector<int> parameter;
    SqliteStatement insert;
    if (!prepareRecordInsert(db, row, recs.keyColumn(), insert, parameter, error))
        return -1;
    sqlite3_stmt *const out = insert.statement();
    sqlite3_stmt *const in = staged.statement();

    // The values every record gets, in the row the rules see and bound once
    // (a binding stays until it is replaced).
    auto constant = [&](int i, const QVariant &value, bool stored) {
        if (i < 0)
            return;
        if (stored)
            row.setStored(i, value);
        else
            row.setValue(i, value);
        if (parameter[i] >= 0)
            insert.bind(parameter[i], row.stored(i));
    };
    const QString today = choices.today.toString(Qt::ISODate);
    for (const char *zero : {"RECCOST", "RECVAL", "ASCRIPT", "BSCRIPT"})
        constant(column(zero), 0, false);
    for (const char *off : {"EP", "OSLEEVE", "CUSTOML1", "CUSTOML2", "STARPRINT", "PRINT", "WISH"})
        constant(column(off), false, false);
    constant(column("INDATE"), choices.today, false);
    constant(column("MODDATE"), choices.today, false);
    constant(column("SINDATE"), today, false);
    constant(column("SMODDATE"), today, false);
    constant(column("RECQTY"), 1, false);
    constant(completing.sImage, completion.starImage, true);
    constant(completing.pNum, qlonglong(1), true);
    constant(completing.pbNum, qlonglong(0), true);
    // Every other column the rules do not write stays NULL.

    // The columns the rules write, put back before each row as the row
    // starts out; and the staged values the rules read.
    QVector<std::pair<int, QVariant>> derived;
    for (const char *name : {"SONGA", "SONGB", "MODDATE", "SMODDATE", "SCUSTOMD1", "SCUSTOMD2", "INFOA", "INFOB"})
        if (column(name) >= 0)
            derived.append({column(name), row.stored(column(name))});
    QVector<int> read{column("TITLEA1"), column("TITLEA2"), column("TITLEB1"), column("TITLEB2")};
    const InfoSettings &info = settings.info;
    for (const auto &[style, first, second] : {std::tuple{info.infoAStyle, info.infoA1Index, info.infoA2Index},
                                               std::tuple{info.infoBStyle, info.infoB1Index, info.infoB2Index}}) {
        if (style == 1 || style == 2)
            read << row.columnIndex(infoFieldColumn(first));
        if (style == 2)
            read << row.columnIndex(infoFieldColumn(second));
    }
    const bool rulesReadNumber = read.contains(recnum);

    // The pictures by speed, as the completion pass gives them.
    auto utf8 = [](const QVariant &v) {
        return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isNull())
                   ? std::optional<QByteArray>()
                   : std::optional<QByteArray>(v.toString().toUtf8());
    };
    const std::optional<QByteArray> image45 = utf8(completion.image45);
    const std::optional<QByteArray> image78 = utf8(completion.image78);
    if ((completion.image45.isValid() && completion.image45.typeId() != QMetaType::QString)
        || (completion.image78.isValid() && completion.image78.typeId() != QMetaType::QString))
        return -2;

    // The speed and the location chosen for every record, when chosen.
    std::array<const QString *, FieldCount> fixed{};
    std::array<QByteArray, FieldCount> fixedUtf8;
    if (!choices.fixedSpeed.isEmpty())
        fixed[Rpm] = &choices.fixedSpeed;
    if (!choices.location.isEmpty())
        fixed[Location] = &choices.location;
    for (int f = 0; f < FieldCount; ++f)
        if (fixed[f])
            fixedUtf8[f] = fixed[f]->toUtf8();
    std::array<StagedText, FieldCount> values;
    // The value a record column gets from a staged (or chosen) text: cut
    // to the column's width where a character ends, without the blanks the
    // cut leaves, and counted.
    auto take = [&](int f) {
        StagedText &v = values[f];
        const int i = target[f];
        const int width = i >= 0 ? row.columns().at(i).width : 0;
        const char *p = nullptr;
        int n = 0;
        bool plain = true;
        if (fixed[f]) {
            p = fixedUtf8[f].constData();
            n = int(fixedUtf8[f].size());
        } else {
            const int type = sqlite3_column_type(in, f);
            if (type == SQLITE_NULL) {
                v.data = nullptr;
                v.size = 0;
                v.null = true;
                return;
            }
            if (type == SQLITE_TEXT) {
                p = reinterpret_cast<const char *>(sqlite3_column_text(in, f));
                n = sqlite3_column_bytes(in, f);
            } else {
                plain = false;
            }
        }
        if (plain && isAscii(p, n) && (width <= 0 || n <= width)) {
            v.data = n > 0 ? p : "";
            v.size = n;
            v.null = false;
            return;
        }
        bool wasCut = false;
        v.set(ImportStaging::cutClean(fixed[f] ? *fixed[f] : staged.text(f), width, &wasCut));
        if (wasCut && cut)
            ++*cut;
    };
    auto bindText = [out](int param, const char *p, int n, bool null, sqlite3_destructor_type how) {
        if (null)
            sqlite3_bind_null(out, param + 1);
        else
            sqlite3_bind_text(out, param + 1, p ? p : "", n, how);
    };

    ProgressTicker progress;
    progress.begin(QStringLiteral("Importing %1 records").arg(total), total);
    qint64 number = choices.startNumber;
    int appended = 0;
    while (staged.next()) {
        if (trimmedInDatabase(staged.text(int(ArtistA))).isEmpty()
            && trimmedInDatabase(staged.text(int(ArtistB))).isEmpty()) {
            if (withoutArtist)
                ++*withoutArtist;
            progress.step();
            continue;
        }
        for (int f = 0; f < FieldCount; ++f)
            take(f);
        // The rules' row: what they read, and what they write as it was.
        for (const auto &[i, value] : std::as_const(derived))
            row.setStored(i, value);
        for (int f = 0; f < FieldCount; ++f) {
            const int i = target[f];
            if (i >= 0 && read.contains(i)) {
                const StagedText &v = values[f];
                row.setValue(i, v.null ? QString() : QString::fromUtf8(v.data, v.size));
            }
        }
        if (rulesReadNumber)
            row.setValue(recnum, number);
        if (!rules.checkBeforeSave(row)) {
            *error = QStringLiteral("Record %1 of the import was refused by the record rules.").arg(appended + 1);
            return -1;
        }
        for (const auto &[i, value] : std::as_const(derived))
            insert.bind(parameter[i], row.stored(i));
        sqlite3_bind_double(out, parameter[recnum] + 1, double(number++));
        for (int f = 0; f < FieldCount; ++f) {
            const int i = target[f];
            if (i >= 0 && i != completing.artistA && i != completing.artistB && parameter[i] >= 0)
                bindText(parameter[i], values[f].data, values[f].size, values[f].null, SQLITE_STATIC);
        }
        // The completion pass: a blank side takes the other side's artist,
        // the title strip artist is made of both, the strip picture goes
        // by the speed.
        StagedText &a = values[ArtistA];
        StagedText &b = values[ArtistB];
        if (blankBytes(a)) {
            a.own = trimmedBytes(b);
            a.data = a.own.constData();
            a.size = int(a.own.size());
            a.null = false;
        }
        if (blankBytes(b)) {
            b.own = trimmedBytes(a);
            b.data = b.own.constData();
            b.size = int(b.own.size());
            b.null = false;
        }
        bindText(parameter[completing.artistA], a.data, a.size, false, SQLITE_STATIC);
        bindText(parameter[completing.artistB], b.data, b.size, false, SQLITE_STATIC);
        if (a.view() == b.view()) {
            bindText(parameter[completing.dispArtist], a.data, a.size, false, SQLITE_STATIC);
        } else {
            QByteArray both;
            both.reserve(a.size + b.size + 1);
            both.append(a.view()).append('/').append(b.view());
            bindText(parameter[completing.dispArtist], both.constData(), int(both.size()), false, SQLITE_TRANSIENT);
        }
        const StagedText &speed = values[Rpm];
        const std::optional<QByteArray> &image =
            !speed.null && speed.view() == QByteArrayView("45") ? image45 : image78;
        bindText(parameter[completing.bImage], image ? image->constData() : nullptr, image ? int(image->size()) : 0,
                 !image, SQLITE_STATIC);
        if (!insert.exec()) {
            *error = QStringLiteral("Record %1 of the import could not be saved:\n%2")
                         .arg(appended + 1)
                         .arg(insert.lastError());
            return -1;
        }
        ++appended;
        progress.step();
    }
    if (!staged.lastError().isEmpty()) {
        *error = staged.lastError();
        return -1;
    }
    return appended;
}

} // namespace

int appendStagedRecords(const QSqlDatabase &db, const Choices &choices, Settings &settings, QString *error,
                        int *withoutArtist)
{
    return appendRows(db, choices, settings, nullptr, error, withoutArtist, nullptr);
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

bool addMissingArtists(const QSqlDatabase &db, qint64 afterRloc, QString *error)
{
    // A pair is there when a row has the same name and file name exactly;
    // the look-up goes through the artist name index (NOCASE), then the
    // exact comparison decides.
    return execBound(db, QStringLiteral("INSERT INTO ARTISTS (ARTNAME, ARTFILE, STARTWORD, ENDWORD)"
                                        " SELECT ARTIST, FILE, '', '' FROM ("
                                        "SELECT ARTISTA AS ARTIST, DISPARTA AS FILE FROM recs WHERE RLOC > ?"
                                        " UNION SELECT ARTISTB AS ARTIST, DISPARTB AS FILE FROM recs WHERE RLOC > ?) n"
                                        " WHERE TRIM(COALESCE(ARTIST, '')) <> ''"
                                        " AND NOT EXISTS (SELECT 1 FROM ARTISTS a WHERE a.ARTNAME = n.ARTIST COLLATE NOCASE"
                                        " AND a.ARTNAME = n.ARTIST COLLATE BINARY AND a.ARTFILE IS n.FILE)"
                                        " ORDER BY ARTIST"),
                     {afterRloc, afterRloc}, error);
}

QString importedCount(int imported)
{
    return imported == 1 ? QStringLiteral("1 record was imported.")
                         : QStringLiteral("%1 records were imported.").arg(imported);
}

QString completeMessage(int imported, int withoutArtist)
{
    Result counts;
    counts.withoutArtist = withoutArtist;
    return QStringLiteral("Import Complete\n\n") + importedCount(imported) + importNotes(counts);
}

QString importNotes(const Result &result)
{
    QString notes;
    if (result.withoutArtist > 0)
        notes += result.withoutArtist == 1
                     ? QStringLiteral("\n\n1 row without any artist name was skipped.")
                     : QStringLiteral("\n\n%1 rows without any artist name were skipped.").arg(result.withoutArtist);
    if (result.cutValues > 0)
        notes += result.cutValues == 1
                     ? QStringLiteral("\n\n1 value was longer than its record field and was cut to the field's width.")
                     : QStringLiteral("\n\n%1 values were longer than their record fields and were cut to the "
                                      "fields' widths.")
                           .arg(result.cutValues);
    return notes;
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
    int appended = 0;
    int withoutArtist = 0;
    int cut = 0;
    const qint64 before = ok ? highestRloc(db) : 0;
    IndexRebuild indexes;
    const bool large = ImportStagingRows(db) >= IndexRebuild::MinimumRows;
    if (ok && large)
        ok = indexes.drop(db, &error);
    if (ok) {
        // The completion pass's values are given while appending: the
        // same result as completeImportedRecords afterwards, without
        // rewriting every new record.
        const PreferenceValues &prefs = settings.prefs;
        const Completion completion{prefs.def45Image, prefs.def78Image, prefs.defStarImage};
        appended = appendRowsDirect(db, choices, settings, completion, &error, &withoutArtist, &cut);
        if (appended == -2)
            appended = appendRows(db, choices, settings, &completion, &error, &withoutArtist, &cut);
        ok = appended >= 0;
    }
    if (ok && large) {
        Progress::current().setCaption(QStringLiteral("Converting %1 records").arg(appended));
        ok = indexes.restore(db, &error);
    }
    if (ok) {
        Progress::current().setCaption(QStringLiteral("Converting %1 records").arg(appended));
        Progress::current().setPosition(0);
    }
    if (ok) {
        Progress::current().setCaption(QStringLiteral("Building Artists data file"));
        ok = addMissingArtists(db, before, &error);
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
    result.withoutArtist = withoutArtist;
    result.cutValues = cut;
    return result;
}

} // namespace RecordImport
