#pragma once

#include "platform/GridStyleSheet.h"

#include <QDialog>

class DataGrid;
class QListWidget;

// The Color Schemes dialog: the caller's list of colour schemes, positioned
// on the one in use. Clicking a scheme shows it at once on the caller's
// grid. "Use" closes with Accepted and chosenIndex(); Cancel puts the
// scheme that was in use back on the grid.
class TGridAppF : public QDialog
{
    Q_OBJECT
public:
    TGridAppF(const QList<GridStyleSheet> &schemes, int indexInUse, DataGrid *grid, QWidget *parent = nullptr);

    int chosenIndex() const;
    QListWidget *schemeList() const { return m_list; }

    void reject() override;

protected:

private:
    void preview(int index);

    QList<GridStyleSheet> m_schemes;
    int m_inUse;
    DataGrid *m_grid;
    QListWidget *m_list;
};
