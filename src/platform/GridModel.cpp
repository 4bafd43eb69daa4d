/*
 * Serves a Qt table view from one SQLite table by holding only the ordered row keys of the current
 * filter and sort, and fetching column values in pages of kPageRows keys when a row is first
 * looked at. refresh and reload build the key list in one of two ways: a single query ordered by
 * orderBySql, or, for multi-column sorts that need no SQL-only ordering, by reading the sort
 * columns and ranking them in loadKeysSortedHere. rowData, loadPage, rowOfKey and sum fill mutable
 * caches (pages with a most-recently-used list, a key-to-row hash, footer sums), and
 * invalidateCache empties them whenever the key list is rebuilt. Sort, filter and edit calls end
 * in refresh or refreshKey, so views get a reset or dataChanged, followed by footerChanged.
 * readRows, sum, distinctValues and findPrefix run their own queries under the same WHERE fragment
 * from whereSql.
 */
#include "platform/GridModel.h"

#include "platform/CaseFolding.h"
#include "platform/NaturalOrder.h"
#include "platform/SortValue.h"
#include "platform/SqliteStatement.h"

#include <QDate>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace {

// Double-quotes a table or column name so SQL reads it as an identifier, even when it is a keyword
// or contains spaces.
QString quoted(const QString &name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// Binds positional values 0..n-1 in list order. A caller with a placeholder after the filter's
// own, such as the LIMIT in distinctValues, binds it at index values.size().
void bindAll(QSqlQuery &q, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
}

// Puts a backslash before backslash, % and _, so that typed text matches literally once a trailing
// % is added. For example, a_b becomes a\_b and 50% becomes 50\%.
QString escapeLike(const QString &text)
{
    QString out;
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

} // namespace

GridModel::GridModel(const QSqlDatabase &db, const QString &table, const QString &keyColumn,
                     const GridColumns &columns, QObject *parent)
    : QAbstractTableModel(parent), m_db(db), m_table(table), m_keyColumn(keyColumn), m_columns(columns)
{
    // Sorting, filters and the incremental search ignore the case of every
    // letter; the program's own connection has this already.
    CaseFolding::install(m_db);
    // Only naturally sorted columns need the extra collation. One install serves all of them, so
    // the loop stops at the first such column.
    for (const GridColumn &c : m_columns)
        if (c.naturalSort) {
            NaturalOrder::install(m_db);
            break;
        }
}

void GridModel::setColumnCaption(int column, const QString &caption)
{
    // Out-of-range columns are ignored, and the header signal covers only the renamed section.
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column].caption = caption;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no children, as QAbstractTableModel views expect.
    return parent.isValid() ? 0 : int(m_keys.size());
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString GridModel::selectList() const
{
    // The key comes first so loadPage can map each result row back to its slot. Result column c+1
    // is therefore model column c.
    QStringList names{quoted(m_keyColumn)};
    for (const auto &c : m_columns)
        names << quoted(c.name);
    return names.join(QLatin1Char(','));
}

SqlFragment GridModel::whereSql() const
{
    // Empty when filtering is switched off or the filter is empty. Callers add WHERE only when the
    // fragment has text.
    if (!isFiltered())
        return {};
    return m_filter.toSql(m_columns);
}

bool GridModel::sortsInSqlOnly() const
{
    // Sort keys naming a column that no longer exists are skipped, as they are in reload and
    // loadKeysSortedHere.
    for (const auto &s : m_sort) {
        const int i = columnIndex(s.column);
        if (i >= 0 && (m_columns[i].naturalSort || !m_columns[i].sortWithin.isEmpty()
                       || !m_columns[i].sortThen.isEmpty()))
            return true;
    }
    return false;
}

SqlFragment GridModel::orderBySql() const
{
    // Under a filter, or with more than one sort column, the first sort
    // term is written "+column" so that SQLite does not walk the column's
    // index and look up every row from there (slow on a large table): it
    // picks the rows by the filter first, or reads the table in one pass,
    // and sorts what it found.
    const bool plusFirst = isFiltered() || m_sort.size() > 1;
    // Each sort key can expand to three terms in the key's direction: its sortWithin column (with
    // the blank test), the column itself, then its sortThen column. For an ascending key on text
    // column name with no companions, the result is "name" COLLATE NOCASE ASC followed by the key
    // column.
    QStringList parts;
    auto add = [&](const GridColumn &col, bool ascending, bool blanksLast) {
        const QString name = quoted(col.name);
        const QString direction = ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
        QString p;
        // The blank test adds its own term before the value. ifnull then makes NULL and '' equal
        // within the value term, and this term never gets the unary plus.
        if (blanksLast && col.isText()) {
            // Empty and missing texts alike, after the others.
            parts << QStringLiteral("(%1 IS NULL OR trim(%1) = '')").arg(name) + direction;
            p = QStringLiteral("ifnull(%1, '')").arg(name);
        } else {
            // Only the first term of the whole list can get the "+". A blank test added earlier
            // makes parts non-empty, so the column itself then stays plain.
            p = (plusFirst && parts.isEmpty() ? QStringLiteral("+") : QString()) + name;
        }
        // Numeric columns compare as stored. Text columns compare by natural order or NOCASE.
        if (col.naturalSort && col.isText())
            p += QStringLiteral(" COLLATE ") + QLatin1String(NaturalOrder::CollationName);
        else if (col.isText())
            p += QStringLiteral(" COLLATE NOCASE");
        parts << p + direction;
    };
    for (const auto &s : m_sort) {
        const int i = columnIndex(s.column);
        if (i < 0)
            continue;
        const GridColumn &col = m_columns[i];
        const bool ascending = s.order == Qt::AscendingOrder;
        // The companion column must exist and differ from the sorted column itself; otherwise it
        // is skipped.
        if (const int outer = columnIndex(col.sortWithin); outer >= 0 && outer != i)
            add(m_columns[outer], ascending, true);
        add(col, ascending, col.naturalSort);
        if (const int then = columnIndex(col.sortThen); then >= 0 && then != i)
            add(m_columns[then], ascending, false);
    }
    // The key column comes last as the final tie-break, so rows equal in every sort column come
    // out in key order, the same rule loadKeysSortedHere uses.
    parts << quoted(m_keyColumn);
    return {parts.join(QStringLiteral(", ")), {}};
}

bool GridModel::refresh()
{
    // The reset brackets tell views to drop every index and row count before the key list changes
    // underneath them.
    beginResetModel();
    reload();
    endResetModel();
    Q_EMIT footerChanged();
    // True only when the reload set no error. On failure the model shows no rows.
    return m_lastError.isEmpty();
}

void GridModel::reload()
{
    // Caches are cleared first because cached pages, row positions and sums all belong to the old
    // key order and filter.
    invalidateCache();
    m_keys.clear();
    m_lastError.clear();
    const SqlFragment where = whereSql();
    // With more than one sort column SQLite sorts every row, calling the
    // case-folding collation for each comparison; reading the sort columns
    // and sorting their folded keys here gives the same order much faster.
    if (m_sort.size() > 1 && !sortsInSqlOnly()) {
        // A partly built list is discarded on failure, so the grid shows no rows rather than a
        // prefix; m_lastError already holds the reason.
        if (!loadKeysSortedHere(where))
            m_keys.clear();
        return;
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(quoted(m_keyColumn), quoted(m_table));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.sql;
    sql += QStringLiteral(" ORDER BY ") + orderBySql().sql;
    QSqlQuery q(m_db);
    // The keys are read once in order, so a forward-only cursor is enough.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        m_lastError = q.lastError().text();
        return;
    }
    // The filter's values bind in the order of their placeholders in where.sql.
    bindAll(q, where.values);
    if (!q.exec()) {
        m_lastError = q.lastError().text();
        return;
    }
    while (q.next())
        m_keys.append(q.value(0).toLongLong());
}

// Reads the key and each sort column under the filter in table order. Each SortRanks gives every
// row a number that its ranks() later maps to the value's place among the column's values. Rows
// are then ordered by their tuple of places, with the key breaking ties.
bool GridModel::loadKeysSortedHere(const SqlFragment &where)
{
    // noCase is set for text columns, so their values rank with case ignored. descending reverses
    // the ranks.
    struct Term {
        bool noCase;
        bool descending;
    };
    std::vector<Term> terms;
    QStringList names{quoted(m_keyColumn)};
    for (const auto &s : m_sort) {
        const int i = columnIndex(s.column);
        // Skipping unknown columns keeps terms and selected columns aligned: result column t+1
        // belongs to term t.
        if (i < 0)
            continue;
        names << quoted(m_columns[i].name);
        terms.push_back({m_columns[i].isText(), s.order == Qt::DescendingOrder});
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(names.join(QLatin1Char(',')), quoted(m_table));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.sql;
    SqliteStatement q;
    if (!q.prepare(m_db, sql)) {
        m_lastError = q.lastError();
        return false;
    }
    for (int i = 0; i < where.values.size(); ++i)
        q.bind(i, where.values[i]);

    const size_t n = terms.size();
    std::vector<SortRanks> columns;
    for (const Term &t : terms)
        columns.emplace_back(t.noCase);
    std::vector<qint64> keys;
    // distinct is row-major. Row r's entry for term t sits at r*n+t.
    std::vector<int> distinct; // n per row
    while (q.next()) {
        keys.push_back(sqlite3_column_int64(q.statement(), 0));
        for (size_t t = 0; t < n; ++t)
            distinct.push_back(columns[t].add(q.statement(), int(t) + 1));
    }
    // next() stops both at the end and on an error, so the error text decides which happened.
    if (!q.lastError().isEmpty()) {
        m_lastError = q.lastError();
        return false;
    }
    // Each row's places in the sort columns' orders (reversed for a
    // descending column).
    for (size_t t = 0; t < n; ++t) {
        std::vector<int> rank = columns[t].ranks();
        // Reversal maps rank r to size-1-r. With three entries, 0,1,2 become 2,1,0, so ascending
        // comparison of ranks gives the descending order.
        if (terms[t].descending)
            for (int &r : rank)
                r = int(rank.size()) - 1 - r;
        // A stride of n starting at t visits term t of every row and replaces each row's number
        // with its place, in place.
        for (size_t i = t; i < distinct.size(); i += n)
            distinct[i] = rank[size_t(distinct[i])];
    }

    // Rows that compare equal in every sort column stay in key order.
    std::vector<int> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const int *ra = &distinct[size_t(a) * n];
        const int *rb = &distinct[size_t(b) * n];
        for (size_t t = 0; t < n; ++t)
            if (ra[t] != rb[t])
                return ra[t] < rb[t];
        // The key tie-break matches the final key term of the SQL path, so both paths give the
        // same order.
        return keys[size_t(a)] < keys[size_t(b)];
    });
    // m_keys was emptied by reload before this call, so it is filled afresh here.
    m_keys.reserve(qsizetype(order.size()));
    for (const int i : order)
        m_keys.append(keys[size_t(i)]);
    return true;
}

void GridModel::invalidateCache()
{
    // Every cache here depends on m_keys or the filter, so all of them go together.
    // m_sumsValid=false makes the next sum() query again.
    m_pages.clear();
    m_pageOrder.clear();
    m_rowOfKey.clear();
    m_sums.clear();
    m_sumsValid = false;
}

qint64 GridModel::keyAt(int row) const
{
    // -1 for a row outside the list. setData treats a negative key as no row.
    return row >= 0 && row < m_keys.size() ? m_keys[row] : -1;
}

int GridModel::rowOfKey(qint64 key) const
{
    // The hash is built lazily, on the first lookup after invalidateCache. It is mutable so const
    // lookups can fill it. If a key repeats, QHash::insert keeps the later row.
    if (m_rowOfKey.isEmpty() && !m_keys.isEmpty()) {
        m_rowOfKey.reserve(m_keys.size());
        for (int i = 0; i < m_keys.size(); ++i)
            m_rowOfKey.insert(m_keys[i], i);
    }
    return m_rowOfKey.value(key, -1);
}

void GridModel::loadPage(int page) const
{
    // Page p covers rows p*64 up to p*64+63, clipped at the end. With 150 keys, page 2 holds rows
    // 128..149 and binds 22 placeholders.
    const int first = page * kPageRows;
    const int last = qMin<int>(first + kPageRows, m_keys.size());
    Page p;
    p.rows.resize(last - first);
    if (last > first) {
        QStringList marks;
        for (int i = first; i < last; ++i)
            marks << QStringLiteral("?");
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)")
                      .arg(selectList(), quoted(m_table), quoted(m_keyColumn), marks.join(QLatin1Char(','))));
        for (int i = first; i < last; ++i)
            q.bindValue(i - first, m_keys[i]);
        if (q.exec()) {
            // IN returns rows in any order, so each key's slot in the page is looked up. A key
            // whose row has been deleted leaves its slot as an empty Row.
            QHash<qint64, int> slot;
            for (int i = first; i < last; ++i)
                slot.insert(m_keys[i], i - first);
            const int n = int(m_columns.size());
            while (q.next()) {
                const int at = slot.value(q.value(0).toLongLong(), -1);
                if (at < 0)
                    continue;
                Row r(n);
                for (int c = 0; c < n; ++c)
                    r[c] = q.value(c + 1);
                p.rows[at] = std::move(r);
            }
        }
    }
    // Insert, then evict from the front of the use list. The new page is last, so it is not the
    // one removed while kPagesKept is above zero.
    m_pages.insert(page, std::move(p));
    m_pageOrder.append(page);
    while (m_pageOrder.size() > kPagesKept)
        m_pages.remove(m_pageOrder.takeFirst());
}

const GridModel::Row *GridModel::rowData(int row) const
{
    // Returns null outside the key list. The pointer refers into m_pages and should be used before
    // anything else loads a page, since loading can evict pages or grow the hash.
    if (row < 0 || row >= m_keys.size())
        return nullptr;
    const int page = row / kPageRows;
    auto it = m_pages.find(page);
    if (it == m_pages.end()) {
        loadPage(page);
        it = m_pages.find(page);
    } else if (m_pageOrder.last() != page) {
        m_pageOrder.removeOne(page);
        m_pageOrder.append(page);
    }
    const Row &r = it->rows[row - page * kPageRows];
    return r.isEmpty() ? nullptr : &r; // empty: the row went away meanwhile
}

QVariant GridModel::value(int row, int column) const
{
    const Row *r = rowData(row);
    // A null QVariant covers both a missing row and an out-of-range column.
    if (!r || column < 0 || column >= r->size())
        return {};
    return r->at(column);
}

QString GridModel::formatCurrency(double amount) const
{
    // With thousands separators; made once (a long report formats two
    // amounts a row).
    static const QLocale c = [] {
        QLocale l = QLocale::c();
        // QLocale::c() omits group separators by default. Resetting the options turns them on, so
        // -1234.5 with "$" before gives ($1,234.50).
        l.setNumberOptions(QLocale::DefaultNumberOptions);
        return l;
    }();
    const QString number = c.toString(qAbs(amount), 'f', 2);
    // The amount is formatted without its sign. A negative amount is shown in parentheses instead
    // of a minus.
    const QString text = m_currencyAfter ? number + m_currencySymbol : m_currencySymbol + number;
    return amount < 0 ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

void GridModel::setCurrencyFormat(const QString &symbol, bool symbolAfter)
{
    m_currencySymbol = symbol;
    m_currencyAfter = symbolAfter;
    // Every cell's display text may contain the symbol, so the whole table is signalled for
    // DisplayRole only, then the footer.
    if (!m_keys.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
    Q_EMIT footerChanged();
}

QVariant GridModel::displayValue(const GridColumn &col, const QVariant &v) const
{
    // A null stored value shows as an empty cell whatever the column type.
    if (v.isNull())
        return {};
    switch (col.type) {
    case GridColumn::Type::Currency:
        return formatCurrency(v.toDouble());
    case GridColumn::Type::Integer:
        return v.toLongLong();
    case GridColumn::Type::Real: {
        const double d = v.toDouble();
        // Up to 12 significant digits in the C locale, so 0.1+0.2 shows as 0.3 rather than its
        // binary tail.
        return QLocale::c().toString(d, 'g', 12);
    }
    case GridColumn::Type::Date: {
        // Only the leading yyyy-MM-dd part is read, so a trailing time is ignored. Text that does
        // not parse is shown as stored.
        const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
        return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : v.toString();
    }
    case GridColumn::Type::Bool:
        // Bool cells show no text; their state comes through CheckStateRole.
        return {};
    case GridColumn::Type::Text:
        break;
    }
    return v.toString();
}

QString GridModel::displayText(int row, int column) const
{
    if (column < 0 || column >= m_columns.size())
        return {};
    // Cell text is the stored value formatted for its column, fetching the page when needed.
    return displayValue(m_columns[column], value(row, column)).toString();
}

QString GridModel::textOf(int column, const QVariant &value) const
{
    if (column < 0 || column >= m_columns.size())
        return {};
    // Formats a value the caller already holds, such as from readRows, exactly as the grid would
    // show it.
    return displayValue(m_columns[column], value).toString();
}

namespace {

// A result column as the QSQLITE driver gives it to QSqlQuery::value().
QVariant storedValue(sqlite3_stmt *st, int column)
{
    // Builds the same variant types value() yields through QSqlQuery: NULL is a null QString
    // variant, and text is read as UTF-16, with the byte count halved to get the QChar count.
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, column));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(st, column)),
                                   sqlite3_column_bytes(st, column)));
    default: {
        const auto *p = static_cast<const QChar *>(sqlite3_column_text16(st, column));
        return QVariant(QString(p, sqlite3_column_bytes16(st, column) / qsizetype(sizeof(QChar))));
    }
    }
}

} // namespace

bool GridModel::readRows(const QList<int> &columns, const std::vector<bool> &wanted, QVector<RowValues> *rows,
                         QString *error) const
{
    // Every column index is checked before any query runs. One bad index fails the whole call with
    // a message.
    rows->clear();
    QStringList names{quoted(m_keyColumn)};
    for (const int c : columns) {
        if (c < 0 || c >= m_columns.size()) {
            if (error)
                *error = QStringLiteral("There is no column %1.").arg(c);
            return false;
        }
        names << quoted(m_columns[c].name);
    }
    // No rows in the model means nothing to read. This returns true with an empty vector.
    if (m_keys.isEmpty())
        return true;
    // The table in its own order, under the grid's filter; each row goes to
    // its place in the grid's order by its key.
    const SqlFragment where = whereSql();
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(names.join(QLatin1Char(',')), quoted(m_table));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.sql;
    SqliteStatement q;
    if (!q.prepare(m_db, sql)) {
        if (error)
            *error = q.lastError();
        return false;
    }
    for (int i = 0; i < where.values.size(); ++i)
        q.bind(i, where.values[i]);
    // Builds the key-to-row hash, which the loop reads directly. m_keys is non-empty here, so this
    // lookup always triggers the build.
    rowOfKey(m_keys.first()); // the rows by key, built once
    rows->resize(m_keys.size());
    const int n = int(columns.size());
    sqlite3_stmt *st = q.statement();
    while (q.next()) {
        const int row = m_rowOfKey.value(sqlite3_column_int64(st, 0), -1);
        // Rows added since the key list was read have no model row and are dropped. wanted is
        // indexed by model row, and an index past its end counts as not wanted.
        if (row < 0 || (!wanted.empty() && (size_t(row) >= wanted.size() || !wanted[size_t(row)])))
            continue;
        RowValues values(n);
        for (int c = 0; c < n; ++c)
            values[c] = storedValue(st, c + 1);
        (*rows)[row] = std::move(values);
    }
    if (!q.lastError().isEmpty()) {
        // On a read error no partial result is returned.
        rows->clear();
        if (error)
            *error = q.lastError();
        return false;
    }
    return true;
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    const GridColumn &col = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return displayValue(col, value(index.row(), index.column()));
    case Qt::EditRole:
        return value(index.row(), index.column());
    case Qt::CheckStateRole:
        if (col.type == GridColumn::Type::Bool)
            return value(index.row(), index.column()).toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        // Numeric columns right-align; all others left-align.
        if (col.isNumeric())
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < m_columns.size()) {
        if (role == Qt::DisplayRole)
            return m_columns[section].caption;
        return {};
    }
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return QString();
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn &col = m_columns[index.column()];
    // Only editable Bool columns become checkable. Other editable columns get no editable flag
    // here, though setData still accepts EditRole for them.
    if (col.editable && col.type == GridColumn::Type::Bool)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return false;
    const GridColumn &col = m_columns[index.column()];
    if (!col.editable)
        return false;
    QVariant stored = value;
    if (col.type == GridColumn::Type::Bool) {
        // Bool columns take a check state or an edit value and store 1 or 0. Other types accept
        // only EditRole.
        if (role != Qt::CheckStateRole && role != Qt::EditRole)
            return false;
        // A check-state value is compared with Qt::Checked. A plain edit value converts through
        // toBool.
        const bool on = role == Qt::CheckStateRole ? value.toInt() == Qt::Checked : value.toBool();
        stored = on ? 1 : 0;
    } else if (role != Qt::EditRole) {
        return false;
    }
    const qint64 key = keyAt(index.row());
    if (key < 0)
        return false;
    // When set, the handler does the write instead of the UPDATE below. Its false result refuses
    // the change.
    if (m_editHandler) {
        if (!m_editHandler(key, col.name, stored))
            return false;
    } else {
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                      .arg(quoted(m_table), quoted(col.name), quoted(m_keyColumn)));
        q.bindValue(0, stored);
        q.bindValue(1, key);
        if (!q.exec()) {
            m_lastError = q.lastError().text();
            return false;
        }
    }
    // Only the row's page is refetched, so an edited row keeps its position even if its new value
    // would sort elsewhere, until the next refresh.
    refreshKey(key);
    return true;
}

void GridModel::refreshKey(qint64 key)
{
    // A key outside the current list changes nothing and emits nothing.
    const int row = rowOfKey(key);
    if (row < 0)
        return;
    const int page = row / kPageRows;
    // Dropping the page makes the next access refetch its rows. The sums are marked stale because
    // the edited value may count in them.
    m_pages.remove(page);
    m_pageOrder.removeOne(page);
    m_sumsValid = false;
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    Q_EMIT footerChanged();
}

void GridModel::setSortKeys(const QList<SortKey> &keys)
{
    // Each column once (its first term counts): a stored sort can never
    // hold more terms than the grid has columns.
    QList<SortKey> clean;
    QList<int> used;
    // Names are stored in the column's declared spelling. For example, [b asc, a desc, B desc]
    // becomes [b asc, a desc].
    for (const auto &k : keys) {
        const int i = columnIndex(k.column);
        if (i >= 0 && !used.contains(i)) {
            used << i;
            clean << SortKey{m_columns[i].name, k.order};
        }
    }
    // An unchanged sort is skipped only while rows are loaded. An empty key list may come from a
    // failed or unrun load, so it is read again.
    if (clean == m_sort && !m_keys.isEmpty())
        return;
    m_sort = clean;
    refresh();
    Q_EMIT sortChanged();
}

Qt::SortOrder GridModel::sortOrderOf(int column, int *position) const
{
    if (position)
        *position = -1;
    if (column < 0 || column >= m_columns.size())
        return Qt::AscendingOrder;
    for (int i = 0; i < m_sort.size(); ++i)
        if (m_sort[i].column.compare(m_columns[column].name, Qt::CaseInsensitive) == 0) {
            if (position)
                *position = i;
            return m_sort[i].order;
        }
    return Qt::AscendingOrder;
}

void GridModel::sortByClick(int column, bool addToSort)
{
    if (column < 0 || column >= m_columns.size())
        return;
    int pos = -1;
    const Qt::SortOrder order = sortOrderOf(column, &pos);
    const Qt::SortOrder flipped = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    QList<SortKey> keys = m_sort;
    // With sort [a asc, b asc], shift-clicking b gives [a asc, b desc], and shift-clicking c
    // appends c asc. A plain click on a gives [a desc], and a plain click on c gives [c asc].
    if (addToSort) {
        if (pos >= 0)
            keys[pos].order = flipped;
        else
            keys << SortKey{m_columns[column].name, Qt::AscendingOrder};
    } else {
        keys = {SortKey{m_columns[column].name, pos >= 0 ? flipped : Qt::AscendingOrder}};
    }
    setSortKeys(keys);
}

void GridModel::setFilter(const FilterNode &filter)
{
    // The simplified form is kept. The model reloads even when the filter is unchanged.
    m_filter = filter.simplified();
    refresh();
    Q_EMIT filterChanged();
}

void GridModel::setFilterEnabled(bool on)
{
    // Switching to the current state does nothing, so no reload or signal follows.
    if (m_filterEnabled == on)
        return;
    m_filterEnabled = on;
    refresh();
    Q_EMIT filterChanged();
}

std::optional<FilterNode> GridModel::columnFilter(int column) const
{
    if (column < 0 || column >= m_columns.size())
        return std::nullopt;
    return m_filter.columnFilter(m_columns[column].name);
}

void GridModel::setColumnFilter(int column, const std::optional<FilterNode> &node)
{
    if (column < 0 || column >= m_columns.size())
        return;
    // Filtering is switched on first, so the new column condition takes effect at once.
    m_filterEnabled = true;
    setFilter(m_filter.withColumnFilter(m_columns[column].name, node));
}

QVariantList GridModel::distinctValues(int column, int limit) const
{
    QVariantList out;
    if (column < 0 || column >= m_columns.size())
        return out;
    const GridColumn &col = m_columns[column];
    const QString c = quoted(col.name);
    SqlFragment where;
    // The column's own condition is left out, so the list offers the values the other columns
    // still allow. With filtering switched off, no condition applies.
    if (m_filterEnabled)
        where = m_filter.withoutColumn(col.name).toSql(m_columns);
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL").arg(c, quoted(m_table));
    if (col.isText())
        sql += QStringLiteral(" AND %1 <> ''").arg(c);
    if (!where.isEmpty())
        sql += QStringLiteral(" AND (") + where.sql + QLatin1Char(')');
    // Text groups ignore case, so Abc and abc give one entry, in whichever spelling SQLite picks
    // for the group. Bool columns collapse to two groups, read back as true and false.
    if (col.isText())
        sql += QStringLiteral(" GROUP BY %1 COLLATE NOCASE ORDER BY %1 COLLATE NOCASE").arg(c);
    else if (col.type == GridColumn::Type::Bool)
        sql += QStringLiteral(" GROUP BY coalesce(%1,0) <> 0 ORDER BY 1").arg(c);
    else
        sql += QStringLiteral(" GROUP BY %1 ORDER BY %1").arg(c);
    sql += QStringLiteral(" LIMIT ?");
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    q.prepare(sql);
    bindAll(q, where.values);
    // LIMIT is bound after the filter's values because its placeholder comes last in the
    // statement.
    q.bindValue(where.values.size(), limit);
    if (!q.exec())
        return out;
    while (q.next()) {
        const QVariant v = q.value(0);
        if (col.type == GridColumn::Type::Bool)
            out << QVariant(v.toBool());
        else
            out << v;
    }
    return out;
}

double GridModel::sum(int column) const
{
    if (column < 0 || column >= m_columns.size())
        return 0;
    // The first call after invalidation sums every Sum-footer column in one query. total() yields
    // 0.0 over no rows or all nulls. If the query fails, the map stays empty and each column falls
    // back to its own query below.
    if (!m_sumsValid) {
        m_sums.clear();
        m_sumsValid = true;
        QStringList parts;
        QList<int> cols;
        for (int i = 0; i < m_columns.size(); ++i)
            if (m_columns[i].footer == GridColumn::Footer::Sum) {
                parts << QStringLiteral("total(%1)").arg(quoted(m_columns[i].name));
                cols << i;
            }
        if (!parts.isEmpty()) {
            const SqlFragment where = whereSql();
            QString sql = QStringLiteral("SELECT %1 FROM %2").arg(parts.join(QLatin1Char(',')), quoted(m_table));
            if (!where.isEmpty())
                sql += QStringLiteral(" WHERE ") + where.sql;
            QSqlQuery q(m_db);
            q.prepare(sql);
            bindAll(q, where.values);
            if (q.exec() && q.next())
                for (int i = 0; i < cols.size(); ++i)
                    m_sums.insert(cols[i], q.value(i).toDouble());
        }
    }
    if (m_sums.contains(column))
        return m_sums.value(column);
    // A column without a sum footer: add it up on its own.
    const SqlFragment where = whereSql();
    // A column without a sum footer is summed with its own query each time; the result is not
    // cached.
    QString sql = QStringLiteral("SELECT total(%1) FROM %2").arg(quoted(m_columns[column].name), quoted(m_table));
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.sql;
    QSqlQuery q(m_db);
    q.prepare(sql);
    bindAll(q, where.values);
    return q.exec() && q.next() ? q.value(0).toDouble() : 0.0;
}

QVariant GridModel::footerValue(int column) const
{
    if (column < 0 || column >= m_columns.size())
        return {};
    switch (m_columns[column].footer) {
    case GridColumn::Footer::Count:
        // Counts the rows in the loaded key list, which already reflects the filter.
        return rowCount();
    case GridColumn::Footer::Sum:
        return sum(column);
    case GridColumn::Footer::None:
        break;
    }
    return {};
}

int GridModel::findPrefix(int column, const QString &text, int fromRow) const
{
    // Blank text, an empty grid or a Bool column yields -1.
    if (column < 0 || column >= m_columns.size() || text.isEmpty() || m_keys.isEmpty())
        return -1;
    const GridColumn &col = m_columns[column];
    if (col.type == GridColumn::Type::Bool)
        return -1;
    const SqlFragment where = whereSql();
    QVariantList values;
    // likeCondition fills values for its own placeholders. They come first in the list because the
    // match precedes the filter in the SQL.
    const QString match = CaseFolding::likeCondition(quoted(col.name), escapeLike(text) + QLatin1Char('%'), &values);
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(quoted(m_keyColumn), quoted(m_table), match);
    if (!where.isEmpty())
        sql += QStringLiteral(" AND (") + where.sql + QLatin1Char(')');
    sql += QStringLiteral(" ORDER BY ") + orderBySql().sql;
    values << where.values;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    q.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        return -1;
    // Matches arrive in the grid's order, so the first one mapping to a row at or after fromRow is
    // the nearest such row. Keys not in the model give -1 and are passed over.
    while (q.next()) {
        const int row = rowOfKey(q.value(0).toLongLong());
        if (row >= fromRow)
            return row;
    }
    return -1;
}
