/*
 * Previews a BandReport page by page and prints it, exports it to PDF or hands it to a save
 * handler. There are three constructors. One takes a Layout function that re-lays the report
 * whenever paper, margins or header and footer settings change. One takes a Collector, whose rows
 * are gathered in timed slices on the event loop while the pages made so far are shown. One takes
 * a finished report. Each calls build, which makes the toolbar, margins bar, PageView, gathering
 * bar and status line, and registers each action by object name for action() to find. Print, PDF
 * export and Save do nothing until isComplete.
 */
#include "reports/ui/TGridReportPreviewF.h"

#include "app/ProgramFolders.h"
#include "platform/Prompter.h"
#include "platform/ui/PageView.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QToolButton>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

TGridReportPreviewF::TGridReportPreviewF(Layout layout, const GridReportPrint::PrintSettings &settings,
                                         const QString &title, QWidget *parent)
    : QDialog(parent), m_layout(std::move(layout)), m_settings(settings), m_title(title)
{
    // The report is laid out with the starting settings before build, because build hands m_report
    // to the PageView.
    m_report = m_layout(m_settings);
    build();
}

namespace {

// Rows gathered before the preview first shows: more than one page holds.
constexpr int kFirstRows = 500;
// How long one slice of gathering may keep the window from its events.
constexpr int kSliceMs = 40;

} // namespace

TGridReportPreviewF::TGridReportPreviewF(std::shared_ptr<GridReportPrint::Collector> lines, const QDate &printedOn,
                                         const GridReportPrint::PrintSettings &settings, const QString &title,
                                         QWidget *parent)
    : QDialog(parent), m_settings(settings), m_title(title), m_lines(std::move(lines)), m_printedOn(printedOn)
{
    // The function reads the collector each time it runs, so every later call lays out all rows
    // gathered so far. Setting m_layout also makes Page Setup, the margin boxes and the header and
    // footer toggles available.
    m_layout = [this](const GridReportPrint::PrintSettings &s) {
        return GridReportPrint::makeReport(m_lines->content(), s, m_printedOn, m_lines->lineCount());
    };
    // The first 500 rows are gathered before the window shows; the rest follow through gatherMore.
    m_lines->step(kFirstRows);
    m_report = m_layout(m_settings);
    build();
    showGathering();
    updateStatus();
    if (!m_lines->done())
        QTimer::singleShot(0, this, &TGridReportPreviewF::gatherMore);
}

void TGridReportPreviewF::gatherMore()
{
    // Once gathering is done or cancelled, the chain of single-shot calls ends here; a call
    // already queued before cancelLayout returns at once.
    if (!m_lines || m_lines->done() || m_cancelled)
        return;
    QElapsedTimer slice;
    slice.start();
    // Rows are taken 250 at a time until 40 ms have passed; elapsed time is checked only between
    // steps, so a slow step can overrun the slice.
    while (!m_lines->done() && slice.elapsed() < kSliceMs)
        m_lines->step(250);
    // The whole report is laid out again from every row gathered so far and given to the view
    // through addPages, whereas relayout uses setReport.
    m_report = m_layout(m_settings);
    m_preview->addPages(m_report);
    showGathering();
    updateStatus();
    if (!m_lines->done())
        QTimer::singleShot(0, this, &TGridReportPreviewF::gatherMore);
}

void TGridReportPreviewF::showGathering()
{
    const bool busy = !isComplete();
    if (m_lines) {
        // The page count the finished report will have feeds the status line while pages are still
        // missing; with 1200 of 5000 rows done, the text might read "Laying out the pages: 30 of
        // 120".
        m_totalPages = GridReportPrint::pageCount(m_lines->content(), m_settings, m_lines->lineCount());
        m_gatherText->setText(QStringLiteral("Laying out the pages: %1 of %2")
                                  .arg(QLocale().toString(m_report.pageCount()), QLocale().toString(m_totalPages)));
        // The maximum is at least 1, because a 0-to-0 range would make the QProgressBar show a
        // busy indicator instead of progress.
        m_gatherProgress->setRange(0, qMax(1, m_lines->rowCount()));
        m_gatherProgress->setValue(m_lines->rowsDone());
    }
    m_gatherBar->setVisible(busy);
    for (const char *name : {"MnPrint", "MnExportPdf", "MnSave"})
        action(name)->setEnabled(!busy);
}

void TGridReportPreviewF::cancelLayout()
{
    // The flag is set first so that a gatherMore already queued returns without stepping the
    // collector.
    m_cancelled = true;
    reject();
}

TGridReportPreviewF::TGridReportPreviewF(const BandReport &report, const GridReportPrint::PrintSettings &settings,
                                         const QString &title, QWidget *parent)
    : QDialog(parent), m_report(report), m_settings(settings), m_title(title)
{
    // With no layout function, build hides Page Setup and the header and footer toggles and
    // disables the margin boxes.
    build();
}

QAction *TGridReportPreviewF::action(const char *name) const
{
    // An unknown name gives a null pointer, and the callers here use the result without checking.
    return m_actions.value(QLatin1String(name));
}

void TGridReportPreviewF::build()
{
    setObjectName(QStringLiteral("GridReportPreviewF"));
    setWindowTitle(QStringLiteral("Print Preview - ") + m_title);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    m_preview = new PageView(this);
    m_preview->setObjectName(QStringLiteral("PagePreview"));
    m_preview->setReport(m_report);
    m_preview->fitPageWidth();

    auto *tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("TbPreview"));
    // Every toolbar action is stored in m_actions under its object name; an empty run function
    // leaves it unconnected.
    auto add = [this, tools](const char *name, const QString &text, std::function<void()> run) {
        QAction *a = tools->addAction(text);
        a->setObjectName(QLatin1String(name));
        m_actions.insert(QLatin1String(name), a);
        if (run)
            connect(a, &QAction::triggered, this, std::move(run));
        return a;
    };
    add("MnPrint", QStringLiteral("Print"), [this] { printReport(); });
    QAction *setup = add("MnPageSetup", QStringLiteral("Page Setup"), [this] { pageSetup(); });
    // A finished report cannot be laid out again, so Page Setup shows only when there is a layout
    // function.
    setup->setVisible(bool(m_layout));
    QAction *save = add("MnSave", QStringLiteral("Save"), [this] {
        // Save checks completeness itself as well as being disabled while rows are still gathered.
        if (m_save && isComplete())
            m_save(m_report);
    });
    // Hidden until setSaveHandler supplies a non-empty handler.
    save->setVisible(false);
    add("MnExportPdf", QStringLiteral("Export to PDF"), [this] {
        // Proposes the exports folder plus the title plus ".pdf"; cancelling the file dialog gives
        // an empty name and nothing is written.
        const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Export to PDF"),
                                                          programFolders().exports + m_title + QStringLiteral(".pdf"),
                                                          QStringLiteral("PDF files (*.pdf)"));
        if (!file.isEmpty())
            exportPdf(file);
    });
    tools->addSeparator();
    add("MnWholePage", QStringLiteral("Whole Page"), [this] { m_preview->fitWholePage(); });
    add("MnPageWidth", QStringLiteral("Page Width"), [this] { m_preview->fitPageWidth(); });
    add("MnZoom100", QStringLiteral("100%"), [this] { m_preview->setZoomPercent(100); });
    add("MnPriorPage", QStringLiteral("Prior Page"), [this] { m_preview->priorPage(); });
    add("MnNextPage", QStringLiteral("Next Page"), [this] { m_preview->nextPage(); });
    m_page = new QLabel;
    m_page->setObjectName(QStringLiteral("LbPage"));
    tools->addWidget(m_page);
    tools->addSeparator();
    // The bars and the page header and footer: one drop-down of toggles.
    auto *options = new QMenu(this);
    options->setObjectName(QStringLiteral("PmOptions"));
    auto toggle = [&](const char *name, const QString &text, bool on, std::function<void(bool)> changed) {
        QAction *a = options->addAction(text);
        a->setObjectName(QLatin1String(name));
        m_actions.insert(QLatin1String(name), a);
        a->setCheckable(true);
        a->setChecked(on);
        connect(a, &QAction::toggled, this, std::move(changed));
        return a;
    };
    // The bar toggles only show or hide widgets; the header and footer toggles change the pages
    // and so call relayout.
    toggle("MnMarginBar", QStringLiteral("Show the Margins Bar"), m_settings.marginBar, [this](bool on) {
        m_settings.marginBar = on;
        showBars();
    });
    toggle("MnStatusBar", QStringLiteral("Show the Status Bar"), m_settings.statusBar, [this](bool on) {
        m_settings.statusBar = on;
        showBars();
    });
    QAction *header = toggle("MnPageHeader", QStringLiteral("Print Page Header"), m_settings.pageHeader, [this](bool on) {
        m_settings.pageHeader = on;
        relayout();
    });
    QAction *footer = toggle("MnPageFooter", QStringLiteral("Print Page Footer"), m_settings.pageFooter, [this](bool on) {
        m_settings.pageFooter = on;
        relayout();
    });
    header->setVisible(bool(m_layout));
    footer->setVisible(bool(m_layout));
    auto *optionsButton = new QToolButton;
    optionsButton->setObjectName(QStringLiteral("BtOptions"));
    optionsButton->setText(QStringLiteral("Options"));
    optionsButton->setMenu(options);
    optionsButton->setPopupMode(QToolButton::InstantPopup);
    tools->addWidget(optionsButton);
    tools->addSeparator();
    add("MnClose", QStringLiteral("Close"), [this] { accept(); });

    // The margins bar: the page's margins in inches.
    m_marginBar = new QWidget;
    m_marginBar->setObjectName(QStringLiteral("PnMargins"));
    auto *bar = new QHBoxLayout(m_marginBar);
    bar->setContentsMargins(6, 2, 6, 2);
    const char *names[] = {"EdMarginLeft", "EdMarginTop", "EdMarginRight", "EdMarginBottom"};
    const char *labels[] = {"Left", "Top", "Right", "Bottom"};
    bar->addWidget(new QLabel(QStringLiteral("Margins (inches):")));
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = new QDoubleSpinBox;
        m_margins[i]->setObjectName(QLatin1String(names[i]));
        // Margins run from 0 to 2.5 inches in steps of 0.05.
        m_margins[i]->setRange(0, 2.5);
        m_margins[i]->setSingleStep(0.05);
        m_margins[i]->setDecimals(2);
        m_margins[i]->setEnabled(bool(m_layout));
        bar->addWidget(new QLabel(QLatin1String(labels[i])));
        bar->addWidget(m_margins[i]);
        // A change in any box rebuilds all four margins from the boxes and lays the report out
        // again. m_updating mutes this while showBars writes the boxes; otherwise each of its four
        // setValue calls would lay out with partly changed margins.
        connect(m_margins[i], &QDoubleSpinBox::valueChanged, this, [this] {
            if (m_updating)
                return;
            m_settings.margins = QMarginsF(m_margins[0]->value(), m_margins[1]->value(), m_margins[2]->value(),
                                           m_margins[3]->value());
            relayout();
        });
    }
    bar->addStretch(1);

    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("LbStatus"));
    m_status->setFrameShape(QFrame::StyledPanel);

    // The pages still being laid out: how far, and a way to stop.
    m_gatherBar = new QWidget;
    m_gatherBar->setObjectName(QStringLiteral("PnLayout"));
    auto *gather = new QHBoxLayout(m_gatherBar);
    gather->setContentsMargins(6, 3, 6, 3);
    m_gatherText = new QLabel;
    m_gatherText->setObjectName(QStringLiteral("LbLayout"));
    m_gatherProgress = new QProgressBar;
    m_gatherProgress->setObjectName(QStringLiteral("PbLayout"));
    m_gatherProgress->setTextVisible(false);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("BtCancelLayout"));
    connect(cancel, &QPushButton::clicked, this, &TGridReportPreviewF::cancelLayout);
    m_gatherProgress->setFixedWidth(260);
    gather->addWidget(m_gatherText);
    gather->addWidget(m_gatherProgress);
    gather->addStretch(1);
    gather->addWidget(cancel);
    // Stays hidden until showGathering finds the report incomplete; only the Collector constructor
    // and relayout call it.
    m_gatherBar->setVisible(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(m_marginBar);
    layout->addWidget(m_preview, 1);
    layout->addWidget(m_gatherBar);
    layout->addWidget(m_status);

    connect(m_preview, &PageView::pageChanged, this, &TGridReportPreviewF::updateStatus);
    // showBars fills the margin boxes while muted, so building the window does not trigger a
    // layout.
    showBars();
    updateStatus();
    resize(1000, 900);
}

void TGridReportPreviewF::setSaveHandler(std::function<void(const BandReport &)> save)
{
    m_save = std::move(save);
    action("MnSave")->setVisible(bool(m_save));
}

void TGridReportPreviewF::showBars()
{
    m_updating = true;
    m_margins[0]->setValue(m_settings.margins.left());
    m_margins[1]->setValue(m_settings.margins.top());
    m_margins[2]->setValue(m_settings.margins.right());
    m_margins[3]->setValue(m_settings.margins.bottom());
    m_updating = false;
    m_marginBar->setVisible(m_settings.marginBar);
    m_status->setVisible(m_settings.statusBar);
}

void TGridReportPreviewF::relayout()
{
    if (!m_layout)
        return;
    m_report = m_layout(m_settings);
    m_preview->setReport(m_report);
    // With a collector, the progress bar, the page text and the export buttons are brought in line
    // with the new settings.
    if (m_lines)
        showGathering();
    updateStatus();
}

void TGridReportPreviewF::updateStatus()
{
    // While pages are still being laid out, the count is the whole report's.
    const QString pageText = isComplete() ? m_preview->pageText()
                                          : QStringLiteral("Page %1 of %2").arg(m_preview->currentPage()).arg(m_totalPages);
    m_page->setText(QStringLiteral("  ") + pageText + QStringLiteral("  "));
    action("MnPriorPage")->setEnabled(m_preview->canGoPrior());
    action("MnNextPage")->setEnabled(m_preview->canGoNext());
    // The paper size is read in inches, matching the QPageSize::Inch used when printing, and shows
    // as "Paper 8.50 x 11.00 in".
    const QSizeF paper = m_report.setup().paperSize;
    m_status->setText(QStringLiteral("  %1    Paper %2 x %3 in").arg(pageText)
                          .arg(paper.width(), 0, 'f', 2)
                          .arg(paper.height(), 0, 'f', 2));
}

bool TGridReportPreviewF::printReport()
{
    if (!isComplete())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Records"));
    printer.setPageSize(QPageSize(m_report.setup().paperSize, QPageSize::Inch));
    QPrintDialog dialog(&printer, this);
    // Cancelling the print dialog returns false without printing.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return m_report.print(&printer);
}

bool TGridReportPreviewF::exportPdf(const QString &fileName)
{
    if (!isComplete())
        return false;
    QString error;
    // The title is passed to writePdf; on failure the file name and the error text are shown
    // together.
    if (!m_report.writePdf(fileName, &error, m_title)) {
        Prompter::current().error(QStringLiteral("The report could not be written to\n") + fileName + QStringLiteral("\n\n")
                                  + error);
        return false;
    }
    return true;
}

void TGridReportPreviewF::pageSetup()
{
    if (!m_layout)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // The page setup dialog starts from the current settings in inches, and the accepted paper and
    // margins are read back in inches.
    printer.setPageSize(QPageSize(m_settings.paper, QPageSize::Inch));
    printer.setPageMargins(QMarginsF(m_settings.margins.left(), m_settings.margins.top(), m_settings.margins.right(),
                                     m_settings.margins.bottom()),
                           QPageLayout::Inch);
    QPageSetupDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QPageLayout page = printer.pageLayout();
    // fullRect follows the orientation, so choosing landscape Letter stores a paper of 11 by 8.5
    // inches.
    m_settings.paper = page.fullRect(QPageLayout::Inch).size();
    m_settings.margins = page.margins(QPageLayout::Inch);
    // showBars updates the boxes while muted, then a single relayout applies the new paper and
    // margins.
    showBars();
    relayout();
}
