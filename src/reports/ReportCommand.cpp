/*
 * Runs a grid report from the command line straight to a PDF. It checks the output path, picks the
 * grid setting (the one named, or else the current one from the settings file) and loads it. It
 * builds a GridModel over the records that holds only the columns the report needs. The model is
 * sorted with the group columns first, so ReportGroups can count and sum the groups in one pass in
 * the model's row order. The visible columns, footer and title then go to GridReportPrint, which
 * lays out the pages and writes the file; every failure writes a reason on err and returns 1.
 */
#include "reports/ReportCommand.h"

#include "app/Database.h"
#include "app/OutputFile.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "platform/GridModel.h"
#include "reports/GridReportPrint.h"
#include "reports/ReportGrid.h"
#include "reports/ReportGroups.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

int printReportToPdf(const QString &pdfFile, const QString &gridName, const QString &title, QTextStream &out,
                     QTextStream &err)
{
    const ProgramFolders &folders = programFolders();
    // OutputFile::problem returns an empty text when the path can be used and the message to show
    // otherwise; the check comes before any database work.
    if (const QString problem = OutputFile::problem(pdfFile, folders, QStringLiteral("reports"), OutputFile::Kind::Pdf);
        !problem.isEmpty()) {
        err << problem << "\n";
        return 1;
    }
    // The native form of the path is used only in messages; the file itself is written under
    // pdfFile as given.
    const QString shown = QDir::toNativeSeparators(pdfFile);

    const QString name = gridName.isEmpty() ? ReportGrid::currentGridName(settingsFilePath(folders.data)) : gridName;
    // A grid setting asked for by name must exist; the current one may not
    // have been saved yet (the design columns print then).
    if (!gridName.isEmpty() && !ReportGrid::availableNames(folders.grids).contains(name)) {
        err << "There is no grid setting \"" << name << "\" in " << QDir::toNativeSeparators(folders.grids) << ".\n";
        return 1;
    }
    // The model reads only the columns the report needs of each record.
    const GridColumns columns = ReportGrid::columns(settings().customFields);
    const ReportGrid::Setting setting = ReportGrid::load(folders.grids, name, columns);
    GridModel model(Database::connection(), QStringLiteral("recs"), QStringLiteral("RLOC"),
                    ReportGrid::printedColumns(columns, setting));
    const ReportGrid::Currency currency = ReportGrid::currency(settings().prefs.currencySymbol);
    model.setCurrencyFormat(currency.symbol, currency.after);
    // Group columns are put ahead of the sort keys so that each group's rows are adjacent, which
    // ReportGroups::build relies on. A setting without a sort falls back to ascending display
    // artist, so groups {STYLE} with no sort give STYLE ascending, then DISPARTIST ascending.
    model.setSortKeys(sortWithGroups(setting.groups, setting.layout.sort.isEmpty()
                                                         ? QList<SortKey>{{QStringLiteral("DISPARTIST"), Qt::AscendingOrder}}
                                                         : setting.layout.sort));
    if (!model.refresh()) {
        err << model.lastError() << "\n";
        return 1;
    }
    ReportGroups groups;
    QString error;
    // Groups are built only after refresh succeeds, since build reads the model's columns, sort
    // keys and filter.
    if (!groups.build(Database::connection(), model, setting.groups, &error)) {
        err << error << "\n";
        return 1;
    }

    GridReportPrint::Source source;
    source.model = &model;
    source.groups = &groups;
    QList<int> visible;
    // normalized gives the layout's columns in display order; each visible one adds its model
    // index and width for printing, and its index alone for choosing the footer's count column.
    for (const GridLayout::Column &c : setting.layout.normalized(model.columns()).columns)
        if (c.visible) {
            source.visibleColumns << std::pair{model.columnIndex(c.name), c.width};
            visible << model.columnIndex(c.name);
        }
    source.footer = setting.look.footer;
    // The record count goes under the first visible column that is not a sum; for example, visible
    // Cost then Artist picks Artist.
    source.countColumn = ReportGrid::footerCountColumn(model.columns(), visible);
    source.title = title.isEmpty() ? QStringLiteral("Report Title") : title;
    const BandReport report = GridReportPrint::makeReport(
        GridReportPrint::collect(source), GridReportPrint::loadSettings(folders.reports), QDate::currentDate());
    if (!report.writePdf(pdfFile, &error, source.title)) {
        err << shown << " could not be written: " << error << "\n";
        return 1;
    }
    out << model.rowCount() << " records on " << report.pageCount()
        << (report.pageCount() == 1 ? " page" : " pages") << " written to " << shown << "\n";
    return 0;
}
