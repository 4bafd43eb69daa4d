#include "reports/ui/TGridReportPreviewF.h"

#include "app/ProgramFolders.h"
#include "platform/Prompter.h"
#include "platform/ui/PagePreview.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

TGridReportPreviewF::TGridReportPreviewF(Layout layout, const GridReportPrint::PrintSettings &settings,
                                         const QString &title, QWidget *parent)
    : QDialog(parent), m_layout(std::move(layout)), m_settings(settings), m_title(title)
{
    m_report = m_layout(m_settings);
    build();
}

TGridReportPreviewF::TGridReportPreviewF(const BandReport &report, const GridReportPrint::PrintSettings &settings,
                                         const QString &title, QWidget *parent)
    : QDialog(parent), m_report(report), m_settings(settings), m_title(title)
{
    build();
}

QAction *TGridReportPreviewF::action(const char *name) const
{
    return m_actions.value(QLatin1String(name));
}

void TGridReportPreviewF::build()
{
    setObjectName(QStringLiteral("GridReportPreviewF"));
    setWindowTitle(QStringLiteral("Print Preview - ") + m_title);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    m_preview = new PagePreview(this);
    m_preview->setObjectName(QStringLiteral("PagePreview"));
    m_preview->setReport(m_report);
    m_preview->fitPageWidth();

    auto *tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("TbPreview"));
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
    setup->setVisible(bool(m_layout));
    QAction *save = add("MnSave", QStringLiteral("Save"), [this] {
        if (m_save)
            m_save(m_report);
    });
    save->setVisible(false);
    add("MnExportPdf", QStringLiteral("Export to PDF"), [this] {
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
        m_margins[i]->setRange(0, 2.5);
        m_margins[i]->setSingleStep(0.05);
        m_margins[i]->setDecimals(2);
        m_margins[i]->setEnabled(bool(m_layout));
        bar->addWidget(new QLabel(QLatin1String(labels[i])));
        bar->addWidget(m_margins[i]);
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

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(m_marginBar);
    layout->addWidget(m_preview, 1);
    layout->addWidget(m_status);

    connect(m_preview, &PagePreview::pageChanged, this, &TGridReportPreviewF::updateStatus);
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
    updateStatus();
}

void TGridReportPreviewF::updateStatus()
{
    m_page->setText(QStringLiteral("  ") + m_preview->pageText() + QStringLiteral("  "));
    action("MnPriorPage")->setEnabled(m_preview->canGoPrior());
    action("MnNextPage")->setEnabled(m_preview->canGoNext());
    const QSizeF paper = m_report.setup().paperSize;
    m_status->setText(QStringLiteral("  %1    Paper %2 x %3 in").arg(m_preview->pageText())
                          .arg(paper.width(), 0, 'f', 2)
                          .arg(paper.height(), 0, 'f', 2));
}

bool TGridReportPreviewF::printReport()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Records"));
    printer.setPageSize(QPageSize(m_report.setup().paperSize, QPageSize::Inch));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return m_report.print(&printer);
}

bool TGridReportPreviewF::exportPdf(const QString &fileName)
{
    QString error;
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
    printer.setPageSize(QPageSize(m_settings.paper, QPageSize::Inch));
    printer.setPageMargins(QMarginsF(m_settings.margins.left(), m_settings.margins.top(), m_settings.margins.right(),
                                     m_settings.margins.bottom()),
                           QPageLayout::Inch);
    QPageSetupDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QPageLayout page = printer.pageLayout();
    m_settings.paper = page.fullRect(QPageLayout::Inch).size();
    m_settings.margins = page.margins(QPageLayout::Inch);
    showBars();
    relayout();
}
