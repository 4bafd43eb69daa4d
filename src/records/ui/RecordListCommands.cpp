/*
 * Thin wrappers that each open one modal window for a Records window menu command and hand back
 * what it produced. Each window lives on the stack for the call, is given Database::connection()
 * where it needs the database, and runs exec(); results come back as a BulkCommandResult or an
 * optional RLOC, and the caller refreshes its grid.
 */
#include "records/ui/RecordListCommands.h"

#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "records/GridList.h"
#include "records/ModifySelected.h"
#include "records/ui/ListPreviewDialog.h"
#include "records/ui/TRecFindF.h"
#include "records/ui/TRecordSelModF.h"
#include "records/ui/TSongsF.h"

BulkCommandResult modifySelectedRecords(QWidget *parent, const QList<qint64> &selectedKeys,
                                        DataSet *recordTable)
{
    // When checkSelection refuses the keys, a default-constructed result is returned and no window
    // opens.
    if (!ModifySelected::checkSelection(selectedKeys))
        return {};
    TRecordSelModF window(selectedKeys, recordTable, Database::connection(), parent);
    window.exec();
    // The result is read after exec however the window was closed.
    return window.commandResult();
}

std::optional<qint64> findRecord(QWidget *parent)
{
    TRecFindF window(Database::connection(), parent);
    // Cancelling, or accepting with nothing chosen, gives nullopt.
    if (window.exec() != QDialog::Accepted || !window.chosen())
        return std::nullopt;
    return window.chosen()->rloc;
}

std::optional<qint64> showSongList(QWidget *parent, const RecordRows &gridRows, bool gridFiltered,
                                   const QString &gridFilterText)
{
    TSongsF window(gridRows, gridFiltered, gridFilterText, programFolders().data, Database::connection(), parent);
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    return window.chosenRloc();
}

void printSimpleGridList(QWidget *parent, const RecordRows &gridRows, bool gridFiltered,
                         const QString &gridFilterText)
{
    const PreferenceValues &prefs = settings().prefs;
    QString title;
    // prepare fills title through the pointer; when it yields no report, no preview opens.
    const std::optional<BandReport> report = GridList().prepare(
        gridRows, gridFiltered, gridFilterText, prefs.showGridPrint, prefs.gridPrintPaper, prefs.gridPrintFrame, &title);
    if (!report)
        return;
    ListPreviewDialog preview(*report, title, parent);
    preview.exec();
}
