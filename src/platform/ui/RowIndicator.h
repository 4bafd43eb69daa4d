#pragma once

#include "platform/GridStyleSheet.h"

#include <QHeaderView>

// The narrow column left of a DataGrid's rows: an arrow marks the current row.
class RowIndicator : public QHeaderView
{
    Q_OBJECT
public:
    explicit RowIndicator(QWidget *parent = nullptr);
    void setScheme(const GridStyleSheet &scheme);
    void setCurrentRow(int row);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    GridStyleSheet m_scheme;
    int m_current = -1;
};
