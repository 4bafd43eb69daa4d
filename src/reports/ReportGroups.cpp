#include "reports/ReportGroups.h"

#include "platform/GridModel.h"

#include <QFont>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

// Blank texts and NULL are one group; texts compare without regard to case,
// as the grid sorts them.
bool sameGroupValue(const QVariant &a, const QVariant &b)
{
    const bool blankA = a.isNull() || a.toString().isEmpty();
    const bool blankB = b.isNull() || b.toString().isEmpty();
    if (blankA || blankB)
        return blankA == blankB;
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
    return a == b;
}

constexpr quintptr kGroupFlag = 1;

} // namespace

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
    clear();
    QStringList names;
    for (const QString &g : groupColumns) {
        const int c = model.columnIndex(g);
        if (c >= 0)
            names << model.columns()[c].name;
    }
    if (names.isEmpty())
        return true;
    m_columns = names;

    // One aggregate in the order the model sorts its rows (its sort starts
    // with the group columns), so the groups follow one another as the rows
    // do: each group's rows are the next rowCount rows of the model. The
    // names are the model's declared columns only.
    QStringList select;
    QStringList groupBy;
    QStringList orderBy;
    for (const QString &n : std::as_const(names)) {
        const GridColumn &c = model.columns()[model.columnIndex(n)];
        const QString term = QStringLiteral("\"%1\"").arg(n) + (c.isText() ? QStringLiteral(" COLLATE NOCASE") : QString());
        select << QStringLiteral("\"%1\"").arg(n);
        groupBy << term;
        Qt::SortOrder order = Qt::AscendingOrder;
        for (const SortKey &k : model.sortKeys())
            if (k.column.compare(n, Qt::CaseInsensitive) == 0) {
                order = k.order;
                break;
            }
        orderBy << term + (order == Qt::AscendingOrder ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    }
    const bool hasCost = model.columnIndex(QStringLiteral("RECCOST")) >= 0;
    const bool hasValue = model.columnIndex(QStringLiteral("RECVAL")) >= 0;
    QString sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(", COUNT(*)")
        + (hasCost ? QStringLiteral(", total(RECCOST)") : QStringLiteral(", 0"))
        + (hasValue ? QStringLiteral(", total(RECVAL)") : QStringLiteral(", 0"))
        + QStringLiteral(" FROM \"%1\"").arg(model.table());
    const SqlFragment where = model.whereSql();
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.sql;
    sql += QStringLiteral(" GROUP BY ") + groupBy.join(QStringLiteral(", ")) + QStringLiteral(" ORDER BY ")
        + orderBy.join(QStringLiteral(", "));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    for (const QVariant &v : where.values)
        q.addBindValue(v);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }

    // A change of value at a level starts a new group there and at every
    // level inside it.
    const int levels = int(names.size());
    QList<int> open(levels, -1);
    int row = 0;
    while (q.next()) {
        const int count = q.value(levels).toInt();
        const double cost = q.value(levels + 1).toDouble();
        const double value = q.value(levels + 2).toDouble();
        int startLevel = levels;
        for (int l = 0; l < levels; ++l)
            if (open[l] < 0 || !sameGroupValue(m_groups[open[l]].value, q.value(l))) {
                startLevel = l;
                break;
            }
        for (int l = startLevel; l < levels; ++l) {
            ReportGroup g;
            g.level = l;
            g.value = q.value(l);
            g.firstRow = row;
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
        for (int l = 0; l < levels; ++l) {
            ReportGroup &g = m_groups[open[l]];
            g.rowCount += count;
            g.cost += cost;
            g.value2 += value;
        }
        row += count;
    }
    return true;
}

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
        if (role == Qt::DisplayRole && index.column() == 0)
            return groupText(g);
        if (role == Qt::FontRole) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    }
    return m_source.data(m_source.index(sourceRow(index), index.column()), role);
}

QVariant ReportGroupModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_source.headerData(section, orientation, role);
}

Qt::ItemFlags ReportGroupModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
