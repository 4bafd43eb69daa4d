#pragma once

#include "reports/CostValue.h"

#include <QDialog>
#include <functional>

class QLabel;
class QWidget;

// "Cost and Value Info": counts and totals of cost and value for the rows
// of the Records grid and, when the grid is filtered, for all records, each
// with and without copies.
//
// The Records window hands over its footer figures and its rows:
//   TCostValueInfoF::Grid grid;
//   grid.footer = {rowCount, costSum, valueSum};
//   grid.quantitySum = ...sum of RECQTY...;
//   grid.rows = ...the grid's rows...;
//   grid.filtered = ...the filter text, trimmed, is not empty...;
//   grid.formatCurrency = [&](double d) { return model->formatCurrency(d); };
class TCostValueInfoF : public QDialog
{
    Q_OBJECT
public:
    struct Grid
    {
        CostValue::Figures footer;
        double quantitySum = 0;
        RecordRows rows;
        bool filtered = false;
        std::function<QString(double)> formatCurrency;
    };

    explicit TCostValueInfoF(const QSqlDatabase &db, Grid grid, QWidget *parent = nullptr);

    // The text of one figure: panel 0 the grid, 1 all records; row 0
    // without copies, 1 with; column 0 count, 1 cost, 2 value.
    QString figureText(int panel, int row, int column) const;
    QString rowCaption(int panel, int row) const;
    bool allRecordsShown() const;

private:
    QWidget *buildPanel(int panel, const QString &title, const QStringList &captions,
                        const CostValue::Totals &totals);

    Grid m_grid;
    QWidget *m_allPanel = nullptr;
    QLabel *m_labels[2][2][4] = {};
};
