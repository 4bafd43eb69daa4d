// The Reports window's printing: the checks before printing, the report
// as the grid shows it, and its preview.
#include "reports/ui/TReportsF.h"

#include "app/ProgramFolders.h"
#include "platform/GridModel.h"
#include "platform/Prompter.h"
#include "platform/ui/DataGrid.h"
#include "reports/SavedReport.h"
#include "reports/ui/TGridReportPreviewF.h"
#include "reports/ui/TSavedReportsF.h"

#include <QFile>
#include <QFileInfo>

#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>

// Builds the print source from the grid as it stands: each visible column of the shown layout, in
// that layout's order, paired as its model column index and width; the selected rows only when
// "selected only" is checked; the footer setting and the column that carries its record count; the
// title; and the filter text.
GridReportPrint::Source TReportsF::reportSource() const
{
    GridReportPrint::Source source;
    source.model = m_model;
    source.groups = &m_groups;
    for (const GridLayout::Column &c : shownLayout().columns)
        if (c.visible)
            source.visibleColumns << std::pair{m_model->columnIndex(c.name), c.width};
    source.onlyRows = m_selectedOnly->isChecked();
    if (source.onlyRows)
        source.rows = selectedRows();
    source.footer = m_look.footer;
    source.countColumn = ReportGrid::footerCountColumn(m_model->columns(), visibleColumnsInOrder());
    source.title = m_title->text();
    // The filter line unless the filter display is hidden, and only with a filter.
    if (m_look.filterPosition != 2 && m_model->isFiltered())
        source.filterText = m_model->filterText();
    return source;
}

GridReportPrint::Content TReportsF::reportContent() const
{
    // Gathers every line at once through GridReportPrint::collect. The preview in print() is given
    // a Collector over the same source instead.
    return GridReportPrint::collect(reportSource());
}

// A title made only of spaces counts as blank, so printing stops and the title box gets the focus.
// When only the selected rows print, the footer is on, and fewer rows are selected than the model
// holds (say 3 of 50), the footer count would disagree with the printed rows. Yes turns the footer
// off; No prints with it.
bool TReportsF::print()
{
    Prompter &prompter = Prompter::current();
    if (m_title->text().trimmed().isEmpty()) {
        prompter.error(QStringLiteral("The Report Title can not be blank."));
        m_title->setFocus();
        return false;
    }
    if (m_selectedOnly->isChecked() && m_look.footer && selectedRows().size() < m_model->rowCount()) {
        if (prompter.ask(Prompter::Kind::Warning,
                         QStringLiteral("The Summary Footer total will not\nmatch the number of printed records.\n"
                                        "Click Yes to turn off the Summary Footer."),
                         Prompter::Buttons::YesNo)
            == Prompter::Answer::Yes)
            setFooterShown(false);
    }
    // The date is read once, so the report and the preview both get the same day.
    const QDate today = QDate::currentDate();
    // With an opener set, the complete report is built at once and handed over. No preview runs
    // and no settings are copied back, but the settings are still saved below.
    if (m_openPreview) {
        m_openPreview(GridReportPrint::makeReport(reportContent(), m_print, today));
    } else {
        // The preview gathers the lines while it shows the first pages; the
        // grid stays as it is meanwhile (the preview is modal).
        TGridReportPreviewF preview(std::make_shared<GridReportPrint::Collector>(reportSource()), today, m_print,
                                    m_title->text().trimmed(), this);
        preview.setSaveHandler([this](const BandReport &report) { saveReport(report); });
        preview.exec();
        // The preview may change the print settings. They are copied back, and the four menu
        // checks are set to match what the preview left.
        m_print = preview.settings();
        action("MnMarginBar")->setChecked(m_print.marginBar);
        action("MnStatusBar")->setChecked(m_print.statusBar);
        action("MnPageHeader")->setChecked(m_print.pageHeader);
        action("MnPageFooter")->setChecked(m_print.pageFooter);
    }
    // Runs after both paths, so the settings are saved even when the preview was only closed.
    GridReportPrint::saveSettings(programFolders().reports, m_print);
    m_grid->view()->setFocus();
    return true;
}

// Cancel or a name of only spaces returns false and writes nothing. A file already under that name
// is replaced only after Yes.
bool TReportsF::saveReport(const BandReport &report)
{
    Prompter &prompter = Prompter::current();
    const std::optional<QString> name = prompter.input(QStringLiteral("Save Report"),
                                                       QStringLiteral("Enter a name for the saved report"),
                                                       m_title->text().trimmed());
    if (!name || name->trimmed().isEmpty())
        return false;
    const QString file = SavedReport::fileNameFor(programFolders().savedReports, *name);
    if (QFile::exists(file)
        && !prompter.yesNo(QStringLiteral("Replace the saved report\n") + QFileInfo(file).fileName() + QStringLiteral("?")))
        return false;
    QString error;
    if (!SavedReport::write(file, SavedReport::record(report), &error)) {
        prompter.error(QStringLiteral("The report could not be saved:\n") + error);
        return false;
    }
    return true;
}

// A read failure shows the reader's own error text. The preview is titled with the file name
// without its last extension, e.g. "May sale.rps" gives "May sale". Only the margin bar and status
// bar are copied back from it; the other print settings stay as they were.
bool TReportsF::openSavedReport(const QString &fileName)
{
    SavedReport::Document document;
    QString error;
    if (!SavedReport::read(fileName, &document, &error)) {
        Prompter::current().error(error);
        return false;
    }
    const BandReport report = SavedReport::toReport(document);
    if (m_openPreview) {
        m_openPreview(report);
        return true;
    }
    TGridReportPreviewF preview(report, m_print, QFileInfo(fileName).completeBaseName(), this);
    preview.exec();
    m_print.marginBar = preview.settings().marginBar;
    m_print.statusBar = preview.settings().statusBar;
    action("MnMarginBar")->setChecked(m_print.marginBar);
    action("MnStatusBar")->setChecked(m_print.statusBar);
    return true;
}

// Each Load in the list opens its file here while the list dialog stays open underneath.
void TReportsF::viewSavedReports()
{
    TSavedReportsF::showIfAny(programFolders().savedReports,
                              [this](const QString &file) { openSavedReport(file); }, this);
}
