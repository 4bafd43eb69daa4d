#include "io/ui/TImport45F.h"

#include "app/Database.h"
#include "app/ProgramFolders.h"
#include "app/SafetyCopy.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "io/DbfImport.h"
#include "io/RecordImport.h"
#include "io/Version45Import.h"
#include "io/ui/ImportWizardParts.h"
#include "io/ui/TViewImportDBFF.h"
#include "platform/Prompter.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/LinkLabel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

using ImportWizardParts::button;
using ImportWizardParts::link;

namespace {

enum NumberOption { SelectOption = 0, FileNumbers = 1, EnteredNumber = 2, NextNumber = 3 };

QStringList numberOptions(bool withNext)
{
    QStringList items{QStringLiteral("<Select a Numbering Option>"), QStringLiteral("Use Import File Record Numbers"),
                      QStringLiteral("Use Entered Starting Number")};
    if (withNext)
        items << QStringLiteral("Use Next Consecutive Number");
    return items;
}

} // namespace

TImport45F::TImport45F(QWidget *parent, const QSqlDatabase &db)
    : QDialog(parent), driveRoot(QDir::homePath()), m_db(db.isValid() ? db : Database::connection())
{
    setObjectName(QStringLiteral("Import45F"));
    setWindowTitle(QStringLiteral("Import Stylano 4.5 Data"));
    m_enterMovesOn = new EnterMovesFocus(this);
    chooseFolder = [](QWidget *p, const QString &start) {
        return QFileDialog::getExistingDirectory(p, QStringLiteral("Browse for Stylano 5 Data"), start);
    };
    showImportFile = [](QWidget *p, const QString &path) {
        TViewImportDBFF viewer(path, p, QStringLiteral("View Import File"));
        viewer.setObjectName(QStringLiteral("ViewImport45F"));
        viewer.exec();
    };

    m_pageHint = ImportWizardParts::pageHint(this);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PCImport45"));
    m_pages->addWidget(buildFolderPage());
    m_pages->addWidget(buildImportPage());
    m_hints = {QStringLiteral("Stylano 4.5 Installation Folder"), QStringLiteral("Finish Settings and Import")};

    m_cancel = button(QStringLiteral("BtCancel"), QStringLiteral("Cancel"), this);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pageHint);
    layout->addWidget(m_pages, 1);
    layout->addLayout(bottom);
    m_action->setVisible(false);
    m_progressLabel->setVisible(false);
    m_progress->setVisible(false);
    showPage(0);
    resize(640, 420);
}

TImport45F::~TImport45F()
{
    session().importing = false;
}

QWidget *TImport45F::buildFolderPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabDataLocation"));
    auto *caption = new QLabel(QStringLiteral("Location:"), page);
    m_location = new QLabel(QStringLiteral("No Location Selected"), page);
    m_location->setObjectName(QStringLiteral("LbLocation"));
    m_location->setFrameShape(QFrame::StyledPanel);
    m_location->setWordWrap(true);
    auto *browse = link(QStringLiteral("BtBrowse"), QStringLiteral("Browse"), page);
    connect(browse, &LinkLabel::clicked, this, &TImport45F::browseForFolder);
    m_found = new QTextEdit(page);
    m_found->setObjectName(QStringLiteral("LbFound"));
    m_found->setReadOnly(true);
    m_found->setFrameShape(QFrame::NoFrame);
    m_found->viewport()->setAutoFillBackground(false);
    m_next1 = button(QStringLiteral("BtNext1"), QStringLiteral("Next"), page);
    m_next1->setEnabled(false);
    connect(m_next1, &QPushButton::clicked, this, &TImport45F::nextPage);

    auto *row = new QHBoxLayout;
    row->addWidget(caption);
    row->addWidget(m_location, 1);
    row->addWidget(browse);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_next1);
    auto *layout = new QVBoxLayout(page);
    m_found->setFixedHeight(m_found->fontMetrics().lineSpacing() * 5);
    layout->addWidget(m_found);
    layout->addLayout(row);
    layout->addStretch();
    layout->addLayout(buttons);
    return page;
}

QWidget *TImport45F::buildImportPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabImport"));
    auto *locationCaption = new QLabel(QStringLiteral("Location for Import"), page);
    m_impLoc = new QComboBox(page);
    m_impLoc->setObjectName(QStringLiteral("CbImpLoc"));
    m_impLoc->setMinimumContentsLength(20);
    m_enterMovesOn->watch(m_impLoc);
    connect(m_impLoc, &QComboBox::activated, this, [this] {
        if (m_impLoc->hasFocus())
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
    connect(m_keepData, &QButtonGroup::idClicked, this, &TImport45F::keepDataChosen);

    auto *numberCaption = new QLabel(QStringLiteral("Record Numbering"), page);
    m_numberOption = new QComboBox(page);
    m_numberOption->setObjectName(QStringLiteral("CbNumberOption"));
    m_numberOption->setMinimumContentsLength(28);
    m_enterMovesOn->watch(m_numberOption);
    connect(m_numberOption, &QComboBox::currentIndexChanged, this, &TImport45F::numberOptionChosen);
    connect(m_numberOption, &QComboBox::activated, this, [this] {
        if (m_numberOption->hasFocus())
            focusNextChild();
    });
    m_startLabel = new QLabel(QStringLiteral("Starting Number"), page);
    m_startNumber = new QSpinBox(page);
    m_startNumber->setObjectName(QStringLiteral("EdStartNumber"));
    m_startNumber->setRange(0, 99999999);
    m_startNumber->setValue(1000);
    m_enterMovesOn->watch(m_startNumber);

    m_viewData = link(QStringLiteral("LbViewImpData"), QStringLiteral("View the Import File"), page);
    connect(m_viewData, &LinkLabel::clicked, this, &TImport45F::viewImportFile);

    m_action = new QLabel(page);
    m_action->setObjectName(QStringLiteral("LbAction"));
    m_progressLabel = new QLabel(QStringLiteral("Progress"), page);
    m_progress = new QProgressBar(page);
    m_progress->setObjectName(QStringLiteral("ConProg"));
    m_back = button(QStringLiteral("BtBack"), QStringLiteral("Back"), page);
    m_import = button(QStringLiteral("BtImport"), QStringLiteral("Import the Stylano 4.5 Data"), page);
    m_import->setMinimumWidth(m_import->fontMetrics().horizontalAdvance(m_import->text()) + 32);
    connect(m_back, &QPushButton::clicked, this, &TImport45F::previousPage);
    connect(m_import, &QPushButton::clicked, this, &TImport45F::importData);

    auto *grid = new QGridLayout;
    grid->addWidget(locationCaption, 0, 0);
    grid->addWidget(m_impLoc, 0, 1, Qt::AlignLeft);
    grid->addWidget(keepBox, 1, 0, 1, 2);
    grid->addWidget(numberCaption, 2, 0);
    grid->addWidget(m_numberOption, 2, 1, Qt::AlignLeft);
    grid->addWidget(m_startLabel, 3, 0);
    grid->addWidget(m_startNumber, 3, 1, Qt::AlignLeft);
    grid->addWidget(m_viewData, 4, 0, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(m_progressLabel);
    progressRow->addWidget(m_progress, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_back);
    buttons->addWidget(m_import);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(m_action);
    layout->addLayout(progressRow);
    layout->addLayout(buttons);
    return page;
}

int TImport45F::currentPage() const
{
    return m_pages->currentIndex();
}

void TImport45F::showPage(int page)
{
    m_pages->setCurrentIndex(page);
    m_pageHint->setText(m_hints.value(page));
}

void TImport45F::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_searched) {
        m_searched = true;
        findInstallation();
    }
}

void TImport45F::done(int result)
{
    if (m_running)
        return;
    session().importing = false;
    QDialog::done(result);
}

void TImport45F::setFolder(const QString &folder, bool found)
{
    m_folder = folder;
    m_location->setText(folder.isEmpty() ? QStringLiteral("No Location Selected") : QDir::toNativeSeparators(folder));
    m_next1->setEnabled(found);
}

void TImport45F::findInstallation()
{
    const QString folder = Version45Import::findFolder(driveRoot);
    if (!folder.isEmpty()) {
        m_found->setTextColor(QColor(Qt::black));
        m_found->setPlainText(QStringLiteral("A Stylano 4.5 installation has been located. The location is shown "
                                             "below.\n\nTo select another location click on the Browse label below."));
    } else {
        m_found->setTextColor(QColor(Qt::red));
        m_found->setPlainText(QStringLiteral("No Stylano 4.5 installation has been located in the typical default "
                                             "locations.\n\nClick on the Browse label below to locate a Stylano 4.5 "
                                             "installation."));
    }
    setFolder(folder, !folder.isEmpty());
}

void TImport45F::browseForFolder()
{
    const QString folder = chooseFolder ? chooseFolder(this, driveRoot) : QString();
    if (!folder.isEmpty())
        setFolder(folder, true);
}

void TImport45F::nextPage()
{
    if (currentPage() != 0 || m_folder.isEmpty())
        return;
    const QString problem = Version45Import::checkFolder(m_folder);
    if (!problem.isEmpty()) {
        Prompter::current().error(problem);
        return;
    }
    showPage(1);
    prepareImportPage();
}

void TImport45F::previousPage()
{
    if (!m_running && currentPage() == 1)
        showPage(0);
}

void TImport45F::prepareImportPage()
{
    m_impLoc->clear();
    m_impLoc->addItems(DbfImport::importLocations(m_db, false));
    m_impLoc->setCurrentIndex(0);
    const QSignalBlocker block(m_numberOption);
    m_numberOption->clear();
    m_keepData->setExclusive(false);
    m_addData->setChecked(false);
    m_deleteData->setChecked(false);
    m_keepData->setExclusive(true);
    const bool empty = RecordImport::recordCount(m_db) == 0;
    m_keepBox->setEnabled(!empty);
    m_numberOption->addItems(numberOptions(!empty));
    m_numberOption->setCurrentIndex(0);
    m_numberOption->setEnabled(empty);
    m_startLabel->setEnabled(false);
    m_startNumber->setEnabled(false);
    m_import->setEnabled(false);
}

void TImport45F::keepDataChosen()
{
    // Any choice opens the numbering options.
    m_numberOption->setEnabled(true);
}

void TImport45F::numberOptionChosen()
{
    const int index = m_numberOption->currentIndex();
    m_import->setEnabled(index > SelectOption);
    if (index == FileNumbers) {
        m_startNumber->setValue(0);
        m_startLabel->setEnabled(false);
        m_startNumber->setEnabled(false);
    } else if (index == EnteredNumber) {
        m_startLabel->setEnabled(true);
        m_startNumber->setEnabled(true);
        m_startNumber->setFocus();
    } else if (index == NextNumber) {
        m_startNumber->setValue(int(RecordImport::nextConsecutiveNumber(m_db)));
    }
}

void TImport45F::viewImportFile()
{
    if (showImportFile)
        showImportFile(this, QDir(m_folder).filePath(QStringLiteral("records.dbf")));
}

bool TImport45F::importData()
{
    const bool replace = m_deleteData->isChecked();
    if (replace && session().dataReplaced) {
        Prompter::current().information(RecordImport::replacedAgainMessage());
        return false;
    }
    if (replace && !SafetyCopy::makeOrAsk(programFolders().home, QStringLiteral("Import Version 4.5 Data")))
        return false;
    // The record rules leave blank artists alone until the window closes.
    session().importing = true;

    Version45Import::Choices choices;
    choices.location = m_impLoc->currentText();
    choices.replaceExisting = replace;
    choices.useFileNumbers = m_numberOption->currentIndex() == FileNumbers;
    choices.startNumber = m_startNumber->value();

    m_running = true;
    for (QWidget *w : std::initializer_list<QWidget *>{m_impLoc, m_startNumber, m_import, m_cancel, m_back})
        w->setEnabled(false);
    m_action->setVisible(true);
    m_progressLabel->setVisible(true);
    m_progress->setVisible(true);
    Version45Import::Result result;
    {
        ImportWizardParts::PageProgress progress(m_action, m_progress);
        result = Version45Import::importFolder(m_db, m_folder, choices, settings());
    }
    m_running = false;
    m_action->setVisible(false);
    m_progressLabel->setVisible(false);
    m_progress->setVisible(false);
    if (!result.ok) {
        Prompter::current().error(QStringLiteral("The import was not made; the catalogue is as it was.\n\n")
                                  + result.error);
        for (QWidget *w : std::initializer_list<QWidget *>{m_impLoc, m_import, m_cancel, m_back})
            w->setEnabled(true);
        return false;
    }
    QString done = QStringLiteral("Import Complete");
    if (result.cutValues > 0)
        done += QStringLiteral("\n\n") + DbfImport::cutValuesMessage(result.cutValues);
    Prompter::current().information(done);
    accept();
    return true;
}
