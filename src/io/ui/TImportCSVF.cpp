/*
 * Runs a three-page wizard that imports records from a delimited text file. The first page picks
 * the file and the separator. Next reads the header with Csv::readHeader and fills the
 * ImportFieldsPanel, whose changed signal decides whether Next is enabled on the field page.
 * Leaving the field page stages the whole file with ImportStaging::stageCsvFile and keeps the
 * result in m_staged. The last page then runs RecordImport::importStaged with the location,
 * replace and numbering choices. setRunning ties the running flag to Cancel, both Back buttons and
 * the progress display, and done stores the separator choice in the settings.
 */
#include "io/ui/TImportCSVF.h"

#include "app/Database.h"
#include "app/Help.h"
#include "app/ProgramFolders.h"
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
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace ImportFields;
using ImportWizardParts::button;
using ImportWizardParts::link;

namespace {

// Placeholder for the file label; showEvent compares the label text with it to decide whether a
// file has been chosen.
const QString kNoneSelected = QStringLiteral("<None Selected>");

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

// An invalid database argument falls back to Database::connection().
TImportCSVF::TImportCSVF(QWidget *parent, const QSqlDatabase &db)
    : QDialog(parent), m_db(db.isValid() ? db : Database::connection())
{
    setObjectName(QStringLiteral("ImportCSVF"));
    m_enterMovesOn = new EnterMovesFocus(this);
    ImportWizardParts::openHelpOnF1(this, QStringLiteral("1045"));
    setWindowTitle(QStringLiteral("Import Record Data From CSV File"));
    chooseFile = [](QWidget *p, const QString &folder) {
        return QFileDialog::getOpenFileName(p, QStringLiteral("Open"), folder,
                                            QStringLiteral("Comma Separated Values (*.csv);;Text (*.txt);;All Files (*)"));
    };
    // The default viewer captures this to reach m_db, so it is only usable while the dialog
    // exists.
    showStagedData = [this](QWidget *p) {
        TViewImportCSVF viewer(p, m_db);
        viewer.exec();
    };

    m_pageHint = ImportWizardParts::pageHint(this);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PcCSV"));
    m_pages->addWidget(buildFilePage());
    m_pages->addWidget(buildFieldPage());
    // Page order fixes the indices that nextPage, previousPage and m_hints rely on: 0 file, 1
    // fields, 2 import.
    m_pages->addWidget(buildImportPage());
    m_hints = {QStringLiteral("Locate the CSV File to Import"), QStringLiteral("Assign imported fields "),
               QStringLiteral("Finalize and Import the CSV Data")};

    m_cancel = ImportWizardParts::frame(this, m_pageHint, m_pages);
    // setRunning touches m_cancel, m_choices and m_back2, so it has to follow frame and the page
    // builders.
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
    // Tab as well, so that an export with tabs can be read back.
    m_separator->addItems({QStringLiteral("Comma (,)"), QStringLiteral("Semicolon (;)"), QStringLiteral("Tilde (~)"),
                           QStringLiteral("Pipe (|)"), QStringLiteral("Tab")});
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
    // Every change in the assignment lists re-evaluates whether the field page's Next may be
    // enabled.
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
    ImportChoicesPanel::Setup setup;
    setup.pageName = QStringLiteral("TbImportCVS");
    setup.backName = QStringLiteral("BtBack3");
    setup.importCaption = QStringLiteral("Import the CSV Data");
    setup.linkName = QStringLiteral("LbViewCSV");
    setup.linkCaption = QStringLiteral("View the CVS Data");
    setup.linkPlace = ImportChoicesPanel::LinkPlace::Top;
    // The import page puts the view link at the top, keeps the panel's usual numbering handling
    // and wires only View, Back and Import to this dialog.
    setup.enterMovesOnLocation = false;
    m_choices = new ImportChoicesPanel(setup, m_enterMovesOn, m_db, this);
    connect(m_choices->viewLink(), &LinkLabel::clicked, this, &TImportCSVF::viewStagedData);
    connect(m_choices->backButton(), &QPushButton::clicked, this, &TImportCSVF::previousPage);
    connect(m_choices->importButton(), &QPushButton::clicked, this, &TImportCSVF::importData);
    return m_choices;
}

int TImportCSVF::currentPage() const
{
    return m_pages->currentIndex();
}

void TImportCSVF::showPage(int page)
{
    m_pages->setCurrentIndex(page);
    // QStringList::value gives an empty hint for an index out of range.
    m_pageHint->setText(m_hints.value(page));
}

void TImportCSVF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // This runs on every show, but only on the file page and only when no import is running. The
    // saved separator is clamped to the list: for example, a stored 7 with five items selects
    // index 4 (Tab), and a negative value selects 0.
    if (!m_running && currentPage() == 0) {
        m_separator->setCurrentIndex(qBound(0, settings().importSeparator, m_separator->count() - 1));
        m_next1->setEnabled(m_fileName->text() != kNoneSelected);
    }
}

void TImportCSVF::done(int result)
{
    if (m_running)
        return; // the import closes the wizard itself
    // The separator index is saved on every close, including Cancel, but never while an import is
    // running.
    settings().importSeparator = m_separator->currentIndex();
    QDialog::done(result);
}

void TImportCSVF::browseForFile()
{
    // Cancelling the chooser gives an empty path, which clears the earlier file choice and
    // disables Next.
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
        // readHeader returns an empty list on failure and fills error, which is shown as it
        // stands; the wizard stays on the file page.
        const QStringList header = Csv::readHeader(m_file, Csv::separatorForIndex(m_separator->currentIndex()), &error);
        if (header.isEmpty()) {
            Prompter::current().error(error);
            return;
        }
        m_header = header;
        // fill replaces every list, so earlier assignments are lost even if the same file is read
        // again.
        readHeaderAndFillLists();
        showPage(1);
        // Called after fill so Next on the field page reflects the fresh, unassigned lists.
        checkRequiredFields();
    } else if (currentPage() == 1) {
        // The file is staged on every Next from the field page, so changed assignments are picked
        // up; a failed or empty staging keeps the wizard on the field page.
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
        // Re-checked on return so the field page's Next matches the current assignment.
        checkRequiredFields();
    } else if (currentPage() == 1) {
        showPage(0);
    }
}

void TImportCSVF::readHeaderAndFillLists()
{
    // fill resets the field lists from m_header; nextPage stores the new header before calling
    // this.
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
    // Next on the field page is enabled only while every required field has a column assigned.
    m_next2->setEnabled(m_fields->requiredFieldsComplete());
}

bool TImportCSVF::stageData()
{
    m_choices->viewLink()->setEnabled(false);
    m_choices->keepBox()->setEnabled(false);
    // These stay disabled when staging fails or finds no rows; only a successful move forward runs
    // prepareImportPage, which re-enables the view link.
    m_choices->importButton()->setEnabled(false);
    // The shared progress window shows how much of the file is read.
    const ImportStaging::Result staged = ImportStaging::stageCsvFile(
        m_db, m_file, Csv::separatorForIndex(m_separator->currentIndex()), assignment(), settings().prefs.removeThe);
    // The result is kept even on failure; importData later adds its cut-value count and notes to
    // the completion message.
    m_staged = staged;
    if (!staged.ok) {
        Prompter::current().error(staged.error);
        return false;
    }
    // A header with no data lines is reported as information, not as an error, and the wizard
    // stays on the field page.
    if (staged.rows == 0) {
        Prompter::current().information(QStringLiteral("The file holds no data lines below its header line.\n"
                                                       "There is nothing to import.")
                                        + ImportStaging::stagingNotes(staged));
        return false;
    }
    return true;
}

void TImportCSVF::prepareImportPage()
{
    m_choices->viewLink()->setEnabled(true);
    m_choices->fillLocations(RecordImport::importLocations(m_db));
    // When a file column supplies the location, the location list is disabled and the per-row
    // values are used instead.
    m_choices->location()->setEnabled(!assignment().assigned(Location));
    // true tells the panel the database holds no records yet.
    m_choices->prepareNumbering(RecordImport::recordCount(m_db) == 0);
}

void TImportCSVF::viewStagedData()
{
    if (showStagedData)
        showStagedData(this);
}

void TImportCSVF::setRunning(bool running)
{
    m_running = running;
    m_choices->setProgressVisible(running);
    m_cancel->setEnabled(!running);
    m_choices->backButton()->setEnabled(!running);
    // Both Back buttons and Cancel are locked together while the import runs.
    m_back2->setEnabled(!running);
}

bool TImportCSVF::importData()
{
    const bool replace = m_choices->replaceChosen();
    // Replacing existing data needs a confirmation; declining returns false with nothing changed.
    if (replace && !ImportWizardParts::mayReplaceData(QStringLiteral("Import CSV Record Data")))
        return false;

    RecordImport::Choices choices;
    choices.fixedSpeed = assignment().fixedSpeed;
    QComboBox *location = m_choices->location();
    // Index 0 of the location list counts as no choice and passes an empty location.
    choices.location = location->currentIndex() > 0 ? location->currentText() : QString();
    choices.replaceExisting = replace;
    choices.startNumber = m_choices->startNumber()->value();

    // The import button stays disabled after success, since the dialog closes; it is re-enabled
    // only on failure.
    m_choices->importButton()->setEnabled(false);
    setRunning(true);
    RecordImport::Result result;
    {
        // The progress helper is scoped to this block and ends as soon as importStaged returns.
        ImportWizardParts::PageProgress progress(m_choices->action(), m_choices->progressBar());
        result = RecordImport::importStaged(m_db, choices, settings());
    }
    setRunning(false);
    if (!result.ok) {
        ImportWizardParts::importFailed(result.error);
        m_choices->importButton()->setEnabled(true);
        return false;
    }
    RecordImport::Result counts = result;
    // The staging and import counts of cut values are added together, so for example 2 cut while
    // staging and 3 while importing are reported as 5.
    counts.cutValues += m_staged.cutValues;
    Prompter::current().information(QStringLiteral("Import Complete\n\n") + RecordImport::importedCount(result.imported)
                                    + ImportStaging::stagingNotes(m_staged) + RecordImport::importNotes(counts));
    // setRunning(false) has already run, so accept is not blocked by done.
    accept();
    return true;
}
