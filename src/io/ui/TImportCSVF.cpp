#include "io/ui/TImportCSVF.h"


#include "app/Database.h"
#include "app/Help.h"
#include "app/ProgramFolders.h"
#include "app/SafetyCopy.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "io/CsvReader.h"
#include "io/ImportStaging.h"
#include "io/RecordImport.h"
#include "io/ui/ImportWizardParts.h"
#include "io/ui/TViewImportCSVF.h"
#include "platform/Progress.h"
#include "platform/Prompter.h"
#include "platform/ui/LinkLabel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace ImportFields;
using ImportWizardParts::button;
using ImportWizardParts::link;

namespace {

const QString kNoneSelected = QStringLiteral("<None Selected>");
const QString kEnterStart = QStringLiteral("Enter the Starting Number");

QString introText()
{
    return QStringLiteral(
        "The data in the CSV file must be delimited (separated) by a comma, semicolon, tilde (~) or pipe (|) "
        "character.\n\n"
        "The file must have a header line that names the columns.\n\n"
        "Required fields are the artist(s) and the A and B side song titles. Optional fields are location, "
        "record label, catalog number, condition, style, release year and high chart.\n\n"
        "A value that holds the delimiter character, a double quote or a line break must be enclosed in "
        "double quotes, as spreadsheet programs write it (for example \"Peter, Paul And Mary\").");
}

} // namespace

TImportCSVF::TImportCSVF(QWidget *parent, const QSqlDatabase &db)
    : QDialog(parent), m_db(db.isValid() ? db : Database::connection())
{
    setObjectName(QStringLiteral("ImportCSVF"));
    m_enterMovesOn = new EnterMovesFocus(this);
    setWindowTitle(QStringLiteral("Import Record Data From CSV File"));
    chooseFile = [](QWidget *p, const QString &folder) {
        return QFileDialog::getOpenFileName(p, QStringLiteral("Open"), folder,
                                            QStringLiteral("Comma Separated Values (*.csv);;Text (*.txt);;All Files (*)"));
    };
    showStagedData = [this](QWidget *p) {
        TViewImportCSVF viewer(p, m_db);
        viewer.exec();
    };

    m_pageHint = ImportWizardParts::pageHint(this);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PcCSV"));
    m_pages->addWidget(buildFilePage());
    m_pages->addWidget(buildFieldPage());
    m_pages->addWidget(buildImportPage());
    m_hints = {QStringLiteral("Locate the CSV File to Import"), QStringLiteral("Assign imported fields "),
               QStringLiteral("Finalize and Import the CSV Data")};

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
}

QWidget *TImportCSVF::buildFilePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TbFileLoc"));
    auto *text = new QLabel(introText(), page);
    text->setObjectName(QStringLiteral("LbIntro"));
    text->setWordWrap(true);

    auto *fileCaption = new QLabel(QStringLiteral("CSV File:"), page);
    m_fileName = new QLabel(kNoneSelected, page);
    m_fileName->setObjectName(QStringLiteral("LbFileName"));
    m_fileName->setWordWrap(true);
    m_fileName->setFrameShape(QFrame::StyledPanel);
    auto *browse = link(QStringLiteral("LbFindFile"), QStringLiteral("Browse"), page);
    connect(browse, &LinkLabel::clicked, this, &TImportCSVF::browseForFile);

    auto *sepCaption = new QLabel(QStringLiteral("Separator:"), page);
    m_separator = new QComboBox(page);
    m_separator->setObjectName(QStringLiteral("CbSeparator"));
    m_separator->addItems({QStringLiteral("Comma (,)"), QStringLiteral("Semicolon (;)"), QStringLiteral("Tilde (~)"),
                           QStringLiteral("Pipe (|)")});
    auto *help = link(QStringLiteral("cxLabel22"), QStringLiteral("Read how to change separator"), page);
    connect(help, &LinkLabel::clicked, this, [] { Help::openTopic(QStringLiteral("CSV Separator")); });

    m_next1 = button(QStringLiteral("BtNext1"), QStringLiteral("Next"), page);
    connect(m_next1, &QPushButton::clicked, this, &TImportCSVF::nextPage);

    auto *grid = new QGridLayout;
    grid->addWidget(fileCaption, 0, 0);
    grid->addWidget(m_fileName, 0, 1);
    grid->addWidget(browse, 0, 2);
    grid->addWidget(sepCaption, 1, 0);
    grid->addWidget(m_separator, 1, 1, Qt::AlignLeft);
    grid->addWidget(help, 1, 2);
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

QWidget *TImportCSVF::buildFieldPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TbFields"));
    m_fields = new ImportFieldsPanel(m_enterMovesOn, page);
    connect(m_fields, &ImportFieldsPanel::changed, this, &TImportCSVF::checkRequiredFields);

    auto *note = new QLabel(QStringLiteral("Assign a file column to each required field (RPM, artists and the line 1 "
                                           "titles) to enable Next."), page);
    note->setWordWrap(true);

    m_back2 = button(QStringLiteral("BtBack2"), QStringLiteral("Back"), page);
    m_next2 = button(QStringLiteral("BtNext2"), QStringLiteral("Next"), page);
    connect(m_back2, &QPushButton::clicked, this, &TImportCSVF::previousPage);
    connect(m_next2, &QPushButton::clicked, this, &TImportCSVF::nextPage);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(note, 1);
    buttons->addWidget(m_back2);
    buttons->addWidget(m_next2);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_fields, 1);
    layout->addLayout(buttons);
    return page;
}

QWidget *TImportCSVF::buildImportPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TbImportCVS"));
    m_viewData = link(QStringLiteral("LbViewCSV"), QStringLiteral("View the CVS Data"), page);
    connect(m_viewData, &LinkLabel::clicked, this, &TImportCSVF::viewStagedData);

    auto *locationCaption = new QLabel(QStringLiteral("Location for Import"), page);
    m_location = new QComboBox(page);
    m_location->setObjectName(QStringLiteral("CbImpLoc"));
    m_location->setMinimumContentsLength(20);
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
    connect(m_keepData, &QButtonGroup::idClicked, this, &TImportCSVF::keepDataChosen);

    auto *numberCaption = new QLabel(QStringLiteral("Record Numbering"), page);
    m_numberOption = new QComboBox(page);
    m_numberOption->setObjectName(QStringLiteral("CbNumberOption"));
    m_numberOption->setMinimumContentsLength(28);
    m_enterMovesOn->watch(m_numberOption);
    connect(m_numberOption, &QComboBox::currentIndexChanged, this, &TImportCSVF::numberOptionChosen);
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
    m_import = button(QStringLiteral("BtImport"), QStringLiteral("Import the CSV Data"), page);
    m_import->setMinimumWidth(m_import->fontMetrics().horizontalAdvance(m_import->text()) + 32);
    connect(m_back3, &QPushButton::clicked, this, &TImportCSVF::previousPage);
    connect(m_import, &QPushButton::clicked, this, &TImportCSVF::importData);

    auto *grid = new QGridLayout;
    grid->addWidget(m_viewData, 0, 0, 1, 2);
    grid->addWidget(locationCaption, 1, 0);
    grid->addWidget(m_location, 1, 1, Qt::AlignLeft);
    grid->addWidget(keepBox, 2, 0, 1, 2);
    grid->addWidget(numberCaption, 3, 0);
    grid->addWidget(m_numberOption, 3, 1, Qt::AlignLeft);
    grid->addWidget(m_startLabel, 4, 0);
    grid->addWidget(m_startNumber, 4, 1, Qt::AlignLeft);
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

int TImportCSVF::currentPage() const
{
    return m_pages->currentIndex();
}

void TImportCSVF::showPage(int page)
{
    m_pages->setCurrentIndex(page);
    m_pageHint->setText(m_hints.value(page));
}

void TImportCSVF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_running && currentPage() == 0) {
        m_separator->setCurrentIndex(qBound(0, settings().importSeparator, 3));
        m_next1->setEnabled(m_fileName->text() != kNoneSelected);
    }
}

void TImportCSVF::done(int result)
{
    if (m_running)
        return; // the import closes the wizard itself
    settings().importSeparator = m_separator->currentIndex();
    QDialog::done(result);
}

void TImportCSVF::browseForFile()
{
    const QString path = chooseFile ? chooseFile(this, programFolders().data) : QString();
    m_file = path;
    m_fileName->setText(path.isEmpty() ? kNoneSelected : path);
    m_next1->setEnabled(!path.isEmpty());
}

void TImportCSVF::nextPage()
{
    if (currentPage() == 0) {
        if (m_file.isEmpty())
            return;
        // Coming from the file page the header is read again and every
        // assignment starts over (the file or separator may have changed).
        QString error;
        const QStringList header = Csv::readHeader(m_file, Csv::separatorForIndex(m_separator->currentIndex()), &error);
        if (header.isEmpty()) {
            Prompter::current().error(error);
            return;
        }
        m_header = header;
        readHeaderAndFillLists();
        showPage(1);
        checkRequiredFields();
    } else if (currentPage() == 1) {
        if (!stageData())
            return;
        showPage(2);
        prepareImportPage();
    }
}

void TImportCSVF::previousPage()
{
    if (m_running)
        return;
    if (currentPage() == 2) {
        showPage(1);
        checkRequiredFields();
    } else if (currentPage() == 1) {
        showPage(0);
    }
}

void TImportCSVF::readHeaderAndFillLists()
{
    m_fields->fill(m_header);
}

ImportFields::Assignment TImportCSVF::assignment() const
{
    return m_fields->assignment();
}

QComboBox *TImportCSVF::fieldList(ImportFields::Field field) const
{
    return m_fields->fieldList(field);
}

void TImportCSVF::checkRequiredFields()
{
    m_next2->setEnabled(m_fields->requiredFieldsComplete());
}

bool TImportCSVF::stageData()
{
    m_viewData->setEnabled(false);
    m_keepBox->setEnabled(false);
    m_import->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ImportStaging::Result staged = ImportStaging::stageCsvFile(
        m_db, m_file, Csv::separatorForIndex(m_separator->currentIndex()), assignment(), settings().prefs.removeThe);
    QApplication::restoreOverrideCursor();
    if (!staged.ok) {
        Prompter::current().error(staged.error);
        return false;
    }
    if (staged.rows == 0) {
        Prompter::current().information(QStringLiteral("The file holds no data lines below its header line.\n"
                                                       "There is nothing to import."));
        return false;
    }
    return true;
}

void TImportCSVF::prepareImportPage()
{
    m_viewData->setEnabled(true);
    m_location->clear();
    m_location->addItems(RecordImport::importLocations(m_db));
    m_location->setCurrentIndex(0);
    m_location->setEnabled(!assignment().assigned(Location));

    const QSignalBlocker block(m_numberOption);
    m_numberOption->clear();
    m_keepData->setExclusive(false);
    m_addData->setChecked(false);
    m_deleteData->setChecked(false);
    m_keepData->setExclusive(true);
    if (RecordImport::recordCount(m_db) == 0) {
        m_keepBox->setEnabled(false);
        m_numberOption->addItem(kEnterStart);
        m_numberOption->setEnabled(false);
        m_startLabel->setEnabled(true);
        m_startNumber->setEnabled(true);
        m_startNumber->setValue(1000);
        m_import->setEnabled(true);
    } else {
        m_keepBox->setEnabled(true);
        m_numberOption->addItems({QStringLiteral("<Select a Numbering Option>"),
                                  QStringLiteral("Use Entered Starting Number"),
                                  QStringLiteral("Use Next Consecutive Number")});
        m_numberOption->setEnabled(false);
        m_startLabel->setEnabled(false);
        m_startNumber->setEnabled(false);
        m_import->setEnabled(false);
    }
    m_numberOption->setCurrentIndex(0);
}

void TImportCSVF::keepDataChosen()
{
    const QSignalBlocker block(m_numberOption);
    m_numberOption->clear();
    if (m_addData->isChecked()) {
        m_numberOption->addItems({QStringLiteral("<Select a Numbering Option>"),
                                  QStringLiteral("Use Entered Starting Number"),
                                  QStringLiteral("Use Next Consecutive Number")});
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

void TImportCSVF::numberOptionChosen()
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

void TImportCSVF::viewStagedData()
{
    if (showStagedData)
        showStagedData(this);
}

void TImportCSVF::setRunning(bool running)
{
    m_running = running;
    m_action->setVisible(running);
    m_progressLabel->setVisible(running);
    m_progress->setVisible(running);
    m_cancel->setEnabled(!running);
    m_back3->setEnabled(!running);
    m_back2->setEnabled(!running);
}

bool TImportCSVF::importData()
{
    const bool replace = m_deleteData->isChecked();
    if (replace && session().dataReplaced) {
        Prompter::current().information(RecordImport::replacedAgainMessage());
        return false;
    }
    if (replace && !SafetyCopy::makeOrAsk(programFolders().home, QStringLiteral("Import CSV Record Data")))
        return false;

    RecordImport::Choices choices;
    choices.fixedSpeed = assignment().fixedSpeed;
    choices.location = m_location->currentIndex() > 0 ? m_location->currentText() : QString();
    choices.replaceExisting = replace;
    choices.startNumber = m_startNumber->value();

    m_import->setEnabled(false);
    setRunning(true);
    RecordImport::Result result;
    {
        ImportWizardParts::PageProgress progress(m_action, m_progress);
        result = RecordImport::importStaged(m_db, choices, settings());
    }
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

void TImportCSVF::moveFocusOn(QWidget *from)
{
    if (from->hasFocus())
        focusNextChild();
}
