#pragma once

#include "platform/GridFilter.h"

#include <QDialog>

class GridModel;
class QTreeWidget;
class QTreeWidgetItem;

// The complex filter dialog: groups of conditions on any filterable
// columns, each group joined by AND or OR, nested as deep as wanted.
// Filters are saved to and opened from files in the given folder.
class FilterBuilderDialog : public QDialog
{
    Q_OBJECT
public:
    FilterBuilderDialog(const GridModel *model, const QString &title, const QString &folder,
                        QWidget *parent = nullptr);

    void setFilter(const FilterNode &filter);
    FilterNode filter() const;

    // Adds a condition to the selected group (or the top group).
    void addCondition(const QString &column = QString(), FilterOp op = FilterOp::Equal, const QVariant &value = {});
    void addGroup();
    void removeSelected();

Q_SIGNALS:
    // "Apply": the filter as it stands, the dialog staying open.
    void applied(const FilterNode &filter);

private:
    QTreeWidgetItem *addGroupItem(QTreeWidgetItem *parent, FilterNode::Join join);
    QTreeWidgetItem *addConditionItem(QTreeWidgetItem *parent, const QString &column, FilterOp op,
                                      const QVariant &value);
    void fill(QTreeWidgetItem *item, const FilterNode &node);
    FilterNode read(QTreeWidgetItem *item) const;
    QTreeWidgetItem *targetGroup() const;
    void open();
    void saveAs();

    const GridModel *m_model;
    QString m_folder;
    QTreeWidget *m_tree;
};
