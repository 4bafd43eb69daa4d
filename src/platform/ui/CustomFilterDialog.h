#pragma once

#include "platform/GridFilter.h"

#include <QDialog>

class GridModel;
class QComboBox;
class QRadioButton;

// Makes an editable box of filter values keep exactly what is typed: the
// values are offered while typing, and only a value picked replaces the
// text (used by both filter dialogs).
void useFilterValueAsTyped(QComboBox *box);

// "Custom Filter" for one column: up to two conditions joined by AND or OR.
class CustomFilterDialog : public QDialog
{
    Q_OBJECT
public:
    CustomFilterDialog(const GridModel *model, int column, QWidget *parent = nullptr);
    // The column filter entered (nullopt when both conditions are empty).
    std::optional<FilterNode> filter() const;

private:
    struct Line {
        QComboBox *op;
        QComboBox *value;
    };
    void setLine(const Line &line, const FilterNode &condition);
    std::optional<FilterNode> lineFilter(const Line &line) const;

    const GridModel *m_model;
    int m_column;
    Line m_lines[2];
    QRadioButton *m_and;
    QRadioButton *m_or;
};
