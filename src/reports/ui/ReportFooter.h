#pragma once

#include "platform/GridStyleSheet.h"

#include <QWidget>

class GridModel;
class QTableView;

// The summary footer of the Reports grid: the cost and value sums under
// their columns and one record count under the column the window names
// (the leftmost column that does not sum), following column moves, widths
// and horizontal scrolling.
class ReportFooter : public QWidget
{
    Q_OBJECT
public:
    ReportFooter(QTableView *view, GridModel *model, QWidget *parent = nullptr);

    void setScheme(const GridStyleSheet &scheme);
    void setCountColumn(int column);
    int countColumn() const { return m_countColumn; }
    // The text under a column (empty when there is none).
    QString textFor(int column) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTableView *m_view;
    GridModel *m_model;
    GridStyleSheet m_scheme;
    int m_countColumn = -1;
};
