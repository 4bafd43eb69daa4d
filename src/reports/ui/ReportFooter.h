#pragma once

#include "platform/ui/GridFooter.h"

// The summary footer of the Reports grid: the cost and value sums under
// their columns and one record count under the column the window names
// (the leftmost column that does not sum). The drawing, and following
// column moves, widths and scrolling, are the grid footer's own.
class ReportFooter : public GridFooter
{
    Q_OBJECT
public:
    ReportFooter(QTableView *view, GridModel *model, QWidget *parent = nullptr);

    void setCountColumn(int column);
    int countColumn() const { return m_countColumn; }
    QString textFor(int column) const override;

private:
    int m_countColumn = -1;
};
