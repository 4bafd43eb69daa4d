#include "records/ui/RecordListCommands.h"

#include "app/Settings.h"
#include "records/GridList.h"
#include "records/ui/ListPreviewDialog.h"

void printSimpleGridList(QWidget *parent, const RecordRows &gridRows, bool gridFiltered,
                         const QString &gridFilterText)
{
    const PreferenceValues &prefs = settings().prefs;
    QString title;
    const std::optional<BandReport> report = GridList().prepare(
        gridRows, gridFiltered, gridFilterText, prefs.showGridPrint, prefs.gridPrintPaper, prefs.gridPrintFrame, &title);
    if (!report)
        return;
    ListPreviewDialog preview(*report, title, parent);
    preview.exec();
}
