#include "io/ui/TImpDiscogsF.h"

#include "app/Database.h"
#include "app/Help.h"
#include "app/ProgramFolders.h"
#include "app/SafetyCopy.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "io/DiscogsImport.h"
#include "io/RecordImport.h"
#include "io/ui/DiscogsGrid.h"
#include "io/ui/TDiscogsDataF.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"
#include "platform/ui/LinkLabel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kNoneSelected = QStringLiteral("<None Selected>");
const QString kEnterStart = QStringLiteral("Enter the Starting Number");

QString introText()
{
    return QStringLiteral(
        "First export your collection from the Discogs website: on your Collection page choose Export and "
        "download the CSV file it creates.\n\n"
        "The fields imported are the artist, the A and B side song titles, the record label, the catalog number, "
        "the RPM and the year released. The A and B side titles are taken from the release title, where Discogs "
        "separates them with a \"/\"; \"<Missing B Side>\" is entered when no B side title is found.\n\n"
        "Artist file names are created during the import.\n\n"
        "The next screen shows the records found in the file, so that you can modify them or delete the ones "
        "you do not want before they are imported.");
}

QStringList numberingItems()
{
    return {QStringLiteral("<Select a Numbering Option>"), QStringLiteral("Use Entered Starting Number"),
            QStringLiteral("Use Next Consecutive Number")};
}

// The progress of the import, shown on the wizard's last page.
class PageProgress : public Progress
{
public:
    PageProgress(QLabel *action, QProgressBar *bar) : m_action(action), m_bar(bar) {}
    void begin(const QString &caption, int maximum) override
    {
        m_action->setText(caption);
        m_bar->setRange(0, qMax(maximum, 1));
        m_bar->setValue(0);
        QCoreApplication::processEvents();
    }
    void step() override { setPosition(m_bar->value() + 1); }
    void setPosition(int position) override
    {
        m_bar->setValue(qMin(position, m_bar->maximum()));
        QCoreApplication::processEvents();
    }
    void setCaption(const QString &caption) override
    {
        m_action->setText(caption);
        QCoreApplication::processEvents();
    }
    void end() override { m_bar->setValue(m_bar->maximum()); }

private:
    QLabel *m_action;
    QProgressBar *m_bar;
};

LinkLabel *link(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new LinkLabel(text, parent);
    l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("QLabel { color: #1a4fb5; text-decoration: underline; }"
                                    " QLabel:disabled { color: #909090; text-decoration: none; }"));
    return l;
}

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TImpDiscogsF::TImpDiscogsF(QWidget *parent, const QSqlDatabase &db)
    : QDialog(parent), m_db(db.isValid() ? db : Database::connection())
{
    setObjectName(QStringLiteral("ImpDiscogsF"));
    setWindowTitle(QStringLiteral("Import Discogs Collection"));
    m_enterMovesOn = new EnterMovesFocus(this);
    chooseFile = [](QWidget *p, const QString &folder) {
        return QFileDialog::getOpenFileName(p, QStringLiteral("Open"), folder,
                                            QStringLiteral("Comma Separated Values (*.csv);;Text (*.txt);;All Files (*)"));
    };
    showLargeGrid = [this](QWidget *p) {
        TDiscogsDataF window(p, m_db);
        window.exec();
    };

    m_pageHint = new QLabel(this);
    m_pageHint->setObjectName(QStringLiteral("Pn1"));
    QFont hintFont = m_pageHint->font();
    hintFont.setPointSizeF(hintFont.pointSizeF() * 1.25);
    hintFont.setBold(true);
    m_pageHint->setFont(hintFont);
    m_pageHint->setMargin(8);
    m_pageHint->setAutoFillBackground(true);
    m_pageHint->setBackgroundRole(QPalette::AlternateBase);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PcDiscogs"));
    m_pages->addWidget(buildFilePage());
    m_pages->addWidget(buildReviewPage());
    m_pages->addWidget(buildImportPage());
    m_hints = {QStringLiteral("Locate the Discogs Collection File to Import"),
               QStringLiteral("Review Discogs Collection Data"),
               QStringLiteral("Finalize and Import Discogs Collection")};

    m_cancel = button(QStringLiteral("BtCancel"), QStringLiteral("Cancel"), this);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pageHint);
    layout->addWidget(m_pages, 1);
    layout->addLayout(bottom);
    setRunning(false);
    showPage(0);
    resize(1000, 560);
}

QWidget *TImpDiscogsF::buildFilePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TbFileLoc"));
    auto *text = new QLabel(introText(), page);
    text->setObjectName(QStringLiteral("LbIntro"));
    text->setWordWrap(true);

    auto *fileCaption = new QLabel(QStringLiteral("Collection File:"), page);
    m_fileName = new QLabel(kNoneSelected, page);
    m_fileName->setObjectName(QStringLiteral("LbFileName"));
    m_fileName->setWordWrap(true);
    m_fileName->setFrameShape(QFrame::StyledPanel);
    auto *browse = link(QStringLiteral("LbFindFile"), QStringLiteral("Browse"), page);
    connect(browse, &LinkLabel::clicked, this, &TImpDiscogsF::browseForFile);

    m_next1 = button(QStringLiteral("BtNext1"), QStringLiteral("Next"), page);
    m_next1->setEnabled(false);
    connect(m_next1, &QPushButton::clicked, this, &TImpDiscogsF::nextPage);

    auto *grid = new QGridLayout;
    grid->addWidget(fileCaption, 0, 0);
    grid->addWidget(m_fileName, 0, 1);
    grid->addWidget(browse, 0, 2);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_next1);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(text);
    layout->addSpacing(12);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    return page;
}

QWidget *TImpDiscogsF::buildReviewPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TbFields"));
    m_grid = new DiscogsGrid(m_db, page);
    auto *view = link(QStringLiteral("LbViewData"), QStringLiteral("View Data on Larger Screen"), page);
    connect(view, &LinkLabel::clicked, this, &TImpDiscogsF::viewLargeGrid);
    m_rowCount = new QLabel(page);
    m_rowCount->setObjectName(QStringLiteral("LbRecordCount"));
    connect(m_grid, &DiscogsGrid::rowsChanged, this, [this] {
        const int n = m_grid->rows();
        m_rowCount->setText(n == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(n));
        m_next2->setEnabled(n > 0);
    });

    m_back2 = button(QStringLiteral("BtBack2"), QStringLiteral("Back"), page);
    m_next2 = button(QStringLiteral("BtNext2"), QStringLiteral("Next"), page);
    connect(m_back2, &QPushButton::clicked, this, &TImpDiscogsF::previousPage);
    connect(m_next2, &QPushButton::clicked, this, &TImpDiscogsF::nextPage);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Double-click a value to change it; Delete removes the selected record."),
                              page),
                   1);
    top->addWidget(view);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_rowCount, 1);
    buttons->addWidget(m_back2);
    buttons->addWidget(m_next2);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    return page;
}

QWidget *TImpDiscogsF::buildImportPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TbImportCVS"));

    auto *locationCaption = new QLabel(QStringLiteral("Location for Import"), page);
    m_location = new QComboBox(page);
    m_location->setObjectName(QStringLiteral("CbImpLoc"));
    m_location->setMinimumContentsLength(20);
    m_enterMovesOn->watch(m_location);
    connect(m_location, &QComboBox::activated, this, [this] { moveFocusOn(m_location); });

    auto *keepBox = new QGroupBox(QStringLiteral(" Existing Version 6 Data Detected "), page);
    keepBox->setObjectName(QStringLiteral("RgKeepData"));
    m_keepBox = keepBox;
    m_addData = new QRadioButton(QStringLiteral("Add Import to Existing Data"), keepBox);
    m_deleteData = new QRadioButton(QStringLiteral("Delete Existing Data"), keepBox);
    m_keepData = new QButtonGroup(this);
    m_keepData->addButton(m_addData, 0);
    m_keepData->addButton(m_deleteData, 1);
    auto *keepLayout = new QVBoxLayout(keepBox);
    keepLayout->addWidget(m_addData);
    keepLayout->addWidget(m_deleteData);
    connect(m_keepData, &QButtonGroup::idClicked, this, &TImpDiscogsF::keepDataChosen);

    auto *numberCaption = new QLabel(QStringLiteral("Record Numbering"), page);
    m_numberOption = new QComboBox(page);
    m_numberOption->setObjectName(QStringLiteral("CbNumberOption"));
    m_numberOption->setMinimumContentsLength(28);
    m_enterMovesOn->watch(m_numberOption);
    connect(m_numberOption, &QComboBox::currentIndexChanged, this, &TImpDiscogsF::numberOptionChosen);
    connect(m_numberOption, &QComboBox::activated, this, [this] { moveFocusOn(m_numberOption); });
    m_startLabel = new QLabel(QStringLiteral("Starting Number"), page);
    m_startLabel->setObjectName(QStringLiteral("LbStartNumber"));
    m_startNumber = new QSpinBox(page);
    m_startNumber->setObjectName(QStringLiteral("EdStartNumber"));
    m_startNumber->setRange(0, 99999999);
    m_startNumber->setValue(1000);
    m_enterMovesOn->watch(m_startNumber);

    m_action = new QLabel(page);
    m_action->setObjectName(QStringLiteral("LbAction"));
    m_progressLabel = new QLabel(QStringLiteral("Progress"), page);
    m_progress = new QProgressBar(page);
    m_progress->setObjectName(QStringLiteral("ConProg"));

    m_back3 = button(QStringLiteral("BtBack3"), QStringLiteral("Back"), page);
    m_import = button(QStringLiteral("BtImport"), QStringLiteral("Import the Discogs Collection"), page);
    m_import->setMinimumWidth(m_import->fontMetrics().horizontalAdvance(m_import->text()) + 32);
    connect(m_back3, &QPushButton::clicked, this, &TImpDiscogsF::previousPage);
    connect(m_import, &QPushButton::clicked, this, &TImpDiscogsF::importData);

    auto *grid = new QGridLayout;
    grid->addWidget(locationCaption, 0, 0);
    grid->addWidget(m_location, 0, 1, Qt::AlignLeft);
    grid->addWidget(keepBox, 1, 0, 1, 2);
    grid->addWidget(numberCaption, 2, 0);
    grid->addWidget(m_numberOption, 2, 1, Qt::AlignLeft);
    grid->addWidget(m_startLabel, 3, 0);
    grid->addWidget(m_startNumber, 3, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);

    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(m_progressLabel);
    progressRow->addWidget(m_progress, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_back3);
    buttons->addWidget(m_import);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(m_action);
    layout->addLayout(progressRow);
    layout->addLayout(buttons);
    return page;
}

int TImpDiscogsF::currentPage() const
{
    return m_pages->currentIndex();
}

void TImpDiscogsF::showPage(int page)
{
    m_pages->setCurrentIndex(page);
    m_pageHint->setText(m_hints.value(page));
}

void TImpDiscogsF::done(int result)
{
    if (m_running)
        return; // the import closes the wizard itself
    QDialog::done(result);
}

void TImpDiscogsF::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        Help::openTopic(QStringLiteral("1055"));
        return;
    }
    QDialog::keyPressEvent(event);
}

void TImpDiscogsF::browseForFile()
{
    const QString path = chooseFile ? chooseFile(this, programFolders().data) : QString();
    if (path.isEmpty() && !m_file.isEmpty())
        return; // Cancel keeps the file chosen before
    m_file = path;
    m_fileName->setText(path.isEmpty() ? kNoneSelected : path);
    m_next1->setEnabled(!path.isEmpty());
}

void TImpDiscogsF::nextPage()
{
    if (currentPage() == 0) {
        if (m_file.isEmpty() || !stageData())
            return;
        showPage(1);
        m_grid->setFocus();
    } else if (currentPage() == 1) {
        showPage(2);
        prepareImportPage();
    }
}

void TImpDiscogsF::previousPage()
{
    if (m_running)
        return;
    // Going back keeps the corrections: only Next from the file page
    // stages the file again.
    if (currentPage() == 2) {
        m_grid->reload();
        showPage(1);
    } else if (currentPage() == 1) {
        showPage(0);
    }
}

bool TImpDiscogsF::stageData()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const DiscogsImport::StageResult staged =
        DiscogsImport::stageFile(m_db, m_file, settings().prefs.discogsCaps);
    QApplication::restoreOverrideCursor();
    if (!staged.ok) {
        Prompter::current().error(staged.error);
        return false;
    }
    m_grid->reload();
    if (staged.rows == 0) {
        Prompter::current().information(QStringLiteral("The file holds no releases below its header line.\n"
                                                       "There is nothing to import."));
        return false;
    }
    return true;
}

void TImpDiscogsF::prepareImportPage()
{
    m_location->clear();
    m_location->addItems(DiscogsImport::importLocations(m_db));
    m_location->setCurrentIndex(0);

    const QSignalBlocker block(m_numberOption);
    m_numberOption->clear();
    m_keepData->setExclusive(false);
    m_addData->setChecked(false);
    m_deleteData->setChecked(false);
    m_keepData->setExclusive(true);
    m_keepBox->setEnabled(false);
    m_import->setEnabled(false);
    if (RecordImport::recordCount(m_db) == 0) {
        m_numberOption->addItem(kEnterStart);
        m_numberOption->setEnabled(false);
        m_startLabel->setEnabled(true);
        m_startNumber->setEnabled(true);
        m_startNumber->setValue(1000);
        m_import->setEnabled(true);
    } else {
        m_keepBox->setEnabled(true);
        m_numberOption->addItems(numberingItems());
        m_numberOption->setEnabled(false);
        m_startLabel->setEnabled(false);
        m_startNumber->setEnabled(false);
    }
    m_numberOption->setCurrentIndex(0);
    m_location->setFocus();
}

void TImpDiscogsF::keepDataChosen()
{
    const QSignalBlocker block(m_numberOption);
    m_numberOption->clear();
    if (m_addData->isChecked()) {
        m_numberOption->addItems(numberingItems());
        m_numberOption->setEnabled(true);
        m_startLabel->setEnabled(true);
        m_startNumber->setEnabled(true);
        m_import->setEnabled(false);
    } else {
        m_numberOption->addItem(kEnterStart);
        m_numberOption->setEnabled(false);
        m_startLabel->setEnabled(true);
        m_startNumber->setEnabled(true);
        m_startNumber->setValue(1000);
        m_startNumber->setFocus();
        m_import->setEnabled(true);
    }
    m_numberOption->setCurrentIndex(0);
}

void TImpDiscogsF::numberOptionChosen()
{
    const int index = m_numberOption->currentIndex();
    m_import->setEnabled(index > 0 || m_numberOption->count() == 1);
    if (m_numberOption->count() != 3)
        return;
    if (index == 1) {
        m_startLabel->setEnabled(true);
        m_startNumber->setEnabled(true);
        m_startNumber->setFocus();
    } else if (index == 2) {
        m_startNumber->setValue(int(RecordImport::nextConsecutiveNumber(m_db)));
    }
}

void TImpDiscogsF::viewLargeGrid()
{
    if (showLargeGrid)
        showLargeGrid(this);
    m_grid->reload();
}

void TImpDiscogsF::setRunning(bool running)
{
    m_running = running;
    m_action->setVisible(running);
    m_progressLabel->setVisible(running);
    m_progress->setVisible(running);
    m_cancel->setEnabled(!running);
    m_back3->setEnabled(!running);
}

bool TImpDiscogsF::importData()
{
    const bool replace = m_deleteData->isChecked();
    if (replace && session().dataReplaced) {
        Prompter::current().information(RecordImport::replacedAgainMessage());
        return false;
    }
    if (m_location->currentIndex() <= 0) {
        Prompter::current().error(QStringLiteral("Select a location for the import."));
        m_location->setFocus();
        return false;
    }
    if (replace && !SafetyCopy::makeOrAsk(programFolders().home, QStringLiteral("Import Discogs Collection")))
        return false;

    RecordImport::Choices choices;
    choices.location = m_location->currentIndex() >= 2 ? m_location->currentText() : QString();
    choices.replaceExisting = replace;
    choices.startNumber = m_startNumber->value();

    m_import->setEnabled(false);
    setRunning(true);
    PageProgress progress(m_action, m_progress);
    Progress *previous = &Progress::current();
    Progress::setCurrent(&progress);
    const RecordImport::Result result = DiscogsImport::importStaged(m_db, choices, settings());
    Progress::setCurrent(previous);
    setRunning(false);
    if (!result.ok) {
        Prompter::current().error(QStringLiteral("The import was not made; the catalogue is as it was.\n\n")
                                  + result.error);
        m_import->setEnabled(true);
        return false;
    }
    Prompter::current().information(QStringLiteral("Import Complete"));
    accept();
    return true;
}

void TImpDiscogsF::moveFocusOn(QWidget *from)
{
    if (from->hasFocus())
        focusNextChild();
}
