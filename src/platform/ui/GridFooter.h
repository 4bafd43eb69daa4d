#pragma once

#include "platform/GridStyleSheet.h"

#include <QWidget>

class GridModel;
class QHeaderView;
class QTableView;

// The footer row under a DataGrid: the row count and the sums, each under
// its column, following column moves, widths and horizontal scrolling.
class GridFooter : public QWidget
{
    Q_OBJECT
public:
    GridFooter(QTableView *view, GridModel *model, QWidget *parent = nullptr);

    void setScheme(const GridStyleSheet &scheme);
    // The text shown under a column (empty when it has no footer). A footer
    // with other totals gives its own texts and keeps the drawing.
    virtual QString textFor(int logicalColumn) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    GridModel *model() const { return m_model; }

private:
    QTableView *m_view;
    GridModel *m_model;
    GridStyleSheet m_scheme;
};
