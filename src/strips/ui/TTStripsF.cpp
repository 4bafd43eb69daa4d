#include "strips/ui/TTStripsF.h"

#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/Settings.h"
#include "platform/Prompter.h"
#include "platform/ui/PagePreview.h"
#include "strips/ActivePrintSetting.h"
#include "strips/PrintQueue.h"
#include "strips/ui/TPBlanksF.h"
#include "strips/ui/TSide78F.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString recordType()
{
    return settings().recordType == QLatin1String("78") ? QStringLiteral("78") : QStringLiteral("45");
}

} // namespace

TTStripsF::TTStripsF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TStripsF"));
    setWindowTitle(QStringLiteral("Title Strips Print Preview"));
    setSizeGripEnabled(true);
    resize(740, 600);

    m_preview = new PagePreview(this);
    m_preview->setContextMenuPolicy(Qt::CustomContextMenu);
    m_preview->previewWidget()->setContextMenuPolicy(Qt::NoContextMenu);

    m_note78 = new QLabel(QStringLiteral("78's use A Side Settings for both strips."), this);
    m_note78->setObjectName(QStringLiteral("Lb78Note"));

    buildMenus();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar());
    layout->addWidget(m_toolBar);
    layout->addWidget(m_preview, 1);
    layout->addWidget(m_note78);

    connect(m_preview, &PagePreview::pageChanged, this, [this] { updateMenus(); });
    connect(m_preview, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu menu(this);
        menu.addActions(m_viewMenu->actions());
        menu.exec(m_preview->mapToGlobal(pos));
    });
}

TTStripsF::~TTStripsF() = default;

void TTStripsF::buildMenus()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu"));

    m_fileMenu = bar->addMenu(QStringLiteral("&File"));
    m_changeType = m_fileMenu->addAction(QStringLiteral("Change to 78 Strips"), this, &TTStripsF::changeRecordType);
    m_changeType->setObjectName(QStringLiteral("MnChangeType"));
    m_fileMenu->addSeparator();
    QAction *records = m_fileMenu->addAction(QStringLiteral("Go to Records"), this, &TTStripsF::goToRecords);
    records->setObjectName(QStringLiteral("MnGoToRecords"));
    QAction *close = m_fileMenu->addAction(QStringLiteral("Close"), this, &QDialog::reject);
    close->setObjectName(QStringLiteral("MnClose"));

    m_printMenu = bar->addMenu(QStringLiteral("&Print"));
    m_print = m_printMenu->addAction(QStringLiteral("Print Title Strips"), this, &TTStripsF::MnPrintStripsClick);
    m_print->setObjectName(QStringLiteral("MnPrintStrips"));
    m_printPdf = m_printMenu->addAction(QStringLiteral("Print Title Strips to PDF File..."), this,
                                        &TTStripsF::printToPdfClick);
    m_printPdf->setObjectName(QStringLiteral("MnPrintPdf"));
    m_printMenu->addSeparator();
    m_addBlanks = m_printMenu->addAction(QStringLiteral("Add Blank Strips"), this, &TTStripsF::MnBlanksClick);
    m_addBlanks->setObjectName(QStringLiteral("MnBlanks"));
    m_removeBlanks = m_printMenu->addAction(QStringLiteral("Remove Blank Strips"), this, &TTStripsF::MnNoBlanksClick);
    m_removeBlanks->setObjectName(QStringLiteral("MnNoBlanks"));

    m_viewMenu = bar->addMenu(QStringLiteral("&View"));
    auto *zoom = new QActionGroup(this);
    m_wholePage = m_viewMenu->addAction(QStringLiteral("Whole Page"), this, [this] {
        m_preview->fitWholePage();
        updateMenus();
    });
    m_wholePage->setObjectName(QStringLiteral("MnWholePage"));
    m_pageWidth = m_viewMenu->addAction(QStringLiteral("Page Width"), this, [this] {
        m_preview->fitPageWidth();
        updateMenus();
    });
    m_pageWidth->setObjectName(QStringLiteral("MnPageWidth"));
    QMenu *percent = m_viewMenu->addMenu(QStringLiteral("Percentage"));
    for (int p : {50, 75, 100, 150, 200}) {
        QAction *a = percent->addAction(QStringLiteral("%1%").arg(p), this, [this, p] {
            m_preview->setZoomPercent(p);
            updateMenus();
        });
        a->setObjectName(QStringLiteral("Mn%1").arg(p));
        a->setData(p);
        m_percents << a;
    }
    for (QAction *a : QList<QAction *>{m_wholePage, m_pageWidth} + m_percents) {
        a->setCheckable(true);
        zoom->addAction(a);
    }
    m_viewMenu->addSeparator();
    m_priorPage = m_viewMenu->addAction(QStringLiteral("< Previous Page"), this, [this] { m_preview->priorPage(); });
    m_priorPage->setObjectName(QStringLiteral("MnPriorPage"));
    m_nextPage = m_viewMenu->addAction(QStringLiteral("Next Page >"), this, [this] { m_preview->nextPage(); });
    m_nextPage->setObjectName(QStringLiteral("MnNextPage"));
    m_viewMenu->addSeparator();
    m_settingsStrips = m_viewMenu->addAction(QStringLiteral("Show Settings Strips"), this,
                                             &TTStripsF::toggleSettingsStrips);
    m_settingsStrips->setObjectName(QStringLiteral("MnSettingsStrips"));

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto button = [this](const QString &name, const QString &text, const QString &hint) {
        auto *b = new QToolButton(m_toolBar);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        m_toolBar->addWidget(b);
        return b;
    };
    QToolButton *recordsButton = button(QStringLiteral("BtRecords"), QStringLiteral("Records"),
                                        QStringLiteral("Go to the Records screen"));
    connect(recordsButton, &QToolButton::clicked, this, &TTStripsF::goToRecords);
    m_printButton = button(QStringLiteral("BtPrint"), QStringLiteral("Print"), QStringLiteral("Print menu"));
    m_printButton->setMenu(m_printMenu);
    m_printButton->setPopupMode(QToolButton::MenuButtonPopup);
    connect(m_printButton, &QToolButton::clicked, this, &TTStripsF::MnPrintStripsClick);
    QToolButton *viewButton = button(QStringLiteral("BtView"), QStringLiteral("View"), QStringLiteral("View menu"));
    viewButton->setMenu(m_viewMenu);
    viewButton->setPopupMode(QToolButton::InstantPopup);
    m_toolBar->addSeparator();
    m_priorButton = button(QStringLiteral("BtPrior"), QStringLiteral("Prior"), QStringLiteral("Previous page"));
    connect(m_priorButton, &QToolButton::clicked, this, [this] { m_preview->priorPage(); });
    m_pageLabel = new QLabel(m_toolBar);
    m_pageLabel->setObjectName(QStringLiteral("LbPage"));
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    m_toolBar->addWidget(m_pageLabel);
    m_nextButton = button(QStringLiteral("BtNext"), QStringLiteral("Next"), QStringLiteral("Next page"));
    connect(m_nextButton, &QToolButton::clicked, this, [this] { m_preview->nextPage(); });
    m_toolBar->addSeparator();
    QToolButton *closeButton = button(QStringLiteral("BtClose"), QStringLiteral("Close"),
                                      QStringLiteral("Close the Title Strips screen"));
    connect(closeButton, &QToolButton::clicked, this, &QDialog::reject);

    m_menuBar = bar;
}

void TTStripsF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_opened) {
        m_opened = true;
        FormShow();
    }
}

void TTStripsF::FormShow()
{
    m_opened = true;
    m_blanks = 0;
    Settings &config = settings();
    if (recordType() == QLatin1String("78") && config.prefs.show78Side) {
        TSide78F side(config.side78, this);
        side.exec();
        config.side78 = side.side();
        config.prefs.show78Side = !side.alwaysUseThisOption();
    }
    const ProgramFolders &folders = programFolders();
    m_pictures = StripPictures({folders.strips45, folders.strips78, folders.stars});

    PrintQueueOptions options;
    options.recordType = recordType();
    options.side78 = config.side78;
    options.order = config.prefs.tsPrintOrder;
    options.noStripsMessage = config.prefs.noStrips;
    const PrintQueueResult result = BuildPrintQueue(options);
    if (!result.ok)
        Prompter::current().error(result.error);
    m_hasRows = result.ok && result.hasRows;
    QString error;
    m_rows = m_hasRows ? ReadPrintQueue(Database::connection(), &error) : QList<StripRow>();
    m_samples = ReadDemoRows(Database::connection(), &error);

    LoadPrintSettings();
    m_showTitles = m_hasRows;
    m_preview->fitPageWidth();
    ApplyStripLayout();
    if (!m_showTitles)
        m_preview->fitWholePage();
    updateMenus();
}

void TTStripsF::LoadPrintSettings()
{
    bool changed = false;
    m_settings = loadPrintSetting(activePrintSettingPath(recordType()), recordType(), m_chooser, &changed);
    ReloadHiddenStripSettings();
    updateCaption();
    m_note78->setVisible(m_settings.is78());
}

void TTStripsF::updateCaption()
{
    const QString file = recordType() == QLatin1String("78") ? settings().printName78 : settings().printName45;
    setWindowTitle(QStringLiteral("Title Strips - Printer Setting: ") + StripSettings::displayName(file));
}

void TTStripsF::ApplyStripLayout()
{
    ::ApplyStripLayout(m_settings, true);
    if (m_showTitles)
        m_preview->setReport(stripReport(m_settings, m_rows, m_pictures));
    else
        m_preview->setReport(sampleReport(m_settings, m_samples, m_pictures));
    updateMenus();
}

void TTStripsF::rebuildQueue()
{
    const Settings &config = settings();
    PrintQueueOptions options;
    options.recordType = recordType();
    options.blanks = m_blanks;
    options.side78 = config.side78;
    options.order = config.prefs.tsPrintOrder;
    options.noStripsMessage = config.prefs.noStrips;
    const PrintQueueResult result = BuildPrintQueue(options);
    if (!result.ok) {
        Prompter::current().error(result.error);
        return;
    }
    m_hasRows = result.hasRows;
    QString error;
    m_rows = m_hasRows ? ReadPrintQueue(Database::connection(), &error) : QList<StripRow>();
    if (!m_hasRows)
        m_showTitles = false;
    ApplyStripLayout();
}

void TTStripsF::setBlanks(int blanks)
{
    m_blanks = qBound(0, blanks, kMaxBlankStrips);
    rebuildQueue();
}

void TTStripsF::MnBlanksClick()
{
    TPBlanksF dialog(m_blanks, this);
    if (dialog.exec() == QDialog::Accepted)
        setBlanks(dialog.blanks());
}

void TTStripsF::MnNoBlanksClick()
{
    setBlanks(0);
}

void TTStripsF::toggleSettingsStrips()
{
    if (!m_hasRows)
        return;
    if (m_showTitles) {
        m_savedPage = m_preview->currentPage();
        m_savedZoom = int(m_preview->zoom());
        m_savedPercent = m_preview->zoomPercent();
        m_showTitles = false;
        ApplyStripLayout();
        m_preview->fitWholePage();
    } else {
        m_showTitles = true;
        switch (PagePreview::Zoom(m_savedZoom)) {
        case PagePreview::Zoom::WholePage: m_preview->fitWholePage(); break;
        case PagePreview::Zoom::PageWidth: m_preview->fitPageWidth(); break;
        case PagePreview::Zoom::Percent: m_preview->setZoomPercent(m_savedPercent); break;
        }
        ApplyStripLayout();
        m_preview->setCurrentPage(m_savedPage);
    }
    updateMenus();
}

void TTStripsF::changeRecordType()
{
    settings().recordType = recordType() == QLatin1String("78") ? QStringLiteral("45") : QStringLiteral("78");
    FormShow();
}

void TTStripsF::goToRecords()
{
    done(ResultGoToRecords);
}

bool TTStripsF::printOn(QPagedPaintDevice *device)
{
    if (!m_hasRows || !device)
        return false;
    // The preprinted strips' outline is drawn in the preview only.
    const BandReport report = stripReport(m_settings, m_rows, m_pictures);
    if (!report.print(device, false)) {
        Prompter::current().error(QStringLiteral("The title strips could not be printed."));
        return false;
    }
    afterPrinting();
    return true;
}

bool TTStripsF::printToPdf(const QString &fileName)
{
    if (!m_hasRows)
        return false;
    QString error;
    if (!stripReport(m_settings, m_rows, m_pictures).writePdf(fileName, &error, QStringLiteral("Title Strips"))) {
        Prompter::current().error(error);
        return false;
    }
    afterPrinting();
    return true;
}

bool TTStripsF::afterPrinting()
{
    if (UnmarkPrintedRecords(recordType(), settings().prefs.showAfterPrintDialog)) {
        done(QDialog::Rejected);
        return true;
    }
    return false;
}

void TTStripsF::MnPrintStripsClick()
{
    if (!m_hasRows || !m_showTitles)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Title Strips"));
    printer.setFullPage(true);
    const BandPageSetup page = stripReport(m_settings, {}, m_pictures).setup();
    printer.setPageSize(QPageSize(page.paperSize, QPageSize::Inch, QString(), QPageSize::ExactMatch));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print Title Strips"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    printOn(&printer);
}

void TTStripsF::printToPdfClick()
{
    if (!m_hasRows || !m_showTitles)
        return;
    QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Print Title Strips to PDF File"),
                                                programFolders().exports + QStringLiteral("Title Strips.pdf"),
                                                QStringLiteral("PDF files (*.pdf)"));
    if (file.isEmpty())
        return;
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    printToPdf(file);
}

void TTStripsF::updateMenus()
{
    const bool titles = m_showTitles && m_hasRows;
    const bool is78 = recordType() == QLatin1String("78");
    m_changeType->setText(is78 ? QStringLiteral("Change to 45 Strips") : QStringLiteral("Change to 78 Strips"));
    m_print->setEnabled(titles);
    m_printPdf->setEnabled(titles);
    m_printButton->setEnabled(titles);
    m_addBlanks->setEnabled(titles);
    m_removeBlanks->setEnabled(titles && m_blanks > 0);

    const int page = m_preview->currentPage();
    const int pages = m_preview->pageCount();
    m_priorPage->setEnabled(titles && page > 1);
    m_priorButton->setEnabled(titles && page > 1);
    m_nextPage->setEnabled(titles && page < pages);
    m_nextButton->setEnabled(titles && page < pages);
    m_pageLabel->setText(m_preview->pageText());
    m_pageLabel->setEnabled(titles);

    m_settingsStrips->setEnabled(m_hasRows);
    m_settingsStrips->setText(m_showTitles ? QStringLiteral("Show Settings Strips")
                                           : QStringLiteral("Show Title Strips"));

    switch (m_preview->zoom()) {
    case PagePreview::Zoom::WholePage: m_wholePage->setChecked(true); break;
    case PagePreview::Zoom::PageWidth: m_pageWidth->setChecked(true); break;
    case PagePreview::Zoom::Percent:
        for (QAction *a : std::as_const(m_percents))
            a->setChecked(a->data().toInt() == m_preview->zoomPercent());
        break;
    }
}

int showTitleStripsWindow(QWidget *parent)
{
    TTStripsF window(parent);
    return window.exec();
}
