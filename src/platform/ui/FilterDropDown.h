#pragma once

#include "platform/GridFilter.h"

#include <QFrame>

class GridModel;
class QListWidget;
class QListWidgetItem;

// The drop-down list of a column's filter button: "(All)", "(Custom...)",
// "(Blanks)", "(Non blanks)" and the column's values.
class FilterDropDown : public QFrame
{
    Q_OBJECT
public:
    enum class Choice { All, Custom, Blanks, NonBlanks, Value };

    FilterDropDown(const GridModel *model, int column, QWidget *parent = nullptr);
    QListWidget *list() const { return m_list; }
    // The column filter a choice stands for (nullopt: no condition).
    static std::optional<FilterNode> filterFor(const QString &column, Choice choice, const QVariant &value);

Q_SIGNALS:
    void chosen(FilterDropDown::Choice choice, const QVariant &value);

private:
    void pick(QListWidgetItem *item);

    QListWidget *m_list;
};
