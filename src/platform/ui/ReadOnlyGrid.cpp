/*
 * Applies the shared read-only settings to a table view in one call. The look options only switch
 * features on, so a false option leaves that feature as the view already had it.
 */
#include "platform/ui/ReadOnlyGrid.h"

#include <QHeaderView>
#include <QTableView>

void setUpReadOnlyGrid(QTableView *grid, ReadOnlyGridLook look)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the window's other controls.
    grid->setTabKeyNavigation(false);
    grid->verticalHeader()->hide();
    if (look.alternatingRows)
        grid->setAlternatingRowColors(true);
    if (look.compactRows)
        grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
}
