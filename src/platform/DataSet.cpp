#include "platform/DataSet.h"

#include "platform/CaseFolding.h"

#include "platform/Prompter.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Wraps an identifier in double quotes and doubles any inner quote, so a name containing a quote
// cannot end the identifier early.
QString quoted(const QString &identifier)
{
    QString s = identifier;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Text is first tried as ISO on its first ten characters, so an ISO date followed by a time still
// parses. It is then tried as month/day/year. Null, blank or unparsable input gives an invalid
// QDate.
QDate parseDate(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString s = v.toString().trimmed();
    if (s.isEmpty())
        return {};
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(s, QStringLiteral("M/d/yyyy"));
    return d;
}

} // namespace

DataSet::DataSet(const QString &table, const QSqlDatabase &db, QObject *parent)
    : QObject(parent), m_table(table), m_db(db)
{
}

DataSet::~DataSet() = default;

// The checks run in order, and a type matching several words takes the first: BOOL, then DATE,
// then the text words, then INT. "VARCHAR(40)" gives Text with width 40, "DATETIME" gives Date and
// an empty type gives Text. "NUMERIC(10,2)" falls to Real with width 0, since a width is taken
// only for CHAR or TEXT types.
DataSet::Kind DataSet::kindOfDeclaredType(const QString &declared, int *width)
{
    const QString t = declared.trimmed().toUpper();
    if (width) {
        *width = 0;
        static const QRegularExpression size(QStringLiteral("\\(\\s*(\\d+)"));
        const auto m = size.match(t);
        if (m.hasMatch() && (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT"))))
            *width = m.captured(1).toInt();
    }
    if (t.contains(QLatin1String("BOOL")))
        return Kind::Boolean;
    if (t.contains(QLatin1String("DATE")))
        return Kind::Date;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB"))
        || t.isEmpty())
        return Kind::Text;
    if (t.contains(QLatin1String("INT")))
        return Kind::Integer;
    if (t.contains(QLatin1String("BLOB")))
        return Kind::Blob;
    return Kind::Real; // REAL, FLOAT, DOUBLE, NUMERIC, DECIMAL
}

QString DataSet::cutToWidth(const QString &text, int width)
{
    if (width <= 0 || text.size() <= width)
        return text;
    // Never half a character: a pair of UTF-16 units (an emoji, a rare
    // letter) stays whole or goes whole.
    int end = width;
    // With width 5, end starts at 5; if units 4 and 5 form a pair, end drops to 4 and the pair
    // goes whole. text.at(end) is in range because the text is longer than width here.
    if (text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate())
        --end;
    return text.left(end);
}

// A null or invalid input stays NULL for every kind. Integer text is parsed as a C-locale double
// and rounded, so "2.6" gives 3 and "abc" gives NULL. Boolean text counts "true", "1" and "yes" in
// any case as 1, and any other non-blank text as 0. A date that will not parse becomes NULL, and a
// QDate written to a Text column becomes ISO text before the cut.
QVariant DataSet::toStorage(Kind kind, int width, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (kind) {
    case Kind::Text: {
        QString s = value.typeId() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate) : value.toString();
        return cutToWidth(s, width);
    }
    case Kind::Integer: {
        if (value.typeId() == QMetaType::Bool)
            return qlonglong(value.toBool() ? 1 : 0);
        const QString s = value.toString().trimmed();
        if (s.isEmpty())
            return QVariant();
        bool ok = false;
        const double d = QLocale::c().toDouble(s, &ok);
        return ok ? QVariant(qlonglong(qRound64(d))) : QVariant();
    }
    case Kind::Real: {
        if (value.typeId() == QMetaType::QString) {
            const QString s = value.toString().trimmed();
            if (s.isEmpty())
                return QVariant();
            bool ok = false;
            const double d = QLocale::c().toDouble(s, &ok);
            return ok ? QVariant(d) : QVariant();
        }
        return value.toDouble();
    }
    case Kind::Boolean: {
        if (value.typeId() == QMetaType::QString) {
            const QString s = value.toString().trimmed();
            if (s.isEmpty())
                return QVariant();
            return qlonglong(s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s == QLatin1String("1")
                                 || s.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0
                             ? 1 : 0);
        }
        return qlonglong(value.toBool() ? 1 : 0);
    }
    case Kind::Date: {
        const QDate d = parseDate(value);
        return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
    }
    case Kind::Blob:
        return value.toByteArray();
    }
    return value;
}

// NULL text reads back as an empty QString, not an invalid QVariant. Other kinds give an invalid
// QVariant, and Date gives an invalid QDate. Boolean accepts both the 0/1 integers toStorage
// writes and "true"/"1" text already in the table.
QVariant DataSet::fromStorage(Kind kind, const QVariant &stored)
{
    const bool null = !stored.isValid() || stored.isNull();
    switch (kind) {
    case Kind::Text:
        return null ? QString() : stored.toString();
    case Kind::Integer:
        return null ? QVariant() : QVariant(stored.toLongLong());
    case Kind::Real:
        return null ? QVariant() : QVariant(stored.toDouble());
    case Kind::Boolean:
        if (null)
            return QVariant();
        if (stored.typeId() == QMetaType::QString)
            return stored.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                   || stored.toString() == QLatin1String("1");
        return stored.toLongLong() != 0;
    case Kind::Date:
        return parseDate(stored);
    case Kind::Blob:
        return null ? QVariant() : QVariant(stored.toByteArray());
    }
    return stored;
}

// Reals use up to 15 significant digits in the C locale, so the decimal point does not follow the
// user's locale. Dates use the user's short format, and blobs have no text form.
QString DataSet::textOf(Kind kind, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (kind) {
    case Kind::Text:
        return value.toString();
    case Kind::Integer:
        return QString::number(value.toLongLong());
    case Kind::Real:
        return QLocale::c().toString(value.toDouble(), 'g', 15);
    case Kind::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Date: {
        const QDate d = value.toDate();
        return d.isValid() ? QLocale().toString(d, QLocale::ShortFormat) : QString();
    }
    case Kind::Blob:
        return QString();
    }
    return value.toString();
}

// Starts with close(), so reopening drops the cache and the key list before the schema is read
// again.
bool DataSet::open()
{
    close();
    // Filters and orders built by the grid filters fold every letter.
    CaseFolding::install(m_db);
    m_columns.clear();
    m_index.clear();
    m_keyColumn.clear();
    m_keyIsRowid = false;

    QSqlQuery info(m_db);
    if (!info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(m_table))))
        return fail(tr("The table %1 could not be opened.").arg(m_table), info.lastError().text());
    while (info.next()) {
        Column c;
        c.name = info.value(1).toString();
        c.kind = kindOfDeclaredType(info.value(2).toString(), &c.width);
        const bool pk = info.value(5).toInt() == 1;
        // Result column 5 is the column's position in the primary key, so 1 marks the first key
        // column. Only a column declared exactly INTEGER there becomes the key, and it is forced
        // to Integer kind.
        if (pk && info.value(2).toString().trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0) {
            m_keyColumn = c.name;
            c.kind = Kind::Integer;
        }
        m_index.insert(c.name.toUpper(), int(m_columns.size()));
        m_columns.push_back(c);
    }
    if (m_columns.isEmpty())
        return fail(tr("The table %1 could not be opened.").arg(m_table), tr("The table does not exist."));
    // Without such a key the cursor keys on rowid, which fetchAround then selects explicitly
    // because SELECT * does not include it.
    if (m_keyColumn.isEmpty()) {
        m_keyColumn = QStringLiteral("rowid");
        m_keyIsRowid = true;
    }

    m_cache.clear();
    QString error;
    // A filter or order set before open() is tried first. If the query is refused, both are
    // dropped and the plain table is loaded, so a bad stored filter does not keep the table from
    // opening.
    if (!loadKeys(m_filter, m_filterValues, m_orderBy, &m_keys, &error)) {
        m_filter.clear();
        m_filterValues.clear();
        m_orderBy.clear();
        if (!loadKeys(QString(), {}, QString(), &m_keys, &error))
            return fail(tr("The table %1 could not be opened.").arg(m_table), error);
    }
    m_pos = m_keys.isEmpty() ? -1 : 0;
    // The buffer and flags are sized to the columns here, so setValue and isModified index them in
    // range.
    m_values.fill(QVariant(), m_columns.size());
    m_modified.fill(false, m_columns.size());
    setState(State::Browse);
    loadCurrent();
    Q_EMIT rowsChanged();
    return true;
}

void DataSet::close()
{
    if (m_state == State::Inactive)
        return;
    m_cache.clear();
    m_keys.clear();
    m_pos = -1;
    setState(State::Inactive);
}

int DataSet::columnIndex(const QString &name) const
{
    return m_index.value(name.toUpper(), -1);
}

int DataSet::width(const QString &name) const
{
    const int i = columnIndex(name);
    return i < 0 ? 0 : m_columns[i].width;
}

DataSet::Kind DataSet::kind(const QString &name) const
{
    const int i = columnIndex(name);
    return i < 0 ? Kind::Text : m_columns[i].kind;
}

// The key column is always the last sort term. Rows that tie under the caller's order therefore
// keep a fixed order by key, and with no order the list is in key order. The where fragment is put
// in parentheses so an OR inside it cannot join the terms locate() adds.
QString DataSet::selectKeysSql(const QString &where, const QString &orderBy) const
{
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(quoted(m_keyColumn), quoted(m_table));
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE (%1)").arg(where);
    sql += QLatin1String(" ORDER BY ");
    if (!orderBy.trimmed().isEmpty())
        sql += orderBy + QLatin1String(", ");
    sql += quoted(m_keyColumn);
    return sql;
}

// The where values are bound in order to its '?' marks. *keys is replaced only on success; on
// failure it is untouched and *error holds the driver's text, which lets setFilter and setOrderBy
// keep the previous list.
bool DataSet::loadKeys(const QString &where, const QVariantList &values, const QString &orderBy,
                       QVector<qint64> *keys, QString *error) const
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.prepare(selectKeysSql(where, orderBy))) {
        *error = q.lastError().text();
        return false;
    }
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        *error = q.lastError().text();
        return false;
    }
    QVector<qint64> result;
    while (q.next())
        result.push_back(q.value(0).toLongLong());
    *keys = std::move(result);
    return true;
}

// The key is bound first and the filter values after, matching the placeholder order in the
// statement. A failed prepare or exec reads as no match.
bool DataSet::rowMatchesFilter(qint64 key) const
{
    if (!isFiltered())
        return true;
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND (%3)").arg(quoted(m_table), quoted(m_keyColumn), m_filter));
    q.addBindValue(key);
    for (const QVariant &v : m_filterValues)
        q.addBindValue(v);
    return q.exec() && q.next();
}

// While closed, the filter is only stored for open(). While open, the new keys are loaded before
// m_filter changes, so a refused query leaves the filter, its values and the list as they were.
bool DataSet::setFilter(const QString &where, const QVariantList &values)
{
    if (!isOpen()) {
        m_filter = where;
        m_filterValues = values;
        return true;
    }
    if (!leaveEditing())
        return false;
    QVector<qint64> keys;
    QString error;
    if (!loadKeys(where, values, m_orderBy, &keys, &error))
        return fail(tr("The filter could not be applied."), error);
    m_filter = where;
    m_filterValues = values;
    takeKeys(std::move(keys));
    return true;
}

bool DataSet::setOrderBy(const QString &orderBy)
{
    if (!isOpen()) {
        m_orderBy = orderBy;
        return true;
    }
    if (!leaveEditing())
        return false;
    QVector<qint64> keys;
    QString error;
    if (!loadKeys(m_filter, m_filterValues, orderBy, &keys, &error))
        return fail(tr("The sort order could not be applied."), error);
    m_orderBy = orderBy;
    takeKeys(std::move(keys));
    return true;
}

void DataSet::takeKeys(QVector<qint64> keys)
{
    m_keys = std::move(keys);
    m_pos = m_keys.isEmpty() ? -1 : 0;
    m_cache.clear();
    loadCurrent();
    Q_EMIT rowsChanged();
}

// Stays on the same row by key when it is still listed. Otherwise it keeps the old index clamped
// to the new size: old position 7 in a list now 5 long gives 4. A key of 0 means no current row
// and takes the clamped path, so -1 becomes 0.
bool DataSet::refresh()
{
    if (!isOpen())
        return false;
    if (!leaveEditing())
        return false;
    const qint64 current = key();
    const int oldPos = m_pos;
    QVector<qint64> keys;
    QString error;
    if (!loadKeys(m_filter, m_filterValues, m_orderBy, &keys, &error))
        return fail(tr("The table %1 could not be read.").arg(m_table), error);
    m_keys = std::move(keys);
    int pos = current ? indexOfKey(current) : -1;
    if (pos < 0 && !m_keys.isEmpty())
        pos = qBound(0, oldPos, int(m_keys.size()) - 1);
    m_pos = m_keys.isEmpty() ? -1 : pos;
    m_cache.clear();
    loadCurrent();
    Q_EMIT rowsChanged();
    return true;
}

int DataSet::tableRowCount() const
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoted(m_table))) || !q.next())
        return 0;
    return q.value(0).toInt();
}

int DataSet::indexOfKey(qint64 key) const
{
    return int(m_keys.indexOf(key));
}

// 0 while inserting, because the new row has no key until post() reads it from the database.
qint64 DataSet::key() const
{
    if (m_state == State::Insert || m_pos < 0 || m_pos >= m_keys.size())
        return 0;
    return m_keys[m_pos];
}

bool DataSet::leaveEditing()
{
    return !isEditing() || post();
}

// The bound is checked again after leaveEditing because a post can drop the edited row from the
// list. A row that no longer meets the filter shrinks m_keys, so index 9 of a 10-row list is then
// past the end.
bool DataSet::moveTo(int index)
{
    if (!isOpen() || index < 0 || index >= m_keys.size())
        return false;
    if (!leaveEditing())
        return false;
    if (index >= m_keys.size())
        return false;
    m_pos = index;
    loadCurrent();
    return true;
}

bool DataSet::first()
{
    return moveTo(0);
}

bool DataSet::last()
{
    return moveTo(int(m_keys.size()) - 1);
}

bool DataSet::next()
{
    if (m_pos < 0 || m_pos + 1 >= m_keys.size())
        return isEditing() ? (leaveEditing(), false) : false;
    if (!isEditing())
        return moveTo(m_pos + 1);
    const qint64 here = key();
    if (!leaveEditing())
        return false;
    // A post may have dropped the row from the filter; the row after it is
    // then already at this index.
    const bool stillHere = m_pos >= 0 && m_pos < m_keys.size() && m_keys[m_pos] == here;
    // Editing row 3 of 10 when the post drops it leaves 9 rows, with the former row 4 now at 3;
    // moveTo(3) then reaches it.
    return moveTo(stillHere ? m_pos + 1 : m_pos);
}

bool DataSet::prior()
{
    if (m_pos <= 0)
        return isEditing() ? (leaveEditing(), false) : false;
    return moveTo(m_pos - 1);
}

bool DataSet::locate(qint64 key)
{
    const int i = indexOfKey(key);
    return i >= 0 && moveTo(i);
}

bool DataSet::locate(const QString &column, const QVariant &value, bool caseInsensitive)
{
    const int c = columnIndex(column);
    if (c < 0 || !isOpen())
        return false;
    QString where = caseInsensitive ? QStringLiteral("%1 = ? COLLATE NOCASE").arg(quoted(m_columns[c].name))
                                    : QStringLiteral("%1 = ?").arg(quoted(m_columns[c].name));
    // Width 0 keeps the search value uncut. The filter's values come first because the filter
    // fragment comes first in the WHERE.
    QVariantList values{toStorage(m_columns[c].kind, 0, value)};
    if (isFiltered()) {
        where = QStringLiteral("(%1) AND %2").arg(m_filter, where);
        values = m_filterValues + values;
    }
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.prepare(selectKeysSql(where, m_orderBy)))
        return false;
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        return false;
    // The first match in the cursor's order.
    int best = -1;
    // Results arrive in the cursor's own order, so the first key that m_keys holds is the first
    // match. Keys absent from the list, such as rows added since the last load, are skipped.
    while (q.next()) {
        const int i = indexOfKey(q.value(0).toLongLong());
        if (i >= 0) {
            best = i;
            break;
        }
    }
    return best >= 0 && moveTo(best);
}

void DataSet::clearBuffer()
{
    m_values.fill(QVariant(), m_columns.size());
    m_modified.fill(false, m_columns.size());
}

void DataSet::loadCurrent()
{
    // The buffer is cleared first, so a row that cannot be read shows as all NULL rather than the
    // previous row's values.
    clearBuffer();
    if (m_pos >= 0 && m_pos < m_keys.size()) {
        const qint64 k = m_keys[m_pos];
        auto it = m_cache.constFind(k);
        if (it == m_cache.constEnd()) {
            // Only this row missing (it was just written): read it alone.
            const bool neighbours = !m_cache.isEmpty()
                                    && (m_pos + 1 >= m_keys.size() || m_cache.contains(m_keys[m_pos + 1]))
                                    && (m_pos == 0 || m_cache.contains(m_keys[m_pos - 1]));
            // When both neighbours are cached, only the missing row is read (block 1, cache kept).
            // Otherwise a fresh block of 64 is read in the direction of travel, backwards when the
            // index fell since the last load.
            fetchAround(m_pos, m_pos < m_lastLoadedPos, neighbours ? 1 : 64);
            it = m_cache.constFind(k);
        }
        if (it != m_cache.constEnd())
            m_values = *it;
        m_lastLoadedPos = m_pos;
    }
    Q_EMIT currentChanged();
}

void DataSet::fetchAround(int pos, bool backwards, int block)
{
    // Reading rows one by one costs a statement each; a walk through the table
    // reads them in blocks instead.
    if (block > 1)
        m_cache.clear();
    const int n = int(m_keys.size());
    int from, to;
    // With 100 keys and pos 50, forwards gives to = 99 and from = 36, still 64 rows ending at the
    // list's end. Backwards gives from = 0 and to = 63. Block 1 reads only pos.
    if (backwards) {
        from = qMax(0, pos - block + 1);
        to = qMin(n - 1, from + block - 1);
    } else {
        to = qMin(n - 1, pos + block - 1);
        from = qMax(0, to - block + 1);
    }
    QStringList marks;
    for (int i = from; i <= to; ++i)
        marks << QStringLiteral("?");
    const QString sql = m_keyIsRowid
                            ? QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid IN (%2)").arg(quoted(m_table), marks.join(QLatin1Char(',')))
                            : QStringLiteral("SELECT * FROM %1 WHERE %2 IN (%3)")
                                  .arg(quoted(m_table), quoted(m_keyColumn), marks.join(QLatin1Char(',')));
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return;
    for (int i = from; i <= to; ++i)
        q.addBindValue(m_keys[i]);
    if (!q.exec())
        return;
    // With rowid keys the select puts rowid first, so table columns start at result column 1 and
    // the key is column 0. A failed prepare or exec leaves the current row uncached, and
    // loadCurrent then shows it empty.
    const int offset = m_keyIsRowid ? 1 : 0;
    const int keyAt = m_keyIsRowid ? 0 : columnIndex(m_keyColumn);
    while (q.next()) {
        QVector<QVariant> row(m_columns.size());
        for (int i = 0; i < m_columns.size(); ++i)
            row[i] = q.value(i + offset);
        m_cache.insert(q.value(keyAt).toLongLong(), row);
    }
}

bool DataSet::isModified() const
{
    return m_modified.contains(true);
}

bool DataSet::isModified(const QString &column) const
{
    const int i = columnIndex(column);
    return i >= 0 && m_modified[i];
}

QVariant DataSet::value(const QString &column) const
{
    // Without a key column, "rowid" is not among the columns, so it is answered from the key list.
    // It reads 0 while inserting.
    if (m_keyIsRowid && column.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0)
        return key();
    const int i = columnIndex(column);
    if (i < 0)
        return QVariant();
    return fromStorage(m_columns[i].kind, m_values.value(i));
}

QDate DataSet::date(const QString &column) const
{
    return parseDate(value(column));
}

bool DataSet::isNull(const QString &column) const
{
    const int i = columnIndex(column);
    // Tests the stored form. A stored empty text is not null, though value() also reads NULL text
    // as an empty QString.
    return i < 0 || !m_values[i].isValid() || m_values[i].isNull();
}

QString DataSet::text(const QString &column) const
{
    const int i = columnIndex(column);
    return i < 0 ? QString() : textOf(m_columns[i].kind, value(column));
}

bool DataSet::setValue(const QString &column, const QVariant &value)
{
    const int i = columnIndex(column);
    if (i < 0 || !isOpen())
        return false;
    if (m_state == State::Browse && !edit())
        return false;
    // This test runs after edit(), so a refused key write can still leave the row in edit state.
    if (m_columns[i].name == m_keyColumn && !m_keyIsRowid)
        return false; // the key is the database's to give
    const QVariant stored = toStorage(m_columns[i].kind, m_columns[i].width, value);
    const QVariant &old = m_values[i];
    // Compares in read form, so writing "1" to an Integer column holding 1 does not mark it
    // modified. NULL equals only NULL. The value is stored in both cases.
    const bool same = (old.isNull() || !old.isValid()) == stored.isNull()
                      && (stored.isNull() || fromStorage(m_columns[i].kind, old) == fromStorage(m_columns[i].kind, stored));
    m_values[i] = stored;
    if (!same)
        m_modified[i] = true;
    return true;
}

void DataSet::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

bool DataSet::edit()
{
    // Already editing or inserting counts as success without running the hooks again. Otherwise it
    // needs browse state and a current row.
    if (m_state == State::Edit || m_state == State::Insert)
        return true;
    if (m_state != State::Browse || m_pos < 0)
        return false;
    if (!runBefore(Event::Edit))
        return false;
    // Flags are reset so post() writes only columns changed from here on.
    m_modified.fill(false, m_columns.size());
    setState(State::Edit);
    runAfter(Event::Edit);
    return true;
}

bool DataSet::insert()
{
    if (!isOpen())
        return false;
    if (!leaveEditing())
        return false;
    if (!runBefore(Event::Insert))
        return false;
    // Remembered so that cancel, or a post whose new row fails the filter, can return near where
    // the cursor was.
    m_posBeforeInsert = m_pos;
    clearBuffer();
    setState(State::Insert);
    Q_EMIT currentChanged();
    runAfter(Event::Insert);
    return true;
}

bool DataSet::fail(const QString &what, const QString &detail)
{
    // The message and the driver detail are joined by a newline. It returns false so callers can
    // write return fail(...).
    m_lastError = detail.isEmpty() ? what : what + QLatin1Char('\n') + detail;
    Prompter::current().error(m_lastError);
    return false;
}

bool DataSet::post()
{
    if (!isEditing())
        return false;
    if (!runBefore(Event::Post))
        return false;
    if (!isEditing())
        return false; // a before-post rule cancelled the row

    const bool inserting = m_state == State::Insert;
    QStringList names;
    QVariantList values;
    for (int i = 0; i < m_columns.size(); ++i) {
        // The key column is never written. On insert the database assigns it; on update it serves
        // only in the WHERE.
        if (m_columns[i].name == m_keyColumn)
            continue;
        // A new row writes only what was set: every other column takes its
        // default, also a column the program does not know (a NOT NULL
        // column with a default added by the collector).
        if (m_modified[i]) {
            names << quoted(m_columns[i].name);
            values << m_values[i];
        }
    }

    qint64 newKey = inserting ? 0 : key();
    // An edit with no modified column writes nothing, but it still leaves edit state and runs the
    // post hooks.
    if (inserting || !names.isEmpty()) {
        QString sql;
        if (inserting) {
            QStringList marks;
            for (int i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            sql = names.isEmpty()
                      ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(m_table))
                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quoted(m_table), names.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
        } else {
            QStringList sets;
            for (const QString &n : names)
                sets << n + QLatin1String(" = ?");
            sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                      .arg(quoted(m_table), sets.join(QLatin1String(", ")), quoted(m_keyColumn));
            values << newKey;
        }

        // Each post takes a fresh savepoint name. On failure, ROLLBACK TO then RELEASE undoes the
        // statement while leaving any outer transaction open. The row stays in edit or insert
        // state because the return comes before setState.
        const QString savepoint = QStringLiteral("dataset_post_%1").arg(++m_savepointSerial);
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("SAVEPOINT ") + savepoint))
            return fail(tr("The record could not be saved."), q.lastError().text());
        bool ok = q.prepare(sql);
        if (ok) {
            for (const QVariant &v : values)
                q.addBindValue(v);
            ok = q.exec();
        }
        // An UPDATE that matches no row means the row was deleted elsewhere. This is reported
        // through m_lastError, since the driver has no error to give.
        if (ok && !inserting && q.numRowsAffected() == 0) {
            ok = false;
            m_lastError = tr("The record no longer exists.");
        }
        // The error text and the new key are taken from q before finish() releases the statement.
        const QString error = ok ? QString() : (q.lastError().isValid() ? q.lastError().text() : m_lastError);
        if (ok && inserting)
            newKey = q.lastInsertId().toLongLong();
        q.finish();
        QSqlQuery end(m_db);
        if (ok) {
            if (!end.exec(QStringLiteral("RELEASE ") + savepoint)) {
                const QString e = end.lastError().text();
                end.exec(QStringLiteral("ROLLBACK TO ") + savepoint);
                end.exec(QStringLiteral("RELEASE ") + savepoint);
                return fail(tr("The record could not be saved."), e);
            }
        } else {
            end.exec(QStringLiteral("ROLLBACK TO ") + savepoint);
            end.exec(QStringLiteral("RELEASE ") + savepoint);
            return fail(tr("The record could not be saved."), error);
        }
    }

    // Place the written row in the list: a new row goes to the end; a row
    // that no longer meets the filter leaves the list.
    bool listChanged = false;
    // A new row that meets the filter is appended at the end even when the sort would place it
    // elsewhere; refresh() puts it in order. One that fails returns the cursor to the pre-insert
    // index, clamped to the list.
    if (inserting) {
        if (rowMatchesFilter(newKey)) {
            m_keys.push_back(newKey);
            m_pos = int(m_keys.size()) - 1;
            listChanged = true;
        } else {
            m_pos = qMin(m_posBeforeInsert, int(m_keys.size()) - 1);
        }
    } else if (!rowMatchesFilter(newKey)) {
        m_keys.removeAt(m_pos);
        if (m_pos >= m_keys.size())
            m_pos = int(m_keys.size()) - 1;
        listChanged = true;
    }
    m_lastPostedKey = newKey;
    setState(State::Browse);
    // The written key's cache entry is dropped so loadCurrent rereads the row as stored, with
    // defaults and cut texts.
    m_cache.remove(newKey);
    loadCurrent();
    if (listChanged)
        Q_EMIT rowsChanged();
    Q_EMIT posted(newKey);
    runAfter(Event::Post);
    return true;
}

void DataSet::cancel()
{
    if (!isEditing())
        return;
    // A refusing before-cancel hook leaves the pending edits in the buffer.
    if (!runBefore(Event::Cancel))
        return;
    // An abandoned insert returns to the pre-insert index, clamped if the list got shorter
    // meanwhile; with no rows it is -1.
    if (m_state == State::Insert)
        m_pos = qMin(m_posBeforeInsert, int(m_keys.size()) - 1);
    setState(State::Browse);
    // The cache holds the row as read, so dropping its entry forces a reread that discards the
    // buffer. With no current row key() is 0, and nothing is removed.
    m_cache.remove(key());
    loadCurrent();
    runAfter(Event::Cancel);
}

bool DataSet::remove()
{
    // In insert state, deleting means abandoning the new row through cancel() and its cancel
    // hooks; the delete hooks do not run.
    if (m_state == State::Insert) {
        cancel();
        return true;
    }
    if (!isOpen() || m_pos < 0)
        return false;
    if (!runBefore(Event::Delete))
        return false;
    const qint64 k = key();
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(m_table), quoted(m_keyColumn)));
    q.addBindValue(k);
    if (!q.exec())
        return fail(tr("The record could not be deleted."), q.lastError().text());
    // Deleting the last listed row moves to the new last one, and deleting the only row leaves
    // position -1.
    m_keys.removeAt(m_pos);
    if (m_pos >= m_keys.size())
        m_pos = int(m_keys.size()) - 1;
    // A delete during an edit ends the edit without writing the pending values.
    setState(State::Browse);
    m_cache.remove(k);
    loadCurrent();
    Q_EMIT rowsChanged();
    runAfter(Event::Delete);
    return true;
}

int DataSet::addBeforeHook(Event event, BeforeHook hook)
{
    // Ids start at 1 and only grow, so a removed id is never reused. Each entry holds one
    // function; the other stays null and is skipped when hooks run.
    m_hooks.push_back({m_nextHookId, event, std::move(hook), nullptr});
    return m_nextHookId++;
}

int DataSet::addAfterHook(Event event, AfterHook hook)
{
    m_hooks.push_back({m_nextHookId, event, nullptr, std::move(hook)});
    return m_nextHookId++;
}

void DataSet::removeHook(int id)
{
    std::erase_if(m_hooks, [id](const HookEntry &h) { return h.id == id; });
}

bool DataSet::runBefore(Event event)
{
    // Copy: a hook may add or remove hooks.
    const auto hooks = m_hooks;
    // The first before-hook returning false stops the rest, and the operation is not done.
    for (const HookEntry &h : hooks)
        if (h.event == event && h.before && !h.before(*this))
            return false;
    return true;
}

void DataSet::runAfter(Event event)
{
    const auto hooks = m_hooks;
    // Every matching after-hook runs on a copy, for the same reason as in runBefore.
    for (const HookEntry &h : hooks)
        if (h.event == event && h.after)
            h.after(*this);
}
