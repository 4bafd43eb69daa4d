#include "io/ui/TImportDBFF.h"

#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/SafetyCopy.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "io/DbfImport.h"
#include "io/DbfTable.h"
#include "io/RecordImport.h"
#include "io/ui/ImportWizardParts.h"
#include "io/ui/TViewImportDBFF.h"
#include "platform/Prompter.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/LinkLabel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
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
const QString kCaption = QStringLiteral("Import Record Data From ");

QString introText()
{
    return QStringLiteral(
        "This import reads the record data of a file in the DBF (dBase) format, as many database programs "
        "write it.\n\n"
        "Required fields are the artist(s) and the A and B side song titles. Optional fields are location, "
        "record label, catalog number, condition, style, release year and high chart.\n\n"
        "On the next page you assign the fields of the DBF file to the fields of the record.");
}

QStringList numberOptions()
{
    return {QStringLiteral("<Select a Numbering Option>"), QStringLiteral("Use Entered Starting Number"),
            QStringLiteral("Use Next Consecutive Number")};
}

} // namespace

TImportDBFF::TImportDBFF(QWidget *parent, const QSqlDatabase &db)
    : QDialog(parent), m_db(db.isValid() ? db : Database::connection())
{
    setObjectName(QStringLiteral("ImportDBFF"));
    m_enterMovesOn = new EnterMovesFocus(this);
    setWindowTitle(kCaption);
    chooseFile = [](QWidget *p, const QString &folder) {
        return QFileDialog::getOpenFileName(p, QStringLiteral("Open"), folder,
                                            QStringLiteral("Data Base File (DBF) (*.dbf *.DBF)"));
    };
    showDbfData = [](QWidget *p, const QString &path) {
        TViewImportDBFF viewer(path, p);
        viewer.exec();
    };

    m_pageHint = ImportWizardParts::pageHint(this);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PcDBF"));
    m_pages->addWidget(buildFilePage());
    m_pages->addWidget(buildFieldPage());
    m_pages->addWidget(buildImportPage());
    m_hints = {QStringLiteral("Locate the DBF File to Import"), QStringLiteral("Assign imported fields "),
               QStringLiteral("Finalize and Import the DBF Data")};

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
    m_next1->setEnabled(false);
}

TImportDBFF::~TImportDBFF() = default;

QWidget *TImportDBFF::buildFilePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TbFileLoc"));
    auto *text = new QLabel(introText(), page);
    text->setObjectName(QStringLiteral("LbIntro"));
    text->setWordWrap(true);

    auto *fileCaption = new QLabel(QStringLiteral("DBF File:"), page);
    m_fileName = new QLabel(kNoneSelected, page);
    m_fileName->setObjectName(QStringLiteral("LbFileName"));
    m_fileName->setWordWrap(true);
    m_fileName->setFrameShape(QFrame::StyledPanel);
    auto *browse = link(QStringLiteral("LbFindFile"), QStringLiteral("Browse"), page);
    connect(browse, &LinkLabel::clicked, this, &TImportDBFF::browseForFile);

    m_next1 = button(QStringLiteral("BtNext1"), QStringLiteral("Next"), page);
    connect(m_next1, &QPushButton::clicked, this, &TImportDBFF::nextPage);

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

QWidget *TImportDBFF::buildFieldPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TbFields"));
    m_fields = new ImportFieldsPanel(m_enterMovesOn, page);
    m_fields->setRpmCaption(QStringLiteral("Record's RPM"));
    connect(m_fields, &ImportFieldsPanel::changed, this, &TImportDBFF::checkRequiredFields);

    m_viewData = link(QStringLiteral("LbViewDBF"), QStringLiteral("View the DBF Data"), page);
    connect(m_viewData, &LinkLabel::clicked, this, &TImportDBFF::viewDbfData);
    auto *note = new QLabel(QStringLiteral("Assign a DBF field to each required field (RPM, artists and the line 1 "
                                           "titles) to enable Next."),
                            page);
    note->setWordWrap(true);
    m_back2 = button(QStringLiteral("BtBack2"), QStringLiteral("Back"), page);
    m_next2 = button(QStringLiteral("BtNext2"), QStringLiteral("Next"), page);
    connect(m_back2, &QPushButton::clicked, this, &TImportDBFF::previousPage);
    connect(m_next2, &QPushButton::clicked, this, &TImportDBFF::nextPage);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(note, 1);
    buttons->addWidget(m_back2);
    buttons->addWidget(m_next2);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_fields, 1);
    layout->addWidget(m_viewData, 0, Qt::AlignLeft);
    layout->addLayout(buttons);
    return page;
}

QWidget *TImportDBFF::buildImportPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TbImportDBF"));
    auto *locationCaption = new QLabel(QStringLiteral("Location for Import"), page);
    m_location = new QComboBox(page);
    m_location->setObjectName(QStringLiteral("CbImpLoc"));
    m_location->setMinimumContentsLength(20);
    m_enterMovesOn->watch(m_location);
    connect(m_location, &QComboBox::activated, this, [this] {
        if (m_location->hasFocus())
            focusNextChild();
    });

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
    connect(m_keepData, &QButtonGroup::idClicked, this, &TImportDBFF::keepDataChosen);

    auto *numberCaption = new QLabel(QStringLiteral("Record Numbering"), page);
    m_numberOption = new QComboBox(page);
    m_numberOption->setObjectName(QStringLiteral("CbNumberOption"));
    m_numberOption->setMinimumContentsLength(28);
    m_enterMovesOn->watch(m_numberOption);
    connect(m_numberOption, &QComboBox::currentIndexChanged, this, &TImportDBFF::numberOptionChosen);
    connect(m_numberOption, &QComboBox::activated, this, [this] {
        if (m_numberOption->hasFocus())
            focusNextChild();
    });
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
    m_import = button(QStringLiteral("BtImport"), QStringLiteral("Import the DBF Data"), page);
    m_import->setMinimumWidth(m_import->fontMetrics().horizontalAdvance(m_import->text()) + 32);
    connect(m_back3, &QPushButton::clicked, this, &TImportDBFF::previousPage);
    connect(m_import, &QPushButton::clicked, this, &TImportDBFF::importData);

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

int TImportDBFF::currentPage() const
{
    return m_pages->currentIndex();
}

ImportFields::Assignment TImportDBFF::assignment() const
{
    return m_fields->assignment();
}

QComboBox *TImportDBFF::fieldList(ImportFields::Field field) const
{
    return m_fields->fieldList(field);
}

void TImportDBFF::showPage(int page)
{
    m_pages->setCurrentIndex(page);
    m_pageHint->setText(m_hints.value(page));
}

void TImportDBFF::done(int result)
{
    if (m_running)
        return; // the import closes the wizard itself
    QDialog::done(result);
}

void TImportDBFF::browseForFile()
{
    const QString path = chooseFile ? chooseFile(this, programFolders().data) : QString();
    m_file = path;
    m_fileName->setText(path.isEmpty() ? kNoneSelected : QDir::toNativeSeparators(path));
    setWindowTitle(kCaption + (path.isEmpty() ? QString() : QFileInfo(path).fileName()));
    m_next1->setEnabled(!path.isEmpty());
}

void TImportDBFF::nextPage()
{
    if (currentPage() == 0) {
        if (m_file.isEmpty())
            return;
        // Coming from the file page the field names are read again and every
        // assignment starts over.
        DbfTable table;
        if (!table.open(m_file)) {
            Prompter::current().error(table.errorString());
            return;
        }
        m_fields->fill(table.fieldNames());
        showPage(1);
        checkRequiredFields();
    } else if (currentPage() == 1) {
        showPage(2);
        prepareImportPage();
    }
}

void TImportDBFF::previousPage()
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

void TImportDBFF::checkRequiredFields()
{
    m_next2->setEnabled(m_fields->requiredFieldsComplete());
}

void TImportDBFF::prepareImportPage()
{
    const bool locationAssigned = assignment().assigned(Location);
    m_location->clear();
    m_location->addItems(DbfImport::importLocations(m_db, locationAssigned));
    m_location->setCurrentIndex(0);
    m_location->setEnabled(!locationAssigned);

    const QSignalBlocker block(m_numberOption);
    m_numberOption->clear();
    m_keepData->setExclusive(false);
    m_addData->setChecked(false);
    m_deleteData->setChecked(false);
    m_keepData->setExclusive(true);
    const bool empty = RecordImport::recordCount(m_db) == 0;
    m_keepBox->setEnabled(!empty);
    if (empty)
        m_numberOption->addItem(kEnterStart);
    else
        m_numberOption->addItems(numberOptions());
    m_numberOption->setEnabled(false);
    m_startLabel->setEnabled(empty);
    m_startNumber->setEnabled(empty);
    if (empty)
        m_startNumber->setValue(1000);
    m_import->setEnabled(empty);
    m_numberOption->setCurrentIndex(0);
}

void TImportDBFF::keepDataChosen()
{
    const QSignalBlocker block(m_numberOption);
    m_numberOption->clear();
    const bool add = m_addData->isChecked();
    if (add)
        m_numberOption->addItems(numberOptions());
    else
        m_numberOption->addItem(kEnterStart);
    m_numberOption->setEnabled(add);
    m_startLabel->setEnabled(true);
    m_startNumber->setEnabled(true);
    m_import->setEnabled(!add);
    if (!add) {
        m_startNumber->setValue(1000);
        m_startNumber->setFocus();
    }
    m_numberOption->setCurrentIndex(0);
}

void TImportDBFF::numberOptionChosen()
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

void TImportDBFF::viewDbfData()
{
    if (showDbfData && !m_file.isEmpty())
        showDbfData(this, m_file);
}

void TImportDBFF::setRunning(bool running)
{
    m_running = running;
    m_action->setVisible(running);
    m_progressLabel->setVisible(running);
    m_progress->setVisible(running);
    m_cancel->setEnabled(!running);
    m_back3->setEnabled(!running);
    m_back2->setEnabled(!running);
    if (running) {
        m_location->setEnabled(false);
        m_startNumber->setEnabled(false);
    }
}

bool TImportDBFF::importData()
{
    const bool replace = m_deleteData->isChecked();
    if (replace && session().dataReplaced) {
        Prompter::current().information(RecordImport::replacedAgainMessage());
        return false;
    }
    if (replace && !SafetyCopy::makeOrAsk(programFolders().home, QStringLiteral("Import DBF Record Data")))
        return false;

    const Assignment a = assignment();
    RecordImport::Choices choices;
    choices.fixedSpeed = a.fixedSpeed;
    choices.location = a.assigned(Location) ? QString() : m_location->currentText();
    choices.replaceExisting = replace;
    choices.startNumber = m_startNumber->value();

    m_import->setEnabled(false);
    setRunning(true);
    DbfImport::Result result;
    {
        ImportWizardParts::PageProgress progress(m_action, m_progress);
        result = DbfImport::importFile(m_db, m_file, a, choices, settings());
    }
    setRunning(false);
    if (!result.ok) {
        Prompter::current().error(QStringLiteral("The import was not made; the catalogue is as it was.\n\n")
                                  + result.error);
        m_import->setEnabled(true);
        return false;
    }
    QString done = QStringLiteral("Import Complete");
    if (result.cutValues > 0)
        done += QStringLiteral("\n\n") + DbfImport::cutValuesMessage(result.cutValues);
    Prompter::current().information(done);
    accept();
    return true;
}
