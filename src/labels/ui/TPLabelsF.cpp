/*
 * Runs the label printing window. For each of two kinds, sleeve and artist, it has a data page
 * with a grid for selecting rows and a preview page that lays the selected rows out as labels.
 * Moving to a preview builds a work table in the database from the selected keys and the blank
 * count, then reads it back into m_sleeveRows or m_artistRows. regenerate() then turns those rows
 * and the panel values into a BandReport for the preview. Panel edits, image placement, and the
 * settings, descriptions and blanks dialogs all end in regenerate(), after which updateCommands()
 * sets the menus and buttons from the page shown and the kind. Both kinds' settings are loaded at
 * start and saved on kind changes and in done().
 */
#include "labels/ui/TPLabelsF.h"

#include "app/Database.h"
#include "app/OutputFile.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "labels/LabelSheet.h"
#include "labels/PrintLabelsCommand.h"
#include "labels/ui/ArtistSettingsPanel.h"
#include "labels/ui/SleeveImagePanel.h"
#include "labels/ui/SleeveSettingsPanel.h"
#include "labels/ui/TDetDescF.h"
#include "labels/ui/TLBlanksF.h"
#include "labels/ui/TLabelSetF.h"
#include "platform/GridModel.h"
#include "platform/Prompter.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PagePreview.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These are the widget indices in m_stack, and the constructor adds the pages in this order. The
// two-tab bar maps tab 0 to the current kind's data page and tab 1 to its preview.
enum PageIndex { SleeveData = 0, SleevePreview = 1, ArtistData = 2, ArtistPreview = 3 };

void printReport(const BandReport &report, bool showPreview, QWidget *parent, const QString &title)
{
    // Full-page mode, with the page size taken exactly from the report's paper size in inches,
    // puts the painter origin at the paper corner, so label positions measured from the paper edge
    // land where the layout places them.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(report.setup().paperSize, QPageSize::Inch, QString(), QPageSize::ExactMatch));
    if (showPreview) {
        QPrintPreviewDialog preview(&printer, parent);
        preview.setWindowTitle(title);
        // Capturing the report by reference holds because preview.exec() returns before this
        // function does.
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                         [&report](QPrinter *p) { report.print(p, false); });
        preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
        preview.exec();
        return;
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    // Cancelling the printer dialog prints nothing and shows no error.
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!report.print(&printer, false))
        Prompter::current().error(QStringLiteral("The labels could not be printed."));
}

} // namespace

TPLabelsF::TPLabelsF(QWidget *parent) : QDialog(parent), m_db(Database::connection())
{
    setObjectName(QStringLiteral("PLabelsF"));
    setWindowTitle(QStringLiteral("Print Labels"));
    setSizeGripEnabled(true);
    resize(900, 700);
    // printLabels() goes through m_printHandler. This default handler opens the print or preview
    // dialog, titled after the kind current at print time.
    m_printHandler = [this](const BandReport &report, bool showPreview) {
        printReport(report, showPreview, this,
                    m_kind == LabelKind::Sleeve ? QStringLiteral("Sleeve Labels") : QStringLiteral("Artist Labels"));
    };

    // 1. No blanks; 6. the currency of the preferences.
    m_blanks = 0;
    m_currency = preferredLabelCurrency();
    m_showPreview = settings().plabelsShowPreview;
    buildGrids();

    m_sleevePreview = new PagePreview(this);
    m_sleevePreview->setObjectName(QStringLiteral("PvSleeve"));
    m_artistPreview = new PagePreview(this);
    m_artistPreview->setObjectName(QStringLiteral("PvArtist"));
    m_sleevePanel = new SleeveSettingsPanel(this, this);
    m_sleevePanel->setMinimumWidth(330);
    m_artistPanel = new ArtistSettingsPanel(this, this);
    m_artistPanel->setMinimumWidth(260);
    m_imagePanel = new SleeveImagePanel(this);
    m_sleeveNote = new QLabel(this);
    m_sleeveNote->setObjectName(QStringLiteral("LbSleeveProblem"));
    m_artistNote = new QLabel(this);
    m_artistNote->setObjectName(QStringLiteral("LbArtistProblem"));
    buildMenus();

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("PcLabels"));
    m_stack->addWidget(buildSleeveDataPage());
    m_stack->addWidget(buildPreviewPage(m_sleevePanel, m_sleevePreview, m_sleeveNote));
    m_stack->addWidget(buildArtistDataPage());
    m_stack->addWidget(buildPreviewPage(m_artistPanel, m_artistPreview, m_artistNote));
    m_stack->widget(SleevePreview)->setObjectName(QStringLiteral("TsSleevePreview"));
    m_stack->widget(ArtistPreview)->setObjectName(QStringLiteral("TsArtistPreview"));
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("PageTabs"));
    m_tabs->addTab(QStringLiteral("Sleeve Labels Data"));
    m_tabs->addTab(QStringLiteral("Sleeve Labels Preview"));
    m_tabs->setDrawBase(false);
    // Tab 1 has to pass the checks in showPreviewPage(), which puts the tab back itself when they
    // fail. Tab 0 always goes to the data page of the current kind.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index == 1)
            showPreviewPage();
        else if (index == 0)
            showDataPage();
    });

    auto *closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("BtCloseBottom"));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_tabs);
    layout->addWidget(m_stack, 1);
    layout->addLayout(bottom);
    bottom->setContentsMargins(6, 6, 6, 0);

    // Any edit in either panel redraws the preview; regenerate() returns at once when no preview
    // is shown.
    for (LabelValuePanel *panel : {static_cast<LabelValuePanel *>(m_sleevePanel), static_cast<LabelValuePanel *>(m_artistPanel)}) {
        panel->adjustmentPanel()->raise();
        connect(panel, &LabelValuePanel::edited, this, [this] { regenerate(); });
        connect(panel, &LabelValuePanel::settingNameClicked, this, &TPLabelsF::openLabelSettings);
    }
    m_sleevePanel->adjustmentPanel()->closeOnActivityIn(m_sleevePreview, true);
    m_artistPanel->adjustmentPanel()->closeOnActivityIn(m_artistPreview, true);
    connect(m_sleevePanel, &SleeveSettingsPanel::adjustImageRequested, this, &TPLabelsF::openImageAdjustment);
    connect(m_sleevePanel, &SleeveSettingsPanel::descriptionsRequested, this, &TPLabelsF::openDescriptions);
    // setValues() reports no edit, so the panel's rectangle replaces the four image fields and the
    // preview is redrawn here explicitly.
    connect(m_imagePanel, &SleeveImagePanel::changed, this, [this](const QRectF &place) {
        SleeveLabelSetting s = m_sleevePanel->values();
        s.ImageLeft = place.left();
        s.ImageTop = place.top();
        s.ImageWidth = place.width();
        s.ImageHeight = place.height();
        m_sleevePanel->setValues(s);
        regenerate();
    });
    // Changing a file-name option only refreshes the commands; its effect reaches the labels at
    // the next buildWorkTable().
    for (QCheckBox *box : {m_useFileNameS, m_useFileNameA})
        connect(box, &QCheckBox::toggled, this, [this] { updateCommands(); });

    // 5. Both settings (artist first), the descriptions.
    loadSetting(LabelKind::Artist);
    loadSetting(LabelKind::Sleeve);
    m_descriptions = loadDetailDescriptions(detailDescriptionsFile());
    m_showPreviewAction->setChecked(m_showPreview);
    setShowButtons(settings().plabelsShowButtons);
    m_sleevePreview->fitPageWidth();
    m_artistPreview->fitPageWidth();
    // setPage() also runs updateCommands(), which needs the menus, toolbar, tabs and stack built
    // above.
    setPage(SleeveData);
}

TPLabelsF::~TPLabelsF() = default;

// done() saves each grid's column layout here: SleeveLabels.ini or ArtistLabels.ini in the reports
// folder.
QString TPLabelsF::gridLayoutFile(LabelKind kind) const
{
    return QDir(programFolders().reports)
        .filePath(kind == LabelKind::Sleeve ? QStringLiteral("SleeveLabels.ini") : QStringLiteral("ArtistLabels.ini"));
}

bool TPLabelsF::previewShown() const
{
    // The preview test goes by stack page rather than by tab, because the tab can be moved back
    // without a page change.
    return m_stack->currentIndex() == SleevePreview || m_stack->currentIndex() == ArtistPreview;
}

PagePreview *TPLabelsF::currentPreview() const
{
    // Only the kind decides the result, so this returns a preview even while a data page is shown;
    // callers test previewShown() where that matters.
    return m_kind == LabelKind::Sleeve ? m_sleevePreview : m_artistPreview;
}

// Each kind reads the setting named as active for it in settings(). The checkbox is set with
// signals blocked so its toggled handler does not run updateCommands() midway.
void TPLabelsF::loadSetting(LabelKind kind)
{
    const QString file = labelSettingsFile();
    if (kind == LabelKind::Sleeve) {
        const SleeveLabelSetting s = loadSleeveLabelSetting(file, settings().sleeveLabelName);
        m_sleevePanel->setValues(s);
        const QSignalBlocker block(m_useFileNameS);
        m_useFileNameS->setChecked(s.UseFileNameS);
    } else {
        const ArtistLabelSetting s = loadArtistLabelSetting(file, settings().artistLabelName);
        m_artistPanel->setValues(s);
        const QSignalBlocker block(m_useFileNameA);
        m_useFileNameA->setChecked(s.UseFileNameA);
    }
}

// The file-name checkbox lives on the data page, so its state is copied into the panel values
// before saving. A failed save shows its error and returns false.
bool TPLabelsF::saveSetting(LabelKind kind)
{
    QString error;
    bool saved = false;
    if (kind == LabelKind::Sleeve) {
        SleeveLabelSetting s = m_sleevePanel->values();
        s.UseFileNameS = m_useFileNameS->isChecked();
        saved = saveSleeveLabelSetting(labelSettingsFile(), s, &error);
    } else {
        ArtistLabelSetting s = m_artistPanel->values();
        s.UseFileNameA = m_useFileNameA->isChecked();
        saved = saveArtistLabelSetting(labelSettingsFile(), s, &error);
    }
    if (!saved)
        Prompter::current().error(error);
    return saved;
}

// Any open adjustment panel and the image panel are closed before the page changes, so none stays
// over a page it does not belong to.
void TPLabelsF::setPage(int index)
{
    m_sleevePanel->closeAdjustment();
    m_artistPanel->closeAdjustment();
    m_imagePanel->hide();
    m_stack->setCurrentIndex(index);
    const bool sleeve = index == SleeveData || index == SleevePreview;
    m_tabs->setTabText(0, sleeve ? QStringLiteral("Sleeve Labels Data") : QStringLiteral("Artist Labels Data"));
    m_tabs->setTabText(1, sleeve ? QStringLiteral("Sleeve Labels Preview") : QStringLiteral("Artist Labels Preview"));
    {
        // The tab index is set with signals blocked, so currentChanged does not call
        // showPreviewPage() or showDataPage() back into this method.
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(previewShown() ? 1 : 0);
    }
    if (previewShown())
        currentPreview()->setFocus();
    else
        (sleeve ? m_sleeveGrid : m_artistGrid)->setFocus();
    updateSelectedCount();
    updateCommands();
}

// Choosing the kind already shown does nothing. Otherwise the outgoing kind's setting is saved and
// its grid selection cleared before the new kind's setting is loaded.
void TPLabelsF::showKind(LabelKind kind)
{
    if (kind == m_kind)
        return;
    saveSetting(m_kind);
    (m_kind == LabelKind::Sleeve ? m_sleeveGrid : m_artistGrid)->clearSelection();
    m_kind = kind;
    loadSetting(kind);
    showDataPage();
}

void TPLabelsF::showDataPage()
{
    DataGrid *grid = m_kind == LabelKind::Sleeve ? m_sleeveGrid : m_artistGrid;
    // A filter that lets no row through leaves nothing to print.
    if (grid->model()->isFiltered() && grid->model()->rowCount() == 0)
        grid->clearSelection();
    setPage(m_kind == LabelKind::Sleeve ? SleeveData : ArtistData);
}

bool TPLabelsF::showPreviewPage()
{
    DataGrid *grid = m_kind == LabelKind::Sleeve ? m_sleeveGrid : m_artistGrid;
    // With nothing selected, the error is shown and the tab is put back to match the page still in
    // view, for example tab 0 when coming from the data page.
    if (grid->selectedCount() == 0) {
        Prompter::current().error(m_kind == LabelKind::Sleeve ? QStringLiteral("No records are selected.")
                                                             : QStringLiteral("No artists are selected."));
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(previewShown() ? 1 : 0);
        return false;
    }
    // The work table is rebuilt from the current selection and blank count on every visit, so a
    // preview never shows an older selection.
    if (!buildWorkTable())
        return false;
    setPage(m_kind == LabelKind::Sleeve ? SleevePreview : ArtistPreview);
    regenerate();
    return true;
}

bool TPLabelsF::buildWorkTable()
{
    QString error;
    bool built = false;
    if (m_kind == LabelKind::Sleeve) {
        // The read runs only after a successful build and may itself set error, so the test below
        // checks both outcomes.
        built = buildSleeveLabels(m_db, m_blanks, m_sleeveGrid->selectedKeys(), m_useFileNameS->isChecked(), &error);
        if (built)
            m_sleeveRows = readSleeveLabels(m_db, &error);
    } else {
        built = buildArtistLabels(m_db, m_blanks, m_artistGrid->selectedKeys(), m_useFileNameA->isChecked(), &error);
        if (built)
            m_artistRows = readArtistLabels(m_db, &error);
    }
    if (!built || !error.isEmpty()) {
        Prompter::current().error(QStringLiteral("The labels could not be prepared: ") + error);
        return false;
    }
    return true;
}

QString TPLabelsF::layoutProblem() const
{
    // Each kind's problem text comes only from its own panel values; an empty text means the
    // layout can be printed.
    if (m_kind == LabelKind::Sleeve)
        return sleeveLabelProblem(m_sleevePanel->values());
    return artistLabelProblem(m_artistPanel->values());
}

BandReport TPLabelsF::sleeveReport() const
{
    // Sleeve labels also need the descriptions, the currency and the sleeve image folder; the last
    // field is left empty.
    SleeveLabelContent content{m_descriptions, m_currency, SleevePictures(programFolders().sleeveImages), QString()};
    return sleeveLabelReport(m_sleevePanel->values(), m_sleeveRows, content);
}

BandReport TPLabelsF::artistReport() const
{
    return artistLabelReport(m_artistPanel->values(), m_artistRows);
}

void TPLabelsF::regenerate()
{
    // Edits made while a data page is shown leave the preview alone, since showPreviewPage()
    // redraws it on the way in.
    if (!previewShown())
        return;
    const QString problem = layoutProblem();
    QLabel *note = m_kind == LabelKind::Sleeve ? m_sleeveNote : m_artistNote;
    note->setText(problem);
    note->setVisible(!problem.isEmpty());
    // A layout that cannot print keeps the last sheet in view.
    if (problem.isEmpty())
        currentPreview()->setReport(m_kind == LabelKind::Sleeve ? sleeveReport() : artistReport());
    updateCommands();
}

void TPLabelsF::setBlanks(int blanks)
{
    // The count is clamped as in the dialog; for example, -5 becomes 0. On a data page only the
    // count changes, and the next preview uses it.
    m_blanks = qBound(0, blanks, kMaxBlankLabels);
    if (previewShown() && buildWorkTable())
        regenerate();
    updateCommands();
}

void TPLabelsF::askForBlanks()
{
    // Blanks only apply while a preview is shown, matching the commands that updateCommands()
    // enables.
    if (!previewShown())
        return;
    TLBlanksF dialog(m_blanks, this);
    if (dialog.exec() == QDialog::Accepted)
        setBlanks(dialog.blanks());
}

void TPLabelsF::removeBlanks()
{
    setBlanks(0);
}

void TPLabelsF::setShowPreviewBeforePrinting(bool on)
{
    m_showPreview = on;
    // The choice is stored in settings() at once, and the action is updated with its signals
    // blocked so that it does not call back here.
    settings().plabelsShowPreview = on;
    const QSignalBlocker block(m_showPreviewAction);
    m_showPreviewAction->setChecked(on);
}

void TPLabelsF::printLabels()
{
    if (!previewShown())
        return;
    // Open adjustment panels are closed before printing, and a layout problem stops printing with
    // the problem shown.
    m_sleevePanel->closeAdjustment();
    m_artistPanel->closeAdjustment();
    if (const QString problem = layoutProblem(); !problem.isEmpty()) {
        Prompter::current().error(problem);
        return;
    }
    // The report prints without the label outline; the preview keeps it.
    const BandReport report = m_kind == LabelKind::Sleeve ? sleeveReport() : artistReport();
    if (m_printHandler)
        m_printHandler(report, m_showPreview);
    regenerate();
}

bool TPLabelsF::printToPdf(const QString &file)
{
    if (!previewShown())
        return false;
    m_sleevePanel->closeAdjustment();
    m_artistPanel->closeAdjustment();
    Prompter &prompter = Prompter::current();
    if (const QString problem = layoutProblem(); !problem.isEmpty()) {
        prompter.error(problem);
        return false;
    }
    const ProgramFolders &folders = programFolders();
    // The target file is checked against the program folders before anything is written; any
    // problem text stops the export.
    if (const QString problem = OutputFile::problem(file, folders, QStringLiteral("labels"), OutputFile::Kind::Pdf);
        !problem.isEmpty()) {
        prompter.error(problem);
        return false;
    }
    const bool sleeve = m_kind == LabelKind::Sleeve;
    const BandReport report = sleeve ? sleeveReport() : artistReport();
    QString error;
    // The kind name is passed to writePdf along with the file; a failed write shows its error and
    // returns false.
    if (!report.writePdf(file, &error, sleeve ? QStringLiteral("Sleeve Labels") : QStringLiteral("Artist Labels"))) {
        prompter.error(error);
        return false;
    }
    return true;
}

void TPLabelsF::chooseFileAndPrintToPdf()
{
    if (!previewShown())
        return;
    const QString kind = m_kind == LabelKind::Sleeve ? QStringLiteral("Sleeve Labels") : QStringLiteral("Artist Labels");
    QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Print %1 to PDF File").arg(kind),
                                                programFolders().exports + kind + QStringLiteral(".pdf"),
                                                QStringLiteral("PDF files (*.pdf)"));
    if (file.isEmpty())
        return;
    // A name typed without the extension gets ".pdf" added, so "Sleeve Labels" becomes "Sleeve
    // Labels.pdf". The case-insensitive check leaves "LABELS.PDF" as it is.
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    printToPdf(file);
}

void TPLabelsF::openLabelSettings()
{
    if (!previewShown())
        return;
    // The current panel values are saved first, so the settings dialog reads them from the file.
    saveSetting(m_kind);
    const QString active = m_kind == LabelKind::Sleeve ? settings().sleeveLabelName : settings().artistLabelName;
    TLabelSetF dialog(active, m_kind, this);
    // A setting becomes active only on OK with a non-empty name; the names in settings() are what
    // loadSetting() reads below.
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.chosenSetting().isEmpty();
    if (chosen)
        (m_kind == LabelKind::Sleeve ? settings().sleeveLabelName : settings().artistLabelName) = dialog.chosenSetting();
    // The dialog may have renamed either active setting: both are read again.
    const LabelKind other = m_kind == LabelKind::Sleeve ? LabelKind::Artist : LabelKind::Sleeve;
    loadSetting(other);
    loadSetting(m_kind);
    regenerate();
}

void TPLabelsF::openDescriptions()
{
    TDetDescF dialog(m_descriptions, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog writes to the file, so the texts are read back from it rather than from the
    // dialog; Cancel keeps the old texts.
    m_descriptions = loadDetailDescriptions(detailDescriptionsFile());
    regenerate();
}

void TPLabelsF::openImageAdjustment()
{
    // Only sleeve labels that print the image have an image to place.
    if (m_kind != LabelKind::Sleeve || !m_sleevePanel->values().PrintSleeveImage)
        return;
    const SleeveLabelSetting &s = m_sleevePanel->values();
    m_imagePanel->open(s.imageRect(), s.layout);
    // At the right of the sheet, clear of the first labels it changes.
    const QPoint top = m_sleevePreview->mapTo(this, QPoint(0, 30));
    // The panel is placed 30 px from the right edge of the window; qMax keeps it from moving past
    // the window's left or top edge when the window is too narrow.
    m_imagePanel->move(qMax(0, width() - m_imagePanel->width() - 30), qMax(0, top.y()));
}

void TPLabelsF::updateSelectedCount()
{
    if (!m_selected)
        return; // still being built
    const DataGrid *grid = m_kind == LabelKind::Sleeve ? m_sleeveGrid : m_artistGrid;
    m_selected->setText(QStringLiteral("%1 Selected").arg(grid->selectedCount()));
}

void TPLabelsF::updateCommands()
{
    const bool preview = previewShown();
    const bool sleeve = m_kind == LabelKind::Sleeve;
    // Each kind command is enabled only while the other kind is shown, so switching to the current
    // kind is never offered.
    m_sleeveKind->setEnabled(!sleeve);
    m_sleeveButton->setEnabled(!sleeve);
    m_artistKind->setEnabled(sleeve);
    m_artistButton->setEnabled(sleeve);
    m_labelSettings->setEnabled(preview);
    m_selectAll->setEnabled(!preview);
    m_clearSelections->setEnabled(!preview);
    m_printSleeve->setVisible(sleeve);
    m_printArtist->setVisible(!sleeve);
    m_printSleeve->setEnabled(preview && sleeve);
    m_printArtist->setEnabled(preview && !sleeve);
    m_printPdf->setText(sleeve ? QStringLiteral("Print Sleeve Labels to PDF File...")
                               : QStringLiteral("Print Artist Labels to PDF File..."));
    m_printPdf->setEnabled(preview);
    m_printButton->setEnabled(preview);
    m_viewButton->setEnabled(preview);
    for (QAction *a : {m_addBlanks, m_addBlankStrips})
        a->setEnabled(preview);
    // The remove commands also need a blank count above zero.
    for (QAction *a : {m_removeBlanks, m_removeBlankStrips})
        a->setEnabled(preview && m_blanks > 0);
    for (QAction *a : QList<QAction *>{m_wholePage, m_pageWidth} + m_percents)
        a->setEnabled(preview);

    PagePreview *p = currentPreview();
    // Page navigation and the page text need a shown preview that has pages; otherwise the label
    // reads "Page Info".
    const bool shown = preview && p->pageCount() > 0;
    m_priorPage->setEnabled(shown && p->canGoPrior());
    m_priorButton->setEnabled(shown && p->canGoPrior());
    m_nextPage->setEnabled(shown && p->canGoNext());
    m_nextButton->setEnabled(shown && p->canGoNext());
    m_pageLabel->setText(shown ? p->pageText() : QStringLiteral("Page Info"));
    m_pageLabel->setEnabled(shown);
    // The checked zoom action follows the preview's own zoom. For a percentage, only the action
    // whose data equals zoomPercent() is checked, and when none matches none is checked.
    switch (p->zoom()) {
    case PagePreview::Zoom::WholePage: m_wholePage->setChecked(true); break;
    case PagePreview::Zoom::PageWidth: m_pageWidth->setChecked(true); break;
    case PagePreview::Zoom::Percent:
        for (QAction *a : std::as_const(m_percents))
            a->setChecked(a->data().toInt() == p->zoomPercent());
        break;
    }
}

void TPLabelsF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show clears the grids, so showing the window again keeps the user's
    // selection.
    if (m_opened)
        return;
    m_opened = true;
    // The grids start with nothing selected ("0 Selected").
    m_sleeveGrid->clearSelection();
    m_artistGrid->clearSelection();
    updateSelectedCount();
}

// Every close, whether by Close, the menu or accept, passes through done(), so grid layouts and
// both kinds' settings are saved here. A failed setting save shows its error, but the window still
// closes.
void TPLabelsF::done(int result)
{
    m_sleevePanel->closeAdjustment();
    m_artistPanel->closeAdjustment();
    m_sleeveGrid->saveLayout(gridLayoutFile(LabelKind::Sleeve), QStringLiteral("SleeveTable"));
    m_artistGrid->saveLayout(gridLayoutFile(LabelKind::Artist), QStringLiteral("ArtistsTable"));
    saveSetting(LabelKind::Sleeve);
    saveSetting(LabelKind::Artist);
    QDialog::done(result);
}
