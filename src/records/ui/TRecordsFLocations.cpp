// The Records window's Location menu: Relocate Selected Records, Move
// Records and Relocate All Records, each through its dialog and
// LocationOps; the grid shows the moved records afterwards.
#include "records/ui/TRecordsF.h"

#include "app/Database.h"
#include "lists/ui/TMoveLocationF.h"
#include "lists/ui/TRelocateLocF.h"
#include "records/LocationOperations.h"

// A record being edited is saved first; if that save fails, the command stops before any dialog
// opens.
void TRecordsF::relocateSelected()
{
    if (m_recs->isEditing() && !saveRecord())
        return;
    TRelocateLocF dialog(TRelocateLocF::Mode::Selected, Database::connection(), this);
    // Cancel or an empty location ends the command with nothing written.
    if (dialog.exec() != QDialog::Accepted || dialog.location().isEmpty())
        return;
    // The keys of the grid's selected rows and the chosen location go to LocationOps; the result
    // says separately whether records changed and whether the grid selection should be cleared.
    const BulkCommandResult r =
        LocationOps::relocateSelected(Database::connection(), gridSelectedKeys(), dialog.location());
    if (r.changed) {
        m_recs->refresh();
        // The record set is refreshed before the grid, and the grid is rebuilt with the current
        // record's key.
        refreshGrid(m_recs->key());
    }
    if (r.clearSelection)
        gridClearSelection();
    // Here the editors reload whatever the outcome; the two commands below reload them only after
    // a successful write.
    loadEditors();
}

void TRecordsF::moveRecords()
{
    if (m_recs->isEditing() && !saveRecord())
        return;
    TMoveLocationF dialog(Database::connection(), this);
    if (dialog.exec() != QDialog::Accepted || dialog.fromLocation().isEmpty() || dialog.toLocation().isEmpty())
        return;
    // A false result leaves the record set, the grid and the editors as they were.
    if (LocationOps::moveRecords(Database::connection(), dialog.fromLocation(), dialog.toLocation())) {
        m_recs->refresh();
        refreshGrid(m_recs->key());
        loadEditors();
    }
}

void TRecordsF::relocateAll()
{
    if (m_recs->isEditing() && !saveRecord())
        return;
    TRelocateLocF dialog(TRelocateLocF::Mode::All, Database::connection(), this);
    if (dialog.exec() != QDialog::Accepted || dialog.location().isEmpty())
        return;
    if (LocationOps::relocateAll(Database::connection(), dialog.location())) {
        m_recs->refresh();
        refreshGrid(m_recs->key());
        loadEditors();
    }
}
