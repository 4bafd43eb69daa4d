#pragma once

#include "platform/GridColumn.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// A piece of SQL with its bound values, in order of the '?' marks.
struct SqlFragment
{
    QString sql;
    QVariantList values;
    bool isEmpty() const { return sql.isEmpty(); }
};

enum class FilterOp {
    Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual,
    Like, NotLike, BeginsWith, EndsWith, Contains, NotContains,
    Blank, NonBlank
};

// The words the filter dialogs offer for an operator ("begins with").
QString filterOpCaption(FilterOp op);
// Every operator, in the order the dialogs list them.
QList<FilterOp> allFilterOps();
// Whether the operator takes a value (blank tests do not).
bool filterOpTakesValue(FilterOp op);

// A grid filter: a tree of conditions on columns joined by AND/OR groups.
// The column filters of a grid are the top-level children of an AND group,
// one per column; the filter builder can make any tree.
class FilterNode
{
public:
    enum class Kind { Condition, Group };
    enum class Join { And, Or };

    FilterNode() = default; // an empty AND group: no filter
    static FilterNode condition(const QString &column, FilterOp op, const QVariant &value = {});
    static FilterNode group(Join join, const QList<FilterNode> &children = {});

    Kind kind() const { return m_kind; }
    bool isGroup() const { return m_kind == Kind::Group; }
    Join join() const { return m_join; }
    const QList<FilterNode> &children() const { return m_children; }
    QList<FilterNode> &children() { return m_children; }
    const QString &column() const { return m_column; }
    FilterOp op() const { return m_op; }
    const QVariant &value() const { return m_value; }

    // True when the tree holds no condition at all.
    bool isEmpty() const;
    // Column names the conditions use (upper case, no repeats).
    QStringList columnsUsed() const;
    // Names a column that is not among the declared (filterable) ones.
    bool isValidFor(const GridColumns &columns, QString *badColumn = nullptr) const;

    // The WHERE condition for the tree. Column names come from the declared
    // columns only; a condition on any other name is left out.
    SqlFragment toSql(const GridColumns &columns) const;
    // The text the filter bar shows: Style = 'Rock' AND Label begins with 'A'.
    QString displayText(const GridColumns &columns) const;

    // The top-level condition(s) on one column, if any.
    std::optional<FilterNode> columnFilter(const QString &column) const;
    // The tree without the top-level conditions on one column.
    FilterNode withoutColumn(const QString &column) const;
    // The tree with the conditions on one column replaced (nullopt: removed).
    FilterNode withColumnFilter(const QString &column, const std::optional<FilterNode> &node) const;
    // Empty groups removed, single-child groups below the top collapsed.
    FilterNode simplified() const;

    QJsonObject toJson() const;
    static std::optional<FilterNode> fromJson(const QJsonObject &json);

    bool operator==(const FilterNode &other) const;

private:
    Kind m_kind = Kind::Group;
    Join m_join = Join::And;
    QList<FilterNode> m_children;
    QString m_column;
    FilterOp m_op = FilterOp::Equal;
    QVariant m_value;
};

// Filter files (the filter dialog's Save As and Open). A file that cannot
// be read, is not a filter, or names a column the grid does not offer for
// filtering gives nullopt with the reason in *error.
bool saveFilterFile(const QString &path, const FilterNode &filter, QString *error = nullptr);
std::optional<FilterNode> loadFilterFile(const QString &path, const GridColumns &columns, QString *error = nullptr);
