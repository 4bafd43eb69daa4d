#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

#include "platform/GridModel.h"

// The groups of a report grid grouped by one or more columns: the grid's
// model is sorted by the group columns first (see sortWithGroups), so each
// group is a run of consecutive rows of the model. Each group knows its
// rows, its record count and its cost and value sums.
struct ReportGroup
{
    int level = 0;        // 0: grouped by the first column
    QVariant value;       // the group's value (blank texts and NULL are one group)
    int firstRow = 0;     // first row of the model in the group
    int rowCount = 0;
    double cost = 0;
    double value2 = 0;    // the RECVAL sum
    int parent = -1;      // index of the enclosing group
    QList<int> children;  // groups of the next level
};

class ReportGroups
{
public:
    // Reads the group columns (and cost and value) of the model's rows in
    // the model's filter and order, and finds the runs. Group columns must
    // be columns of the model. False with the database's reason.
    bool build(const QSqlDatabase &db, const GridModel &model, const QStringList &groupColumns,
               QString *error = nullptr);
    void clear();

    const QStringList &columns() const { return m_columns; }
    bool isEmpty() const { return m_columns.isEmpty(); }
    const QList<ReportGroup> &groups() const { return m_groups; }
    QList<int> topLevel() const { return m_top; }
    // The innermost group holding a model row; -1 when there is none.
    int innermostOf(int row) const;

private:
    QStringList m_columns;
    QList<ReportGroup> m_groups;
    QList<int> m_top;
    QList<int> m_innermost; // innermost groups in row order
};

// The sort the model needs for grouping: the group columns (ascending,
// unless the sort already gives their order) followed by the sort's other
// columns.
QList<SortKey> sortWithGroups(const QStringList &groupColumns, const QList<SortKey> &sort);

// A tree over a grouped grid model: group rows (one line, in the group text
// column:
// caption, value, record count, cost and value sums) with their inner
// groups or the model's rows below them. Columns are the model's.
class ReportGroupModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    ReportGroupModel(GridModel &source, QObject *parent = nullptr);

    // Takes new groups (after the model was filtered, sorted or refreshed).
    void setGroups(const ReportGroups &groups);
    const ReportGroups &groups() const { return m_groups; }
    // The text of a group row.
    QString groupText(int group) const;
    // The column whose cell shows a group row's text: the first one shown
    // (the view spans it over the row). 0 unless set.
    void setGroupTextColumn(int column);
    int groupTextColumn() const { return m_textColumn; }
    // The model row of an index; -1 for a group row.
    int sourceRow(const QModelIndex &index) const;
    int groupOf(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    GridModel &m_source;
    ReportGroups m_groups;
    int m_textColumn = 0;
};
