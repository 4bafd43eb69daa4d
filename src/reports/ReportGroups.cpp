/*
 * Splits the rows of a sorted GridModel into nested report groups and presents them as a tree.
 * sortWithGroups puts the group columns ahead of the sort, so each group's rows are adjacent.
 * ReportGroups::build reads the group columns, cost and value of the model's filtered rows in one
 * query and counts and sums each distinct combination of values. It orders those combinations as
 * the model's sort does and records each group as a run of rows with parent and child links.
 * ReportGroupModel wraps the source model and a copy of those groups; it drops them whenever the
 * source resets, so setGroups must follow each rebuild.
 */
#include "reports/ReportGroups.h"

#include "platform/GridModel.h"
#include "platform/SortValue.h"
#include "platform/SqliteStatement.h"

#include <QFont>

#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Blank texts and NULL are one group; texts compare without regard to case,
// as the grid sorts them.
bool sameGroupValue(const QVariant &a, const QVariant &b)
{
    // NULL and empty text are both blank, so one blank group gathers them and never matches a
    // non-blank value.
    const bool blankA = a.isNull() || a.toString().isEmpty();
    const bool blankB = b.isNull() || b.toString().isEmpty();
    if (blankA || blankB)
        return blankA == blankB;
    // When either side is text, both compare as case-insensitive texts, so "rock" matches "Rock";
    // otherwise QVariant equality decides.
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
    return a == b;
}

constexpr quintptr kGroupFlag = 1;

} // namespace

// Each group column becomes a key that takes the order of a sort key with the same name, ignoring
// case, or ascending when there is none; the other sort keys follow unchanged. Groups {STYLE} with
// sort {DISPARTIST asc, STYLE desc} give STYLE desc, then DISPARTIST asc.
QList<SortKey> sortWithGroups(const QStringList &groupColumns, const QList<SortKey> &sort)
{
    QList<SortKey> out;
    for (const QString &g : groupColumns) {
        SortKey key{g, Qt::AscendingOrder};
        for (const SortKey &s : sort)
            if (s.column.compare(g, Qt::CaseInsensitive) == 0)
                key.order = s.order;
        out << key;
    }
    for (const SortKey &s : sort)
        if (!groupColumns.contains(s.column, Qt::CaseInsensitive))
            out << s;
    return out;
}

void ReportGroups::clear()
{
    m_columns.clear();
    m_groups.clear();
    m_top.clear();
    m_innermost.clear();
}

bool ReportGroups::build(const QSqlDatabase &db, const GridModel &model, const QStringList &groupColumns,
                         QString *error)
{
    // Clearing first means a build without groups, or a failed one, leaves nothing stale. Unknown
    // group columns are skipped, and names take the model's spelling.
    clear();
    QStringList names;
    for (const QString &g : groupColumns) {
        const int c = model.columnIndex(g);
        if (c >= 0)
            names << model.columns()[c].name;
    }
    // With no usable group column the build succeeds and leaves no groups.
    if (names.isEmpty())
        return true;
    m_columns = names;

    // One pass over the group columns (and cost and value) of the model's
    // rows: the rows are counted and summed per distinct combination of
    // group values, compared as the model's sort compares them, and the
    // combinations put in the model's order (its sort starts with the
    // group columns), so the groups follow one another as the rows do:
    // each group's rows are the next rowCount rows of the model. The names
    // are the model's declared columns only.
    const int levels = int(names.size());
    QStringList select;
    std::vector<SortRanks> values;
    std::vector<bool> descending;
    for (const QString &n : std::as_const(names)) {
        const GridColumn &c = model.columns()[model.columnIndex(n)];
        select << QStringLiteral("\"%1\"").arg(n);
        // Each level keeps one SortRanks: build uses add to turn a row's value into a distinct id,
        // ranks to get each id's position in sort order, and original to get the value back.
        values.emplace_back(c.isText(), true);
        Qt::SortOrder order = Qt::AscendingOrder;
        // Each level's direction comes from the model's own sort key for that column; ascending is
        // the default when none matches.
        for (const SortKey &k : model.sortKeys())
            if (k.column.compare(n, Qt::CaseInsensitive) == 0) {
                order = k.order;
                break;
            }
        descending.push_back(order == Qt::DescendingOrder);
    }
    const bool hasCost = model.columnIndex(QStringLiteral("RECCOST")) >= 0;
    const bool hasValue = model.columnIndex(QStringLiteral("RECVAL")) >= 0;
    // A missing cost or value column is selected as NULL, so cost and value always sit at result
    // columns levels and levels + 1.
    QString sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", "))
        + (hasCost ? QStringLiteral(", RECCOST") : QStringLiteral(", NULL"))
        + (hasValue ? QStringLiteral(", RECVAL") : QStringLiteral(", NULL"))
        + QStringLiteral(" FROM \"%1\"").arg(model.table());
    // The model's filter is repeated so the query sees exactly the model's rows; its values are
    // bound in order.
    const SqlFragment where = model.whereSql();
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.sql;
    SqliteStatement q;
    if (!q.prepare(db, sql)) {
        if (error)
            *error = q.lastError();
        return false;
    }
    for (int i = 0; i < where.values.size(); ++i)
        q.bind(i, where.values[i]);

    struct Combination {
        std::vector<int> distinct; // per level
        int count = 0;
        double cost = 0;
        double value = 0;
    };
    std::vector<Combination> combinations;
    std::unordered_map<std::string, int> combinationOf;
    // The key is the raw bytes of the per-level ids, sizeof(int) bytes each, so rows whose ids are
    // equal at every level share one combination.
    std::string key;
    std::vector<int> distinct(size_t(levels), 0);
    sqlite3_stmt *st = q.statement();
    while (q.next()) {
        key.clear();
        for (int l = 0; l < levels; ++l) {
            distinct[size_t(l)] = values[size_t(l)].add(st, l);
            key.append(reinterpret_cast<const char *>(&distinct[size_t(l)]), sizeof(int));
        }
        auto it = combinationOf.find(key);
        if (it == combinationOf.end()) {
            it = combinationOf.emplace(key, int(combinations.size())).first;
            // Combination{distinct} copies the current ids, and its count and sums start at zero.
            combinations.push_back(Combination{distinct});
        }
        Combination &c = combinations[size_t(it->second)];
        ++c.count;
        // total(): NULL adds nothing, anything else its number.
        if (sqlite3_column_type(st, levels) != SQLITE_NULL)
            c.cost += sqlite3_column_double(st, levels);
        if (sqlite3_column_type(st, levels + 1) != SQLITE_NULL)
            c.value += sqlite3_column_double(st, levels + 1);
    }
    // A non-empty lastError after the loop means reading stopped on an error rather than at the
    // end; any partial groups are cleared.
    if (!q.lastError().isEmpty()) {
        if (error)
            *error = q.lastError();
        clear();
        return false;
    }
    std::vector<std::vector<int>> ranks;
    for (int l = 0; l < levels; ++l) {
        ranks.push_back(values[size_t(l)].ranks());
        // Descending levels mirror their ranks, so 0, 1, 2 become 2, 1, 0 and one ascending
        // comparison serves both directions.
        if (descending[size_t(l)])
            for (int &r : ranks.back())
                r = int(ranks.back().size()) - 1 - r;
    }
    std::vector<int> order(combinations.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // Combinations are ordered level by level by rank. This must match the model's row order, or
    // firstRow would point at the wrong rows.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        for (int l = 0; l < levels; ++l) {
            const int ra = ranks[size_t(l)][size_t(combinations[size_t(a)].distinct[size_t(l)])];
            const int rb = ranks[size_t(l)][size_t(combinations[size_t(b)].distinct[size_t(l)])];
            if (ra != rb)
                return ra < rb;
        }
        return false;
    });

    // A change of value at a level starts a new group there and at every
    // level inside it.
    QList<int> open(levels, -1);
    // row is the model row where the current combination's rows begin, the sum of all earlier
    // counts.
    int row = 0;
    for (const int i : order) {
        const Combination &c = combinations[size_t(i)];
        int startLevel = levels;
        // The first level whose open group is missing or holds a different value starts new groups
        // there and at every inner level. With levels Style and Label, the combinations (Rock, A),
        // (Rock, B), (Pop, B) open two groups, then one Label group, then a Style group and a
        // Label group.
        for (int l = 0; l < levels; ++l)
            if (open[l] < 0
                || !sameGroupValue(m_groups[open[l]].value, values[size_t(l)].original(c.distinct[size_t(l)]))) {
                startLevel = l;
                break;
            }
        for (int l = startLevel; l < levels; ++l) {
            ReportGroup g;
            g.level = l;
            g.value = values[size_t(l)].original(c.distinct[size_t(l)]);
            g.firstRow = row;
            // The parent is the group open one level out, which this pass either kept or has just
            // created.
            g.parent = l == 0 ? -1 : open[l - 1];
            const int index = int(m_groups.size());
            m_groups << g;
            if (l == 0)
                m_top << index;
            else
                m_groups[g.parent].children << index;
            if (l == levels - 1)
                m_innermost << index;
            open[l] = index;
        }
        // The combination's count and sums go to the open group at every level, so an outer group
        // totals all of its inner ones.
        for (int l = 0; l < levels; ++l) {
            ReportGroup &g = m_groups[open[l]];
            g.rowCount += c.count;
            g.cost += c.cost;
            g.value2 += c.value;
        }
        row += c.count;
    }
    return true;
}

// m_innermost is in firstRow order, so a binary search finds the last innermost group starting at
// or before row. It returns -1 when the row comes before every group or past that group's rows.
// With groups starting at rows 0 and 5, holding 5 and 3 rows, row 6 gives the second group and row
// 9 gives -1.
int ReportGroups::innermostOf(int row) const
{
    auto it = std::upper_bound(m_innermost.cbegin(), m_innermost.cend(), row,
                               [this](int r, int g) { return r < m_groups[g].firstRow; });
    if (it == m_innermost.cbegin())
        return -1;
    const int g = *(it - 1);
    return row < m_groups[g].firstRow + m_groups[g].rowCount ? g : -1;
}

// --- ReportGroupModel ---------------------------------------------------------
// Internal ids: a group row is (group << 1) | 1, a data row (row << 1).

ReportGroupModel::ReportGroupModel(GridModel &source, QObject *parent) : QAbstractItemModel(parent), m_source(source)
{
    connect(&source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
    // The groups index the source's rows, so they are dropped when the source resets; the caller
    // must pass groups built from the new rows through setGroups.
    connect(&source, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        beginResetModel();
        m_groups.clear();
        endResetModel();
    });
}

void ReportGroupModel::setGroups(const ReportGroups &groups)
{
    beginResetModel();
    m_groups = groups;
    endResetModel();
}

QString ReportGroupModel::groupText(int group) const
{
    if (group < 0 || group >= m_groups.groups().size())
        return QString();
    const ReportGroup &g = m_groups.groups()[group];
    const int column = m_source.columnIndex(m_groups.columns().value(g.level));
    // The value is read from the group's first row through the source's display text, so it looks
    // as it does in the grid; without the column, the stored value is used instead.
    QString value = column >= 0 ? m_source.displayText(g.firstRow, column) : g.value.toString();
    if (value.isEmpty())
        value = QStringLiteral("(blank)");
    const QString caption = column >= 0 ? m_source.columns()[column].caption : QString();
    return caption + QStringLiteral(": ") + value + QStringLiteral("    ") + QString::number(g.rowCount)
        + (g.rowCount == 1 ? QStringLiteral(" record") : QStringLiteral(" records")) + QStringLiteral("    Cost ")
        + m_source.formatCurrency(g.cost) + QStringLiteral("    Value ") + m_source.formatCurrency(g.value2);
}

int ReportGroupModel::sourceRow(const QModelIndex &index) const
{
    if (!index.isValid() || (index.internalId() & kGroupFlag))
        return -1;
    return int(index.internalId() >> 1);
}

int ReportGroupModel::groupOf(const QModelIndex &index) const
{
    if (!index.isValid() || !(index.internalId() & kGroupFlag))
        return -1;
    return int(index.internalId() >> 1);
}

// Top-level rows are outer groups. Under a group come its child groups or, for an innermost group,
// its records: row r there is source row firstRow + r, so row 2 under a group starting at row 10
// is source row 12.
QModelIndex ReportGroupModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= columnCount())
        return {};
    if (!parent.isValid()) {
        const QList<int> top = m_groups.topLevel();
        return row < top.size() ? createIndex(row, column, (quintptr(top[row]) << 1) | kGroupFlag) : QModelIndex();
    }
    const int g = groupOf(parent);
    if (g < 0)
        return {};
    const ReportGroup &group = m_groups.groups()[g];
    if (!group.children.isEmpty())
        return row < group.children.size()
            ? createIndex(row, column, (quintptr(group.children[row]) << 1) | kGroupFlag)
            : QModelIndex();
    return row < group.rowCount ? createIndex(row, column, quintptr(group.firstRow + row) << 1) : QModelIndex();
}

QModelIndex ReportGroupModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    int parentGroup = -1;
    // A group's parent is stored; a data row's parent is the innermost group whose rows contain
    // it. The parent's row is its position among its own siblings.
    if (child.internalId() & kGroupFlag)
        parentGroup = m_groups.groups()[groupOf(child)].parent;
    else
        parentGroup = m_groups.innermostOf(sourceRow(child));
    if (parentGroup < 0)
        return {};
    const ReportGroup &p = m_groups.groups()[parentGroup];
    const QList<int> siblings = p.parent < 0 ? m_groups.topLevel() : m_groups.groups()[p.parent].children;
    return createIndex(int(siblings.indexOf(parentGroup)), 0, (quintptr(parentGroup) << 1) | kGroupFlag);
}

int ReportGroupModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_groups.topLevel().size());
    // Only column 0 has children, as tree views expect.
    if (parent.column() > 0)
        return 0;
    const int g = groupOf(parent);
    if (g < 0)
        return 0;
    const ReportGroup &group = m_groups.groups()[g];
    return group.children.isEmpty() ? group.rowCount : int(group.children.size());
}

int ReportGroupModel::columnCount(const QModelIndex &) const
{
    return m_source.columnCount();
}

QVariant ReportGroupModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int g = groupOf(index);
    if (g >= 0) {
        // Group rows show their text only in m_textColumn but are bold in every column.
        if (role == Qt::DisplayRole && index.column() == m_textColumn)
            return groupText(g);
        if (role == Qt::FontRole) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    }
    // Data rows forward every role to the same row and column of the source.
    return m_source.data(m_source.index(sourceRow(index), index.column()), role);
}

void ReportGroupModel::setGroupTextColumn(int column)
{
    // Negative or unchanged columns are ignored; otherwise the top-level rows are signalled so
    // views redraw the group text.
    if (column == m_textColumn || column < 0)
        return;
    m_textColumn = column;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

QVariant ReportGroupModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_source.headerData(section, orientation, role);
}

Qt::ItemFlags ReportGroupModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Rows can be selected but not edited, dragged or dropped.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
