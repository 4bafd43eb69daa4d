#pragma once

#include "platform/GridStyleSheet.h"

#include <QDialog>

#include <functional>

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
    // Also called with each scheme shown (the caller's other views of the
    // same rows, such as its grouped rows, follow the grid).
    void setPreviewHandler(std::function<void(const GridStyleSheet &)> handler) { m_previewHandler = std::move(handler); }
    QListWidget *schemeList() const { return m_list; }

    void reject() override;

protected:

private:
    void preview(int index);

    QList<GridStyleSheet> m_schemes;
    int m_inUse;
    DataGrid *m_grid;
    QListWidget *m_list;
    std::function<void(const GridStyleSheet &)> m_previewHandler;
};
