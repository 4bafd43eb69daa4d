/*
 * Gives the footer text for each column: currency-formatted sums under Sum columns, the row count
 * in the C locale under the count column, and nothing elsewhere.
 */
#include "reports/ui/ReportFooter.h"

#include "platform/GridModel.h"

#include <QLocale>

ReportFooter::ReportFooter(QTableView *view, GridModel *model, QWidget *parent)
    : GridFooter(view, model, parent)
{
    setObjectName(QStringLiteral("ReportFooter"));
}

void ReportFooter::setCountColumn(int column)
{
    m_countColumn = column;
    update();
}

QString ReportFooter::textFor(int column) const
{
    if (column < 0 || column >= model()->columns().size())
        return {};
    const GridColumn &c = model()->columns()[column];
    if (c.footer == GridColumn::Footer::Sum)
        return model()->formatCurrency(model()->sum(column));
    // A Sum column shows its sum even when it is also the count column.
    if (column == m_countColumn)
        return QLocale::c().toString(model()->rowCount());
    return {};
}
